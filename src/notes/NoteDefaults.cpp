/*
 * Works out what a new note starts with: its background colour and its header and body fonts, each
 * read as text from the settings store, or from each setting's declared default when no store is
 * given. Every text is parsed, and one that does not read (or a size that is not finite and above
 * zero) takes the setting's default instead. fromSettings and builtIn share one path, defaultsOf,
 * and differ only in whether a store pointer is passed. After parsing, the header size is capped
 * at MaxHeaderFontSize.
 */
#include "notes/NoteDefaults.h"

#include "shell/settings/SettingsStore.h"

#include <algorithm>
#include <cmath>

namespace {

QString defaultOf(Setting setting)
{
    return settingInfo(setting).defaultValue;
}

// A size or colour that does not read as a number would reach the windows as garbage: the default instead.
double numberOr(const QString& text, Setting setting, bool positive = false)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) && (!positive || value > 0) ? value : defaultOf(setting).toDouble();
}

qint32 colorOr(const QString& text, Setting setting)
{
    // An unreadable colour falls back to the setting's default parsed the same way; if that does
    // not read either, the colour is 0.
    return NoteValue::readWhole(text).value_or(NoteValue::readWhole(defaultOf(setting)).value_or(0));
}

// As a window has always read it: a whole number of any width keeps its low 32 bits.
qint32 backColorOr(const QString& text)
{
    bool ok = false;
    // Decimals do not read here: "1.5" fails and gives Note::DefaultBackColor rather than the
    // setting's default. A wide value such as "4294967295" keeps its low 32 bits and becomes -1.
    const qint64 color = text.trimmed().toLongLong(&ok);
    return ok ? qint32(color) : Note::DefaultBackColor;
}

qint16 styleOr(const QString& text, Setting setting)
{
    bool ok = false;
    // A code outside the 16-bit range, such as "40000", fails to read and takes the default.
    const qint16 code = text.trimmed().toShort(&ok);
    return ok ? code : defaultOf(setting).toShort();
}

struct FontSettings {
    Setting name, size, color, style;
};

NoteFont fontOf(const SettingsStore* settings, const FontSettings& s)
{
    // With no store, every value is the setting's declared default.
    auto value
        = [settings](Setting setting) { return settings ? settings->readOrDefault(setting) : defaultOf(setting); };
    NoteFont font;
    font.name = value(s.name);
    font.size = numberOr(value(s.size), s.size, true);
    font.color = colorOr(value(s.color), s.color);
    font.applyStyleCode(styleOr(value(s.style), s.style));
    return font;
}

const FontSettings HeaderFont { Setting::NoteHeaderFontName, Setting::NoteHeaderFontSize,
    Setting::NoteHeaderFontColor, Setting::NoteHeaderFontStyle };
const FontSettings BodyFont { Setting::NoteDescFontName, Setting::NoteDescFontSize, Setting::NoteDescFontColor,
    Setting::NoteDescFontStyle };

NoteDefaults defaultsOf(const SettingsStore* settings)
{
    NoteDefaults d;
    const QString back
        = settings ? settings->readOrDefault(Setting::NoteBackGround) : defaultOf(Setting::NoteBackGround);
    d.backColor = backColorOr(back);
    d.header = fontOf(settings, HeaderFont);
    // Only the header is capped: a stored 18 becomes 12, while a body size of 18 stays.
    d.header.size = std::min(d.header.size, double(NoteDefaults::MaxHeaderFontSize));
    d.body = fontOf(settings, BodyFont);
    return d;
}

} // namespace

NoteDefaults NoteDefaults::fromSettings(const SettingsStore& settings)
{
    return defaultsOf(&settings);
}

NoteDefaults NoteDefaults::builtIn()
{
    return defaultsOf(nullptr);
}
