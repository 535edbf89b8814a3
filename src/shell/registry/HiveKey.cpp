/*
 * Stores a key's values in a vector in insertion order, plus a hash from lower-cased name to
 * position. setValue and removeValue keep the vector and the hash in step, so lookups by name
 * never scan the vector.
 */
#include "shell/registry/HiveKey.h"

#include <QStringList>

QString HiveKey::path() const
{
    QStringList names;
    // The loop stops at the root, whose empty name is left out; a key "A" under "Software" gives
    // "Software\A".
    for (const HiveKey* k = this; k && k->m_parent; k = k->m_parent)
        names.prepend(k->m_name);
    return names.join(u'\\');
}

qsizetype HiveKey::indexOf(const QString& name) const
{
    // A missing name gives -1.
    return m_index.value(name.toLower(), -1);
}

void HiveKey::reindex()
{
    m_index.clear();
    for (size_t i = 0; i < m_values.size(); ++i)
        m_index.insert(m_values[i].name.toLower(), qsizetype(i));
}

const RegValue* HiveKey::value(const QString& name) const
{
    const qsizetype i = indexOf(name);
    return i < 0 ? nullptr : &m_values[size_t(i)];
}

bool HiveKey::setValue(const RegValue& value)
{
    const qsizetype i = indexOf(value.name);
    if (i < 0) {
        // The new value's position is the current size, recorded before the push.
        m_index.insert(value.name.toLower(), qsizetype(m_values.size()));
        m_values.push_back(value);
        return true;
    }
    RegValue& old = m_values[size_t(i)];
    RegValue updated = value;
    // The stored spelling is kept, so an identical value differing only in case returns false and
    // callers can skip saving.
    updated.name = old.name;
    if (old == updated)
        return false;
    old = std::move(updated);
    return true;
}

bool HiveKey::removeValue(const QString& name)
{
    const qsizetype i = indexOf(name);
    if (i < 0)
        return false;
    m_values.erase(m_values.begin() + i);
    // Erasing shifts every later value down one place, so the whole index is rebuilt.
    reindex();
    return true;
}
