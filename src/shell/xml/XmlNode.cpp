/*
 * Element and attribute handles over the shared parsed tree: each handle holds the document state,
 * an element node and, for an attribute handle, the attribute, which most methods act on instead
 * of the element. Edits go straight into the shared pugixml tree. Elements taken out by setText or
 * removeChild are moved under the state's hidden element rather than freed, so other handles to
 * them stay valid. Moves within one document use append_move, while elements from another document
 * are copied. Queries delegate to XmlDocState::select and elementsByName with this handle's node
 * as the starting point.
 */
#include "shell/xml/XmlNode.h"

#include "shell/settings/BooleanText.h"
#include "shell/xml/XmlDocState.h"
#include "shell/xml/XmlNodeList.h"

namespace {

QString attributeText(const QVariant& value)
{
    // Booleans are spelled by BooleanText; every other value uses QVariant::toString.
    if (value.typeId() == QMetaType::Bool)
        return BooleanText::text(value.toBool());
    return value.toString();
}

// The text of every text and CDATA node below `top`, in document order. A walk, not a recursion: an element
// may be nested deeper than the stack could follow.
void appendText(pugi::xml_node top, QByteArray& out)
{
    // Concatenates descendant text and skips comments and processing instructions:
    // <a>x<b>y</b>z</a> gives "xyz".
    pugi::xml_node n = top.first_child();
    while (n) {
        if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata)
            out += n.value();
        else if (n.type() == pugi::node_element && n.first_child()) {
            n = n.first_child();
            continue;
        }
        // The climb stops at top, so the walk never leaves the subtree.
        while (n != top && !n.next_sibling())
            n = n.parent();
        if (n == top)
            break;
        n = n.next_sibling();
    }
}

// `value` as pugixml stores it: a NUL would end the stored text there, so it is left out.
QByteArray toPugi(const QString& value)
{
    // Most values hold no NUL and convert directly; "a\0b" is stored as "ab".
    if (!value.contains(QChar(0)))
        return value.toUtf8();
    return QString(value).remove(QChar(0)).toUtf8();
}

} // namespace

XmlNode::XmlNode(std::shared_ptr<XmlDocState> doc, pugi::xml_node node, pugi::xml_attribute attr)
    : m_doc(std::move(doc))
    , m_node(node)
    , m_attr(attr)
{
}

QString XmlNode::nodeName() const
{
    if (m_attr)
        return fromPugi(m_attr.name());
    return fromPugi(m_node.name());
}

QString XmlNode::text() const
{
    // An attribute handle gives the attribute's value; an element handle gives all its descendant
    // text.
    if (m_attr)
        return fromPugi(m_attr.value());
    QByteArray out;
    appendText(m_node, out);
    return QString::fromUtf8(out);
}

void XmlNode::setText(const QString& value)
{
    if (m_attr) {
        m_attr.set_value(toPugi(value).constData());
        return;
    }
    if (!isElement())
        return;
    // Each pass takes the current first child, so the loop ends once the element is empty.
    while (pugi::xml_node child = m_node.first_child()) {
        // Child elements are parked, not freed: handles to them must not dangle.
        if (child.type() == pugi::node_element)
            m_doc->parking().append_move(child);
        else
            m_node.remove_child(child);
    }
    // An empty value leaves the element with no children at all, not an empty text node.
    if (!value.isEmpty())
        m_node.append_child(pugi::node_pcdata).set_value(toPugi(value).constData());
}

std::optional<QString> XmlNode::getAttribute(const QString& name) const
{
    if (!isElement())
        return std::nullopt;
    const pugi::xml_attribute a = m_node.attribute(name.toUtf8().constData());
    // A missing attribute gives nullopt, which keeps it apart from one whose value is empty.
    if (!a)
        return std::nullopt;
    return fromPugi(a.value());
}

void XmlNode::setAttribute(const QString& name, const QVariant& value)
{
    if (!isElement() || name.isEmpty())
        return;
    const QByteArray key = name.toUtf8();
    // An existing attribute is overwritten in place and keeps its position; a new one goes last.
    pugi::xml_attribute a = m_node.attribute(key.constData());
    if (!a)
        a = m_node.append_attribute(key.constData());
    a.set_value(toPugi(attributeText(value)).constData());
}

XmlNode XmlNode::getNamedItem(const QString& name) const
{
    if (!isElement())
        return {};
    const pugi::xml_attribute a = m_node.attribute(name.toUtf8().constData());
    return a ? XmlNode(m_doc, m_node, a) : XmlNode();
}

XmlNode XmlNode::appendChild(const XmlNode& child)
{
    if (!isElement() || !child.isElement())
        return {};
    // An element from another document is copied deep; the returned handle refers to the copy and
    // the original stays where it was.
    if (child.m_doc != m_doc)
        return XmlNode(m_doc, m_node.append_copy(child.m_node));
    // Checks this element and each of its ancestors: appending any of them would make a cycle, so
    // a.appendChild(a) gives the null handle.
    for (pugi::xml_node n = m_node; n; n = n.parent()) {
        if (n == child.m_node)
            return {}; // an element cannot go inside itself
    }
    // append_move takes the element from wherever it is, including the hidden element, so a
    // created element becomes placed here.
    return XmlNode(m_doc, m_node.append_move(child.m_node));
}

bool XmlNode::removeChild(const XmlNode& child)
{
    // Only a direct element child of this element in the same document is removed.
    if (!isElement() || !child.isElement() || child.m_doc != m_doc || child.m_node.parent() != m_node)
        return false;
    // Parked rather than freed: other handles to it must not dangle.
    return bool(m_doc->parking().append_move(child.m_node));
}

XmlNode XmlNode::parentNode() const
{
    if (!isElement())
        return {};
    const pugi::xml_node p = m_node.parent();
    // A parent that is the document node or the hidden element gives the null handle, so the root
    // and parked elements have no parent.
    if (p.type() != pugi::node_element || m_doc->isParking(p))
        return {};
    return XmlNode(m_doc, p);
}

XmlNodeList XmlNode::getElementsByTagName(const QString& name) const
{
    if (!isElement())
        return {};
    // Unlike the document-level search, the element itself is not included.
    return XmlNodeList(XmlDocState::elementsByName(m_doc, m_node, name, false));
}

XmlNodeList XmlNode::selectNodes(const QString& pattern) const
{
    if (isNull())
        return {};
    return XmlNodeList(XmlDocState::select(m_doc, m_node, m_attr, pattern));
}

XmlNode XmlNode::selectSingleNode(const QString& pattern) const
{
    return selectNodes(pattern).item(0);
}

QString XmlNode::xml() const
{
    // Writes name="value"; & < " CR and LF are escaped, while > stays as it is.
    if (m_attr) {
        QString value = fromPugi(m_attr.value());
        value.replace(QLatin1Char('&'), QLatin1String("&amp;"))
            .replace(QLatin1Char('<'), QLatin1String("&lt;"))
            .replace(QLatin1Char('"'), QLatin1String("&quot;"))
            .replace(QLatin1Char('\r'), QLatin1String("&#13;"))
            .replace(QLatin1Char('\n'), QLatin1String("&#10;"));
        return fromPugi(m_attr.name()) + QLatin1String("=\"") + value + QLatin1Char('"');
    }
    if (isNull() || m_node.type() == pugi::node_document)
        return QString();
    return serialise(m_node, pugi::format_raw);
}

QList<std::pair<QString, QString>> XmlNode::attributes() const
{
    QList<std::pair<QString, QString>> result;
    if (!isElement())
        return result;
    for (const pugi::xml_attribute a : m_node.attributes())
        result.append({ fromPugi(a.name()), fromPugi(a.value()) });
    return result;
}

QList<XmlNode> XmlNode::childNodes() const
{
    QList<XmlNode> result;
    if (!isElement())
        return result;
    // Every child kind is listed, including text and comments.
    for (const pugi::xml_node n : m_node.children())
        result.append(XmlNode(m_doc, n));
    return result;
}

XmlNode XmlNode::appendMarkup(const QString& fragment)
{
    if (!isElement())
        return {};
    pugi::xml_document parsed;
    // The wrapper lets the fragment hold several top-level nodes or bare text, e.g. "<a/><b/>"
    // gives two children.
    const QByteArray text = "<fragment>" + fragment.toUtf8() + "</fragment>";
    // A malformed fragment appends nothing.
    if (!parsed.load_buffer(text.constData(), size_t(text.size()), XmlDocState::ParseFlags, pugi::encoding_utf8))
        return {};
    pugi::xml_node first;
    for (const pugi::xml_node n : parsed.first_child().children()) {
        // Children are copied in order; the handle returned is the first copy, or null when the
        // fragment was empty.
        const pugi::xml_node copy = m_node.append_copy(n);
        if (!first)
            first = copy;
    }
    return first ? XmlNode(m_doc, first) : XmlNode();
}
