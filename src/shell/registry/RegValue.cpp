/*
 * Converts between Qt values and the registry's byte layout. fromText writes each UTF-16 unit
 * little-endian plus a two-byte null, so "ab" takes 6 bytes. text() reads units back, stopping at
 * the first null and ignoring an odd trailing byte.
 */
#include "shell/registry/RegValue.h"

#include <QtEndian>

RegValue RegValue::fromText(const QString& name, const QString& text)
{
    RegValue v;
    v.name = name;
    v.type = Sz;
    v.data.resize((text.size() + 1) * 2);
    char* out = v.data.data();
    for (qsizetype i = 0; i < text.size(); ++i)
        qToLittleEndian<quint16>(text.at(i).unicode(), out + 2 * i);
    qToLittleEndian<quint16>(0, out + 2 * text.size());
    return v;
}

RegValue RegValue::fromDword(const QString& name, quint32 number)
{
    RegValue v;
    v.name = name;
    v.type = Dword;
    v.data.resize(4);
    qToLittleEndian<quint32>(number, v.data.data());
    return v;
}

QString RegValue::text() const
{
    const qsizetype units = data.size() / 2;
    QString s;
    s.reserve(units);
    for (qsizetype i = 0; i < units; ++i) {
        const char16_t c = qFromLittleEndian<quint16>(data.constData() + 2 * i);
        if (c == 0)
            break;
        s.append(QChar(c));
    }
    return s;
}

// Reads four bytes with no size check; callers test isDword() first.
quint32 RegValue::dword() const
{
    return qFromLittleEndian<quint32>(data.constData());
}
