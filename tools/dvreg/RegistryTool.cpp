/*
 * Parses a dvreg command line and carries out the command on the per-user registry store below
 * HKEY_CURRENT_USER. run picks the command from its first word and the exact argument count;
 * anything else prints the usage text and returns Usage. Write, add and delete turn the KEY
 * argument into a path below HKEY_CURRENT_USER and check the key and value names. Every command
 * that changes the store then checks that the store can be read, and only then makes its change
 * inside HiveStore::current().update. That callback sets changed and returns an error code, which
 * comes back as result.code. All messages go through fail, which prints nothing once /S has set
 * m_silent.
 */
#include "RegistryTool.h"

#include "DayvaneVersion.h"
#include "shell/registry/HiveStore.h"
#include "shell/registry/RegFileParser.h"
#include "shell/registry/RegFileWriter.h"
#include "shell/registry/RegName.h"
#include "shell/registry/Registry.h"

#include <QFile>

using namespace Qt::Literals::StringLiterals;

namespace {

// Printed to stdout for --help and to stderr for any command line that run does not accept.
const char UsageText[]
    = "usage: dvreg /S FILE                         import silently; only the exit status tells\n"
      "       dvreg import FILE                     import a registry-export file, all or nothing\n"
      "       dvreg read KEY VALUE                  print a value as the program reads it\n"
      "       dvreg write KEY VALUE sz|dword DATA   set a value under an existing key\n"
      "       dvreg add KEY                         create a key with its parents\n"
      "       dvreg delete KEY [VALUE]              delete a key with its subkeys, or one value\n"
      "       dvreg export [KEY]                    print the store, or one key, as a registry-export file\n"
      "       dvreg --help | --version\n"
      "KEY is a path below HKEY_CURRENT_USER such as Software\\QUILLMARK\\Dayvane\\Ticker; a leading\n"
      "HKEY_CURRENT_USER\\ or HKCU\\ is accepted. An empty VALUE (\"\") names the key's default value.\n";

// Called only after HKEY_CURRENT_USER and HKCU have been ruled out, so any other first part
// starting with HKEY_ (in any case) counts as a foreign root.
bool isOtherRoot(const QString& first)
{
    static const QStringList shortNames = { u"HKLM"_s, u"HKCR"_s, u"HKU"_s, u"HKCC"_s };
    return first.startsWith(u"HKEY_"_s, Qt::CaseInsensitive) || shortNames.contains(first, Qt::CaseInsensitive);
}

} // namespace

// Each command matches only with its exact argument count, so "read KEY" without VALUE falls
// through to usage. /S is compared case-insensitively; the other commands are not.
int RegistryTool::run(const QStringList& args)
{
    const QString command = args.value(0);
    const qsizetype n = args.size();
    if ((command == u"--help"_s || command == u"-h"_s) && n == 1) {
        std::fputs(UsageText, m_out);
        return Success;
    }
    if (command == u"--version"_s && n == 1) {
        std::fputs("dvreg " DV_VERSION "\n", m_out);
        return Success;
    }
    if ((command.compare(u"/S"_s, Qt::CaseInsensitive) == 0) && n == 2)
        return importFile(args.at(1), true);
    if (command == u"import"_s && n == 2)
        return importFile(args.at(1), false);
    if (command == u"read"_s && n == 3)
        return read(args.at(1), args.at(2));
    if (command == u"write"_s && n == 5)
        return write(args.at(1), args.at(2), args.at(3), args.at(4));
    if (command == u"add"_s && n == 2)
        return add(args.at(1));
    if (command == u"delete"_s && (n == 2 || n == 3))
        return remove(args.at(1), n == 3 ? std::optional(args.at(2)) : std::nullopt);
    if (command == u"export"_s && (n == 1 || n == 2))
        return exportKey(args.value(1));
    return usage();
}

int RegistryTool::usage()
{
    std::fputs(UsageText, m_err);
    return Usage;
}

void RegistryTool::fail(const QString& message)
{
    // m_silent is set only by importFile, so only /S suppresses error and warning text.
    if (!m_silent)
        std::fprintf(m_err, "dvreg: %s\n", message.toLocal8Bit().constData());
}

void RegistryTool::warn(const QString& message)
{
    fail(u"warning: "_s + message);
}

QString RegistryTool::fullName(const QString& key)
{
    // An empty path is the root itself; this name is used only in messages.
    return key.isEmpty() ? u"HKEY_CURRENT_USER"_s : u"HKEY_CURRENT_USER\\"_s + key;
}

std::optional<QString> RegistryTool::keyBelowCurrentUser(const QString& argument)
{
    // SkipEmptyParts drops doubled, leading and trailing backslashes: "HKCU\\\\Software\\" gives
    // Software, "HKLM\\Software" gives nullopt, and an empty argument gives "", the root.
    QStringList parts = argument.split(u'\\', Qt::SkipEmptyParts);
    if (!parts.isEmpty()) {
        const QString& first = parts.first();
        if (first.compare(u"HKEY_CURRENT_USER"_s, Qt::CaseInsensitive) == 0
            || first.compare(u"HKCU"_s, Qt::CaseInsensitive) == 0) {
            parts.removeFirst();
        } else if (isOtherRoot(first)) {
            fail(u"%1 is outside HKEY_CURRENT_USER; only the current user's keys are kept here"_s.arg(argument));
            return std::nullopt;
        }
    }
    return parts.join(u'\\');
}

bool RegistryTool::hiveReadable()
{
    const HiveStore::Snapshot snap = HiveStore::current().read();
    // A damaged store still counts as readable, since its readable lines are used; only an I/O
    // error stops the command.
    if (snap.status == HiveStore::Status::Damaged) {
        // The program reads such a file line by line too; the user still has to hear where it is broken.
        warn(u"%1:%2: %3; %4 left out, the rest is read, and the next change keeps a copy of the file aside"_s.arg(
            HiveStore::current().path(), QString::number(snap.errorLine), snap.error,
            snap.skippedLines == 1 ? u"this line is"_s : u"%1 lines are"_s.arg(snap.skippedLines)));
        return true;
    }
    if (snap.status == HiveStore::Status::IoError) {
        fail(snap.error);
        return false;
    }
    return true;
}

bool RegistryTool::namesFit(const QString& keyPath, const std::optional<QString>& valueName)
{
    QString why = RegName::keyPathProblem(keyPath);
    // The value name is checked only when the key path is fine, so at most one reason is reported.
    if (why.isEmpty() && valueName)
        why = RegName::problem(*valueName);
    if (why.isEmpty())
        return true;
    fail(why + u"; nothing was changed"_s);
    return false;
}

bool RegistryTool::storeFailed(const HiveStore::WriteResult& result)
{
    // The kept-copy warning is printed even when the write succeeded; result.code is left to the
    // caller.
    if (!result.keptCopy.isEmpty())
        warn(u"the damaged registry file was repaired; the damaged file is kept as %1"_s.arg(result.keptCopy));
    if (result.status == HiveStore::Status::IoError) {
        fail(result.error);
        return true;
    }
    return false;
}

int RegistryTool::importFile(const QString& file, bool silent)
{
    // Stays set for the rest of the run, silencing every later message of the import.
    m_silent = silent;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        fail(u"cannot read %1: %2"_s.arg(file, f.errorString()));
        return Failure;
    }
    // The whole file is parsed before the store is touched, so a bad line leaves the store
    // unchanged.
    const RegFileParseResult parsed = RegFileParser::parse(f.readAll());
    if (!parsed.ok()) {
        fail(u"%1:%2: %3; nothing was imported"_s.arg(file, QString::number(parsed.errorLine), parsed.error));
        return Failure;
    }
    if (!hiveReadable())
        return Failure;
    const HiveStore::WriteResult result = HiveStore::current().update([&](HiveFile& hive, bool& changed) {
        // The copy before apply lets changed report a real difference, so an import that changes
        // nothing is reported as no change.
        const HiveFile before = hive;
        hive.apply(parsed.ops);
        changed = !(hive == before);
        return 0L;
    });
    if (storeFailed(result))
        return Failure;
    return Success;
}

int RegistryTool::read(const QString& key, const QString& value)
{
    const std::optional<QString> path = keyBelowCurrentUser(key);
    if (!path)
        return Failure;
    // The result is ignored: an unreadable store still prints a line, and read returns Success
    // once the path is accepted.
    hiveReadable(); // only warns: the program reads a damaged store as "" too
    const QByteArray text = Registry::ReadRegistryValue(*path, value).toLocal8Bit();
    std::fprintf(m_out, "%s\n", text.constData());
    return Success;
}

int RegistryTool::write(const QString& key, const QString& value, const QString& type, const QString& data)
{
    const std::optional<QString> path = keyBelowCurrentUser(key);
    if (!path)
        return Failure;
    QVariant payload;
    int valueType = 0;
    if (type.compare(u"sz"_s, Qt::CaseInsensitive) == 0) {
        valueType = Registry::REG_SZ;
        payload = data;
    } else if (type.compare(u"dword"_s, Qt::CaseInsensitive) == 0) {
        // A DATA that is not a 32-bit number exits with Usage (2), not Failure.
        const std::optional<quint32> number = Registry::dwordFromText(data);
        if (!number) {
            fail(u"\"%1\" is not a 32-bit number"_s.arg(data));
            return Usage;
        }
        valueType = Registry::REG_DWORD;
        payload = *number;
    } else {
        // An unknown type prints the usage text and exits with 2.
        return usage();
    }
    // The type is checked first, then the names, then the store, so a bad argument never reaches
    // the store.
    if (!namesFit(*path, value))
        return Failure;
    if (!hiveReadable())
        return Failure;
    // The program's writer, run here on the store itself so that a failure keeps its reason.
    const HiveStore::WriteResult result = HiveStore::current().update([&](HiveFile& hive, bool& changed) {
        HiveKey* k = hive.key(*path);
        // write never creates the key; a missing key returns ERROR_FILE_NOT_FOUND, which is
        // reported below as a missing key.
        if (!k)
            return long(Registry::ERROR_FILE_NOT_FOUND);
        return Registry::SetValueEx(k, value, valueType, payload, &changed);
    });
    if (storeFailed(result))
        return Failure;
    if (result.code == Registry::ERROR_SUCCESS)
        return Success;
    if (result.code == Registry::ERROR_FILE_NOT_FOUND)
        fail(u"the key %1 does not exist; nothing was written"_s.arg(fullName(*path)));
    else
        fail(u"cannot write %1 under %2 (error %3)"_s.arg(value, fullName(*path), QString::number(result.code)));
    return Failure;
}

int RegistryTool::add(const QString& key)
{
    const std::optional<QString> path = keyBelowCurrentUser(key);
    if (!path || !namesFit(*path, std::nullopt))
        return Failure;
    if (!hiveReadable())
        return Failure;
    const HiveStore::WriteResult result = HiveStore::current().update([&](HiveFile& hive, bool& changed) {
        // Adding a key that already exists succeeds and reports no change.
        changed = hive.key(*path) == nullptr;
        hive.createKey(*path);
        return 0L;
    });
    if (storeFailed(result))
        return Failure;
    return Success;
}

int RegistryTool::remove(const QString& key, const std::optional<QString>& value)
{
    const std::optional<QString> path = keyBelowCurrentUser(key);
    if (!path)
        return Failure;
    if (!namesFit(*path, value))
        return Failure;
    // Only deleting the root key is refused; deleting a value of the root is allowed.
    if (path->isEmpty() && !value) {
        fail(u"HKEY_CURRENT_USER itself cannot be deleted"_s);
        return Failure;
    }
    if (!hiveReadable())
        return Failure;
    const HiveStore::WriteResult result = HiveStore::current().update([&](HiveFile& hive, bool& changed) {
        if (!value) {
            changed = hive.removeKey(*path);
            return changed ? 0L : long(Registry::ERROR_FILE_NOT_FOUND);
        }
        HiveKey* k = hive.key(*path);
        // A missing key and a missing value both return ERROR_FILE_NOT_FOUND, so the message names
        // the value.
        changed = k && k->removeValue(*value);
        return changed ? 0L : long(Registry::ERROR_FILE_NOT_FOUND);
    });
    if (storeFailed(result))
        return Failure;
    if (result.code != 0) {
        fail(value ? u"no value \"%1\" under %2"_s.arg(*value, fullName(*path))
                   : u"the key %1 does not exist"_s.arg(fullName(*path)));
        return Failure;
    }
    return Success;
}

int RegistryTool::exportKey(const QString& key)
{
    const std::optional<QString> path = keyBelowCurrentUser(key);
    if (!path)
        return Failure;
    if (!hiveReadable())
        return Failure;
    // The store is read again here; hiveReadable did not keep its snapshot.
    const HiveStore::Snapshot snap = HiveStore::current().read();
    if (!snap.hive->key(*path)) {
        fail(u"the key %1 does not exist"_s.arg(fullName(*path)));
        return Failure;
    }
    const QByteArray text = RegFileWriter::write(*snap.hive, *path);
    std::fwrite(text.constData(), 1, size_t(text.size()), m_out);
    // The flush result decides the exit status, so output that cannot be written returns Failure.
    return std::fflush(m_out) == 0 ? Success : Failure;
}
