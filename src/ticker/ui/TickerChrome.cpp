#include "ticker/ui/TickerChrome.h"

#include "ticker/ui/ChromePanel.h"
#include "ticker/ui/TickerIcons.h"
#include "toolkit/ColorNumber.h"
#include "toolkit/cColor.h"
#include "toolkit/ui/SkinButton.h"

#include <QPainter>
#include <algorithm>
#include <utility>

namespace {

constexpr quint32 White = 16777215;
// The accent and the shade: the window colour darkened by half and by a fifth.
constexpr float AccentDarkening = 0.5f;
constexpr float ShadeDarkening = 0.8f;
// The grip dots at the left of the vertical panel's top bar (pixels): five dots of 4 by 4, 7 apart, centred
// on the bar's height.
constexpr int GripDotCount = 5;
constexpr int GripDotsLeft = 8;
constexpr int GripDotPitch = 7;
constexpr int GripDotSize = 4;

quint32 darkened(qint32 windowColor, float factor)
{
    cColor model;
    model.SetColor(double(quint32(windowColor) & 0xFFFFFF));
    return model.darken(factor);
}

} // namespace

TickerChrome::TickerChrome(Parts parts)
    : m_parts(std::move(parts))
{
}

SkinButton* TickerChrome::makeButton(const QString& name, QWidget* parent, int style)
{
    auto* button = new SkinButton(parent, name);
    button->setCaption(QString());
    button->setStyle(style);
    button->setUseCustomColors(true);
    button->setMaskColor(TickerIcons::MaskColor);
    button->setUseMaskColor(true);
    button->setIconAlign(0);
    return button;
}

quint32 TickerChrome::accentOf(qint32 windowColor)
{
    return darkened(windowColor, AccentDarkening);
}

quint32 TickerChrome::shadeOf(qint32 windowColor)
{
    return darkened(windowColor, ShadeDarkening);
}

quint32 TickerChrome::repaint(qint32 windowColor, TickerMode mode)
{
    const quint32 accent = accentOf(windowColor);
    const QColor accentColor = colorFromNumber(accent);
    const QColor window = colorFromNumber(windowColor);

    m_parts.picContainer->setBackColor(window);
    m_parts.picContainer->setBorderColor(accentColor);
    m_parts.picBottom->setBackColor(window);
    // The strip overlaps the bar's top: an outline would show as stubs beside it.
    m_parts.picBottom->setBorderColor(QColor());
    m_parts.picTopBar->setGradient(std::pair { accent, White });
    m_parts.picTopBar->setBorderColor(accentColor);
    m_parts.picButnsContainer->setBackColor(window);
    m_parts.picButnsContainer->setGradient(
        mode == TickerMode::Horizontal ? std::optional(std::pair { accent, White }) : std::nullopt);
    for (SkinButton* b : m_parts.cmdEvtType)
        colorTypeButton(*b, windowColor, accent);
    m_parts.cmdOptions->setBackColor(quint32(windowColor));
    m_parts.cmdOptions->setHighlightColor(quint32(windowColor));
    const quint32 shade = shadeOf(windowColor);
    for (SkinButton* b : m_parts.shaded) {
        b->setBackColor(shade);
        b->setHighlightColor(quint32(windowColor));
    }
    // Grip dots on the top bar, vertical mode only.
    QVector<QRect> dots;
    if (mode == TickerMode::Vertical) {
        for (int i = 0; i < GripDotCount; ++i) {
            dots.append(QRect(GripDotsLeft + i * GripDotPitch, m_parts.picTopBar->height() / 2 - GripDotSize / 2,
                GripDotSize, GripDotSize));
        }
    }
    m_parts.picTopBar->setDots(dots, accentColor);
    return accent;
}

void TickerChrome::chooseType(int index, qint32 windowColor, quint32 accent)
{
    for (std::size_t i = 0; i < m_parts.cmdEvtType.size(); ++i) {
        SkinButton& b = *m_parts.cmdEvtType[i];
        b.setValue(int(i) == index);
        colorTypeButton(b, windowColor, accent);
    }
}

void TickerChrome::colorTypeButton(SkinButton& button, qint32 windowColor, quint32 accent)
{
    if (button.Value()) {
        button.setBackColor(button.HighlightColor());
        button.setFontColor(accent);
    } else {
        button.setBackColor(quint32(windowColor));
        button.setFontColor(0);
    }
    button.setFontHighlightColor(accent);
}

void TickerChrome::paintFrame(QPainter& p, const Frame& frame, const QColor& windowColor, const QColor& accent)
{
    const int width = frame.window.width();
    const int height = frame.window.height();
    p.fillRect(QRect(QPoint(0, 0), frame.window), windowColor);
    p.setPen(accent);
    // The frame: two verticals below the top bar and a bottom line.
    const int top = frame.topBarHeight;
    p.drawLine(0, top, 0, height - 1);
    p.drawLine(width - 1, top, width - 1, height - 1);
    p.drawLine(0, height - 1, width - 1, height - 1);
    if (frame.shapeVert) {
        // The bottom bar stands over the frame's lower part; the frame ends where the bar begins.
        QRect shape = *frame.shapeVert;
        if (frame.bottomBarTop)
            shape.setBottom(std::min(shape.bottom(), *frame.bottomBarTop));
        p.drawRect(shape.adjusted(0, 0, -1, 0));
    }
}
