/*
 * Reads and writes the note store. read turns each DVNOTE element under the root into a Note with
 * a fresh id. It also remembers, in m_items, the order of the records among the root's other
 * nodes, as ids or as raw markup. write replays that list: it emits markup as read, emits a record
 * for each id still present in the given notes, and then appends the notes not yet placed.
 * parseRecord fills a Note from the built-in defaults, then from its attributes and children, and
 * keeps each child's markup so that writeRecord can reproduce content it does not understand.
 * Before any write, setAsideIfDamaged copies an unparseable file aside, and write stops when that
 * fails; without an earlier read, the root is DVNOTES with no attributes and the notes are written
 * in the given order.
 */
#include "notes/NoteFile.h"

#include "notes/NoteDefaults.h"
#include "shell/platform/AtomicFile.h"
#include "shell/platform/DamagedFile.h"
#include "shell/xml/XmlDocument.h"
#include "shell/xml/XmlNode.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString Record = u"DVNOTE"_s;
const QStringList FontAttributes
    = { u"size"_s, u"name"_s, u"color"_s, u"bold"_s, u"italic"_s, u"strikeout"_s, u"underline"_s };

NoteFont parseFont(const XmlNode& node, const NoteFont& fallback)
{
    NoteFont font = fallback;
    // Flags start false whatever the fallback holds: a font element with no bold attribute reads
    // as not bold.
    font.bold = font.italic = font.strikeout = font.underline = false;
    font.written.clear();
    for (const auto& [name, value] : node.attributes()) {
        // Others stay in the element's markup.
        if (!FontAttributes.contains(name))
            continue;
        // written lists the font attributes the element had, in order, so writeFont sets exactly
        // those again.
        font.written.append(name);
        if (name == u"name"_s) {
            font.name = value;
        } else if (name == u"size"_s) {
            bool ok = false;
            const double size = value.trimmed().toDouble(&ok);
            // A size that is not finite and above zero, such as "0" or "abc", keeps the fallback's
            // size.
            if (ok && std::isfinite(size) && size > 0)
                font.size = size;
        } else if (name == u"color"_s) {
            font.color = NoteValue::readWhole(value).value_or(fallback.color);
        } else {
            // A flag that does not read as a boolean is false.
            const bool on = NoteValue::readBoolean(value).value_or(false);
            (name == u"bold"_s               ? font.bold
                    : name == u"italic"_s    ? font.italic
                    : name == u"strikeout"_s ? font.strikeout
                                             : font.underline)
                = on;
        }
    }
    return font;
}

void writeFont(XmlNode& rec, XmlDocument& doc, const NoteChild& child, const NoteFont& font)
{
    // A font element that was read is re-appended from its own markup, which keeps its other
    // attributes and content; only the listed attributes are then overwritten. A child without
    // markup becomes a bare new element.
    XmlNode node
        = child.markup.isEmpty() ? rec.appendChild(doc.createElement(child.name)) : rec.appendMarkup(child.markup);
    for (const QString& attribute : font.written)
        node.setAttribute(attribute, font.attributeText(attribute));
}

void writeRecord(XmlNode& root, XmlDocument& doc, const Note& note)
{
    XmlNode rec = root.appendChild(doc.createElement(Record));
    // Every attribute the record had, known or not, comes back in its original order.
    for (const QString& attribute : note.attributeOrder)
        rec.setAttribute(attribute, note.attributeText(attribute));
    bool headerDone = false;
    bool bodyDone = false;
    for (const NoteChild& child : note.children) {
        // Only the first header and first body font element carry the note's fonts; any later
        // duplicate is written by the branches below like any other child.
        if (child.name == Note::HeaderFontElement && !headerDone) {
            writeFont(rec, doc, child, note.header);
            headerDone = true;
        } else if (child.name == Note::BodyFontElement && !bodyDone) {
            writeFont(rec, doc, child, note.body);
            bodyDone = true;
        } else if (child.markup.isEmpty()) {
            // A child with neither markup nor a name is dropped.
            if (!child.name.isEmpty())
                rec.appendChild(doc.createElement(child.name)).setText(child.text);
        } else {
            // A field the user edited (an own note's text) takes its new text; the rest stays as read.
            XmlNode node = rec.appendMarkup(child.markup);
            // Only an element's text is replaced, and only when it differs, so unchanged markup is
            // kept exactly.
            if (node.isElement() && node.text() != child.text)
                node.setText(child.text);
        }
    }
}

} // namespace

NoteFile::NoteFile(const QString& path)
    : m_path(path)
{
}

QByteArray NoteFile::emptyStore()
{
    // CRLF line ends, an ISO-8859-1 declaration and an empty DVNOTES root.
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n<DVNOTES>\r\n</DVNOTES>\r\n");
}

bool NoteFile::createIfMissing()
{
    // An existing file is kept as it is, whatever it holds; an empty result from
    // AtomicFile::replace counts as success.
    return QFileInfo::exists(m_path) || AtomicFile::replace(m_path, emptyStore()).isEmpty();
}

Note NoteFile::parseRecord(const XmlNode& rec)
{
    const NoteDefaults defaults = NoteDefaults::builtIn();
    Note note;
    // The geometry starts at 0,0 with the default size, so a record without left or top sits at 0
    // and one without width or height keeps 3125 by 3270.
    note.geometry = QRect(0, 0, NoteDefaults::Width, NoteDefaults::Height);
    note.backColor = defaults.backColor;
    note.header = defaults.header;
    note.body = defaults.body;
    for (const auto& [name, value] : rec.attributes()) {
        // Recorded for every attribute, so writeRecord can emit them again in the same order.
        note.attributeOrder.append(name);
        // A window of no size could never be seen or grabbed again.
        auto size = [&value](int fallback) {
            const qint32 v = NoteValue::readWhole(value).value_or(fallback);
            // width="0" or "-5" gives the fallback, 3125.
            return v > 0 ? v : fallback;
        };
        if (name == u"type"_s) {
            note.type = value;
        } else if (name == u"delflag"_s) {
            note.deleted = NoteValue::readBoolean(value).value_or(false);
        } else if (name == u"left"_s) {
            note.geometry.moveLeft(NoteValue::readWhole(value).value_or(0));
        } else if (name == u"top"_s) {
            note.geometry.moveTop(NoteValue::readWhole(value).value_or(0));
        } else if (name == u"width"_s) {
            note.geometry.setWidth(size(NoteDefaults::Width));
        } else if (name == u"height"_s) {
            note.geometry.setHeight(size(NoteDefaults::Height));
        } else if (name == u"backcolor"_s) {
            // As in backColorOr: only a whole number reads, it keeps its low 32 bits, and anything
            // else leaves the default.
            bool ok = false;
            const qint64 color = value.trimmed().toLongLong(&ok);
            if (ok)
                note.backColor = qint32(color);
        } else if (name == u"ontop"_s) {
            note.onTop = NoteValue::readBoolean(value).value_or(false);
        } else if (name == u"onbottom"_s) {
            note.onBottom = NoteValue::readBoolean(value).value_or(false);
        } else if (name == u"own"_s) {
            note.own = NoteValue::readBoolean(value).value_or(false);
        } else {
            note.otherAttributes.append({ name, value });
        }
    }
    bool headerDone = false;
    bool bodyDone = false;
    for (const XmlNode& child : rec.childNodes()) {
        // Non-element nodes get an empty name; they still go into children with their markup and
        // text.
        const QString name = child.isElement() ? child.nodeName() : QString();
        if (name == Note::HeaderFontElement && !headerDone) {
            note.header = parseFont(child, defaults.header);
            headerDone = true;
        } else if (name == Note::BodyFontElement && !bodyDone) {
            note.body = parseFont(child, defaults.body);
            bodyDone = true;
        }
        // Every child is recorded, font elements included, so writeRecord can rebuild them in
        // their places.
        note.children.append({ name, child.text(), child.xml() });
    }
    return note;
}

std::optional<QList<Note>> NoteFile::read()
{
    XmlDocument doc;
    // A failed load leaves the root name, root attributes and item list of the previous read
    // untouched.
    if (!doc.load(m_path))
        return std::nullopt;
    const XmlNode root = doc.documentElement();
    m_rootName = root.nodeName();
    m_rootAttributes = root.attributes();
    m_items.clear();
    QList<Note> notes;
    for (const XmlNode& child : root.childNodes()) {
        if (child.isElement() && child.nodeName() == Record) {
            Note note = parseRecord(child);
            // Ids are new on each read, so ids from an earlier read no longer match any item.
            note.id = newId();
            m_items.append(note.id);
            notes.append(std::move(note));
        } else {
            // Comments, whitespace and other elements are kept as markup, in their places between
            // the records.
            m_items.append(child.xml());
        }
    }
    return notes;
}

bool NoteFile::write(const QList<Note>& notes)
{
    // A damaged file that could not be copied aside is never replaced.
    if (!setAsideIfDamaged())
        return false;
    XmlDocument doc;
    XmlNode root = doc.appendChild(doc.createElement(m_rootName));
    if (!root)
        return false;
    for (const auto& [name, value] : m_rootAttributes)
        root.setAttribute(name, value);
    // Records stay where they were among the rest; new ones go last.
    QHash<NoteId, const Note*> byId;
    byId.reserve(notes.size());
    for (const Note& note : notes)
        byId.insert(note.id, &note);
    QSet<NoteId> written;
    QList<Item> items;
    for (const Item& item : std::as_const(m_items)) {
        if (const auto* other = std::get_if<QString>(&item)) {
            root.appendMarkup(*other);
            items.append(item);
            continue;
        }
        const NoteId id = std::get<NoteId>(item);
        // A stored record whose note is no longer in `notes` is left out, which is how a removed
        // note leaves the file; id 0 never matches an item.
        if (const Note* note = byId.value(id); note != nullptr && id != 0) {
            writeRecord(root, doc, *note);
            items.append(item);
            written.insert(id);
        }
    }
    for (const Note& note : notes) {
        // Notes with id 0, or with an id the file did not hold, go after everything else, in the
        // order of `notes`.
        if (note.id == 0 || !written.contains(note.id)) {
            writeRecord(root, doc, note);
            items.append(note.id);
        }
    }
    // On a failed save the item list stays as it was, matching the file still on disk.
    if (!doc.save(m_path))
        return false;
    // The new layout becomes the reference for the next write, so a note appended now keeps its
    // place later.
    m_items = items;
    return true;
}

bool NoteFile::setAsideIfDamaged()
{
    QFile file(m_path);
    // A missing file has nothing to protect.
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray content = file.readAll();
    file.close();
    // Nothing worth keeping, or a copy of exactly this content is already aside.
    if (content.trimmed().isEmpty() || content == m_setAsideContent)
        return true;
    // The bytes already read are parsed; the file is not read a second time on every save.
    XmlDocument probe;
    if (probe.loadBytes(content))
        return true;
    const DamagedFile::Copy copy = DamagedFile::keep(m_path, content);
    // An empty path means no copy exists, so the caller must not write.
    if (copy.path.isEmpty())
        return false;
    m_setAsideContent = content;
    // When keep made no new copy, the user is not told about a copy again.
    if (copy.made)
        m_damagedCopy = copy.path;
    return true;
}

QString NoteFile::takeDamagedCopy()
{
    // Returns the path and clears it, so each copy is reported once.
    return std::exchange(m_damagedCopy, QString());
}
