#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

/** Keeps the bytes of a file that cannot be read beside it, as "<name>.damaged-<yyyyMMdd-HHmmss>" (with "-2",
 *  "-3"... when that name is taken), so that no later write destroys what the user may still need. */
class DamagedFile final {
public:
    struct Copy {
        /** Where the bytes are kept; "" when they could not be kept. */
        QString path;
        /** True when this call made the copy; false when one with the same bytes was there already. */
        bool made = false;
        /** What failed, or "". */
        QString error;
    };

    /** Keeps `bytes`, read from `path`, once per content: a copy with the same bytes is not made again. */
    static Copy keep(
        const QString& path, const QByteArray& bytes, const QDateTime& now = QDateTime::currentDateTime());
    /** Moves the file itself out of the way, to the name a copy would get; its new path, or "" when it could
     *  not be moved. */
    static QString moveAside(const QString& path, const QDateTime& now = QDateTime::currentDateTime());

private:
    /** "<path>.damaged-<now>", with "-2", "-3"... when taken (a dangling link counts as taken). */
    static QString freeName(const QString& path, const QDateTime& now);

    DamagedFile() = default;
};
