#pragma once

#include <QString>

/** An exclusive advisory lock (flock) on a lock file, held for the object's lifetime. Separate processes
 *  that lock the same file take turns; the lock goes away with the process if it dies. */
class FileLock final {
public:
    /** Opens (creating it when missing) and locks the file, waiting for other holders. */
    explicit FileLock(const QString& path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    /** True when the lock is held. */
    bool isLocked() const { return m_fd >= 0; }
    /** The errno of a failed open or lock (ENOENT when the folder is missing). */
    int error() const { return m_error; }

private:
    int m_fd = -1;
    int m_error = 0;
};
