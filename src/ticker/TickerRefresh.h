#pragma once

#include <QDate>

class Clock;
class SettingsStore;
class TaskbarQuery;

/** What the refresh tick asks of the ticker window. */
class TickerRefreshTarget {
public:
    virtual ~TickerRefreshTarget() = default;
    /** Reloads the schedule export and redraws the shown day; false when the file could not be read yet
     *  (the organizer is still writing it). */
    virtual bool reloadSchedule() = 0;
    /** Applies the appearance values of the registry. */
    virtual void applyRegistryAppearance() = 0;
    virtual bool isHorizontal() const = 0;
    /** The mode switch. */
    virtual void switchMode() = 0;
    /** Starts or stops the taskbar timer. */
    virtual void setTaskbarTimer(bool on) = 0;
    /** The window's top and height (twips). */
    virtual qint32 windowTop() const = 0;
    virtual qint32 windowHeight() const = 0;
    virtual void setWindowTop(qint32 top) = 0;
    /** Shows the given day (ShowDate). */
    virtual void showDay(const QDate& day) = 0;
};

/** The organizer's "Update" and "UpdateSettings" requests, and the tmrUpdate tick (every 1200 ms): the
 *  taskbar check and the change of day. */
class TickerRefresh final {
public:
    static constexpr int tmrUpdateInterval = 1200; // milliseconds

    TickerRefresh(SettingsStore& store, const Clock& clock, const TaskbarQuery& taskbar, double twipsPerPixel);

    /** Remembers the day the window started on, for the change of day. */
    void start(const QDate& today) { m_today = today; }
    /** "Update": reloads the schedule and clears the flag, unless the file could not be read yet. */
    void scheduleUpdate(TickerRefreshTarget& target);
    /** "UpdateSettings": applies the registry's appearance, clears the flag, then takes the mode "Vert" asks
     *  for. */
    void settingsUpdate(TickerRefreshTarget& target);
    /** The taskbar check, then the change of day. */
    void tick(TickerRefreshTarget& target);

private:
    SettingsStore& m_store;
    const Clock& m_clock;
    const TaskbarQuery& m_taskbar;
    double m_twipsPerPixel;
    QDate m_today;
};
