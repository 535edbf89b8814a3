/*
 * Turns the store's texts into typed note values and back, and keeps each record's attribute and
 * child order so that a rewrite writes what was read plus what the program added. NoteValue parses
 * booleans and whole numbers and formats point sizes. NoteFont moves a font between the store's
 * values and a QFont. Note finds fields, merges a window's look into the record, and gives each
 * attribute's text as the store writes it. The adding calls (add, addFontElement, NoteFont::take)
 * append only names that are not there yet, so they never duplicate an entry.
 */
#include "notes/Note.h"

#include "shell/common/FontStyle.h"
#include "shell/settings/BooleanText.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString Type = u"type"_s;
const QString DelFlag = u"delflag"_s;
const QString Own = u"own"_s;

} // namespace

std::optional<bool> NoteValue::readBoolean(const QString& text)
{
    return BooleanText::parse(text);
}

std::optional<qint32> NoteValue::readWhole(const QString& text)
{
    bool ok = false;
    // Surrounding spaces are ignored, so " 7.5 " reads as 7.5 and rounds to 8; text that is not a
    // number, or that gives an infinite or NaN value, yields nothing.
    const double number = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    const double whole = std::nearbyint(number); // the default rounding mode: halves to even
    // The range is checked on the double before the cast, so 3e9 yields nothing instead of an
    // out-of-range conversion.
    if (whole < std::numeric_limits<qint32>::min() || whole > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(whole);
}

QString NoteValue::sizeText(double pointSize)
{
    // Rounds to four decimals, then prints exactly four: 10.5 gives "10.5000" and 10 gives
    // "10.0000".
    QString text = QString::number(std::nearbyint(pointSize * 10000) / 10000, 'f', 4);
    while (text.endsWith(u'0'))
        text.chop(1);
    // The zero loop stops at the dot, so zeros before it survive: "10.0000" becomes "10." and then
    // "10", and "100.0000" becomes "100".
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

QString NoteValue::booleanText(bool value)
{
    return BooleanText::text(value);
}

void NoteFont::applyStyleCode(qint16 code)
{
    // A part of the code that names no style leaves that part as it is.
    const QString style = FontStyleName(code);
    if (!style.isEmpty()) {
        bold = style == u"bold"_s || style == u"bi"_s;
        italic = style == u"italic"_s || style == u"bi"_s;
    }
    const QString decoration = FontDecorationName(code);
    if (!decoration.isEmpty()) {
        underline = decoration.contains(u"underline"_s);
        strikeout = decoration.contains(u"strike"_s);
    }
}

QFont NoteFont::toQFont() const
{
    QFont font;
    font.setFamilies({ name });
    font.setPointSizeF(size);
    font.setBold(bold);
    font.setItalic(italic);
    font.setStrikeOut(strikeout);
    font.setUnderline(underline);
    return font;
}

void NoteFont::setFrom(const QFont& font, qint32 fontColor)
{
    name = font.family();
    size = font.pointSizeF();
    bold = font.bold();
    italic = font.italic();
    strikeout = font.strikeOut();
    underline = font.underline();
    color = fontColor;
}

void NoteFont::take(const NoteFont& values, const QStringList& attributes)
{
    // The whole struct is overwritten by `values`, so this object's own `written` list is set
    // aside first and put back. With written {name, size} and attributes {size, color}, the result
    // is {name, size, color}.
    QStringList kept = std::move(written);
    *this = values;
    written = std::move(kept);
    for (const QString& attribute : attributes) {
        if (!written.contains(attribute))
            written.append(attribute);
    }
}

QString NoteFont::attributeText(const QString& attribute) const
{
    if (attribute == u"name"_s)
        return name;
    if (attribute == u"size"_s)
        return NoteValue::sizeText(size);
    if (attribute == u"color"_s)
        return QString::number(color);
    if (attribute == u"bold"_s)
        return NoteValue::booleanText(bold);
    if (attribute == u"italic"_s)
        return NoteValue::booleanText(italic);
    if (attribute == u"strikeout"_s)
        return NoteValue::booleanText(strikeout);
    if (attribute == u"underline"_s)
        return NoteValue::booleanText(underline);
    return QString();
}

QString Note::recordType() const
{
    // A stored record that lost its type attribute still has the organizer's TYPE element.
    return (has(Type) ? type : field(u"TYPE"_s)).toLower();
}

bool Note::isOwnNote() const
{
    // The own flag alone is not enough; the record type must also be "note", in any case.
    return own && recordType() == u"note"_s;
}

QString Note::field(const QString& name) const
{
    const auto it
        = std::find_if(children.begin(), children.end(), [&](const NoteChild& c) { return c.name == name; });
    return it == children.end() ? QString() : it->text;
}

void Note::setField(const QString& name, const QString& text)
{
    const auto it
        = std::find_if(children.begin(), children.end(), [&](const NoteChild& c) { return c.name == name; });
    // A field added here gets empty markup, which marks it as added by the program.
    if (it == children.end())
        children.append({ name, text, QString() });
    else
        it->text = text;
}

void Note::add(const QString& attribute)
{
    if (!has(attribute))
        attributeOrder.append(attribute);
}

void Note::addFontElement(const QString& element)
{
    if (std::none_of(children.begin(), children.end(), [&](const NoteChild& c) { return c.name == element; }))
        children.append({ element, QString(), QString() });
}

void Note::takeLook(const Note& look, const QStringList& attributes, const QStringList& fontAttributes)
{
    geometry = look.geometry;
    backColor = look.backColor;
    for (const QString& attribute : attributes)
        add(attribute);
    header.take(look.header, fontAttributes);
    body.take(look.body, fontAttributes);
    // Both font elements are appended only when missing, so takeLook can run again without adding
    // duplicate children.
    addFontElement(HeaderFontElement);
    addFontElement(BodyFontElement);
}

void Note::setOtherAttribute(const QString& attribute, const QString& value)
{
    add(attribute);
    // An attribute that already has a value is updated where it is, which keeps the order of
    // otherAttributes.
    for (auto& [name, text] : otherAttributes) {
        if (name == attribute) {
            text = value;
            return;
        }
    }
    otherAttributes.append({ attribute, value });
}

QString Note::attributeText(const QString& attribute) const
{
    if (attribute == Type)
        return type;
    // A note that is not deleted gives "" rather than "False".
    if (attribute == DelFlag)
        return deleted ? u"True"_s : QString();
    if (attribute == u"left"_s)
        return QString::number(geometry.x());
    if (attribute == u"top"_s)
        return QString::number(geometry.y());
    if (attribute == u"width"_s)
        return QString::number(geometry.width());
    if (attribute == u"height"_s)
        return QString::number(geometry.height());
    if (attribute == u"backcolor"_s)
        return QString::number(backColor);
    // A record with no stacking value writes "False".
    if (attribute == u"ontop"_s)
        return NoteValue::booleanText(onTop.value_or(false));
    if (attribute == u"onbottom"_s)
        return NoteValue::booleanText(onBottom.value_or(false));
    if (attribute == Own)
        return NoteValue::booleanText(own);
    // Untyped attributes are looked up last; a name that is not found anywhere gives "".
    for (const auto& [name, text] : otherAttributes) {
        if (name == attribute)
            return text;
    }
    return QString();
}
