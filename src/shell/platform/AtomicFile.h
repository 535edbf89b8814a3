#pragma once

#include <QByteArray>
#include <QString>

/** Replaces a file's content so that a reader sees either the old or the new file, never a part:
 *  the bytes go to a temporary file "<name>.tmp-XXXXXX" in the same folder, are flushed to disk, then
 *  renamed over it. A path that is a symbolic link is written through: the file it points to is
 *  replaced and the link stays. */
class AtomicFile final {
public:
    /** Writes bytes to path; keeps the old file's permissions (0600 for a new file). Returns "" on
     *  success, else what failed; on failure the old file is untouched and no temporary is left. */
    static QString replace(const QString& path, const QByteArray& bytes);
    /** Removes the temporary files that replace() of this path left behind when its process died
     *  before the rename. Only call it while no other replace() of the path can run (under a lock that
     *  every writer holds). Returns how many were removed. */
    static int removeStaleTemporaries(const QString& path);

private:
    AtomicFile() = default;
};
