#include "toolkit/clsGradient.h"

#include "toolkit/ColorNumber.h"
#include "toolkit/Rounding.h"
#include "toolkit/SystemColors.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QtMath>
#include <algorithm>
#include <cmath>

namespace {

struct PointF {
    float x;
    float y;
};

// The sine and cosine are taken in double, the angle and the results are kept in single precision.
PointF rotate(PointF p, PointF c, float a)
{
    const auto t = static_cast<float>(a * 0.017453292519943278);
    const float u = p.x - c.x;
    const float v = p.y - c.y;
    const double st = std::sin(static_cast<double>(t));
    const double ct = std::cos(static_cast<double>(t));
    return { static_cast<float>(v * st + u * ct + c.x), static_cast<float>(v * ct - u * st + c.y) };
}

// The pixels of a one-pixel line from a to b, b left out as a drawn line leaves out its end point.
std::vector<QPoint> linePixels(QPoint a, QPoint b)
{
    const int dx = std::abs(b.x() - a.x());
    const int dy = -std::abs(b.y() - a.y());
    const int sx = a.x() < b.x() ? 1 : -1;
    const int sy = a.y() < b.y() ? 1 : -1;
    std::vector<QPoint> pixels;
    pixels.reserve(static_cast<std::size_t>(std::max(dx, -dy)));
    int error = dx + dy;
    for (QPoint p = a; p != b;) {
        pixels.push_back(p);
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            p.rx() += sx;
        }
        if (twice <= dx) {
            error += dx;
            p.ry() += sy;
        }
    }
    return pixels;
}

int nearest(float value)
{
    return static_cast<int>(Rounding::nearestEven(value));
}

QColor toQColor(quint32 c)
{
    return colorFromNumber(c);
}

} // namespace

void clsGradient::setColor1(quint32 value)
{
    m_color1 = SystemColors::resolve(value);
}

void clsGradient::setColor2(quint32 value)
{
    m_color2 = SystemColors::resolve(value);
}

void clsGradient::setAngle(float value)
{
    // A NaN or infinite angle would fall through every direction of the paint.
    if (std::isfinite(value))
        m_angle = reduceAngle(value);
}

float clsGradient::reduceAngle(float value)
{
    const double v = value;
    auto reduced = static_cast<float>(v - std::floor(v / 360.0) * 360.0);
    // A value just below a multiple of 360 rounds up to 360 in single precision.
    if (reduced >= 360.0f || reduced < 0.0f)
        reduced = 0.0f;
    return reduced;
}

bool clsGradient::Draw(QPaintDevice& target) const
{
    // Lines are one device pixel wide: images and pixmaps report their size in device pixels, other
    // devices (widgets) in logical units that the device pixel ratio scales.
    const qreal ratio = target.devicePixelRatio();
    const bool sizedInPixels = target.devType() == QInternal::Image || target.devType() == QInternal::Pixmap;
    const int W = sizedInPixels ? target.width() : qCeil(target.width() * ratio);
    const int H = sizedInPixels ? target.height() : qCeil(target.height() * ratio);
    if (W <= 1 || H <= 1)
        return false;
    // Painted off-screen and shown at once, so a partial gradient is never seen.
    QImage image(W, H, QImage::Format_RGB32);
    if (image.isNull())
        return false;
    image.fill(toQColor(m_color1));
    if (paint(image) < 1)
        return false;
    image.setDevicePixelRatio(ratio);
    QPainter painter(&target);
    if (!painter.isActive())
        return false;
    painter.drawImage(QPointF(0, 0), image);
    return true;
}

int clsGradient::paint(QImage& image) const
{
    // Opaque colours are stored alike in these formats; any other is converted first.
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32
        && image.format() != QImage::Format_ARGB32_Premultiplied)
        image.convertTo(QImage::Format_RGB32);
    const int W = image.width();
    const int H = image.height();
    const PointF c { static_cast<float>(W / 2), static_cast<float>(H / 2) };
    const double r = std::max(W, H);
    const auto R = static_cast<float>((std::sqrt(r * r + r * r) + 2.0) / 2.0);
    const float a = reduceAngle(m_angle + 90.0f);
    const PointF p0 = rotate({ c.x - R, c.y }, c, a);
    const PointF p1 = rotate({ c.x + R, c.y }, c, a);

    // Place the line just outside one edge and step it across the area one pixel at a time.
    const bool steep = std::abs(p0.y - p1.y) >= std::abs(p0.x - p1.x);
    float dx = 0;
    float dy = 0;
    int sx = 0;
    int sy = 0;
    if (m_angle <= 90) {
        if (steep) {
            dx = -std::max(p0.x, p1.x);
            sx = 1;
        } else {
            dy = H - std::min(p0.y, p1.y);
            sy = -1;
        }
    } else if (m_angle <= 180) {
        if (steep) {
            dx = W - std::min(p0.x, p1.x);
            sx = -1;
        } else {
            dy = H - std::min(p0.y, p1.y);
            sy = -1;
        }
    } else if (m_angle <= 270) {
        if (steep) {
            dx = W - std::min(p0.x, p1.x);
            sx = -1;
        } else {
            dy = -std::max(p0.y, p1.y);
            sy = 1;
        }
    } else {
        if (steep) {
            dx = -std::max(p0.x, p1.x);
            sx = 1;
        } else {
            dy = -std::max(p0.y, p1.y);
            sy = 1;
        }
    }

    std::vector<QPoint> points;
    points.reserve(1000);
    points.emplace_back(nearest(dx + p0.x), nearest(dy + p0.y));
    points.emplace_back(nearest(dx + p1.x), nearest(dy + p1.y));
    const QPoint step(sx, sy);
    for (;;) {
        points.push_back(points[points.size() - 2] + step);
        const QPoint& first = points[points.size() - 2];
        const QPoint& last = points.back();
        if (sx == 1) {
            if (first.x() > W && last.x() > W)
                break;
        } else if (sx == -1) {
            if (first.x() < 0 && last.x() < 0)
                break;
        } else if (sy == 1) {
            if (first.y() > H && last.y() > H)
                break;
        } else if (first.y() < 0 && last.y() < 0) {
            break;
        }
    }

    const auto n = static_cast<int>(points.size());
    std::vector<quint32> colors;
    BlendColors(m_color1, m_color2, static_cast<qint32>(Rounding::nearestEven(n / 2.0)), colors);

    // The lines are rasterized here, not by a painter: a painter clips a line to the area before it
    // rasterizes it, which picks other pixels than the whole line would and leaves holes between diagonal
    // neighbours. Every line is the first one moved by whole pixels, and so are its pixels.
    const std::vector<QPoint> base = linePixels(points[0], points[1]);
    uchar* const bits = image.bits();
    const qsizetype bytesPerLine = image.bytesPerLine();
    int i = 0;
    for (; i <= n - 2; i += 2) {
        const QPoint shift = points[static_cast<std::size_t>(i)] - points[0];
        const QRgb color = toQColor(colors[static_cast<std::size_t>(i / 2)]).rgb();
        // A line runs monotonically, so its pixels inside the area are one unbroken stretch.
        bool entered = false;
        for (const QPoint& p : base) {
            const int x = p.x() + shift.x();
            const int y = p.y() + shift.y();
            if (x >= 0 && x < W && y >= 0 && y < H) {
                reinterpret_cast<QRgb*>(bits + y * bytesPerLine)[x] = color;
                entered = true;
            } else if (entered) {
                break;
            }
        }
    }
    return i;
}

qint32 clsGradient::BlendColors(quint32 lColor1, quint32 lColor2, qint32 lSteps, std::vector<quint32>& laRetColors)
{
    if (lSteps < 2)
        lSteps = 2;
    const auto red1 = static_cast<qint32>(lColor1 & 0xFFu);
    const auto green1 = static_cast<qint32>((lColor1 & 0xFF00u) / 256);
    const auto blue1 = static_cast<qint32>((lColor1 & 0xFF0000u) / 65536);
    const auto red2 = static_cast<qint32>(lColor2 & 0xFFu);
    const auto green2 = static_cast<qint32>((lColor2 & 0xFF00u) / 256);
    const auto blue2 = static_cast<qint32>((lColor2 & 0xFF0000u) / 65536);
    // The step is a lSteps-th of the way (not a (lSteps - 1)-th): the last colour jumps two steps.
    const auto dR = static_cast<float>(static_cast<double>(red2 - red1) / lSteps);
    const auto dG = static_cast<float>(static_cast<double>(green2 - green1) / lSteps);
    const auto dB = static_cast<float>(static_cast<double>(blue2 - blue1) / lSteps);

    const auto count = static_cast<std::size_t>(lSteps);
    laRetColors.assign(count, 0);
    laRetColors.front() = lColor1;
    laRetColors.back() = lColor2;
    const auto component = [](qint32 i, float delta, qint32 base) {
        return static_cast<quint32>(Rounding::nearestEven(static_cast<double>(i) * delta + base));
    };
    for (qint32 i = 1; i <= lSteps - 2; ++i) {
        laRetColors[static_cast<std::size_t>(i)]
            = component(i, dG, green1) * 256u + component(i, dR, red1) + component(i, dB, blue1) * 65536u;
    }
    return lSteps;
}
