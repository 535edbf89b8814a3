#pragma once

#include <QString>
#include <memory>
#include <pugixml.hpp>
#include <vector>

class XmlNode;

/** The parsed tree behind an XmlDocument and every handle into it.
 *  Elements that are created but not yet placed, and elements taken out of the tree, are parked under
 *  a hidden element at document level, so that every handle stays valid; that element is never
 *  serialised, queried or counted as the root. */
class XmlDocState final {
public:
    /** How every document is parsed: comments are kept, so that a rewrite does not drop them. */
    static constexpr unsigned ParseFlags = pugi::parse_default | pugi::parse_comments;

    pugi::xml_document doc;

    /** The first element at document level that is not the hidden one. */
    pugi::xml_node root() const;
    /** The hidden element, created on first use. */
    pugi::xml_node parking();
    /** True for the hidden element itself. */
    bool isParking(pugi::xml_node node) const { return m_parking && node == m_parking; }
    /** True when `node` is not inside the hidden element. */
    bool isPlaced(pugi::xml_node node) const;

    /** XPath 1.0 from `context` (an attribute when `attr` is set); elements and attributes only, in
     *  document order; nothing for an invalid pattern or one that does not give nodes. */
    static std::vector<XmlNode> select(const std::shared_ptr<XmlDocState>& state, pugi::xml_node context,
        pugi::xml_attribute attr, const QString& pattern);
    /** Elements named `name` ("*" for any) below `top`, and `top` itself when `withTop`, in document order. */
    static std::vector<XmlNode> elementsByName(
        const std::shared_ptr<XmlDocState>& state, pugi::xml_node top, const QString& name, bool withTop);

private:
    pugi::xml_node m_parking;
};

/** `node` serialised (pugixml format flags); newlines in content come out as CR LF and a lone CR as a
 *  character reference, so the text reads back the same. */
QString serialise(pugi::xml_node node, unsigned flags);

/** `node` with every start tag and every end tag on a line of its own (CR LF), without indentation; an element
 *  without children is closed by an end tag too. Attribute values escape &, <, >, " and every control character
 *  (as "&#N;"); other nodes are written as serialise() writes them unindented, each on a line of its own. */
QString serialiseTagPerLine(pugi::xml_node node);

/** pugixml's UTF-8 text as a QString. */
inline QString fromPugi(const char* text)
{
    return QString::fromUtf8(text);
}
