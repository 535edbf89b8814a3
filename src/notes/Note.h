#pragma once

#include <QFont>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

/** Identifies a note for the whole run; never stored. 0 is no note. */
using NoteId = quint64;

/** The font of one text of a note (header or body) as the store keeps it. */
struct NoteFont {
    QString name = QStringLiteral("Arial");
    double size = 10;
    /** 0x00BBGGRR. */
    qint32 color = 0;
    bool bold = false;
    bool italic = false;
    bool strikeout = false;
    bool underline = false;
    /** The attributes the store's element has, in file order; a rewrite writes these and no others. */
    QStringList written;

    /** The font's bold, italic, underline and strikeout from the organizer's font style code. */
    void applyStyleCode(qint16 code);
    QFont toQFont() const;
    /** `font`'s face, size and flags with `color`; `written` stays as it is. */
    void setFrom(const QFont& font, qint32 color);
    /** Takes the face, size, colour and flags of `values`; of `attributes`, those the element lacks join
     *  `written` in this order. */
    void take(const NoteFont& values, const QStringList& attributes);
    /** The attribute's value as the store writes it ("" for a name that is not one of the font's). */
    QString attributeText(const QString& attribute) const;

    bool operator==(const NoteFont&) const = default;
};

/** One child node of a record in file order: the organizer's fields, the program's two font elements (by name
 *  only, their values are Note::header and Note::body) and anything else, kept as it was read. */
struct NoteChild {
    /** The element name; "" for a node that is not an element (text, comment). */
    QString name;
    /** The text content. */
    QString text;
    /** The node as it was read; "" for one the program added. */
    QString markup;

    bool operator==(const NoteChild&) const = default;
};

/** One sticky note: the organizer's record with the program's display values, typed. What the program does
 *  not understand (other attributes, other child nodes) travels along so that nothing is dropped. */
struct Note {
    static constexpr qint32 DefaultBackColor = 12648447; // pale yellow
    /** The element names of the header and body fonts. */
    static inline const QString HeaderFontElement = QStringLiteral("hdr_font");
    static inline const QString BodyFontElement = QStringLiteral("font");

    NoteId id = 0;
    /** The record type as stored (any case). */
    QString type;
    /** The user discarded the note; it goes from the store at the next clean-up. */
    bool deleted = false;
    /** Left, top, width and height in twips. */
    QRect geometry;
    qint32 backColor = DefaultBackColor;
    /** Stacking as last stored; nothing when the record never had it. */
    std::optional<bool> onTop;
    std::optional<bool> onBottom;
    NoteFont header;
    NoteFont body;
    /** The note was started by the user; with a "note" type its body is its DESCRIPTION, edited in place. */
    bool own = false;

    /** The record's child nodes in file order. */
    QList<NoteChild> children;
    /** The record's attribute names in file order (typed and not). A typed value is written only when its
     *  attribute is listed: what a record never had stays away (see add()). */
    QStringList attributeOrder;
    /** The values of the attributes that are not typed above. */
    QList<std::pair<QString, QString>> otherAttributes;

    /** The record type in lower case: the type attribute, else the organizer's TYPE field. */
    QString recordType() const;
    /** True for a plain note that the user writes: its body is DESCRIPTION alone and is written back. */
    bool isOwnNote() const;
    /** The text of the first child element `name`, or "" when there is none. */
    QString field(const QString& name) const;
    /** Sets the text of the first child element `name`, adding one at the end when there is none. */
    void setField(const QString& name, const QString& text);
    /** True when the record has the attribute (typed or not). */
    bool has(const QString& attribute) const { return attributeOrder.contains(attribute); }
    /** Adds `attribute` after the others when the record does not have it yet. */
    void add(const QString& attribute);
    /** The attribute's value as the store writes it. */
    QString attributeText(const QString& attribute) const;
    /** Sets an attribute that is not typed above, adding it after the others when new. */
    void setOtherAttribute(const QString& attribute, const QString& value);
    /** Adds the font element `element` at the end when the record has none. */
    void addFontElement(const QString& element);
    /** Takes a window's look: geometry, background and fonts. The attributes of `attributes` and, on the font
     *  elements, of `fontAttributes` that the record lacks join it in these orders; both font elements are
     *  there afterwards. */
    void takeLook(const Note& look, const QStringList& attributes, const QStringList& fontAttributes);

    bool operator==(const Note&) const = default;
};

/** The routines that read the texts of the store's values. */
namespace NoteValue {
/** "True"/"False" in any case, or a number (non-zero is true); nothing for anything else. */
std::optional<bool> readBoolean(const QString& text);
/** A decimal number rounded to a whole one (halves to even); nothing when it is not a 32-bit number. */
std::optional<qint32> readWhole(const QString& text);
/** A point size as the store keeps it: at most four decimals, no trailing zeros ("10", "10.5"). */
QString sizeText(double pointSize);
/** "True" or "False". */
QString booleanText(bool value);
} // namespace NoteValue
