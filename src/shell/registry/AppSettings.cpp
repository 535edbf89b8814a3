/*
 * Reads and writes text settings in the hive under Software\<application>\<section>. The overloads
 * without a store use HiveStore::current(). A read takes a snapshot and falls back to the default
 * on an empty name, an unreadable file or a missing value. A write checks the names, then runs a
 * read-modify-write through the store's update.
 */
#include "shell/registry/AppSettings.h"

#include "shell/registry/HiveStore.h"
#include "shell/registry/RegFileWriter.h"
#include "shell/registry/RegName.h"
#include "shell/registry/Registry.h"

using namespace Qt::Literals::StringLiterals;

namespace AppSettings {

QString keyPath(const QString& application, const QString& section)
{
    // Example: application "A" and section "S" give "Software\A\S".
    return u"Software\\"_s + application + u'\\' + section;
}

QString read(const QString& application, const QString& section, const QString& key, const QString& defaultValue)
{
    return read(HiveStore::current(), application, section, key, defaultValue);
}

void write(const QString& application, const QString& section, const QString& key, const QString& value)
{
    write(HiveStore::current(), application, section, key, value);
}

QString read(HiveStore& store, const QString& application, const QString& section, const QString& key,
    const QString& defaultValue)
{
    if (application.isEmpty() || section.isEmpty() || key.isEmpty())
        return defaultValue;
    const HiveStore::Snapshot snap = store.read();
    if (!snap.readable())
        return defaultValue;
    QString value;
    // Only a missing value gives the default; a stored empty text stays empty.
    if (Registry::QueryValueEx(snap.hive->key(keyPath(application, section)), key, value)
        != Registry::ERROR_SUCCESS)
        return defaultValue;
    return value;
}

void write(
    HiveStore& store, const QString& application, const QString& section, const QString& key, const QString& value)
{
    if (application.isEmpty() || section.isEmpty() || key.isEmpty())
        return;
    // A key path or value name that the writer cannot represent is dropped silently, before the
    // store is locked.
    if (!RegName::keyPathProblem(keyPath(application, section)).isEmpty() || !RegFileWriter::canName(key))
        return;
    store.update([&](HiveFile& hive, bool& changed) {
        const QString path = keyPath(application, section);
        // Noted before createKey, because createKey makes the key exist either way.
        const bool existed = hive.key(path) != nullptr;
        HiveKey& k = hive.createKey(path);
        bool valueChanged = false;
        const long code = Registry::SetValueEx(&k, key, Registry::REG_SZ, value, &valueChanged);
        // Setting changed tells the store to save, and a newly created key always needs saving.
        changed = valueChanged || !existed;
        // The Registry result code becomes the code of the write's result.
        return code;
    });
}

} // namespace AppSettings
