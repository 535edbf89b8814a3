#pragma once

#include "shell/platform/TrayIcon.h"

#include <QTimer>
#include <memory>

class QSystemTrayIcon;

/** The tray icon on the desktop's system tray (StatusNotifierItem or XEmbed). A desktop whose tray comes up
 *  after the program (a session still starting, a panel restarted) gets the icon as soon as the tray is
 *  there: the icon waits for it for 30 s after add() and again whenever the screens change. */
class SystemTrayIcon final : public TrayIcon {
    Q_OBJECT

public:
    explicit SystemTrayIcon(QObject* parent = nullptr);
    ~SystemTrayIcon() override;

    bool add(const QIcon& icon, const QString& tip) override;
    void remove() override;
    bool isShown() const override;
    bool trayAvailable() const override;

private:
    void tryShow();
    void waitForTray();

    std::unique_ptr<QSystemTrayIcon> m_icon;
    QIcon m_pendingIcon;
    QString m_pendingTip;
    bool m_wanted = false;
    QTimer m_retry;
    int m_retriesLeft = 0;
};
