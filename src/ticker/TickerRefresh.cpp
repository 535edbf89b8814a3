/*
 * Carries out the organizer's "Update" and "UpdateSettings" requests and the periodic refresh tick
 * on the ticker window, seen only through TickerRefreshTarget. Each request clears its registry
 * flag. A tick places the strip for the taskbar, then compares the clock's date with m_today.
 * start seeds m_today; without it, the first tick only records the date.
 */
#include "ticker/TickerRefresh.h"

#include "shell/platform/Clock.h"
#include "shell/platform/TaskbarQuery.h"
#include "shell/settings/SettingsStore.h"
#include "ticker/TickerLayout.h"

TickerRefresh::TickerRefresh(
    SettingsStore& store, const Clock& clock, const TaskbarQuery& taskbar, double twipsPerPixel)
    : m_store(store)
    , m_clock(clock)
    , m_taskbar(taskbar)
    , m_twipsPerPixel(twipsPerPixel)
{
}

void TickerRefresh::scheduleUpdate(TickerRefreshTarget& target)
{
    // A half-written export keeps its flag, so the next look tries again.
    if (target.reloadSchedule())
        m_store.write(Setting::TickerUpdate, 0);
}

void TickerRefresh::settingsUpdate(TickerRefreshTarget& target)
{
    target.applyRegistryAppearance();
    m_store.write(Setting::TickerUpdateSettings, 0);
    const bool wantVertical = m_store.read(Setting::TickerVert) == QLatin1String("1");
    // The two are equal exactly when the mode must change: "Vert" reading "1" while horizontal
    // gives true == true, so switchMode runs.
    if (wantVertical == target.isHorizontal())
        target.switchMode();
}

void TickerRefresh::tick(TickerRefreshTarget& target)
{
    const TaskbarPosition taskbar = m_taskbar.query();
    const bool autoHide = (taskbar.state & TaskbarPosition::ABS_AUTOHIDE) != 0;
    const bool topOrBottom
        = taskbar.edge == TaskbarPosition::ABE_BOTTOM || taskbar.edge == TaskbarPosition::ABE_TOP;
    // An auto-hiding top or bottom taskbar moves, so the taskbar timer tracks it. Otherwise the
    // timer stops and the strip is placed from the work area on every tick.
    if (target.isHorizontal() && autoHide && topOrBottom) {
        target.setTaskbarTimer(true);
    } else {
        target.setTaskbarTimer(false);
        if (target.isHorizontal()) {
            if (const auto top = TickerLayout::workAreaTop(taskbar, target.windowHeight(), m_twipsPerPixel))
                target.setWindowTop(*top);
        }
    }

    // A tick never falls reliably on the second of midnight (nor after a suspend): any change of the
    // calendar date counts.
    const QDate today = m_clock.now().date();
    const bool newDay = m_today.isValid() && today != m_today;
    m_today = today;
    if (newDay)
        target.showDay(today);
}
