#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>

class QMenu;
class QWidget;

/** A popup menu whose entries carry a key and are numbered from 1 in the order they were added. A choice
 *  is reported by Click with the entry's number; ItemKey turns the number back into the key. */
class PopupMenu final : public QObject {
    Q_OBJECT
public:
    explicit PopupMenu(QObject* parent = nullptr);
    ~PopupMenu() override;

    /** The window the menu belongs to; ShowPopup positions are in its coordinates. */
    void AttachOwner(QWidget* owner);
    /** Adds an entry and returns its number. helpText becomes its status tip; the three numbers have no
     *  role in this menu and are accepted for the call's shape. */
    int AddItem(const QString& caption, const QString& helpText, int reserved1, int reserved2, int reserved3,
        bool checked, bool enabled, const QString& key);
    /** Opens the menu with its top-left corner at (x, y), twips in the owner's coordinates (screen
     *  coordinates without an owner). Returns at once (0); the choice arrives through Click. */
    int ShowPopup(int x, int y, int reserved1, int reserved2, int reserved3, int reserved4, bool reserved5);
    /** The key of entry itemNumber; empty for a number that names no entry. */
    QString ItemKey(int itemNumber) const;

    /** Chooses entry itemNumber as a click on it would (nothing for a disabled or unknown entry). */
    void chooseItem(int itemNumber);
    /** The menu shown by ShowPopup. */
    QMenu* menu() const { return m_menu.get(); }

signals:
    /** An entry was chosen. */
    void Click(int ItemNumber);

private:
    std::unique_ptr<QMenu> m_menu;
    QPointer<QWidget> m_owner;
    QStringList m_keys;
};
