#include "shell/xml/XmlDocument.h"

#include "shell/xml/XmlDocState.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringList>
#include <algorithm>
#include <cstring>
#include <optional>

namespace {

// The characters of bytes 0x80-0x9F in windows-1252; the five bytes it leaves undefined stay C1 controls.
constexpr char16_t Windows1252High[32] = { 0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6,
    0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013,
    0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178 };

// Single-byte text as browsers read a file labelled ISO-8859-1: bytes 0x80-0x9F are the windows-1252
// characters (euro sign, curly quotes) that Windows programs write there.
QString fromWindows1252(const QByteArray& bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (const char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        *out++ = b >= 0x80 && b <= 0x9F ? Windows1252High[b - 0x80] : char16_t(b);
    }
    return text;
}

// Encoding labels that browsers read as windows-1252.
bool isWindows1252Label(const QString& name)
{
    static const QStringList labels = { QStringLiteral("ansi_x3.4-1968"), QStringLiteral("ascii"),
        QStringLiteral("cp1252"), QStringLiteral("cp819"), QStringLiteral("csisolatin1"), QStringLiteral("ibm819"),
        QStringLiteral("iso-8859-1"), QStringLiteral("iso-ir-100"), QStringLiteral("iso8859-1"),
        QStringLiteral("iso88591"), QStringLiteral("iso_8859-1"), QStringLiteral("iso_8859-1:1987"),
        QStringLiteral("l1"), QStringLiteral("latin1"), QStringLiteral("us-ascii"), QStringLiteral("windows-1252"),
        QStringLiteral("x-cp1252") };
    return labels.contains(name);
}

// The file's bytes as UTF-8. A byte-order mark or UTF-16/32 markup decides itself; a declaration naming
// windows-1252 or one of its aliases gives windows-1252, any other encoding but UTF-8 plain Latin-1;
// otherwise UTF-8 when the bytes are valid, else windows-1252.
QByteArray toUtf8(const QByteArray& bytes)
{
    const bool bom
        = bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
    if (bom || bytes.left(4).contains('\0')) {
        if (const std::optional<QStringConverter::Encoding> unicode
            = QStringConverter::encodingForData(bytes, u'<')) {
            QStringDecoder decoder(*unicode);
            return QString(decoder(bytes)).toUtf8();
        }
    }
    // Plain ASCII reads the same in every encoding left here.
    if (std::all_of(bytes.cbegin(), bytes.cend(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return bytes;
    static const QRegularExpression declaration(
        QStringLiteral(R"(\A\s*<\?xml[^>]*?\bencoding\s*=\s*["']([A-Za-z0-9._:-]+)["'])"));
    const QRegularExpressionMatch m = declaration.match(QString::fromLatin1(bytes.left(256)));
    if (m.hasMatch()) {
        const QString name = m.captured(1).toLower();
        if (isWindows1252Label(name))
            return fromWindows1252(bytes).toUtf8();
        if (name != QLatin1String("utf-8") && name != QLatin1String("utf8"))
            return QString::fromLatin1(bytes).toUtf8();
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8(bytes);
    return utf8.hasError() ? fromWindows1252(bytes).toUtf8() : bytes;
}

bool startsAt(const QByteArray& text, qsizetype at, const char* prefix)
{
    return QByteArrayView(text).sliced(at).startsWith(QByteArrayView(prefix));
}

// The UTF-8 markup without character references to U+0000 (as "&#0;", "&#x00;", or a number that wraps to 0
// in 32 bits as the parser counts): the parser would end the text at such a character and lose the rest.
// Comments, CDATA sections and processing instructions hold no references and are copied as they are.
QByteArray withoutNullReferences(const QByteArray& utf8)
{
    if (!utf8.contains("&#"))
        return utf8;
    QByteArray out;
    out.reserve(utf8.size());
    const qsizetype n = utf8.size();
    qsizetype i = 0;
    while (i < n) {
        const char c = utf8.at(i);
        if (c == '<') {
            const char* close = startsAt(utf8, i, "<!--") ? "-->"
                : startsAt(utf8, i, "<![CDATA[")          ? "]]>"
                : startsAt(utf8, i, "<?")                 ? "?>"
                                                          : nullptr;
            if (close) {
                const qsizetype found = utf8.indexOf(close, i + 2);
                const qsizetype end = found < 0 ? n : found + qsizetype(std::strlen(close));
                out.append(QByteArrayView(utf8).sliced(i, end - i));
                i = end;
                continue;
            }
        } else if (c == '&' && i + 1 < n && utf8.at(i + 1) == '#') {
            const bool hex = i + 2 < n && utf8.at(i + 2) == 'x';
            qsizetype j = i + (hex ? 3 : 2);
            const qsizetype digits = j;
            quint32 value = 0;
            for (; j < n; ++j) {
                const auto d = static_cast<unsigned char>(utf8.at(j));
                if (d >= '0' && d <= '9')
                    value = value * (hex ? 16 : 10) + (d - '0');
                else if (hex && d >= 'a' && d <= 'f')
                    value = value * 16 + (d - 'a' + 10);
                else if (hex && d >= 'A' && d <= 'F')
                    value = value * 16 + (d - 'A' + 10);
                else
                    break;
            }
            if (j > digits && j < n && utf8.at(j) == ';' && value == 0) {
                i = j + 1;
                continue;
            }
        }
        out.append(c);
        ++i;
    }
    return out;
}

std::shared_ptr<XmlDocState> parse(const QByteArray& utf8)
{
    const QByteArray text = withoutNullReferences(utf8);
    auto state = std::make_shared<XmlDocState>();
    const pugi::xml_parse_result result = state->doc.load_buffer(
        text.constData(), size_t(text.size()), XmlDocState::ParseFlags, pugi::encoding_utf8);
    if (!result || !state->root()) {
        // A partly parsed tree is no document: the callers see no root at all.
        return std::make_shared<XmlDocState>();
    }
    return state;
}

// True when the text has a character that a single-byte file holds only as a character reference: one beyond
// Latin-1, or a C1 control, whose byte would read back as a windows-1252 character.
bool needsReference(const char* utf8)
{
    const QString text = fromPugi(utf8);
    return std::any_of(text.cbegin(), text.cend(),
        [](QChar c) { return c.unicode() > 0xFF || (c.unicode() >= 0x80 && c.unicode() <= 0x9F); });
}

// True when an element or attribute name has no single-byte spelling: a character reference is no name.
// A walk, not a recursion: the tree may be nested deeper than the stack could follow.
bool hasNameBeyondLatin1(pugi::xml_node top)
{
    struct Finder final : pugi::xml_tree_walker {
        bool found = false;
        bool check(pugi::xml_node node)
        {
            if (needsReference(node.name()))
                return true;
            for (const pugi::xml_attribute a : node.attributes()) {
                if (needsReference(a.name()))
                    return true;
            }
            return false;
        }
        bool for_each(pugi::xml_node& node) override
        {
            found = check(node);
            return !found;
        }
    } finder;
    if (finder.check(top))
        return true;
    top.traverse(finder);
    return finder.found;
}

// CDATA sections with characters that need a reference: a single-byte file cannot hold them there, because a
// character reference means nothing inside such a section.
std::vector<pugi::xml_node> cdataNeedingText(pugi::xml_node top)
{
    struct Finder final : pugi::xml_tree_walker {
        std::vector<pugi::xml_node> found;
        bool for_each(pugi::xml_node& node) override
        {
            if (node.type() == pugi::node_cdata && needsReference(node.value()))
                found.push_back(node);
            return true;
        }
    } finder;
    top.traverse(finder);
    return finder.found;
}

// True when an element lies more than `limit` levels below `top`.
bool deeperThan(pugi::xml_node top, int limit)
{
    struct Finder final : pugi::xml_tree_walker {
        int limit = 0;
        bool found = false;
        bool for_each(pugi::xml_node&) override
        {
            found = depth() >= limit;
            return !found;
        }
    } finder;
    finder.limit = limit;
    top.traverse(finder);
    return finder.found;
}

// Indentation costs a tab per level on every line: a tree nested thousands of levels deep would make a file
// that grows with the square of its depth. Such a tree is written without indentation.
constexpr int MaxIndentedDepth = 64;

// `top` serialised for a single-byte file: such CDATA sections go out as ordinary, escaped text.
QString serialiseForSave(pugi::xml_node top)
{
    const unsigned flags = deeperThan(top, MaxIndentedDepth) ? pugi::format_raw : pugi::format_indent;
    if (cdataNeedingText(top).empty())
        return serialise(top, flags);
    pugi::xml_document copy;
    const pugi::xml_node root = copy.append_copy(top);
    for (pugi::xml_node cdata : cdataNeedingText(root)) {
        cdata.parent().insert_child_before(pugi::node_pcdata, cdata).set_value(cdata.value());
        cdata.parent().remove_child(cdata);
    }
    return serialise(root, flags);
}

bool isXmlName(const QString& name)
{
    static const QRegularExpression valid(
        QStringLiteral(R"(\A[A-Za-z_:\x{80}-\x{FFFF}][A-Za-z0-9_:.\-\x{80}-\x{FFFF}]*\z)"));
    return valid.match(name).hasMatch();
}

} // namespace

XmlDocument::XmlDocument()
    : m_state(std::make_shared<XmlDocState>())
{
}

bool XmlDocument::load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_state = std::make_shared<XmlDocState>();
        return false;
    }
    return loadBytes(file.readAll());
}

bool XmlDocument::loadBytes(const QByteArray& bytes)
{
    m_state = parse(toUtf8(bytes));
    return bool(m_state->root());
}

bool XmlDocument::loadXml(const QString& text)
{
    m_state = parse(text.toUtf8());
    return bool(m_state->root());
}

XmlNode XmlDocument::documentElement() const
{
    const pugi::xml_node root = m_state->root();
    return root ? XmlNode(m_state, root) : XmlNode();
}

XmlNode XmlDocument::createElement(const QString& name)
{
    if (!isXmlName(name))
        return {};
    return XmlNode(m_state, m_state->parking().append_child(name.toUtf8().constData()));
}

XmlNode XmlDocument::appendChild(const XmlNode& element)
{
    if (!element.isElement() || m_state->root())
        return {};
    if (element.m_doc != m_state)
        return XmlNode(m_state, m_state->doc.append_copy(element.m_node));
    return XmlNode(m_state, m_state->doc.append_move(element.m_node));
}

XmlNodeList XmlDocument::selectNodes(const QString& pattern) const
{
    return XmlNodeList(XmlDocState::select(m_state, m_state->doc, {}, pattern));
}

XmlNode XmlDocument::selectSingleNode(const QString& pattern) const
{
    return selectNodes(pattern).item(0);
}

XmlNodeList XmlDocument::getElementsByTagName(const QString& name) const
{
    return XmlNodeList(XmlDocState::elementsByName(m_state, m_state->root(), name, true));
}

QString XmlDocument::xml(Layout layout) const
{
    const bool tagPerLine = layout == Layout::TagPerLine;
    QString text = tagPerLine ? QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n")
                              : QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n");
    for (pugi::xml_node n = m_state->doc.first_child(); n; n = n.next_sibling()) {
        if (!m_state->isParking(n))
            text += tagPerLine ? serialiseTagPerLine(n) : serialiseForSave(n);
    }
    return text;
}

bool XmlDocument::save(const QString& path) const
{
    if (!m_state->root())
        return false;
    for (pugi::xml_node n = m_state->doc.first_child(); n; n = n.next_sibling()) {
        if (!m_state->isParking(n) && hasNameBeyondLatin1(n))
            return false;
    }
    // Written beside the target and renamed over it only when complete.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = toLatin1Markup(xml());
    if (file.write(bytes) != bytes.size())
        return false;
    return file.commit();
}

QByteArray XmlDocument::toLatin1Markup(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (const char32_t c : text.toUcs4()) {
        // Bytes 0x80-0x9F read back as windows-1252 characters, so the C1 controls go out as references too.
        if (c <= 0x7F || (c >= 0xA0 && c <= 0xFF))
            out += char(c);
        else
            out += "&#" + QByteArray::number(quint32(c)) + ';';
    }
    return out;
}
