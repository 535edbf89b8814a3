#include "notes/NoteImport.h"

#include "notes/NoteDefaults.h"
#include "notes/NoteFile.h"
#include "notes/NoteStore.h"
#include "shell/settings/SettingsStore.h"
#include "shell/xml/XmlDocument.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

/** Twips within which two corners are at the same place (a pixel is 15 twips at 96 DPI, more below). */
constexpr int SamePlace = 30;

/** The attributes an import gives a record, in this order. */
const QStringList ImportedAttributes
    = { u"delflag"_s, u"type"_s, u"left"_s, u"top"_s, u"width"_s, u"height"_s, u"backcolor"_s };
const QStringList ImportedFontAttributes
    = { u"size"_s, u"name"_s, u"color"_s, u"bold"_s, u"italic"_s, u"strikeout"_s, u"underline"_s };

} // namespace

NoteImport::NoteImport(NoteStore& store, const QRect& screen)
    : m_store(store)
    , m_screen(screen)
{
}

QPoint NoteImport::clamped(QPoint place) const
{
    if (m_screen.isEmpty())
        return place;
    // A screen smaller than a note shows at least its top-left part.
    place.setX(
        std::max(m_screen.left(), std::min(place.x(), m_screen.left() + m_screen.width() - NoteDefaults::Width)));
    place.setY(
        std::max(m_screen.top(), std::min(place.y(), m_screen.top() + m_screen.height() - NoteDefaults::Height)));
    return place;
}

QPoint NoteImport::newNotePlace() const
{
    bool ok = false;
    int n = m_store.settings().read(Setting::NoteCount).trimmed().toShort(&ok);
    if (!ok)
        n = settingInfo(Setting::NoteCount).defaultValue.toInt();
    const QPoint first = clamped(QPoint(NoteDefaults::CascadeLeft + NoteDefaults::CascadeStep * n,
        NoteDefaults::CascadeTop + NoteDefaults::CascadeStep * n));

    std::vector<QPoint> taken;
    for (const NoteEntry& entry : m_store.entries()) {
        if (entry.window && !entry.window->Discarded())
            taken.push_back(entry.window->note().geometry.topLeft());
    }
    // A window reads its place back through whole pixels: a corner within a pixel of a place takes it.
    const auto isTaken = [&taken](QPoint place) {
        return std::any_of(taken.begin(), taken.end(), [place](QPoint corner) {
            return std::abs(corner.x() - place.x()) < SamePlace && std::abs(corner.y() - place.y()) < SamePlace;
        });
    };
    // Step on until the top-left corner is no live note's; past the screen's edge start again at its
    // corner. When every place on the way is taken, the first one is as good as any.
    std::set<std::pair<int, int>> tried;
    QPoint place = first;
    while (isTaken(place)) {
        tried.insert({ place.x(), place.y() });
        const QPoint next = place + QPoint(NoteDefaults::CascadeStep, NoteDefaults::CascadeStep);
        place = clamped(next) == next ? next : clamped(m_screen.topLeft());
        if (tried.count({ place.x(), place.y() }))
            return first;
    }
    return place;
}

NoteImport::Result NoteImport::ImportNote()
{
    XmlDocument doc;
    if (!doc.load(m_store.dataFolder() + u"/DVNOTE.xml"_s))
        return Result::NoNewNote;
    // The organizer's file may wrap the record in another element.
    const XmlNode rec = doc.getElementsByTagName(u"DVNOTE"_s).item(0);
    if (!rec)
        return Result::NoNewNote;
    return importRecord(NoteFile::parseRecord(rec));
}

NoteImport::Result NoteImport::NewOwnNote(const QDate& today)
{
    Note note;
    note.own = true;
    note.add(u"own"_s);
    note.setField(u"TYPE"_s, u"NOTE"_s);
    // The date as the organizer writes it: month/day/year.
    note.setField(u"DATE"_s, today.toString(u"M/d/yyyy"_s));
    note.setField(u"DESCRIPTION"_s, QString());
    return importRecord(std::move(note));
}

NoteImport::Result NoteImport::importRecord(Note note)
{
    const NoteDefaults defaults = NoteDefaults::fromSettings(m_store.settings());
    note.deleted = false;
    note.type = note.field(u"TYPE"_s);
    Note look;
    look.geometry = QRect(newNotePlace(), QSize(NoteDefaults::Width, NoteDefaults::Height));
    look.backColor = defaults.backColor;
    look.header = defaults.header;
    look.body = defaults.body;
    note.takeLook(look, ImportedAttributes, ImportedFontAttributes);
    return m_store.appendNote(std::move(note), NoteForm::Import) ? Result::Imported : Result::StoreNotWritten;
}
