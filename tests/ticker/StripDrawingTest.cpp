#include "ticker/StripDrawing.h"

#include "toolkit/Twips.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

/** Entries of one block, in order. */
DayEntries entriesOf(DayEntry::Kind kind, bool allDay, const QStringList& texts)
{
    DayEntries entries;
    for (const QString& text : texts) {
        DayEntry entry;
        entry.kind = kind;
        entry.allDay = allDay;
        entry.text = text;
        entries.push_back(entry);
    }
    return entries;
}

/** The day of the given untimed events, timed events and to-dos, in display order. */
DayEntries day(const QStringList& untimed, const QStringList& timed, const QStringList& other)
{
    DayEntries entries = entriesOf(DayEntry::Kind::Event, true, untimed);
    for (const DayEntry& entry : entriesOf(DayEntry::Kind::Event, false, timed))
        entries.push_back(entry);
    for (const DayEntry& entry : entriesOf(DayEntry::Kind::ToDo, true, other))
        entries.push_back(entry);
    return entries;
}

/** The line of the horizontal strip for the texts: each followed by the separator. */
QString stripLine(const QStringList& texts)
{
    QString line;
    for (const QString& text : texts)
        line += text + StripDrawing::ItemSeparator;
    return line;
}

const QColor RuleColor(0xE5, 0xE5, 0xE4);
const QColor Accent(0x20, 0x40, 0xC0);

class StripDrawingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Twips::setPerPixelForTesting(15);
        m_state.picText.Font = QFont(u"DejaVu Sans"_s, 9);
        m_state.picText.ForeColor = Qt::black;
        m_state.picText.BackColor = Qt::white;
    }
    void TearDown() override { Twips::setPerPixelForTesting(0); }

    void drawVertical(const DayEntries& entries, int widthPixels = 300)
    {
        m_state.picText.setWidth(widthPixels * 15.0);
        StripDrawing(m_state, TickerMode::Vertical, AccentNumber).DrawStrip(m_state.picText, entries);
    }

    void drawVertical(const QStringList& untimed, const QStringList& timed, const QStringList& other)
    {
        drawVertical(day(untimed, timed, other));
    }

    void drawHorizontal(const QStringList& texts)
    {
        StripDrawing(m_state, TickerMode::Horizontal, AccentNumber).DrawStrip(m_state.picText, day({}, {}, texts));
    }

    static constexpr qint32 AccentNumber = 0xC04020; // Accent, red in the low byte

    /** The strip as it shows: the picture's whole scale size. */
    QImage shown() const
    {
        QImage image(std::max(m_state.picText.ScaleWidth(), 1), std::max(m_state.picText.ScaleHeight(), 1),
            QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        m_state.picText.paint(painter);
        return image;
    }

    /** Rows whose pixels from x = 11 to the strip's width - 14 are all rule colour, with none beside. */
    static std::vector<int> ruleRows(const QImage& image)
    {
        std::vector<int> rows;
        const int last = image.width() - 14;
        for (int y = 0; y < image.height(); ++y) {
            bool full = image.pixelColor(10, y) != RuleColor && image.pixelColor(last + 1, y) != RuleColor;
            for (int x = 11; full && x <= last; ++x)
                full = image.pixelColor(x, y) == RuleColor;
            if (full)
                rows.push_back(y);
        }
        return rows;
    }

    /** Bounding box of the pixels of one colour within the area. */
    static QRect bounds(const QImage& image, const QColor& color, const QRect& area)
    {
        QRect box;
        for (int y = area.top(); y <= area.bottom() && y < image.height(); ++y)
            for (int x = area.left(); x <= area.right() && x < image.width(); ++x)
                if (image.pixelColor(x, y) == color)
                    box |= QRect(x, y, 1, 1);
        return box;
    }

    /** Bounding box of the text pixels (neither background, rule nor check box) within the area. */
    static QRect inkBounds(const QImage& image, const QRect& area)
    {
        QRect box;
        for (int y = area.top(); y <= area.bottom() && y < image.height(); ++y)
            for (int x = area.left(); x <= area.right() && x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c != Qt::white && c != RuleColor && c != Accent)
                    box |= QRect(x, y, 1, 1);
            }
        return box;
    }

    /** Number of text pixels (neither background nor rule) within the rows. */
    static int ink(const QImage& image, int fromRow, int toRow)
    {
        int count = 0;
        for (int y = fromRow; y < toRow; ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                count += c != Qt::white && c != RuleColor;
            }
        return count;
    }

    QFontMetrics metrics() const { return QFontMetrics(m_state.picText.Font); }
    QFont boldFont() const
    {
        QFont font = m_state.picText.Font;
        font.setBold(true);
        return font;
    }
    /** Height of the text "x" as the strip measures a line. */
    int lineHeight() const { return metrics().boundingRect(QRect(), Qt::TextSingleLine, u"x"_s).height(); }

    TickerState m_state;
};

TEST_F(StripDrawingTest, HorizontalLineSizesTheStripAndResetsTheLongStrip)
{
    m_state.FirstDrawn = 3;
    m_state.DrawnWidth = 900;
    m_state.RightEnd = 4000;
    m_state.LongStrip = true;
    const QStringList texts { u"Fair"_s, u"9:30 am-10:30 am  Dentist"_s, u"Milk"_s };
    const QString line = stripLine(texts);
    drawHorizontal(texts);

    EXPECT_FALSE(m_state.LongStrip);
    EXPECT_EQ(m_state.FirstDrawn, 0);
    EXPECT_EQ(m_state.DrawnWidth, 0);
    EXPECT_EQ(m_state.RightEnd, 0);
    EXPECT_NEAR(m_state.picText.width(), 15.0 * metrics().horizontalAdvance(line), 15);
    EXPECT_DOUBLE_EQ(m_state.picText.height(), 15.0 * lineHeight());
    const QImage image = shown();
    const QRect text = inkBounds(image, image.rect());
    EXPECT_LE(text.left(), 2);
    // The last bar sits two spaces before the end of the strip.
    EXPECT_NEAR(text.right(), image.width() - metrics().horizontalAdvance(u"  "_s), 3);
    // The items the long strip would walk: one per entry, each with its separator and its own width.
    ASSERT_EQ(m_state.Items.size(), 3);
    for (qsizetype i = 0; i < 3; ++i) {
        EXPECT_EQ(m_state.Items[i].Text, texts[i] + u"  |  "_s);
        EXPECT_NEAR(m_state.Items[i].Width, metrics().horizontalAdvance(m_state.Items[i].Text), 1);
    }
}

// The items' widths are measured in the strip's font, as the text is drawn: "&&" is one ampersand wide.
TEST_F(StripDrawingTest, ItemWidthIsTheShownTextInTheStripFont)
{
    for (const int size : { 8, 12, 20 }) {
        SCOPED_TRACE(size);
        m_state.picText.Font.setPointSize(size);
        const TickerItems items = StripDrawing::stripItems(day({}, {}, { u"Fish && chips"_s }), m_state.picText);
        ASSERT_EQ(items.size(), 1);
        EXPECT_EQ(items[0].Text, u"Fish && chips  |  "_s);
        const int shown = metrics().horizontalAdvance(u"Fish & chips  |  "_s);
        EXPECT_NEAR(items[0].Width, shown, 1);
        EXPECT_GT(items[0].Width, metrics().horizontalAdvance(u"Fish"_s));
    }
}

TEST_F(StripDrawingTest, EmptyDayLeavesAClearedStrip)
{
    const struct {
        const char* name;
        TickerMode mode;
        double width, height;
    } cases[] = { { "horizontal", TickerMode::Horizontal, 29000, 32000 },
        { "vertical", TickerMode::Vertical, 300 * 15, 0 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_state.picText.setWidth(300 * 15);
        m_state.picText.setHeight(100);
        StripDrawing(m_state, c.mode, AccentNumber).DrawStrip(m_state.picText, {});
        EXPECT_DOUBLE_EQ(m_state.picText.width(), c.width);
        EXPECT_DOUBLE_EQ(m_state.picText.height(), c.height);
        const QImage image = shown();
        EXPECT_EQ(ink(image, 0, image.height()), 0);
    }
}

// An entry whose line on the strip (the entry and its separator) is exactly the given width in pixels, as the
// strip measures it.
QString entryOfWidth(StripPicture& picture, int pixels)
{
    const auto measure = [&](const QString& text) {
        return StripPicture::gdiRight(
            picture.DrawText(text + StripDrawing::ItemSeparator, QRect(0, 0, 100, 100), 0x420));
    };
    const int mWidth = measure(u"m"_s);
    for (int ms = pixels / mWidth; ms > pixels / mWidth - 40; --ms) {
        QString text(ms, u'm');
        while (measure(text) < pixels)
            text += u'i';
        if (measure(text) == pixels)
            return text;
    }
    return {};
}

TEST_F(StripDrawingTest, LineAtTheThresholdGoesToTheLongStrip)
{
    const struct {
        int pixels;
        bool longStrip;
    } cases[] = { { 16383, false }, { 16384, true } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pixels);
        const QString entry = entryOfWidth(m_state.picText, c.pixels);
        ASSERT_FALSE(entry.isEmpty());
        drawHorizontal({ entry });
        EXPECT_EQ(m_state.LongStrip, c.longStrip);
        if (c.longStrip) {
            // The long strip took over: its first window holds the item and its extent is tracked.
            EXPECT_EQ(m_state.LastDrawn, 0);
            EXPECT_GT(m_state.RightEnd, 0);
        } else {
            EXPECT_DOUBLE_EQ(m_state.picText.width(), c.pixels * 15.0);
            EXPECT_EQ(m_state.RightEnd, 0);
        }
    }
}

TEST_F(StripDrawingTest, TimedEntriesStandUnderRules)
{
    const int gap = int(std::nearbyint(metrics().boundingRect(QRect(), Qt::TextSingleLine, u"x"_s).width() / 2.0));
    const int line = lineHeight();
    drawVertical({}, { u"Dentist"_s, u"Lunch"_s }, {});
    const QImage image = shown();
    // Above each entry and below the last, then one empty line.
    EXPECT_EQ(ruleRows(image), (std::vector<int> { 0, gap + line, 2 * (gap + line) }));
    EXPECT_DOUBLE_EQ(m_state.picText.height(), 15.0 * 3 * (gap + line));
    EXPECT_GT(ink(image, 0, gap + line), 0);
    EXPECT_GT(ink(image, gap + line, 2 * (gap + line)), 0);
    EXPECT_EQ(ink(image, 2 * (gap + line), image.height()), 0);
    EXPECT_GE(inkBounds(image, image.rect()).left(), StripDrawing::Margin);
}

TEST_F(StripDrawingTest, RulesFollowTheUntimedBlock)
{
    drawVertical({ u"Fair"_s, u"Holiday"_s }, { u"Dentist"_s }, {});
    const QImage image = shown();
    const std::vector<int> rules = ruleRows(image);
    ASSERT_EQ(rules.size(), 2u);
    // Both untimed lines stand above the first rule.
    EXPECT_GE(rules[0], 2 * lineHeight());
    EXPECT_GT(ink(image, 0, rules[0]), 0);
    EXPECT_GT(ink(image, rules[0], rules[1]), 0);
}

TEST_F(StripDrawingTest, OnlyTheUntimedBlockIsBoldUnlessTheFontIs)
{
    for (const bool bold : { false, true }) {
        SCOPED_TRACE(bold ? "bold font" : "regular font");
        m_state.picText.Font.setBold(bold);
        drawVertical({ u"Same text"_s }, { u"Same text"_s }, {});
        EXPECT_EQ(m_state.picText.Font.bold(), bold);
        const QImage image = shown();
        const std::vector<int> rules = ruleRows(image);
        ASSERT_EQ(rules.size(), 2u);
        const int untimed = ink(image, 0, rules[0]);
        const int timed = ink(image, rules[0], rules[1]);
        if (bold)
            EXPECT_EQ(untimed, timed);
        else
            EXPECT_GT(untimed, timed * 11 / 10);
    }
}

TEST_F(StripDrawingTest, ToDosHaveCheckBoxesSizedByTheFont)
{
    for (const int size : { 8, 12, 20 }) {
        SCOPED_TRACE(size);
        m_state.picText.Font.setPointSize(size);
        drawVertical({}, {}, { u"Milk"_s, u"Eggs"_s });
        const QImage image = shown();
        EXPECT_TRUE(ruleRows(image).empty());
        const double h = lineHeight();
        const auto round = [](double v) { return int(std::nearbyint(v)); };
        for (const int top : { 0, int(h) }) {
            const QRect box = bounds(image, Accent, QRect(0, top, image.width(), int(h)));
            EXPECT_EQ(box,
                QRect(QPoint(StripDrawing::Margin, round(top + h / 8)),
                    QPoint(round(StripDrawing::Margin + h / 1.4) - 1, round(top + h / 1.4 + h / 8) - 1)));
        }
        const int indent = round(StripDrawing::Margin * 1.2 + h);
        const QRect text
            = inkBounds(image, QRect(round(StripDrawing::Margin + h / 1.4), 0, image.width(), image.height()));
        EXPECT_GE(text.left(), indent);
        EXPECT_LE(text.left(), indent + 3);
        EXPECT_DOUBLE_EQ(m_state.picText.height(), 15.0 * 2 * h);
        EXPECT_FALSE(m_state.picText.Font.bold());
    }
}

// A column taller than the picture's first height (32000 twips) is drawn to its end, not cut off there.
TEST_F(StripDrawingTest, ColumnTallerThanTheFirstHeightIsDrawnWhole)
{
    const int line = lineHeight();
    const int gap = int(std::nearbyint(metrics().boundingRect(QRect(), Qt::TextSingleLine, u"x"_s).width() / 2.0));
    QStringList entries;
    for (int i = 0; i < 300; ++i)
        entries.append(u"Entry %1"_s.arg(i));
    const struct {
        const char* name;
        QStringList untimed, timed, other;
        int lastTop, lastBottom; // rows of the last entry, counted up from the strip's bottom
    } cases[] = {
        { "untimed", entries, {}, {}, 2 * line, 0 }, // the last line break may end in an empty line
        { "timed", {}, entries, {}, 2 * (gap + line), gap + line },
        { "to-dos", {}, {}, entries, line, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        drawVertical(c.untimed, c.timed, c.other);
        ASSERT_GT(m_state.picText.height(), 32000);
        const QImage image = shown();
        EXPECT_GT(ink(image, image.height() - c.lastTop, image.height() - c.lastBottom), 0);
    }
}

TEST_F(StripDrawingTest, AmpersandUnderlinesTheNextCharacter)
{
    drawHorizontal({ u"xy"_s });
    const QImage plain = shown();
    drawHorizontal({ u"x&y"_s });
    const QImage marked = shown();
    ASSERT_EQ(marked.size(), plain.size());
    QRect changed;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            if (plain.pixel(x, y) != marked.pixel(x, y))
                changed |= QRect(x, y, 1, 1);
    // No ampersand is drawn: only a thin line under the y changes the picture.
    ASSERT_FALSE(changed.isEmpty());
    EXPECT_GE(changed.top(), metrics().ascent());
    EXPECT_LE(changed.height(), 2);
    EXPECT_GE(changed.left(), metrics().horizontalAdvance(u"x"_s) - 1);

    drawHorizontal({ u"R&&D"_s });
    EXPECT_NEAR(m_state.picText.width(), 15.0 * metrics().horizontalAdvance(u"R&D  |  "_s), 15);
}

// A text holding "---" is one entry, drawn whole: one rule above a timed one, one check box beside a to-do,
// and the same ink as a text without the dashes would take plus the dashes.
TEST_F(StripDrawingTest, TextHoldingDashesIsOneEntry)
{
    const int line = lineHeight();
    const int gap = int(std::nearbyint(metrics().boundingRect(QRect(), Qt::TextSingleLine, u"x"_s).width() / 2.0));
    drawVertical({}, { u"Call --- then"_s }, {});
    QImage image = shown();
    EXPECT_EQ(ruleRows(image), (std::vector<int> { 0, gap + line }));
    EXPECT_GT(inkBounds(image, image.rect()).width(), metrics().horizontalAdvance(u"Call --- the"_s) - 3);

    drawVertical({}, {}, { u"A---B"_s });
    image = shown();
    EXPECT_DOUBLE_EQ(m_state.picText.height(), 15.0 * line);
    const QRect box = bounds(image, Accent, image.rect());
    EXPECT_LT(box.height(), line);
    const QRect text = inkBounds(image, QRect(box.right() + 1, 0, image.width(), image.height()));
    EXPECT_NEAR(text.width(), metrics().boundingRect(u"A---B"_s).width(), 3);

    drawVertical({ u"A---B"_s }, {}, {});
    image = shown();
    EXPECT_NEAR(
        inkBounds(image, image.rect()).width(), QFontMetrics(boldFont()).boundingRect(u"A---B"_s).width(), 3);
}

// The blocks come from the entries' kinds: untimed events at the top, then timed events, then the rest.
TEST_F(StripDrawingTest, VerticalBlocksFollowTheEntriesKinds)
{
    DayEntries mixed = day({}, {}, { u"Milk"_s });
    mixed.push_back(day({ u"Fair"_s }, {}, {}).front());
    drawVertical(mixed);
    const QImage image = shown();
    // The untimed line stands first, with no check box beside it; the to-do follows with its box.
    EXPECT_GT(ink(image, 0, lineHeight()), 0);
    const QRect box = bounds(image, Accent, image.rect());
    EXPECT_GE(box.top(), lineHeight());
    EXPECT_LT(box.height(), lineHeight());
}

} // namespace
