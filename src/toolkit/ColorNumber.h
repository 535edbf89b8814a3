#pragma once

#include <QColor>
#include <QtGlobal>

/** Colours travel as numbers with red in the lowest byte, then green, then blue (the top byte is ignored). */
inline QColor colorFromNumber(qint64 value)
{
    const auto v = quint32(value);
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

/** The number of a colour: red + green * 256 + blue * 65536. */
inline qint32 colorToNumber(const QColor& color)
{
    return qint32(color.red() | (color.green() << 8) | (color.blue() << 16));
}
