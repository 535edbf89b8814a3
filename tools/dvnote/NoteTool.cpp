/*
 * Implements the dvnote commands, collecting output in m_out and errors in m_err instead of
 * printing them. run dispatches on the first argument. send writes DVNOTE.xml into the data
 * folder, either built from options or copied from a given file, and then sets the Note Update
 * flag in the registry hive. compose reads a record and prints the note text it yields, and list
 * prints one tab-separated line per stored note. Status 2 means bad arguments or an unreadable
 * input file, 1 a failed write, and 0 success.
 */
#include "NoteTool.h"

#include "DayvaneVersion.h"
#include "notes/NoteFile.h"
#include "notes/NoteText.h"
#include "shell/common/DataFolder.h"
#include "shell/platform/AtomicFile.h"
#include "shell/registry/HiveFile.h"
#include "shell/registry/HiveStore.h"
#include "shell/registry/Registry.h"
#include "shell/settings/SettingsStore.h"
#include "shell/xml/XmlDocument.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <utility>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

using Field = std::pair<QString, QString>;

// An element name for --field: a letter or underscore, then letters, digits, underscores, dots or
// hyphens. Names starting with "xml" in any case are reserved in XML and refused. No colon is
// allowed, so a name cannot carry a namespace prefix.
bool isElementName(const QString& name)
{
    static const QRegularExpression pattern(u"^[A-Za-z_][A-Za-z0-9_.-]*$"_s);
    return pattern.match(name).hasMatch() && !name.startsWith(u"xml"_s, Qt::CaseInsensitive);
}

// XML 1.0 has no way to write these, not even as references: the organizer could never read them back.
bool hasForbiddenCharacter(const QString& text)
{
    // Works on code points, so a surrogate pair counts as one character. TAB, LF and CR are the
    // only C0 characters allowed; U+FFFE and U+FFFF are refused as well.
    for (const char32_t c : text.toUcs4()) {
        if ((c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c == 0xFFFE || c == 0xFFFF)
            return true;
    }
    return false;
}

// Accepts h:mm or hh:mm. Without a marker the hour must be 0 to 23. With an AM or PM marker, in
// any case and after optional spaces, the hour must be 1 to 12. So 14:05 and 2:05 PM pass, 13:00
// PM fails on the hour, and 9:60 fails on the minutes.
bool isStartTime(const QString& text)
{
    static const QRegularExpression pattern(u"^(\\d{1,2}):(\\d{2})(\\s*([AaPp])[Mm])?$"_s);
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return false;
    const int hour = m.captured(1).toInt();
    const bool marker = !m.captured(3).isEmpty();
    return m.captured(2).toInt() < 60 && (marker ? hour >= 1 && hour <= 12 : hour <= 23);
}

// A JSON string literal of the text, escaped by Qt's JSON writer. The object around it is put together here:
// a QJsonObject keeps its keys sorted, and the header is to come first.
QString jsonString(const QString& text)
{
    // A bare string cannot form a JSON document, so it is wrapped in a one-element array; the
    // compact form is ["..."].
    const QByteArray array = QJsonDocument(QJsonArray { text }).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.sliced(1, array.size() - 2)); // without the array's brackets
}

/** The first DVNOTE element of a file, or a message saying why there is none. */
XmlNode readRecord(XmlDocument& doc, const QString& file, QString& error)
{
    // Checked first, so a missing file gets its own message instead of the XML one.
    if (!QFileInfo(file).isFile()) {
        error = u"cannot read %1: no such file"_s.arg(file);
        return {};
    }
    if (!doc.load(file)) {
        error = u"cannot read %1: not a well-formed XML file"_s.arg(file);
        return {};
    }
    // Only the first DVNOTE element counts. Callers test the returned node, not the error text.
    const XmlNode rec = doc.getElementsByTagName(u"DVNOTE"_s).item(0);
    if (!rec)
        error = u"cannot read %1: it holds no DVNOTE element"_s.arg(file);
    return rec;
}

} // namespace

QString NoteTool::usage()
{
    return u"usage: dvnote send --type TYPE [--date m/d/yyyy] [--start h:mm] [--description TEXT] [--note TEXT]\n"
           "                   [--field NAME=TEXT ...]\n"
           "       dvnote send FILE\n"
           "       dvnote compose FILE [--startup] [--json]\n"
           "       dvnote list\n"
           "       dvnote --help | --version\n"
           "Hands a record over to the sticky notes as the organizer does, and shows what notes make of it.\n"
           "  send     writes DVNOTE.xml into the data folder and raises the Note key's Update flag;\n"
           "           with FILE, hands over that DVNOTE file as it is\n"
           "  compose  prints the header and then the body of the note FILE's DVNOTE element gives (as\n"
           "           imported, or with --startup as loaded at start-up); --json prints both as JSON\n"
           "  list     prints the stored notes: place, type, delflag, left,top,width,height and header\n"_s;
}

// Adds the message to m_err and returns code, so callers can write return fail(...). Only status-2
// messages that begin with "usage" also get the full usage text; a bad --date, for example, does
// not.
int NoteTool::fail(int code, const QString& message)
{
    m_err += u"dvnote: "_s + message + u'\n';
    if (code == 2 && message.startsWith(u"usage"_s))
        m_err += usage();
    return code;
}

// With no arguments the usage goes to m_err with status 2, while --help and -h put it on m_out
// with status 0.
int NoteTool::run(const QStringList& arguments)
{
    if (arguments.isEmpty()) {
        m_err += usage();
        return 2;
    }
    const QString command = arguments.first();
    const QStringList rest = arguments.mid(1);
    if (command == u"send"_s)
        return send(rest);
    if (command == u"compose"_s)
        return compose(rest);
    if (command == u"list"_s)
        return list(rest);
    if (command == u"--help"_s || command == u"-h"_s) {
        m_out += usage();
        return 0;
    }
    if (command == u"--version"_s) {
        m_out += u"dvnote "_s + QLatin1StringView(DV_VERSION) + u'\n';
        return 0;
    }
    return fail(2, u"usage: unknown command \"%1\""_s.arg(command));
}

int NoteTool::send(const QStringList& arguments)
{
    // A single argument not starting with -- names a file to send as it is; anything else is read
    // as option-value pairs.
    if (arguments.size() == 1 && !arguments.first().startsWith(u"--"_s))
        return sendFile(arguments.first());

    QString type;
    std::vector<Field> fields;
    QString note;
    static const QStringList valued
        = { u"--type"_s, u"--date"_s, u"--start"_s, u"--description"_s, u"--note"_s, u"--field"_s };
    QString date, start, description;
    // The have flags let an empty --description still write an empty DESCRIPTION element, whereas
    // an empty --note writes no NOTE at all.
    bool haveDate = false, haveStart = false, haveDescription = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& option = arguments[i];
        if (!valued.contains(option))
            return fail(2, u"usage: unknown argument \"%1\""_s.arg(option));
        if (i + 1 >= arguments.size())
            return fail(2, u"usage: %1 needs a value"_s.arg(option));
        const QString value = arguments[++i];
        // Every value, --type and --field included, is checked before use, so the saved record
        // stays well-formed XML.
        if (hasForbiddenCharacter(value))
            return fail(2, u"the value of %1 has a control character that XML cannot hold"_s.arg(option));
        if (option == u"--type"_s) {
            type = value;
        } else if (option == u"--date"_s) {
            if (!QDate::fromString(value, u"M/d/yyyy"_s).isValid())
                return fail(2, u"--date \"%1\" is not a date month/day/year"_s.arg(value));
            // Only checks that the text parses as a date; the text itself is stored unchanged.
            date = value;
            haveDate = true;
        } else if (option == u"--start"_s) {
            if (!isStartTime(value))
                return fail(2, u"--start \"%1\" is not a time of day such as 9:30, 14:05 or 2:05 PM"_s.arg(value));
            start = value;
            haveStart = true;
        } else if (option == u"--description"_s) {
            description = value;
            haveDescription = true;
        } else if (option == u"--note"_s) {
            note = value;
        } else {
            // Splits at the first '=', so the text may itself hold '='. A value without '=' is
            // refused because eq is -1.
            const qsizetype eq = value.indexOf(u'=');
            const QString name = value.left(eq);
            if (eq < 0 || !isElementName(name))
                return fail(2, u"--field \"%1\" is not NAME=TEXT with an element name"_s.arg(value));
            // Fields keep their order and duplicates, and each becomes its own element.
            fields.emplace_back(name, value.mid(eq + 1));
        }
    }
    if (type.isEmpty())
        return fail(2, u"usage: send needs --type"_s);

    XmlDocument doc;
    // The element order is fixed whatever order the options came in: TYPE, DATE, STARTTIME,
    // DESCRIPTION, the --field elements, then NOTE.
    XmlNode rec = doc.appendChild(doc.createElement(u"DVNOTE"_s));
    auto add = [&](const QString& name, const QString& text) {
        XmlNode child = rec.appendChild(doc.createElement(name));
        child.setText(text);
    };
    add(u"TYPE"_s, type);
    if (haveDate)
        add(u"DATE"_s, date);
    if (haveStart)
        add(u"STARTTIME"_s, start);
    if (haveDescription)
        add(u"DESCRIPTION"_s, description);
    for (const auto& [name, text] : fields)
        add(name, text);
    if (!note.isEmpty())
        add(u"NOTE"_s, note);
    const QString target = DataFolder() + u"/DVNOTE.xml"_s;
    if (!doc.save(target))
        return fail(1, u"cannot write %1"_s.arg(target));
    // The flag is raised only after the record is saved; if the save fails, the flag is left
    // alone.
    return raiseUpdateFlag() ? 0 : 1;
}

int NoteTool::sendFile(const QString& file)
{
    XmlDocument doc;
    QString error;
    // The file is parsed only to check that it holds a DVNOTE element; it is then copied byte for
    // byte, not written out again.
    if (!readRecord(doc, file, error))
        return fail(2, error);
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return fail(2, u"cannot read %1: %2"_s.arg(file, in.errorString()));
    const QByteArray bytes = in.readAll();
    const QString target = DataFolder() + u"/DVNOTE.xml"_s;
    // Sending DVNOTE.xml itself skips the copy, and canonical paths make different spellings of
    // that path compare equal. A target that does not exist yet has an empty canonical path, so
    // the copy goes ahead.
    if (QFileInfo(file).canonicalFilePath() != QFileInfo(target).canonicalFilePath()) {
        // An empty result means the replacement succeeded; otherwise it holds the reason.
        const QString failure = AtomicFile::replace(target, bytes);
        if (!failure.isEmpty())
            return fail(1, failure);
    }
    return raiseUpdateFlag() ? 0 : 1;
}

bool NoteTool::raiseUpdateFlag()
{
    // Writes 1 to the NoteUpdate setting inside one hive update, creating the setting's key if
    // needed.
    const SettingInfo& info = settingInfo(Setting::NoteUpdate);
    const HiveStore::WriteResult result
        = SettingsStore::current().hive().update([&info](HiveFile& hive, bool& changed) {
              HiveKey& key = hive.createKey(info.key);
              return Registry::SetValueEx(&key, info.name, int(info.type), 1, &changed);
          });
    // Success needs both ERROR_SUCCESS and no error text. Otherwise the message gives the error
    // text or, when there is none, the result code.
    if (result.code == Registry::ERROR_SUCCESS && result.error.isEmpty())
        return true;
    fail(1,
        u"the note was written, but the Update flag could not be set: %1"_s.arg(
            result.error.isEmpty() ? u"result code %1"_s.arg(result.code) : result.error));
    return false;
}

int NoteTool::compose(const QStringList& arguments)
{
    QString file;
    bool startUp = false, json = false;
    // The flags may come before or after FILE; a second plain argument is refused.
    for (const QString& a : arguments) {
        if (a == u"--startup"_s)
            startUp = true;
        else if (a == u"--json"_s)
            json = true;
        else if (a.startsWith(u"--"_s) || !file.isEmpty())
            return fail(2, u"usage: unknown argument \"%1\""_s.arg(a));
        else
            file = a;
    }
    if (file.isEmpty())
        return fail(2, u"usage: compose needs a FILE"_s);
    XmlDocument doc;
    QString error;
    const XmlNode rec = readRecord(doc, file, error);
    if (!rec)
        return fail(2, error);
    // The record becomes a note through parseRecord. It is composed in the import form, or the
    // start-up form with --startup, using the current settings.
    const NoteText text = ComposeNoteText(
        NoteFile::parseRecord(rec), startUp ? NoteForm::StartUp : NoteForm::Import, SettingsStore::current());
    if (json) {
        // Built by hand so that header comes before body, which a QJsonObject's sorted keys would
        // not keep.
        m_out
            += u"{\"header\": "_s + jsonString(text.header) + u", \"body\": "_s + jsonString(text.body) + u"}\n"_s;
    } else {
        QString body = text.body;
        // Plain output turns the body's CR LF pairs into LF and adds no newline after the body;
        // the header gets one.
        body.replace(u"\r\n"_s, u"\n"_s);
        m_out += text.header + u'\n' + body;
    }
    return 0;
}

int NoteTool::list(const QStringList& arguments)
{
    if (!arguments.isEmpty())
        return fail(2, u"usage: unknown argument \"%1\""_s.arg(arguments.first()));
    const QString store = DataFolder() + u"/notes.xml"_s;
    // No notes.xml means no notes: status 0 and no output.
    if (!QFileInfo::exists(store))
        return 0;
    NoteFile file(store);
    const auto notes = file.read();
    if (!notes)
        return fail(2, u"cannot read %1: not a well-formed XML file"_s.arg(store));
    for (qsizetype k = 0; k < notes->size(); ++k) {
        const Note& note = notes->at(k);
        // What the record holds, as it holds it: nothing for an attribute it lacks.
        auto attr = [&note](const QString& name) { return note.has(name) ? note.attributeText(name) : QString(); };
        const NoteText text = ComposeNoteText(note, NoteForm::StartUp, SettingsStore::current());
        // Places count from 1. A missing attribute gives an empty field, so a note lacking all
        // four geometry attributes prints ",,,".
        m_out += QString::number(k + 1) + u'\t' + attr(u"type"_s) + u'\t' + attr(u"delflag"_s) + u'\t'
            + QStringList({ attr(u"left"_s), attr(u"top"_s), attr(u"width"_s), attr(u"height"_s) }).join(u',')
            + u'\t' + text.header + u'\n';
    }
    return 0;
}
