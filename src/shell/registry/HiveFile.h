#pragma once

#include "shell/registry/HiveKey.h"
#include "shell/registry/RegFileOp.h"

#include <QString>
#include <memory>
#include <vector>

/** The in-memory registry tree below HKEY_CURRENT_USER. Key names compare case-insensitively; keys are
 *  kept in tree order (parents before children, siblings by name), so exports are stable. The root key
 *  (path "") always exists. Finding or creating a key costs time in proportion to its path, and every
 *  walk over the tree is iterative, so even a very deep tree neither slows down nor overflows the stack;
 *  RegName sets the limits that the entry points enforce. */
class HiveFile final {
public:
    HiveFile();
    HiveFile(const HiveFile& other);
    HiveFile& operator=(const HiveFile& other);
    ~HiveFile();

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
    size_t keyCount() const { return m_count; }

    /** Applies parsed instructions in order, as an import does. */
    void apply(const std::vector<RegFileOp>& ops);

    /** Same keys (as spelled) with the same values in the same order. */
    bool operator==(const HiveFile& other) const;

private:
    HiveKey* find(const QString& path) const;
    void copyFrom(const HiveFile& other);
    /** Frees a detached subtree without recursion; returns how many keys it held. */
    static size_t destroy(std::unique_ptr<HiveKey> top);

    std::unique_ptr<HiveKey> m_root;
    size_t m_count = 1;
};
