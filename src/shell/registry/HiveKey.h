#pragma once

#include "shell/registry/RegValue.h"

#include <QHash>
#include <QString>
#include <vector>

/** One key of the hive: its path below HKEY_CURRENT_USER as first spelled, and its values in the order
 *  they were added. Value names compare case-insensitively, as the registry does. */
class HiveKey final {
public:
    HiveKey() = default;
    explicit HiveKey(const QString& path)
        : m_path(path)
    {
    }

    /** Path below HKEY_CURRENT_USER ("" for the root), components joined by backslashes. */
    const QString& path() const { return m_path; }
    /** Values in their stored order. */
    const std::vector<RegValue>& values() const { return m_values; }

    /** The value of that name, or nullptr. */
    const RegValue* value(const QString& name) const;
    /** Sets a value in place (keeping its place and first spelling) or appends it; true when it changed. */
    bool setValue(const RegValue& value);
    /** Removes a value; true when it existed. */
    bool removeValue(const QString& name);

    /** Same path and same values in the same order. */
    bool operator==(const HiveKey& other) const { return m_path == other.m_path && m_values == other.m_values; }

private:
    qsizetype indexOf(const QString& name) const;
    void reindex();

    QString m_path;
    std::vector<RegValue> m_values;
    // Lower-cased name -> position, so that a key with many values answers a lookup at once.
    QHash<QString, qsizetype> m_index;
};
