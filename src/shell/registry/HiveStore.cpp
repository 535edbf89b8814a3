#include "shell/registry/HiveStore.h"

#include "shell/platform/AtomicFile.h"
#include "shell/platform/DamagedFile.h"
#include "shell/platform/FileLock.h"
#include "shell/registry/RegFileParser.h"
#include "shell/registry/RegFileWriter.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <string>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

const std::shared_ptr<const HiveFile>& emptyHive()
{
    static const auto empty = std::make_shared<const HiveFile>();
    return empty;
}

/** Reads a whole file through one descriptor so that its stamp belongs to the bytes read. */
bool readAll(const QString& path, QByteArray& bytes, FileStamp& stamp, int& err)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        err = errno;
        return false;
    }
    stamp = FileStamp::ofDescriptor(fd);
    bytes.clear();
    bytes.reserve(qsizetype(stamp.size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            err = errno;
            ::close(fd);
            return false;
        }
        if (n == 0)
            break;
        bytes.append(buffer, n);
    }
    ::close(fd);
    return true;
}

} // namespace

HiveStore::HiveStore(const QString& path)
    : m_path(path)
    , m_encodedPath(QFile::encodeName(path))
{
}

QString HiveStore::defaultPath()
{
    const QString explicitPath = qEnvironmentVariable("DAYVANE_REGISTRY");
    if (!explicitPath.isEmpty())
        return explicitPath;
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty())
        config = QDir::homePath() + u"/.config"_s;
    return config + u"/Quillmark/Dayvane/registry.reg"_s;
}

HiveStore& HiveStore::current()
{
    static std::mutex mutex;
    static std::map<QString, std::unique_ptr<HiveStore>> stores;
    // The flags are polled several times a second: answer from the last lookup while the three
    // variables that decide the path are unchanged, without building the path again.
    static const char* const names[] = { "DAYVANE_REGISTRY", "XDG_CONFIG_HOME", "HOME" };
    static std::string seen[3];
    static bool seenSet[3] = {};
    static HiveStore* last = nullptr;

    std::lock_guard guard(mutex);
    bool same = last != nullptr;
    for (int i = 0; i < 3 && same; ++i) {
        const char* v = std::getenv(names[i]);
        same = (v != nullptr) == seenSet[i] && (!v || seen[i] == v);
    }
    if (same)
        return *last;
    for (int i = 0; i < 3; ++i) {
        const char* v = std::getenv(names[i]);
        seenSet[i] = v != nullptr;
        seen[i] = v ? v : "";
    }
    const QString path = defaultPath();
    auto& store = stores[path];
    if (!store)
        store = std::make_unique<HiveStore>(path);
    last = store.get();
    return *store;
}

HiveStore::Snapshot HiveStore::load(FileStamp& stamp, QByteArray& bytes) const
{
    Snapshot snap;
    int err = 0;
    if (!readAll(m_path, bytes, stamp, err)) {
        stamp = FileStamp();
        bytes.clear();
        snap.status = err == ENOENT ? Status::Missing : Status::IoError;
        snap.hive = emptyHive();
        if (err != ENOENT)
            snap.error = u"cannot read %1: %2"_s.arg(m_path, QString::fromLocal8Bit(std::strerror(err)));
        return snap;
    }
    // One bad line must not cost every other value: keep what can be read.
    const RegFileParseResult parsed = RegFileParser::parseLenient(bytes);
    auto hive = std::make_shared<HiveFile>();
    hive->apply(parsed.ops);
    snap.hive = std::move(hive);
    snap.status = parsed.ok() ? Status::Ok : Status::Damaged;
    snap.errorLine = parsed.errorLine;
    snap.error = parsed.error;
    snap.skippedLines = parsed.skippedLines;
    return snap;
}

void HiveStore::remember(const Snapshot& snap, const FileStamp& stamp, const QByteArray& bytes)
{
    m_cached = snap;
    m_stamp = stamp;
    m_bytes = bytes;
    m_haveCache = true;
    // File times come from a coarse clock: a file changed again within the same tick, in place and to
    // the same size, keeps its stamp. Until the file is older than that, its bytes are compared too.
    constexpr std::int64_t CoarseClockNs = 100'000'000;
    const std::int64_t now = QDateTime::currentMSecsSinceEpoch() * 1'000'000;
    m_racy = stamp.exists && (now - stamp.mtimeNs < CoarseClockNs || now - stamp.ctimeNs < CoarseClockNs);
}

HiveStore::Snapshot HiveStore::read()
{
    const FileStamp now = FileStamp::ofEncoded(m_encodedPath);
    std::lock_guard guard(m_mutex);
    if (m_haveCache && now == m_stamp && !m_racy)
        return m_cached;
    FileStamp stamp;
    QByteArray bytes;
    if (m_haveCache && now == m_stamp) {
        int err = 0;
        if (readAll(m_path, bytes, stamp, err) && stamp == m_stamp && bytes == m_bytes) {
            remember(m_cached, stamp, bytes);
            return m_cached;
        }
    }
    Snapshot snap = load(stamp, bytes);
    // Keep the stamp of the bytes actually parsed; if the file changed meanwhile the next read sees it.
    if (snap.status != Status::IoError)
        remember(snap, stamp, bytes);
    return snap;
}

HiveStore::WriteResult HiveStore::update(const Mutation& mutate)
{
    WriteResult result;
    std::lock_guard guard(m_mutex);
    std::unique_ptr<FileLock> lock = std::make_unique<FileLock>(lockPath());
    if (!lock->isLocked() && lock->error() == ENOENT) {
        // No folder means no hive: only create the folder when the change needs one.
        HiveFile probe;
        bool changed = false;
        result.code = mutate(probe, changed);
        if (!changed) {
            result.status = Status::Missing;
            return result;
        }
        QDir().mkpath(QFileInfo(m_path).absolutePath());
        lock = std::make_unique<FileLock>(lockPath());
    }
    if (!lock->isLocked()) {
        result.status = Status::IoError;
        result.code = 1;
        result.error
            = u"cannot lock %1: %2"_s.arg(lockPath(), QString::fromLocal8Bit(std::strerror(lock->error())));
        return result;
    }

    // Only lock holders write, so a temporary file seen now belongs to a writer that died.
    AtomicFile::removeStaleTemporaries(m_path);

    // Under the lock the file is parsed afresh: stamps alone cannot rule out a replaced file that
    // happens to look the same.
    FileStamp stamp;
    QByteArray bytes;
    Snapshot snap = load(stamp, bytes);
    result.status = snap.status;
    if (!snap.readable()) {
        result.code = 1;
        result.error = snap.error;
        return result;
    }
    auto hive = std::make_shared<HiveFile>(*snap.hive);
    bool changed = false;
    result.code = mutate(*hive, changed);
    if (!changed) {
        remember(snap, stamp, bytes);
        return result;
    }
    if (snap.status == Status::Damaged) {
        const QString kept = keepDamagedCopy(bytes, result.keptCopy);
        if (!kept.isEmpty()) {
            result.status = Status::IoError;
            result.code = 1;
            result.error = kept;
            return result;
        }
    }
    const QByteArray text = RegFileWriter::write(*hive);
    const QString error = AtomicFile::replace(m_path, text);
    if (!error.isEmpty()) {
        result.status = Status::IoError;
        result.code = 1;
        result.error = error;
        return result;
    }
    result.status = Status::Ok;
    result.written = true;
    Snapshot written;
    written.status = Status::Ok;
    written.hive = std::move(hive);
    remember(written, FileStamp::ofEncoded(m_encodedPath), text);
    return result;
}

QString HiveStore::keepDamagedCopy(const QByteArray& bytes, QString& copyPath) const
{
    const DamagedFile::Copy copy = DamagedFile::keep(m_path, bytes);
    if (copy.path.isEmpty())
        return u"cannot keep a copy of the damaged file, so it is left as it is: "_s + copy.error;
    copyPath = copy.path;
    return QString();
}
