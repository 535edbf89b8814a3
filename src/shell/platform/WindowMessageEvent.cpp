/*
 * Carries a window message's three numbers in a QEvent of one registered type.
 */
#include "shell/platform/WindowMessageEvent.h"

WindowMessageEvent::WindowMessageEvent(quint32 message, qint32 wParam, qint32 lParam)
    : QEvent(eventType())
    , m_message(message)
    , m_wParam(wParam)
    , m_lParam(lParam)
{
}

QEvent::Type WindowMessageEvent::eventType()
{
    // Registered on first use only, so every instance shares this type.
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}
