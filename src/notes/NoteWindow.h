#pragma once

#include "notes/Note.h"
#include "notes/NoteText.h"

#include <functional>
#include <memory>

/** One sticky note on the desktop, as the notes logic drives it. A window is set up once from a Note and the
 *  two texts composed for it, and gives the note back with what the user changed since.
 *
 *  Transparency, gradients and the on-top preference for new notes are taken from the settings store by the
 *  window itself when it is created. Destroying the object closes the window. No operation fails. */
class NoteWindow {
public:
    virtual ~NoteWindow() = default;

    /** Shows `note` with `text`: geometry, colours, fonts, then the stored stacking (onbottom first, then
     *  ontop, each only when the note has it). An own note's body is edited in place and takes the keyboard
     *  when shown. `shown`: on screen now; else hidden until SetVisible(true). Ends with no change marked. */
    virtual void setUp(const Note& note, const NoteText& text, bool shown) = 0;
    /** The note as the window shows it now: the note it was set up with, with the window's geometry, colours,
     *  fonts and stacking and, for an own note, its text as DESCRIPTION. */
    virtual Note note() const = 0;

    /** Shows or hides the window without closing it. */
    virtual void SetVisible(bool visible) = 0;
    virtual bool Visible() const = 0;
    /** True once the user changed anything that note() reports, until SetChanged(false). */
    virtual bool Changed() const = 0;
    virtual void SetChanged(bool changed) = 0;
    /** True once the user discarded the note. */
    virtual bool Discarded() const = 0;
};

/** Makes a new, not yet set-up note window (the real one in the program, a fake in tests). */
using NoteWindowFactory = std::function<std::unique_ptr<NoteWindow>()>;
