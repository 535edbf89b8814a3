#pragma once

#include "notes/NoteWindow.h"

#include <QStringList>

/** A note window without a screen: keeps what it is given and lets a test act as the user (move,
 *  discard...). */
class FakeNoteWindow final : public NoteWindow {
public:
    /** The note and texts the window was set up with. */
    Note setUpNote;
    int setUps = 0;
    int left = 0, top = 0, width = 0, height = 0;
    qint32 backColor = 0;
    bool onTop = false, onBottom = false;
    QFont headerFont, bodyFont;
    qint32 headerColor = 0, bodyColor = 0;
    QString headerText, bodyText;
    bool visible = false, changed = false, discarded = false, own = false;

    void setUp(const Note& note, const NoteText& text, bool shown) override
    {
        ++setUps;
        setUpNote = note;
        left = note.geometry.x(), top = note.geometry.y();
        width = note.geometry.width(), height = note.geometry.height();
        backColor = note.backColor;
        if (note.onBottom) {
            onBottom = *note.onBottom;
            onTop = onTop && !onBottom;
        }
        headerFont = note.header.toQFont();
        headerColor = note.header.color;
        bodyFont = note.body.toQFont();
        bodyColor = note.body.color;
        headerText = text.header;
        bodyText = text.body;
        own = note.isOwnNote();
        visible = shown;
        if (note.onTop) {
            onTop = *note.onTop;
            onBottom = onBottom && !onTop;
        }
        changed = false;
    }
    Note note() const override
    {
        Note note = setUpNote;
        note.geometry = QRect(left, top, width, height);
        note.backColor = backColor;
        note.onTop = onTop;
        note.onBottom = onBottom;
        note.header.setFrom(headerFont, headerColor);
        note.body.setFrom(bodyFont, bodyColor);
        if (own)
            note.setField(QStringLiteral("DESCRIPTION"), bodyText);
        return note;
    }

    void SetVisible(bool v) override { visible = v; }
    bool Visible() const override { return visible; }
    bool Changed() const override { return changed; }
    void SetChanged(bool c) override { changed = c; }
    bool Discarded() const override { return discarded; }

    /** The user drags the note to a new place. */
    void userMoves(int l, int t)
    {
        left = l, top = t;
        changed = true;
    }
    /** The user writes the body anew (only an own note's body takes it). */
    void userTypes(const QString& text)
    {
        if (!own)
            return;
        bodyText = text;
        changed = true;
    }
    /** The user discards the note: it leaves the screen at once. */
    void userDiscards()
    {
        discarded = true;
        visible = false;
    }
};
