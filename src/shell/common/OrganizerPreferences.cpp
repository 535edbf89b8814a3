#include "shell/common/OrganizerPreferences.h"

#include "shell/settings/SettingsStore.h"

#include <optional>

namespace {

std::optional<qint64> settingsNumber(const SettingsStore& store, Setting setting)
{
    bool ok = false;
    // A number read back as text may exceed the int range ("4294967295"): it is still a number.
    const qint64 number = store.read(setting).trimmed().toLongLong(&ok);
    return ok ? std::optional(number) : std::nullopt;
}

} // namespace

bool IsMonthFirstDateOrder(const SettingsStore& store)
{
    const auto order = settingsNumber(store, Setting::DateOrder);
    // Without a usable value the month-first order, which the first run's 0 also selects.
    return !(order && (*order == 1 || *order == 3));
}

bool IsMonthFirstDateOrder()
{
    return IsMonthFirstDateOrder(SettingsStore::current());
}

bool Is12HourClock(const SettingsStore& store)
{
    const auto clock = settingsNumber(store, Setting::ClockFormat);
    return !clock || *clock == 0;
}

bool Is12HourClock()
{
    return Is12HourClock(SettingsStore::current());
}
