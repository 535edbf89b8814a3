#pragma once

#include "notes/Note.h"

class SettingsStore;

/** What a new note starts with: the organizer's note preferences, each falling back to its default when it
 *  is empty or, for a number, does not read as one. */
struct NoteDefaults {
    qint32 backColor = Note::DefaultBackColor;
    NoteFont header;
    NoteFont body;

    /** Geometry of a new note in twips: first place, step between places, size. */
    static constexpr int CascadeLeft = 5020;
    static constexpr int CascadeTop = 4125;
    static constexpr int CascadeStep = 200;
    static constexpr int Width = 3125;
    static constexpr int Height = 3270;
    /** The largest header font size a new note gets. */
    static constexpr int MaxHeaderFontSize = 12;

    /** The preferences under the Note key of `settings`. */
    static NoteDefaults fromSettings(const SettingsStore& settings);
    /** The defaults alone, for what a stored note lacks. */
    static NoteDefaults builtIn();
};
