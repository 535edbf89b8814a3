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

void StripViewport::paintEvent(QPaintEvent* /*event*/)
{
    QPainter p(this);
    p.fillRect(rect(), m_strip.BackColor);
    if (m_pixmap.isNull())
        return;
    const QPointF at(Twips::toPixels(m_strip.Left), Twips::toPixels(m_strip.Top));
    p.drawPixmap(QPointF(std::round(at.x()), std::round(at.y())), m_pixmap);
}

void StripViewport::mousePressEvent(QMouseEvent* event)
{
    emit stripPressed(event->button(), event->modifiers(), event->globalPosition().toPoint());
}
