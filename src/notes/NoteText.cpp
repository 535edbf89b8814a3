/*
 * Composes a note window's header and body from the note's record fields. The user's own note gets
 * a date header and its DESCRIPTION exactly as stored. An address record gets a name header and an
 * address block. Every other type gets a date header, plus a start time for events, and its
 * DESCRIPTION with expense details for expenses. For every record except the user's own note, a
 * non-empty NOTE field follows in its own paragraph. The form argument is ignored, so import and
 * start-up give the same texts.
 */
#include "notes/NoteText.h"

#include "notes/Note.h"
#include "shell/common/DateTimeText.h"
#include "shell/common/OrganizerPreferences.h"
#include "shell/settings/SettingsStore.h"

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString CrLf = u"\r\n"_s;

// The first punctuation character of one of the locale's own patterns: its date or time separator.
QString separatorOf(const QString& pattern, const QString& fallback)
{
    // Apostrophes toggle quoting, so letters inside quoted literal text are skipped. For example,
    // "dd.MM.yyyy" gives ".", and a pattern with no punctuation outside quotes gives the fallback.
    bool quoted = false;
    for (const QChar c : pattern) {
        if (c == u'\'')
            quoted = !quoted;
        else if (!quoted && !c.isLetterOrNumber() && !c.isSpace())
            return QString(c);
    }
    return fallback;
}

class RecordText {
public:
    // Holds only a reference, so it must not outlive the note.
    explicit RecordText(const Note& note)
        : m_note(note)
    {
    }
    // A missing field reads as empty text, like an empty one.
    QString operator()(const QString& name) const { return m_note.field(name); }

private:
    const Note& m_note;
};

NoteText composeAddress(const RecordText& text)
{
    NoteText t;
    if (!text(u"TITLE"_s).isEmpty())
        t.header = text(u"TITLE"_s) + u' ';
    // With no title, first name or last name the header is a single space, which the trimmed test
    // below treats as empty.
    t.header += text(u"FIRSTNAME"_s) + u' ' + text(u"LASTNAME"_s);

    QString& b = t.body;
    b = text(u"POSITION"_s);
    if (!b.isEmpty())
        b += CrLf;
    const QString company = text(u"COMPANY"_s);
    if (!company.isEmpty()) {
        // With no name the company becomes the header; otherwise it becomes a body line.
        if (t.header.trimmed().isEmpty())
            t.header = company;
        else
            b += company + CrLf;
    }

    const QString address = text(u"ADDRESS"_s);
    const QString city = text(u"CITY"_s);
    const QString state = text(u"STATE"_s);
    const QString zip = text(u"ZIP"_s);
    const QString country = text(u"COUNTRY"_s);
    bool addressBlock = false;
    if (!address.isEmpty()) {
        b += address;
        addressBlock = true;
    }
    // The street line is broken only when a city, state or zip line follows it. For example,
    // street "1 Main" with only a zip of "12345" gives "1 Main\r\n12345\r\n".
    if (addressBlock && !(city.isEmpty() && state.isEmpty() && zip.isEmpty()))
        b += CrLf;
    if (!city.isEmpty()) {
        b += city;
        addressBlock = true;
    }
    if (!state.isEmpty()) {
        if (!city.isEmpty())
            b += u", "_s;
        b += state;
        addressBlock = true;
    }
    // For example, city "Springfield", state "IL" and zip "62701" give "Springfield, IL 62701" and
    // a line end.
    if (!zip.isEmpty()) {
        // One rule for both forms, so that a note reads the same after a restart as when it arrived.
        if (!city.isEmpty() || !state.isEmpty())
            b += u' ';
        b += zip + CrLf;
        addressBlock = true;
    }
    if (!country.isEmpty()) {
        b += country + CrLf;
        addressBlock = true;
    }
    // A blank line separates the address block from the phone lines.
    if (addressBlock)
        b += CrLf;

    // Phones are read from numbered fields 1 to 6, each line being its title, a space and the
    // number.
    for (int k = 1; k <= 6; ++k) {
        const QString phone = text(u"PHONE"_s + QString::number(k));
        if (!phone.isEmpty())
            b += text(u"PHONETITLE"_s + QString::number(k)) + u' ' + phone + CrLf;
    }
    return t;
}

} // namespace

QString noteHeaderDate(const QString& text, bool monthFirst, const QLocale& locale)
{
    const auto value = DateTimeText::Parse(text);
    // Text that DateTimeText cannot parse is shown exactly as given.
    if (!value)
        return text;
    const QDate date = value->date();
    if (monthFirst)
        return locale.monthName(date.month(), QLocale::ShortFormat) + u' ' + QString::number(date.day()) + u", "_s
            + QString::number(date.year()).rightJustified(4, u'0');
    const QString sep = separatorOf(locale.dateFormat(QLocale::ShortFormat), u"/"_s);
    // The year is padded to four digits, so 987 shows as "0987".
    return QString::number(date.day()) + sep + QString::number(date.month()) + sep
        + QString::number(date.year()).rightJustified(4, u'0');
}

QString noteHeaderTime(const QString& text, bool twelveHour, const QLocale& locale)
{
    const auto value = DateTimeText::Parse(text);
    if (!value)
        return text;
    const QTime time = value->time();
    const QString sep = separatorOf(locale.timeFormat(QLocale::ShortFormat), u":"_s);
    const QString minutes = sep + QString::number(time.minute()).rightJustified(2, u'0');
    if (!twelveHour)
        return QString::number(time.hour()) + minutes;
    // Hour 0 shows as 12 AM, 12 as 12 PM and 13 as 1 PM.
    const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    return QString::number(hour) + minutes + u' ' + (time.hour() < 12 ? locale.amText() : locale.pmText());
}

NoteText ComposeNoteText(const Note& note, NoteForm /*form*/, const SettingsStore& settings, const QLocale& locale)
{
    const RecordText text(note);
    const QString type = note.recordType();
    NoteText t;
    if (note.isOwnNote()) {
        // The body is what the user wrote, and only that: it is written back as it reads.
        t.header = noteHeaderDate(text(u"DATE"_s), IsMonthFirstDateOrder(settings), locale) + u"  "_s;
        t.body = text(u"DESCRIPTION"_s);
        return t;
    }
    if (type == u"address"_s) {
        t = composeAddress(text);
    } else {
        t.header = noteHeaderDate(text(u"DATE"_s), IsMonthFirstDateOrder(settings), locale) + u"  "_s;
        // Only events show a time, and only when STARTTIME is non-empty.
        if (type == u"event"_s && !text(u"STARTTIME"_s).isEmpty())
            t.header += noteHeaderTime(text(u"STARTTIME"_s), Is12HourClock(settings), locale);
        // The trailing line end lets the expense details or the NOTE paragraph start on their own
        // line.
        t.body = text(u"DESCRIPTION"_s) + CrLf;
        if (type == u"expense"_s) {
            if (!text(u"EXPENSETYPE"_s).isEmpty())
                t.body += u"Expence Type: "_s + text(u"EXPENSETYPE"_s) + u' ';
            if (!text(u"COST"_s).isEmpty())
                t.body += u"Cost: "_s + text(u"COST"_s) + CrLf;
        }
    }
    const QString noteField = text(u"NOTE"_s);
    // The body already ends in CR LF, so the leading CR LF leaves a blank line before the NOTE
    // text.
    if (!noteField.isEmpty())
        t.body += CrLf + noteField + CrLf;
    return t;
}
