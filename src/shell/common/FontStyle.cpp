/*
 * Converts between a packed font style number and the bold, italic, underline and strikeout
 * settings of a QFont, going through names for each part.
 */
#include "shell/common/FontStyle.h"

#include <QFont>

QString FontStyleName(qint16 code)
{
    // Only odd values name a style: 11 & 7 is 3, so "bold".
    switch (code & 7) {
    case 1:
        return QStringLiteral("regular");
    case 3:
        return QStringLiteral("bold");
    case 5:
        return QStringLiteral("italic");
    case 7:
        return QStringLiteral("bi");
    default:
        return QString();
    }
}

QString FontDecorationName(qint16 code)
{
    // Negative codes also fall below 8 and read as "normal".
    if (code < 8)
        return QStringLiteral("normal");
    if (code < 16)
        return QStringLiteral("underline");
    if (code < 24)
        return QStringLiteral("strike");
    if (code < 32)
        return QStringLiteral("strike+underline");
    return QString();
}

void ApplyFontStyleCode(QFont& font, qint16 code)
{
    // Code 11 makes the font bold and not italic, and then underlined without strikeout.
    const QString style = FontStyleName(code);
    if (!style.isEmpty()) {
        font.setBold(style == QLatin1String("bold") || style == QLatin1String("bi"));
        font.setItalic(style == QLatin1String("italic") || style == QLatin1String("bi"));
    }
    const QString decoration = FontDecorationName(code);
    if (!decoration.isEmpty()) {
        font.setStrikeOut(decoration.startsWith(QLatin1String("strike")));
        font.setUnderline(decoration.endsWith(QLatin1String("underline")));
    }
}

qint16 FontStyleCode(const QFont& font)
{
    // Built the opposite way: a bold, struck-out font gives 3 + 16 = 19, and a plain font gives 1.
    qint16 code = 1;
    if (font.bold() && font.italic())
        code = 7;
    else if (font.bold())
        code = 3;
    else if (font.italic())
        code = 5;
    if (font.strikeOut() && font.underline())
        code += 24;
    else if (font.strikeOut())
        code += 16;
    else if (font.underline())
        code += 8;
    return code;
}
