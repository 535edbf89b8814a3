#include "shell/common/OrganizerPreferences.h"

#include "shell/settings/SettingsStore.h"

bool IsMonthFirstDateOrder(const SettingsStore& store)
{
    const auto order = store.number(Setting::DateOrder);
    // Without a usable value the month-first order, which the first run's 0 also selects.
    return !(order && (*order == 1 || *order == 3));
}

bool IsMonthFirstDateOrder()
{
    return IsMonthFirstDateOrder(SettingsStore::current());
}

bool Is12HourClock(const SettingsStore& store)
{
    const auto clock = store.number(Setting::ClockFormat);
    return !clock || *clock == 0;
}

bool Is12HourClock()
{
    return Is12HourClock(SettingsStore::current());
}
