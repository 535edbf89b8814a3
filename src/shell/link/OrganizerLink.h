#pragma once

#include "shell/settings/Setting.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

class SettingsStore;

/** The organizer's requests: the flags it raises in the hive, one signal per flag. The hive file and the data
 *  folder are watched, so a flag is acted on as soon as it is written; the polls stay for file systems that
 *  report nothing. The receiver writes 0 to its flag when its work is done; a flag left raised (a file caught
 *  in the middle of a save) is reported again at its next poll. */
class OrganizerLink final : public QObject {
    Q_OBJECT

public:
    static constexpr int tmrNoteUpdateInterval = 500; // milliseconds: the note hand-over and "Launch"
    static constexpr int tickerPollInterval = 1200; // milliseconds: the ticker's "Update" and "UpdateSettings"
    static constexpr int gatherInterval = 5; // milliseconds a burst of file events is gathered for

    /** Watches the hive of the store and the data folder (either may appear later). */
    OrganizerLink(SettingsStore& store, QString dataFolder, QObject* parent = nullptr);

    /** Starts the watch and the polls; safe to run again. */
    void start();
    /** Stops them: no signal comes any more. */
    void stop();
    /** Looks at every flag now, in the order the polls would. */
    void check();

signals:
    /** The Note key's "Update": a note was handed over in the data folder. */
    void noteUpdate();
    /** The Ticker key's "Launch": the organizer asks to show the ticker. */
    void launch();
    /** The Ticker key's "Update": the schedule export changed. */
    void tickerUpdate();
    /** The Ticker key's "UpdateSettings": the ticker's values in the hive changed. */
    void settingsUpdate();

private:
    void watch();
    void checkNoteFlags();
    void checkTickerFlags();

    SettingsStore& m_store;
    QString m_hivePath;
    QString m_dataFolder;
    QTimer tmrNoteUpdate;
    QTimer m_tickerPoll;
    QTimer m_gather;
    QFileSystemWatcher m_watcher;
    bool m_running = false;
};
