#pragma once

#include <QPixmap>
#include <QWidget>
#include <climits>

class StripPicture;

/** The viewport (Picture1) the strip (picText) slides in. A paint only copies the strip's kept drawing at
 *  its offset; the drawing becomes a pixmap once per redraw of the strip, never per tick. */
class StripViewport final : public QWidget {
    Q_OBJECT

public:
    StripViewport(const StripPicture& strip, QWidget* parent = nullptr);

    /** Call after every redraw or change of colour: repaints, and takes the drawing over when it changed. */
    void refresh();
    /** Call after a scroll step: repaints only when the strip moved by a pixel or was redrawn. */
    void moved();

signals:
    /** A mouse press on the strip. */
    void stripPressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    const StripPicture& m_strip;
    QPixmap m_pixmap;
    QPoint stripPosition() const;

    qint64 m_imageKey = -1;
    QPoint m_paintedAt { INT_MIN, INT_MIN };
};
