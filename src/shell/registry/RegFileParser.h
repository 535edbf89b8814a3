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
    /** parseLenient: how many lines (or statements over several lines) were left out. */
    int skippedLines = 0;

    bool ok() const { return errorLine == 0; }
};

/** Reads registry-export text: "REGEDIT4" (single-byte) and "Windows Registry Editor Version 5.00"
 *  (UTF-16LE with a byte-order mark, or UTF-8), CR LF or LF line ends, "[KEY]" and "[-KEY]" sections,
 *  "Name"= or @= values as "text", dword:, hex: or hex(n): (continued with a trailing backslash) or -
 *  to delete, and ";" comments. Only keys under HKEY_CURRENT_USER are accepted, and only names that
 *  RegName accepts. */
class RegFileParser final {
public:
    /** Parses a whole file; on the first error no instruction is returned. */
    static RegFileParseResult parse(const QByteArray& bytes);
    /** Parses what can be parsed: a line that cannot be read (a lost header, a bad byte, a broken value)
     *  is left out and the first one reported; the values of a key whose line is lost are left out too.
     *  A file of blank lines only is an empty, good file. */
    static RegFileParseResult parseLenient(const QByteArray& bytes);

private:
    RegFileParser() = default;
};
