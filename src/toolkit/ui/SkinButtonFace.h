#pragma once

#include <QFont>
#include <QImage>
#include <QSize>
#include <QString>

class QStyle;
class QWidget;

/** Everything a skinned button's face depends on, as plain data: what SkinButtonPainter paints. */
struct SkinButtonFace {
    QSize size;
    int style = 0;
    /** 1 normal, 2 hot, 3 pressed, 4 disabled; 5 looks hot where a style knows it. */
    int state = 1;
    bool focused = false;
    bool showFocus = false;
    bool useCustomColors = false;
    quint32 backColor = 0x8000000Fu;
    quint32 highlightColor = 0x8000000Du;
    quint32 fontColor = 0x80000012u;
    quint32 fontHighlightColor = 0x80000012u;
    QString caption;
    QFont font;
    /** Caption flags as SkinButtonLayout numbers them. */
    int captionFlags = 21;
    QImage icon;
    int iconAlign = 1;
    int iconSize = 16;
    bool useMaskColor = false;
    quint32 maskColor = 0xC0C0C0u;
    /** The theme (the application's style) for style 6, or null when no theme service is there. */
    QStyle* theme = nullptr;
    const QWidget* themeWidget = nullptr;
    int nonThemeStyle = 5;
};
