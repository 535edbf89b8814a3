#include "shell/ui/frmMenu.h"

#include "shell/platform/WindowMessageEvent.h"
#include "shell/registry/AppSettings.h"
#include "shell/startup/modGlobal.h"

#include <QApplication>

using namespace Qt::Literals::StringLiterals;

frmMenu::frmMenu(std::unique_ptr<InstanceChannel> channel, QWidget* parent)
    : QWidget(parent)
    , m_channel(std::move(channel))
    , tmrShutdown(new QTimer(this))
{
    setObjectName(u"frmMenu"_s);
    setWindowTitle(modGlobal::MainWindowTitle);
    tmrShutdown->setObjectName(u"tmrShutdown"_s);
    tmrShutdown->setInterval(10);
    connect(tmrShutdown, &QTimer::timeout, this, &frmMenu::tmrShutdown_Timer);
}

frmMenu::~frmMenu() = default;

void frmMenu::Load()
{
    if (m_channel != nullptr)
        m_channel->listen(this);
}

qint32 frmMenu::WindowProc(quintptr /*hwnd*/, quint32 message, qint32 /*wParam*/, qint32 /*lParam*/)
{
    // Only record the request here; the exit itself runs from the timer, outside message dispatch.
    if (message == modGlobal::WM_SHUTDOWN_REQUEST)
        tmrShutdown->start();
    return 0;
}

bool frmMenu::event(QEvent* event)
{
    if (event->type() == WindowMessageEvent::eventType()) {
        const auto* msg = static_cast<WindowMessageEvent*>(event);
        WindowProc(internalWinId(), msg->message(), msg->wParam(), msg->lParam());
        return true;
    }
    return QWidget::event(event);
}

void frmMenu::tmrShutdown_Timer()
{
    tmrShutdown->stop();
    mnuExit_Click();
}

void frmMenu::Exit()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != this)
            window->close();
    }
    AppSettings::write(AppSettings::Application, AppSettings::Section, u"NoteCount"_s, u"0"_s);
    Unload();
}

void frmMenu::Unload()
{
    // Nobody may find an instance that is on its way out: the channel goes first.
    m_channel.reset();
    // The main window is the last window; with it the process ends.
    QCoreApplication::exit(0);
}
