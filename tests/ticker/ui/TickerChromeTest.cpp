/*
 * Checks how TickerChrome paints the ticker's frame and colours its parts. Frame tests paint a
 * frame onto a black image of the window's size and read single pixels, so each pixel equal to
 * Window or Accent was painted by paintFrame. The fixture builds real panels and skin buttons
 * under one parent widget and hands them to TickerChrome as Parts. repaint derives an accent and a
 * shade from the window colour, and chooseType moves the mark between the three type buttons.
 */
#include "ticker/ui/TickerChrome.h"

#include "ticker/ui/ChromePanel.h"
#include "toolkit/ColorNumber.h"
#include "toolkit/cColor.h"
#include "toolkit/ui/SkinButton.h"

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr qint32 WindowColor = 16770790; // red 230, green 230, blue 255
const QColor Window(230, 230, 255);
const QColor Accent(200, 0, 0);

// frame.window sets the image size, so every pixel a test reads must lie inside it.
QImage framed(const TickerChrome::Frame& frame)
{
    QImage image(frame.window, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    TickerChrome::paintFrame(painter, frame, Window, Accent);
    return image;
}

TEST(TickerChromeTest, FrameRunsBelowTheTopBarAndAroundTheBottom)
{
    TickerChrome::Frame frame;
    frame.window = QSize(100, 60);
    frame.topBarHeight = 20;
    const QImage image = framed(frame);
    EXPECT_EQ(image.pixelColor(0, 19), Window); // the top bar covers the frame's top
    // Rows 0 to 19 belong to the top bar, so row 20 is the frame's first row; the sides run in
    // columns 0 and 99 and the bottom line is row 59.
    for (const QPoint at : { QPoint(0, 20), QPoint(0, 59), QPoint(99, 20), QPoint(99, 40), QPoint(50, 59) })
        EXPECT_EQ(image.pixelColor(at), Accent) << at.x() << "," << at.y();
    EXPECT_EQ(image.pixelColor(50, 30), Window);
    // Row 58 is still the window colour, so the bottom line is one pixel high.
    EXPECT_EQ(image.pixelColor(50, 58), Window);
}

TEST(TickerChromeTest, ShapeVertEndsWhereTheBottomBarBegins)
{
    TickerChrome::Frame frame;
    frame.window = QSize(100, 60);
    frame.topBarHeight = 20;
    frame.shapeVert = QRect(6, 30, 88, 25);
    const struct {
        const char* name;
        std::optional<int> bottomBarTop;
        int bottom; // the row of the shape's bottom line
    } cases[] = { { "bar hidden", std::nullopt, 55 }, { "bar shown", 40, 41 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frame.bottomBarTop = c.bottomBarTop;
        const QImage image = framed(frame);
        // Its sides cover the shape's columns, 6 to 93.
        EXPECT_EQ(image.pixelColor(5, 35), Window);
        EXPECT_EQ(image.pixelColor(6, 35), Accent);
        EXPECT_EQ(image.pixelColor(93, 35), Accent);
        EXPECT_EQ(image.pixelColor(94, 35), Window);
        EXPECT_EQ(image.pixelColor(50, 30), Accent);
        EXPECT_EQ(image.pixelColor(50, c.bottom), Accent);
        EXPECT_EQ(image.pixelColor(50, c.bottom - 1), Window);
        // Nothing below the bottom line is painted, even at the shape's left column.
        EXPECT_EQ(image.pixelColor(6, c.bottom + 1), Window);
    }
}

class TickerChromeParts : public ::testing::Test {
protected:
    // The fixture marks the third type button as chosen, so tests can tell the marked style from
    // the plain one.
    TickerChromeParts()
    {
        for (std::size_t i = 0; i < types.size(); ++i)
            types[i] = TickerChrome::makeButton(u"cmdEvtType%1"_s.arg(i), &window, StyleTab);
        types[2]->setValue(true);
    }

    TickerChrome::Parts parts()
    {
        // The braces follow the order of Parts' members; the last pair is the scroll and close
        // buttons.
        return { topBar, container, bottom, scrollBox, types, options, { scroll, close } };
    }

    QWidget window;
    ChromePanel* topBar = new ChromePanel(u"picTopBar"_s, &window);
    ChromePanel* container = new ChromePanel(u"picContainer"_s, &window);
    ChromePanel* bottom = new ChromePanel(u"picBottom"_s, &window);
    ChromePanel* scrollBox = new ChromePanel(u"picButnsContainer"_s, &window);
    std::array<SkinButton*, 3> types {};
    SkinButton* options = TickerChrome::makeButton(u"cmdOptions"_s, &window, StyleSoft);
    SkinButton* scroll = TickerChrome::makeButton(u"cmdStop"_s, &window, StyleRounded);
    SkinButton* close = TickerChrome::makeButton(u"cmdClose"_s, &window, StyleSoft);
};

TEST_F(TickerChromeParts, RepaintColoursEveryPartFromTheWindowColour)
{
    cColor model;
    // SetColor runs before each darken so both factors start from the window colour.
    model.SetColor(WindowColor);
    const quint32 accent = model.darken(0.5f);
    model.SetColor(WindowColor);
    const quint32 shade = model.darken(0.8f);
    EXPECT_EQ(TickerChrome::accentOf(WindowColor), accent);
    EXPECT_EQ(TickerChrome::shadeOf(WindowColor), shade);

    TickerChrome chrome(parts());
    // repaint returns the accent it used, which later checks and chooseType compare against.
    EXPECT_EQ(chrome.repaint(WindowColor, TickerMode::Vertical), accent);
    for (SkinButton* b : { scroll, close }) {
        EXPECT_EQ(b->BackColor(), shade);
        EXPECT_EQ(b->HighlightColor(), quint32(WindowColor));
    }
    EXPECT_EQ(options->BackColor(), quint32(WindowColor));
    EXPECT_EQ(options->HighlightColor(), quint32(WindowColor));
    // The chosen type button stands out in the accent; the others are plain.
    EXPECT_EQ(types[2]->BackColor(), types[2]->HighlightColor());
    EXPECT_EQ(types[2]->FontColor(), accent);
    for (SkinButton* b : { types[0], types[1] }) {
        EXPECT_EQ(b->BackColor(), quint32(WindowColor));
        EXPECT_EQ(b->FontColor(), 0U);
    }
    for (SkinButton* b : types)
        EXPECT_EQ(b->FontHighlightColor(), accent);
}

TEST_F(TickerChromeParts, ChoosingATypeMovesTheMark)
{
    TickerChrome chrome(parts());
    const quint32 accent = chrome.repaint(WindowColor, TickerMode::Vertical);
    // chooseType takes the window colour and accent from the caller rather than deriving them
    // again.
    chrome.chooseType(0, WindowColor, accent);
    EXPECT_TRUE(types[0]->Value());
    EXPECT_FALSE(types[1]->Value());
    EXPECT_FALSE(types[2]->Value());
    EXPECT_EQ(types[0]->FontColor(), accent);
    // The button that lost the mark goes back to the plain window background and a font colour of
    // 0.
    EXPECT_EQ(types[2]->BackColor(), quint32(WindowColor));
    EXPECT_EQ(types[2]->FontColor(), 0U);
}

TEST(TickerChromeTest, ButtonsShowOnlyTheirIcon)
{
    QWidget parent;
    SkinButton* button = TickerChrome::makeButton(u"cmdClose"_s, &parent, StyleSoft);
    EXPECT_EQ(button->objectName(), u"cmdClose"_s);
    EXPECT_EQ(button->parent(), &parent);
    EXPECT_TRUE(button->UseCustomColors());
    EXPECT_TRUE(button->UseMaskColor());
    // A skin button must use custom colours and this mask colour for only its icon to show.
    EXPECT_EQ(button->MaskColor(), 0xFF00FFU);
}

} // namespace
