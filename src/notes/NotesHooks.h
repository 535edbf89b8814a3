#pragma once

#include <functional>
#include <utility>

/** What the tray host asks of the sticky notes. The plain hooks do what a program without notes does:
 *  nothing is stored, nothing is shown. */
class NotesHooks {
public:
    virtual ~NotesHooks() = default;

    /** Loads every saved note and creates its window (the host's load). */
    virtual void LoadNotes() { }
    /** Imports the note the organizer handed over (Note "Update"); true when a note was added. */
    virtual bool ImportNote() { return false; }
    /** Adds an empty note of the user's own, on screen with the caret in it; true when a note was added. */
    virtual bool NewNote() { return false; }
    /** True when the store holds at least one note. */
    virtual bool hasStoredNotes() const { return false; }
    /** True when some note window is not discarded. */
    virtual bool anyLiveNote() const { return false; }
    virtual void ViewNotes() { }
    virtual void HideNotes() { }
    /** The "Sticky Notes Settings" command. */
    virtual void openSettings() { }
    /** Saves or deletes each note and releases the windows (the host's unload). */
    virtual void shutdown() { }

    /** Called when a note asks for a new one (its menu, Ctrl+N): the host runs its own command, so that
     *  hidden notes come on screen with the new one as from the application menu. */
    void setNewNoteListener(std::function<void()> listener) { m_newNoteListener = std::move(listener); }

protected:
    void requestNewNote() const
    {
        if (m_newNoteListener)
            m_newNoteListener();
    }

private:
    std::function<void()> m_newNoteListener;
};
