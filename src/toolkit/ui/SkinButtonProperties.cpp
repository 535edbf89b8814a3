/*
 * Converts skinned-button properties to and from the stored QVariantMap form. visitFields is the
 * single table that pairs each stored name with a field, and both read() and write() walk it.
 * read() starts from the member defaults, sets Style 3 and a fixed caption, and overwrites only
 * the keys that are present and convertible. write() compares each field with what read({})
 * produces and stores only the fields that differ, so an absent key reads back as the same value.
 */
#include "toolkit/ui/SkinButtonProperties.h"

#include <QPixmap>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace {

// The one list of stored names: reading and writing both walk it, so the two can never disagree.
template <typename Props, typename Defaults, typename Visitor> void visitFields(Props& p, Defaults& d, Visitor&& v)
{
    // The stored names are matched exactly, including their mixed casing, because QVariantMap keys
    // are case-sensitive.
    v(u"Style"_s, p.Style, d.Style);
    v(u"Caption"_s, p.Caption, d.Caption);
    v(u"Icon"_s, p.Icon, d.Icon);
    v(u"IconAlign"_s, p.IconAlign, d.IconAlign);
    v(u"IconSize"_s, p.IconSize, d.IconSize);
    v(u"CaptionAlign"_s, p.CaptionAlign, d.CaptionAlign);
    v(u"iNonThemeStyle"_s, p.NonThemeStyle, d.NonThemeStyle);
    v(u"Enabled"_s, p.Enabled, d.Enabled);
    v(u"ShowFocus"_s, p.ShowFocus, d.ShowFocus);
    v(u"USeCustomColors"_s, p.UseCustomColors, d.UseCustomColors);
    v(u"BackColor"_s, p.BackColor, d.BackColor);
    v(u"HighlightColor"_s, p.HighlightColor, d.HighlightColor);
    v(u"FontColor"_s, p.FontColor, d.FontColor);
    v(u"FontHighlightColor"_s, p.FontHighlightColor, d.FontHighlightColor);
    v(u"ToolTipText"_s, p.ToolTipText, d.ToolTipText);
    v(u"Tooltiptitle"_s, p.ToolTipTitle, d.ToolTipTitle);
    v(u"ToolTipIcon"_s, p.ToolTipIcon, d.ToolTipIcon);
    v(u"ToolTipType"_s, p.ToolTipType, d.ToolTipType);
    v(u"ttBackColor"_s, p.ToolTipBackColor, d.ToolTipBackColor);
    v(u"ttForeColor"_s, p.ToolTipForeColor, d.ToolTipForeColor);
    v(u"Font"_s, p.Font, d.Font);
    v(u"ButtonType"_s, p.ButtonType, d.ButtonType);
    v(u"MousePointer"_s, p.MousePointer, d.MousePointer);
    v(u"Value"_s, p.Value, d.Value);
    v(u"MaskColor"_s, p.MaskColor, d.MaskColor);
    v(u"UseMaskColor"_s, p.UseMaskColor, d.UseMaskColor);
    v(u"RoundedBordersByTheme"_s, p.RoundedBordersByTheme, d.RoundedBordersByTheme);
    v(u"bRTLText"_s, p.RightToLeft, d.RightToLeft);
}

bool readInteger(const QVariant& v, qint64& out)
{
    // Booleans are refused so that a stored true is not taken as the number 1 by the number
    // readers. Numeric strings such as "12" pass through toLongLong.
    if (v.typeId() == QMetaType::Bool)
        return false;
    bool ok = false;
    out = v.toLongLong(&ok);
    return ok;
}

// Each reader leaves the field at its default when the stored value cannot be taken as its type.
void readInto(const QVariant& v, int& field)
{
    qint64 n = 0;
    // A value outside the 32-bit signed range, such as 3000000000, leaves the field unchanged.
    if (readInteger(v, n) && n >= std::numeric_limits<qint32>::min() && n <= std::numeric_limits<qint32>::max())
        field = static_cast<int>(n);
}

void readInto(const QVariant& v, qint16& field)
{
    qint64 n = 0;
    if (readInteger(v, n) && n >= std::numeric_limits<qint16>::min() && n <= std::numeric_limits<qint16>::max())
        field = static_cast<qint16>(n);
}

// Colours arrive as signed or unsigned 32-bit numbers (system colours have the high bit set).
void readInto(const QVariant& v, quint32& field)
{
    qint64 n = 0;
    // Both signed and unsigned spellings are accepted: -1 and 4294967295 both become 0xFFFFFFFF
    // after masking.
    if (readInteger(v, n) && n >= std::numeric_limits<qint32>::min() && n <= std::numeric_limits<quint32>::max())
        field = static_cast<quint32>(n & 0xFFFFFFFF);
}

void readInto(const QVariant& v, bool& field)
{
    if (v.typeId() == QMetaType::Bool) {
        field = v.toBool();
        return;
    }
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        // Case-insensitive "True" and "False" are accepted, numeric strings count as true when not
        // zero, and any other string leaves the field unchanged.
        if (s.compare(u"True"_s, Qt::CaseInsensitive) == 0)
            field = true;
        else if (s.compare(u"False"_s, Qt::CaseInsensitive) == 0)
            field = false;
        else if (bool ok = false; (void)s.toLongLong(&ok), ok)
            field = s.toLongLong() != 0;
        return;
    }
    qint64 n = 0;
    if (readInteger(v, n))
        field = n != 0;
}

void readInto(const QVariant& v, QString& field)
{
    if (v.canConvert<QString>())
        field = v.toString();
}

void readInto(const QVariant& v, QImage& field)
{
    if (v.typeId() == QMetaType::QImage)
        field = v.value<QImage>();
    else if (v.typeId() == QMetaType::QPixmap)
        field = v.value<QPixmap>().toImage();
    else if (v.typeId() == QMetaType::QByteArray)
        field = QImage::fromData(v.toByteArray());
}

void readInto(const QVariant& v, std::optional<QFont>& field)
{
    if (v.typeId() == QMetaType::QFont) {
        field = v.value<QFont>();
    } else if (v.typeId() == QMetaType::QString) {
        QFont f;
        if (f.fromString(v.toString()))
            field = f;
    }
}

template <typename T> QVariant toVariant(const T& value)
{
    return QVariant::fromValue(value);
}

QVariant toVariant(const qint16& value)
{
    // Widened to int so that the value reads back through the integer path.
    return QVariant(static_cast<int>(value));
}

QVariant toVariant(const std::optional<QFont>& value)
{
    // An unset font becomes an invalid QVariant.
    return value ? QVariant(*value) : QVariant();
}

bool sameAsDefault(const QImage& a, const QImage& b)
{
    // Two null images count as equal whatever their other attributes are; otherwise the pixel data
    // is compared.
    return a.isNull() == b.isNull() && (a.isNull() || a == b);
}

bool sameAsDefault(const std::optional<QFont>& a, const std::optional<QFont>& /*absent*/)
{
    // Any font that is set is written, because read() leaves the font unset when the key is
    // absent.
    return !a.has_value();
}

template <typename T> bool sameAsDefault(const T& a, const T& b)
{
    return a == b;
}

} // namespace

SkinButtonProperties SkinButtonProperties::forNewControl(const QString& name)
{
    // A new control starts from the member defaults, not from read()'s Style 3, and takes its
    // caption from the given name.
    SkinButtonProperties p;
    p.Caption = name;
    return p;
}

SkinButtonProperties SkinButtonProperties::read(const QVariantMap& stored)
{
    SkinButtonProperties p;
    // These values stand for absent keys. They are set before the visit so that a stored value
    // overrides them.
    p.Style = 3;
    p.Caption = u"SkinButton"_s;
    // The table needs a defaults argument, but reading ignores it.
    SkinButtonProperties unused;
    visitFields(p, unused, [&stored](const QString& name, auto& field, auto&) {
        const auto it = stored.constFind(name);
        if (it != stored.constEnd())
            readInto(*it, field);
    });
    return p;
}

QVariantMap SkinButtonProperties::write() const
{
    // Compare against what read() assumes for absent values, so that writing and reading back
    // gives the same button (a style-0 button must store its 0, since absent means 3).
    SkinButtonProperties absent = read({});
    QVariantMap stored;
    // The visit runs on a copy, so *this is left unchanged.
    auto self = *this;
    visitFields(self, absent, [&stored](const QString& name, const auto& field, const auto& fallback) {
        if (!sameAsDefault(field, fallback))
            stored.insert(name, toVariant(field));
    });
    return stored;
}
