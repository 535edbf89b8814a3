#pragma once

#include "shell/settings/Setting.h"

#include <QString>
#include <QVariant>

class HiveStore;

/** Reads and writes the settings of the table in one hive. Modules take the store they work on, so a test
 *  hands them a store in a temporary folder. */
class SettingsStore final {
public:
    explicit SettingsStore(HiveStore& hive)
        : m_hive(hive)
    {
    }

    /** The store of the process's hive (HiveStore::current(), as the environment names it now). */
    static SettingsStore& current();

    /** A registry value as text ("" when missing or of another type); an application setting as stored, or
     *  its default when missing. */
    QString read(Setting setting) const;
    /** read(), with the table's default when it reads as "". */
    QString readOrDefault(Setting setting) const;
    /** True when the value reads as the text "1" (an organizer flag counts as set then). */
    bool isSet(Setting setting) const { return read(setting) == QLatin1String("1"); }
    /** Writes a value with the table's type. A registry value needs its key to exist; returns 0 on success
     *  or the registry's result code. */
    long write(Setting setting, const QVariant& value);

    HiveStore& hive() const { return m_hive; }

private:
    HiveStore& m_hive;
};
