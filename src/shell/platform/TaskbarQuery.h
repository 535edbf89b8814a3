#pragma once

#include <QRect>
#include <QtGlobal>

/** Where the taskbar is and how it behaves, in the terms of the appbar queries: an edge code, its rectangle
 *  in screen pixels and its state bits. */
struct TaskbarPosition {
    enum Edge : quint32 { ABE_LEFT = 0, ABE_TOP = 1, ABE_RIGHT = 2, ABE_BOTTOM = 3 };
    enum State : quint32 { ABS_AUTOHIDE = 1, ABS_ALWAYSONTOP = 2 };

    /** False when no taskbar window exists; the other fields are then zero. */
    bool found = false;
    quint32 edge = ABE_BOTTOM;
    QRect rect;
    quint32 state = 0;
    /** The whole screen and the part of it that windows may use, pixels. */
    QRect screen;
    QRect workArea;
};

/** Asks the desktop where its taskbar is. */
class TaskbarQuery {
public:
    virtual ~TaskbarQuery() = default;
    virtual TaskbarPosition query() const = 0;
};

/** The taskbar of the primary screen as its reserved space shows it: panels reserve a band at an edge of the
 *  screen (struts), which the available geometry leaves out. The widest band is the taskbar, always on top;
 *  no band means no taskbar. */
class ScreenTaskbarQuery final : public TaskbarQuery {
public:
    TaskbarPosition query() const override;
    /** The same from a screen and its available geometry (what query() reads from the primary screen). */
    static TaskbarPosition fromGeometry(const QRect& screen, const QRect& available);
};
