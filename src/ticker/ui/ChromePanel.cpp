/*
 * Paints one flat chrome panel in three layers: the back colour or a cached gradient image, then
 * an optional one-pixel outline, then antialiased filled dots. Each setter stores its value and
 * schedules a repaint. The gradient is rendered into m_gradientImage only when its colours or the
 * widget's size change, so paintEvent only copies the image.
 */
#include "ticker/ui/ChromePanel.h"

#include "toolkit/ColorNumber.h"
#include "toolkit/clsGradient.h"

#include <QPainter>

namespace {

// The gradient painter's angle for a gradient from the first colour at the bottom to the second at the top.
constexpr int UpwardGradient = 90;

} // namespace

ChromePanel::ChromePanel(const QString& name, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(name);
    // Every paint first covers the whole rect with the image or m_back, which is what lets the
    // widget declare itself opaque.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ChromePanel::setBackColor(const QColor& color)
{
    if (m_back == color)
        return;
    m_back = color;
    update();
}

void ChromePanel::setGradient(std::optional<std::pair<quint32, quint32>> colors)
{
    if (m_gradient == colors)
        return;
    m_gradient = colors;
    renderGradient();
    update();
}

void ChromePanel::setBorderColor(const QColor& color)
{
    m_border = color;
    update();
}

void ChromePanel::setDots(const QVector<QRect>& dots, const QColor& color)
{
    m_dots = dots;
    m_dotColor = color;
    update();
}

void ChromePanel::resizeEvent(QResizeEvent* /*event*/)
{
    renderGradient();
}

void ChromePanel::renderGradient()
{
    // The gradient is drawn once per size or colour change; paints only copy it.
    m_gradientImage = QImage();
    // A null image makes paintEvent fall back to a plain fill; a widget under 2 pixels in either
    // direction gets no gradient.
    if (!m_gradient || width() < 2 || height() < 2)
        return;
    const qreal dpr = devicePixelRatioF();
    // Sized in device pixels: a 100 by 20 widget at ratio 2 gets a 200 by 40 image, which the
    // ratio set below draws back at 100 by 20.
    m_gradientImage = QImage(QSize(width(), height()) * dpr, QImage::Format_RGB32);
    m_gradientImage.fill(m_back);
    clsGradient gradient;
    gradient.setColor1(m_gradient->first);
    gradient.setColor2(m_gradient->second);
    gradient.setAngle(UpwardGradient);
    gradient.paint(m_gradientImage);
    m_gradientImage.setDevicePixelRatio(dpr);
}

void ChromePanel::paintEvent(QPaintEvent* /*event*/)
{
    QPainter p(this);
    if (!m_gradientImage.isNull())
        p.drawImage(0, 0, m_gradientImage);
    else
        p.fillRect(rect(), m_back);
    if (m_border.isValid()) {
        p.setPen(m_border);
        p.setBrush(Qt::NoBrush);
        // The rect shrinks by one because a one-pixel outline reaches one pixel right of and below
        // the rect; without it the right and bottom lines would fall outside the widget.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    if (!m_dots.isEmpty()) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(m_dotColor);
        p.setBrush(m_dotColor);
        for (const QRect& dot : m_dots)
            p.drawEllipse(dot);
    }
}
