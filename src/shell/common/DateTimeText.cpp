/*
 * Formats dates and times with classic user-defined pattern letters and reads them back from
 * loosely written text. Format walks the pattern once, left to right, turning each run of one
 * letter into a value; hasMarker scans the pattern first, because a single AM/PM marker anywhere
 * switches every hour field to the 12-hour clock. Parse tries a time and then a date, or a date
 * and then a time, and accepts the text only when the pieces use it up entirely. FormatText chains
 * the two, so text that cannot be read passes through unchanged.
 */
#include "shell/common/DateTimeText.h"

#include <QRegularExpression>
#include <array>

namespace DateTimeText {

namespace {

    // English names indexed from 0, so callers pass a month of 1..12 or an ISO weekday of 1
    // (Monday) to 7 (Sunday).
    const std::array<const char*, 12> monthNames = { "January", "February", "March", "April", "May", "June",
        "July", "August", "September", "October", "November", "December" };
    const std::array<const char*, 7> dayNames
        = { "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday" };

    QString monthName(int month)
    {
        return QString::fromLatin1(monthNames[std::size_t(month - 1)]);
    }

    QString dayName(int dayOfWeek)
    {
        return QString::fromLatin1(dayNames[std::size_t(dayOfWeek - 1)]);
    }

    // 1..12 when `word` is a month name or its beginning of at least three letters ("Mar", "Sept"), else 0.
    int monthFromWord(const QString& word)
    {
        // Fewer than three letters would be ambiguous ("Ma", "Ju"), so they are rejected. The
        // search runs in calendar order, so "Jun" gives 6 before July is tried, and "Sept" gives
        // 9.
        if (word.size() < 3)
            return 0;
        for (std::size_t i = 0; i < monthNames.size(); ++i) {
            if (QString::fromLatin1(monthNames[i]).startsWith(word, Qt::CaseInsensitive))
                return int(i) + 1;
        }
        return 0;
    }

    bool isDayWord(const QString& word)
    {
        if (word.size() < 3)
            return false;
        for (const char* name : dayNames) {
            if (QString::fromLatin1(name).startsWith(word, Qt::CaseInsensitive))
                return true;
        }
        return false;
    }

    // Counts how many letters in a row from i equal `letter` in any case, which must be passed
    // lower-case: "DDDD" at 0 gives 4.
    int runLength(const QString& pattern, qsizetype i, QChar letter)
    {
        int n = 0;
        while (i + n < pattern.size() && pattern.at(i + n).toLower() == letter)
            ++n;
        return n;
    }

    // An "AM/PM"-style marker at i: its length, and through the out-parameters the texts it writes.
    int markerAt(const QString& pattern, qsizetype i, QString* am, QString* pm)
    {
        const QStringView rest = QStringView(pattern).mid(i);
        // The case of the first letter chooses the output case for "am/pm" and "a/p": "Am/pm"
        // writes "AM"/"PM". "ampm" always writes upper case.
        const bool upper = !rest.isEmpty() && rest.at(0).isUpper();
        if (rest.startsWith(u"ampm", Qt::CaseInsensitive)) {
            *am = QStringLiteral("AM");
            *pm = QStringLiteral("PM");
            return 4;
        }
        if (rest.startsWith(u"am/pm", Qt::CaseInsensitive)) {
            *am = upper ? QStringLiteral("AM") : QStringLiteral("am");
            *pm = upper ? QStringLiteral("PM") : QStringLiteral("pm");
            return 5;
        }
        if (rest.startsWith(u"a/p", Qt::CaseInsensitive)) {
            *am = upper ? QStringLiteral("A") : QStringLiteral("a");
            *pm = upper ? QStringLiteral("P") : QStringLiteral("p");
            return 3;
        }
        return 0;
    }

    // Skips quoted text and the character after a backslash, using the same rules as Format, so a
    // quoted "AM" does not switch the pattern to the 12-hour clock.
    bool hasMarker(const QString& pattern)
    {
        QString am, pm;
        bool quoted = false;
        for (qsizetype i = 0; i < pattern.size(); ++i) {
            if (pattern.at(i) == QLatin1Char('"'))
                quoted = !quoted;
            else if (!quoted && pattern.at(i) == QLatin1Char('\\'))
                ++i;
            else if (!quoted && markerAt(pattern, i, &am, &pm) > 0)
                return true;
        }
        return false;
    }

    // After an hour, or right before seconds, "m" means minutes.
    bool secondsFollow(const QString& pattern, qsizetype i)
    {
        // Looks ahead past non-letters such as ':' and stops at the first letter or quote. In
        // "mm:ss" the seconds mark the m's as minutes; in "mm/dd" the d ends the search and they
        // stay a month.
        for (; i < pattern.size(); ++i) {
            const QChar c = pattern.at(i).toLower();
            if (c == QLatin1Char('s'))
                return true;
            if (c.isLetter() || c == QLatin1Char('"'))
                return false;
        }
        return false;
    }

    QString twoDigits(int n)
    {
        // Zero-pads to width 2: 7 gives "07", and 123 stays "123".
        return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    }

} // namespace

QDate zeroDate()
{
    return QDate(1899, 12, 30);
}

QString Format(const QDateTime& value, const QString& pattern)
{
    // A value without a valid date is taken as the zero date rather than writing garbage names.
    const QDate date = value.date().isValid() ? value.date() : zeroDate();
    // A missing time counts as midnight, like a date without a time.
    const QTime time = value.time().isValid() ? value.time() : QTime(0, 0);
    const bool twelveHour = hasMarker(pattern);
    // Maps 0..23 to 1..12: 0 gives 12, 12 gives 12, 13 gives 1.
    const int hour12 = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    const int hour = twelveHour ? hour12 : time.hour();

    QString out;
    bool afterHour = false;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i);
        const QChar lower = c.toLower();
        QString am, pm;
        // An unterminated quote copies everything up to the end of the pattern.
        if (c == QLatin1Char('"')) {
            const qsizetype end = pattern.indexOf(QLatin1Char('"'), i + 1);
            const qsizetype stop = end < 0 ? pattern.size() : end;
            out += QStringView(pattern).mid(i + 1, stop - i - 1);
            i = stop + 1;
        } else if (c == QLatin1Char('\\')) {
            // A backslash at the very end writes nothing and ends the loop.
            if (i + 1 < pattern.size())
                out += pattern.at(i + 1);
            i += 2;
        } else if (const int len = markerAt(pattern, i, &am, &pm)) {
            out += time.hour() < 12 ? am : pm;
            i += len;
        } else if (lower == QLatin1Char('d')) {
            const int n = runLength(pattern, i, lower);
            if (n == 1)
                out += QString::number(date.day());
            else if (n == 2)
                out += twoDigits(date.day());
            else if (n == 3)
                out += dayName(date.dayOfWeek()).left(3);
            else
                out += dayName(date.dayOfWeek());
            afterHour = false;
            i += n;
        } else if (lower == QLatin1Char('m')) {
            const int n = runLength(pattern, i, lower);
            // afterHour survives literal characters, so "h:mm" writes minutes while "d-mm" writes
            // the month. Only runs of one or two m can be minutes; "mmm" is always a month name.
            if (n <= 2 && (afterHour || secondsFollow(pattern, i + n)))
                out += n == 1 ? QString::number(time.minute()) : twoDigits(time.minute());
            else if (n == 1)
                out += QString::number(date.month());
            else if (n == 2)
                out += twoDigits(date.month());
            else if (n == 3)
                out += monthName(date.month()).left(3);
            else
                out += monthName(date.month());
            afterHour = false;
            i += n;
        } else if (lower == QLatin1Char('y')) {
            const int n = runLength(pattern, i, lower);
            // A single y writes the day of the year (1..366), "yy" the last two digits, and three
            // or more y the full year.
            if (n == 1)
                out += QString::number(date.dayOfYear());
            else if (n == 2)
                out += twoDigits(date.year() % 100);
            else
                out += QString::number(date.year());
            afterHour = false;
            i += n;
        } else if (lower == QLatin1Char('h')) {
            const int n = runLength(pattern, i, lower);
            out += n == 1 ? QString::number(hour) : twoDigits(hour);
            afterHour = true;
            i += n;
        } else if (lower == QLatin1Char('n') || lower == QLatin1Char('s')) {
            const int n = runLength(pattern, i, lower);
            const int part = lower == QLatin1Char('n') ? time.minute() : time.second();
            out += n == 1 ? QString::number(part) : twoDigits(part);
            afterHour = false;
            i += n;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

namespace {

    // A matched piece and the number of characters it used; a length of 0 means nothing was read.
    struct TimeOfDay {
        QTime time;
        qsizetype length = 0;
    };

    struct Day {
        QDate date;
        qsizetype length = 0;
    };

    int yearFrom(const QString& digits)
    {
        if (digits.isEmpty())
            return QDate::currentDate().year();
        const int y = digits.toInt();
        // Two-digit years fall in 1930..2029: "29" gives 2029 and "30" gives 1930. A missing year
        // means the current one.
        if (digits.size() <= 2)
            return y < 30 ? 2000 + y : 1900 + y; // the usual two-digit year window
        return y;
    }

    TimeOfDay timeAt(const QString& text)
    {
        // The negative look-ahead keeps a marker from being taken out of a following word: in
        // "9:30 Apr" only "9:30" matches.
        static const QRegularExpression clock(QStringLiteral(
            R"(\A(\d{1,2}):(\d{1,2})(?::(\d{1,2})(?:\.\d{1,3})?)?(?:\s*([AaPp])\.?(?:[Mm]\.?)?(?![A-Za-z]))?)"));
        static const QRegularExpression hourOnly(
            QStringLiteral(R"(\A(\d{1,2})\s*([AaPp])\.?(?:[Mm]\.?)?(?![A-Za-z]))"));
        QRegularExpressionMatch m = clock.match(text);
        if (!m.hasMatch())
            m = hourOnly.match(text);
        if (!m.hasMatch())
            return {};
        // Which expression matched tells whether groups 2 and 3 hold minutes and seconds or group
        // 2 holds the marker.
        const bool withMinutes = m.regularExpression() == clock;
        int hour = m.captured(1).toInt();
        const int minute = withMinutes ? m.captured(2).toInt() : 0;
        const int second = withMinutes ? m.captured(3).toInt() : 0;
        const QString marker = m.captured(withMinutes ? 4 : 2).toUpper();
        // 12 AM becomes 0 and 12 PM stays 12; 9 PM becomes 21. An hour above 12 keeps its value
        // despite a marker, and anything past 23:59:59 fails the validity check.
        if (!marker.isEmpty() && hour <= 12) {
            if (hour == 12)
                hour = 0;
            if (marker == QLatin1String("P"))
                hour += 12;
        }
        const QTime t(hour, minute, second);
        if (!t.isValid())
            return {};
        return { t, m.capturedLength(0) };
    }

    Day dateAt(const QString& text)
    {
        // The separator is captured and reused through \2, so "3/7-2004" matches only "3/7"; the
        // "-2004" left over then makes Parse fail.
        static const QRegularExpression numeric(QStringLiteral(R"(\A(\d{1,4})([/-])(\d{1,2})(?:\2(\d{1,4}))?)"));
        // The year is refused when a digit or ':' follows, so in "March 7 10:30" the "10" is left
        // for the time.
        static const QRegularExpression monthFirst(QStringLiteral(
            R"(\A(?:([A-Za-z]+)\.?,?\s+)?([A-Za-z]{3,})\.?\s+(\d{1,2})(?:(?:,\s*|\s+)(\d{2,4})(?!\d|:))?)"));
        static const QRegularExpression dayFirst(
            QStringLiteral(R"(\A(\d{1,2})[\s-]+([A-Za-z]{3,})\.?(?:(?:,\s*|[\s-]+)(\d{2,4})(?!\d|:))?)"));

        QRegularExpressionMatch m = numeric.match(text);
        if (m.hasMatch()) {
            const QString a = m.captured(1);
            const int b = m.captured(3).toInt();
            QDate d;
            // Three or more leading digits mean year first, and then the day is required:
            // "2004-03" reads as nothing.
            if (a.size() >= 3) {
                if (m.captured(4).isEmpty())
                    return {};
                d = QDate(a.toInt(), b, m.captured(4).toInt());
            } else {
                int month = a.toInt();
                int day = b;
                // "13/7/2004" cannot be month 13, so it reads as 13 July. When both numbers are 12
                // or less, the month stays first.
                if (month > 12 && day <= 12)
                    std::swap(month, day); // cannot be a month: read it day first
                d = QDate(yearFrom(m.captured(4)), month, day);
            }
            return d.isValid() ? Day { d, m.capturedLength(0) } : Day {};
        }
        m = monthFirst.match(text);
        if (m.hasMatch()) {
            // A leading word must look like a weekday; it is not compared with the weekday of the
            // resulting date.
            if (!m.captured(1).isEmpty() && !isDayWord(m.captured(1)))
                return {};
            const int month = monthFromWord(m.captured(2));
            const QDate d(yearFrom(m.captured(4)), month, m.captured(3).toInt());
            return month && d.isValid() ? Day { d, m.capturedLength(0) } : Day {};
        }
        m = dayFirst.match(text);
        if (m.hasMatch()) {
            const int month = monthFromWord(m.captured(2));
            const QDate d(yearFrom(m.captured(3)), month, m.captured(1).toInt());
            return month && d.isValid() ? Day { d, m.capturedLength(0) } : Day {};
        }
        return {};
    }

    // What stands between a date and a time: blanks, a comma, or the ISO "T".
    QString afterSeparator(const QString& rest)
    {
        // Returns the text after the separator, or an empty string when none starts it, which
        // makes the next read fail because its length is 0.
        static const QRegularExpression separator(QStringLiteral(R"(\A(?:\s*,\s*|\s*T\s*|\s+))"));
        const QRegularExpressionMatch m = separator.match(rest);
        return m.hasMatch() ? rest.mid(m.capturedLength(0)) : QString();
    }

} // namespace

std::optional<QDateTime> Parse(const QString& text)
{
    const QString s = text.trimmed();
    if (s.isEmpty())
        return std::nullopt;

    // Try both orders: a time first ("9:30 AM 3/7/2004") or a date first, alone or with a time.
    if (const TimeOfDay t = timeAt(s); t.length > 0) {
        // The time alone fills the text: it gets the zero date.
        if (t.length == s.size())
            return QDateTime(zeroDate(), t.time, Qt::UTC);
        const Day d = dateAt(afterSeparator(s.mid(t.length)));
        // The date must use up all the text after the separator; otherwise the date-first order is
        // tried.
        if (d.length > 0 && d.length == afterSeparator(s.mid(t.length)).size())
            return QDateTime(d.date, t.time, Qt::UTC);
    }
    const Day d = dateAt(s);
    if (d.length == 0)
        return std::nullopt;
    // A date alone gets midnight.
    if (d.length == s.size())
        return QDateTime(d.date, QTime(0, 0), Qt::UTC);
    const QString rest = afterSeparator(s.mid(d.length));
    // Every value is built in UTC, so formatting it again shows the same clock time that was read.
    if (const TimeOfDay t = timeAt(rest); t.length > 0 && t.length == rest.size())
        return QDateTime(d.date, t.time, Qt::UTC);
    return std::nullopt;
}

QString FormatText(const QString& text, const QString& pattern)
{
    const std::optional<QDateTime> value = Parse(text);
    // For example, FormatText("2004-03-07", "mmm d") gives "Mar 7", and FormatText("soon", "mmm
    // d") gives "soon".
    return value ? Format(*value, pattern) : text;
}

} // namespace DateTimeText
