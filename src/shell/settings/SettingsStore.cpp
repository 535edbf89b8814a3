/*
 * Reads and writes settings by looking each one up in the settings table and routing it to its
 * store: the program's own settings section or a registry key of the hive. The typed accessors
 * parse the text that is read and fall back to the table's typed default. A write that succeeds
 * emits changed().
 */
#include "shell/settings/SettingsStore.h"

#include "shell/registry/AppSettings.h"
#include "shell/registry/HiveStore.h"
#include "shell/registry/Registry.h"
#include "shell/settings/BooleanText.h"

#include <map>
#include <memory>
#include <mutex>

SettingsStore::SettingsStore(HiveStore& hive, QObject* parent)
    : QObject(parent)
    , m_hive(hive)
{
}

SettingsStore& SettingsStore::current()
{
    // One per hive: the hive of the process follows its environment (tests point it elsewhere).
    static std::mutex mutex;
    // Keyed by hive address; the stores live until the process ends, so the references returned
    // stay valid.
    static std::map<HiveStore*, std::unique_ptr<SettingsStore>> stores;
    HiveStore& hive = HiveStore::current();
    std::lock_guard guard(mutex);
    // operator[] inserts an empty slot for a new hive, which is filled once while the lock is
    // held.
    std::unique_ptr<SettingsStore>& store = stores[&hive];
    if (!store)
        store = std::make_unique<SettingsStore>(hive);
    return *store;
}

QString SettingsStore::read(Setting setting) const
{
    const SettingInfo& info = settingInfo(setting);
    if (info.store == SettingInfo::Store::Application)
        return AppSettings::read(
            m_hive, AppSettings::Application, AppSettings::Section, info.name, info.defaultValue);
    return Registry::ReadRegistryValue(m_hive, info.key, info.name);
}

QString SettingsStore::readOrDefault(Setting setting) const
{
    const QString value = read(setting);
    return value.isEmpty() ? settingInfo(setting).defaultValue : value;
}

std::optional<qint64> SettingsStore::number(Setting setting) const
{
    bool ok = false;
    // A number read back as text may exceed the int range ("4294967295"): it is still a number.
    const qint64 value = read(setting).trimmed().toLongLong(&ok);
    if (ok)
        return value;
    const QVariant& fallback = settingInfo(setting).typedDefault;
    // Only a qint64 default counts; organizer values, which have no default, give nothing.
    if (fallback.typeId() == QMetaType::LongLong)
        return fallback.toLongLong();
    return std::nullopt;
}

bool SettingsStore::flag(Setting setting) const
{
    const QVariant& fallback = settingInfo(setting).typedDefault;
    // "1" gives true through BooleanText; unreadable text uses a bool default, or false when there
    // is none.
    return BooleanText::parse(read(setting)).value_or(fallback.typeId() == QMetaType::Bool && fallback.toBool());
}

long SettingsStore::write(Setting setting, const QVariant& value)
{
    const SettingInfo& info = settingInfo(setting);
    // An application write reports no result and counts as a success.
    long result = Registry::ERROR_SUCCESS;
    if (info.store == SettingInfo::Store::Application)
        AppSettings::write(m_hive, AppSettings::Application, AppSettings::Section, info.name, settingText(value));
    else if (info.type == SettingInfo::Type::Text)
        result = Registry::WriteRegistryValue(m_hive, info.key, info.name, settingText(value), int(info.type));
    else
        result = Registry::WriteRegistryValue(m_hive, info.key, info.name, value, int(info.type));
    if (result == Registry::ERROR_SUCCESS)
        emit changed(setting);
    return result;
}
