#include "ScrollEngine.h"

#include "TickerLayout.h"
#include "toolkit/Twips.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace {
constexpr unsigned CalcSingleLine = StripPicture::DT_CALCRECT | StripPicture::DT_SINGLELINE;
constexpr unsigned SingleLine = StripPicture::DT_SINGLELINE;
} // namespace

int ScrollEngine::stepsPerWakeup(qint16 step, double twipsPerPixel)
{
    if (step == 0)
        return StillStepsPerWakeup;
    return std::max(1, int(twipsPerPixel / std::abs(int(step))));
}

void ScrollEngine::tmrScroll_Timer()
{
    // A tick already queued when the strip was paused must not move it.
    if (m_state.Paused)
        return;
    if (m_state.ScrollStep < 0)
        moveBackward();
    else
        moveForward();
}

void ScrollEngine::cmdStop_Click()
{
    m_state.Paused = !m_state.Paused;
}

void ScrollEngine::cmdForward_Click()
{
    m_state.Paused = false;
    if (m_state.ScrollStep + StepChange <= MaxStep)
        m_state.ScrollStep += StepChange;
}

void ScrollEngine::cmdBack_Click()
{
    m_state.Paused = false;
    if (m_state.ScrollStep - StepChange >= -MaxStep)
        m_state.ScrollStep -= StepChange;
}

void ScrollEngine::cmdBeginning_Click()
{
    MeasuringLabel& label = m_state.lblTicker;
    StripPicture& strip = m_state.picText;
    if (m_mode == TickerMode::Horizontal) {
        label.Left = 0;
        label.Top = label.Height * TickerLayout::LabelTopShare;
        strip.Left = 0;
        strip.Top = 0;
        // The long strip holds only a window of the items: the one at the origin must start with item 0.
        if (m_state.LongStrip && itemCount() > 0) {
            m_state.FirstDrawn = 0;
            FillLongStrip();
        }
    } else {
        label.Top = 0;
        strip.Top = 0;
    }
}

void ScrollEngine::FillLongStrip()
{
    const int n = itemCount();
    drawWindow(n == 0 ? 0 : std::clamp<int>(m_state.FirstDrawn, 0, n - 1), n - 1, true);
}

void ScrollEngine::RefillForward()
{
    const int n = itemCount();
    if (n == 0 || m_state.LastDrawn >= n)
        return;
    // Start with the item that stands at the viewport's left edge, exactly where it stands: what is on screen
    // is drawn again in place and the window reaches as far right as the width limit allows.
    StripPicture& strip = m_state.picText;
    int first = std::clamp<int>(m_state.FirstDrawn, 0, n - 1);
    qint64 offset = 0;
    while (first < n - 1 && strip.Left + Twips::fromPixels(offset + m_state.Items.at(first).Width) <= 0)
        offset += m_state.Items.at(first++).Width;
    strip.Left += Twips::fromPixels(offset);
    drawWindow(first, n - 1, true);
}

void ScrollEngine::RefillBackward()
{
    const int n = itemCount();
    if (n == 0)
        return;
    StripPicture& strip = m_state.picText;
    const TickerItems& items = m_state.Items;
    const int oldFirst = std::clamp<int>(m_state.FirstDrawn, 0, n - 1);
    const bool wrap = oldFirst == 0;

    // The window ends with the item at the viewport's right edge, so that nothing on screen disappears (or,
    // past item 0, with the last item).
    int last = wrap ? n - 1 : oldFirst;
    qint64 onScreen = 0;
    const double viewportWidth = m_state.Picture1.Width;
    while (
        !wrap && last < n - 1 && strip.Left + Twips::fromPixels(onScreen + items.at(last).Width) < viewportWidth)
        onScreen += items.at(last++).Width;

    // Walk back within the width limit; the items on screen and the one before them are always taken, so
    // that the strip covers the viewport and makes progress even next to a giant item.
    const int mustReach = wrap ? last : oldFirst - 1;
    qint64 sum = 0;
    qint64 before = 0; // width of the items drawn before the old first one
    int first = last + 1;
    for (int i = last; i >= 0; --i) {
        const qint64 width = items.at(i).Width;
        if (i < mustReach && sum + width >= MaxBackwardPixels)
            break;
        sum += width;
        if (i < oldFirst)
            before += width;
        first = i;
    }
    strip.Left = wrap ? -Twips::fromPixels(sum) : strip.Left - Twips::fromPixels(before);
    drawWindow(first, last, false);
}

int ScrollEngine::itemCount() const
{
    // Item indexes are 16-bit; entries beyond the last index that fits are never shown.
    return int(std::min<qsizetype>(m_state.Items.size(), std::numeric_limits<qint16>::max()));
}

void ScrollEngine::moveForward()
{
    TickerState& s = m_state;
    StripPicture& strip = s.picText;
    if (m_mode == TickerMode::Vertical) {
        if (strip.Top + strip.height() <= 0)
            strip.Top = s.Picture1.Height;
        strip.Top -= s.ScrollStep;
        return;
    }
    strip.Left -= s.ScrollStep;
    // The flag tells a long strip, not RightEnd 0: a window that ends at the viewport's left edge (as after
    // wrapping backward) has its right end at 0.
    if (!s.LongStrip || itemCount() == 0) {
        if (strip.Left < -strip.width())
            strip.Left = s.Picture1.Width;
        return;
    }
    trackEdges();
    if (s.Picture1.Width + s.LookAhead <= s.RightEnd) {
        if (strip.Left < -strip.width())
            strip.Left = s.Picture1.Width;
    } else if (s.LastDrawn >= itemCount() - 1) {
        // The last item is drawn: item 0 enters at the right edge once the whole strip has left.
        if (strip.Left + strip.width() <= 0) {
            s.FirstDrawn = 0;
            strip.Left = s.Picture1.Width;
            FillLongStrip();
        }
    } else {
        RefillForward();
    }
}

void ScrollEngine::moveBackward()
{
    TickerState& s = m_state;
    StripPicture& strip = s.picText;
    if (m_mode == TickerMode::Vertical) {
        if (strip.Top >= s.Picture1.Height)
            strip.Top = -strip.height();
        strip.Top -= s.ScrollStep;
        return;
    }
    strip.Left -= s.ScrollStep;
    if (!s.LongStrip || itemCount() == 0) {
        if (strip.Left > s.Picture1.Width)
            strip.Left = -strip.width();
        return;
    }
    trackEdges();
    // Refill once the first drawn item has fully come into view, or, when that is item 0, once the strip has
    // left the viewport on the right.
    if (s.FirstDrawn != 0 ? s.StripLeft >= 0 : s.StripLeft >= s.Picture1.Width)
        RefillBackward();
}

void ScrollEngine::drawWindow(int first, int last, bool limitWidth)
{
    TickerState& s = m_state;
    StripPicture& strip = s.picText;
    strip.Cls();
    // The width of the previous window must not keep the new one from drawing its first item.
    strip.setWidth(0);
    s.DrawnWidth = 0;
    int x = 0;
    int drawn = first - 1;
    for (int i = first; i <= last; ++i) {
        if (limitWidth && strip.width() >= MaxForwardTwips)
            break;
        const TickerItem& item = s.Items.at(i);
        const QRect rect = strip.DrawText(item.Text,
            StripPicture::gdiRect(x, 0, std::max(strip.ScaleWidth(), x), strip.ScaleHeight()), CalcSingleLine);
        x = StripPicture::gdiRight(rect);
        strip.setWidth(Twips::fromPixels(x));
        strip.DrawText(item.Text, rect, SingleLine);
        s.DrawnWidth += item.Width;
        drawn = i;
    }
    s.FirstDrawn = qint16(first);
    s.LastDrawn = qint16(drawn);
    trackEdges();
}

void ScrollEngine::trackEdges()
{
    m_state.StripLeft = qRound(m_state.picText.Left);
    m_state.RightEnd = qRound(m_state.picText.Left + Twips::fromPixels(m_state.DrawnWidth));
}
