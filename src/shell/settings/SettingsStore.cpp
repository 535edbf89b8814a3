#include "shell/settings/SettingsStore.h"

#include "shell/registry/AppSettings.h"
#include "shell/registry/HiveStore.h"
#include "shell/registry/Registry.h"

#include <map>
#include <memory>
#include <mutex>

SettingsStore& SettingsStore::current()
{
    // One per hive: the hive of the process follows its environment (tests point it elsewhere).
    static std::mutex mutex;
    static std::map<HiveStore*, std::unique_ptr<SettingsStore>> stores;
    HiveStore& hive = HiveStore::current();
    std::lock_guard guard(mutex);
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

long SettingsStore::write(Setting setting, const QVariant& value)
{
    const SettingInfo& info = settingInfo(setting);
    if (info.store == SettingInfo::Store::Application) {
        AppSettings::write(m_hive, AppSettings::Application, AppSettings::Section, info.name, value.toString());
        return Registry::ERROR_SUCCESS;
    }
    return Registry::WriteRegistryValue(m_hive, info.key, info.name, value, int(info.type));
}
