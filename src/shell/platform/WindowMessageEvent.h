#pragma once

#include <QEvent>
#include <QtGlobal>

/** A window message (number, wParam, lParam) delivered to the main window by another process. */
class WindowMessageEvent final : public QEvent {
public:
    WindowMessageEvent(quint32 message, qint32 wParam, qint32 lParam);

    /** The event type every window message arrives with. */
    static QEvent::Type eventType();

    quint32 message() const { return m_message; }
    qint32 wParam() const { return m_wParam; }
    qint32 lParam() const { return m_lParam; }

private:
    quint32 m_message;
    qint32 m_wParam;
    qint32 m_lParam;
};
