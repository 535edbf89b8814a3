#pragma once

#include "ticker/TickerMode.h"

#include <QColor>
#include <QRect>
#include <QString>
#include <array>
#include <optional>
#include <vector>

class ChromePanel;
class QPainter;
class QWidget;
class SkinButton;

/** The ticker window's chrome, all coloured from the window colour: the frame it paints, and the colours of its
 *  bars and buttons (ChromeRepaint). It acts on parts that the window owns and places. */
class TickerChrome final {
public:
    /** The parts that take the chrome's colours. */
    struct Parts {
        ChromePanel* picTopBar = nullptr;
        ChromePanel* picContainer = nullptr;
        ChromePanel* picBottom = nullptr;
        ChromePanel* picButnsContainer = nullptr;
        std::array<SkinButton*, 3> cmdEvtType {};
        SkinButton* cmdOptions = nullptr;
        /** The scroll, window and day buttons: in the shade of the window colour. */
        std::vector<SkinButton*> shaded;
    };

    /** Where the window's frame goes, pixels in the window. */
    struct Frame {
        QSize window;
        int topBarHeight = 0;
        /** shapeVert, the frame between header and bottom bar (vertical mode, when there is room). */
        std::optional<QRect> shapeVert;
        /** The bottom bar's top, when it is shown: the frame ends where the bar begins. */
        std::optional<int> bottomBarTop;
    };

    explicit TickerChrome(Parts parts);

    /** A skinned button of the chrome: no caption, the given style, its icon on the icons' mask colour. */
    static SkinButton* makeButton(const QString& name, QWidget* parent, int style);

    /** The accent of a window colour: darkened by half (frame, top bar, to-do check boxes, chosen type button). */
    static quint32 accentOf(qint32 windowColor);
    /** The shade of a window colour: darkened by a fifth (the scroll, window and day buttons). */
    static quint32 shadeOf(qint32 windowColor);

    /** ChromeRepaint: recolours the bars and buttons from the window colour for the display mode (the scroll
     *  buttons stand on the top bar's gradient in the horizontal mode, the grip dots show in the vertical mode);
     *  returns the accent. */
    quint32 repaint(qint32 windowColor, TickerMode mode);
    /** Marks the type button of the filter's index as the chosen one and colours the three accordingly. */
    void chooseType(int index, qint32 windowColor, quint32 accent);

    /** Paints the window's background and its frame in the accent: the two sides below the top bar, the bottom
     *  line, and shapeVert. */
    static void paintFrame(QPainter& painter, const Frame& frame, const QColor& windowColor, const QColor& accent);

private:
    void colorTypeButton(SkinButton& button, qint32 windowColor, quint32 accent);

    Parts m_parts;
};
