/*
 * Checks that BooleanText::parse takes True or False in any case, with spaces around them, and a
 * finite number by whether it is non-zero, giving nullopt for anything else; and that the two
 * words text() writes parse back.
 */
#include "shell/settings/BooleanText.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

TEST(BooleanTextTest, ReadsWordsInAnyCaseAndNumbersByTheirTruth)
{
    struct Case {
        QString text;
        std::optional<bool> value;
    };
    // "inf" is refused though numeric, and "Truely" is refused because the whole trimmed text must
    // match.
    const Case cases[] = { { u"True"_s, true }, { u"False"_s, false }, { u" tRUE "_s, true },
        { u"FALSE\t"_s, false }, { u"1"_s, true }, { u"0"_s, false }, { u"-2.5"_s, true }, { u"0.0"_s, false },
        { u"yes"_s, std::nullopt }, { u""_s, std::nullopt }, { u"inf"_s, std::nullopt },
        { u"Truely"_s, std::nullopt } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(BooleanText::parse(c.text), c.value);
    }
}

TEST(BooleanTextTest, WritesTheTwoWordsThatItReadsBack)
{
    EXPECT_EQ(BooleanText::text(true), u"True"_s);
    EXPECT_EQ(BooleanText::text(false), u"False"_s);
    EXPECT_EQ(BooleanText::parse(BooleanText::text(true)), true);
    EXPECT_EQ(BooleanText::parse(BooleanText::text(false)), false);
}

} // namespace
