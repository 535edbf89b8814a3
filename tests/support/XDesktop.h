#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

/** Polls `condition` (handling events between tries) until it holds or `timeoutMs` has passed. */
bool waitUntil(const std::function<bool()>& condition, int timeoutMs);

/** One X display seen and driven from outside, as a user and the window manager see it, through the
 *  standard X tools (xdotool, xwininfo, xprop, import). Whole-program tests share a display with other
 *  tests, so windows are looked for by the process that owns them, never by title alone. */
class XDesktop final {
public:
    /** A display such as ":3"; by default the one of this process. */
    explicit XDesktop(QString display = qEnvironmentVariable("DISPLAY"));

    struct Window {
        quint32 id = 0;
        QString title;
        QRect geometry; // on the screen
        bool viewable = false;
    };

    QString display() const { return m_display; }

    /** The ids of the windows of a process (by _NET_WM_PID), only those titled exactly `title` when given. */
    QList<quint32> windowsOf(qint64 pid, const QString& title = {}) const;
    /** Title, screen rectangle and map state of a window; nothing when it does not exist (any more). */
    std::optional<Window> window(quint32 id) const;
    /** The viewable windows of a process. */
    QList<Window> viewableWindowsOf(qint64 pid) const;
    /** Waits until a window of the process titled `title` is viewable. */
    std::optional<Window> waitForWindow(qint64 pid, const QString& title, int timeoutMs) const;
    /** Waits until the window is viewable (true) or not viewable or gone (false). */
    bool waitForMapState(quint32 id, bool viewable, int timeoutMs) const;
    /** True when the window lies inside a window of the given WM_CLASS class (a panel that embeds it). */
    bool isInsideClass(quint32 id, const QString& windowClass) const;

    /** The first work area of _NET_WORKAREA: the screen less what panels reserve. */
    QRect workArea() const;
    /** The screen's pixels in `area`. */
    QImage grab(const QRect& area) const;

    /** Moves the pointer to `at` and clicks `button` (1 left, 2 middle, 3 right). */
    void click(const QPoint& at, int button = 1) const;
    /** Presses and releases keys (xdotool names: "Down", "Return", "Escape") one after the other. */
    void keys(const QStringList& names) const;

    /** Runs an X tool against this display; its standard output, or empty when it failed. */
    QString run(const QString& program, const QStringList& arguments, int timeoutMs = 10000) const;

private:
    QString m_display;
};

/** How many pixels of `image` have exactly the colour `rgb`. */
int countColor(const QImage& image, QRgb rgb);
/** How many pixels of `image` are dark (each channel below 96): text on a light strip. */
int countDark(const QImage& image);
