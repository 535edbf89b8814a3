#pragma once

#include "toolkit/ui/SkinButtonFace.h"

#include <QRect>
#include <QRegion>

class QPainter;

/** Paints a skinned button: the face of its style, the caption and the icon. */
class SkinButtonPainter final {
public:
    /** Paints face, caption, icon and focus mark. */
    static void paint(QPainter& painter, const SkinButtonFace& face);
    /** Paints only the face of the style that is in effect. */
    static void paintFace(QPainter& painter, const SkinButtonFace& face);
    /** The style that paints: style 6 without a theme paints as NonThemeStyle. */
    static int effectiveStyle(const SkinButtonFace& face);
    /** The caption rectangle (empty when there is no caption). */
    static QRect captionRect(const SkinButtonFace& face);
    /** The icon square (pressed buttons move it one pixel right and down). */
    static QRect iconRect(const SkinButtonFace& face);
    /** The shape the theme paints for style 6, for clipping the window; the whole rectangle otherwise. */
    static QRegion themeRegion(const SkinButtonFace& face);
    /** Draws icon in grey at (x, y), scaled to width x height when those are not 0; false when nothing
     *  could be drawn. */
    static bool paintIconGrayscale(
        QPainter& dest, const QImage& icon, int x = 0, int y = 0, int height = 0, int width = 0);
    /** The icon as drawn: maskColor pixels transparent when useMask, grey when disabled. */
    static QImage preparedIcon(const QImage& icon, bool useMask, quint32 maskColor, bool disabled);
    /** The grey that a pixel of the colour becomes in a disabled icon. */
    static quint32 greyOf(quint32 color);
};
