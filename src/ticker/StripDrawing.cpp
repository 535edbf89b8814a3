#include "StripDrawing.h"

#include "ScrollEngine.h"
#include "StripPicture.h"
#include "shell/common/StringRoutines.h"
#include "toolkit/ColorNumber.h"
#include "toolkit/Twips.h"

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr unsigned CalcSingleLine = StripPicture::DT_CALCRECT | StripPicture::DT_SINGLELINE;
constexpr unsigned SingleLine = StripPicture::DT_SINGLELINE;
constexpr unsigned CalcWordBreak = StripPicture::DT_CALCRECT | StripPicture::DT_WORDBREAK;
constexpr unsigned WordBreak = StripPicture::DT_WORDBREAK;

constexpr double InitialHeight = 32000;
constexpr double InitialWidth = 29000;
const QString EntryEnd = u"---"_s;

// Pixel coordinates reach the drawing calls as whole numbers, halves to even like every integer conversion
// of the program.
int toInt(double value)
{
    return static_cast<int>(std::nearbyint(value));
}

QColor colorOf(qint32 value)
{
    return colorFromNumber(value);
}

QRect measureX(StripPicture& picture)
{
    return picture.DrawText(
        u"x"_s, StripPicture::gdiRect(0, 0, picture.ScaleWidth(), picture.ScaleHeight()), CalcSingleLine);
}

} // namespace

void StripDrawing::DrawStrip(StripPicture& picture)
{
    const bool rememberedBold = picture.Font.bold();
    picture.Cls();
    picture.setHeight(InitialHeight);
    m_state.FirstDrawn = 0;
    m_state.DrawnWidth = 0;
    m_state.RightEnd = 0;
    m_state.LongStrip = false;

    if (m_state.Horizontal != 0)
        drawHorizontal(picture);
    else
        drawVertical(picture, rememberedBold);

    picture.Font.setBold(rememberedBold);
}

void StripDrawing::drawHorizontal(StripPicture& picture)
{
    picture.setWidth(InitialWidth);
    const QString line = m_state.UntimedText + m_state.TimedText + m_state.OtherText;
    if (line.isEmpty())
        return;

    const QRect measured = picture.DrawText(
        line, StripPicture::gdiRect(0, 0, picture.ScaleWidth(), picture.ScaleHeight()), CalcSingleLine);
    picture.setHeight(Twips::fromPixels(StripPicture::gdiBottom(measured)));
    if (StripPicture::gdiRight(measured) >= LongStripThreshold) {
        m_state.LongStrip = true;
        ScrollEngine(m_state).FillLongStrip();
        return;
    }
    picture.setWidth(Twips::fromPixels(StripPicture::gdiRight(measured)));
    picture.DrawText(line, measured, SingleLine);
}

void StripDrawing::drawVertical(StripPicture& picture, bool rememberedBold)
{
    const int right = picture.ScaleWidth() - Margin;
    const QColor rule = colorOf(RuleColor);
    const int ruleEnd = 11 + picture.ScaleWidth() - 24;
    int y = 0;
    // The column may outgrow the picture's first height; the picture grows with it (doubling, so that a long
    // column is not copied once per entry), so that no entry is drawn outside it and lost. Its final height
    // is set below.
    const auto reach = [&picture](int bottom) {
        if (bottom > picture.ScaleHeight())
            picture.setHeight(Twips::fromPixels(std::max(bottom, 2 * picture.ScaleHeight())));
    };

    if (!m_state.UntimedText.isEmpty()) {
        picture.Font.setBold(true);
        const QRect measured
            = picture.DrawText(m_state.UntimedText, StripPicture::gdiRect(Margin, 0, right, 10), CalcWordBreak);
        reach(StripPicture::gdiBottom(measured));
        picture.DrawText(m_state.UntimedText, measured, WordBreak);
        y = StripPicture::gdiBottom(measured);
    }

    // Draws one entry of the timed block under the rule at y and moves y below it.
    const auto ruledEntry = [&](const QString& text) {
        reach(y + 1);
        picture.Line(11, y, ruleEnd, y, rule);
        y += toInt(measureX(picture).width() / 2.0);
        const QRect measured
            = picture.DrawText(text, StripPicture::gdiRect(Margin, y, right, y + 10), CalcWordBreak);
        reach(StripPicture::gdiBottom(measured));
        picture.DrawText(text, measured, WordBreak);
        y = StripPicture::gdiBottom(measured);
    };

    if (!m_state.TimedText.isEmpty()) {
        if (!rememberedBold)
            picture.Font.setBold(false);
        QString remaining = m_state.TimedText;
        while (remaining.contains(EntryEnd))
            ruledEntry(SplitFirst(remaining, EntryEnd) + u' ');
        ruledEntry(u" "_s);
    }

    if (!m_state.OtherText.isEmpty()) {
        if (!rememberedBold)
            picture.Font.setBold(false);
        const QColor textColor = picture.ForeColor;
        QString remaining = m_state.OtherText;
        while (remaining.contains(EntryEnd)) {
            const QString text = SplitFirst(remaining, EntryEnd) + u' ';
            const double h = measureX(picture).height();
            const int indent = toInt(Margin * 1.2 + h);
            picture.ForeColor = colorOf(m_state.AccentColor);
            reach(toInt(y + h / 1.4 + h / 8));
            picture.RoundRect(Margin, toInt(y + h / 8), toInt(Margin + h / 1.4), toInt(y + h / 1.4 + h / 8), 2, 2);
            picture.ForeColor = textColor;
            const QRect measured = picture.DrawText(
                text, StripPicture::gdiRect(indent, y, right, picture.ScaleHeight()), CalcWordBreak);
            y = StripPicture::gdiBottom(measured);
            reach(y);
            picture.DrawText(text, measured, WordBreak);
        }
    }

    picture.setHeight(Twips::fromPixels(y));
}
