#pragma once

#include <QFont>
#include <QString>
#include <functional>
#include <memory>

/** One sticky note on the desktop, as the notes logic drives it. A window is set up by calling, in this
 *  order: SetNoteIndex, SetNoteXml, SetPosition, SetBackColor, SetOnBottom (only for a stored onbottom),
 *  SetHeaderFont, SetHeaderColor, SetBodyFont, SetBodyColor, SetHeaderText, SetBodyText, SetOwn (only for a
 *  note the user writes), SetShown, FinishSetup; SetOnTop follows once the window is in the list of notes
 *  (only for a stored ontop).
 *
 *  Colours are 0x00BBGGRR numbers; geometry is in twips. The read-back functions give the current state,
 *  starting from the set-up values. Transparency, gradients and the on-top preference for new notes are
 *  taken from the settings store by the window itself when it is created. Destroying the object closes the
 *  window. No operation fails. */
class NoteWindow {
public:
    virtual ~NoteWindow() = default;

    // Set-up.
    /** The note's place: 0-based place in the store at start-up, stored-note count + 1 on import. */
    virtual void SetNoteIndex(int index) = 0;
    /** The note's whole DVNOTE element as XML. */
    virtual void SetNoteXml(const QString& xml) = 0;
    virtual void SetPosition(int left, int top, int width, int height) = 0;
    /** The background colour as decimal text, e.g. "12648447". */
    virtual void SetBackColor(const QString& color) = 0;
    virtual void SetOnBottom(bool onBottom) = 0;
    virtual void SetHeaderFont(const QFont& font) = 0;
    virtual void SetHeaderColor(qint32 color) = 0;
    virtual void SetBodyFont(const QFont& font) = 0;
    virtual void SetBodyColor(qint32 color) = 0;
    virtual void SetHeaderText(const QString& text) = 0;
    /** Lines end in CR LF. */
    virtual void SetBodyText(const QString& text) = 0;
    /** True: the note is the user's own, its body is edited in place and a new one takes the keyboard when
     *  shown. A handed-over note's body is read-only. */
    virtual void SetOwn(bool own) = 0;
    /** True: the window is on screen now; false: it stays hidden until SetVisible(true). */
    virtual void SetShown(bool shown) = 0;
    virtual void FinishSetup(bool value) = 0;
    virtual void SetOnTop(bool onTop) = 0;

    // State.
    /** Shows or hides the window without closing it. */
    virtual void SetVisible(bool visible) = 0;
    virtual bool Visible() const = 0;
    /** True once the user changed anything that isOnTop() ... NoteForeColor() or, for an own note,
     *  BodyText() report, until SetChanged(false). */
    virtual bool Changed() const = 0;
    virtual void SetChanged(bool changed) = 0;
    /** True once the user discarded the note. */
    virtual bool Discarded() const = 0;
    virtual bool isOwn() const = 0;
    /** The body as shown, lines ending in LF; what an own note's DESCRIPTION holds. */
    virtual QString BodyText() const = 0;

    // Read back when a note is stored.
    virtual bool isOnTop() const = 0;
    virtual bool isOnBottom() const = 0;
    virtual int fTop() const = 0;
    virtual int fLeft() const = 0;
    virtual int fWidth() const = 0;
    virtual int fHeight() const = 0;
    virtual qint32 NoteBackColor() const = 0;
    virtual QFont FontHdr() const = 0;
    virtual qint32 HdrForeColor() const = 0;
    virtual QFont FontDescr() const = 0;
    virtual qint32 NoteForeColor() const = 0;
};

/** Makes a new, not yet set-up note window (the real one in the program, a fake in tests). */
using NoteWindowFactory = std::function<std::unique_ptr<NoteWindow>()>;
