#pragma once

#include <QFont>
#include <QImage>
#include <QSize>
#include <QString>

class QStyle;
class QWidget;

/** The states of a skinned button, numbered as the control numbers them. */
enum SkinButtonState : int {
    StateNormal = 1,
    StateHot = 2,
    StatePressed = 3,
    StateDisabled = 4,
    StateHotLook = 5, ///< looks hot where a style knows it
};

/** The face styles of a skinned button, numbered as stored in its properties. */
enum SkinButtonStyle : int {
    StyleClassic = 0, ///< raised 3-D edges, sunken when pressed
    StyleFlat = 1,
    StyleFlatColored = 2,
    StyleMixed = 3, ///< a face in the mix of two colours
    StyleBands = 4,
    StyleRounded = 5, ///< the ticker's scroll buttons
    StyleThemed = 6, ///< the application's style
    StyleSoft = 7, ///< the ticker's small buttons
    StyleTab = 8, ///< the ticker's entry-type selectors
    StyleGlossy = 9,
    StylePictures = 10,
};

/** Everything a skinned button's face depends on, as plain data: what SkinButtonPainter paints. */
struct SkinButtonFace {
    QSize size;
    int style = StyleClassic;
    int state = StateNormal;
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
    int nonThemeStyle = StyleRounded;
};
