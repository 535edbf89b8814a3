#pragma once

#include <QByteArray>
#include <QString>

/** Replaces a file's content so that a reader sees either the old or the new file, never a part:
 *  the bytes go to a temporary file in the same folder, are flushed to disk, then renamed over it. */
class AtomicFile final {
public:
    /** Writes bytes to path; keeps the old file's permissions (0600 for a new file). Returns "" on
     *  success, else what failed; on failure the old file is untouched and no temporary is left. */
    static QString replace(const QString& path, const QByteArray& bytes);

private:
    AtomicFile() = default;
};
