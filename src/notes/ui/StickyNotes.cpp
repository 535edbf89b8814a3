/*
 * Connects a note store to one StickyNoteWindow per note and to the application's commands. The
 * store is built with a factory that asks this object for each window. That factory wires the
 * window's noteChanged and newNoteWanted signals back here. Commands either go to the store or
 * build a NoteImport over it, and each step that may write the notes file then calls
 * reportDamagedStore. Changes in the settings store restyle or restack the live windows in place,
 * and screen changes pull windows that ended up off every screen back onto the primary one.
 */
#include "notes/ui/StickyNotes.h"

#include "notes/NoteImport.h"
#include "notes/ui/StickyNoteWindow.h"
#include "notes/ui/frmSettings.h"
#include "shell/settings/SettingsStore.h"
#include "toolkit/Twips.h"

#include <QDate>
#include <QGuiApplication>
#include <QScreen>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

/** The primary screen's available area in twips. */
QRect screenTwips()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen NoteImport gets an empty rectangle.
    if (screen == nullptr)
        return {};
    const QRect r = screen->availableGeometry();
    // Each edge is rounded to the nearest whole twip.
    auto t = [](int pixels) { return int(std::lround(Twips::fromPixels(pixels))); };
    return { t(r.x()), t(r.y()), t(r.width()), t(r.height()) };
}

} // namespace

StickyNotes::StickyNotes(SettingsStore& settings, const QString& dataFolder, MessageBoxService& messages)
    : m_settings(settings)
    , m_messages(messages)
    , m_store(std::make_unique<NoteStore>(settings, dataFolder, [this] { return createWindow(); }))
{
    connect(&m_settings, &SettingsStore::changed, this, &StickyNotes::settingChanged);
    // A window left on a removed or no longer primary screen could otherwise sit where no screen
    // shows it.
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &StickyNotes::pullOntoScreens);
    connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, &StickyNotes::pullOntoScreens);
}

StickyNotes::~StickyNotes()
{
    // The dialog has no parent, so it is not destroyed with this object; once WA_DeleteOnClose has
    // destroyed it, the QPointer is null and this delete does nothing.
    delete m_settingsDialog.data();
}

std::unique_ptr<NoteWindow> StickyNotes::createWindow()
{
    auto window = std::make_unique<StickyNoteWindow>(m_settings);
    const StickyNoteWindow* w = window.get();
    // The window pointer is captured so the store can find the note's id; the connection ends when
    // either object is destroyed.
    connect(w, &StickyNoteWindow::noteChanged, this, [this, w](const Note& shown) { noteChanged(w, shown); });
    connect(w, &StickyNoteWindow::newNoteWanted, this, [this] { requestNewNote(); });
    return window;
}

void StickyNotes::noteChanged(const NoteWindow* window, const Note& shown)
{
    // Moves and restyles wait for hiding and closing; only an own note's text is stored at once. Every shown
    // note reports its first placing, so the others are passed by before any search.
    if (!shown.isOwnNote())
        return;
    const NoteId id = m_store->idOf(window);
    const Note* stored = m_store->note(id);
    // Nothing is written for a window the store does not know, a discarded note, a stored note
    // that is not own, or an unchanged DESCRIPTION, which is what a first-placing report carries.
    if (stored == nullptr || window->Discarded() || !stored->isOwnNote()
        || stored->field(u"DESCRIPTION"_s) == shown.field(u"DESCRIPTION"_s))
        return;
    m_store->storeShownNote(id, shown);
    reportDamagedStore();
}

void StickyNotes::LoadNotes()
{
    m_store->LoadNotes();
    // Positions loaded from the file may lie on a screen that is gone.
    pullOntoScreens();
    reportDamagedStore();
}

bool StickyNotes::ImportNote()
{
    // A flag poll that runs while the message below is open must not start a second import.
    if (m_importing)
        return false;
    m_importing = true;
    // Only NoNewNote gets a message here; other failures return false silently.
    const NoteImport::Result result = NoteImport(*m_store, screenTwips()).ImportNote();
    if (result == NoteImport::Result::NoNewNote)
        m_messages.show(NoteImport::NoNewNoteMessage, Caption);
    reportDamagedStore();
    m_importing = false;
    return result == NoteImport::Result::Imported;
}

bool StickyNotes::NewNote()
{
    if (m_importing)
        return false;
    m_importing = true;
    const NoteImport::Result result = NoteImport(*m_store, screenTwips()).NewOwnNote(QDate::currentDate());
    // Any result other than Imported, for a note dated today, is reported as a failed write.
    if (result != NoteImport::Result::Imported)
        m_messages.show(NoteNotStoredMessage, Caption);
    reportDamagedStore();
    m_importing = false;
    return result == NoteImport::Result::Imported;
}

void StickyNotes::ViewNotes()
{
    m_store->ViewNotes();
    m_shown = true;
}

void StickyNotes::HideNotes()
{
    m_store->HideNotes();
    m_shown = false;
}

void StickyNotes::openSettings()
{
    if (m_settingsDialog == nullptr) {
        m_settingsDialog = new frmSettings(m_settings);
        // The notes stay open while it is, many of them above other windows: it must not end up beneath them.
        m_settingsDialog->setWindowFlag(Qt::WindowStaysOnTopHint);
    }
    m_settingsDialog->show();
    m_settingsDialog->raise();
    m_settingsDialog->activateWindow();
}

frmSettings* StickyNotes::settingsDialog() const
{
    return m_settingsDialog;
}

void StickyNotes::settingChanged(Setting setting)
{
    switch (setting) {
    case Setting::Transparency:
    case Setting::Gradient:
    case Setting::GradientAngle:
    case Setting::HeaderGradient:
    case Setting::HeaderGradientAngle:
        // Entries whose window is null or not a StickyNoteWindow fail the cast and are skipped.
        for (const NoteEntry& entry : m_store->entries()) {
            if (auto* window = dynamic_cast<StickyNoteWindow*>(entry.window.get()))
                window->applyLook(m_settings);
        }
        break;
    case Setting::OnTop:
        // The preference is for notes that never had a stacking of their own; the user's choice stays.
        for (const NoteEntry& entry : m_store->entries()) {
            auto* window = dynamic_cast<StickyNoteWindow*>(entry.window.get());
            // A window the user already changed is skipped as well, even if its stored note has no
            // stacking.
            if (window != nullptr && !window->Changed() && !entry.note.onTop && !entry.note.onBottom)
                window->followOnTopPreference(m_settings);
        }
        break;
    default:
        break;
    }
}

void StickyNotes::shutdown()
{
    // Hidden before the store cleans up, so it is not left over the notes while they close.
    if (m_settingsDialog != nullptr)
        m_settingsDialog->hide();
    m_store->CleanUpNotes();
}

void StickyNotes::pullOntoScreens()
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (primary == nullptr)
        return;
    for (const NoteEntry& entry : m_store->entries()) {
        auto* window = dynamic_cast<StickyNoteWindow*>(entry.window.get());
        if (window == nullptr)
            continue;
        const QRect g = window->geometry();
        bool onSomeScreen = false;
        for (const QScreen* screen : QGuiApplication::screens()) {
            const QRect seen = g.intersected(screen->availableGeometry());
            // A window counts as on screen when at least 40 by 20 pixels of it lie in some
            // screen's available area.
            onSomeScreen = onSomeScreen || (seen.width() >= 40 && seen.height() >= 20);
        }
        if (onSomeScreen)
            continue;
        // Moved without marking it changed: the store follows only when the user moves it.
        const QRect area = primary->availableGeometry();
        const bool changed = window->Changed();
        // Keeps the window inside the primary area: with left 0, right 1919 and width 300, x 2500
        // becomes 1619; a window wider than the area gets its left edge.
        window->move(std::clamp(g.x(), area.left(), std::max(area.left(), area.right() - g.width())),
            std::clamp(g.y(), area.top(), std::max(area.top(), area.bottom() - g.height())));
        // Puts the Changed flag back as it was before the move, whatever the move event did to it.
        window->SetChanged(changed);
    }
}

void StickyNotes::reportDamagedStore()
{
    const QString copy = m_store->takeDamagedCopy();
    // An empty path means there is no damaged file to report.
    if (!copy.isEmpty())
        m_messages.show(u"The notes file could not be read. A copy of it was kept at:\n"_s + copy, Caption);
}
