#pragma once

#include "shell/registry/HiveFile.h"
#include "shell/registry/HiveStore.h"
#include "shell/registry/Registry.h"
#include "shell/settings/SettingsStore.h"

#include <QVariant>

/** Writes a registry value of the settings table as the organizer does, creating its key when missing; with
 *  its table type unless `type` (Registry::REG_SZ, REG_DWORD) says otherwise. */
inline void writeOrganizerValue(SettingsStore& settings, Setting setting, const QVariant& value, int type = 0)
{
    const SettingInfo& info = settingInfo(setting);
    settings.hive().update([&](HiveFile& hive, bool& changed) {
        HiveKey& key = hive.createKey(info.key);
        return Registry::SetValueEx(&key, info.name, type ? type : int(info.type), value, &changed);
    });
}
