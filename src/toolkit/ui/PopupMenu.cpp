/*
 * Turns the Windows-style popup menu calls into a QMenu. AddItem numbers entries from 1 by the
 * size of the key list, and a triggered action reports that number through Click. ShowPopup places
 * the menu at twips converted to pixels, relative to the owner when one is attached. chooseItem
 * triggers an action by the same number.
 */
#include "PopupMenu.h"

#include "toolkit/Twips.h"

#include <QMenu>
#include <QWidget>
#include <cmath>

PopupMenu::PopupMenu(QObject* parent)
    : QObject(parent)
    , m_menu(std::make_unique<QMenu>())
{
}

PopupMenu::~PopupMenu() = default;

void PopupMenu::AttachOwner(QWidget* owner)
{
    m_owner = owner;
}

int PopupMenu::AddItem(
    const QString& caption, const QString& helpText, int, int, int, bool checked, bool enabled, const QString& key)
{
    QAction* action = m_menu->addAction(caption);
    action->setStatusTip(helpText);
    action->setCheckable(checked);
    action->setChecked(checked);
    action->setEnabled(enabled);
    m_keys << key;
    // The number is the key list's size after the append, so the first entry is 1 and ItemKey
    // subtracts 1 to find its key.
    const int itemNumber = static_cast<int>(m_keys.size());
    connect(action, &QAction::triggered, this, [this, itemNumber] { emit Click(itemNumber); });
    return itemNumber;
}

int PopupMenu::ShowPopup(int x, int y, int, int, int, int, bool)
{
    // Twips become whole pixels by rounding to the nearest integer before the point is mapped from
    // the owner to the screen.
    const QPoint point(
        static_cast<int>(std::lround(Twips::toPixels(x))), static_cast<int>(std::lround(Twips::toPixels(y))));
    m_menu->popup(m_owner ? m_owner->mapToGlobal(point) : point);
    return 0;
}

QString PopupMenu::ItemKey(int itemNumber) const
{
    return m_keys.value(itemNumber - 1);
}

void PopupMenu::chooseItem(int itemNumber)
{
    const QList<QAction*> actions = m_menu->actions();
    // Numbers start at 1, so 0, negatives and numbers past the last action do nothing.
    if (itemNumber < 1 || itemNumber > actions.size())
        return;
    QAction* action = actions[itemNumber - 1];
    if (!action->isEnabled())
        return;
    action->trigger();
    m_menu->hide();
}
