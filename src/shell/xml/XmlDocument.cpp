#include "shell/xml/XmlDocument.h"

#include "shell/xml/XmlDocState.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>
#include <algorithm>

namespace {

constexpr unsigned parseFlags = pugi::parse_default | pugi::parse_comments;

// The encoding to read `bytes` with: a byte-order mark or UTF-16/32 markup decides itself; a declaration
// naming any other encoding than UTF-8 means a single-byte file; otherwise UTF-8 when the bytes are valid.
pugi::xml_encoding detectEncoding(const QByteArray& bytes)
{
    const bool bom
        = bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
    if (bom || bytes.left(4).contains('\0'))
        return pugi::encoding_auto;
    static const QRegularExpression declaration(
        QStringLiteral(R"(\A\s*<\?xml[^>]*?\bencoding\s*=\s*["']([A-Za-z0-9._-]+)["'])"));
    const QRegularExpressionMatch m = declaration.match(QString::fromLatin1(bytes.left(256)));
    if (m.hasMatch()) {
        const QString name = m.captured(1).toLower();
        if (name != QLatin1String("utf-8") && name != QLatin1String("utf8"))
            return pugi::encoding_latin1;
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8(bytes);
    return utf8.hasError() ? pugi::encoding_latin1 : pugi::encoding_utf8;
}

std::shared_ptr<XmlDocState> parse(const void* data, size_t size, pugi::xml_encoding encoding)
{
    auto state = std::make_shared<XmlDocState>();
    const pugi::xml_parse_result result = state->doc.load_buffer(data, size, parseFlags, encoding);
    if (!result || !state->root()) {
        // A partly parsed tree is no document: the callers see no root at all.
        return std::make_shared<XmlDocState>();
    }
    return state;
}

bool beyondLatin1(const char* utf8)
{
    const QString text = fromPugi(utf8);
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() > 0xFF; });
}

// True when an element or attribute name has no single-byte spelling: a character reference is no name.
bool hasNameBeyondLatin1(pugi::xml_node node)
{
    if (beyondLatin1(node.name()))
        return true;
    for (const pugi::xml_attribute a : node.attributes()) {
        if (beyondLatin1(a.name()))
            return true;
    }
    for (const pugi::xml_node child : node.children()) {
        if (hasNameBeyondLatin1(child))
            return true;
    }
    return false;
}

// CDATA sections with characters beyond Latin-1: a single-byte file cannot hold them there, because a
// character reference means nothing inside such a section.
std::vector<pugi::xml_node> cdataNeedingText(pugi::xml_node top)
{
    struct Finder final : pugi::xml_tree_walker {
        std::vector<pugi::xml_node> found;
        bool for_each(pugi::xml_node& node) override
        {
            if (node.type() == pugi::node_cdata && beyondLatin1(node.value()))
                found.push_back(node);
            return true;
        }
    } finder;
    top.traverse(finder);
    return finder.found;
}

// `top` serialised for a single-byte file: such CDATA sections go out as ordinary, escaped text.
QString serialiseForSave(pugi::xml_node top)
{
    if (cdataNeedingText(top).empty())
        return serialise(top, pugi::format_indent);
    pugi::xml_document copy;
    const pugi::xml_node root = copy.append_copy(top);
    for (pugi::xml_node cdata : cdataNeedingText(root)) {
        cdata.parent().insert_child_before(pugi::node_pcdata, cdata).set_value(cdata.value());
        cdata.parent().remove_child(cdata);
    }
    return serialise(root, pugi::format_indent);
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
    const QByteArray bytes = file.readAll();
    m_state = parse(bytes.constData(), size_t(bytes.size()), detectEncoding(bytes));
    return bool(m_state->root());
}

bool XmlDocument::loadXml(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    m_state = parse(bytes.constData(), size_t(bytes.size()), pugi::encoding_utf8);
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

QString XmlDocument::xml() const
{
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n");
    for (pugi::xml_node n = m_state->doc.first_child(); n; n = n.next_sibling()) {
        if (!m_state->isParking(n))
            text += serialiseForSave(n);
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
        if (c <= 0xFF)
            out += char(c);
        else
            out += "&#" + QByteArray::number(quint32(c)) + ';';
    }
    return out;
}
