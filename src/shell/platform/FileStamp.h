#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

/** What identifies one version of a file without reading it: device, inode, size and change times
 *  in nanoseconds. An atomic replace always brings a new inode, a rewrite in place new times. */
struct FileStamp {
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t mtimeNs = 0;
    std::int64_t ctimeNs = 0;

    /** Stamp of the file at path; exists is false when it cannot be looked at. */
    static FileStamp of(const QString& path);
    /** Stamp of the file at a path already in the file system's encoding. */
    static FileStamp ofEncoded(const QByteArray& path);
    /** Stamp of an open file descriptor. */
    static FileStamp ofDescriptor(int fd);

    bool operator==(const FileStamp& other) const = default;
};
