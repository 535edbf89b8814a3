#pragma once

#include "shell/registry/HiveKey.h"
#include "shell/registry/RegFileOp.h"

#include <QString>
#include <map>
#include <vector>

/** The in-memory registry tree below HKEY_CURRENT_USER. Key paths compare case-insensitively; keys are
 *  kept in tree order (parents before children, siblings by name), so exports are stable. The root key
 *  (path "") always exists. */
class HiveFile final {
public:
    HiveFile();

    /** The key at that path, or nullptr. Empty components and outer backslashes are ignored. */
    const HiveKey* key(const QString& path) const;
    HiveKey* key(const QString& path);
    /** The key at that path, created with all its parents when missing. */
    HiveKey& createKey(const QString& path);
    /** Removes the key and everything below it; the root only loses its values and subkeys.
     *  True when something was removed. */
    bool removeKey(const QString& path);
    /** The key and every key below it, in tree order; empty when the key does not exist. */
    std::vector<const HiveKey*> subtree(const QString& path) const;
    /** Number of keys, the root included. */
    size_t keyCount() const { return m_keys.size(); }

    /** Applies parsed instructions in order, as an import does. */
    void apply(const std::vector<RegFileOp>& ops);

    bool operator==(const HiveFile& other) const = default;

private:
    static QString orderKey(const QString& path);

    // Ordered by lower-cased path with the separator below every other character: tree order.
    std::map<QString, HiveKey> m_keys;
};
