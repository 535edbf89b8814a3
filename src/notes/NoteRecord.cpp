/*
 * Static helpers that read values off a DVNOTE node and write font choices back onto it. The
 * readers parse attribute text and fall back to the given NoteFontValues when an element or
 * attribute is missing or does not read. readWhole and readBoolean are the parsers the others
 * share. storeFont and sizeText go the other way, writing a QFont and a colour as attributes.
 */
#include "notes/NoteRecord.h"

#include "notes/NoteDefaults.h"
#include "shell/settings/BooleanText.h"
#include "shell/xml/XmlDocument.h"
#include "shell/xml/XmlNode.h"

#include <cmath>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace {

XmlNode fontElement(const XmlNode& rec, const QString& element)
{
    // selectSingleNode takes the first matching child, so a duplicate font element is ignored.
    return rec.selectSingleNode(element);
}

QString fontValue(const XmlNode& fontNode, const QString& name, const QString& fallback)
{
    // A record without the element gives every value from the fallback.
    if (!fontNode)
        return fallback;
    return fontNode.getAttribute(name).value_or(fallback);
}

} // namespace

std::optional<bool> NoteRecord::readBoolean(const QString& text)
{
    return BooleanText::parse(text);
}

std::optional<qint32> NoteRecord::readWhole(const QString& text)
{
    bool ok = false;
    const double number = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    // For example, "2.5" rounds to 2, "3.5" to 4 and "7.4" to 7.
    const double whole = std::nearbyint(number); // the default rounding mode: halves to even
    // Checked after rounding: "1e10" reads as a number but gives nothing.
    if (whole < std::numeric_limits<qint32>::min() || whole > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(whole);
}

QString NoteRecord::type(const XmlNode& rec)
{
    // A stored record that lost its type attribute still has the organizer's TYPE element.
    if (const auto type = rec.getAttribute(u"type"_s))
        return type->toLower();
    const XmlNode element = rec.selectSingleNode(u"TYPE"_s);
    return element ? element.text().toLower() : QString();
}

bool NoteRecord::isOwnNote(const XmlNode& rec)
{
    // A missing own attribute is read as empty text, and text that does not read as a boolean
    // counts as false.
    return type(rec) == u"note"_s && readBoolean(rec.getAttribute(u"own"_s).value_or(QString())).value_or(false);
}

std::optional<QString> NoteRecord::attribute(const XmlNode& rec, const QString& name)
{
    return rec.getAttribute(name);
}

QFont NoteRecord::font(const XmlNode& rec, const QString& element, const NoteFontValues& fallback)
{
    const XmlNode node = fontElement(rec, element);
    QFont f;
    f.setFamilies({ fontValue(node, u"name"_s, fallback.name) });
    bool ok = false;
    // An unreadable or non-positive size takes the fallback's size text, parsed the same way.
    double size = fontValue(node, u"size"_s, fallback.size).trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(size) || size <= 0)
        size = fallback.size.toDouble();
    f.setPointSizeF(size);
    auto flag
        = [&node](const QString& name) { return readBoolean(fontValue(node, name, QString())).value_or(false); };
    f.setBold(flag(u"bold"_s));
    f.setItalic(flag(u"italic"_s));
    f.setStrikeOut(flag(u"strikeout"_s));
    f.setUnderline(flag(u"underline"_s));
    return f;
}

qint32 NoteRecord::fontColor(const XmlNode& rec, const QString& element, const NoteFontValues& fallback)
{
    const XmlNode node = fontElement(rec, element);
    // An unreadable colour tries the fallback's colour; if that also fails, the colour is 0.
    return readWhole(fontValue(node, u"color"_s, fallback.color)).value_or(readWhole(fallback.color).value_or(0));
}

void NoteRecord::storeFont(XmlDocument& doc, XmlNode& rec, const QString& element, const QFont& font, qint32 color)
{
    // Only the first element of that name is updated.
    XmlNode node = fontElement(rec, element);
    // A record that never had the element keeps the user's choice anyway.
    if (!node)
        node = rec.appendChild(doc.createElement(element));
    // All seven attributes are written, whether or not the element had them before.
    node.setAttribute(u"name"_s, font.family());
    node.setAttribute(u"size"_s, sizeText(font.pointSizeF()));
    node.setAttribute(u"bold"_s, font.bold());
    node.setAttribute(u"italic"_s, font.italic());
    node.setAttribute(u"strikeout"_s, font.strikeOut());
    node.setAttribute(u"underline"_s, font.underline());
    node.setAttribute(u"color"_s, color);
}

QString NoteRecord::sizeText(double pointSize)
{
    // Rounded to four decimals, then trailing zeros and any bare point are cut: 12 becomes
    // "12.0000" and then "12", and 10.5 becomes "10.5".
    QString text = QString::number(std::nearbyint(pointSize * 10000) / 10000, 'f', 4);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}
