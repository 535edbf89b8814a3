#include "shell/registry/RegFileParser.h"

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

/** 1-based line of the first byte sequence that is not UTF-8. */
int firstBadUtf8Line(const QByteArray& bytes)
{
    const QList<QByteArray> lines = bytes.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString decoded = utf8(lines.at(i)); // the decoder runs when its result is taken
        if (utf8.hasError())
            return int(i + 1);
    }
    return 1;
}

/** Decodes the file text by its byte-order mark or header; nullopt when the bytes are not valid text
 *  (errorLine then tells where). */
std::optional<QString> decode(const QByteArray& bytes, QString& error, int& errorLine)
{
    errorLine = 1;
    if (bytes.startsWith("\xFF\xFE")) {
        if (bytes.size() % 2 != 0) {
            error = u"the UTF-16 text has an odd number of bytes"_s;
            return std::nullopt;
        }
        return QString::fromUtf16(
            reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
    }
    if (bytes.startsWith("\xFE\xFF")) {
        error = u"big-endian UTF-16 is not a registry file encoding"_s;
        return std::nullopt;
    }
    if (bytes.startsWith("REGEDIT4")) {
        // Single-byte files come from the Windows code page; Latin-1 is its stand-in without ICU.
        QStringDecoder cp1252("windows-1252");
        return cp1252.isValid() ? QString(cp1252(bytes)) : QString::fromLatin1(bytes);
    }
    const QByteArray body = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(body);
    if (utf8.hasError()) {
        errorLine = firstBadUtf8Line(body);
        error = u"the text is not valid UTF-8"_s;
        return std::nullopt;
    }
    return text;
}

QStringList splitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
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
    return parts.join(u'\\');
}

class Reader {
public:
    explicit Reader(QStringList lines)
        : m_lines(std::move(lines))
    {
    }

    RegFileParseResult run()
    {
        RegFileParseResult result;
        qsizetype i = 0;
        while (i < m_lines.size() && m_lines.at(i).trimmed().isEmpty())
            ++i;
        const QString header = i < m_lines.size() ? m_lines.at(i).trimmed() : QString();
        if (header != HeaderV5 && header != HeaderV4) {
            result.errorLine = int(i + 1);
            result.error
                = u"not a registry file: the first line must be \"%1\" or \"%2\""_s.arg(HeaderV5, HeaderV4);
            return result;
        }
        for (++i; i < m_lines.size(); ++i) {
            const qsizetype first = i;
            try {
                readLine(i, result.ops);
            } catch (const Failure& f) {
                result.ops.clear();
                result.errorLine = int(first + 1);
                result.error = f.message;
                return result;
            }
        }
        return result;
    }

private:
    void readLine(qsizetype& i, std::vector<RegFileOp>& ops)
    {
        const QString line = m_lines.at(i).trimmed();
        if (line.isEmpty() || line.startsWith(u';'))
            return;
        if (line.startsWith(u'[')) {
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
    QString m_key;
    bool m_haveKey = false;
    bool m_inDeletedKey = false;
};

} // namespace

RegFileParseResult RegFileParser::parse(const QByteArray& bytes)
{
    QString error;
    int errorLine = 1;
    const std::optional<QString> text = decode(bytes, error, errorLine);
    if (!text) {
        RegFileParseResult result;
        result.errorLine = errorLine;
        result.error = error;
        return result;
    }
    return Reader(splitLines(*text)).run();
}
