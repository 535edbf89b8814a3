#pragma once

#include <QString>

class HiveStore;

/** The program's own settings store (application, section, key -> text), kept in the same hive under a
 *  key of its own. Reads never fail (the default comes back); a write creates the keys it needs. */
namespace AppSettings {

/** Application and section names the program uses. */
inline const QString Application = QStringLiteral("Dayvane Sticky Notes");
inline const QString Section = QStringLiteral("Settings");

/** The hive key that holds an application's section. */
QString keyPath(const QString& application, const QString& section);

QString read(const QString& application, const QString& section, const QString& key, const QString& defaultValue);
void write(const QString& application, const QString& section, const QString& key, const QString& value);

/** The two routines above on a given store. */
QString read(HiveStore& store, const QString& application, const QString& section, const QString& key,
    const QString& defaultValue);
void write(HiveStore& store, const QString& application, const QString& section, const QString& key,
    const QString& value);

} // namespace AppSettings
