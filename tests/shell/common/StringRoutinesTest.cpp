/*
 * Checks the string helpers. SplitFirst removes the first field and its delimiter from the text
 * and returns that field. ReplaceAll replaces every occurrence of a search text in place, with
 * optional case-insensitive matching.
 */
#include "shell/common/StringRoutines.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

TEST(SplitFirst, TakesADelimitedListApartFieldByField)
{
    // Four calls without a delimiter consume the text at commas. They return the empty field
    // between the two adjacent commas and leave the text empty.
    QString text = u"a,b,,c"_s;
    QStringList fields;
    for (int i = 0; i < 4; ++i)
        fields << SplitFirst(text);
    EXPECT_EQ(fields, (QStringList { u"a"_s, u"b"_s, u""_s, u"c"_s }));
    EXPECT_EQ(text, u""_s);
}

TEST(SplitFirst, Cases)
{
    struct Case {
        const char* name;
        QString text, delimiter, first, rest;
    };
    // The delimiter is matched regardless of case, so X splits at x. When no delimiter is found,
    // the whole text is returned and the text is emptied. An empty delimiter acts as a comma.
    const Case cases[] = {
        { "no delimiter in the text", u"abc"_s, u","_s, u"abc"_s, u""_s },
        { "empty text", u""_s, u","_s, u""_s, u""_s },
        { "upper-case delimiter splits at lower case", u"oneXtwoxthree"_s, u"X"_s, u"one"_s, u"twoxthree"_s },
        { "lower-case text, upper-case delimiter", u"onextwo"_s, u"X"_s, u"one"_s, u"two"_s },
        { "multi-character delimiter", u"9:30 am  |  Lunch  |  "_s, u"  |  "_s, u"9:30 am"_s, u"Lunch  |  "_s },
        { "delimiter at the end", u"a,"_s, u","_s, u"a"_s, u""_s },
        { "delimiter at the start", u",a"_s, u","_s, u""_s, u"a"_s },
        { "empty delimiter means comma", u"x,y"_s, u""_s, u"x"_s, u"y"_s },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString text = c.text;
        EXPECT_EQ(SplitFirst(text, c.delimiter), c.first);
        EXPECT_EQ(text, c.rest);
    }
}

TEST(ReplaceAll, Cases)
{
    struct Case {
        const char* name;
        QString text, find, replacement, expected;
        Qt::CaseSensitivity cs = Qt::CaseSensitive;
    };
    // Replacement moves left to right past each inserted text, so replacing a by aa in aaa yields
    // six a's instead of looping. An empty search text changes nothing, and matching ignores case
    // only when asked.
    const Case cases[] = {
        { "every occurrence", u"a$XX$b$XX$c"_s, u"$XX$"_s, u"&&"_s, u"a&&b&&c"_s },
        { "inserted text is not searched again", u"aaa"_s, u"a"_s, u"aa"_s, u"aaaaaa"_s },
        { "empty search text does nothing", u"abc"_s, u""_s, u"x"_s, u"abc"_s },
        { "not found", u"abc"_s, u"z"_s, u"x"_s, u"abc"_s },
        { "replacement empty removes", u"a---b---"_s, u"---"_s, u""_s, u"ab"_s },
        { "case-sensitive leaves other case", u"aAa"_s, u"a"_s, u"b"_s, u"bAb"_s },
        { "case-insensitive mode", u"aAa"_s, u"a"_s, u"b"_s, u"bbb"_s, Qt::CaseInsensitive },
        { "whole text", u"$LL$"_s, u"$LL$"_s, u"<"_s, u"<"_s },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString text = c.text;
        ReplaceAll(text, c.find, c.replacement, c.cs);
        EXPECT_EQ(text, c.expected);
    }
}

TEST(ReplaceAll, WorksBeyondSixteenBitLengths)
{
    // Occurrences past position 32767 must be replaced as well.
    QString text = QString(40000, u'x') + u"$RR$"_s + QString(40000, u'y') + u"$RR$"_s;
    // The text is 40000 x's, a marker, 40000 y's and another marker, 80008 characters in all; each
    // marker shrinks by 3, leaving 80002.
    ReplaceAll(text, u"$RR$"_s, u">"_s);
    EXPECT_EQ(text.size(), 80002);
    EXPECT_EQ(text.count(u'>'), 2);
    EXPECT_FALSE(text.contains(u"$RR$"_s));
    // The first marker started at index 40000, so its replacement sits there; the second marker
    // was at the very end.
    EXPECT_EQ(text.at(40000), u'>');
    EXPECT_EQ(text.back(), u'>');
}
