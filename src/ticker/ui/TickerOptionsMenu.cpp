/*
 * Builds the options menu fresh on each popUp and routes a click, through the item's key, to
 * choose. choose opens the matching dialog on the values that the current callback returns at that
 * moment and emits a signal with the result. The colour dialogs and the calendar files dialog
 * report only when accepted, while the font dialog always reports.
 */
#include "ticker/ui/TickerOptionsMenu.h"

#include "ticker/ui/CalendarFilesDialog.h"
#include "toolkit/ui/PopupMenu.h"

#include <QWidget>

using namespace Qt::Literals::StringLiterals;

TickerOptionsMenu::TickerOptionsMenu(QWidget* owner, std::function<Current()> current)
    : QObject(owner)
    , m_owner(owner)
    , m_current(std::move(current))
{
}

TickerOptionsMenu::~TickerOptionsMenu() = default;

void TickerOptionsMenu::popUp(int leftTwips, int topTwips)
{
    // Assigning a new menu destroys the previous one, and its Click connection with it, so only
    // the latest menu can report a choice.
    Menu = std::make_unique<PopupMenu>();
    Menu->AttachOwner(m_owner);
    Menu->AddItem(u"Window Color"_s, QString(), 0, 0, -1, false, true, WindowColorKey);
    Menu->AddItem(u"Background Color"_s, QString(), 0, 0, -1, false, true, BackColorKey);
    Menu->AddItem(u"Font"_s, QString(), 0, 0, -1, false, true, FontKey);
    Menu->AddItem(u"Calendar Files..."_s, QString(), 0, 0, -1, false, true, CalendarFilesKey);
    PopupMenu* menu = Menu.get();
    // The clicked index is turned back into its key, so choose sees the same keys that a direct
    // call passes.
    connect(menu, &PopupMenu::Click, this, [this, menu](int item) { choose(menu->ItemKey(item)); });
    Menu->ShowPopup(leftTwips, topTwips, 0, 0, 0, 0, true);
}

void TickerOptionsMenu::choose(const QString& key)
{
    // The values are read when the item is chosen, not when the menu opened, so a change made in
    // between is what the dialog opens on.
    const Current current = m_current();
    cCommonDialog dialog;
    if (m_dialogRunner)
        dialog.setDialogRunner(m_dialogRunner);
    if (key == WindowColorKey) {
        qint32 color = current.windowColor;
        if (dialog.DlgChooseColor(color, false, false, false, m_owner, 1))
            emit windowColorChosen(color);
    } else if (key == BackColorKey) {
        qint32 color = current.backColor;
        if (dialog.DlgChooseColor(color, false, false, false, m_owner, 1))
            emit backColorChosen(color);
    } else if (key == FontKey) {
        QFont font = current.font;
        qint32 color = current.fontColor;
        qint32 flags = 0;
        // A cancel leaves font and colour as they were; they are reported all the same.
        dialog.DlgChooseFont(font, nullptr, m_owner, color, 8, 36, flags);
        emit fontChosen(font, color);
    } else if (key == CalendarFilesKey) {
        CalendarFilesDialog files(current.calendarFiles, m_owner);
        if (runDialog(files) == QDialog::Accepted)
            emit calendarFilesChosen(files.files());
    }
}

int TickerOptionsMenu::runDialog(QDialog& dialog) const
{
    // Without a runner the dialog runs modally; the caller compares the result with
    // QDialog::Accepted.
    return m_dialogRunner ? m_dialogRunner(dialog) : dialog.exec();
}
