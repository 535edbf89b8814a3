/*
 * Shows the strip picture through a window. refresh converts the strip's image to a pixmap only
 * when the image's cache key changes. paintEvent records the pixel position it drew at, and moved
 * repaints only when that rounded position or the image has changed. The starting key of -1 and
 * position of INT_MIN make the first calls take the drawing and paint.
 */
#include "ticker/ui/StripViewport.h"

#include "ticker/StripPicture.h"
#include "toolkit/Twips.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

StripViewport::StripViewport(const StripPicture& strip, QWidget* parent)
    : QWidget(parent)
    , m_strip(strip)
{
    setObjectName(QStringLiteral("Picture1"));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void StripViewport::refresh()
{
    const QImage& image = m_strip.image();
    if (image.cacheKey() != m_imageKey) {
        m_imageKey = image.cacheKey();
        m_pixmap = image.isNull() ? QPixmap() : QPixmap::fromImage(image);
    }
    update();
}

void StripViewport::moved()
{
    // A wake-up that left the strip on the same whole pixel changes nothing on screen and is not painted.
    if (m_strip.image().cacheKey() == m_imageKey && stripPosition() == m_paintedAt)
        return;
    refresh();
}

QPoint StripViewport::stripPosition() const
{
    // Twips are rounded to the nearest pixel with lround, half away from zero, so -12.5 pixels
    // draws at -13.
    return { int(std::lround(Twips::toPixels(m_strip.Left))), int(std::lround(Twips::toPixels(m_strip.Top))) };
}

void StripViewport::paintEvent(QPaintEvent* /*event*/)
{
    QPainter p(this);
    p.fillRect(rect(), m_strip.BackColor);
    m_paintedAt = stripPosition();
    if (m_pixmap.isNull())
        return;
    p.drawPixmap(m_paintedAt, m_pixmap);
}

void StripViewport::mousePressEvent(QMouseEvent* event)
{
    emit stripPressed(event->button(), event->modifiers(), event->globalPosition().toPoint());
}
