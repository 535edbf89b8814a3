#pragma once

#include <QIcon>
#include <QObject>
#include <QString>

/** The notification-area icon. It reports mouse releases as the tray callback's mouse messages and never
 *  opens a menu of its own: the program opens its menu itself. */
class TrayIcon : public QObject {
    Q_OBJECT

public:
    /** Mouse messages of the tray callback. */
    enum MouseMessage : int { WM_LBUTTONUP = 514, WM_RBUTTONUP = 517, WM_MBUTTONUP = 520 };

    using QObject::QObject;

    /** Adds the icon (NIM_ADD); false when there is no tray or the icon exists already. */
    virtual bool add(const QIcon& icon, const QString& tip) = 0;
    /** Removes the icon (NIM_DELETE); nothing when there is none. */
    virtual void remove() = 0;
    virtual bool isShown() const = 0;
    /** True when the desktop has a tray to put the icon in. */
    virtual bool trayAvailable() const = 0;

signals:
    /** The tray callback (message 513) with the icon's mouse message. */
    void callback(int mouseMessage);
};
