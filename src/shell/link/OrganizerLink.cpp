#include "shell/link/OrganizerLink.h"

#include "shell/registry/HiveStore.h"
#include "shell/settings/SettingsStore.h"

#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

OrganizerLink::OrganizerLink(SettingsStore& store, QString dataFolder, QObject* parent)
    : QObject(parent)
    , m_store(store)
    , m_hivePath(QFileInfo(store.hive().path()).absoluteFilePath())
    , m_dataFolder(std::move(dataFolder))
    , tmrNoteUpdate(this)
    , m_tickerPoll(this)
    , m_gather(this)
{
    tmrNoteUpdate.setObjectName(u"tmrNoteUpdate"_s);
    tmrNoteUpdate.setInterval(tmrNoteUpdateInterval);
    connect(&tmrNoteUpdate, &QTimer::timeout, this, [this] {
        watch();
        checkNoteFlags();
    });
    m_tickerPoll.setObjectName(u"tickerPoll"_s);
    m_tickerPoll.setInterval(tickerPollInterval);
    connect(&m_tickerPoll, &QTimer::timeout, this, &OrganizerLink::checkTickerFlags);
    // File events come in bursts (a save is a write, a rename and the lock): they are gathered for a moment.
    m_gather.setSingleShot(true);
    m_gather.setInterval(gatherInterval);
    connect(&m_gather, &QTimer::timeout, this, [this] {
        watch();
        check();
    });
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, &m_gather, qOverload<>(&QTimer::start));
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, &m_gather, qOverload<>(&QTimer::start));
}

void OrganizerLink::start()
{
    m_running = true;
    watch();
    tmrNoteUpdate.start();
    m_tickerPoll.start();
}

void OrganizerLink::stop()
{
    m_running = false;
    tmrNoteUpdate.stop();
    m_tickerPoll.stop();
    m_gather.stop();
    const QStringList watched = m_watcher.files() + m_watcher.directories();
    if (!watched.isEmpty())
        m_watcher.removePaths(watched);
}

void OrganizerLink::check()
{
    checkNoteFlags();
    checkTickerFlags();
}

void OrganizerLink::watch()
{
    if (!m_running)
        return;
    // A save replaces the hive file by a new one, which the old watch does not follow: the watch is put on
    // the file again after every change. Until the file exists, its folder tells when it appears.
    const QString hiveFolder = QFileInfo(m_hivePath).absolutePath();
    if (QFileInfo::exists(m_hivePath)) {
        if (!m_watcher.files().contains(m_hivePath))
            m_watcher.addPath(m_hivePath);
        if (hiveFolder != m_dataFolder && m_watcher.directories().contains(hiveFolder))
            m_watcher.removePath(hiveFolder);
    } else if (QFileInfo(hiveFolder).isDir() && !m_watcher.directories().contains(hiveFolder)) {
        m_watcher.addPath(hiveFolder);
    }
    if (QFileInfo(m_dataFolder).isDir() && !m_watcher.directories().contains(m_dataFolder))
        m_watcher.addPath(m_dataFolder);
}

void OrganizerLink::checkNoteFlags()
{
    if (m_store.isSet(Setting::NoteUpdate))
        emit noteUpdate();
    if (m_store.isSet(Setting::TickerLaunch))
        emit launch();
}

void OrganizerLink::checkTickerFlags()
{
    if (m_store.isSet(Setting::TickerUpdate))
        emit tickerUpdate();
    if (m_store.isSet(Setting::TickerUpdateSettings))
        emit settingsUpdate();
}
