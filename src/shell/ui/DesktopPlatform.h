/*
 * Owns one object of each desktop service; services() gathers them into the PlatformServices
 * bundle the program works with.
 */
#pragma once

#include "shell/platform/PlatformServices.h"
#include "shell/ui/QtMessageBox.h"

/** The real services of this desktop. */
class DesktopPlatform final {
public:
    PlatformServices services() { return { m_taskbar, m_clock, m_launcher, m_messages }; }

private:
    ScreenTaskbarQuery m_taskbar;
    SystemClock m_clock;
    DesktopLauncher m_launcher;
    QtMessageBox m_messages;
};
