/*
 * Gives twips per pixel from a test override if set, else the primary screen's logical DPI, else
 * 15.
 */
#include "Twips.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
double g_override = 0;
}

double Twips::perPixel()
{
    if (g_override > 0)
        return g_override;
    const QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
        ? QGuiApplication::primaryScreen()
        : nullptr;
    if (!screen || screen->logicalDotsPerInchX() <= 0)
        return 15.0;
    // At 96 DPI this is 1440 / 96 = 15.
    return 1440.0 / screen->logicalDotsPerInchX();
}

void Twips::setPerPixelForTesting(double ratio)
{
    g_override = ratio;
}
