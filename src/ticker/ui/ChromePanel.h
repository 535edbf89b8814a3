#pragma once

#include <QColor>
#include <QImage>
#include <QVector>
#include <QWidget>
#include <optional>

/** A flat part of the ticker's chrome (picTopBar, picContainer, picBottom, picButnsContainer): its back
 *  colour or a two-colour gradient, an optional border, and the grip dots of the top bar. */
class ChromePanel final : public QWidget {
    Q_OBJECT

public:
    explicit ChromePanel(const QString& name, QWidget* parent = nullptr);

    void setBackColor(const QColor& color);
    /** A vertical gradient from `bottom` up to `top` (the gradient painter at 90 degrees); none when empty. */
    void setGradient(std::optional<std::pair<quint32, quint32>> colors);
    /** An outline in this colour (shape1, shapeTab); none when invalid. */
    void setBorderColor(const QColor& color);
    /** Filled round dots (shpDot), pixels. */
    void setDots(const QVector<QRect>& dots, const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void renderGradient();

    QColor m_back = Qt::white;
    std::optional<std::pair<quint32, quint32>> m_gradient;
    QImage m_gradientImage;
    QColor m_border;
    QVector<QRect> m_dots;
    QColor m_dotColor;
};
