#pragma once

#include <QFont>
#include <QImage>
#include <QString>
#include <QVariantMap>
#include <optional>

/** Every stored property of a skinned button with its default. The names of the stored set are those
 *  of the stored form data ("Style", "iNonThemeStyle", "USeCustomColors", "bRTLText"...). */
struct SkinButtonProperties {
    int Style = 0;
    QString Caption;
    QImage Icon;
    int IconAlign = 1;
    qint16 IconSize = 16;
    int CaptionAlign = 0;
    int NonThemeStyle = 5;
    bool Enabled = true;
    bool ShowFocus = false;
    bool UseCustomColors = false;
    quint32 BackColor = 0x8000000Fu; // system button face
    quint32 HighlightColor = 0x8000000Du; // system highlight
    quint32 FontColor = 0x80000012u; // system button text
    quint32 FontHighlightColor = 0x80000012u; // system button text
    QString ToolTipText;
    QString ToolTipTitle;
    qint16 ToolTipIcon = 0;
    qint16 ToolTipType = 1;
    quint32 ToolTipBackColor = 0x80000018u; // system info background
    quint32 ToolTipForeColor = 0x80000017u; // system info text
    std::optional<QFont> Font;
    int ButtonType = 0;
    qint16 MousePointer = 0;
    bool Value = false;
    quint32 MaskColor = 0xC0C0C0u;
    bool UseMaskColor = false;
    bool RoundedBordersByTheme = true;
    bool RightToLeft = false;

    /** The defaults of a new control named `name` (its caption is the name). */
    static SkinButtonProperties forNewControl(const QString& name);
    /** Reads a stored set; absent or unreadable values take their defaults (Style 3, Caption "SkinButton"). */
    static SkinButtonProperties read(const QVariantMap& stored);
    /** The stored set: only the values that differ from what read() assumes when they are absent. */
    QVariantMap write() const;
};
