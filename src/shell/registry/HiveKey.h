#pragma once

#include "shell/registry/RegValue.h"

#include <QHash>
#include <QString>
#include <map>
#include <memory>
#include <vector>

class HiveFile;

/** One key of the hive: its name as first spelled, its values in the order they were added, and its
 *  subkeys (owned by the key, kept by the HiveFile). Value names compare case-insensitively, as the
 *  registry does. */
class HiveKey final {
public:
    HiveKey() = default;
    HiveKey(const HiveKey&) = delete;
    HiveKey& operator=(const HiveKey&) = delete;

    /** The key's own name ("" for the root). */
    const QString& name() const { return m_name; }
    /** Path below HKEY_CURRENT_USER ("" for the root), names joined by backslashes. */
    QString path() const;
    /** Values in their stored order. */
    const std::vector<RegValue>& values() const { return m_values; }

    /** The value of that name, or nullptr. */
    const RegValue* value(const QString& name) const;
    /** Sets a value in place (keeping its place and first spelling) or appends it; true when it changed. */
    bool setValue(const RegValue& value);
    /** Removes a value; true when it existed. */
    bool removeValue(const QString& name);

    /** Same name and same values in the same order; subkeys are not compared. */
    bool operator==(const HiveKey& other) const { return m_name == other.m_name && m_values == other.m_values; }

private:
    friend class HiveFile;

    qsizetype indexOf(const QString& name) const;
    void reindex();

    QString m_name;
    HiveKey* m_parent = nullptr;
    // Lower-cased name -> subkey: siblings in name order, whatever characters the names hold.
    std::map<QString, std::unique_ptr<HiveKey>> m_children;
    std::vector<RegValue> m_values;
    // Lower-cased name -> position, so that a key with many values answers a lookup at once.
    QHash<QString, qsizetype> m_index;
};
