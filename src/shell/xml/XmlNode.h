#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <utility>

class XmlDocState;
class XmlNodeList;

/** A handle to an element or an attribute of an XmlDocument, or to nothing (isNull()).
 *  Handles keep their document alive; a removed or not yet appended element stays usable. */
class XmlNode final {
public:
    /** The null handle. */
    XmlNode() = default;

    /** True for the null handle ("none" in the callers' terms). */
    bool isNull() const { return !m_node && !m_attr; }
    explicit operator bool() const { return !isNull(); }
    /** True for an element handle. */
    bool isElement() const { return !m_attr && m_node.type() == pugi::node_element; }
    /** True for an attribute handle. */
    bool isAttribute() const { return bool(m_attr); }
    /** Element or attribute name; "" for the null handle. */
    QString nodeName() const;

    /** The text content: of an element all its descendant text in document order, of an attribute its value. */
    QString text() const;
    /** Replaces the element's children by one text, or sets the attribute's value (a NUL character, which no
     *  XML text can hold, is left out). */
    void setText(const QString& value);

    /** The attribute's value, or nothing when the element has no such attribute. */
    std::optional<QString> getAttribute(const QString& name) const;
    /** Sets an attribute: an existing one keeps its place, a new one goes after the others.
     *  Booleans are stored as "True"/"False", numbers as decimal text. */
    void setAttribute(const QString& name, const QVariant& value);
    /** The attribute node, or the null handle. */
    XmlNode getNamedItem(const QString& name) const;
    /** The element's attributes as name and value, in document order. */
    QList<std::pair<QString, QString>> attributes() const;

    /** Appends `child` as the last child and returns it. An element of this document is moved here
     *  (handles to it follow); an element of another document is copied and the copy returned. */
    XmlNode appendChild(const XmlNode& child);
    /** Parses `fragment` (markup as xml() gives it, any number of nodes) and appends copies of its nodes as
     *  the last children; returns the first of them, or the null handle when it is not well-formed. */
    XmlNode appendMarkup(const QString& fragment);
    /** Takes `child` out of this element; its handles stay usable. False when it is not a child. */
    bool removeChild(const XmlNode& child);

    /** The parent element, or the null handle (document level, detached, attribute). */
    XmlNode parentNode() const;
    /** Every child node of the element (elements, text, CDATA, comments...) in document order. */
    QList<XmlNode> childNodes() const;
    /** Descendant elements of that name ("*" for all) in document order. */
    XmlNodeList getElementsByTagName(const QString& name) const;
    /** XPath 1.0 query relative to this node, results in document order; an invalid pattern gives an empty list.
     */
    XmlNodeList selectNodes(const QString& pattern) const;
    /** The first result of selectNodes, or the null handle. */
    XmlNode selectSingleNode(const QString& pattern) const;

    /** The node serialised as one text: an element with its attributes and children, a text, CDATA or comment
     *  node as it would stand in a file, an attribute as name="value". */
    QString xml() const;

    /** Same node of the same document. */
    bool operator==(const XmlNode& other) const { return m_node == other.m_node && m_attr == other.m_attr; }

private:
    friend class XmlDocument;
    friend class XmlDocState;
    XmlNode(std::shared_ptr<XmlDocState> doc, pugi::xml_node node, pugi::xml_attribute attr = {});

    std::shared_ptr<XmlDocState> m_doc;
    pugi::xml_node m_node;
    pugi::xml_attribute m_attr;
};
