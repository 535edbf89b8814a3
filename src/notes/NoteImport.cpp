#include "notes/NoteImport.h"

#include "notes/NoteDefaults.h"
#include "notes/NoteSetUp.h"
#include "notes/NoteStore.h"
#include "shell/common/FontStyle.h"
#include "shell/platform/AtomicFile.h"
#include "shell/settings/SettingsStore.h"
#include "shell/xml/XmlDocument.h"

#include <QFont>
#include <algorithm>
#include <cstdlib>
#include <set>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString CrLf = u"\r\n"_s;
/** Twips within which two corners are at the same place (a pixel is 15 twips at 96 DPI, more below). */
constexpr int SamePlace = 30;

void addFont(XmlDocument& doc, XmlNode& rec, const QString& element, const NoteFontValues& values)
{
    XmlNode node = rec.selectSingleNode(element);
    if (!node)
        node = rec.appendChild(doc.createElement(element));
    node.setAttribute(u"size"_s, values.size);
    node.setAttribute(u"name"_s, values.name);
    node.setAttribute(u"color"_s, values.color);
    QFont font;
    font.setBold(false);
    font.setItalic(false);
    font.setStrikeOut(false);
    font.setUnderline(false);
    ApplyFontStyleCode(font, values.style.toShort());
    node.setAttribute(u"bold"_s, font.bold());
    node.setAttribute(u"italic"_s, font.italic());
    node.setAttribute(u"strikeout"_s, font.strikeOut());
    node.setAttribute(u"underline"_s, font.underline());
}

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
    for (int i = 1; i <= m_store.count(); ++i) {
        const NoteWindow* w = m_store.window(i);
        if (!w->Discarded())
            taken.emplace_back(w->fLeft(), w->fTop());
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
    XmlNode rec = doc.getElementsByTagName(u"DVNOTE"_s).item(0);
    if (!rec)
        return Result::NoNewNote;
    return importRecord(doc, rec);
}

NoteImport::Result NoteImport::NewOwnNote(const QDate& today)
{
    XmlDocument doc;
    // The date as the organizer writes it: month/day/year.
    const QString markup = u"<DVNOTE own=\"True\"><TYPE>NOTE</TYPE><DATE>"_s + today.toString(u"M/d/yyyy"_s)
        + u"</DATE><DESCRIPTION></DESCRIPTION></DVNOTE>"_s;
    if (!doc.loadXml(markup))
        return Result::StoreNotWritten;
    return importRecord(doc, doc.documentElement());
}

NoteImport::Result NoteImport::importRecord(XmlDocument& doc, XmlNode rec)
{
    const NoteDefaults defaults = NoteDefaults::fromSettings(m_store.settings());
    rec.setAttribute(u"delflag"_s, QString());
    const XmlNode type = rec.selectSingleNode(u"TYPE"_s);
    rec.setAttribute(u"type"_s, type ? type.text() : QString());
    const QPoint place = newNotePlace();
    rec.setAttribute(u"left"_s, place.x());
    rec.setAttribute(u"top"_s, place.y());
    rec.setAttribute(u"width"_s, NoteDefaults::Width);
    rec.setAttribute(u"height"_s, NoteDefaults::Height);
    rec.setAttribute(u"backcolor"_s, defaults.backColor);
    // On the record itself: the organizer's file may wrap it in another element.
    addFont(doc, rec, u"hdr_font"_s, defaults.header);
    addFont(doc, rec, u"font"_s, defaults.body);

    // The store is written before a window opens: a note that could not be stored must not appear.
    const auto& list = m_store.lstNotes();
    QString text = u"<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>"_s + CrLf + u"<DVNOTES>"_s + CrLf;
    for (int k = 0; list && k < list->length(); ++k)
        text += list->item(k).xml() + CrLf;
    text += rec.xml() + CrLf + u"</DVNOTES>"_s + CrLf;
    if (!m_store.setAsideIfDamaged()
        || !AtomicFile::replace(m_store.storePath(), XmlDocument::toLatin1Markup(text)).isEmpty())
        return Result::StoreNotWritten;

    const int index = (list ? list->length() : 0) + 1;
    std::unique_ptr<NoteWindow> window = m_store.createWindow();
    SetUpNoteWindow(rec, *window, index, NoteForm::Import, m_store.settings(), m_store.locale());
    m_store.appendWindow(std::move(window));
    m_store.OpenNoteStore();
    return Result::Imported;
}
