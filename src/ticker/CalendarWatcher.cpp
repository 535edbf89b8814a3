#include "CalendarWatcher.h"

#include <QDir>
#include <QFileInfo>

CalendarWatcher::CalendarWatcher(QObject* parent)
    : QObject(parent)
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(SettleInterval);
    m_retry.setSingleShot(true);
    m_retry.setInterval(RetryInterval);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, &m_settle, qOverload<>(&QTimer::start));
    // Editors save by writing another file and renaming it over the old one: the old file's watch ends, and
    // only its folder sees the new one arrive.
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, &m_settle, qOverload<>(&QTimer::start));
    connect(&m_settle, &QTimer::timeout, this, [this] { readChanged(false); });
    connect(&m_retry, &QTimer::timeout, this, [this] { readChanged(true); });
}

void CalendarWatcher::setFiles(const QStringList& paths)
{
    m_settle.stop();
    m_retry.stop();
    m_failing.clear();
    // Stamped before reading: a change while the files are read is seen as one.
    m_stamps.clear();
    for (const QString& path : paths)
        m_stamps.insert(path, FileStamp::of(path));
    const QList<CalendarSource::Problem> problems = m_source.load(paths);
    // A file taken off the list and put back is named again when it still cannot be read.
    const QSet<QString> listed(paths.cbegin(), paths.cend());
    m_reported.intersect(listed);
    watchAll();
    const QList<CalendarSource::Problem> fresh = newlySkipped(problems);
    if (!fresh.isEmpty())
        emit skipped(fresh);
}

void CalendarWatcher::readChanged(bool lastTry)
{
    QList<CalendarSource::Problem> problems;
    QStringList renew;
    bool reread = false;
    for (const QString& path : m_source.files()) {
        const FileStamp stamp = FileStamp::of(path);
        const bool retry = lastTry && m_failing.contains(path);
        if (stamp == m_stamps.value(path) && !retry)
            continue;
        m_stamps.insert(path, stamp);
        renew.append(QFileInfo(path).absoluteFilePath());
        if (const std::optional<QString> error = m_source.reload(path)) {
            // A file caught half written, or between an editor's delete and write, is given another moment,
            // and the strip keeps showing what it had meanwhile.
            if (!retry && !m_failing.contains(path)) {
                m_failing.insert(path);
                m_retry.start();
                continue;
            }
            m_failing.remove(path);
            problems.append({ path, *error });
        } else {
            m_failing.remove(path);
            m_reported.remove(path);
        }
        reread = true;
    }
    // A file replaced by a rename keeps its path in the watcher, but the watch stays with the old file: a
    // changed file is watched anew.
    renew.removeDuplicates();
    const QStringList watched = m_watcher.files();
    QStringList stale;
    for (const QString& path : renew) {
        if (watched.contains(path))
            stale.append(path);
    }
    if (!stale.isEmpty())
        m_watcher.removePaths(stale);
    watchAll();
    if (reread)
        emit changed();
    const QList<CalendarSource::Problem> fresh = newlySkipped(problems);
    if (!fresh.isEmpty())
        emit skipped(fresh);
}

void CalendarWatcher::watchAll()
{
    QStringList wanted;
    for (const QString& path : m_source.files()) {
        const QFileInfo file(path);
        if (file.exists())
            wanted.append(file.absoluteFilePath());
        // The folder also shows a missing file arriving.
        if (file.absoluteDir().exists())
            wanted.append(file.absolutePath());
    }
    wanted.removeDuplicates();
    QStringList stale;
    for (const QString& watched : m_watcher.files() + m_watcher.directories()) {
        if (!wanted.contains(watched))
            stale.append(watched);
    }
    if (!stale.isEmpty())
        m_watcher.removePaths(stale);
    QStringList missing;
    const QStringList watched = m_watcher.files() + m_watcher.directories();
    for (const QString& path : wanted) {
        if (!watched.contains(path))
            missing.append(path);
    }
    if (!missing.isEmpty())
        m_watcher.addPaths(missing);
}

QList<CalendarSource::Problem> CalendarWatcher::newlySkipped(const QList<CalendarSource::Problem>& problems)
{
    QList<CalendarSource::Problem> fresh;
    for (const CalendarSource::Problem& problem : problems) {
        if (!m_reported.contains(problem.path)) {
            m_reported.insert(problem.path);
            fresh.append(problem);
        }
    }
    return fresh;
}
