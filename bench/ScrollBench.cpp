/*
 * Times the ticker's scroll timer on a long strip of 5,000 measured entries. One tick stays inside
 * the drawn part; others carry the strip past it forward or backward, so FillLongStrip must draw
 * more. LongDay builds that state once per benchmark, at 15 twips a pixel with a 1200 by 20 pixel
 * viewport, and fills the strip from the first item.
 */
#include "ticker/ScrollEngine.h"
#include "toolkit/Twips.h"

#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int ItemCount = 5000;

/** A ticker showing a day of 5,000 entries on a long strip, 1200 pixels of viewport. */
struct LongDay {
    TickerState st;
    ScrollEngine engine { st, TickerMode::Horizontal };

    LongDay()
    {
        // Set before any size below is given in twips.
        Twips::setPerPixelForTesting(15);
        // 1200 pixels × 15 = 18000 twips.
        st.Picture1.Width = 1200 * 15;
        st.Picture1.Height = 20 * 15;
        for (int i = 0; i < ItemCount; ++i) {
            TickerItem item;
            item.Text = u"%1:%2 am-%3:30 am  Meeting %4 about the %5 plan  |  "_s.arg(1 + i % 12)
                            .arg(i % 60, 2, 10, QChar(u'0'))
                            .arg(1 + (i + 1) % 12)
                            .arg(i)
                            .arg(QString(1 + i % 17, QChar(u'a' + i % 26)));
            // Each item's width is the right edge of its measured text rectangle.
            item.Width = StripPicture::gdiRight(st.picText.DrawText(item.Text, QRect(0, 0, 1933, 2133), 0x420));
            st.Items.append(item);
        }
        st.picText.Cls();
        st.picText.setHeight(32000);
        st.picText.setWidth(29000);
        // The picture is made one line tall: 15 times the bottom, in pixels, of a measured "x".
        st.picText.setHeight(
            15.0 * StripPicture::gdiBottom(st.picText.DrawText(u"x"_s, QRect(0, 0, 9, 9), 0x420)));
        st.LongStrip = true;
        fillFrom(0);
    }

    void fillFrom(int first)
    {
        // 5,000 items fit the 16-bit index.
        st.FirstDrawn = qint16(first);
        // The strip is filled from a left edge of zero.
        st.picText.Left = 0;
        engine.FillLongStrip();
    }
};

void BM_TickWithoutRefill(benchmark::State& state)
{
    LongDay day;
    day.st.ScrollStep = 7;
    day.st.picText.Left = -50000; // well inside the window: no trigger either way
    for (auto _ : state) {
        day.engine.tmrScroll_Timer();
        // The left edge is moved by hand, by the step, after every tick.
        day.st.picText.Left += 7;
    }
    benchmark::DoNotOptimize(day.st.RightEnd);
}
BENCHMARK(BM_TickWithoutRefill);

void BM_TickWithForwardRefill(benchmark::State& state)
{
    LongDay day;
    day.st.ScrollStep = 7;
    qint64 refills = 0;
    for (auto _ : state) {
        // Repositioning is kept out of the timing; only the tick itself is measured.
        state.PauseTiming();
        // Once the last item has been drawn, the strip is filled from the start again so forward
        // refills can go on.
        if (day.st.LastDrawn >= ItemCount - 1)
            day.fillFrom(0);
        // The next tick brings the right end of the drawn items within the look-ahead.
        day.st.picText.Left = day.st.Picture1.Width + day.st.LookAhead - day.st.picText.width() + 6;
        const qint16 last = day.st.LastDrawn;
        state.ResumeTiming();
        day.engine.tmrScroll_Timer();
        // A tick counts as a refill when it changed the last drawn item; "refilled" is the share
        // of ticks that did.
        refills += day.st.LastDrawn != last;
    }
    state.counters["refilled"] = double(refills) / double(state.iterations());
}
BENCHMARK(BM_TickWithForwardRefill)->Unit(benchmark::kMillisecond);

void BM_TickWithBackwardRefill(benchmark::State& state)
{
    LongDay day;
    day.st.ScrollStep = -7;
    qint64 refills = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Refilling from item 4800 leaves 200 items before the start to refill backward into.
        if (day.st.FirstDrawn == 0)
            day.fillFrom(ItemCount - 200);
        // The next tick brings the first drawn item fully into view.
        day.st.picText.Left = -6;
        const qint16 first = day.st.FirstDrawn;
        state.ResumeTiming();
        day.engine.tmrScroll_Timer();
        refills += day.st.FirstDrawn != first;
    }
    state.counters["refilled"] = double(refills) / double(state.iterations());
}
BENCHMARK(BM_TickWithBackwardRefill)->Unit(benchmark::kMillisecond);

} // namespace
