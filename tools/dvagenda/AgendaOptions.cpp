/*
 * Turns dvagenda's command line into an AgendaOptions, checking each option as it is read; the
 * first bad option stops parsing with a message. The date starts as the caller's today key, and a
 * given date must be a real day in canonical M/d/yyyy form. The font option is split from its
 * right end, so the face name may hold commas. font() then builds the QFont the parsed fields
 * describe.
 */
#include "AgendaOptions.h"

#include "shell/common/FontStyle.h"

#include <QDate>

using namespace Qt::Literals::StringLiterals;

namespace {

// Single-letter M and d: month and day without leading zeros.
const QString DateKeyPattern = u"M/d/yyyy"_s;

// Only a real day written as the export writes it: the key goes into the record query unquoted.
bool isDateKey(const QString& text)
{
    // Formatting the parsed date again and comparing rejects text that parses but would be written
    // differently, such as a zero-padded month. Only the canonical form passes.
    const QDate date = QDate::fromString(text, DateKeyPattern);
    return date.isValid() && date.toString(DateKeyPattern) == text;
}

// value receives whatever toInt gives, which is 0 on failure; the result says whether the whole
// text was an integer.
bool toInt(const QString& text, int& value)
{
    bool ok = false;
    value = text.toInt(&ok);
    return ok;
}

// "NAME,SIZE,STYLECODE"; the name itself may hold commas, so the last two fields are taken from the right.
bool parseFont(const QString& text, AgendaOptions& options)
{
    // For "A, B,9.5,3" the last comma ends the size and the one before it ends the name, giving
    // name "A, B", size 9.5 and style 3. The options are only touched once every part is valid.
    const qsizetype styleComma = text.lastIndexOf(u',');
    // <= 0 also rejects a comma at index 0, which would leave the name empty.
    if (styleComma <= 0)
        return false;
    const qsizetype sizeComma = text.lastIndexOf(u',', styleComma - 1);
    if (sizeComma <= 0)
        return false;
    bool sizeOk = false;
    const double size = text.mid(sizeComma + 1, styleComma - sizeComma - 1).toDouble(&sizeOk);
    int style = 0;
    // Size must lie in (0, 1638] and the style code in 0 to 31. Writing the size test as !(...)
    // also rejects NaN, since every comparison with NaN is false.
    if (!sizeOk || !(size > 0 && size <= 1638) || !toInt(text.mid(styleComma + 1), style) || style < 0
        || style > 31)
        return false;
    options.fontName = text.left(sizeComma);
    options.fontSize = size;
    options.styleCode = style;
    return true;
}

} // namespace

// Options may come in any order. A repeated option overwrites its earlier value, except
// --calendar, which collects each distinct file once.
bool parseAgendaOptions(const QStringList& arguments, const QString& today, AgendaOptions& options, QString& error)
{
    // Set first, so that without --date the day stays today's key.
    options.date = today;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& name = arguments.at(i);
        if (name == u"--vertical") {
            options.mode = TickerMode::Vertical;
            continue;
        }
        // Every option but --vertical takes the next argument as its value, even one that starts
        // with --.
        const bool takesValue = name == u"--date" || name == u"--filter" || name == u"--font" || name == u"--png"
            || name == u"--width" || name == u"--calendar";
        if (!takesValue) {
            error = u"unknown argument: "_s + name;
            return false;
        }
        if (i + 1 >= arguments.size()) {
            error = name + u" needs a value"_s;
            return false;
        }
        const QString value = arguments.at(++i);
        bool ok = true;
        if (name == u"--date") {
            ok = isDateKey(value);
            // The date is stored even when invalid, but the false result then stops parsing.
            options.date = value;
        } else if (name == u"--filter") {
            int filter = 0;
            // Accepts the range from the enum's Appointments to Both, which the help text gives as
            // 0 to 2.
            ok = toInt(value, filter) && filter >= int(TypeFilter::Appointments)
                && filter <= int(TypeFilter::Both);
            if (ok)
                options.filter = TypeFilter(filter);
        } else if (name == u"--font") {
            ok = parseFont(value, options);
        } else if (name == u"--calendar") {
            ok = !value.isEmpty();
            if (ok && !options.calendars.contains(value))
                options.calendars.append(value);
        } else if (name == u"--png") {
            ok = !value.isEmpty();
            options.png = value;
        } else {
            // Only --width is left here. It is parsed straight into options.width, so a rejected
            // value stays there, but the call still returns false. The upper limit is 16383
            // pixels.
            ok = toInt(value, options.width) && options.width > 0 && options.width <= 16383;
        }
        if (!ok) {
            error = u"bad value for "_s + name + u": "_s + value;
            return false;
        }
    }
    return true;
}

QString agendaUsage()
{
    return u"usage: dvagenda [--date m/d/yyyy] [--filter 0|1|2] [--vertical] [--font \"NAME,SIZE,STYLECODE\"]\n"
           "                [--png FILE] [--width PIXELS] [--calendar FILE.ics]...\n"
           "Prints (or draws with --png) one day of the schedule export as the ticker shows it.\n"
           "  --date    the day, month/day/year without leading zeros (default: today)\n"
           "  --filter  0 all but to-dos, 1 to-dos only, 2 all (default)\n"
           "  --vertical  the column layout instead of the scrolling line\n"
           "  --font    face, point size and style code (default: \"Microsoft Sans Serif,9,1\")\n"
           "  --png     write the strip as drawn to FILE\n"
           "  --width   width of the vertical column in pixels (default: 373)\n"
           "  --calendar  also show this .ics file, beside those the ticker shows (repeatable)\n"
           "  --help    this text;  --version  the version\n"
           "Exit status: 0 done; 1 the export is there but cannot be read (the day shows as empty), a\n"
           "calendar file is missing or cannot be read (it is left out), or the picture cannot be written;\n"
           "2 bad arguments.\n"_s;
}

// The style code is applied after the size. The narrowing to qint16 loses nothing for codes
// parseFont accepts, which are 0 to 31.
QFont AgendaOptions::font() const
{
    QFont font(fontName);
    font.setPointSizeF(fontSize);
    ApplyFontStyleCode(font, qint16(styleCode));
    return font;
}
