#pragma once

#include <QString>
#include <QVariant>

/** Every registry value and application setting the program reads or writes. Call sites name a setting;
 *  where it is kept, its type and its default stand once, in settingInfo(). */
enum class Setting {
    // "Software\QUILLMARK\Dayvane\Ticker", shared with the organizer.
    TickerFontName,
    TickerFontSize,
    TickerFontStyle,
    TickerFontColor,
    TickerBackGround,
    TickerBackGround2,
    TickerHorz,
    TickerVert,
    TickerUpdate,
    TickerUpdateSettings,
    TickerEvent,
    TickerEventType,
    TickerAutoStart,
    TickerLaunch,
    // "Software\QUILLMARK\Dayvane\Note".
    NoteUpdate,
    NoteAutoStart,
    NoteBackGround,
    NoteHeaderFontName,
    NoteHeaderFontSize,
    NoteHeaderFontColor,
    NoteHeaderFontStyle,
    NoteDescFontName,
    NoteDescFontSize,
    NoteDescFontColor,
    NoteDescFontStyle,
    // "Software\QUILLMARK\Dayvane\Settings".
    DateOrder, // "Int35"
    ClockFormat, // "Int36"
    // The program's own application settings ("Dayvane Sticky Notes", section "Settings").
    NoteCount,
    NotesVisible,
    Transparency,
    OnTop,
    Gradient,
    GradientAngle,
    HeaderGradient,
    HeaderGradientAngle,
    CalendarFiles, // the ticker's .ics files, one path a line
};

/** Where a setting lives, how it is stored and what it holds. */
struct SettingInfo {
    enum class Store {
        Registry, ///< organizer-shared key: read as "" when missing; the writer never creates the key
        Application ///< the program's own store: read with its default; the writer creates the key
    };
    enum class Type { Text = 1, Number = 4 }; // the registry's REG_SZ and REG_DWORD
    /** What the value means, and so which accessor reads it: text(), number() or flag(). */
    enum class Kind { Text, Number, Flag };

    Store store;
    QString key;
    QString name;
    Type type;
    Kind kind;
    /** The value taken when the stored one is missing (or, for registry values, reads as ""): a QString, a
     *  qint64 or a bool by kind; null when the setting has none. */
    QVariant typedDefault;
    /** typedDefault as it is stored ("" when there is none). */
    QString defaultValue;
};

/** A value as the stores keep it: booleans "True"/"False", numbers as decimal text, text as it is. */
QString settingText(const QVariant& value);

/** The table entry of a setting. */
const SettingInfo& settingInfo(Setting setting);
