#include "StripPicture.h"

#include "toolkit/Twips.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <cstdlib>

namespace {

constexpr double MetresPerInch = 0.0254;

int qtFlags(unsigned flags)
{
    int result = Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic;
    // A single line wins over word breaking, as in DrawTextA.
    if (flags & StripPicture::DT_SINGLELINE)
        result |= Qt::TextSingleLine;
    else if (flags & StripPicture::DT_WORDBREAK)
        result |= Qt::TextWordWrap;
    return result;
}

// Text drawn into the image must have the size it was measured with, and QFontMetrics(font) measures at the
// screen's logical DPI.
void useScreenDpi(QImage& image)
{
    const QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
        ? QGuiApplication::primaryScreen()
        : nullptr;
    if (!screen)
        return;
    image.setDotsPerMeterX(qRound(screen->logicalDotsPerInchX() / MetresPerInch));
    image.setDotsPerMeterY(qRound(screen->logicalDotsPerInchY() / MetresPerInch));
}

// The drawing is kept at the screen's device pixels, so that text stays crisp on a scaled screen.
qreal screenPixelRatio()
{
    const auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    return app != nullptr ? app->devicePixelRatio() : 1.0;
}

} // namespace

void StripPicture::setWidth(double twips)
{
    m_width = twips;
}

void StripPicture::setHeight(double twips)
{
    m_height = twips;
}

int StripPicture::ScaleWidth() const
{
    return std::max(0, qRound(Twips::toPixels(m_width)));
}

int StripPicture::ScaleHeight() const
{
    return std::max(0, qRound(Twips::toPixels(m_height)));
}

void StripPicture::Cls()
{
    // The buffer is kept: a long strip is cleared and redrawn at the same size on every refill.
    if (!m_image.isNull())
        m_image.fill(BackColor);
}

QRect StripPicture::DrawText(const QString& text, const QRect& rect, unsigned flags)
{
    if (flags & DT_CALCRECT) {
        if (text.isEmpty())
            return { rect.topLeft(), QSize(0, 0) };
        const int qt = qtFlags(flags);
        // Only word breaking is bound by the rectangle's width; the height never limits a measurement.
        const QRect bounds(rect.topLeft(), QSize((qt & Qt::TextWordWrap) ? std::max(rect.width(), 1) : 0, 0));
        return { rect.topLeft(), QFontMetrics(Font).boundingRect(bounds, qt, text).size() };
    }
    cover(rect);
    if (m_image.isNull() || text.isEmpty())
        return rect;
    QPainter painter(&m_image);
    painter.setFont(Font);
    painter.setPen(ForeColor);
    painter.drawText(rect, qtFlags(flags), text);
    return rect;
}

void StripPicture::Line(int x1, int y1, int x2, int y2, const QColor& color)
{
    const int dx = x2 - x1;
    const int dy = y2 - y1;
    const int steps = std::max(std::abs(dx), std::abs(dy));
    if (steps == 0)
        return;
    // GDI leaves the end point out: stop one pixel short along the longer axis.
    const QPoint from(x1, y1);
    const QPoint to(x1 + qRound(dx * double(steps - 1) / steps), y1 + qRound(dy * double(steps - 1) / steps));
    cover(QRect(from, to).normalized());
    if (m_image.isNull())
        return;
    QPainter painter(&m_image);
    painter.setPen(QPen(color, 0));
    if (from == to)
        painter.drawPoint(from);
    else
        painter.drawLine(from, to);
}

void StripPicture::RoundRect(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight)
{
    const QRect box
        = gdiRect(std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom));
    if (box.width() < 1 || box.height() < 1)
        return;
    cover(box);
    if (m_image.isNull())
        return;
    QPainter painter(&m_image);
    painter.setPen(QPen(ForeColor, 0));
    painter.setBrush(Qt::NoBrush);
    // An aliased outline of QRectF(x, y, w, h) covers pixels x..x+w, so the GDI box is one pixel narrower.
    painter.drawRoundedRect(QRectF(box.x(), box.y(), box.width() - 1, box.height() - 1), ellipseWidth / 2.0,
        ellipseHeight / 2.0, Qt::AbsoluteSize);
}

void StripPicture::paint(QPainter& painter) const
{
    const QPoint at(qRound(Twips::toPixels(Left)), qRound(Twips::toPixels(Top)));
    const QSize size(ScaleWidth(), ScaleHeight());
    painter.fillRect(QRect(at, size), BackColor);
    if (m_image.isNull())
        return;
    const QSize shown = size.boundedTo(m_image.deviceIndependentSize().toSize());
    const qreal dpr = m_image.devicePixelRatio();
    painter.drawImage(QRectF(at, shown), m_image, QRectF(0, 0, shown.width() * dpr, shown.height() * dpr));
}

void StripPicture::cover(const QRect& area)
{
    const int pictureWidth = std::min(ScaleWidth(), MaxImageSide);
    const int pictureHeight = std::min(ScaleHeight(), MaxImageSide);
    const QRect needed = area.intersected(QRect(0, 0, pictureWidth, pictureHeight));
    if (needed.isEmpty())
        return;
    const int wantWidth = gdiRight(needed);
    const int wantHeight = gdiBottom(needed);
    const QSize have = m_image.isNull() ? QSize(0, 0) : m_image.deviceIndependentSize().toSize();
    if (wantWidth <= have.width() && wantHeight <= have.height())
        return;
    // Grow by half again at least, so that a strip drawn item by item is not copied once per item, but never
    // beyond the picture: a picture sized generously before drawing costs nothing until drawn on. What the
    // picture no longer covers is dropped, so that a tall column redrawn as a long thin strip does not make
    // an image as tall as the one and as wide as the other.
    const auto size = [](int have, int want, int picture) {
        return want <= have ? std::min(have, std::max(picture, want))
                            : std::clamp(have + have / 2, want, std::max(want, picture));
    };
    const QSize logical(
        size(have.width(), wantWidth, pictureWidth), size(have.height(), wantHeight, pictureHeight));
    qreal dpr = screenPixelRatio();
    if (logical.width() * dpr > MaxImageSide || logical.height() * dpr > MaxImageSide)
        dpr = 1.0;
    QImage grown(QSize(qRound(logical.width() * dpr), qRound(logical.height() * dpr)), QImage::Format_RGB32);
    grown.setDevicePixelRatio(dpr);
    useScreenDpi(grown);
    grown.fill(BackColor);
    if (!m_image.isNull()) {
        QPainter painter(&grown);
        painter.drawImage(0, 0, m_image);
    }
    m_image = std::move(grown);
}
