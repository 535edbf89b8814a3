#pragma once

#include "shell/registry/HiveFile.h"
#include "shell/registry/HiveStore.h"
#include "shell/registry/Registry.h"
#include "shell/settings/SettingsStore.h"

#include <QVariant>

/** Writes a registry value of the settings table as the organizer does, creating its key when missing. */
inline void writeOrganizerValue(SettingsStore& settings, Setting setting, const QVariant& value)
{
    const SettingInfo& info = settingInfo(setting);
    settings.hive().update([&](HiveFile& hive, bool& changed) {
        HiveKey& key = hive.createKey(info.key);
        return Registry::SetValueEx(&key, info.name, int(info.type), value, &changed);
    });
}
