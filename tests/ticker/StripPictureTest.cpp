/*
 * Checks a drawing surface measured in twips that keeps a pixel image only as large as what has
 * been drawn, capped at MaxImageSide pixels per side, and paints it at Left and Top with BackColor
 * wherever nothing is kept. The fixture pins the scale at 15 twips per pixel, so every test sizes
 * pictures as pixels times 15. picture() builds a black-on-white surface, and row() reads one line
 * of the kept image as 'x' for ink and '.' for background. The tests cover measuring and drawing
 * text, clipping, lines, rounded boxes, Cls and paint, each checked against exact pixels.
 */
#include "ticker/StripPicture.h"

#include "toolkit/Twips.h"

#include <QFontMetrics>
#include <QPainter>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

class StripPictureTest : public ::testing::Test {
protected:
    // 15 twips per pixel keeps the sizes in these tests whole: 400 pixels are 6000 twips, and
    // 29000 twips give 1933 pixels.
    void SetUp() override { Twips::setPerPixelForTesting(15); }
    void TearDown() override { Twips::setPerPixelForTesting(0); }

    /** A picture of the given pixel size, black on white. */
    static StripPicture picture(int width, int height)
    {
        StripPicture pic;
        pic.setWidth(width * 15.0);
        pic.setHeight(height * 15.0);
        pic.ForeColor = Qt::black;
        pic.BackColor = Qt::white;
        return pic;
    }

    /** The colours of one row of the kept drawing from x0 to x1 (exclusive), 'x' where ink, '.' where BackColor.
     */
    static std::string row(const StripPicture& pic, int y, int x0, int x1)
    {
        std::string out;
        for (int x = x0; x < x1; ++x) {
            // Pixels past the kept image read as background, since the image may be smaller than
            // the picture it belongs to.
            const bool inside = x < pic.image().width() && y < pic.image().height();
            // Comparing with BackColor rather than a fixed colour lets red and blue ink read as
            // 'x' too.
            out += inside && pic.image().pixelColor(x, y) != pic.BackColor ? 'x' : '.';
        }
        return out;
    }
};

TEST_F(StripPictureTest, ScaleSizeFollowsTwipsAndNothingIsAllocatedBeforeDrawing)
{
    StripPicture pic;
    pic.setHeight(32000);
    pic.setWidth(29000);
    // 29000 / 15 = 1933.33 and 32000 / 15 = 2133.33, and both come back as whole pixels with the
    // fraction dropped, 1933 and 2133.
    EXPECT_EQ(pic.ScaleWidth(), 1933);
    EXPECT_EQ(pic.ScaleHeight(), 2133);
    pic.Cls();
    // As these tests use the flags, 0x420 only measures and returns the rectangle the text needs,
    // 0x20 draws on one line, and 0x410 measures with word wrapping.
    const QRect measured = pic.DrawText(u"Lunch  |  "_s, QRect(0, 0, 1933, 2133), 0x420);
    EXPECT_GT(measured.width(), 0);
    // Cls and a measuring call alone leave the image null.
    EXPECT_TRUE(pic.image().isNull());
}

TEST_F(StripPictureTest, DrawingAllocatesOnlyWhatItCovers)
{
    StripPicture pic = picture(16383, 2133);
    const QRect measured = pic.DrawText(u"9:30 am-10:30 am  Dentist  |  "_s, QRect(0, 0, 16383, 2133), 0x420);
    pic.DrawText(u"9:30 am-10:30 am  Dentist  |  "_s, measured, 0x20);
    // The image grows to cover the measured text's right and bottom but stays below twice that,
    // far short of the picture's 16383-pixel width.
    EXPECT_GE(pic.image().width(), StripPicture::gdiRight(measured));
    EXPECT_LT(pic.image().width(), 2 * StripPicture::gdiRight(measured));
    EXPECT_GE(pic.image().height(), StripPicture::gdiBottom(measured));
    EXPECT_LT(pic.image().height(), 2 * StripPicture::gdiBottom(measured));
}

TEST_F(StripPictureTest, ATallDrawingRedrawnAsALongThinStripKeepsNoTallImage)
{
    StripPicture pic = picture(400, 3000);
    pic.Line(0, 2990, 300, 2990, Qt::black);
    pic.Cls();
    // The picture is resized only after Cls has cleared the tall drawing.
    pic.setHeight(15 * 15);
    pic.setWidth(16383 * 15);
    pic.Line(16000, 3, 16300, 3, Qt::black);
    // The height follows the new 15-pixel size, so nothing of the 3000-pixel image is kept.
    EXPECT_EQ(pic.image().height(), 15);
    // The line from 16000 to 16300 inks 16000 through 16299, which is 300 pixels, with two
    // background pixels on each side.
    EXPECT_EQ(row(pic, 3, 15998, 16302), ".." + std::string(300, 'x') + "..");
}

// A picture of hundreds of thousands of pixels (one giant entry) keeps its drawing only up to the image limit
// either way; beyond, it shows its background.
TEST_F(StripPictureTest, KeptDrawingStopsAtTheImageLimit)
{
    constexpr int Limit = StripPicture::MaxImageSide;
    const struct {
        const char* name;
        QSize size;
        QLine line;
    } cases[] = {
        { "wide", { 400000, 20 }, { 0, 5, 399999, 5 } },
        { "tall", { 373, 300000 }, { 7, 0, 7, 299999 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StripPicture pic = picture(c.size.width(), c.size.height());
        pic.Line(c.line.x1(), c.line.y1(), c.line.x2(), c.line.y2(), Qt::black);
        // Only the long side is checked. The wide case has a nonzero dx, so its width must equal
        // the limit; the tall case checks its height.
        EXPECT_EQ(c.line.dx() ? pic.image().width() : pic.image().height(), Limit);
        const QPoint lastKept = c.line.dx() ? QPoint(Limit - 1, 5) : QPoint(7, Limit - 1);
        EXPECT_EQ(pic.image().pixelColor(lastKept), QColor(Qt::black));
        // Drawn again far beyond the limit, nothing more is kept.
        pic.Cls();
        // This redraws only the last ten pixels of the line, all beyond the limit, and the image
        // must still not grow past the limit in either direction.
        pic.Line(c.line.x2() - 10, c.line.y2() - (c.line.dx() ? 0 : 10), c.line.x2(), c.line.y2(), Qt::black);
        EXPECT_LE(pic.image().width(), Limit);
        EXPECT_LE(pic.image().height(), Limit);
        // Painted, the part beyond the limit shows the background.
        pic.Left = -15.0 * (Limit - 2) * (c.line.dx() ? 1 : 0);
        pic.Top = -15.0 * (Limit - 2) * (c.line.dx() ? 0 : 1);
        // The second Cls erased the kept ink, so the full line is drawn again before painting.
        pic.Cls();
        pic.Line(c.line.x1(), c.line.y1(), c.line.x2(), c.line.y2(), Qt::black);
        QImage target(20, 20, QImage::Format_RGB32);
        target.fill(Qt::red);
        QPainter painter(&target);
        pic.paint(painter);
        painter.end();
        const QPoint kept = c.line.dx() ? QPoint(1, 5) : QPoint(7, 1);
        const QPoint beyond = c.line.dx() ? QPoint(2, 5) : QPoint(7, 2);
        EXPECT_EQ(target.pixelColor(kept), QColor(Qt::black));
        EXPECT_EQ(target.pixelColor(beyond), QColor(Qt::white));
    }
}

TEST_F(StripPictureTest, MeasuringHandlesAmpersandPrefixesAndKeepsTheTopLeft)
{
    StripPicture pic = picture(2000, 200);
    // Expected sizes come from the picture's own font.
    const QFontMetrics fm(pic.Font);
    struct Case {
        QString text;
        QString shown;
    } const cases[] = {
        { u"Tom && Jerry"_s, u"Tom & Jerry"_s },
        { u"&Call"_s, u"Call"_s },
        { u"a&&&b"_s, u"a&b"_s },
        { u"plain  |  "_s, u"plain  |  "_s },
    };
    // In these cases a doubled ampersand shows as one, a single one before a letter disappears,
    // and in "a&&&b" the pair gives "&" while the third ampersand is dropped before b.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // The call is given a 10 by 10 rectangle at (40, 7). The result keeps that corner and
        // takes the text's width and one line's height.
        const QRect r = pic.DrawText(c.text, QRect(40, 7, 10, 10), 0x420);
        EXPECT_EQ(r.topLeft(), QPoint(40, 7));
        EXPECT_EQ(r.width(), fm.boundingRect(QRect(), Qt::TextSingleLine, c.shown).width());
        EXPECT_EQ(r.height(), fm.height());
    }
}

TEST_F(StripPictureTest, WordBreakMeasuresWithinTheRectangleWidth)
{
    StripPicture pic = picture(400, 2000);
    const QFontMetrics fm(pic.Font);
    const QString text = u"alpha beta gamma delta epsilon zeta eta theta"_s;
    // This is just wide enough for "epsilon zeta" plus 2 pixels, so wrapping must break the text
    // into several lines.
    const int narrow = fm.horizontalAdvance(u"epsilon zeta"_s) + 2;
    // Wrapping keeps the width at or under the rectangle's and needs at least three lines for
    // these eight words.
    const QRect wrapped = pic.DrawText(text, QRect(17, 30, narrow, 10), 0x410);
    EXPECT_EQ(wrapped.topLeft(), QPoint(17, 30));
    EXPECT_LE(wrapped.width(), narrow);
    EXPECT_GE(wrapped.height(), 3 * fm.height());
    // Without wrapping, the same text runs past the narrow width on a single line.
    const QRect single = pic.DrawText(text, QRect(17, 30, narrow, 10), 0x420);
    EXPECT_GT(single.width(), narrow);
    EXPECT_EQ(single.height(), fm.height());
}

TEST_F(StripPictureTest, AmpersandShowsAsItDoesOnScreen)
{
    const auto ink = [](const QString& text) {
        // The lambda measures first, then draws into the measured rectangle, and copies the result
        // onto a 120 by 40 white canvas so that images with different kept sizes can be compared.
        StripPicture pic = picture(120, 40);
        const QRect r = pic.DrawText(text, QRect(0, 0, 120, 40), 0x420);
        pic.DrawText(text, r, 0x20);
        QImage shown(120, 40, QImage::Format_RGB32);
        shown.fill(Qt::white);
        QPainter painter(&shown);
        painter.drawImage(0, 0, pic.image());
        return shown;
    };
    // The same text drawn without any prefix processing.
    const auto plain = [&ink](const QString& text) {
        // This starts from the canvas ink gives for empty text, then draws with QPainter directly,
        // where an ampersand is plain text.
        QImage shown = ink(QString());
        QPainter painter(&shown);
        // A default StripPicture's Font is the same one picture() leaves in place.
        painter.setFont(StripPicture().Font);
        painter.setPen(Qt::black);
        painter.drawText(QRect(0, 0, 120, 40), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
        return shown;
    };
    EXPECT_EQ(ink(u"A && B"_s), plain(u"A & B"_s));
    EXPECT_EQ(ink(u"xy"_s), plain(u"xy"_s));
    // Only prefix processing underlines the letter after a single ampersand. So "&xy" differs from
    // plain "xy", and also from "x&y", where the y is underlined instead.
    EXPECT_NE(ink(u"&xy"_s), plain(u"xy"_s)) << "the x must be underlined";
    EXPECT_NE(ink(u"&xy"_s), ink(u"x&y"_s));
}

TEST_F(StripPictureTest, DrawingIsClippedToTheRectangle)
{
    StripPicture pic = picture(300, 40);
    // Sixteen W's are far wider than the 20-pixel box from x 10 to 30, so the ink must stop at
    // both sides.
    pic.DrawText(u"WWWWWWWWWWWWWWWW"_s, QRect(10, 0, 20, 30), 0x20);
    std::string all;
    for (int y = 0; y < pic.image().height(); ++y) {
        const std::string r = row(pic, y, 0, 300);
        all += r;
        EXPECT_EQ(r.substr(0, 10), std::string(10, '.'));
        EXPECT_EQ(r.substr(30), std::string(270, '.'));
    }
    // Without this check, an image with no ink at all would pass the clipping checks.
    EXPECT_NE(all.find('x'), std::string::npos) << "nothing drawn at all";
}

TEST_F(StripPictureTest, LinesLeaveOutTheirEndPoint)
{
    StripPicture pic = picture(20, 10);
    // The end point is left out: a line from 2 to 9 inks 2 through 8, seven pixels.
    pic.Line(2, 1, 9, 1, Qt::red);
    // A zero-length line inks nothing, since its only point is its end point.
    pic.Line(3, 3, 3, 3, Qt::red);
    // Drawn right to left, the line inks 12 down to 6 and leaves out its end point, 5.
    pic.Line(12, 6, 5, 6, Qt::red);
    EXPECT_EQ(row(pic, 1, 0, 12), "..xxxxxxx...");
    EXPECT_EQ(row(pic, 3, 0, 12), "............");
    EXPECT_EQ(row(pic, 6, 0, 14), "......xxxxxxx.");
    // Lines use the colour passed in, not ForeColor, which is black here.
    EXPECT_EQ(pic.image().pixelColor(2, 1), QColor(Qt::red));
}

TEST_F(StripPictureTest, RoundRectOutlinesTheBoxWithoutItsRightAndBottomEdges)
{
    StripPicture pic = picture(20, 12);
    pic.ForeColor = Qt::blue;
    // The box runs from (2, 1) to (10, 8) with a corner size of 2. Ink lands on columns 2 and 9
    // and rows 1 and 7, none on column 10 or row 8, with straight edges between the rounded
    // corners.
    pic.RoundRect(2, 1, 10, 8, 2, 2);
    EXPECT_EQ(row(pic, 4, 0, 12), "..x......x..");
    EXPECT_EQ(row(pic, 1, 4, 8), "xxxx");
    EXPECT_EQ(row(pic, 7, 4, 8), "xxxx");
    EXPECT_EQ(row(pic, 8, 0, 12), "............");
    // The outline uses ForeColor.
    EXPECT_EQ(pic.image().pixelColor(2, 4), QColor(Qt::blue));
}

TEST_F(StripPictureTest, ClsClearsTheDrawing)
{
    StripPicture pic = picture(20, 10);
    pic.Line(0, 2, 10, 2, Qt::black);
    // BackColor is changed after drawing, so Cls fills with yellow, and row() now reads yellow as
    // '.'.
    pic.BackColor = Qt::yellow;
    pic.Cls();
    EXPECT_EQ(row(pic, 2, 0, 12), "............");
    EXPECT_EQ(pic.image().pixelColor(0, 2), QColor(Qt::yellow));
}

TEST_F(StripPictureTest, PaintShowsTheDrawingAtItsPositionAndBackColorBeyond)
{
    StripPicture pic = picture(30, 6);
    pic.BackColor = Qt::green;
    pic.Line(0, 0, 3, 0, Qt::black);
    // These are 5 and 2 pixels expressed in twips at 15 per pixel.
    pic.Left = 5 * 15;
    pic.Top = 2 * 15;
    QImage target(50, 12, QImage::Format_RGB32);
    target.fill(Qt::white);
    QPainter painter(&target);
    pic.paint(painter);
    painter.end();
    EXPECT_EQ(target.pixelColor(4, 2), QColor(Qt::white));
    // The line from 0 to 3 inks image pixels 0 through 2, which show at target x 5 to 7 on row 2.
    EXPECT_EQ(target.pixelColor(5, 2), QColor(Qt::black));
    EXPECT_EQ(target.pixelColor(7, 2), QColor(Qt::black));
    // Undrawn parts of the picture show BackColor, even where the image kept nothing.
    EXPECT_EQ(target.pixelColor(8, 2), QColor(Qt::green));
    // The picture covers target x 5 to 34 and y 2 to 7. (34, 7) is its last pixel, while (35, 7)
    // and (10, 8) lie outside it and keep the target's white.
    EXPECT_EQ(target.pixelColor(34, 7), QColor(Qt::green));
    EXPECT_EQ(target.pixelColor(35, 7), QColor(Qt::white));
    EXPECT_EQ(target.pixelColor(10, 8), QColor(Qt::white));
}

} // namespace
