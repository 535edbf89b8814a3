/*
 * Builds FileStamps from stat or fstat; every failed lookup returns a default stamp with exists
 * false and every number zero.
 */
#include "shell/platform/FileStamp.h"

#include <QFile>
#include <sys/stat.h>

namespace {

FileStamp fromStat(const struct stat& st)
{
    FileStamp s;
    s.exists = true;
    s.device = std::uint64_t(st.st_dev);
    s.inode = std::uint64_t(st.st_ino);
    s.size = std::int64_t(st.st_size);
    // Seconds and nanoseconds join into one count: 3 s and 5 ns give 3000000005.
    s.mtimeNs = std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    s.ctimeNs = std::int64_t(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    return s;
}

} // namespace

FileStamp FileStamp::of(const QString& path)
{
    return ofEncoded(QFile::encodeName(path));
}

FileStamp FileStamp::ofEncoded(const QByteArray& path)
{
    struct stat st { };
    // stat follows symbolic links, so the stamp describes the link's target.
    if (::stat(path.constData(), &st) != 0)
        return {};
    return fromStat(st);
}

FileStamp FileStamp::ofDescriptor(int fd)
{
    struct stat st { };
    if (::fstat(fd, &st) != 0)
        return {};
    return fromStat(st);
}
