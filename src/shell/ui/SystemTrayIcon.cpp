/*
 * Shows a tray icon once a system tray exists. add() stores the icon and tip and tries to show
 * them at once. If no tray is there, a timer retries every 500 ms up to 60 times. A new or changed
 * primary screen restarts that wait while the icon is wanted but not shown. remove() clears the
 * wish, stops the timer and drops the icon.
 */
#include "shell/ui/SystemTrayIcon.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSystemTrayIcon>

namespace {
constexpr int RetryInterval = 500; // ms
constexpr int RetryCount = 60; // 30 s
} // namespace

SystemTrayIcon::SystemTrayIcon(QObject* parent)
    : TrayIcon(parent)
{
    m_retry.setInterval(RetryInterval);
    connect(&m_retry, &QTimer::timeout, this, [this] {
        tryShow();
        // Stops as soon as the icon shows or the retries run out.
        if (isShown() || --m_retriesLeft <= 0)
            m_retry.stop();
    });
    auto screensChanged = [this] {
        if (m_wanted && !isShown())
            waitForTray();
    };
    connect(qGuiApp, &QGuiApplication::screenAdded, this, screensChanged);
    connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, screensChanged);
}

SystemTrayIcon::~SystemTrayIcon() = default;

bool SystemTrayIcon::add(const QIcon& icon, const QString& tip)
{
    if (m_wanted)
        return false; // the icon exists: a second add fails without effect
    m_wanted = true;
    m_pendingIcon = icon;
    m_pendingTip = tip;
    tryShow();
    if (!isShown())
        waitForTray();
    return isShown();
}

void SystemTrayIcon::remove()
{
    m_wanted = false;
    m_retry.stop();
    // Destroying the QSystemTrayIcon takes it off the tray.
    m_icon.reset();
}

bool SystemTrayIcon::isShown() const
{
    return m_icon != nullptr && m_icon->isVisible();
}

bool SystemTrayIcon::trayAvailable() const
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void SystemTrayIcon::waitForTray()
{
    m_retriesLeft = RetryCount;
    m_retry.start();
}

void SystemTrayIcon::tryShow()
{
    // Skips when the icon was removed, is already shown or still has no tray.
    if (!m_wanted || isShown() || !trayAvailable())
        return;
    m_icon = std::make_unique<QSystemTrayIcon>(m_pendingIcon);
    m_icon->setToolTip(m_pendingTip);
    // Clicks map to button-up window messages; other activation reasons emit nothing.
    connect(m_icon.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        switch (reason) {
        case QSystemTrayIcon::Trigger:
            emit callback(WM_LBUTTONUP);
            break;
        case QSystemTrayIcon::Context:
            emit callback(WM_RBUTTONUP);
            break;
        case QSystemTrayIcon::MiddleClick:
            emit callback(WM_MBUTTONUP);
            break;
        default:
            break;
        }
    });
    m_icon->show();
}
