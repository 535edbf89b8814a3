#include "toolkit/SystemColors.h"

#include <QGuiApplication>
#include <QPalette>
#include <array>

namespace {

constexpr int kCount = 25;

constexpr quint32 rgb(quint32 r, quint32 g, quint32 b)
{
    return r | (g << 8) | (b << 16);
}

// The classic desktop scheme, used when there is no GUI application to ask.
constexpr std::array<quint32, kCount> kClassic = {
    rgb(212, 208, 200), // 0 scroll bar
    rgb(58, 110, 165), // 1 desktop
    rgb(10, 36, 106), // 2 active caption
    rgb(128, 128, 128), // 3 inactive caption
    rgb(212, 208, 200), // 4 menu
    rgb(255, 255, 255), // 5 window
    rgb(0, 0, 0), // 6 window frame
    rgb(0, 0, 0), // 7 menu text
    rgb(0, 0, 0), // 8 window text
    rgb(255, 255, 255), // 9 caption text
    rgb(212, 208, 200), // 10 active border
    rgb(212, 208, 200), // 11 inactive border
    rgb(128, 128, 128), // 12 application workspace
    rgb(10, 36, 106), // 13 highlight
    rgb(255, 255, 255), // 14 highlight text
    rgb(212, 208, 200), // 15 button face
    rgb(128, 128, 128), // 16 button shadow
    rgb(128, 128, 128), // 17 gray text
    rgb(0, 0, 0), // 18 button text
    rgb(212, 208, 200), // 19 inactive caption text
    rgb(255, 255, 255), // 20 3D highlight
    rgb(64, 64, 64), // 21 3D dark shadow
    rgb(212, 208, 200), // 22 3D light
    rgb(0, 0, 0), // 23 info text
    rgb(255, 255, 225), // 24 info background
};

struct PaletteSource {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// The palette has no desktop or caption roles; those borrow the nearest role in look and purpose.
constexpr std::array<PaletteSource, kCount> kRoles = { {
    { QPalette::Active, QPalette::Button }, // 0 scroll bar
    { QPalette::Active, QPalette::Dark }, // 1 desktop
    { QPalette::Active, QPalette::Highlight }, // 2 active caption
    { QPalette::Inactive, QPalette::Highlight }, // 3 inactive caption
    { QPalette::Active, QPalette::Window }, // 4 menu
    { QPalette::Active, QPalette::Base }, // 5 window
    { QPalette::Active, QPalette::Shadow }, // 6 window frame
    { QPalette::Active, QPalette::WindowText }, // 7 menu text
    { QPalette::Active, QPalette::Text }, // 8 window text
    { QPalette::Active, QPalette::HighlightedText }, // 9 caption text
    { QPalette::Active, QPalette::Window }, // 10 active border
    { QPalette::Inactive, QPalette::Window }, // 11 inactive border
    { QPalette::Active, QPalette::Mid }, // 12 application workspace
    { QPalette::Active, QPalette::Highlight }, // 13 highlight
    { QPalette::Active, QPalette::HighlightedText }, // 14 highlight text
    { QPalette::Active, QPalette::Button }, // 15 button face
    { QPalette::Active, QPalette::Dark }, // 16 button shadow
    { QPalette::Disabled, QPalette::Text }, // 17 gray text
    { QPalette::Active, QPalette::ButtonText }, // 18 button text
    { QPalette::Inactive, QPalette::HighlightedText }, // 19 inactive caption text
    { QPalette::Active, QPalette::Light }, // 20 3D highlight
    { QPalette::Active, QPalette::Shadow }, // 21 3D dark shadow
    { QPalette::Active, QPalette::Midlight }, // 22 3D light
    { QPalette::Active, QPalette::ToolTipText }, // 23 info text
    { QPalette::Active, QPalette::ToolTipBase }, // 24 info background
} };

} // namespace

namespace SystemColors {

quint32 color(int index)
{
    if (index < 0 || index >= kCount)
        return 0;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return kClassic[static_cast<std::size_t>(index)];
    const PaletteSource& source = kRoles[static_cast<std::size_t>(index)];
    const QColor c = QGuiApplication::palette().color(source.group, source.role);
    return rgb(static_cast<quint32>(c.red()), static_cast<quint32>(c.green()), static_cast<quint32>(c.blue()));
}

quint32 resolve(quint32 value)
{
    return isSystemColor(value) ? color(static_cast<int>(value & 0x7FFFFFFFu)) : value;
}

} // namespace SystemColors
