#include "shell/common/StringRoutines.h"

QString SplitFirst(QString& text, const QString& delimiter)
{
    // An empty delimiter would match at the start forever and never shorten the text.
    const QString delim = delimiter.isEmpty() ? QStringLiteral(",") : delimiter;
    const qsizetype p = text.indexOf(delim, 0, Qt::CaseInsensitive);
    if (p < 0) {
        QString whole = text;
        text.clear();
        return whole;
    }
    QString first = text.left(p);
    text.remove(0, p + delim.size());
    return first;
}

void ReplaceAll(QString& text, const QString& find, const QString& replacement, Qt::CaseSensitivity cs)
{
    if (find.isEmpty())
        return;
    qsizetype p = text.indexOf(find, 0, cs);
    if (p < 0)
        return;
    // Build the result in one pass; searching resumes after the occurrence, so a replacement that
    // contains the search text is never searched again.
    QString out;
    out.reserve(text.size());
    qsizetype from = 0;
    while (p >= 0) {
        out += QStringView(text).mid(from, p - from);
        out += replacement;
        from = p + find.size();
        p = text.indexOf(find, from, cs);
    }
    out += QStringView(text).mid(from);
    text = out;
}
