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

QString vertical(const TickerState& state)
{
    return u"untimed: "_s + escapeText(state.UntimedText) + u"\ntimed: "_s + escapeText(state.TimedText)
        + u"\nother: "_s + escapeText(state.OtherText) + u'\n';
}

} // namespace AgendaOutput
