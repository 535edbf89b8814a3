#pragma once

#include "shell/settings/Setting.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <optional>

class HiveStore;

/** Reads and writes the settings of the table in one hive. Modules take the store they work on, so a test
 *  hands them a store in a temporary folder. A write through the store announces the setting it changed. */
class SettingsStore final : public QObject {
    Q_OBJECT

public:
    explicit SettingsStore(HiveStore& hive, QObject* parent = nullptr);

    /** The store of the process's hive (HiveStore::current(), as the environment names it now). */
    static SettingsStore& current();

    /** A registry value as text ("" when missing or of another type); an application setting as stored, or
     *  its default when missing. */
    QString read(Setting setting) const;
    /** read(), with the table's default when it reads as "". */
    QString readOrDefault(Setting setting) const;
    /** The value as text, with the table's default when it reads as "". */
    QString text(Setting setting) const { return readOrDefault(setting); }
    /** The value as a whole number, else the table's default; nothing when neither is a number. */
    std::optional<qint64> number(Setting setting) const;
    /** The value as a boolean ("True"/"False", or a number), else the table's default (false without one). */
    bool flag(Setting setting) const;
    /** True when the value reads as the text "1" (an organizer flag counts as set then). */
    bool isSet(Setting setting) const { return read(setting) == QLatin1String("1"); }
    /** True when the value reads as the text "0" (a missing value does not). */
    bool isClear(Setting setting) const { return read(setting) == QLatin1String("0"); }
    /** Writes a value with the table's type (a boolean as "True"/"False" in text values). A registry value
     *  needs its key to exist; returns 0 on success or the registry's result code. */
    long write(Setting setting, const QVariant& value);

    HiveStore& hive() const { return m_hive; }

signals:
    /** A value of the setting was written through this store. */
    void changed(Setting setting);

private:
    HiveStore& m_hive;
};
