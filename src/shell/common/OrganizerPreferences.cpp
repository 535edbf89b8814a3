#include "shell/common/OrganizerPreferences.h"

#include "shell/registry/Registry.h"

#include <optional>

namespace {

std::optional<qint64> settingsNumber(const QString& valueName)
{
    bool ok = false;
    // A number read back as text may exceed the int range ("4294967295"): it is still a number.
    const qint64 number = Registry::ReadRegistryValue(RegistryKeys::Settings, valueName).trimmed().toLongLong(&ok);
    return ok ? std::optional(number) : std::nullopt;
}

} // namespace

bool IsMonthFirstDateOrder()
{
    const auto order = settingsNumber(QStringLiteral("Int35"));
    // Without a usable value the month-first order, which the first run's 0 also selects.
    return !(order && (*order == 1 || *order == 3));
}

bool Is12HourClock()
{
    const auto clock = settingsNumber(QStringLiteral("Int36"));
    return !clock || *clock == 0;
}
