#pragma once

#include <QString>
#include <QVariant>

/** The registry values the organizer and the program share, read and written as text.
 *  On this platform the store is the per-user hive file of HiveStore. */
namespace Registry {

/** Root keys; every caller passes the current user's root. */
enum RootKey : quint32 { HKEY_CURRENT_USER = 0x80000001u };

/** Value types the program writes. */
enum ValueType : int { REG_SZ = 1, REG_DWORD = 4 };

/** Reads a value as text: a REG_DWORD as decimal text, a REG_SZ as its characters; a missing key or value,
 *  any other type, or an unreadable store reads as "". */
QString ReadRegistryValue(const QString& keyPath, const QString& valueName, RootKey root = HKEY_CURRENT_USER);

/** Writes a REG_SZ (type 1) or REG_DWORD (type 4) value under an existing key; never creates the key.
 *  Returns 0 on success or a non-zero result code, which the program's callers ignore. */
long WriteRegistryValue(const QString& keyPath, const QString& valueName, const QVariant& value, int valueType,
                        RootKey root = HKEY_CURRENT_USER);

} // namespace Registry

/** The organizer-shared key paths below HKEY_CURRENT_USER. */
namespace RegistryKeys {
inline const QString Ticker = QStringLiteral("Software\\QUILLMARK\\Dayvane\\Ticker");
inline const QString Note = QStringLiteral("Software\\QUILLMARK\\Dayvane\\Note");
inline const QString Settings = QStringLiteral("Software\\QUILLMARK\\Dayvane\\Settings");
} // namespace RegistryKeys
