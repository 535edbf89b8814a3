/*
 * Checks the mapping between font style codes and QFont flags. FontStyleName and
 * FontDecorationName turn a code into a weight/slant name and a decoration name. FontStyleCode
 * builds a code from a font, and ApplyFontStyleCode sets a font's flags from a code. The tables
 * pin these codes: 1, 3, 5 and 7 for regular, bold, italic and both; 8 for underline, 16 for
 * strike and 24 for both. They also show which parts a code without a name leaves untouched.
 */
#include "shell/common/FontStyle.h"

#include <QFont>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

TEST(FontStyleName, Cases)
{
    // Each row pins both names for one code. An empty style name appears for 0, 2, 24, 32 and -8,
    // and an empty decoration name for 32 and 35. -1 still maps to both names.
    const struct {
        qint16 code;
        QString style, decoration;
    } cases[] = {
        { 1, u"regular"_s, u"normal"_s },
        { 3, u"bold"_s, u"normal"_s },
        { 5, u"italic"_s, u"normal"_s },
        { 7, u"bi"_s, u"normal"_s },
        { 0, u""_s, u"normal"_s },
        { 2, u""_s, u"normal"_s },
        { 11, u"bold"_s, u"underline"_s },
        { 15, u"bi"_s, u"underline"_s },
        { 17, u"regular"_s, u"strike"_s },
        { 23, u"bi"_s, u"strike"_s },
        { 31, u"bi"_s, u"strike+underline"_s },
        { 24, u""_s, u"strike+underline"_s },
        { 32, u""_s, u""_s },
        { 35, u"bold"_s, u""_s },
        { -1, u"bi"_s, u"normal"_s },
        { -8, u""_s, u"normal"_s },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(FontStyleName(c.code), c.style);
        EXPECT_EQ(FontDecorationName(c.code), c.decoration);
    }
}

namespace {
// Builds a default QFont with exactly the four given flags, so each case starts from known bold,
// italic, underline and strike settings.
QFont font(bool bold, bool italic, bool underline, bool strike)
{
    QFont f;
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    f.setStrikeOut(strike);
    return f;
}
} // namespace

TEST(FontStyleCode, OfEveryFlagCombinationAndBack)
{
    // Applying a font's own code to a font with the opposite flags gives the same flags back.
    for (int bits = 0; bits < 16; ++bits) {
        // The four low bits of the loop counter pick one of the 16 flag combinations.
        const bool bold = bits & 1, italic = bits & 2, underline = bits & 4, strike = bits & 8;
        SCOPED_TRACE(bits);
        const qint16 code = FontStyleCode(font(bold, italic, underline, strike));
        // The expected code is the weight code plus the decoration code. For example, italic with
        // both decorations gives 5 + 24 = 29, and a plain font gives 1 + 0 = 1.
        const qint16 expected = qint16((bold && italic  ? 7
                                               : bold   ? 3
                                               : italic ? 5
                                                        : 1)
            + (strike && underline ? 24
                    : strike       ? 16
                    : underline    ? 8
                                   : 0));
        EXPECT_EQ(code, expected);
        // Starting from the inverted flags proves that a full code sets every flag rather than
        // leaving some as they were.
        QFont other = font(!bold, !italic, !underline, !strike);
        ApplyFontStyleCode(other, code);
        EXPECT_EQ(other.bold(), bold);
        EXPECT_EQ(other.italic(), italic);
        EXPECT_EQ(other.underline(), underline);
        EXPECT_EQ(other.strikeOut(), strike);
    }
    EXPECT_EQ(FontStyleCode(font(true, false, true, false)), 11);
}

TEST(ApplyFontStyleCode, PartsWithoutANameStayAsTheyAre)
{
    // The start fonts are chosen so kept and changed parts differ. For example, 35 names bold but
    // no decoration, so its start font has both decorations on; they stay on while italic is
    // cleared.
    const struct {
        const char* name;
        qint16 code;
        QFont start;
        bool bold, italic, underline, strike;
    } cases[] = {
        { "11 sets bold and underline, clears the rest", 11, font(false, true, false, true), true, false, true,
            false },
        // 0 names no weight (kept) but counts as "normal" decoration (cleared).
        { "0 keeps weight and slant, clears decorations", 0, font(true, true, true, true), true, true, false,
            false },
        { "0 leaves a plain font plain", 0, font(false, false, false, false), false, false, false, false },
        { "35 sets bold only", 35, font(false, true, true, true), true, false, true, true },
        { "32 keeps decorations, even weight keeps style", 32, font(true, false, false, true), true, false, false,
            true },
        { "24 keeps weight, sets both decorations", 24, font(false, true, false, false), false, true, true, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFont f = c.start;
        ApplyFontStyleCode(f, c.code);
        EXPECT_EQ(f.bold(), c.bold);
        EXPECT_EQ(f.italic(), c.italic);
        EXPECT_EQ(f.underline(), c.underline);
        EXPECT_EQ(f.strikeOut(), c.strike);
    }
}
