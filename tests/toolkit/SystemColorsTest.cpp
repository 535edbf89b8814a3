/*
 * Tests `SystemColors`, which maps small indices to colours taken from the application palette. It
 * also tests `resolve`, which turns values with the high bit set into those colours. The fixture
 * installs a palette in which every role of every group has a distinct colour, so a wrong role or
 * group shows as a wrong colour. The fixture restores the saved palette afterwards. Expected
 * values are built with `valueOf`, which packs red into the low byte.
 */
#include "toolkit/SystemColors.h"

#include <QGuiApplication>
#include <QPalette>
#include <gtest/gtest.h>

namespace {

quint32 valueOf(const QColor& c)
{
    // Packs red into bits 0–7, green into 8–15 and blue into 16–23, e.g. (1, 2, 3) becomes
    // 0x030201.
    return static_cast<quint32>(c.red() | (c.green() << 8) | (c.blue() << 16));
}

// Every role of every group gets its own colour, so a wrong role or group shows as a wrong colour.
class SystemColorsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_saved = QGuiApplication::palette();
        QPalette palette;
        // Groups 0–2 are filled; red varies by role (r * 11) and green by group (g * 70 + 3), so
        // role 5 in group 1 is (55, 73, 99).
        for (int g = 0; g < 3; ++g)
            for (int r = 0; r < QPalette::NColorRoles; ++r)
                palette.setColor(static_cast<QPalette::ColorGroup>(g), static_cast<QPalette::ColorRole>(r),
                    QColor(r * 11, g * 70 + 3, 99));
        QGuiApplication::setPalette(palette);
    }
    void TearDown() override { QGuiApplication::setPalette(m_saved); }

    static quint32 paletteValue(QPalette::ColorGroup group, QPalette::ColorRole role)
    {
        return valueOf(QGuiApplication::palette().color(group, role));
    }

private:
    QPalette m_saved;
};

TEST_F(SystemColorsTest, IndicesComeFromTheirPaletteRoles)
{
    const struct {
        int index;
        QPalette::ColorGroup group;
        QPalette::ColorRole role;
    } cases[] = {
        { 5, QPalette::Active, QPalette::Base },
        { 8, QPalette::Active, QPalette::Text },
        { 13, QPalette::Active, QPalette::Highlight },
        { 14, QPalette::Active, QPalette::HighlightedText },
        { 15, QPalette::Active, QPalette::Button },
        { 16, QPalette::Active, QPalette::Dark },
        { 17, QPalette::Disabled, QPalette::Text },
        { 18, QPalette::Active, QPalette::ButtonText },
        { 20, QPalette::Active, QPalette::Light },
        { 23, QPalette::Active, QPalette::ToolTipText },
        { 24, QPalette::Active, QPalette::ToolTipBase },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(SystemColors::color(c.index), paletteValue(c.group, c.role));
    }
}

TEST_F(SystemColorsTest, IndicesOutsideTheTableAreBlack)
{
    // Negative indices and indices from 25 up all give 0.
    for (int index : { -1, 25, 1000 }) {
        SCOPED_TRACE(index);
        EXPECT_EQ(SystemColors::color(index), 0u);
    }
}

TEST_F(SystemColorsTest, ResolveTurnsOnlySystemValuesIntoColours)
{
    const struct {
        quint32 value;
        quint32 want;
    } cases[] = {
        { 0x80000005u, paletteValue(QPalette::Active, QPalette::Base) },
        { 0x80000000u, paletteValue(QPalette::Active, QPalette::Button) },
        { 0x80000018u, paletteValue(QPalette::Active, QPalette::ToolTipBase) },
        { 0x80000019u, 0x80000019u }, // index 25: a plain number
        { 0x00000005u, 0x00000005u }, // high bit clear
        { 0x00123456u, 0x00123456u },
        { 0xFFFFFFFFu, 0xFFFFFFFFu },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(SystemColors::resolve(c.value), c.want);
    }
}

} // namespace
