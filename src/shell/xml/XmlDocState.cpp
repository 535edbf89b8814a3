/*
 * Implements the parsed-tree helpers behind every XmlNode: finding the root while skipping the
 * hidden element, creating that element on demand, and testing whether a node lies inside it.
 * select and elementsByName turn XPath results and name walks into handles that share the same
 * state, and both leave out the hidden element itself. select also drops parked results when its
 * context is placed. serialise prints through an in-memory writer and then fixes line ends, while
 * serialiseTagPerLine walks the subtree without recursion and writes one tag per line.
 */
#include "shell/xml/XmlDocState.h"

pugi::xml_node XmlDocState::root() const
{
    // Only element children at document level count, so a leading comment or processing
    // instruction is skipped.
    for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling()) {
        if (n.type() == pugi::node_element && !isParking(n))
            return n;
    }
    return {};
}

pugi::xml_node XmlDocState::parking()
{
    // Appended after every other document-level node, so root() still finds the real root first;
    // m_parking is set only here.
    if (!m_parking)
        m_parking = doc.append_child(pugi::node_element);
    return m_parking;
}

bool XmlDocState::isPlaced(pugi::xml_node node) const
{
    // With no hidden element nothing can be parked, so every node counts as placed.
    if (!m_parking)
        return true;
    // Climbs ancestors up to the document node; a null node never enters the loop and counts as
    // placed.
    for (; node; node = node.parent()) {
        if (node == m_parking)
            return false;
    }
    return true;
}

#include "shell/xml/XmlNode.h"

#include <QByteArray>

namespace {

class StringWriter final : public pugi::xml_writer {
public:
    QByteArray bytes;
    // print may call write several times; each chunk is appended in order.
    void write(const void* data, size_t size) override
    {
        bytes.append(static_cast<const char*>(data), qsizetype(size));
    }
};

} // namespace

std::vector<XmlNode> XmlDocState::select(const std::shared_ptr<XmlDocState>& state, pugi::xml_node context,
    pugi::xml_attribute attr, const QString& pattern)
{
    std::vector<XmlNode> out;
    // With neither a node nor an attribute there is nothing to evaluate from.
    if (!context && !attr)
        return out;
    pugi::xpath_node_set found;
    try {
        // Compiling the pattern throws xpath_exception on a syntax error, which the catch below
        // turns into an empty list.
        const pugi::xpath_query query(pattern.toUtf8().constData());
        // A pattern giving a number, string or boolean, such as count(//a), yields nothing.
        if (query.return_type() != pugi::xpath_type_node_set)
            return out;
        found = query.evaluate_node_set(attr ? pugi::xpath_node(attr, context) : pugi::xpath_node(context));
    } catch (const pugi::xpath_exception&) {
        return out; // a malformed pattern finds nothing
    }
    // Puts the results into document order before they are filtered.
    found.sort();
    // From a placed context, anything inside the hidden element is dropped, so //x from the
    // document never finds a removed x; a query from a parked node keeps parked results.
    const bool placedContext = state->isPlaced(context);
    for (const pugi::xpath_node& n : found) {
        // An attribute result becomes an attribute handle on its owner element; text, comment and
        // other non-element results are skipped.
        if (n.attribute()) {
            if (!placedContext || state->isPlaced(n.parent()))
                out.push_back(XmlNode(state, n.parent(), n.attribute()));
        } else if (n.node().type() == pugi::node_element && !state->isParking(n.node())) {
            if (!placedContext || state->isPlaced(n.node()))
                out.push_back(XmlNode(state, n.node()));
        }
    }
    return out;
}

std::vector<XmlNode> XmlDocState::elementsByName(
    const std::shared_ptr<XmlDocState>& state, pugi::xml_node top, const QString& name, bool withTop)
{
    std::vector<XmlNode> out;
    if (!top)
        return out;
    const QByteArray wanted = name.toUtf8();
    const bool any = name == QLatin1String("*");
    // Compares UTF-8 bytes exactly, so matching is case-sensitive.
    auto matches = [&](pugi::xml_node n) { return n.type() == pugi::node_element && (any || wanted == n.name()); };
    if (withTop && matches(top))
        out.push_back(XmlNode(state, top));
    // Pre-order walk of the subtree: document order without recursion.
    pugi::xml_node n = top.first_child();
    while (n) {
        if (matches(n))
            out.push_back(XmlNode(state, n));
        if (n.first_child()) {
            n = n.first_child();
            continue;
        }
        // Climbs until some ancestor has a next sibling, stopping at top so the walk never leaves
        // the subtree.
        while (n && n != top && !n.next_sibling())
            n = n.parent();
        if (!n || n == top)
            break;
        n = n.next_sibling();
    }
    return out;
}

QString serialise(pugi::xml_node node, unsigned flags)
{
    StringWriter writer;
    node.print(writer, "\t", flags, pugi::encoding_utf8);
    QString text = QString::fromUtf8(writer.bytes);
    // CR is replaced before LF is expanded, otherwise the CR added for each LF would be escaped
    // too: "a\r\nb" becomes "a&#13;\r\nb".
    text.replace(QLatin1Char('\r'), QLatin1String("&#13;"));
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

namespace {

// An attribute value between double quotes that any XML reader gives back unchanged: raw tabs and line breaks
// would be read back as spaces, so every control character becomes a character reference.
QString escapedAttribute(const QString& value)
{
    QString out;
    out.reserve(value.size());
    for (const QChar c : value) {
        switch (c.unicode()) {
        case u'&':
            out += QLatin1String("&amp;");
            break;
        case u'<':
            out += QLatin1String("&lt;");
            break;
        case u'>':
            out += QLatin1String("&gt;");
            break;
        case u'"':
            out += QLatin1String("&quot;");
            break;
        default:
            // Tab, LF, CR and the other codes below 0x20 become decimal references, e.g. a tab
            // gives "&#9;".
            if (c.unicode() < 0x20)
                out += QLatin1String("&#") + QString::number(c.unicode()) + QLatin1Char(';');
            else
                out += c;
        }
    }
    return out;
}

} // namespace

QString serialiseTagPerLine(pugi::xml_node top)
{
    const QLatin1String lineEnd("\r\n");
    // A non-element top, such as a comment, is written raw on one line.
    if (top.type() != pugi::node_element)
        return serialise(top, pugi::format_raw) + lineEnd;
    QString text;
    const auto endTag = [&text, lineEnd](pugi::xml_node element) {
        text += QLatin1String("</") + fromPugi(element.name()) + QLatin1Char('>') + lineEnd;
    };
    // Pre-order walk of the subtree: no recursion, however deep the tree.
    pugi::xml_node n = top;
    while (true) {
        if (n.type() == pugi::node_element) {
            text += QLatin1Char('<') + fromPugi(n.name());
            for (const pugi::xml_attribute a : n.attributes()) {
                text += QLatin1Char(' ') + fromPugi(a.name()) + QLatin1String("=\"")
                    + escapedAttribute(fromPugi(a.value())) + QLatin1Char('"');
            }
            text += QLatin1Char('>') + lineEnd;
            // An element with children descends; a childless one is closed at once, so <a/> comes
            // out as "<a>\r\n</a>\r\n".
            if (n.first_child()) {
                n = n.first_child();
                continue;
            }
            endTag(n);
        } else {
            // Text, comments and other non-element children are written raw, each on its own line.
            text += serialise(n, pugi::format_raw) + lineEnd;
        }
        // Each step up closes the element just finished, including top itself when it had
        // children.
        while (n != top && !n.next_sibling()) {
            n = n.parent();
            endTag(n);
        }
        if (n == top)
            break;
        n = n.next_sibling();
    }
    return text;
}
