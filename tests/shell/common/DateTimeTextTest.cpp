/*
 * Tests three things: formatting dates and times with letter patterns, parsing free text into a
 * date and time, and FormatText. FormatText reformats text that parses and returns everything else
 * unchanged. Day and month names come out in English even under another default locale.
 */
#include "shell/common/DateTimeText.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using DateTimeText::Format;
using DateTimeText::FormatText;
using DateTimeText::Parse;

namespace {
// Builds a UTC value so the results do not depend on the machine's time zone.
QDateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
}
} // namespace

TEST(DateTimeTextFormat, Patterns)
{
    // mm means minutes next to h or ss, as in h:mm and mm:ss, and the month elsewhere, as in
    // dd/mm/yy; nn is also minutes. With AMPM the hour runs 12, 1 to 11, so 0:00 is 12 AM and
    // 12:00 is 12 PM; without it, h is a 24-hour hour with no padding. Quoted text and
    // backslash-escaped letters are copied as they are, and a null QDateTime formats as midnight
    // on Saturday 30 December 1899.
    const struct {
        QDateTime value;
        QString pattern, expected;
    } cases[] = {
        { at(2004, 3, 7), u"m/d/yyyy"_s, u"3/7/2004"_s },
        { at(2004, 12, 25), u"m/d/yyyy"_s, u"12/25/2004"_s },
        { at(2004, 3, 7), u"m-d-yyyy"_s, u"3-7-2004"_s },
        { at(2004, 3, 8), u"dddd, mmmm d, yyyy"_s, u"Monday, March 8, 2004"_s },
        { at(2004, 3, 8), u"dddd, d/m/yyyy"_s, u"Monday, 8/3/2004"_s },
        { at(2026, 12, 5), u"mmm d, yyyy"_s, u"Dec 5, 2026"_s },
        { at(2026, 12, 5), u"d/m/yyyy"_s, u"5/12/2026"_s },
        { at(2004, 3, 7, 14, 30), u"h:mm AMPM"_s, u"2:30 PM"_s },
        { at(2004, 3, 7, 9, 5), u"h:mm AMPM"_s, u"9:05 AM"_s },
        { at(2004, 3, 7, 0, 0), u"h:mm AMPM"_s, u"12:00 AM"_s },
        { at(2004, 3, 7, 12, 0), u"h:mm AMPM"_s, u"12:00 PM"_s },
        { at(2004, 3, 7, 14, 30), u"h:mm"_s, u"14:30"_s },
        { at(2004, 3, 7, 0, 7), u"h:mm"_s, u"0:07"_s },
        { at(2004, 3, 7, 0, 0, 0), u"hh:mm:ss AMPM"_s, u"12:00:00 AM"_s },
        { at(2004, 3, 7, 13, 4, 5), u"hh:mm:ss AMPM"_s, u"01:04:05 PM"_s },
        { at(2004, 3, 7, 13, 4, 5), u"h:nn am/pm"_s, u"1:04 pm"_s },
        { at(2004, 3, 7, 13, 4, 5), u"h A/P"_s, u"1 P"_s },
        { at(2004, 3, 7, 13, 4, 5), u"mm:ss"_s, u"04:05"_s },
        { at(2004, 3, 7), u"dd/mm/yy ddd"_s, u"07/03/04 Sun"_s },
        { at(2004, 3, 7), u"\"Day\" d \\m"_s, u"Day 7 m"_s },
        { QDateTime(), u"dddd mmmm d/m/yyyy h:mm AMPM"_s, u"Saturday December 30/12/1899 12:00 AM"_s },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern.toStdString() + " -> " + c.expected.toStdString());
        EXPECT_EQ(Format(c.value, c.pattern), c.expected);
    }
}

TEST(DateTimeTextFormat, EnglishNamesWhateverTheLocale)
{
    // Saves the default locale and restores it at the end, so later tests keep their locale.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(Format(at(2004, 3, 8), u"dddd, mmmm d, yyyy"_s), u"Monday, March 8, 2004"_s);
    EXPECT_EQ(Format(at(2004, 3, 8, 15), u"h:mm AMPM"_s), u"3:00 PM"_s);
    QLocale::setDefault(saved);
}

TEST(DateTimeTextParse, ReadsDatesAndTimes)
{
    // Text holding only a time gets this zero date as its date.
    const QDate zero = DateTimeText::zeroDate();
    // When the first number is above 12, as in 13/7/2004, it is read as the day; otherwise the
    // month comes first. The two-digit year 04 becomes 2004 and 95 becomes 1995. Dates may be
    // numeric, ISO or written with month names, and a time may stand before or after the date.
    const struct {
        QString text;
        QDateTime expected;
    } cases[] = {
        { u"9:30"_s, QDateTime(zero, QTime(9, 30), Qt::UTC) },
        { u"9:30 AM"_s, QDateTime(zero, QTime(9, 30), Qt::UTC) },
        { u"9:30 PM"_s, QDateTime(zero, QTime(21, 30), Qt::UTC) },
        { u"14:05"_s, QDateTime(zero, QTime(14, 5), Qt::UTC) },
        { u"9:30:00 pm"_s, QDateTime(zero, QTime(21, 30), Qt::UTC) },
        { u"12:00 AM"_s, QDateTime(zero, QTime(0, 0), Qt::UTC) },
        { u"12:15 PM"_s, QDateTime(zero, QTime(12, 15), Qt::UTC) },
        { u"9 PM"_s, QDateTime(zero, QTime(21, 0), Qt::UTC) },
        { u" 07:45:10 "_s, QDateTime(zero, QTime(7, 45, 10), Qt::UTC) },
        { u"3/7/2004"_s, at(2004, 3, 7) },
        { u"3-7-2004"_s, at(2004, 3, 7) },
        { u"03/07/2004"_s, at(2004, 3, 7) },
        { u"13/7/2004"_s, at(2004, 7, 13) },
        { u"3/7/04"_s, at(2004, 3, 7) },
        { u"3/7/95"_s, at(1995, 3, 7) },
        { u"2004-03-07"_s, at(2004, 3, 7) },
        { u"2004-03-07T09:30:00"_s, at(2004, 3, 7, 9, 30) },
        { u"3/7/2004 9:30 PM"_s, at(2004, 3, 7, 21, 30) },
        { u"9:30 PM 3/7/2004"_s, at(2004, 3, 7, 21, 30) },
        { u"March 7, 2004"_s, at(2004, 3, 7) },
        { u"Monday, March 8, 2004"_s, at(2004, 3, 8) },
        { u"Mar 8 2004 14:00"_s, at(2004, 3, 8, 14) },
        { u"7 Mar 2004"_s, at(2004, 3, 7) },
        { u"7-mar-2004"_s, at(2004, 3, 7) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const std::optional<QDateTime> value = Parse(c.text);
        ASSERT_TRUE(value.has_value());
        // Date and time are compared separately, which leaves the time spec out of the check.
        EXPECT_EQ(value->date(), c.expected.date());
        EXPECT_EQ(value->time(), c.expected.time());
    }
}

TEST(DateTimeTextParse, RefusesWhatIsNoDateOrTime)
{
    // Refused texts: blank text, an hour or minute out of range, 30 February, a date with both
    // numbers above 12, an unknown meridiem, an unknown weekday or misspelled month, trailing
    // words and a bare number.
    const QString texts[] = { u""_s, u"   "_s, u"abc"_s, u"25:00"_s, u"9:75"_s, u"2/30/2004"_s, u"13/13/2004"_s,
        u"9:30 XM"_s, u"Funday, March 8, 2004"_s, u"3/7/2004 later"_s, u"14"_s, u"Marchh 7, 2004"_s };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_FALSE(Parse(text).has_value());
    }
}

TEST(DateTimeTextFormatText, FormatsReadableTextsAndKeepsTheRest)
{
    // Text that parses is formatted again: a date alone is taken at midnight and a time alone on
    // 30 December 1899. Text that does not parse, the empty text included, comes back unchanged.
    const struct {
        QString text, pattern, expected;
    } cases[] = {
        { u"14:05"_s, u"h:mm AMPM"_s, u"2:05 PM"_s },
        { u"14:05"_s, u"h:mm"_s, u"14:05"_s },
        { u"9:30 AM"_s, u"h:mm"_s, u"9:30"_s },
        { u"3/7/2004"_s, u"mmm d, yyyy"_s, u"Mar 7, 2004"_s },
        { u"3/7/2004"_s, u"d/m/yyyy"_s, u"7/3/2004"_s },
        { u"3/7/2004"_s, u"h:mm AMPM"_s, u"12:00 AM"_s },
        { u"9:30"_s, u"m/d/yyyy"_s, u"12/30/1899"_s },
        { u"noon"_s, u"h:mm AMPM"_s, u"noon"_s },
        { u""_s, u"h:mm"_s, u""_s },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.text + u" with "_s + c.pattern).toStdString());
        EXPECT_EQ(FormatText(c.text, c.pattern), c.expected);
    }
}
