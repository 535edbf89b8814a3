#pragma once

#include <QFont>
#include <QString>
#include <optional>

class XmlDocument;
class XmlNode;
struct NoteFontValues;

/** Reading and writing the values of a DVNOTE record: its attributes and its two font elements, hdr_font
 *  (header) and font (body). Missing or unreadable values read as the given fallbacks. */
class NoteRecord final {
public:
    /** "True"/"False" in any case, or a number (non-zero is true); nothing for anything else. */
    static std::optional<bool> readBoolean(const QString& text);
    /** A decimal number rounded to a whole one (halves to even); nothing when it is not a 32-bit number. */
    static std::optional<qint32> readWhole(const QString& text);

    /** True for a plain note (type "note" in any case) that the user wrote: its own attribute reads true.
     *  Only such a note's body is its DESCRIPTION alone and is written back. */
    static bool isOwnNote(const XmlNode& rec);
    /** The record's type in lower case: its type attribute, else the organizer's TYPE element. */
    static QString type(const XmlNode& rec);

    /** The attribute's text, or nothing when the record has no such attribute. */
    static std::optional<QString> attribute(const XmlNode& rec, const QString& name);
    /** The font described by the child element `element`; missing values from `fallback`, flags false. */
    static QFont font(const XmlNode& rec, const QString& element, const NoteFontValues& fallback);
    /** The color attribute of the child element `element`, or the one of `fallback`. */
    static qint32 fontColor(const XmlNode& rec, const QString& element, const NoteFontValues& fallback);

    /** Writes `font` and `color` onto the child element `element`, creating it when missing. */
    static void storeFont(XmlDocument& doc, XmlNode& rec, const QString& element, const QFont& font, qint32 color);
    /** A point size as the store keeps it: at most four decimals, no trailing zeros ("10", "10.5"). */
    static QString sizeText(double pointSize);

private:
    NoteRecord() = default;
};
