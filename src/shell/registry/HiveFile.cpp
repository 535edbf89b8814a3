/*
 * Holds the registry tree with each key owning its children through a map from lower-cased name to
 * unique_ptr. m_count tracks the number of keys and is kept in step by createKey, removeKey and
 * copyFrom. Copying, freeing, lookup, subtree listing and comparison each walk the tree with an
 * explicit stack, never by recursion.
 */
#include "shell/registry/HiveFile.h"

#include <QStringList>
#include <utility>

HiveFile::HiveFile()
    : m_root(std::make_unique<HiveKey>())
{
}

HiveFile::HiveFile(const HiveFile& other)
{
    // m_root starts empty here; copyFrom allocates it.
    copyFrom(other);
}

HiveFile& HiveFile::operator=(const HiveFile& other)
{
    if (this != &other) {
        // Self-assignment skips this, so the source is never freed before it is copied.
        destroy(std::move(m_root));
        copyFrom(other);
    }
    return *this;
}

HiveFile::~HiveFile()
{
    // Freed through destroy, so a deep tree is not torn down by nested unique_ptr destructors.
    destroy(std::move(m_root));
}

void HiveFile::copyFrom(const HiveFile& other)
{
    m_root = std::make_unique<HiveKey>();
    m_count = other.m_count;
    // Each entry pairs a source key with its copy; a child's copy gets its name and parent before
    // it is pushed, and its values when popped.
    std::vector<std::pair<const HiveKey*, HiveKey*>> pending { { other.m_root.get(), m_root.get() } };
    while (!pending.empty()) {
        const auto [from, to] = pending.back();
        pending.pop_back();
        to->m_values = from->m_values;
        // The index is copied together with the values, so the positions it holds stay valid.
        to->m_index = from->m_index;
        for (const auto& [lower, child] : from->m_children) {
            auto copy = std::make_unique<HiveKey>();
            copy->m_name = child->m_name;
            copy->m_parent = to;
            pending.emplace_back(child.get(), copy.get());
            to->m_children.emplace(lower, std::move(copy));
        }
    }
}

// Children are moved onto the stack before their key is freed, so each key dies with no children
// attached; a key with two subkeys returns 3.
size_t HiveFile::destroy(std::unique_ptr<HiveKey> top)
{
    size_t count = 0;
    std::vector<std::unique_ptr<HiveKey>> pending;
    if (top)
        pending.push_back(std::move(top));
    while (!pending.empty()) {
        std::unique_ptr<HiveKey> k = std::move(pending.back());
        pending.pop_back();
        for (auto& entry : k->m_children)
            pending.push_back(std::move(entry.second));
        k->m_children.clear();
        ++count;
    }
    return count;
}

HiveKey* HiveFile::find(const QString& path) const
{
    HiveKey* k = m_root.get();
    // Example: "\Software\\A\" gives the parts "Software" and "A"; an empty path stops at the
    // root.
    for (const QString& part : path.split(u'\\', Qt::SkipEmptyParts)) {
        const auto it = k->m_children.find(part.toLower());
        if (it == k->m_children.end())
            return nullptr;
        k = it->second.get();
    }
    return k;
}

const HiveKey* HiveFile::key(const QString& path) const
{
    return find(path);
}

HiveKey* HiveFile::key(const QString& path)
{
    return find(path);
}

HiveKey& HiveFile::createKey(const QString& path)
{
    HiveKey* k = m_root.get();
    for (const QString& part : path.split(u'\\', Qt::SkipEmptyParts)) {
        // try_emplace adds an empty slot only for a new lower-cased name, so a later spelling
        // never renames an existing key.
        auto [it, inserted] = k->m_children.try_emplace(part.toLower());
        if (inserted) {
            it->second = std::make_unique<HiveKey>();
            it->second->m_name = part;
            it->second->m_parent = k;
            ++m_count;
        }
        k = it->second.get();
    }
    return *k;
}

bool HiveFile::removeKey(const QString& path)
{
    QStringList parts = path.split(u'\\', Qt::SkipEmptyParts);
    if (parts.isEmpty()) {
        HiveKey& root = *m_root;
        const bool had = !root.m_children.empty() || !root.m_values.empty();
        for (auto& entry : root.m_children)
            destroy(std::move(entry.second));
        root.m_children.clear();
        root.m_values.clear();
        root.m_index.clear();
        // Only the root remains, so the count goes back to 1.
        m_count = 1;
        return had;
    }
    // Example: "Software\A" looks up the parent "Software" and the child "a".
    const QString last = parts.takeLast().toLower();
    HiveKey* parent = find(parts.join(u'\\'));
    if (!parent)
        return false;
    const auto it = parent->m_children.find(last);
    if (it == parent->m_children.end())
        return false;
    std::unique_ptr<HiveKey> gone = std::move(it->second);
    parent->m_children.erase(it);
    // The count drops by the whole subtree, for example by 3 for a key with two subkeys.
    m_count -= destroy(std::move(gone));
    return true;
}

std::vector<const HiveKey*> HiveFile::subtree(const QString& path) const
{
    std::vector<const HiveKey*> out;
    std::vector<const HiveKey*> pending;
    if (const HiveKey* top = find(path))
        pending.push_back(top);
    while (!pending.empty()) {
        const HiveKey* k = pending.back();
        pending.pop_back();
        out.push_back(k);
        // Last child first on the stack, so that the first one comes out next: pre-order, siblings by name.
        for (auto it = k->m_children.rbegin(); it != k->m_children.rend(); ++it)
            pending.push_back(it->second.get());
    }
    return out;
}

bool HiveFile::operator==(const HiveFile& other) const
{
    // Different key counts settle the comparison without walking the trees.
    if (m_count != other.m_count)
        return false;
    std::vector<std::pair<const HiveKey*, const HiveKey*>> pending { { m_root.get(), other.m_root.get() } };
    while (!pending.empty()) {
        const auto [a, b] = pending.back();
        pending.pop_back();
        // Both maps are ordered by lower-cased name, so children pair up by position; *a == *b
        // compares spelled names and values.
        if (!(*a == *b) || a->m_children.size() != b->m_children.size())
            return false;
        auto ib = b->m_children.begin();
        for (auto ia = a->m_children.begin(); ia != a->m_children.end(); ++ia, ++ib) {
            if (ia->first != ib->first)
                return false;
            pending.emplace_back(ia->second.get(), ib->second.get());
        }
    }
    return true;
}

void HiveFile::apply(const std::vector<RegFileOp>& ops)
{
    // Values come in runs under one section: remember its key instead of walking the path each time.
    const QString* lastPath = nullptr;
    HiveKey* last = nullptr;
    for (const RegFileOp& op : ops) {
        switch (op.kind) {
        case RegFileOp::CreateKey:
            last = &createKey(op.keyPath);
            lastPath = &op.keyPath;
            break;
        case RegFileOp::DeleteKey:
            removeKey(op.keyPath);
            last = nullptr;
            lastPath = nullptr;
            break;
        case RegFileOp::SetValue:
            // The cached key is reused only for the same path text; DeleteKey clears it because
            // that key may be gone.
            if (!last || *lastPath != op.keyPath) {
                last = &createKey(op.keyPath);
                lastPath = &op.keyPath;
            }
            last->setValue(op.value);
            break;
        case RegFileOp::DeleteValue:
            // A missing key is left missing rather than created.
            if (HiveKey* k = key(op.keyPath))
                k->removeValue(op.value.name);
            break;
        }
    }
}
