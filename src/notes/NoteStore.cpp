/*
 * Keeps the sticky notes as a vector of note/window pairs in store-file order, looked up by note
 * id. OpenNoteStore reads the file into entries, LoadNotes and appendNote open windows through the
 * factory, and each path that changes a note (storing a window's state, appending, deleting)
 * writes the whole list back. m_readable guards writing: after a failed read saveNotes writes
 * nothing, and only a successful appendNote replaces the unread file with the new note alone.
 * m_curNote is the window opened last and is cleared whenever that window is destroyed.
 */
#include "notes/NoteStore.h"

#include "shell/settings/SettingsStore.h"

#include <QDir>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

/** The attributes a stored window state writes, in the order a record first gets them. */
const QStringList StoredAttributes
    = { u"ontop"_s, u"onbottom"_s, u"top"_s, u"left"_s, u"width"_s, u"height"_s, u"backcolor"_s };
// The per-font attributes that takeLook copies along with StoredAttributes.
const QStringList StoredFontAttributes
    = { u"name"_s, u"size"_s, u"bold"_s, u"italic"_s, u"strikeout"_s, u"underline"_s, u"color"_s };
const QString Description = u"DESCRIPTION"_s;

} // namespace

NoteStore::NoteStore(
    SettingsStore& settings, const QString& dataFolder, NoteWindowFactory factory, const QLocale& locale)
    : m_settings(settings)
    , m_dataFolder(dataFolder)
    , m_factory(std::move(factory))
    , m_locale(locale)
    , m_file(dataFolder + u"/notes.xml"_s)
{
}

NoteStore::~NoteStore() = default;

bool NoteStore::OpenNoteStore()
{
    // Reset before anything can fail, so a failed open leaves no notes and no windows; clearing
    // m_entries destroys every window it owns.
    m_curNote = nullptr;
    m_entries.clear();
    m_readable = false;
    // The folder above the data folder ("Quillmark") comes with it.
    if (!QDir().mkpath(m_dataFolder) || !m_file.createIfMissing())
        return false;
    const auto notes = m_file.read();
    // An unreadable file is set aside and m_readable stays false, so later saves cannot overwrite
    // what is on disk.
    if (!notes) {
        m_file.setAsideIfDamaged();
        return false;
    }
    m_readable = true;
    for (const Note& note : *notes)
        m_entries.push_back({ note, nullptr });
    // A readable but empty store also returns false, so LoadNotes opens no windows for it.
    return hasStoredNotes();
}

void NoteStore::LoadNotes()
{
    if (!OpenNoteStore())
        return;
    for (NoteEntry& entry : m_entries)
        openWindow(entry, NoteForm::StartUp);
}

void NoteStore::openWindow(NoteEntry& entry, NoteForm form)
{
    // A copy: only the window's set-up loses the stacking, while the stored note keeps it. The
    // texts are composed from entry.note.
    Note shown = entry.note;
    // Stacking comes from the store only at start-up; a new note stacks as the preference for new notes says.
    if (form == NoteForm::Import) {
        shown.onTop.reset();
        shown.onBottom.reset();
    }
    // Replacing the pointer destroys any window the entry already had.
    entry.window = m_factory();
    entry.window->setUp(shown, ComposeNoteText(entry.note, form, m_settings, m_locale), form == NoteForm::Import);
    m_curNote = entry.window.get();
}

QList<Note> NoteStore::notes() const
{
    QList<Note> result;
    result.reserve(qsizetype(m_entries.size()));
    for (const NoteEntry& entry : m_entries)
        result.append(entry.note);
    return result;
}

bool NoteStore::saveNotes()
{
    // The short-circuit skips building the list when the store is unreadable.
    return m_readable && m_file.write(notes());
}

bool NoteStore::appendNote(Note note, NoteForm form)
{
    note.id = m_file.newId();
    // The store is written before a window opens: a note that could not be stored must not appear.
    QList<Note> all = m_readable ? notes() : QList<Note>();
    all.append(note);
    if (!m_file.write(all))
        return false;
    if (!m_readable) {
        // The store that could not be read is aside now; the file holds the new note alone.
        m_entries.clear();
        m_readable = true;
    }
    // Windows are held through unique_ptr, so m_curNote stays valid even if push_back moves the
    // entries.
    m_entries.push_back({ std::move(note), nullptr });
    openWindow(m_entries.back(), form);
    return true;
}

void NoteStore::ViewNotes()
{
    for (const NoteEntry& entry : m_entries) {
        if (!entry.window)
            continue;
        entry.window->SetVisible(true);
        // Marks left over from setting the windows up are no changes of the user's.
        if (!m_firstShowDone)
            entry.window->SetChanged(false);
    }
    m_firstShowDone = true;
    m_settings.write(Setting::NotesVisible, u"True"_s);
}

void NoteStore::HideAllNotes()
{
    for (NoteEntry& entry : m_entries) {
        if (!entry.window)
            continue;
        // Each StoreNoteState writes the whole file, so hiding n changed notes writes it n times.
        if (entry.window->Changed())
            StoreNoteState(entry.note.id);
        entry.window->SetVisible(false);
    }
}

void NoteStore::HideNotes()
{
    HideAllNotes();
    m_settings.write(Setting::NotesVisible, u"False"_s);
}

void NoteStore::StoreNoteState(NoteId id)
{
    const NoteEntry* entry = find(id);
    if (entry && entry->window)
        storeShownNote(id, entry->window->note());
}

void NoteStore::storeShownNote(NoteId id, const Note& shown)
{
    NoteEntry* entry = find(id);
    // With an unreadable store the window's changes are not taken and its Changed mark stays set.
    if (!entry || !entry->window || !m_readable)
        return;
    Note& note = entry->note;
    // A discarded note stays in the list, marked deleted and flagged; its look is not taken.
    if (entry->window->Discarded()) {
        note.deleted = true;
        note.add(u"delflag"_s);
    } else {
        // A window that reports no stacking is stored as false.
        note.onTop = shown.onTop.value_or(false);
        note.onBottom = shown.onBottom.value_or(false);
        note.takeLook(shown, StoredAttributes, StoredFontAttributes);
        // Only a note the user writes has a body that is one field; a handed-over body is composed.
        if (note.isOwnNote() && shown.own)
            note.setField(Description, shown.field(Description));
    }
    // Cleared before saving, whether or not the write then works.
    entry->window->SetChanged(false);
    saveNotes();
}

void NoteStore::DeleteNote(NoteId id)
{
    const auto it
        = std::find_if(m_entries.begin(), m_entries.end(), [id](const NoteEntry& e) { return e.note.id == id; });
    if (it == m_entries.end())
        return;
    // Compared before the erase, which destroys the window that m_curNote may point to.
    if (m_curNote && m_curNote == it->window.get())
        m_curNote = nullptr;
    m_entries.erase(it);
    saveNotes();
}

void NoteStore::CleanUpNotes()
{
    // Walks backwards so that DeleteNote's erase only shifts entries already visited. The signed
    // index makes an empty list start at -1 and skip the loop.
    for (auto i = qsizetype(m_entries.size()) - 1; i >= 0; --i) {
        NoteEntry& entry = m_entries[std::size_t(i)];
        if (!entry.window)
            continue;
        const NoteId id = entry.note.id;
        if (!entry.window->Discarded()) {
            if (entry.window->Changed())
                StoreNoteState(id);
            if (m_curNote == entry.window.get())
                m_curNote = nullptr;
            // The entry stays in the store with no window, so count, window and noLiveNotes pass
            // over it.
            entry.window.reset();
        } else {
            // Marks the note deleted and saves, then removes it and saves again.
            StoreNoteState(id);
            DeleteNote(id);
        }
    }
}

bool NoteStore::noLiveNotes() const
{
    // Entries without a window and discarded windows both count as not live.
    return std::none_of(
        m_entries.begin(), m_entries.end(), [](const NoteEntry& e) { return e.window && !e.window->Discarded(); });
}

NoteEntry* NoteStore::find(NoteId id)
{
    const auto it
        = std::find_if(m_entries.begin(), m_entries.end(), [id](const NoteEntry& e) { return e.note.id == id; });
    return it == m_entries.end() ? nullptr : &*it;
}

const Note* NoteStore::note(NoteId id) const
{
    const auto it
        = std::find_if(m_entries.begin(), m_entries.end(), [id](const NoteEntry& e) { return e.note.id == id; });
    return it == m_entries.end() ? nullptr : &it->note;
}

NoteId NoteStore::idOf(const NoteWindow* window) const
{
    const auto it = std::find_if(m_entries.begin(), m_entries.end(),
        [window](const NoteEntry& e) { return window && e.window.get() == window; });
    // A null window never matches, so it gives 0.
    return it == m_entries.end() ? 0 : it->note.id;
}

int NoteStore::count() const
{
    return int(
        std::count_if(m_entries.begin(), m_entries.end(), [](const NoteEntry& e) { return bool(e.window); }));
}

NoteWindow* NoteStore::window(int i) const
{
    for (const NoteEntry& entry : m_entries) {
        // Counts down over open windows only. With i = 1 the first open window returns; with i <=
        // 0, --i never reaches 0 and the result is nullptr.
        if (entry.window && --i == 0)
            return entry.window.get();
    }
    return nullptr;
}
