#pragma once

#include "shell/registry/RegFileOp.h"

#include <QByteArray>
#include <QString>
#include <vector>

/** What a registry-export file says, or where it is wrong. */
struct RegFileParseResult {
    std::vector<RegFileOp> ops;
    /** 1-based line of the first error; 0 when the file is good. */
    int errorLine = 0;
    QString error;

    bool ok() const { return errorLine == 0; }
};

/** Reads registry-export text: "REGEDIT4" (single-byte) and "Windows Registry Editor Version 5.00"
 *  (UTF-16LE with a byte-order mark, or UTF-8), CR LF or LF line ends, "[KEY]" and "[-KEY]" sections,
 *  "Name"= or @= values as "text", dword:, hex: or hex(n): (continued with a trailing backslash) or -
 *  to delete, and ";" comments. Only keys under HKEY_CURRENT_USER are accepted. */
class RegFileParser final {
public:
    /** Parses a whole file; on the first error no instruction is returned. */
    static RegFileParseResult parse(const QByteArray& bytes);

private:
    RegFileParser() = default;
};
