#pragma once

#include "shell/registry/HiveFile.h"

#include <QByteArray>
#include <QString>

/** Writes registry-export text in the version-5 format: UTF-8 without a byte-order mark, CR LF line ends
 *  (the line ends the registry editor uses), keys in tree order, "@" for a key's default value. Values
 *  that are not plain one-line text or a 4-byte number are written as hex(n) bytes, so nothing changes. */
class RegFileWriter final {
public:
    /** The whole hive, or the key at subtreePath and everything below it. */
    static QByteArray write(const HiveFile& hive, const QString& subtreePath = QString());
    /** True when a key or value name can be written and read back (see RegName): the format has no way
     *  to hold a line break or another control character in a name. */
    static bool canName(const QString& name);

private:
    RegFileWriter() = default;
};
