#include "notes/NoteDefaults.h"

#include "shell/settings/SettingsStore.h"

#include <cmath>

namespace {

QString defaultOf(Setting setting)
{
    return settingInfo(setting).defaultValue;
}

// A size or colour that does not read as a number would reach the windows as garbage: the default instead.
QString numberOr(const QString& text, Setting setting, bool positive = false)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) && (!positive || value > 0) ? text.trimmed() : defaultOf(setting);
}

QString styleOr(const QString& text, Setting setting)
{
    bool ok = false;
    text.trimmed().toShort(&ok);
    return ok ? text.trimmed() : defaultOf(setting);
}

} // namespace

NoteDefaults NoteDefaults::fromSettings(const SettingsStore& settings)
{
    NoteDefaults d;
    d.backColor = numberOr(settings.readOrDefault(Setting::NoteBackGround), Setting::NoteBackGround);

    d.header.size
        = numberOr(settings.readOrDefault(Setting::NoteHeaderFontSize), Setting::NoteHeaderFontSize, true);
    if (d.header.size.toDouble() > MaxHeaderFontSize)
        d.header.size = QString::number(MaxHeaderFontSize);
    d.header.name = settings.readOrDefault(Setting::NoteHeaderFontName);
    d.header.color = numberOr(settings.readOrDefault(Setting::NoteHeaderFontColor), Setting::NoteHeaderFontColor);
    d.header.style = styleOr(settings.readOrDefault(Setting::NoteHeaderFontStyle), Setting::NoteHeaderFontStyle);

    d.body.size = numberOr(settings.readOrDefault(Setting::NoteDescFontSize), Setting::NoteDescFontSize, true);
    d.body.name = settings.readOrDefault(Setting::NoteDescFontName);
    d.body.color = numberOr(settings.readOrDefault(Setting::NoteDescFontColor), Setting::NoteDescFontColor);
    d.body.style = styleOr(settings.readOrDefault(Setting::NoteDescFontStyle), Setting::NoteDescFontStyle);
    return d;
}

NoteDefaults NoteDefaults::builtIn()
{
    NoteDefaults d;
    d.backColor = defaultOf(Setting::NoteBackGround);
    d.header = { defaultOf(Setting::NoteHeaderFontSize), defaultOf(Setting::NoteHeaderFontName),
        defaultOf(Setting::NoteHeaderFontColor), defaultOf(Setting::NoteHeaderFontStyle) };
    d.body = { defaultOf(Setting::NoteDescFontSize), defaultOf(Setting::NoteDescFontName),
        defaultOf(Setting::NoteDescFontColor), defaultOf(Setting::NoteDescFontStyle) };
    return d;
}
