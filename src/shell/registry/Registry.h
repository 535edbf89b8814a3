#pragma once

#include <QString>
#include <QVariant>
#include <optional>

class HiveKey;
class HiveStore;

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

/** The two routines above on a given store (the current user's root). */
QString ReadRegistryValue(HiveStore& store, const QString& keyPath, const QString& valueName);
long WriteRegistryValue(
    HiveStore& store, const QString& keyPath, const QString& valueName, const QVariant& value, int valueType);

/** Result codes of the routines below (the registry's own numbers). */
enum ResultCode : long {
    ERROR_SUCCESS = 0,
    ERROR_FILE_NOT_FOUND = 2,
    ERROR_INVALID_HANDLE = 6,
    ERROR_INVALID_PARAMETER = 87,
    ERROR_BADDB = 1009,
    ERROR_WRITE_FAULT = 29
};

/** Reads a value of an open key (nullptr when the open failed) into value: REG_SZ text without its null,
 *  REG_DWORD as decimal text. Returns ERROR_SUCCESS, the failure's code, or -1 for any other type. */
long QueryValueEx(const HiveKey* hKey, const QString& valueName, QString& value);

/** Sets a REG_SZ or REG_DWORD value of an open key (a fractional number, also one given as text, is
 *  rounded, halves to even); any other type, a value that is not a 32-bit number for REG_DWORD, or a name
 *  that RegName refuses writes nothing. changed (optional) tells whether the key's content changed. */
long SetValueEx(
    HiveKey* hKey, const QString& valueName, int valueType, const QVariant& value, bool* changed = nullptr);

/** A 32-bit number from decimal text (-2147483648 to 4294967295) or "0x" hex; nullopt otherwise. */
std::optional<quint32> dwordFromText(const QString& text);

} // namespace Registry

/** The organizer-shared key paths below HKEY_CURRENT_USER. */
namespace RegistryKeys {
inline const QString Ticker = QStringLiteral("Software\\QUILLMARK\\Dayvane\\Ticker");
inline const QString Note = QStringLiteral("Software\\QUILLMARK\\Dayvane\\Note");
inline const QString Settings = QStringLiteral("Software\\QUILLMARK\\Dayvane\\Settings");
} // namespace RegistryKeys
