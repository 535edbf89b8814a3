/*
 * Checks how SkinButtonProperties turns a QVariantMap of stored values into typed fields and back.
 * read fills every absent value with its stored-data default and keeps that default for the
 * unreadable values tried here, while write leaves out values equal to those defaults. As a
 * result, reading a written map gives back the same button, and writing it again gives the same
 * map.
 */
#include "toolkit/ui/SkinButtonProperties.h"

#include <QPixmap>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

TEST(SkinButtonProperties, AbsentValuesTakeTheStoredDataDefaults)
{
    // An empty map gives the stored-data defaults, which differ from forNewControl in style and
    // caption.
    const SkinButtonProperties p = SkinButtonProperties::read({});
    EXPECT_EQ(p.Style, 3);
    EXPECT_EQ(p.Caption, u"SkinButton"_s);
    EXPECT_EQ(p.IconAlign, 1);
    EXPECT_EQ(p.IconSize, 16);
    EXPECT_EQ(p.CaptionAlign, 0);
    EXPECT_EQ(p.NonThemeStyle, 5);
    EXPECT_TRUE(p.Enabled);
    EXPECT_EQ(p.BackColor, 0x8000000Fu);
    EXPECT_EQ(p.HighlightColor, 0x8000000Du);
    EXPECT_EQ(p.FontColor, 0x80000012u);
    EXPECT_EQ(p.FontHighlightColor, 0x80000012u);
    EXPECT_EQ(p.ToolTipType, 1);
    EXPECT_EQ(p.MaskColor, 0xC0C0C0u);
    EXPECT_TRUE(p.RoundedBordersByTheme);
    EXPECT_FALSE(p.Font.has_value());
    EXPECT_FALSE(p.Value);

    const SkinButtonProperties fresh = SkinButtonProperties::forNewControl(u"cmdStop"_s);
    EXPECT_EQ(fresh.Style, 0);
    EXPECT_EQ(fresh.Caption, u"cmdStop"_s);
}

struct StoredCase {
    const char* name;
    QVariant value;
    // Checks one field of the properties that result from a map holding just this entry.
    std::function<bool(const SkinButtonProperties&)> check;
};

TEST(SkinButtonProperties, ReadsEachValueUnderItsStoredName)
{
    // Booleans are also read from text such as True, False and 1, and colours from signed ints
    // whose bit pattern becomes the unsigned field.
    const StoredCase cases[] = {
        { "iNonThemeStyle", 7, [](const auto& p) { return p.NonThemeStyle == 7; } },
        { "USeCustomColors", true, [](const auto& p) { return p.UseCustomColors; } },
        { "bRTLText", u"True"_s, [](const auto& p) { return p.RightToLeft; } },
        { "Tooltiptitle", u"Ticker"_s, [](const auto& p) { return p.ToolTipTitle == u"Ticker"_s; } },
        // The system tooltip background as a signed 32-bit number.
        { "ttBackColor", static_cast<int>(0x80000018u),
            [](const auto& p) { return p.ToolTipBackColor == 0x80000018u; } },
        { "ttForeColor", 0, [](const auto& p) { return p.ToolTipForeColor == 0u; } },
        { "MaskColor", 0xFF00FF, [](const auto& p) { return p.MaskColor == 0xFF00FFu; } },
        { "Value", u"1"_s, [](const auto& p) { return p.Value; } },
        { "Enabled", u"False"_s, [](const auto& p) { return !p.Enabled; } },
        { "IconSize", 24, [](const auto& p) { return p.IconSize == 24; } },
        { "Font", QFont(u"Sans"_s, 8), [](const auto& p) { return p.Font && p.Font->pointSize() == 8; } },
        // Unreadable values keep their defaults.
        { "Style", u"wide"_s, [](const auto& p) { return p.Style == 3; } },
        { "IconSize", 70000, [](const auto& p) { return p.IconSize == 16; } },
        { "UseMaskColor", u"perhaps"_s, [](const auto& p) { return !p.UseMaskColor; } },
        { "ButtonType", true, [](const auto& p) { return p.ButtonType == 0; } },
    };
    for (const StoredCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each map holds one entry, so anything that is not the default comes from that entry;
        // text for Style, 70000 for IconSize, a non-boolean word and a bool for ButtonType all
        // leave the defaults.
        const SkinButtonProperties p = SkinButtonProperties::read({ { QString::fromLatin1(c.name), c.value } });
        EXPECT_TRUE(c.check(p));
    }
}

TEST(SkinButtonProperties, WritesOnlyWhatDiffersAndReadsBackTheSameButton)
{
    SkinButtonProperties p = SkinButtonProperties::forNewControl(u"cmdStop"_s);
    p.NonThemeStyle = 8;
    p.ToolTipBackColor = 0x80000018u; // the default: not stored
    QImage icon(16, 16, QImage::Format_RGB32);
    icon.fill(QColor(255, 0, 255));
    p.Icon = icon;
    const QVariantMap stored = p.write();
    EXPECT_EQ(stored.value(u"Style"_s), QVariant(0)) << "0 must be stored since absent means 3";
    EXPECT_EQ(stored.value(u"Caption"_s), QVariant(u"cmdStop"_s));
    EXPECT_EQ(stored.value(u"iNonThemeStyle"_s), QVariant(8));
    // The four entries are Style, Caption, iNonThemeStyle and the icon; the tooltip colour equal
    // to its default adds nothing.
    EXPECT_EQ(stored.size(), 4) << QStringList(stored.keys()).join(u',').toStdString();

    const SkinButtonProperties back = SkinButtonProperties::read(stored);
    EXPECT_EQ(back.Style, 0);
    EXPECT_EQ(back.Caption, u"cmdStop"_s);
    EXPECT_EQ(back.NonThemeStyle, 8);
    // The icon survives the round trip pixel for pixel, and writing the read-back button
    // reproduces the map.
    EXPECT_EQ(back.Icon, icon);
    EXPECT_EQ(back.write(), stored);
    // Defaults write an empty map.
    EXPECT_TRUE(SkinButtonProperties::read({}).write().isEmpty());
}

} // namespace
