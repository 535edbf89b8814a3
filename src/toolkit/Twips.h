#pragma once

/** Conversion between pixels and twips (1440 per inch), the unit window geometry is kept in. */
class Twips final {
public:
    /** Twips per pixel of the primary screen's logical DPI (15 at 96 DPI); 15 without a screen. */
    static double perPixel();
    /** Overrides the ratio (tests pin it to 15); 0 returns to the screen's ratio. */
    static void setPerPixelForTesting(double ratio);

    static double fromPixels(double pixels) { return pixels * perPixel(); }
    static double toPixels(double twips) { return twips / perPixel(); }
};
