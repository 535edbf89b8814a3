/*
 * Manages the login autostart entry. enable checks the program path and writes entryText through
 * AtomicFile, so the entry is never seen half-written. isEnabled reads it back, looking for a
 * Hidden=true line, and disable deletes it. The Exec value comes from execArgument, which applies
 * the entry format's quoting first and its string escaping second.
 */
#include "shell/platform/Autostart.h"

#include "shell/platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace {

// True for any C0 control character (below 0x20, such as a newline that would end the Exec line
// early) and for DEL; every character above DEL passes.
bool hasControlCharacter(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return true;
    }
    return false;
}

// One argument of an Exec line: quoted when it holds a reserved character, with the escapes of the quoted
// form, then written as a string value, whose own escape doubles every backslash; "%" starts a field code.
QString execArgument(const QString& argument)
{
    static const QString reserved = uR"( "'\><~|&;$*?#()`)"_s;
    // An empty argument is quoted, so it still appears as one argument, "", instead of vanishing.
    bool quote = argument.isEmpty();
    for (const QChar c : argument)
        quote = quote || reserved.contains(c);
    QString text;
    for (const QChar c : argument) {
        if (c == u'%')
            text += u"%%"_s;
        else if (quote && (c == u'"' || c == u'`' || c == u'$'))
            text += u'\\' + QString(c);
        else if (quote && c == u'\\')
            text += u"\\\\"_s;
        else
            text += c;
    }
    if (quote)
        text = u'"' + text + u'"';
    // The doubling runs last, over the backslashes the quoting added as well: a\b becomes "a\\b"
    // when quoted, then "a\\\\b" in the file, while /usr/bin/dv has no reserved character and
    // stays as it is.
    return text.replace(u"\\"_s, u"\\\\"_s);
}

} // namespace

QString Autostart::entryPath()
{
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty() || QDir::isRelativePath(config))
        config = QDir::homePath() + u"/.config"_s;
    return QDir::cleanPath(config) + u"/autostart/dayvane-companion.desktop"_s;
}

bool Autostart::isEnabled()
{
    QFile file(entryPath());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        const qsizetype equals = line.indexOf('=');
        // Any line of the file counts, whatever group it lies in; a file that cannot be opened has
        // already returned false.
        if (equals > 0 && line.left(equals).trimmed() == "Hidden" && line.mid(equals + 1).trimmed() == "true")
            return false;
    }
    return true;
}

QString Autostart::enable(const QString& program)
{
    if (program.isEmpty() || QDir::isRelativePath(program))
        return u"the program's path \"%1\" is not absolute"_s.arg(program);
    if (hasControlCharacter(program))
        return u"the program's path holds a control character"_s;
    const QString path = entryPath();
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return u"cannot make the folder %1"_s.arg(folder);
    const QString error = AtomicFile::replace(path, entryText(program));
    return error.isEmpty() ? QString() : u"cannot write %1: %2"_s.arg(path, error);
}

QString Autostart::disable()
{
    QFile file(entryPath());
    // A dangling symbolic link makes exists() false, yet it is still removed so that the entry's
    // name is left free.
    if (!file.exists() && !QFileInfo(file).isSymLink())
        return QString();
    if (!file.remove())
        return u"cannot remove %1: %2"_s.arg(file.fileName(), file.errorString());
    return QString();
}

QByteArray Autostart::entryText(const QString& program)
{
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Dayvane Companion\n"
           "Comment=Schedule ticker and sticky notes, started at login\n"
           "Exec="
        + execArgument(program).toUtf8()
        + "\n"
          "Icon=dayvane-companion\n"
          "Terminal=false\n"
          "StartupNotify=false\n";
}
