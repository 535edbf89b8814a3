#pragma once

#include "shell/xml/XmlNode.h"
#include "shell/xml/XmlNodeList.h"

#include <QByteArray>
#include <QString>
#include <memory>

/** An XML document: load, query, edit and save. Failures never throw; a document that could not be
 *  loaded simply has no root element.
 *
 *  Files are read as UTF-16 or UTF-8 when they carry a byte-order mark; as windows-1252 when their declaration
 *  names ISO-8859-1, windows-1252 or another of their aliases (as browsers do: bytes 0x80-0x9F are the euro
 *  sign, curly quotes and so on), or when they are not valid UTF-8; as ISO-8859-1 when the declaration names
 *  another single-byte encoding; else as UTF-8. A character reference to U+0000, which XML does not allow,
 *  is left out instead of ending the text there.
 *  They are written as ISO-8859-1 with the declaration <?xml version="1.0" encoding="ISO-8859-1"?>,
 *  tab indentation and CR LF line ends; characters beyond Latin-1, and the C1 controls U+0080-U+009F (whose
 *  bytes read back as windows-1252), become character references. */
class XmlDocument final {
public:
    /** An empty document (no root). */
    XmlDocument();

    /** Replaces the content by the file's; false (and no root) when it is missing or malformed. */
    bool load(const QString& path);
    /** Replaces the content by the parsed text; false (and no root) when it is malformed. */
    bool loadXml(const QString& text);
    /** Replaces the content by a file's bytes, read as load reads them; false (and no root) when malformed. */
    bool loadBytes(const QByteArray& bytes);

    /** The root element, or the null handle. */
    XmlNode documentElement() const;
    /** A new element of this document, not yet in the tree. */
    XmlNode createElement(const QString& name);
    /** Makes `element` the root when there is none; returns it (the null handle when a root exists). */
    XmlNode appendChild(const XmlNode& element);

    /** XPath 1.0 query from the document node; an invalid pattern gives an empty list. */
    XmlNodeList selectNodes(const QString& pattern) const;
    /** The first result of selectNodes, or the null handle. */
    XmlNode selectSingleNode(const QString& pattern) const;
    /** Elements of that name ("*" for all) in document order. */
    XmlNodeList getElementsByTagName(const QString& name) const;

    /** How xml() lays the document out. */
    enum class Layout {
        /** As save writes it: the declaration <?xml version="1.0" encoding="ISO-8859-1"?>, elements indented
         *  by tabs. */
        Indented,
        /** As the organizer's own writers lay out a file line by line: the declaration
         *  <?xml version="1.0" encoding="ISO-8859-1" ?>, then every start tag and every end tag on a line of its
         *  own, without indentation, an element without children closed by an end tag too; attribute values
         *  escape &, <, >, " and control characters. */
        TagPerLine,
    };

    /** The whole document as the text that save writes (before encoding), or in another layout. */
    QString xml(Layout layout = Layout::Indented) const;
    /** Writes the document atomically: the old file stays intact unless the new one is complete.
     *  False when it cannot be written, the document has no root, or an element or attribute name has
     *  characters beyond Latin-1 or C1 controls (such a file could not be read back as it was). */
    bool save(const QString& path) const;

    /** `text` as ISO-8859-1 bytes with every character beyond Latin-1 and every C1 control written as "&#N;"
     *  (for markup written to single-byte files). */
    static QByteArray toLatin1Markup(const QString& text);

private:
    std::shared_ptr<XmlDocState> m_state;
};
