#include "shell/settings/Setting.h"

#include "shell/registry/AppSettings.h"
#include "shell/registry/Registry.h"

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace {

using Store = SettingInfo::Store;
using Type = SettingInfo::Type;

SettingInfo ticker(const QString& name, Type type, const QString& defaultValue = QString())
{
    return { Store::Registry, RegistryKeys::Ticker, name, type, defaultValue };
}

SettingInfo note(const QString& name, Type type, const QString& defaultValue = QString())
{
    return { Store::Registry, RegistryKeys::Note, name, type, defaultValue };
}

SettingInfo organizer(const QString& name)
{
    return { Store::Registry, RegistryKeys::Settings, name, Type::Number, QString() };
}

SettingInfo application(const QString& name, const QString& defaultValue)
{
    return { Store::Application, AppSettings::keyPath(AppSettings::Application, AppSettings::Section), name,
        Type::Text, defaultValue };
}

constexpr std::size_t SettingCount = std::size_t(Setting::CalendarFiles) + 1;

std::array<SettingInfo, SettingCount> makeTable()
{
    std::array<SettingInfo, SettingCount> t;
    auto set = [&t](Setting s, SettingInfo info) { t[std::size_t(s)] = std::move(info); };
    set(Setting::TickerFontName, ticker(u"FontName"_s, Type::Text, u"Microsoft Sans Serif"_s));
    set(Setting::TickerFontSize, ticker(u"FontSize"_s, Type::Number, u"9"_s));
    set(Setting::TickerFontStyle, ticker(u"FontStyle"_s, Type::Number, u"1"_s));
    set(Setting::TickerFontColor, ticker(u"FontColor"_s, Type::Number, u"0"_s));
    set(Setting::TickerBackGround, ticker(u"BackGround"_s, Type::Number, u"16777215"_s));
    set(Setting::TickerBackGround2, ticker(u"BackGround2"_s, Type::Number, u"16770790"_s));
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
    set(Setting::NoteBackGround, note(u"BackGround"_s, Type::Number, u"12648447"_s));
    set(Setting::NoteHeaderFontName, note(u"HeaderFontName"_s, Type::Text, u"Arial"_s));
    set(Setting::NoteHeaderFontSize, note(u"HeaderFontSize"_s, Type::Number, u"10"_s));
    set(Setting::NoteHeaderFontColor, note(u"HeaderFontColor"_s, Type::Number, u"0"_s));
    set(Setting::NoteHeaderFontStyle, note(u"HeaderFontStyle"_s, Type::Number, u"1"_s));
    set(Setting::NoteDescFontName, note(u"DescFontName"_s, Type::Text, u"Arial"_s));
    set(Setting::NoteDescFontSize, note(u"DescFontSize"_s, Type::Number, u"10"_s));
    set(Setting::NoteDescFontColor, note(u"DescFontColor"_s, Type::Number, u"0"_s));
    set(Setting::NoteDescFontStyle, note(u"DescFontStyle"_s, Type::Number, u"1"_s));
    set(Setting::DateOrder, organizer(u"Int35"_s));
    set(Setting::ClockFormat, organizer(u"Int36"_s));
    set(Setting::NoteCount, application(u"NoteCount"_s, u"0"_s));
    set(Setting::NotesVisible, application(u"NotesVisible"_s, u"True"_s));
    set(Setting::Transparency, application(u"Transparency"_s, u"255"_s));
    set(Setting::OnTop, application(u"OnTop"_s, u"1"_s));
    set(Setting::Gradient, application(u"Gradient"_s, u"True"_s));
    set(Setting::GradientAngle, application(u"GradientAngle"_s, u"270"_s));
    set(Setting::HeaderGradient, application(u"HeaderGradient"_s, u"True"_s));
    set(Setting::HeaderGradientAngle, application(u"HeaderGradientAngle"_s, u"90"_s));
    set(Setting::CalendarFiles, application(u"CalendarFiles"_s, QString()));
    return t;
}

} // namespace

const SettingInfo& settingInfo(Setting setting)
{
    static const std::array<SettingInfo, SettingCount> table = makeTable();
    return table[std::size_t(setting)];
}
