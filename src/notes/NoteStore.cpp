#include "notes/NoteStore.h"

#include "notes/NoteRecord.h"
#include "notes/NoteSetUp.h"
#include "shell/platform/AtomicFile.h"
#include "shell/settings/SettingsStore.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

NoteStore::NoteStore(
    SettingsStore& settings, const QString& dataFolder, NoteWindowFactory factory, const QLocale& locale)
    : m_settings(settings)
    , m_dataFolder(dataFolder)
    , m_factory(std::move(factory))
    , m_locale(locale)
{
}

NoteStore::~NoteStore() = default;

QString NoteStore::storePath() const
{
    return m_dataFolder + u"/notes.xml"_s;
}

QByteArray NoteStore::emptyStore()
{
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n<DVNOTES>\r\n</DVNOTES>\r\n");
}

bool NoteStore::OpenNoteStore()
{
    // The folder above the data folder ("Quillmark") comes with it.
    if (!QDir().mkpath(m_dataFolder))
        return false;
    if (!QFileInfo::exists(storePath()) && !AtomicFile::replace(storePath(), emptyStore()).isEmpty())
        return false;
    m_lstNotes.reset();
    m_docNotes = XmlDocument();
    if (!m_docNotes.load(storePath())) {
        setAsideIfDamaged();
        return false;
    }
    refreshList();
    return hasStoredNotes();
}

void NoteStore::refreshList()
{
    m_lstNotes = m_docNotes.documentElement().selectNodes(u"DVNOTE"_s);
}

void NoteStore::LoadNotes()
{
    if (!OpenNoteStore())
        return;
    for (int k = 0; k < m_lstNotes->length(); ++k) {
        const XmlNode rec = m_lstNotes->item(k);
        std::unique_ptr<NoteWindow> window = m_factory();
        SetUpNoteWindow(rec, *window, k, NoteForm::StartUp, m_settings, m_locale);
        NoteWindow& w = *window;
        appendWindow(std::move(window));
        if (const auto onTop = NoteRecord::attribute(rec, u"ontop"_s))
            w.SetOnTop(NoteRecord::readBoolean(*onTop).value_or(false));
    }
}

bool NoteStore::saveNotes()
{
    if (!m_docNotes.documentElement() || !setAsideIfDamaged())
        return false;
    return m_docNotes.save(storePath());
}

void NoteStore::ViewNotes()
{
    for (const auto& window : m_colNotes) {
        window->SetVisible(true);
        // Marks left over from setting the windows up are no changes of the user's.
        if (!m_firstShowDone)
            window->SetChanged(false);
    }
    m_firstShowDone = true;
    m_settings.write(Setting::NotesVisible, u"True"_s);
}

void NoteStore::HideAllNotes()
{
    for (int i = 1; i <= count(); ++i) {
        if (window(i)->Changed())
            StoreNoteState(i);
        window(i)->SetVisible(false);
    }
}

void NoteStore::HideNotes()
{
    HideAllNotes();
    m_settings.write(Setting::NotesVisible, u"False"_s);
}

void NoteStore::StoreNoteState(int i)
{
    NoteWindow* w = window(i);
    if (!w || !m_lstNotes || i > m_lstNotes->length())
        return;
    XmlNode rec = m_lstNotes->item(i - 1);
    if (w->Discarded()) {
        rec.setAttribute(u"delflag"_s, u"True"_s);
    } else {
        rec.setAttribute(u"ontop"_s, w->isOnTop());
        rec.setAttribute(u"onbottom"_s, w->isOnBottom());
        rec.setAttribute(u"top"_s, w->fTop());
        rec.setAttribute(u"left"_s, w->fLeft());
        rec.setAttribute(u"width"_s, w->fWidth());
        rec.setAttribute(u"height"_s, w->fHeight());
        rec.setAttribute(u"backcolor"_s, w->NoteBackColor());
        NoteRecord::storeFont(m_docNotes, rec, u"hdr_font"_s, w->FontHdr(), w->HdrForeColor());
        NoteRecord::storeFont(m_docNotes, rec, u"font"_s, w->FontDescr(), w->NoteForeColor());
        // Only a note the user writes has a body that is one field; a handed-over body is composed.
        if (w->isOwn() && NoteRecord::isOwnNote(rec)) {
            XmlNode description = rec.selectSingleNode(u"DESCRIPTION"_s);
            if (!description)
                description = rec.appendChild(m_docNotes.createElement(u"DESCRIPTION"_s));
            description.setText(w->BodyText());
        }
    }
    w->SetChanged(false);
    saveNotes();
}

void NoteStore::DeleteNote(int i)
{
    if (!m_lstNotes || i < 1 || i > m_lstNotes->length())
        return;
    m_docNotes.documentElement().removeChild(m_lstNotes->item(i - 1));
    // The list must not keep the removed record: a later rewrite of the store would bring it back.
    refreshList();
    saveNotes();
}

void NoteStore::CleanUpNotes()
{
    for (int i = count(); i >= 1; --i) {
        NoteWindow* w = window(i);
        if (!w->Discarded()) {
            if (w->Changed())
                StoreNoteState(i);
        } else {
            StoreNoteState(i);
            DeleteNote(i);
        }
        if (m_curNote == w)
            m_curNote = nullptr;
        m_colNotes.erase(m_colNotes.begin() + (i - 1));
    }
}

bool NoteStore::noLiveNotes() const
{
    for (const auto& window : m_colNotes) {
        if (!window->Discarded())
            return false;
    }
    return true;
}

NoteWindow* NoteStore::window(int i) const
{
    return i >= 1 && i <= count() ? m_colNotes[std::size_t(i - 1)].get() : nullptr;
}

void NoteStore::appendWindow(std::unique_ptr<NoteWindow> window)
{
    m_curNote = window.get();
    m_colNotes.push_back(std::move(window));
}

bool NoteStore::setAsideIfDamaged()
{
    QFile file(storePath());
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
    const QString stamp = QDateTime::currentDateTime().toString(u"yyyyMMdd-HHmmss"_s);
    QString copy = storePath() + u".damaged-"_s + stamp;
    for (int n = 2; QFileInfo::exists(copy); ++n)
        copy = storePath() + u".damaged-"_s + stamp + u'-' + QString::number(n);
    if (!AtomicFile::replace(copy, content).isEmpty())
        return false;
    m_setAsideContent = content;
    m_damagedCopy = copy;
    return true;
}

QString NoteStore::takeDamagedCopy()
{
    return std::exchange(m_damagedCopy, QString());
}
