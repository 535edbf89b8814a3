/*
 * Paints the day's entries onto the strip picture and sizes the picture to them. DrawStrip first
 * clears the picture and resets the state's long-strip bookkeeping. In the horizontal mode the
 * entries become the state's Items and are joined into one line. A line that is too wide goes to
 * ScrollEngine::FillLongStrip; otherwise the picture takes the line's exact width. In the vertical
 * mode the column is built from the top down: a bold untimed block, then ruled timed entries, then
 * to-dos with check boxes. The picture grows as y moves down, and the font's boldness is restored
 * at the end.
 */
#include "StripDrawing.h"

#include "ScrollEngine.h"
#include "StripPicture.h"
#include "toolkit/ColorNumber.h"
#include "toolkit/Twips.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

// Each CALC flag only measures. Its partner without DT_CALCRECT draws into the rectangle that the
// measurement returned.
constexpr unsigned CalcSingleLine = StripPicture::DT_CALCRECT | StripPicture::DT_SINGLELINE;
constexpr unsigned SingleLine = StripPicture::DT_SINGLELINE;
constexpr unsigned CalcWordBreak = StripPicture::DT_CALCRECT | StripPicture::DT_WORDBREAK;
constexpr unsigned WordBreak = StripPicture::DT_WORDBREAK;

constexpr double InitialHeight = 32000;
constexpr double InitialWidth = 29000;

// Pixel coordinates reach the drawing calls as whole numbers, halves to even like every integer conversion
// of the program.
int toInt(double value)
{
    // std::nearbyint in the default rounding mode gives 2.5 -> 2 and 3.5 -> 4.
    return static_cast<int>(std::nearbyint(value));
}

QColor colorOf(qint32 value)
{
    return colorFromNumber(value);
}

// The box of "x" in the current font, measured afresh on each call because boldness changes
// between blocks. A single-line measurement ignores the rectangle's width.
QRect measureX(StripPicture& picture)
{
    return picture.DrawText(
        u"x"_s, StripPicture::gdiRect(0, 0, picture.ScaleWidth(), picture.ScaleHeight()), CalcSingleLine);
}

} // namespace

void StripDrawing::DrawStrip(StripPicture& picture, const DayEntries& entries)
{
    // drawVertical turns bold on for the untimed block, so the caller's boldness is kept here and
    // put back at the end.
    const bool rememberedBold = picture.Font.bold();
    picture.Cls();
    picture.setHeight(InitialHeight);
    // Resetting the bookkeeping first means that a short line or a vertical column leaves no trace
    // of an earlier long strip.
    m_state.FirstDrawn = 0;
    m_state.DrawnWidth = 0;
    m_state.RightEnd = 0;
    m_state.LongStrip = false;

    if (m_mode == TickerMode::Horizontal) {
        drawHorizontal(picture, entries);
    } else {
        // The vertical mode has no items, so any earlier horizontal items are dropped.
        m_state.Items.clear();
        drawVertical(picture, entries, rememberedBold);
    }

    picture.Font.setBold(rememberedBold);
}

TickerItems StripDrawing::stripItems(const DayEntries& entries, StripPicture& picture)
{
    TickerItems items;
    items.reserve(qsizetype(entries.size()));
    const QRect start = StripPicture::gdiRect(0, 0, picture.ScaleWidth(), picture.ScaleHeight());
    for (const DayEntry& entry : entries) {
        TickerItem item;
        item.Text = entry.text + ItemSeparator;
        // The measurement starts at x = 0, so its right edge is the item's width in pixels,
        // separator included.
        item.Width = StripPicture::gdiRight(picture.DrawText(item.Text, start, CalcSingleLine));
        items.append(item);
    }
    return items;
}

void StripDrawing::drawHorizontal(StripPicture& picture, const DayEntries& entries)
{
    picture.setWidth(InitialWidth);
    m_state.Items = stripItems(entries, picture);
    // The line is drawn in one piece, as one text is measured: the strip shows exactly the measured width.
    QString line;
    for (const TickerItem& item : std::as_const(m_state.Items))
        line += item.Text;
    // Every item ends with the separator, so the line is empty only when there are no entries. The
    // cleared picture then keeps InitialWidth and InitialHeight.
    if (line.isEmpty())
        return;

    const QRect measured = picture.DrawText(
        line, StripPicture::gdiRect(0, 0, picture.ScaleWidth(), picture.ScaleHeight()), CalcSingleLine);
    // The height is set before the branch, so a long strip gets it as well.
    picture.setHeight(Twips::fromPixels(StripPicture::gdiBottom(measured)));
    // The threshold is 16383.5, so a right edge of 16384 pixels or more makes a long strip.
    if (StripPicture::gdiRight(measured) >= LongStripThreshold) {
        m_state.LongStrip = true;
        // All state lives in m_state, so a temporary engine is enough. FillLongStrip starts from
        // FirstDrawn, which was reset to 0 above.
        ScrollEngine(m_state, TickerMode::Horizontal).FillLongStrip();
        return;
    }
    picture.setWidth(Twips::fromPixels(StripPicture::gdiRight(measured)));
    picture.DrawText(line, measured, SingleLine);
}

void StripDrawing::drawVertical(StripPicture& picture, const DayEntries& entries, bool rememberedBold)
{
    const int right = picture.ScaleWidth() - Margin;
    const QColor rule = colorOf(RuleColor);
    // With a width of 300 the rule runs from 11 to 287, and Line stops at 286.
    const int ruleEnd = RuleLeft + picture.ScaleWidth() - RuleShortfall;
    int y = 0;
    // The column may outgrow the picture's first height; the picture grows with it (doubling, so that a long
    // column is not copied once per entry), so that no entry is drawn outside it and lost. Its final height
    // is set below.
    const auto reach = [&picture](int bottom) {
        // If the height is 2000 pixels and bottom is 2050, the new height is max(2050, 4000) =
        // 4000. Drawing is clipped to the picture, so reach must run before each drawing call.
        if (bottom > picture.ScaleHeight())
            picture.setHeight(Twips::fromPixels(std::max(bottom, 2 * picture.ScaleHeight())));
    };

    const auto inBlock = [&entries](DayEntry::Block block) {
        // The pointers keep the entries' order and stay valid only while entries is unchanged.
        std::vector<const DayEntry*> found;
        for (const DayEntry& entry : entries) {
            if (entry.block() == block)
                found.push_back(&entry);
        }
        return found;
    };

    // The untimed block is drawn as one text, its entries being its lines, so that it wraps as one.
    QString untimed;
    for (const DayEntry* entry : inBlock(DayEntry::Block::Untimed))
        untimed += entry->text + u"\r\n"_s;
    if (!untimed.isEmpty()) {
        picture.Font.setBold(true);
        const QRect measured
            = picture.DrawText(untimed, StripPicture::gdiRect(Margin, 0, right, MeasureHeight), CalcWordBreak);
        reach(StripPicture::gdiBottom(measured));
        picture.DrawText(untimed, measured, WordBreak);
        // Without an untimed block, the timed entries start at y = 0.
        y = StripPicture::gdiBottom(measured);
    }

    // Draws one entry of the timed block under the rule at y and moves y below it.
    const auto ruledEntry = [&](const QString& text) {
        // The rule is drawn on row y, so the picture must reach y + 1.
        reach(y + 1);
        picture.Line(RuleLeft, y, ruleEnd, y, rule);
        // The gap is half the width of "x", rounded half to even: a width of 7 gives 3.5, which
        // becomes 4.
        y += toInt(measureX(picture).width() * RuleGapOfX);
        const QRect measured
            = picture.DrawText(text, StripPicture::gdiRect(Margin, y, right, y + MeasureHeight), CalcWordBreak);
        reach(StripPicture::gdiBottom(measured));
        picture.DrawText(text, measured, WordBreak);
        y = StripPicture::gdiBottom(measured);
    };

    const std::vector<const DayEntry*> timed = inBlock(DayEntry::Block::Timed);
    if (!timed.empty()) {
        // The font leaves bold only if the caller's font was not bold. A bold font stays bold
        // throughout.
        if (!rememberedBold)
            picture.Font.setBold(false);
        for (const DayEntry* entry : timed)
            ruledEntry(entry->text + u' ');
        // The closing call draws one more rule under the last timed entry and adds the height of a
        // line holding only a space.
        ruledEntry(u" "_s);
    }

    const std::vector<const DayEntry*> others = inBlock(DayEntry::Block::Other);
    if (!others.empty()) {
        if (!rememberedBold)
            picture.Font.setBold(false);
        const QColor textColor = picture.ForeColor;
        for (const DayEntry* entry : others) {
            const QString text = entry->text + u' ';
            // With h = 16: indent = round(17 × 1.2 + 16) = 36, side ≈ 11.43 and drop = 2. The box
            // then spans x 17..28 and y+2..y+13.
            const double h = measureX(picture).height();
            const int indent = toInt(Margin * ToDoIndentFactor + h);
            const double side = h / CheckBoxScale;
            const double drop = h / CheckBoxDrop;
            // The outline uses the accent colour, and ForeColor is restored before the text.
            picture.ForeColor = colorOf(m_accentColor);
            reach(toInt(y + side + drop));
            picture.RoundRect(Margin, toInt(y + drop), toInt(Margin + side), toInt(y + side + drop),
                CheckBoxCorner, CheckBoxCorner);
            picture.ForeColor = textColor;
            const QRect measured = picture.DrawText(
                text, StripPicture::gdiRect(indent, y, right, picture.ScaleHeight()), CalcWordBreak);
            y = StripPicture::gdiBottom(measured);
            reach(y);
            picture.DrawText(text, measured, WordBreak);
        }
    }

    // This shrinks the doubled growth to the column's exact bottom.
    picture.setHeight(Twips::fromPixels(y));
}
