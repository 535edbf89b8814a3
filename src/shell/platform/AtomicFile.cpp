/*
 * Replaces a file's contents so that readers see either the old bytes or the new ones, never a
 * partial file. replace follows symbolic links to the real file, writes into a uniquely named
 * temporary beside it, copies the old permissions, flushes it to disk, renames it over the target
 * and flushes the folder. It returns an empty string on success and a message otherwise, removing
 * the temporary when a step fails. removeStaleTemporaries deletes temporaries that an interrupted
 * replace left behind, using the same naming rules.
 */
#include "shell/platform/AtomicFile.h"

#include <QFile>
#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr char TempInfix[] = ".tmp-";
constexpr int TempRandomLength = 6; // the XXXXXX of mkostemp

// Builds a message of the form "<what> <path>: <system error text>".
QString failure(const char* what, const QString& path, int err)
{
    return u"%1 %2: %3"_s.arg(QString::fromLatin1(what), path, QString::fromLocal8Bit(std::strerror(err)));
}

// A path without a slash lies in "."; "/x" lies in "/".
QByteArray folderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

/** The file a path stands for once symbolic links in its last component are followed; it need not
 *  exist. Fails with ELOOP on a cycle. */
bool resolve(const QByteArray& path, QByteArray& resolved, int& err)
{
    resolved = path;
    // Each hop replaces the path with the link's target, and a relative target is read against the
    // link's own folder. The first component that is not a link, or does not exist, ends the walk.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st { };
        if (::lstat(resolved.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            return true;
        QByteArray target(PATH_MAX, '\0');
        const ssize_t n = ::readlink(resolved.constData(), target.data(), size_t(target.size()));
        if (n < 0) {
            err = errno;
            return false;
        }
        target.truncate(n);
        resolved = target.startsWith('/') ? target : folderOf(resolved) + '/' + target;
    }
    err = ELOOP;
    return false;
}

void syncFolder(const QByteArray& folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Accepts exactly the prefix followed by six ASCII letters or digits, so the target itself and
// other files sharing its name are left alone.
bool isTempName(const QByteArray& name, const QByteArray& prefix)
{
    if (name.size() != prefix.size() + TempRandomLength || !name.startsWith(prefix))
        return false;
    for (qsizetype i = prefix.size(); i < name.size(); ++i) {
        const char c = name.at(i);
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

} // namespace

QString AtomicFile::replace(const QString& path, const QByteArray& bytes)
{
    QByteArray target;
    int resolveError = 0;
    if (!resolve(QFile::encodeName(path), target, resolveError))
        return failure("cannot follow the link", path, resolveError);
    // The temporary sits in the target's own folder, so the final rename stays on one file system.
    QByteArray temp = target + TempInfix + QByteArray(TempRandomLength, 'X');
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return failure("cannot create a temporary file beside", path, errno);

    // errno is saved first because close and unlink can overwrite it.
    auto fail = [&](const char* what) {
        const int err = errno;
        ::close(fd);
        ::unlink(temp.constData());
        return failure(what, path, err);
    };

    struct stat old { };
    // The target's permission bits carry over to the new file; a new file gets 0600.
    const mode_t mode = ::stat(target.constData(), &old) == 0 ? (old.st_mode & 07777) : 0600;
    if (::fchmod(fd, mode) != 0)
        return fail("cannot set the permissions of");
    qsizetype written = 0;
    // Short writes continue from where they stopped and EINTR is retried. A result of 0 counts as
    // failure so the loop cannot spin.
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return fail("cannot write");
        written += n;
    }
    if (::fsync(fd) != 0)
        return fail("cannot flush");
    // A failed close uses no fail lambda, which would close the descriptor a second time.
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(temp.constData());
        return failure("cannot close", path, err);
    }
    if (::rename(temp.constData(), target.constData()) != 0) {
        const int err = errno;
        ::unlink(temp.constData());
        return failure("cannot replace", path, err);
    }
    // Flushes the folder so the rename itself survives a crash; errors here are ignored and
    // replace still reports success.
    syncFolder(folderOf(target));
    return QString();
}

int AtomicFile::removeStaleTemporaries(const QString& path)
{
    QByteArray target;
    int err = 0;
    if (!resolve(QFile::encodeName(path), target, err))
        return 0;
    const QByteArray folder = folderOf(target);
    // The prefix comes from the resolved name, so temporaries are looked for beside the real file
    // and not beside a link to it.
    const QByteArray prefix = target.mid(target.lastIndexOf('/') + 1) + TempInfix;
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (!isTempName(name, prefix))
            continue;
        const QByteArray file = folder + '/' + name;
        struct stat st { };
        // lstat does not follow links, so only regular files are counted and unlinked; "." and
        // ".." never match the prefix.
        if (::lstat(file.constData(), &st) == 0 && S_ISREG(st.st_mode) && ::unlink(file.constData()) == 0)
            ++removed;
    }
    ::closedir(dir);
    // Returns 0 when the link cannot be followed or the folder cannot be opened.
    return removed;
}
