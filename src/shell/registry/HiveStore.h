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
 *  half a file. A file that cannot be parsed is never written: the user's data stays as it is. */
class HiveStore final {
public:
    enum class Status { Ok, Missing, Damaged, IoError };

    /** One parsed version of the file. A missing file is an empty hive. */
    struct Snapshot {
        std::shared_ptr<const HiveFile> hive;
        Status status = Status::Missing;
        /** Damaged: 1-based line of the first error; IoError and Damaged: what is wrong. */
        int errorLine = 0;
        QString error;

        bool readable() const { return status == Status::Ok || status == Status::Missing; }
    };

    /** What a write did. */
    struct WriteResult {
        Status status = Status::Ok;
        /** The mutation's result code (0 = success), or the store's when it could not run. */
        long code = 0;
        bool written = false;
        QString error;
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
     *  A damaged file is neither mutated nor written. */
    WriteResult update(const Mutation& mutate);

private:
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
