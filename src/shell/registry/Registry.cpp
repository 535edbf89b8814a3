/*
 * Reads and writes values of HKEY_CURRENT_USER through a HiveStore; any other root reads as "" and
 * writes as ERROR_INVALID_HANDLE. Reads take a snapshot and pass the key, which may be null, to
 * QueryValueEx. Writes run inside store.update: the callback opens an existing key and calls
 * SetValueEx, which checks the name, converts the value and reports whether anything changed. The
 * callback's code becomes the caller's result.
 */
#include "shell/registry/Registry.h"

#include "shell/registry/HiveKey.h"
#include "shell/registry/HiveStore.h"
#include "shell/registry/RegFileWriter.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace Registry {

namespace {

    std::optional<quint32> dwordFromDouble(double value)
    {
        // A point size such as 9.75 is stored as a whole number, halves to even (9.5 and 10.5 give 10).
        const double d = std::nearbyint(value);
        // A NaN or an infinity stays non-finite after rounding and is refused. The range lets a
        // negative number wrap: -1.0 gives 0xFFFFFFFF.
        if (!std::isfinite(d) || d < -2147483648.0 || d > 4294967295.0)
            return std::nullopt;
        // Going through qint64 keeps the two's-complement bits of a negative value, which a direct
        // double-to-unsigned cast does not promise.
        return quint32(qint64(d));
    }

    std::optional<quint32> dwordFromNumber(const QVariant& value)
    {
        switch (value.typeId()) {
        case QMetaType::QString: {
            // Integer and "0x" text is tried first so that it stays exact. Only text that fails
            // there is read as a double.
            if (const std::optional<quint32> n = dwordFromText(value.toString()))
                return n;
            // "9.75" is a number too, rounded as the number 9.75 would be.
            bool ok = false;
            const double d = value.toString().trimmed().toDouble(&ok);
            return ok ? dwordFromDouble(d) : std::nullopt;
        }
        case QMetaType::Double:
        case QMetaType::Float:
            return dwordFromDouble(value.toDouble());
        default:
            break;
        }
        // Any other variant type is taken as a whole number if QVariant can convert it, with the
        // same range as decimal text.
        bool ok = false;
        const qlonglong n = value.toLongLong(&ok);
        if (!ok || n < -2147483648LL || n > 4294967295LL)
            return std::nullopt;
        return quint32(n);
    }

} // namespace

std::optional<quint32> dwordFromText(const QString& text)
{
    const QString t = text.trimmed();
    bool ok = false;
    // Hex takes one to eight digits after the prefix, so "0x" alone and "0x123456789" are both
    // refused.
    if (t.startsWith(u"0x"_s, Qt::CaseInsensitive)) {
        const QString digits = t.mid(2);
        if (digits.isEmpty() || digits.size() > 8)
            return std::nullopt;
        const quint32 n = digits.toUInt(&ok, 16);
        return ok ? std::optional(n) : std::nullopt;
    }
    // Negative decimals wrap like a C cast: "-2" gives 4294967294.
    const qlonglong n = t.toLongLong(&ok, 10);
    if (!ok || n < -2147483648LL || n > 4294967295LL)
        return std::nullopt;
    return quint32(n);
}

long QueryValueEx(const HiveKey* hKey, const QString& valueName, QString& value)
{
    // Cleared first so that every failing path leaves value empty.
    value.clear();
    if (!hKey)
        return ERROR_INVALID_HANDLE;
    const RegValue* v = hKey->value(valueName);
    if (!v)
        return ERROR_FILE_NOT_FOUND;
    if (v->type == RegValue::Sz) {
        value = v->text();
        return ERROR_SUCCESS;
    }
    if (v->type == RegValue::Dword) {
        // The 4 bytes are read into a 4-byte buffer; any other size is no number.
        if (!v->isDword())
            return ERROR_INVALID_PARAMETER;
        value = QString::number(v->dword());
        return ERROR_SUCCESS;
    }
    // ExpandSz, Binary and every other type land here.
    return -1;
}

long SetValueEx(HiveKey* hKey, const QString& valueName, int valueType, const QVariant& value, bool* changed)
{
    if (changed)
        *changed = false;
    if (!hKey)
        return ERROR_INVALID_HANDLE;
    // The name is checked before any value is built, so a refused name leaves the key untouched.
    if (!RegFileWriter::canName(valueName))
        return ERROR_INVALID_PARAMETER;
    RegValue v;
    if (valueType == REG_SZ) {
        v = RegValue::fromText(valueName, value.toString());
    } else if (valueType == REG_DWORD) {
        const std::optional<quint32> n = dwordFromNumber(value);
        if (!n)
            return ERROR_INVALID_PARAMETER;
        v = RegValue::fromDword(valueName, *n);
    } else {
        return ERROR_INVALID_PARAMETER;
    }
    // The change flag flows back through update's changed argument.
    const bool didChange = hKey->setValue(v);
    if (changed)
        *changed = didChange;
    return ERROR_SUCCESS;
}

QString ReadRegistryValue(const QString& keyPath, const QString& valueName, RootKey root)
{
    if (root != HKEY_CURRENT_USER)
        return QString();
    return ReadRegistryValue(HiveStore::current(), keyPath, valueName);
}

QString ReadRegistryValue(HiveStore& store, const QString& keyPath, const QString& valueName)
{
    const HiveStore::Snapshot snap = store.read();
    if (!snap.readable())
        return QString();
    QString value;
    // A missing key gives a null pointer. QueryValueEx then returns ERROR_INVALID_HANDLE and
    // leaves value empty; its code is not used.
    QueryValueEx(snap.hive->key(keyPath), valueName, value);
    return value;
}

long WriteRegistryValue(
    const QString& keyPath, const QString& valueName, const QVariant& value, int valueType, RootKey root)
{
    if (root != HKEY_CURRENT_USER)
        return ERROR_INVALID_HANDLE;
    return WriteRegistryValue(HiveStore::current(), keyPath, valueName, value, valueType);
}

long WriteRegistryValue(
    HiveStore& store, const QString& keyPath, const QString& valueName, const QVariant& value, int valueType)
{
    const HiveStore::WriteResult result = store.update([&](HiveFile& hive, bool& changed) {
        // The key is opened, never created.
        HiveKey* key = hive.key(keyPath);
        if (!key)
            return long(ERROR_FILE_NOT_FOUND);
        return SetValueEx(key, valueName, valueType, value, &changed);
    });
    // A damaged file is written repaired; one that stays damaged was not to be changed.
    if (result.status == HiveStore::Status::IoError)
        return ERROR_WRITE_FAULT;
    // For any other status the callback's own code is returned.
    return result.code;
}

} // namespace Registry
