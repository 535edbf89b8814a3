/*
 * Sets up a NoteWindow from a DVNOTE record: its index, raw XML, geometry, colours, fonts and
 * composed texts, its own flag and whether it shows, and then FinishSetup. Values missing from the
 * record come from the built-in defaults, not from the settings store. The onbottom attribute is
 * applied only at StartUp, and only Import windows start shown.
 */
#include "notes/NoteSetUp.h"

#include "notes/NoteDefaults.h"
#include "notes/NoteRecord.h"
#include "notes/NoteWindow.h"
#include "shell/xml/XmlNode.h"

using namespace Qt::Literals::StringLiterals;

namespace {

int geometryValue(const XmlNode& rec, const QString& name, int fallback)
{
    // A missing attribute is read as empty text, which fails to read and gives the fallback.
    const auto value = NoteRecord::readWhole(NoteRecord::attribute(rec, name).value_or(QString()));
    return value.value_or(fallback);
}

int sizeValue(const XmlNode& rec, const QString& name, int fallback)
{
    // A window of no size could never be seen or grabbed again.
    const int value = geometryValue(rec, name, fallback);
    // For example, width="0" or height="-1" gives the default 3125 or 3270.
    return value > 0 ? value : fallback;
}

} // namespace

void SetUpNoteWindow(const XmlNode& rec, NoteWindow& window, int index, NoteForm form,
    const SettingsStore& settings, const QLocale& locale)
{
    // Built-in, so a stored note's look does not change when the preferences change.
    const NoteDefaults defaults = NoteDefaults::builtIn();
    window.SetNoteIndex(index);
    window.SetNoteXml(rec.xml());
    window.SetPosition(geometryValue(rec, u"left"_s, 0), geometryValue(rec, u"top"_s, 0),
        sizeValue(rec, u"width"_s, NoteDefaults::Width), sizeValue(rec, u"height"_s, NoteDefaults::Height));
    window.SetBackColor(NoteRecord::attribute(rec, u"backcolor"_s).value_or(defaults.backColor));
    if (form == NoteForm::StartUp) {
        // Only a record that has onbottom sets it; otherwise the window is left as it is.
        if (const auto onBottom = NoteRecord::attribute(rec, u"onbottom"_s))
            window.SetOnBottom(NoteRecord::readBoolean(*onBottom).value_or(false));
    }
    window.SetHeaderFont(NoteRecord::font(rec, u"hdr_font"_s, defaults.header));
    window.SetHeaderColor(NoteRecord::fontColor(rec, u"hdr_font"_s, defaults.header));
    window.SetBodyFont(NoteRecord::font(rec, u"font"_s, defaults.body));
    window.SetBodyColor(NoteRecord::fontColor(rec, u"font"_s, defaults.body));
    const NoteText text = ComposeNoteText(rec, form, settings, locale);
    window.SetHeaderText(text.header);
    window.SetBodyText(text.body);
    if (NoteRecord::isOwnNote(rec))
        window.SetOwn(true);
    // Only a note just imported opens visible.
    window.SetShown(form == NoteForm::Import);
    window.FinishSetup(false);
}
