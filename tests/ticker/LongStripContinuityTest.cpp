#include "LongStripDay.h"
#include "ticker/ScrollEngine.h"
#include "toolkit/Twips.h"

#include <gtest/gtest.h>
#include <map>
#include <vector>

using namespace Qt::Literals::StringLiterals;

// Scrolls a day of thousands of entries through whole cycles in both directions and checks, tick by tick,
// that what the viewport shows moves on without a jump, a gap or an overlap.

namespace {

constexpr int ItemCount = 3000;
constexpr double ViewportWidth = 1000 * 15;

struct Shown {
    int index;
    double left; // twips, on screen
};

class LongStripContinuityTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Twips::setPerPixelForTesting(15);
        st.Picture1.Width = ViewportWidth;
        st.Picture1.Height = 20 * 15;
        m_prefix.push_back(0);
        for (int i = 0; i < ItemCount; ++i) {
            addMeasuredItem(st, u"%1 %2  |  "_s.arg(i).arg(QString(2 + (i * 7919) % 61, QChar(u'a' + i % 26))));
            m_prefix.push_back(m_prefix.back() + st.Items.last().Width);
        }
        drawLongStrip(st);
        engine.cmdBeginning_Click();
    }
    void TearDown() override { Twips::setPerPixelForTesting(0); }

    double twipsOf(int index) const { return 15.0 * st.Items.at(index).Width; }

    /** The drawn items that cover part of the viewport, left to right. */
    std::vector<Shown> shown() const
    {
        std::vector<Shown> out;
        for (int i = st.FirstDrawn; i <= st.LastDrawn; ++i) {
            const double left = st.picText.Left + 15.0 * double(m_prefix[i] - m_prefix[st.FirstDrawn]);
            if (left >= ViewportWidth)
                break;
            if (left + twipsOf(i) > 0)
                out.push_back({ i, left });
        }
        return out;
    }

    /** The strip's drawing holds exactly the given items' text where the bookkeeping says they are. */
    ::testing::AssertionResult drawnAsBookkept(const std::vector<Shown>& items)
    {
        const QImage& strip = st.picText.image();
        for (const Shown& s : items) {
            const int x0 = int(m_prefix[s.index] - m_prefix[st.FirstDrawn]);
            const QImage& ref = reference(s.index);
            for (int y = 0; y < ref.height(); ++y)
                for (int x = 0; x < ref.width(); ++x)
                    if (strip.pixel(x0 + x, y) != ref.pixel(x, y))
                        return ::testing::AssertionFailure()
                            << "item " << s.index << " differs at " << x << "," << y;
        }
        return ::testing::AssertionSuccess();
    }

    /** Checks one tick of a strip moving by step: before and after are what the viewport showed. */
    ::testing::AssertionResult oneTick(const std::vector<Shown>& before, const std::vector<Shown>& after, int step)
    {
        const auto fail = [&] { return ::testing::AssertionFailure() << "step " << step << ": "; };
        if (st.DrawnWidth != m_prefix[st.LastDrawn + 1] - m_prefix[st.FirstDrawn]
            || st.picText.width() != 15.0 * st.DrawnWidth)
            return fail() << "the strip's size does not match items " << st.FirstDrawn << ".." << st.LastDrawn;
        for (size_t k = 1; k < after.size(); ++k) {
            if (after[k].index != after[k - 1].index + 1)
                return fail() << "item " << after[k].index << " follows item " << after[k - 1].index;
            if (after[k].left != after[k - 1].left + twipsOf(after[k - 1].index))
                return fail() << "gap or overlap before item " << after[k].index;
        }
        if (!after.empty() && after.front().left > 0 && after.front().index != 0)
            return fail() << "nothing drawn left of item " << after.front().index;
        if (!after.empty() && after.back().left + twipsOf(after.back().index) < ViewportWidth
            && after.back().index != ItemCount - 1)
            return fail() << "nothing drawn right of item " << after.back().index;

        std::map<int, double> was;
        for (const Shown& s : before)
            was[s.index] = s.left;
        for (const Shown& s : after) {
            const auto it = was.find(s.index);
            if (it != was.end()) {
                if (s.left != it->second - step)
                    return fail() << "item " << s.index << " jumped from " << it->second << " to " << s.left;
                was.erase(it);
            } else if (step > 0 ? s.left + step < ViewportWidth : s.left + twipsOf(s.index) + step > 0) {
                return fail() << "item " << s.index << " appeared inside the viewport at " << s.left;
            }
        }
        for (const auto& [index, left] : was)
            if (step > 0 ? left - step + twipsOf(index) > 0 : left - step < ViewportWidth)
                return fail() << "item " << index << " vanished from the viewport at " << left;

        return ::testing::AssertionSuccess();
    }

    /** Ticks until the list has come round `cycles` times, then `extra` more ticks; returns the number of
     *  windows drawn. */
    int scroll(int step, int cycles, int extra)
    {
        st.ScrollStep = qint16(step);
        const long limit = long((cycles + 1) * 15.0 * double(m_prefix.back()) / std::abs(step)) + extra + 1000;
        int wraps = 0;
        int windows = 0;
        std::vector<Shown> before = shown();
        for (long tick = 0; tick < limit && (wraps < cycles || extra-- > 0); ++tick) {
            const qint16 first = st.FirstDrawn;
            const qint16 last = st.LastDrawn;
            engine.tmrScroll_Timer();
            std::vector<Shown> after = shown();
            EXPECT_TRUE(oneTick(before, after, step)) << "at tick " << tick;
            if (first != st.FirstDrawn || last != st.LastDrawn) {
                ++windows;
                EXPECT_TRUE(drawnAsBookkept(after)) << "at tick " << tick;
            }
            // The viewport empties only between the last item and the first, and then the list goes on from
            // the item that left (when the direction turned) or from its other end.
            if (!before.empty() && after.empty()) {
                m_gone = step > 0 ? Gone { before.back().index, true } : Gone { before.front().index, false };
                EXPECT_EQ(m_gone.index, step > 0 ? ItemCount - 1 : 0) << "the viewport emptied inside the list";
            }
            if (before.empty() && !after.empty()) {
                const int entering = step > 0 ? after.front().index : after.back().index;
                const bool sameSide = m_gone.leftSide == (step < 0);
                const int next = (m_gone.index + (step > 0 ? 1 : -1) + ItemCount) % ItemCount;
                const int expected = sameSide ? m_gone.index : next;
                EXPECT_EQ(entering, expected) << "after item " << m_gone.index << " left";
                wraps += sameSide ? 0 : 1;
            }
            if (HasFailure())
                return windows;
            before = std::move(after);
        }
        EXPECT_GE(wraps, cycles) << "did not come round in time";
        return windows;
    }

private:
    const QImage& reference(int index)
    {
        auto it = m_references.find(index);
        if (it == m_references.end()) {
            StripPicture pic;
            pic.setWidth(twipsOf(index));
            pic.setHeight(st.picText.height());
            const QString& text = st.Items.at(index).Text;
            pic.DrawText(text, pic.DrawText(text, QRect(0, 0, pic.ScaleWidth(), pic.ScaleHeight()), 0x420), 0x20);
            it = m_references.emplace(index, pic.image().copy(0, 0, st.Items.at(index).Width, pic.ScaleHeight()))
                     .first;
        }
        return it->second;
    }

protected:
    TickerState st;
    ScrollEngine engine { st, TickerMode::Horizontal };

    std::vector<qint64> m_prefix;

private:
    struct Gone {
        int index;
        bool leftSide;
    };
    std::map<int, QImage> m_references;
    Gone m_gone { -1, false };
};

TEST_F(LongStripContinuityTest, TwoCyclesForwardThenTwoBackward)
{
    ASSERT_TRUE(drawnAsBookkept(shown()));
    ASSERT_GT(m_prefix.back(), 20 * 16384) << "the day must need many windows";
    const int forward = scroll(301, 2, 20000);
    ASSERT_FALSE(HasFailure());
    EXPECT_GT(forward, 2 * m_prefix.back() / 16384);
    const int backward = scroll(-287, 2, 20000);
    EXPECT_GT(backward, 2 * m_prefix.back() / 16384);
}

TEST_F(LongStripContinuityTest, TurningAroundRepeatedlyKeepsTheTextInPlace)
{
    // Short runs each way, so that every kind of window is entered from both directions.
    // Starting backward, the first rounds go through the wrap between item 0 and the last one both ways.
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        scroll(round % 2 ? 21 * 17 : -21 * 13, 0, 1500 + 97 * round);
        ASSERT_FALSE(HasFailure());
    }
}

} // namespace
