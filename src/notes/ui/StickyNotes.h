#pragma once

#include "notes/NoteStore.h"
#include "notes/NotesHooks.h"
#include "shell/platform/MessageBoxService.h"
#include "shell/settings/Setting.h"

#include <QObject>
#include <QPointer>
#include <memory>

class SettingsStore;
class frmSettings;

/** The sticky notes of the running program: the store with one StickyNoteWindow per note, the hand-over
 *  from the organizer and the commands of the application menu. */
class StickyNotes final : public QObject, public NotesHooks {
    Q_OBJECT

public:
    static inline const QString Caption = QStringLiteral("Dayvane Sticky Notes");
    static inline const QString NoteNotStoredMessage
        = QStringLiteral("The new note could not be added: the notes file could not be written.");

    StickyNotes(SettingsStore& settings, const QString& dataFolder, MessageBoxService& messages);
    ~StickyNotes() override;

    void LoadNotes() override;
    bool ImportNote() override;
    bool NewNote() override;
    bool hasStoredNotes() const override { return m_store->hasStoredNotes(); }
    bool anyLiveNote() const override { return !m_store->noLiveNotes(); }
    void ViewNotes() override;
    void HideNotes() override;
    /** Shows the settings dialog; the notes take a look it stores in place. */
    void openSettings() override;
    void shutdown() override;

    NoteStore& store() { return *m_store; }
    /** The settings dialog while it exists. */
    frmSettings* settingsDialog() const;
    /** True after ViewNotes until HideNotes (the notes are meant to be on screen). */
    bool notesShown() const { return m_shown; }

private:
    std::unique_ptr<NoteWindow> createWindow();
    /** Stores a note whose own text the user changed at once; other changes wait for hiding and closing. */
    void noteChanged(const NoteWindow* window, const Note& shown);
    void pullOntoScreens();
    void reportDamagedStore();
    /** Restyles the windows in place when the notes' look changed in the store. */
    void settingChanged(Setting setting);

    SettingsStore& m_settings;
    MessageBoxService& m_messages;
    std::unique_ptr<NoteStore> m_store;
    bool m_importing = false;
    bool m_shown = false;
    QPointer<frmSettings> m_settingsDialog;
};
