#include "notes/ui/StickyNotes.h"

#include "notes/NoteImport.h"
#include "notes/ui/StickyNoteWindow.h"
#include "shell/platform/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

/** The primary screen's available area in twips. */
QRect screenTwips()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return {};
    const QRect r = screen->availableGeometry();
    auto t = [](int pixels) { return int(std::lround(Twips::fromPixels(pixels))); };
    return { t(r.x()), t(r.y()), t(r.width()), t(r.height()) };
}

} // namespace

StickyNotes::StickyNotes(SettingsStore& settings, const QString& dataFolder, MessageBoxService& messages)
    : m_settings(settings)
    , m_messages(messages)
    , m_store(std::make_unique<NoteStore>(
          settings, dataFolder, [&settings] { return std::make_unique<StickyNoteWindow>(settings); }))
{
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &StickyNotes::pullOntoScreens);
    connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, &StickyNotes::pullOntoScreens);
}

StickyNotes::~StickyNotes() = default;

void StickyNotes::LoadNotes()
{
    m_store->LoadNotes();
    pullOntoScreens();
    reportDamagedStore();
}

bool StickyNotes::ImportNote()
{
    // A flag poll that runs while the message below is open must not start a second import.
    if (m_importing)
        return false;
    m_importing = true;
    const NoteImport::Result result = NoteImport(*m_store, screenTwips()).ImportNote();
    if (result == NoteImport::Result::NoNewNote)
        m_messages.show(NoteImport::NoNewNoteMessage, Caption);
    reportDamagedStore();
    m_importing = false;
    return result == NoteImport::Result::Imported;
}

void StickyNotes::ViewNotes()
{
    m_store->ViewNotes();
}

void StickyNotes::HideNotes()
{
    m_store->HideNotes();
}

void StickyNotes::openSettings()
{
    // The appearance dialog is not built yet: the notes are stored and opened again, so that changed
    // settings take effect.
    m_store->CleanUpNotes();
    m_store->LoadNotes();
    m_store->ViewNotes();
}

void StickyNotes::shutdown()
{
    m_store->CleanUpNotes();
}

void StickyNotes::pullOntoScreens()
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (primary == nullptr)
        return;
    for (int i = 1; i <= m_store->count(); ++i) {
        auto* window = dynamic_cast<StickyNoteWindow*>(m_store->window(i));
        if (window == nullptr)
            continue;
        const QRect g = window->geometry();
        bool onSomeScreen = false;
        for (const QScreen* screen : QGuiApplication::screens()) {
            const QRect seen = g.intersected(screen->availableGeometry());
            onSomeScreen = onSomeScreen || (seen.width() >= 40 && seen.height() >= 20);
        }
        if (onSomeScreen)
            continue;
        // Moved without marking it changed: the store follows only when the user moves it.
        const QRect area = primary->availableGeometry();
        const bool changed = window->Changed();
        window->move(std::clamp(g.x(), area.left(), std::max(area.left(), area.right() - g.width())),
            std::clamp(g.y(), area.top(), std::max(area.top(), area.bottom() - g.height())));
        window->SetChanged(changed);
    }
}

void StickyNotes::reportDamagedStore()
{
    const QString copy = m_store->takeDamagedCopy();
    if (!copy.isEmpty())
        m_messages.show(u"The notes file could not be read. A copy of it was kept at:\n"_s + copy, Caption);
}
