#pragma once

#include "CalendarSource.h"
#include "shell/platform/FileStamp.h"

#include <QFileSystemWatcher>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QTimer>

/** Keeps the user's calendar files read and watched: a file that changes, appears or goes is read again a
 *  moment later, and changed() asks for the day to be built again. A file that cannot be read is reported
 *  once through skipped(), until it has been read successfully again. */
class CalendarWatcher final : public QObject {
    Q_OBJECT

public:
    /** How long a burst of changes to a file must settle before it is read again, in milliseconds. */
    static constexpr int SettleInterval = 40;
    /** How long after a failed read that followed a change the file is tried once more before it is reported
     *  (an editor may still be writing it), in milliseconds. */
    static constexpr int RetryInterval = 300;

    explicit CalendarWatcher(QObject* parent = nullptr);

    /** The calendars as read. */
    const CalendarSource& source() const { return m_source; }
    /** Reads and watches these files from now on, in this order; reports the files newly skipped. */
    void setFiles(const QStringList& paths);

signals:
    /** One or more files were read again: the shown day needs building again. */
    void changed();
    /** Files that are left out, each named once until it can be read again. */
    void skipped(const QList<CalendarSource::Problem>& problems);

private:
    void readChanged(bool lastTry);
    void watchAll();
    QList<CalendarSource::Problem> newlySkipped(const QList<CalendarSource::Problem>& problems);

    CalendarSource m_source;
    QFileSystemWatcher m_watcher;
    QTimer m_settle;
    QTimer m_retry;
    QHash<QString, FileStamp> m_stamps;
    QSet<QString> m_reported;
    QSet<QString> m_failing; // failed on the last read after a change; reported if the retry fails too
};
