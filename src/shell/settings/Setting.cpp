/*
 * Builds the one table that gives, for each Setting, its store, key, value name, registry type,
 * kind and default. Small helpers fill a SettingInfo for each store: a registry value takes its
 * kind from its registry type, and one of the program's own values takes it from the variant type
 * of its default. makeTable() places each entry at its enumerator's index, settingInfo() builds
 * that array once on first use and returns entries from it, and settingText() turns defaults and
 * written values into stored text.
 */
#include "shell/settings/Setting.h"

#include "shell/registry/AppSettings.h"
#include "shell/registry/Registry.h"
#include "shell/settings/BooleanText.h"

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace {

using Store = SettingInfo::Store;
using Type = SettingInfo::Type;

using Kind = SettingInfo::Kind;

// Organizer values hold what their registry type says.
SettingInfo registry(const QString& key, const QString& name, Type type, const QVariant& typedDefault)
{
    // A registry value is never a Flag. The stored default is the typed one as text: FontSize with
    // number(9) gets "9", and a null default gives "".
    return { Store::Registry, key, name, type, type == Type::Number ? Kind::Number : Kind::Text, typedDefault,
        settingText(typedDefault) };
}

SettingInfo ticker(const QString& name, Type type, const QVariant& typedDefault = QVariant())
{
    return registry(RegistryKeys::Ticker, name, type, typedDefault);
}

SettingInfo note(const QString& name, Type type, const QVariant& typedDefault = QVariant())
{
    return registry(RegistryKeys::Note, name, type, typedDefault);
}

SettingInfo organizer(const QString& name)
{
    // Organizer values carry no default, so they read as whatever the organizer stored, or "".
    return registry(RegistryKeys::Settings, name, Type::Number, QVariant());
}

// The program's own values are all stored as text; their default tells what they hold.
SettingInfo application(const QString& name, const QVariant& typedDefault)
{
    // The default's variant type picks the kind: true gives Flag, number(255) gives Number and
    // QString() gives Text.
    const Kind kind = typedDefault.typeId() == QMetaType::Bool ? Kind::Flag
        : typedDefault.typeId() == QMetaType::LongLong         ? Kind::Number
                                                               : Kind::Text;
    return { Store::Application, AppSettings::keyPath(AppSettings::Application, AppSettings::Section), name,
        Type::Text, kind, typedDefault, settingText(typedDefault) };
}

QVariant number(qint64 value)
{
    // Wrapping the value as qint64 gives the variant the LongLong type that application() and
    // SettingsStore::number() test for; a plain int literal would make an Int variant and be taken
    // as text.
    return QVariant(value);
}

// Assumes CalendarFiles is the last enumerator; a setting added after it would index past the
// table.
constexpr std::size_t SettingCount = std::size_t(Setting::CalendarFiles) + 1;

std::array<SettingInfo, SettingCount> makeTable()
{
    std::array<SettingInfo, SettingCount> t;
    // Each entry lands at its enumerator's value, so the order of the calls below does not matter.
    auto set = [&t](Setting s, SettingInfo info) { t[std::size_t(s)] = std::move(info); };
    set(Setting::TickerFontName, ticker(u"FontName"_s, Type::Text, u"Microsoft Sans Serif"_s));
    set(Setting::TickerFontSize, ticker(u"FontSize"_s, Type::Number, number(9)));
    set(Setting::TickerFontStyle, ticker(u"FontStyle"_s, Type::Number, number(1)));
    set(Setting::TickerFontColor, ticker(u"FontColor"_s, Type::Number, number(0)));
    set(Setting::TickerBackGround, ticker(u"BackGround"_s, Type::Number, number(16777215)));
    set(Setting::TickerBackGround2, ticker(u"BackGround2"_s, Type::Number, number(16770790)));
    set(Setting::TickerHorz, ticker(u"Horz"_s, Type::Number));
    set(Setting::TickerVert, ticker(u"Vert"_s, Type::Number));
    set(Setting::TickerUpdate, ticker(u"Update"_s, Type::Number));
    set(Setting::TickerUpdateSettings, ticker(u"UpdateSettings"_s, Type::Number));
    set(Setting::TickerEvent, ticker(u"Event"_s, Type::Number));
    set(Setting::TickerEventType, ticker(u"EventType"_s, Type::Text));
    set(Setting::TickerAutoStart, ticker(u"AutoStart"_s, Type::Number));
    set(Setting::TickerLaunch, ticker(u"Launch"_s, Type::Number));
    set(Setting::NoteUpdate, note(u"Update"_s, Type::Number));
    set(Setting::NoteAutoStart, note(u"AutoStart"_s, Type::Number));
    set(Setting::NoteBackGround, note(u"BackGround"_s, Type::Number, number(12648447)));
    set(Setting::NoteHeaderFontName, note(u"HeaderFontName"_s, Type::Text, u"Arial"_s));
    set(Setting::NoteHeaderFontSize, note(u"HeaderFontSize"_s, Type::Number, number(10)));
    set(Setting::NoteHeaderFontColor, note(u"HeaderFontColor"_s, Type::Number, number(0)));
    set(Setting::NoteHeaderFontStyle, note(u"HeaderFontStyle"_s, Type::Number, number(1)));
    set(Setting::NoteDescFontName, note(u"DescFontName"_s, Type::Text, u"Arial"_s));
    set(Setting::NoteDescFontSize, note(u"DescFontSize"_s, Type::Number, number(10)));
    set(Setting::NoteDescFontColor, note(u"DescFontColor"_s, Type::Number, number(0)));
    set(Setting::NoteDescFontStyle, note(u"DescFontStyle"_s, Type::Number, number(1)));
    set(Setting::DateOrder, organizer(u"Int35"_s));
    set(Setting::ClockFormat, organizer(u"Int36"_s));
    set(Setting::NoteCount, application(u"NoteCount"_s, number(0)));
    set(Setting::NotesVisible, application(u"NotesVisible"_s, true));
    set(Setting::Transparency, application(u"Transparency"_s, number(255)));
    set(Setting::OnTop, application(u"OnTop"_s, number(1)));
    set(Setting::Gradient, application(u"Gradient"_s, true));
    set(Setting::GradientAngle, application(u"GradientAngle"_s, number(270)));
    set(Setting::HeaderGradient, application(u"HeaderGradient"_s, true));
    set(Setting::HeaderGradientAngle, application(u"HeaderGradientAngle"_s, number(90)));
    set(Setting::CalendarFiles, application(u"CalendarFiles"_s, QString()));
    return t;
}

} // namespace

QString settingText(const QVariant& value)
{
    if (value.typeId() == QMetaType::Bool)
        return BooleanText::text(value.toBool());
    // Numbers and text go through QVariant::toString(): qint64 270 gives "270", and a null variant
    // gives "".
    return value.toString();
}

const SettingInfo& settingInfo(Setting setting)
{
    // Built on the first call; C++ runs the initialization of a function-local static only once,
    // even with several threads.
    static const std::array<SettingInfo, SettingCount> table = makeTable();
    // The setting must be one of the enumerators; the index is not checked.
    return table[std::size_t(setting)];
}
