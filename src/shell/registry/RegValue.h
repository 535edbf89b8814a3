#pragma once

#include <QByteArray>
#include <QString>

/** One registry value as the hive holds it: its name ("" is the key's default value), its type number and
 *  its data bytes exactly as the registry would store them (REG_SZ as UTF-16LE with a terminating null,
 *  REG_DWORD as 4 little-endian bytes, any other type as given). */
struct RegValue {
    enum Type : quint32 { None = 0, Sz = 1, ExpandSz = 2, Binary = 3, Dword = 4, MultiSz = 7, Qword = 11 };

    QString name;
    quint32 type = None;
    QByteArray data;
    /** Written as hex(n) in the file it came from; kept so that an export shows it the same way. */
    bool hexForm = false;

    /** A REG_SZ value holding text. */
    static RegValue fromText(const QString& name, const QString& text);
    /** A REG_DWORD value. */
    static RegValue fromDword(const QString& name, quint32 number);

    /** REG_SZ text up to the first null character. */
    QString text() const;
    /** True when this is a REG_DWORD of exactly 4 bytes. */
    bool isDword() const { return type == Dword && data.size() == 4; }
    /** The number of a REG_DWORD (isDword() must hold). */
    quint32 dword() const;

    bool operator==(const RegValue& other) const = default;
};
