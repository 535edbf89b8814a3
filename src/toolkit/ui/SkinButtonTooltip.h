#pragma once

#include <QColor>
#include <QIcon>
#include <QWidget>

class QPainterPath;

/** The skinned button's own tooltip window: text, optional title and icon, balloon or plain box. */
class SkinButtonTooltip final : public QWidget {
    Q_OBJECT

public:
    struct Content {
        QString text;
        QString title;
        /** 0 none, 1 information, 2 warning, 3 error. */
        int icon = 0;
        bool balloon = true;
        QColor backColor;
        QColor foreColor;
    };

    /** A tooltip for `owner`; it is a separate top-level tip window that the owner deletes. */
    SkinButtonTooltip(QWidget* owner, const Content& content);

    /** What the tooltip shows. */
    const Content& content() const { return m_content; }
    /** Shows the tip centred under the owner's rectangle (given in global coordinates), or above it
     *  when the screen has no room below. */
    void showUnder(const QRect& ownerGlobal);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QRect bodyRect() const;
    QPainterPath outline() const;
    QIcon titleIcon() const;
    void updateShape();

    Content m_content;
    int m_stemX = 0;
    bool m_stemBelow = false;
};
