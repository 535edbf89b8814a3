#include "shell/registry/RegFileParser.h"

#include "shell/registry/RegName.h"

#include <QStringDecoder>
#include <QStringList>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString HeaderV5 = u"Windows Registry Editor Version 5.00"_s;
const QString HeaderV4 = u"REGEDIT4"_s;

struct Failure {
    QString message;
};

/** The lines of the file text, decoded by its byte-order mark or header. A line whose bytes are not
 *  valid text is marked bad (its text then holds replacement characters). */
struct DecodedLines {
    QStringList lines;
    std::vector<bool> bad;
    /** Set when the whole file cannot be text: what is wrong (it then has no lines). */
    QString fatal;
};

/** Ends of lines: CR LF, LF or a lone CR. Works on bytes of an ASCII-compatible encoding as well as on
 *  decoded text. */
template <typename Text> QList<Text> splitLines(const Text& text)
{
    QList<Text> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const auto c = text.at(i);
        if (c == u'\n' || c == u'\r') {
            lines.append(text.mid(start, i - start));
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

DecodedLines decode(const QByteArray& bytes, bool lenient)
{
    DecodedLines out;
    if (bytes.startsWith("\xFF\xFE")) {
        if (bytes.size() % 2 != 0 && !lenient) {
            out.fatal = u"the UTF-16 text has an odd number of bytes"_s;
            return out;
        }
        const QString text
            = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
        out.lines = splitLines(text);
        out.bad.assign(size_t(out.lines.size()), false);
        if (bytes.size() % 2 != 0) {
            // The odd byte is lost: its line counts as the damaged one.
            out.lines.append(QString());
            out.bad.push_back(true);
        }
        return out;
    }
    if (bytes.startsWith("\xFE\xFF")) {
        out.fatal = u"big-endian UTF-16 is not a registry file encoding"_s;
        return out;
    }
    // Single-byte files come from the Windows code page; Latin-1 is its stand-in without ICU.
    const bool singleByte = bytes.startsWith("REGEDIT4");
    const QByteArray body = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    // Line ends are single bytes in both encodings and never part of a longer sequence, so each line
    // is decoded on its own and a bad byte spoils only its line.
    QStringDecoder cp1252("windows-1252");
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    for (const QByteArray& raw : splitLines(body)) {
        if (singleByte) {
            out.lines.append(cp1252.isValid() ? QString(cp1252(raw)) : QString::fromLatin1(raw));
            out.bad.push_back(false);
            continue;
        }
        utf8.resetState();
        const QString line = utf8(raw); // the decoder runs when its result is taken
        const bool bad = utf8.hasError();
        out.lines.append(line);
        out.bad.push_back(bad);
    }
    return out;
}

/** Reads a quoted text starting at pos (on the opening quote); leaves pos after the closing quote. */
QString readQuoted(const QString& line, qsizetype& pos)
{
    QString out;
    for (++pos; pos < line.size(); ++pos) {
        const QChar c = line.at(pos);
        if (c == u'"') {
            ++pos;
            return out;
        }
        if (c == u'\\' && pos + 1 < line.size() && (line.at(pos + 1) == u'\\' || line.at(pos + 1) == u'"'))
            ++pos;
        out.append(line.at(pos));
    }
    throw Failure { u"missing closing quote"_s };
}

void skipSpaces(const QString& line, qsizetype& pos)
{
    while (pos < line.size() && (line.at(pos) == u' ' || line.at(pos) == u'\t'))
        ++pos;
}

bool parseHex(QStringView digits, quint32& out)
{
    if (digits.isEmpty() || digits.size() > 8)
        return false;
    bool ok = false;
    out = digits.toUInt(&ok, 16);
    for (const QChar c : digits) {
        if (c.unicode() > 0x7f || !isxdigit(c.unicode()))
            return false;
    }
    return ok;
}

QByteArray parseHexBytes(const QString& list)
{
    QByteArray out;
    const QString trimmed = list.trimmed();
    if (trimmed.isEmpty())
        return out;
    const QStringList parts = trimmed.split(u',');
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString byte = parts.at(i).trimmed();
        if (byte.isEmpty() && i == parts.size() - 1 && i > 0)
            break; // a trailing comma is harmless
        quint32 v = 0;
        if (byte.size() > 2 || !parseHex(byte, v))
            throw Failure { u"invalid hex byte \"%1\""_s.arg(byte) };
        out.append(char(v));
    }
    return out;
}

/** The key path below HKEY_CURRENT_USER of a section's text. */
QString parseKeyPath(const QString& text)
{
    const qsizetype slash = text.indexOf(u'\\');
    const QString root = slash < 0 ? text : text.left(slash);
    if (root.compare(u"HKEY_CURRENT_USER"_s, Qt::CaseInsensitive) != 0
        && root.compare(u"HKCU"_s, Qt::CaseInsensitive) != 0)
        throw Failure { u"only keys under HKEY_CURRENT_USER can be imported, not \"%1\""_s.arg(text) };
    if (slash < 0)
        return QString();
    const QStringList parts = text.mid(slash + 1).split(u'\\');
    for (const QString& part : parts) {
        if (part.isEmpty())
            throw Failure { u"empty key name in \"%1\""_s.arg(text) };
    }
    const QString path = parts.join(u'\\');
    const QString why = RegName::keyPathProblem(path);
    if (!why.isEmpty())
        throw Failure { why };
    return path;
}

class Reader {
public:
    explicit Reader(DecodedLines decoded)
        : m_lines(std::move(decoded.lines))
        , m_bad(std::move(decoded.bad))
    {
    }

    /** Strict: the first error ends the parse and drops every instruction. Lenient: a line that cannot be
     *  read is skipped, the first such line is reported, and everything else is kept. */
    RegFileParseResult run(bool lenient)
    {
        RegFileParseResult result;
        auto skip = [&](qsizetype line, const QString& message) {
            if (result.errorLine == 0) {
                result.errorLine = int(line + 1);
                result.error = message;
            }
            ++result.skippedLines;
        };
        qsizetype i = 0;
        while (i < m_lines.size() && m_lines.at(i).trimmed().isEmpty() && !m_bad[size_t(i)])
            ++i;
        if (lenient && i == m_lines.size())
            return result; // an empty file is an empty hive
        const QString header = i < m_lines.size() && !m_bad[size_t(i)] ? m_lines.at(i).trimmed() : QString();
        if (header == HeaderV5 || header == HeaderV4) {
            ++i;
        } else {
            const QString message
                = u"not a registry file: the first line must be \"%1\" or \"%2\""_s.arg(HeaderV5, HeaderV4);
            if (!lenient) {
                result.errorLine = int(i + 1);
                result.error = message;
                return result;
            }
            // A lost header loses nothing else: the line may well be the first key.
            skip(i, message);
            try {
                readLine(i, result.ops);
            } catch (const Failure&) {
            }
            ++i;
        }
        for (; i < m_lines.size(); ++i) {
            const qsizetype first = i;
            try {
                readLine(i, result.ops);
            } catch (const Failure& f) {
                if (!lenient) {
                    result.ops.clear();
                    result.errorLine = int(first + 1);
                    result.error = f.message;
                    return result;
                }
                skip(first, f.message);
            }
        }
        return result;
    }

private:
    void readLine(qsizetype& i, std::vector<RegFileOp>& ops)
    {
        const QString line = m_lines.at(i).trimmed();
        if (m_bad[size_t(i)]) {
            // A key that cannot be read takes its values with it: they must not land in the key before.
            if (line.startsWith(u'['))
                m_haveKey = false;
            throw Failure { u"the text is not valid UTF-8"_s };
        }
        if (line.isEmpty() || line.startsWith(u';'))
            return;
        if (line.startsWith(u'[')) {
            m_haveKey = false;
            if (!line.endsWith(u']'))
                throw Failure { u"missing \"]\" at the end of the key"_s };
            QString inner = line.mid(1, line.size() - 2);
            const bool remove = inner.startsWith(u'-');
            if (remove)
                inner.remove(0, 1);
            const QString path = parseKeyPath(inner);
            if (remove && path.isEmpty())
                throw Failure { u"HKEY_CURRENT_USER itself cannot be deleted"_s };
            m_inDeletedKey = remove;
            m_key = path;
            m_haveKey = true;
            ops.push_back({ remove ? RegFileOp::DeleteKey : RegFileOp::CreateKey, path, {} });
            return;
        }
        RegFileOp op = readValue(line, i);
        if (!m_haveKey)
            throw Failure { u"value outside of a key"_s };
        if (m_inDeletedKey)
            return; // values of a deleted key mean nothing, as the registry editor treats them
        op.keyPath = m_key;
        ops.push_back(std::move(op));
    }

    RegFileOp readValue(const QString& line, qsizetype& i)
    {
        RegFileOp op;
        qsizetype pos = 0;
        if (line.startsWith(u'@')) {
            pos = 1;
        } else if (line.startsWith(u'"')) {
            op.value.name = readQuoted(line, pos);
            const QString why = RegName::problem(op.value.name);
            if (!why.isEmpty())
                throw Failure { why };
        } else {
            throw Failure { u"expected a key in brackets, a value name in quotes or @"_s };
        }
        skipSpaces(line, pos);
        if (pos >= line.size() || line.at(pos) != u'=')
            throw Failure { u"expected \"=\" after the value name"_s };
        ++pos;
        skipSpaces(line, pos);
        const QString data = line.mid(pos);
        if (data == u"-"_s) {
            op.kind = RegFileOp::DeleteValue;
            return op;
        }
        op.kind = RegFileOp::SetValue;
        if (data.startsWith(u'"')) {
            qsizetype p = 0;
            const QString text = readQuoted(data, p);
            if (!data.mid(p).trimmed().isEmpty())
                throw Failure { u"unexpected text after the closing quote"_s };
            const QString name = op.value.name;
            op.value = RegValue::fromText(name, text);
            // A null character or a lone surrogate can only be written back as bytes: say so now, so that
            // a write and a read give the same value.
            op.value.hexForm = text.contains(QChar(0)) || !text.isValidUtf16();
            return op;
        }
        if (data.startsWith(u"dword:"_s, Qt::CaseInsensitive)) {
            quint32 v = 0;
            if (!parseHex(QStringView(data).mid(6).trimmed(), v))
                throw Failure { u"dword needs 1 to 8 hex digits"_s };
            const QString name = op.value.name;
            op.value = RegValue::fromDword(name, v);
            return op;
        }
        if (data.startsWith(u"hex"_s, Qt::CaseInsensitive)) {
            qsizetype p = 3;
            quint32 type = RegValue::Binary;
            if (p < data.size() && data.at(p) == u'(') {
                const qsizetype close = data.indexOf(u')', p);
                if (close < 0 || !parseHex(QStringView(data).mid(p + 1, close - p - 1), type))
                    throw Failure { u"invalid hex(type)"_s };
                p = close + 1;
            }
            if (p >= data.size() || data.at(p) != u':')
                throw Failure { u"expected \":\" after hex"_s };
            QString list = data.mid(p + 1).trimmed();
            while (list.endsWith(u'\\')) {
                list.chop(1);
                if (++i >= m_lines.size())
                    throw Failure { u"the hex value continues past the end of the file"_s };
                list += m_lines.at(i).trimmed();
            }
            op.value.type = type;
            op.value.data = parseHexBytes(list);
            op.value.hexForm = true;
            return op;
        }
        throw Failure { u"unknown value data \"%1\""_s.arg(data.left(40)) };
    }

    QStringList m_lines;
    std::vector<bool> m_bad;
    QString m_key;
    bool m_haveKey = false;
    bool m_inDeletedKey = false;
};

} // namespace

namespace {

RegFileParseResult parseText(const QByteArray& bytes, bool lenient)
{
    DecodedLines decoded = decode(bytes, lenient);
    if (!decoded.fatal.isEmpty()) {
        RegFileParseResult result;
        result.errorLine = 1;
        result.error = decoded.fatal;
        result.skippedLines = 1;
        return result;
    }
    return Reader(std::move(decoded)).run(lenient);
}

} // namespace

RegFileParseResult RegFileParser::parse(const QByteArray& bytes)
{
    return parseText(bytes, false);
}

RegFileParseResult RegFileParser::parseLenient(const QByteArray& bytes)
{
    return parseText(bytes, true);
}
