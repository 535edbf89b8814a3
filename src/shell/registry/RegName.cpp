/*
 * Checks key and value names one character at a time, and key paths one level at a time, returning
 * a readable reason or "" when the text can be kept. keyPathProblem splits the path on
 * backslashes, dropping empty parts, then checks the depth, then each part's length, and then
 * hands each part to problem. The first rule broken decides the message.
 */
#include "shell/registry/RegName.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace RegName {

namespace {

    QString codePoint(char16_t c)
    {
        // At least four upper-case hex digits, so 0x1f gives "U+001F" and 0x1F600 stays five
        // digits.
        return u"U+"_s + QString::number(c, 16).toUpper().rightJustified(4, u'0');
    }

} // namespace

QString problem(const QString& name)
{
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        // Tested before the category check, because CR and LF are control characters too and would
        // otherwise get the generic message.
        if (c == u'\n' || c == u'\r')
            return u"a key or value name cannot hold a line break"_s;
        if (c.category() == QChar::Other_Control)
            return u"a key or value name cannot hold the control character %1"_s.arg(codePoint(c.unicode()));
        // A well-formed pair is stepped over as one character. A high surrogate at the end of the
        // name, a high surrogate not followed by a low one, or a lone low surrogate falls through
        // to the rejection below.
        if (c.isHighSurrogate() && i + 1 < name.size() && name.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        if (c.isSurrogate())
            return u"a key or value name cannot hold the lone UTF-16 surrogate %1"_s.arg(codePoint(c.unicode()));
    }
    return QString();
}

QString keyPathProblem(const QString& path)
{
    const QStringList parts = path.split(u'\\', Qt::SkipEmptyParts);
    if (parts.size() > MaxKeyDepth)
        return u"the key is %1 levels deep; keys can be at most %2 levels deep"_s.arg(
            QString::number(parts.size()), QString::number(MaxKeyDepth));
    for (const QString& part : parts) {
        if (part.size() > MaxKeyNameLength)
            return u"the key name \"%1...\" has %2 characters; key names can have at most %3"_s.arg(
                part.left(40), QString::number(part.size()), QString::number(MaxKeyNameLength));
        const QString why = problem(part);
        if (!why.isEmpty())
            return why;
    }
    return QString();
}

} // namespace RegName
