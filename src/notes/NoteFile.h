#pragma once

#include "notes/Note.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>
#include <variant>

class XmlNode;

/** The note store notes.xml: the one reader and writer of the file. It reads the records into Notes and
 *  writes Notes back, keeping what else the file holds (the root's name and attributes, other elements) in
 *  its place.
 *
 *  The file is only ever replaced whole (never left half written), and a file that cannot be read is first
 *  copied aside as "notes.xml.damaged-<time>", so no write destroys notes that are still on disk. */
class NoteFile final {
public:
    explicit NoteFile(const QString& path);

    QString path() const { return m_path; }

    /** Creates the store with no notes when there is no file; false when it could not be made. */
    bool createIfMissing();
    /** The store's notes in file order, each with a new id; nothing when the file is missing or cannot be
     *  read. */
    std::optional<QList<Note>> read();
    /** Replaces the store by `notes` in this order, atomically; false when nothing was written. A damaged
     *  file is copied aside first and is never overwritten when that fails. */
    bool write(const QList<Note>& notes);
    /** A new id for a note that joins the store. */
    NoteId newId() { return ++m_lastId; }

    /** The note a DVNOTE element holds (a stored record or one handed over), without an id. Values it lacks
     *  or that cannot be read take the defaults of a new note; a missing left or top is 0. */
    static Note parseRecord(const XmlNode& rec);

    /** Copies a store file that cannot be parsed aside, once per content. False when such a file could not
     *  be copied: the caller must then not write the store. */
    bool setAsideIfDamaged();
    /** The path of a damaged store's copy made since the last call, or "" (the user is told once). */
    QString takeDamagedCopy();

    /** The bytes of an empty store. */
    static QByteArray emptyStore();

private:
    /** What the last read found beside the records, in file order: a record's id or another node. */
    using Item = std::variant<NoteId, QString>;

    QString m_path;
    QString m_rootName = QStringLiteral("DVNOTES");
    QList<std::pair<QString, QString>> m_rootAttributes;
    QList<Item> m_items;
    NoteId m_lastId = 0;

    QByteArray m_setAsideContent;
    QString m_damagedCopy;
};
