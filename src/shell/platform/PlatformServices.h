#pragma once

#include "shell/platform/Clock.h"
#include "shell/platform/DocumentLauncher.h"
#include "shell/platform/MessageBoxService.h"
#include "shell/platform/TaskbarQuery.h"

/** The operating-system services the windows use, as one bundle that the composition root hands down.
 *  Tests build a bundle of fakes instead. */
struct PlatformServices {
    TaskbarQuery& taskbar;
    Clock& clock;
    DocumentLauncher& launcher;
    MessageBoxService& messages;
};
