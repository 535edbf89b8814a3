#pragma once

#include "shell/platform/FileStamp.h"
#include "shell/registry/HiveFile.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <mutex>

/** The per-user hive file that holds the registry below HKEY_CURRENT_USER.
 *
 *  Other processes (the organizer, dvreg, a second instance) change the file at any time. A read looks at
 *  the file's stamp and parses only when it changed. A write is a read-modify-write under an exclusive lock
 *  on "<hive>.lock" ending in an atomic replace, so no writer undoes another's change and no reader sees
 *  half a file. A damaged file is read line by line, leaving out what cannot be read; the first write
 *  after that keeps the damaged file aside as "<hive>.damaged-<time>" before saving the repaired hive. */
class HiveStore final {
public:
    enum class Status { Ok, Missing, Damaged, IoError };

    /** One parsed version of the file. A missing file is an empty hive; a damaged one holds every
     *  line that could be read. */
    struct Snapshot {
        std::shared_ptr<const HiveFile> hive;
        Status status = Status::Missing;
        /** Damaged: 1-based line of the first error; IoError and Damaged: what is wrong. */
        int errorLine = 0;
        QString error;
        /** Damaged: how many lines were left out. */
        int skippedLines = 0;

        bool readable() const { return status != Status::IoError; }
    };

    /** What a write did. */
    struct WriteResult {
        Status status = Status::Ok;
        /** The mutation's result code (0 = success), or the store's when it could not run. */
        long code = 0;
        bool written = false;
        QString error;
        /** Set when the write repaired a damaged file: where the damaged file was kept. */
        QString keptCopy;
    };

    /** Changes a copy of the hive; sets changed when the copy must be saved; returns a result code. */
    using Mutation = std::function<long(HiveFile& hive, bool& changed)>;

    explicit HiveStore(const QString& path);

    /** $DAYVANE_REGISTRY, else $XDG_CONFIG_HOME (default ~/.config) + "/Quillmark/Dayvane/registry.reg". */
    static QString defaultPath();
    /** The store of defaultPath(), shared by the whole process (one per path). */
    static HiveStore& current();

    const QString& path() const { return m_path; }
    QString lockPath() const { return m_path + QStringLiteral(".lock"); }

    /** The file's content now; parses only when the file changed since the last look. */
    Snapshot read();
    /** Runs the mutation on the current content under the lock and saves the result when it changed.
     *  Temporary files that a writer killed before its rename left behind are removed first. */
    WriteResult update(const Mutation& mutate);

private:
    /** Copies damaged bytes to "<hive>.damaged-<time>" unless a copy of the same bytes is there already;
     *  returns "" or what failed. */
    QString keepDamagedCopy(const QByteArray& bytes, QString& copyPath) const;
    Snapshot load(FileStamp& stamp, QByteArray& bytes) const;
    void remember(const Snapshot& snap, const FileStamp& stamp, const QByteArray& bytes);

    QString m_path;
    QByteArray m_encodedPath;
    std::mutex m_mutex;
    FileStamp m_stamp;
    Snapshot m_cached;
    QByteArray m_bytes;
    bool m_haveCache = false;
    bool m_racy = false;
};
