/*
 * Renders a built day as plain text for dvagenda. Horizontal mode prints each strip item's escaped
 * text with its width. Vertical mode gathers the entries by block into three labelled lines, each
 * escaped as a whole. escapeText keeps every printed text on one line.
 */
#include "AgendaOutput.h"

using namespace Qt::Literals::StringLiterals;

namespace AgendaOutput {

QString escapeText(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\\':
            // The backslash is doubled, so a literal backslash-n in the text stays distinct from
            // an escaped line break.
            escaped += u"\\\\"_s;
            break;
        case u'\t':
            escaped += u"\\t"_s;
            break;
        case u'\r':
            escaped += u"\\r"_s;
            break;
        case u'\n':
            escaped += u"\\n"_s;
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

QString horizontal(const TickerItems& items)
{
    QString out;
    for (const TickerItem& item : items)
        out += escapeText(item.Text) + u'\t' + QString::number(item.Width) + u'\n';
    return out;
}

QString vertical(const DayEntries& entries)
{
    // The listing's end marks are only how this tool prints a block; nothing reads them back.
    QString untimed;
    QString timed;
    QString other;
    for (const DayEntry& entry : entries) {
        switch (entry.block()) {
        case DayEntry::Block::Untimed:
            // This CR LF is escaped along with the rest, so it prints as \r\n inside the untimed
            // line.
            untimed += entry.text + u"\r\n"_s;
            break;
        case DayEntry::Block::Timed:
            timed += entry.text + u"---"_s;
            break;
        case DayEntry::Block::Other:
            other += entry.text + u"---"_s;
            break;
        }
    }
    return u"untimed: "_s + escapeText(untimed) + u"\ntimed: "_s + escapeText(timed) + u"\nother: "_s
        + escapeText(other) + u'\n';
}

} // namespace AgendaOutput
