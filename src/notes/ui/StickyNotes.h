#pragma once

#include "notes/NoteStore.h"
#include "notes/NotesHooks.h"
#include "shell/platform/MessageBoxService.h"

#include <QObject>
#include <memory>

class SettingsStore;

/** The sticky notes of the running program: the store with one StickyNoteWindow per note, the hand-over
 *  from the organizer and the commands of the application menu. */
class StickyNotes final : public QObject, public NotesHooks {
    Q_OBJECT

public:
    static inline const QString Caption = QStringLiteral("Dayvane Sticky Notes");

    StickyNotes(SettingsStore& settings, const QString& dataFolder, MessageBoxService& messages);
    ~StickyNotes() override;

    void LoadNotes() override;
    bool ImportNote() override;
    bool hasStoredNotes() const override { return m_store->hasStoredNotes(); }
    bool anyLiveNote() const override { return !m_store->noLiveNotes(); }
    void ViewNotes() override;
    void HideNotes() override;
    void openSettings() override;
    void shutdown() override;

    NoteStore& store() { return *m_store; }

private:
    void pullOntoScreens();
    void reportDamagedStore();

    SettingsStore& m_settings;
    MessageBoxService& m_messages;
    std::unique_ptr<NoteStore> m_store;
    bool m_importing = false;
};
