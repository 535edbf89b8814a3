#pragma once

#include "notes/NotesHooks.h"
#include "shell/platform/InstanceChannel.h"
#include "shell/platform/PlatformServices.h"

#include <QTimer>
#include <QWidget>
#include <memory>

class QAction;
class QMenu;
class OrganizerLink;
class SettingsStore;
class TrayIcon;
class frmTicker;

/** The hidden main window: the instance that other processes find, the tray icon with the application
 *  menu, the organizer's note hand-over and "Launch", the ticker window, the notes and the exit path. */
class frmMenu final : public QWidget {
    Q_OBJECT

public:
    static inline const QString TickerViewCaption = QStringLiteral("View Schedule Ticker");
    static inline const QString TickerHideCaption = QStringLiteral("Hide Schedule Ticker");
    static inline const QString NotesViewCaption = QStringLiteral("View Sticky Notes");
    static inline const QString NotesHideCaption = QStringLiteral("Hide Sticky Notes");
    static inline const QString NoNotesText = QStringLiteral("There are no notes to display.");
    /** Milliseconds between a shutdown request and the Exit it runs (the request's own event ends first). */
    static constexpr int ShutdownDelay = 10;

    /** Takes over the claimed instance channel of the start-up (may be unclaimed: then nobody finds us). */
    frmMenu(std::unique_ptr<InstanceChannel> channel, SettingsStore& store, const PlatformServices& platform,
        TrayIcon& tray, QWidget* parent = nullptr);
    ~frmMenu() override;

    /** The notes behind mnuViewNotes, mnuSettings and the note flag (none until set). */
    void setNotes(NotesHooks* notes);

    /** The ticker window behind mnuTicker and "Launch" (none until set); it outlives this window. */
    void setTicker(frmTicker* ticker);

    /** Acts on the organizer's note hand-over and "Launch" as the link reports them. */
    void listenTo(const OrganizerLink& link);

    /** Load: icon, hook, data folder, notes, tray icon, then the ticker and the notes as the organizer's
     *  start values ask; safe to run again. */
    void Load();

    /** The message hook: the shutdown request (1025) enables tmrShutdown; returns 0 for every message. */
    qint32 WindowProc(quintptr hwnd, quint32 message, qint32 wParam, qint32 lParam);

    /** The tray callback with the icon's mouse message (514 left, 517 right, 520 middle). */
    void trayCallback(int mouseMessage);
    /** Opens the application menu at a point of the screen. */
    void showMenuAt(const QPoint& globalPos);

    void mnuTicker_Click();
    void mnuViewNotes_Click();
    /** "New Sticky Note", also asked for by a note (its menu, Ctrl+N). */
    void mnuNewNote_Click();
    void mnuSettings_Click();
    /** Exit: unloads the other windows, resets "NoteCount", removes the tray icon, then unloads this window,
     *  which ends the process. */
    void Exit();
    void mnuExit_Click() { Exit(); }
    /** Asks for Exit as "/uninstall" does: it runs from tmrShutdown, outside whatever asked for it. */
    void requestExit() { tmrShutdown.start(); }

    /** The Note key's "Update": imports the handed-over note, then clears the flag. */
    void noteUpdateRequested();
    /** The Ticker key's "Launch": shows the ticker unless it is shown, then clears the flag. */
    void launchRequested();

    /** The instance channel while the window owns it (null once unloaded). */
    const InstanceChannel* channel() const { return m_channel.get(); }
    /** The ticker window (null when none was set). */
    frmTicker* ticker() const { return m_ticker; }
    QMenu* mnuFile() const { return m_mnuFile; }
    QAction* mnuTicker() const { return m_mnuTicker; }
    QAction* mnuViewNotes() const { return m_mnuViewNotes; }
    QAction* mnuNewNote() const { return m_mnuNewNote; }
    bool NoLiveNotes() const { return m_noLiveNotes; }
    /** Whether the ticker is shown; mnuTicker's caption offers the other. */
    bool tickerShown() const { return m_tickerShown; }
    void setTickerShown(bool shown);
    /** Whether the notes are shown; mnuViewNotes' caption offers the other. */
    bool notesShown() const { return m_notesShown; }
    void setNotesShown(bool shown);
    bool isHooked() const { return m_hooked; }

protected:
    bool event(QEvent* event) override;

private:
    void createMenu();
    /** A note was added (hand-over or new note): hidden notes come on screen with it. */
    void noteAdded();
    void HideInTray();
    void RemoveFromTray();
    void HookWindow();
    void UnhookWindow();
    void tmrShutdown_Timer();
    void Unload();

    std::unique_ptr<InstanceChannel> m_channel;
    SettingsStore& m_store;
    PlatformServices m_platform;
    TrayIcon& m_tray;
    NotesHooks m_noNotes;
    NotesHooks* m_notes = &m_noNotes;
    frmTicker* m_ticker = nullptr;
    bool m_hooked = false;
    bool m_noLiveNotes = true;
    bool m_tickerShown = false;
    bool m_notesShown = false;
    bool m_quietToggle = false;
    bool m_exiting = false;

    QMenu* m_mnuFile = nullptr;
    QAction* m_mnuTicker = nullptr;
    QAction* m_mnuViewNotes = nullptr;
    QAction* m_mnuNewNote = nullptr;
    QAction* m_mnuSettings = nullptr;
    QAction* m_mnuRestore = nullptr;
    QAction* m_mnuExit = nullptr;

    QTimer tmrShutdown;
};
