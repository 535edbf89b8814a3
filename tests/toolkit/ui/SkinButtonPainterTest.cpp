/*
 * Renders SkinButtonFace descriptions into transparent images through SkinButtonPainter::paint and
 * checks single pixels, whole images or helper results. A parameterised suite samples fixed points
 * of styles 5, 7 and 8 painted from grey custom colours, so every expected level is a grey plus a
 * known offset. Other tests reach SystemColors by turning custom colours off, compare normal
 * against pressed, hot or focused renderings, count caption pixels by colour, and follow icons
 * through masking, greying, placement and scaled grayscale drawing. Styles 11 and 99 leave the
 * image transparent, which lets caption and icon tests see only what they draw.
 */
#include "toolkit/ui/SkinButtonPainter.h"

#include "toolkit/SystemColors.h"
#include "toolkit/ui/SkinButtonShade.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using SkinButtonShade::rgb;

namespace {

constexpr quint32 grey(int v)
{
    return rgb(v, v, v);
}

QImage render(const SkinButtonFace& face)
{
    // The canvas starts fully transparent, so alpha 0 afterwards marks a pixel the face never
    // touched.
    QImage img(face.size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    SkinButtonPainter::paint(p, face);
    return img;
}

// Faces are always 40 x 20 with custom colours on; tests that want system colours must clear
// useCustomColors afterwards.
SkinButtonFace customFace(int style, int state, quint32 back, quint32 highlight = grey(200))
{
    SkinButtonFace f;
    f.size = QSize(40, 20);
    f.style = style;
    f.state = state;
    f.useCustomColors = true;
    f.backColor = back;
    f.highlightColor = highlight;
    return f;
}

struct PixelCase {
    const char* what;
    int style;
    int state;
    QPoint at;
    int expected; // grey level, or -1 for a pixel the face leaves untouched
};

class FacePixels : public ::testing::TestWithParam<PixelCase> { };

TEST_P(FacePixels, MatchTheShadingOfTheBaseColour)
{
    const PixelCase& c = GetParam();
    // Base 128 for style 7, 100 for styles 5 and 8; highlight 200.
    const QImage img = render(customFace(c.style, c.state, grey(c.style == 7 ? 128 : 100)));
    const QColor px = img.pixelColor(c.at);
    if (c.expected < 0)
        EXPECT_EQ(px.alpha(), 0);
    else
        EXPECT_EQ(px, QColor(c.expected, c.expected, c.expected));
}

INSTANTIATE_TEST_SUITE_P(Styles, FacePixels,
    ::testing::Values(
        // Style 5: rounded corners, a border 64 darker, the face from +24 at the top.
        PixelCase { "5 corner cut", 5, 1, { 0, 0 }, -1 }, PixelCase { "5 corner cut beside", 5, 1, { 1, 0 }, -1 },
        PixelCase { "5 rounded border", 5, 1, { 1, 1 }, 36 }, PixelCase { "5 top border", 5, 1, { 20, 0 }, 36 },
        PixelCase { "5 left border", 5, 1, { 0, 10 }, 36 }, PixelCase { "5 face top", 5, 1, { 20, 1 }, 124 },
        PixelCase { "5 hot face on highlight", 5, 2, { 20, 1 }, 224 },
        PixelCase { "5 hot border", 5, 2, { 20, 0 }, 136 }, PixelCase { "5 pressed face", 5, 3, { 20, 1 }, 60 },
        // Style 7: outline -96, ring +21 to -21, bands +15 to -15 and -5 to -32, corners between.
        PixelCase { "7 corner untouched", 7, 1, { 0, 0 }, -1 }, PixelCase { "7 outline top", 7, 1, { 20, 0 }, 32 },
        PixelCase { "7 outline bottom", 7, 1, { 20, 19 }, 32 },
        PixelCase { "7 outline right", 7, 1, { 39, 10 }, 32 }, PixelCase { "7 corner pixel", 7, 1, { 1, 1 }, 80 },
        PixelCase { "7 ring top", 7, 1, { 20, 1 }, 149 }, PixelCase { "7 ring bottom", 7, 1, { 20, 18 }, 107 },
        PixelCase { "7 ring side", 7, 1, { 1, 5 }, 140 }, PixelCase { "7 upper band start", 7, 1, { 20, 2 }, 143 },
        PixelCase { "7 lower band start", 7, 1, { 20, 10 }, 123 },
        PixelCase { "7 lower band end", 7, 1, { 20, 17 }, 99 }, PixelCase { "7 hot outline", 7, 2, { 20, 0 }, 32 },
        PixelCase { "7 hot upper band", 7, 2, { 20, 2 }, 153 },
        // Style 8: BackColor when normal, HighlightColor otherwise; band +15 to -15 unless pressed;
        // outline -96 and a -48 line.
        PixelCase { "8 corner untouched", 8, 1, { 0, 0 }, -1 }, PixelCase { "8 outline", 8, 1, { 20, 0 }, 4 },
        PixelCase { "8 outline left", 8, 1, { 0, 10 }, 4 }, PixelCase { "8 band start", 8, 1, { 20, 1 }, 115 },
        PixelCase { "8 band middle", 8, 1, { 20, 10 }, 100 }, PixelCase { "8 shadow line", 8, 1, { 20, 18 }, 52 },
        PixelCase { "8 hot band on highlight", 8, 2, { 20, 1 }, 215 },
        PixelCase { "8 hot outline", 8, 2, { 20, 0 }, 104 }, PixelCase { "8 pressed flat", 8, 3, { 20, 10 }, 200 },
        PixelCase { "8 pressed top line", 8, 3, { 20, 1 }, 152 },
        PixelCase { "8 pressed no bottom line", 8, 3, { 20, 18 }, 200 }),
    [](const ::testing::TestParamInfo<PixelCase>& info) {
        QString name = QString::fromLatin1(info.param.what);
        // gtest accepts only letters, digits and underscores in parameter names, so the spaces of
        // each label are replaced.
        name.replace(u' ', u'_');
        return name.toStdString();
    });

TEST(SkinButtonFaces, SystemColoursWhenCustomColoursAreOff)
{
    // With useCustomColors false, SystemColors colour 15 takes the place of the grey 100 back
    // colour.
    const quint32 face = SystemColors::color(15);
    SkinButtonFace f = customFace(8, 2, grey(100));
    f.useCustomColors = false;
    // Not pressed: the face lightened by 15, and the band starts 15 above that.
    EXPECT_EQ(render(f).pixelColor(20, 1), SkinButtonShade::toQColor(SkinButtonShade::offset(face, 30)));
    f.style = 7;
    f.state = 1;
    // The style 7 outline of the system colour is offset by -96, just as the custom grey is.
    EXPECT_EQ(render(f).pixelColor(20, 0), SkinButtonShade::toQColor(SkinButtonShade::offset(face, -96)));
}

TEST(SkinButtonFaces, DisabledFacesIgnoreCustomColours)
{
    const quint32 face = SystemColors::color(15);
    // State 4 ignores the custom grey even with custom colours on, and the outline comes from the
    // system colour minus 48.
    const QImage img = render(customFace(7, 4, grey(100)));
    EXPECT_EQ(img.pixelColor(20, 0), SkinButtonShade::toQColor(SkinButtonShade::offset(face, -48)));
}

TEST(SkinButtonFaces, EveryStyleHasAPressedLookAndUnknownStylesPaintNothing)
{
    for (int style = 0; style <= 10; ++style) {
        SCOPED_TRACE(style);
        SkinButtonFace f = customFace(style, 1, grey(150));
        // A theme is set so that style 6 paints the theme's button instead of falling back to
        // NonThemeStyle.
        f.theme = QApplication::style();
        const QImage normal = render(f);
        f.state = 3;
        EXPECT_NE(render(f), normal);
    }
    // Style 11 is past the known styles and must leave every pixel transparent; ASSERT stops at
    // the first painted pixel.
    const QImage none = render(customFace(11, 1, grey(150)));
    for (int y = 0; y < none.height(); ++y)
        for (int x = 0; x < none.width(); ++x)
            ASSERT_EQ(qAlpha(none.pixel(x, y)), 0) << x << "," << y;
}

TEST(SkinButtonFaces, Style10FocusedNormalButtonShowsTheHotPicture)
{
    SkinButtonFace f = customFace(10, 2, grey(150));
    const QImage hot = render(f);
    f.state = 1;
    const QImage normal = render(f);
    f.focused = true;
    // In the normal state, focus alone makes style 10 render exactly the hot image.
    EXPECT_EQ(render(f), hot);
    EXPECT_NE(normal, hot);
}

TEST(SkinButtonFaces, Style0MarksFocusOnlyWhenShowFocusIsOn)
{
    SkinButtonFace f = customFace(0, 1, grey(150));
    const QImage plain = render(f);
    f.focused = true;
    EXPECT_EQ(render(f), plain) << "ShowFocus is off";
    f.showFocus = true;
    EXPECT_NE(render(f), plain);
    f.style = 7;
    const QImage style7 = render(f);
    f.focused = false;
    EXPECT_EQ(render(f), style7) << "only style 0 draws the focus mark";
}

TEST(SkinButtonFaces, Style6FallsBackToNonThemeStyle)
{
    SkinButtonFace f = customFace(6, 1, grey(150));
    f.nonThemeStyle = 8;
    EXPECT_EQ(SkinButtonPainter::effectiveStyle(f), 8);
    f.nonThemeStyle = 6;
    EXPECT_EQ(SkinButtonPainter::effectiveStyle(f), 0) << "a fallback to itself would paint nothing";
    f.theme = QApplication::style();
    EXPECT_EQ(SkinButtonPainter::effectiveStyle(f), 6);
}

TEST(SkinButtonFaces, CaptionColourFollowsTheState)
{
    const quint32 font = rgb(255, 0, 0);
    const quint32 fontHighlight = rgb(0, 0, 255);
    struct Case {
        int state;
        quint32 expected;
    };
    const Case cases[]
        = { { 1, font }, { 2, font }, { 5, font }, { 3, fontHighlight }, { 4, SystemColors::color(17) } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        SkinButtonFace f;
        f.size = QSize(80, 30);
        // Style 99 paints no face, so every opaque pixel belongs to the caption.
        f.style = 99;
        f.state = c.state;
        f.caption = u"MMMM"_s;
        f.font.setPixelSize(20);
        f.font.setBold(true);
        f.fontColor = font;
        f.fontHighlightColor = fontHighlight;
        const QImage img = render(f);
        int expected = 0;
        int others = 0;
        for (int y = 0; y < img.height(); ++y) {
            for (int x = 0; x < img.width(); ++x) {
                const QColor px = img.pixelColor(x, y);
                // Antialiased glyph edges are blended and partly transparent, so only fully opaque
                // pixels are counted.
                if (px.alpha() != 255)
                    continue;
                (SkinButtonShade::fromQColor(px) == c.expected ? expected : others)++;
            }
        }
        // More than 20 matches shows the caption was drawn, and no others shows that no pixel used
        // a different colour.
        EXPECT_GT(expected, 20);
        EXPECT_EQ(others, 0);
    }
}

QImage maskedTestIcon()
{
    // A magenta background with one dark pixel at (5, 5) and one light pixel at (6, 5) gives
    // masking and greying three known colours to check.
    QImage icon(16, 16, QImage::Format_RGB32);
    icon.fill(QColor(255, 0, 255));
    icon.setPixelColor(5, 5, QColor(10, 20, 30));
    icon.setPixelColor(6, 5, QColor(250, 250, 250));
    return icon;
}

TEST(SkinButtonIcons, MaskColourIsTransparentAndDisabledIconsAreGrey)
{
    const QImage icon = maskedTestIcon();
    // The arguments are the icon, whether to mask, the mask colour and whether to grey; masked
    // magenta becomes alpha 0 while the other pixels keep their colour.
    const QImage masked = SkinButtonPainter::preparedIcon(icon, true, 0xFF00FF, false);
    EXPECT_EQ(qAlpha(masked.pixel(0, 0)), 0);
    EXPECT_EQ(masked.pixelColor(5, 5), QColor(10, 20, 30));
    const QImage unmasked = SkinButtonPainter::preparedIcon(icon, false, 0xFF00FF, false);
    EXPECT_EQ(unmasked.pixelColor(0, 0), QColor(255, 0, 255));
    const QImage grey = SkinButtonPainter::preparedIcon(icon, true, 0xFF00FF, true);
    EXPECT_EQ(qAlpha(grey.pixel(0, 0)), 0);
    // Greying turns (10, 20, 30) into 64 and (250, 250, 250) into 224, and masked pixels stay
    // transparent.
    EXPECT_EQ(grey.pixelColor(5, 5), QColor(64, 64, 64));
    EXPECT_EQ(grey.pixelColor(6, 5), QColor(224, 224, 224));
}

TEST(SkinButtonIcons, IconSitsByIconAlignAndMovesWhenPressed)
{
    SkinButtonFace f = customFace(8, 1, grey(100));
    f.icon = maskedTestIcon();
    f.useMaskColor = true;
    f.maskColor = 0xFF00FF;
    f.iconAlign = 1;
    // With IconAlign 1 on the 40 x 20 face, the icon sits at the margin x = 4 and is centred
    // vertically at (20 - 16) / 2 = 2.
    EXPECT_EQ(SkinButtonPainter::iconRect(f), QRect(4, 2, 16, 16));
    EXPECT_EQ(render(f).pixelColor(4 + 5, 2 + 5), QColor(10, 20, 30));
    f.state = 3;
    // Pressing shifts the icon one pixel right and down, and its dark pixel moves with it.
    EXPECT_EQ(SkinButtonPainter::iconRect(f), QRect(5, 3, 16, 16));
    EXPECT_EQ(render(f).pixelColor(5 + 5, 3 + 5), QColor(10, 20, 30));
    f.state = 4;
    // Disabled state 4 draws the icon greyed at the unpressed position.
    EXPECT_EQ(render(f).pixelColor(4 + 5, 2 + 5), QColor(64, 64, 64));
}

TEST(SkinButtonIcons, NoIconIsDrawnAtANonPositiveSize)
{
    SkinButtonFace f = customFace(99, 1, grey(100));
    f.icon = maskedTestIcon();
    for (int size : { 0, -16 }) {
        SCOPED_TRACE(size);
        f.iconSize = size;
        // A size of 0 or below gives an empty rect and leaves the image identical to a fresh
        // transparent one.
        EXPECT_TRUE(SkinButtonPainter::iconRect(f).isEmpty());
        const QImage img = render(f);
        EXPECT_EQ(img, [&] {
            QImage empty(img.size(), img.format());
            empty.fill(Qt::transparent);
            return empty;
        }());
    }
}

TEST(SkinButtonIcons, PaintIconGrayscaleDrawsOnlyWhereItCan)
{
    QImage target(32, 32, QImage::Format_ARGB32);
    target.fill(Qt::transparent);
    QPainter idle;
    // A painter with no device returns false, and so does a null image.
    EXPECT_FALSE(SkinButtonPainter::paintIconGrayscale(idle, maskedTestIcon()));
    QPainter p(&target);
    EXPECT_FALSE(SkinButtonPainter::paintIconGrayscale(p, QImage()));
    // The 16 x 16 icon is scaled into the 32 x 32 target, so each icon pixel covers a 2 x 2 block.
    EXPECT_TRUE(SkinButtonPainter::paintIconGrayscale(p, maskedTestIcon(), 0, 0, 32, 32));
    p.end();
    // Scaled to 32 x 32, icon pixel (5, 5) covers (10..11, 10..11).
    EXPECT_EQ(target.pixelColor(10, 10), QColor(64, 64, 64));
    EXPECT_EQ(target.pixelColor(0, 0), QColor(128, 128, 128)) << "magenta has no mask here: a dark grey";
}

} // namespace
