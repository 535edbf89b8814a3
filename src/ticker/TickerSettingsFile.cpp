/*
 * Reads, writes and first creates marqsets.xml, which holds the ticker's window rectangle and
 * appearance, and moves appearance values between it and the registry values shared with the
 * organizer. read sets the file aside as damaged when any attribute is missing or does not parse.
 * write creates the folder and replaces the file atomically with compose's markup. The parse
 * helpers return nothing on bad text, so each caller picks its own fallback: CreateSettingsFile
 * uses the table's defaults, ApplyRegistryAppearance keeps the current values.
 */
#include "ticker/TickerSettingsFile.h"

#include "shell/common/DataFolder.h"
#include "shell/common/FontStyle.h"
#include "shell/platform/AtomicFile.h"
#include "shell/platform/DamagedFile.h"
#include "shell/registry/Registry.h"
#include "shell/settings/BooleanText.h"
#include "shell/settings/SettingsStore.h"
#include "shell/xml/XmlDocument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <cmath>
#include <limits>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

bool isValidSize(double size)
{
    // NaN, infinities, zero and negatives are refused. This check guards every font size this file
    // writes, parses or hands to a QFont.
    return std::isfinite(size) && size > 0;
}

QString sizeText(double size)
{
    // The C locale's "." whatever the user's locale; the reader takes "," as well.
    if (!isValidSize(size))
        size = TickerSettings().fontSize;
    // Fixed notation with the shortest digits that read back the same: 9.75 gives "9.75", 9 gives
    // "9".
    return QString::number(size, 'f', QLocale::FloatingPointShortest);
}

std::optional<QString> parseText(const QString& text)
{
    // Any text is accepted as a face name, even an empty one, so an empty name attribute still
    // counts as present.
    return text;
}

std::optional<double> parseDecimal(const QString& text)
{
    QString t = text.trimmed();
    // Sizes written under a locale with a decimal comma ("9,75") read the same as "9.75".
    t.replace(u',', u'.');
    bool ok = false;
    const double value = t.toDouble(&ok);
    // Non-finite results such as "inf" are refused here as well as text that is not a number.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> parseSize(const QString& text)
{
    const std::optional<double> size = parseDecimal(text);
    if (!size || !isValidSize(*size))
        return std::nullopt;
    return size;
}

std::optional<qint32> parseWhole(const QString& text)
{
    bool ok = false;
    // A plain integer is tried first. A decimal such as "1440.6" then goes through parseDecimal
    // and is rounded half away from zero to 1441, but only within the qint32 range; "3e10" gives
    // nothing.
    const qint32 value = text.trimmed().toInt(&ok, 10);
    if (ok)
        return value;
    const std::optional<double> d = parseDecimal(text);
    if (!d || *d < double(std::numeric_limits<qint32>::min()) || *d > double(std::numeric_limits<qint32>::max()))
        return std::nullopt;
    return qint32(std::lround(*d));
}

std::optional<qint32> parseColor(const QString& text)
{
    // Registry numbers read as unsigned text, the file holds signed text: both give the same 32 bits.
    const std::optional<quint32> n = Registry::dwordFromText(text);
    if (!n)
        return std::nullopt;
    // Values above 0x7FFFFFFF become negative: the 32 bits are kept, not the magnitude.
    return qint32(*n);
}

std::optional<qint16> parseStyleCode(const QString& text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    // Only codes from 0 to 32767 are taken; negative or larger numbers give nothing.
    if (!ok || n < 0 || n > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return qint16(n);
}

/** Sets the style flags that `code` defines; the others stay. */
void applyStyleCode(TickerSettings& settings, qint16 code)
{
    // The flags go through a QFont because ApplyFontStyleCode works on a font. Starting that font
    // from the current flags is what lets parts the code leaves undefined keep them.
    QFont font;
    font.setBold(settings.bold);
    font.setItalic(settings.italic);
    font.setStrikeOut(settings.strikeout);
    font.setUnderline(settings.underline);
    ApplyFontStyleCode(font, code);
    settings.bold = font.bold();
    settings.italic = font.italic();
    settings.strikeout = font.strikeOut();
    settings.underline = font.underline();
}

/** A registry value through `parse`, the table's default when it reads empty or does not parse. */
template <typename T, typename Parse>
T valueOrDefault(const SettingsStore& store, Setting setting, Parse parse, T fallback)
{
    // The caller's fallback counts only when both the stored text and the table's default text
    // fail to parse.
    if (const std::optional<T> value = parse(store.readOrDefault(setting)))
        return *value;
    return parse(settingInfo(setting).defaultValue).value_or(fallback);
}

std::optional<TickerSettings> parseFile(const QString& path)
{
    XmlDocument doc;
    if (!doc.load(path))
        return std::nullopt;
    const XmlNode settings = doc.documentElement().selectSingleNode(u"settings"_s);
    const XmlNode font = settings.selectSingleNode(u"font"_s);
    // A document without the settings element or its font child is rejected just like one that
    // does not load.
    if (!settings || !font)
        return std::nullopt;

    bool complete = true;
    // Every attribute is tried even after one fails. Any single missing or unparsable attribute
    // clears complete and rejects the whole file. A field of s is set only from a parsed value.
    auto take = [&complete](const XmlNode& element, const QString& name, auto parse, auto& field) {
        const std::optional<QString> text = element.getAttribute(name);
        const auto value = text ? parse(*text) : std::nullopt;
        if (value)
            field = *value;
        else
            complete = false;
    };
    TickerSettings s;
    take(settings, u"left"_s, parseWhole, s.left);
    take(settings, u"top"_s, parseWhole, s.top);
    take(settings, u"width"_s, parseWhole, s.width);
    take(settings, u"height"_s, parseWhole, s.height);
    take(settings, u"fontcolor"_s, parseColor, s.fontColor);
    take(settings, u"backcolor"_s, parseColor, s.backColor);
    take(settings, u"wincolor"_s, parseColor, s.winColor);
    take(font, u"name"_s, parseText, s.fontName);
    take(font, u"size"_s, parseSize, s.fontSize);
    take(font, u"bold"_s, BooleanText::parse, s.bold);
    take(font, u"italic"_s, BooleanText::parse, s.italic);
    take(font, u"strikeout"_s, BooleanText::parse, s.strikeout);
    take(font, u"underline"_s, BooleanText::parse, s.underline);
    if (!complete)
        return std::nullopt;
    return s;
}

} // namespace

QFont TickerSettings::font() const
{
    QFont f;
    f.setFamily(fontName);
    // An invalid size leaves QFont's own default size instead of reaching setPointSizeF.
    if (isValidSize(fontSize))
        f.setPointSizeF(fontSize);
    f.setBold(bold);
    f.setItalic(italic);
    f.setStrikeOut(strikeout);
    f.setUnderline(underline);
    return f;
}

void TickerSettings::setFont(const QFont& f)
{
    fontName = f.family();
    // pointSizeF reads -1 for a pixel-sized font, which isValidSize refuses, so fontSize stays.
    if (isValidSize(f.pointSizeF()))
        fontSize = f.pointSizeF();
    bold = f.bold();
    italic = f.italic();
    strikeout = f.strikeOut();
    underline = f.underline();
}

namespace TickerSettingsFile {

QString path()
{
    return DataFolder() + u"/marqsets.xml"_s;
}

QByteArray compose(const TickerSettings& s)
{
    XmlDocument doc;
    XmlNode root = doc.appendChild(doc.createElement(u"marqee"_s));
    XmlNode settings = root.appendChild(doc.createElement(u"settings"_s));
    settings.setAttribute(u"left"_s, s.left);
    settings.setAttribute(u"top"_s, s.top);
    settings.setAttribute(u"width"_s, s.width);
    settings.setAttribute(u"height"_s, s.height);
    settings.setAttribute(u"fontcolor"_s, s.fontColor);
    settings.setAttribute(u"backcolor"_s, s.backColor);
    settings.setAttribute(u"wincolor"_s, s.winColor);
    XmlNode font = settings.appendChild(doc.createElement(u"font"_s));
    font.setAttribute(u"name"_s, s.fontName);
    // Through sizeText, an invalid size is written as the default 9 and the decimal point is
    // always ".".
    font.setAttribute(u"size"_s, sizeText(s.fontSize));
    font.setAttribute(u"bold"_s, s.bold);
    font.setAttribute(u"italic"_s, s.italic);
    font.setAttribute(u"strikeout"_s, s.strikeout);
    font.setAttribute(u"underline"_s, s.underline);
    // The seven lines of the organizer's era: one tag a line, "<font ...>" closed on a line of its own.
    return XmlDocument::toLatin1Markup(doc.xml(XmlDocument::Layout::TagPerLine));
}

ReadResult read(const QString& path, const QDateTime& now)
{
    ReadResult result;
    // Only an existing file that fails to parse is moved aside; an absent one is reported as
    // Missing with default settings.
    if (!QFileInfo::exists(path)) {
        result.status = ReadStatus::Missing;
        return result;
    }
    if (const std::optional<TickerSettings> settings = parseFile(path)) {
        result.status = ReadStatus::Ok;
        result.settings = *settings;
        return result;
    }
    // Kept, not deleted: the user may want the old colours and font back from it.
    result.status = ReadStatus::Damaged;
    result.keptAsidePath = DamagedFile::moveAside(path, now);
    return result;
}

QString write(const QString& path, const TickerSettings& settings)
{
    const QString folder = QFileInfo(path).absolutePath();
    // mkpath also succeeds when the folder already exists, so this fails only when it cannot be
    // created.
    if (!QDir().mkpath(folder))
        return u"cannot create the folder %1"_s.arg(folder);
    return AtomicFile::replace(path, compose(settings));
}

TickerSettings CreateSettingsFile(
    SettingsStore& store, const QString& path, qint32 left, qint32 top, qint32 width, qint32 height)
{
    TickerSettings s;
    s.left = left;
    s.top = top;
    s.width = width;
    s.height = height;
    s.fontName = store.readOrDefault(Setting::TickerFontName);
    // The fallbacks are the struct's own defaults, used only when neither the registry nor the
    // table's default parses. The style's fallback is code 1, applied to flags that all start
    // false.
    s.fontSize = valueOrDefault(store, Setting::TickerFontSize, parseSize, s.fontSize);
    applyStyleCode(s, valueOrDefault(store, Setting::TickerFontStyle, parseStyleCode, qint16(1)));
    s.fontColor = valueOrDefault(store, Setting::TickerFontColor, parseColor, s.fontColor);
    s.backColor = valueOrDefault(store, Setting::TickerBackGround, parseColor, s.backColor);
    // The organizer reads the window colour from the registry too, so the default goes there before use.
    if (store.read(Setting::TickerBackGround2).isEmpty())
        store.write(Setting::TickerBackGround2, settingInfo(Setting::TickerBackGround2).defaultValue);
    s.winColor = valueOrDefault(store, Setting::TickerBackGround2, parseColor, s.winColor);
    // The write's error text is dropped, so the settings are returned whether or not the file was
    // written.
    write(path, s);
    return s;
}

TickerSettings ApplyRegistryAppearance(const SettingsStore& store, const TickerSettings& current)
{
    // Plain reads without the table's defaults: an empty or unparsable value leaves the current
    // field, and an empty face name counts as absent.
    TickerSettings s = current;
    const QString name = store.read(Setting::TickerFontName);
    if (!name.isEmpty())
        s.fontName = name;
    if (const std::optional<double> size = parseSize(store.read(Setting::TickerFontSize)))
        s.fontSize = *size;
    if (const std::optional<qint16> code = parseStyleCode(store.read(Setting::TickerFontStyle)))
        applyStyleCode(s, *code);
    s.fontColor = parseColor(store.read(Setting::TickerFontColor)).value_or(s.fontColor);
    s.backColor = parseColor(store.read(Setting::TickerBackGround)).value_or(s.backColor);
    s.winColor = parseColor(store.read(Setting::TickerBackGround2)).value_or(s.winColor);
    return s;
}

void storeFont(SettingsStore& store, const TickerSettings& settings)
{
    store.write(Setting::TickerFontName, settings.fontName);
    // A double is rounded by the registry writer, halves to even (9.75 -> 10, 10.5 -> 10).
    store.write(Setting::TickerFontSize, settings.fontSize);
    // The code is built from the four flags through font(). Only the font colour is written among
    // the colours; BackGround and BackGround2 keep their registry values.
    store.write(Setting::TickerFontStyle, int(FontStyleCode(settings.font())));
    store.write(Setting::TickerFontColor, settings.fontColor);
}

} // namespace TickerSettingsFile
