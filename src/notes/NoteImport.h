#pragma once

#include <QDate>
#include <QRect>
#include <QString>

struct Note;
class NoteStore;

/** Takes the record the organizer handed over in DVNOTE.xml, or a note the user starts, as a new sticky
 *  note: completes it with the display values of a new note, appends it to the store and opens its window,
 *  shown. */
class NoteImport final {
public:
    enum class Result {
        Imported,
        /** DVNOTE.xml is missing, empty, not well-formed or holds no DVNOTE element. */
        NoNewNote,
        /** The store could not be written; nothing changed. */
        StoreNotWritten,
    };

    static inline const QString NoNewNoteMessage = QStringLiteral("There is no new note to display.");

    /** `screen` is the desktop area a new note must fit in, in twips (empty: no limit). */
    NoteImport(NoteStore& store, const QRect& screen);

    /** Imports DVNOTE.xml. After Imported the host clears NoLiveNotes and shows the notes when they are
     *  hidden; after NoNewNote it shows NoNewNoteMessage. */
    Result ImportNote();

    /** Adds an empty note of the user's own: a NOTE record dated `today` with an empty DESCRIPTION and
     *  own="True", taken in like a hand-over. Never NoNewNote. */
    Result NewOwnNote(const QDate& today);

    /** Completes `note` with the display values of a new note, stores it as the last one and opens its
     *  window, shown. */
    Result importRecord(Note note);

private:
    QPoint newNotePlace() const;
    QPoint clamped(QPoint place) const;

    NoteStore& m_store;
    QRect m_screen;
};
