#pragma once

#include "notes/NoteText.h"

#include <QLocale>

class NoteWindow;
class SettingsStore;
class XmlNode;

/** Sets a new window up from a DVNOTE record: index, markup, geometry, colours, fonts, texts, then shows it
 *  (Import) or leaves it hidden (StartUp). Values the record lacks or that cannot be read take the defaults
 *  of a new note; at start-up a missing left or top is 0. The caller runs SetOnTop itself. */
void SetUpNoteWindow(const XmlNode& rec, NoteWindow& window, int index, NoteForm form,
    const SettingsStore& settings, const QLocale& locale = QLocale());
