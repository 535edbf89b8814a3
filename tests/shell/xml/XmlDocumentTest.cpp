/*
 * Tests XmlDocument, XmlNode and XmlNodeList. The tests cover loading text, bytes and files in
 * several encodings, path queries, reading and editing text and attributes, and saving single-byte
 * ISO-8859-1 markup with CRLF line ends. Nodes are handles that keep their content alive after
 * removal, replacement or a reload, and lists walk in document order with a cursor of their own.
 * The save tests check the written bytes and then load them back, so each encoding rule is checked
 * in both directions.
 */
#include "shell/xml/XmlDocument.h"

#include "../../support/TempEnvironment.h"
#include "../../support/TestFiles.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

// Readable failure messages.
void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

// Calls nextNode until it returns a null node and collects each node's text. When child is given,
// it collects the text of the first match of that pattern under each node instead.
QStringList texts(XmlNodeList list, const QString& child = QString())
{
    QStringList out;
    for (XmlNode n = list.nextNode(); n; n = list.nextNode())
        out << (child.isEmpty() ? n.text() : n.selectSingleNode(child).text());
    return out;
}

XmlDocument parsed(const QString& text)
{
    // EXPECT is used rather than ASSERT because gtest's ASSERT macros work only in functions that
    // return void. A failed parse still returns the document.
    XmlDocument doc;
    EXPECT_TRUE(doc.loadXml(text));
    return doc;
}

} // namespace

TEST(XmlDocumentLoad, EncodingsAndBrokenFiles)
{
    QTemporaryDir dir;
    writeFile(dir.filePath(u"latin1-undeclared.xml"_s), "<A>Caf\xE9</A>");
    writeFile(dir.filePath(u"utf8-bom.xml"_s), "\xEF\xBB\xBF<A>Caf\xC3\xA9 \xE2\x82\xAC</A>");
    writeFile(dir.filePath(u"utf8.xml"_s), "<?xml version=\"1.0\" encoding=\"UTF-8\"?><A>Caf\xC3\xA9</A>");
    writeFile(dir.filePath(u"empty.xml"_s), "");
    writeFile(dir.filePath(u"no-root.xml"_s), "<?xml version=\"1.0\"?><!-- nothing -->");
    // Five files load: one with a declared encoding, one in UTF-16, an undeclared single-byte
    // file, one with a byte order mark and no declaration, and plain UTF-8. Five fail: bad markup,
    // a missing file, an empty file, a file holding only a declaration and a comment, and a
    // directory.
    const struct {
        QString path;
        bool loads;
        QString rootName, description;
    } cases[] = {
        { testDataPath(u"xml/latin1.xml"_s), true, u"DVNOTE"_s, u"Café über & more"_s },
        { testDataPath(u"xml/utf16.xml"_s), true, u"DVNOTE"_s, u"Café €5"_s },
        { dir.filePath(u"latin1-undeclared.xml"_s), true, u"A"_s, u"Café"_s },
        { dir.filePath(u"utf8-bom.xml"_s), true, u"A"_s, u"Café €"_s },
        { dir.filePath(u"utf8.xml"_s), true, u"A"_s, u"Café"_s },
        { testDataPath(u"xml/malformed.xml"_s), false, u""_s, u""_s },
        { dir.filePath(u"missing.xml"_s), false, u""_s, u""_s },
        { dir.filePath(u"empty.xml"_s), false, u""_s, u""_s },
        { dir.filePath(u"no-root.xml"_s), false, u""_s, u""_s },
        { dir.path(), false, u""_s, u""_s },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        XmlDocument doc;
        ASSERT_TRUE(doc.loadXml(u"<OLD/>"_s)); // a failed load must not keep the previous content
        EXPECT_EQ(doc.load(c.path), c.loads);
        const XmlNode root = doc.documentElement();
        EXPECT_EQ(bool(root), c.loads);
        EXPECT_EQ(root.nodeName(), c.rootName);
        const XmlNode description = root.selectSingleNode(u"DESCRIPTION"_s);
        // The shared test files keep their text in DESCRIPTION, while the temporary files keep it
        // in the root itself.
        EXPECT_EQ(description ? description.text() : root.text(), c.description);
        // Queries on a failed document, and on its null root, find nothing instead of failing.
        if (!c.loads) {
            EXPECT_EQ(doc.selectNodes(u"*/RECORD"_s).length(), 0);
            EXPECT_EQ(doc.getElementsByTagName(u"*"_s).length(), 0);
            EXPECT_TRUE(root.selectSingleNode(u"TYPE"_s).isNull());
        }
    }
}

// Single-byte files use bytes 0x80-0x9F as windows-1252 does (euro sign, curly quotes); the five bytes it
// leaves undefined stay the controls of the same number.
TEST(XmlDocumentLoad, SingleByteFilesReadTheHighControlRangeAsWindows1252)
{
    const QByteArray body = "<A t=\"\x80\x99\"><B>\x80 5 \x93quoted\x94 \x85 \x8A\x9F \x81\x9D \xE9</B></A>";
    const QString text = u"\u20ac 5 \u201cquoted\u201d \u2026 \u0160\u0178 \u0081\u009d \u00e9"_s;
    const struct {
        const char* name;
        QByteArray declaration;
    } cases[] = {
        { "ISO-8859-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" },
        { "windows-1252", "<?xml version='1.0' encoding='windows-1252'?>" },
        { "latin1 alias", "<?xml version=\"1.0\" encoding=\"latin1\" ?>" },
        { "undeclared, not UTF-8", "" },
        { "declared UTF-8, but not", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" },
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(u"cp1252.xml"_s);
    // Every declaration must yield the same text, including none at all and a UTF-8 one over bytes
    // that are not valid UTF-8. loadBytes must agree with load on the same bytes.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(path, c.declaration + "\r\n" + body);
        XmlDocument doc;
        ASSERT_TRUE(doc.load(path));
        EXPECT_EQ(doc.documentElement().selectSingleNode(u"B"_s).text(), text);
        EXPECT_EQ(doc.documentElement().getAttribute(u"t"_s), u"\u20ac\u2122"_s);
        XmlDocument fromBytes;
        ASSERT_TRUE(fromBytes.loadBytes(c.declaration + "\r\n" + body));
        EXPECT_EQ(fromBytes.documentElement().xml(), doc.documentElement().xml());
    }

    // Saved, they come back the same; a C1 control read from a reference must not come back as windows-1252.
    XmlDocument doc;
    ASSERT_TRUE(doc.load(path));
    // U+0080 and U+0093 are C1 controls. They must come back as themselves and not as the
    // windows-1252 characters of those byte values.
    doc.documentElement().setAttribute(u"c"_s, u"\u0080\u0093"_s);
    const QString saved = dir.filePath(u"saved.xml"_s);
    ASSERT_TRUE(doc.save(saved));
    // Characters beyond Latin-1 that were read from the file are written back as decimal
    // references.
    EXPECT_TRUE(readFile(saved).contains("&#8364; 5 &#8220;quoted&#8221;"));
    XmlDocument back;
    ASSERT_TRUE(back.load(saved));
    EXPECT_EQ(back.documentElement().selectSingleNode(u"B"_s).text(), text);
    EXPECT_EQ(back.documentElement().getAttribute(u"c"_s), u"\u0080\u0093"_s);
}

// XML allows no U+0000, and the parser ends a text at one: a reference to it is left out, the rest is kept.
TEST(XmlDocumentLoad, NulReferenceKeepsTheRestOfTheText)
{
    // A reference to zero is dropped in every spelling, decimal or hex, with leading zeros or
    // without. A value one past 32 bits wraps to zero and is dropped too. A reference with no
    // digits stays as text. CDATA keeps its characters as written, and comments and processing
    // instructions add no text.
    const struct {
        QString markup;
        QString text;
        QString attribute;
    } cases[] = {
        { u"<A t='a&#0;b'>before&#0;after</A>"_s, u"beforeafter"_s, u"ab"_s },
        { u"<A t='&#x0;'>x&#x00;y&#0000;z</A>"_s, u"xyz"_s, u""_s },
        { u"<A t='&#4294967296;x'>wraps&#x100000000;to zero</A>"_s, u"wrapsto zero"_s, u"x"_s },
        { u"<A t='&#48;'>&#48;&#10;&#x30;&#;</A>"_s, u"0\n0&#;"_s, u"0"_s },
        { u"<A><B>a&#0;<C>b</C>&#0;c</B></A>"_s, u"abc"_s, QString() },
        { u"<A><![CDATA[a&#0;b]]><!-- &#0; -->c&#0;d<?pi &#0;?></A>"_s, u"a&#0;bcd"_s, QString() },
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(u"nul.xml"_s);
    // Each markup is loaded three ways, as a string, as a UTF-8 file and as a UTF-16 file, and all
    // three must give the same text and attribute.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.markup.toStdString());
        XmlDocument fromText;
        ASSERT_TRUE(fromText.loadXml(c.markup));
        writeFile(path, c.markup.toUtf8());
        XmlDocument fromFile;
        ASSERT_TRUE(fromFile.load(path));
        QString utf16 = u"\ufeff"_s + c.markup;
        // The code units of utf16() are written as they lie in memory, in host byte order, which
        // the leading U+FEFF marks.
        writeFile(path, QByteArray(reinterpret_cast<const char*>(utf16.utf16()), utf16.size() * 2));
        XmlDocument fromUtf16;
        ASSERT_TRUE(fromUtf16.load(path));
        for (const XmlDocument* doc : { &fromText, &fromFile, &fromUtf16 }) {
            EXPECT_EQ(doc->documentElement().text(), c.text);
            // value_or turns an absent attribute into an empty string, which is what the cases
            // without t expect.
            EXPECT_EQ(doc->documentElement().getAttribute(u"t"_s).value_or(QString()), c.attribute);
        }
    }
    // Text set in memory loses a NUL character the same way.
    XmlDocument doc = parsed(u"<A/>"_s);
    XmlNode root = doc.documentElement();
    // The _s literal keeps the embedded NUL because it takes the literal's full length; setText
    // and setAttribute must drop it.
    root.setText(u"one\0two"_s);
    root.setAttribute(u"t"_s, u"three\0four"_s);
    EXPECT_EQ(root.text(), u"onetwo"_s);
    EXPECT_EQ(root.getAttribute(u"t"_s), u"threefour"_s);
}

TEST(XmlDocumentQuery, SchedulePatterns)
{
    XmlDocument doc;
    ASSERT_TRUE(doc.load(testDataPath(u"xml/schedule.xml"_s)));
    const XmlNode root = doc.documentElement();
    const struct {
        QString pattern;
        QStringList descriptions;
    } cases[] = {
        { u"*/RECORD[DATE='3/7/2004' and TYPE!='TODO']"_s, { u"dentist"_s, u"holiday"_s } },
        { u"*/RECORD[TYPE='TODO' and DATE='3/7/2004']"_s, { u"buy milk"_s } },
        { u"*/RECORD[DATE='3/7/2004']"_s, { u"buy milk"_s, u"dentist"_s, u"holiday"_s } },
        { u"*/RECORD[DATE='3/8/2004']"_s, { u"next day"_s } },
        { u"*/RECORD[DATE='3/9/2004']"_s, {} },
        { u"*/RECORD[DATE='03/07/2004']"_s, { u"leading zeros"_s } },
        { u"RECORD"_s, { u"top level"_s } },
        // Patterns built from a text with a quote, or plain garbage, find nothing instead of failing.
        { u"*/RECORD[DATE='3/7'/2004']"_s, {} },
        { u"*/RECORD[DATE="_s, {} },
        { u"count(*/RECORD)"_s, {} },
        { u""_s, {} },
    };
    // Conditions joined by and may come in either order, and != excludes. Values compare as
    // strings, so 03/07/2004 matches only records written that way. A bare RECORD from the root
    // finds only the root's direct children.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern.toStdString());
        EXPECT_EQ(texts(root.selectNodes(c.pattern), u"DESCRIPTION"_s), c.descriptions);
        const XmlNode first = root.selectSingleNode(c.pattern);
        // value(0) gives an empty QString for an empty list, which matches the empty result for a
        // null first node.
        EXPECT_EQ(first ? first.selectSingleNode(u"DESCRIPTION"_s).text() : QString(), c.descriptions.value(0));
    }
    // From the document, a path starts with the name of the root element itself.
    EXPECT_EQ(
        texts(doc.selectNodes(u"EXPORT/DAY/RECORD/TYPE"_s)), (QStringList { u"TODO"_s, u"EVENT"_s, u"EVENT"_s }));
}

TEST(XmlNodeList, WalksInDocumentOrder)
{
    XmlDocument doc;
    ASSERT_TRUE(doc.load(testDataPath(u"xml/schedule.xml"_s)));
    XmlNodeList list = doc.getElementsByTagName(u"DESCRIPTION"_s);
    ASSERT_EQ(list.length(), 6);
    EXPECT_EQ(list.item(0).text(), u"top level"_s);
    EXPECT_EQ(list.item(5).text(), u"next day"_s);
    // An index outside 0 to length minus 1, including a negative one, gives a null node.
    EXPECT_TRUE(list.item(6).isNull());
    EXPECT_TRUE(list.item(-1).isNull());
    EXPECT_EQ(list.nextNode().text(), u"top level"_s);
    EXPECT_EQ(list.nextNode().text(), u"buy milk"_s);
    // reset rewinds the cursor used by nextNode; the item calls above did not move it. Past the
    // end, nextNode keeps returning null.
    list.reset();
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(list.nextNode(), list.item(i));
    EXPECT_TRUE(list.nextNode().isNull());
    EXPECT_TRUE(list.nextNode().isNull());
    // From an element, the search covers only its descendants, in preorder with each element
    // before its children, so the root EXPORT is not counted. From the document, the root is
    // counted.
    const XmlNodeList all = doc.documentElement().getElementsByTagName(u"*"_s);
    ASSERT_EQ(all.length(), 27);
    EXPECT_EQ(all.item(0).nodeName(), u"RECORD"_s);
    EXPECT_EQ(all.item(1).nodeName(), u"DATE"_s);
    EXPECT_EQ(all.item(4).nodeName(), u"DAY"_s);
    EXPECT_EQ(all.item(26).text(), u"next day"_s);
    EXPECT_EQ(doc.getElementsByTagName(u"EXPORT"_s).length(), 1);
    EXPECT_EQ(doc.documentElement().getElementsByTagName(u"EXPORT"_s).length(), 0);
}

TEST(XmlNode, TextOfElementsAndAttributes)
{
    XmlDocument doc = parsed(u"<R a='1'><B>one <I>two</I> three</B><C/><D><![CDATA[x<y]]></D></R>"_s);
    const XmlNode root = doc.documentElement();
    // text joins the text of every descendant in document order, CDATA included.
    EXPECT_EQ(root.selectSingleNode(u"B"_s).text(), u"one two three"_s);
    EXPECT_EQ(root.selectSingleNode(u"C"_s).text(), u""_s);
    EXPECT_EQ(root.selectSingleNode(u"D"_s).text(), u"x<y"_s);
    XmlNode b = root.selectSingleNode(u"B"_s);
    const XmlNode i = b.selectSingleNode(u"I"_s);
    // setText replaces every child with one text node, and the output escapes &, < and >.
    b.setText(u"plain & <simple>"_s);
    EXPECT_EQ(b.xml(), u"<B>plain &amp; &lt;simple&gt;</B>"_s);
    EXPECT_EQ(i.text(), u"two"_s); // a replaced child stays readable through its handle
    EXPECT_TRUE(i.parentNode().isNull());
    // getNamedItem returns the attribute as a node, and setText on that node writes through to the
    // element.
    XmlNode a = root.getNamedItem(u"a"_s);
    ASSERT_TRUE(a.isAttribute());
    EXPECT_EQ(a.text(), u"1"_s);
    a.setText(u"2"_s);
    EXPECT_EQ(root.getAttribute(u"a"_s), u"2"_s);
    EXPECT_TRUE(root.getNamedItem(u"zz"_s).isNull());
    EXPECT_EQ(root.selectSingleNode(u"@a"_s).text(), u"2"_s);
}

// Nesting far deeper than a call stack could follow: reading the text, querying and saving walk the tree.
TEST(XmlNode, DeeplyNestedElementsAreWalkedWithoutRecursion)
{
    // Each level adds <b> and one letter, a to z in turn, so the expected text is the letters in
    // order, then the ! from the CDATA at the bottom, then end.
    constexpr int Depth = 200000;
    QString markup = u"<R><D>"_s;
    QString expected;
    for (int i = 0; i < Depth; ++i) {
        markup += u"<b>"_s + QChar(u'a' + i % 26);
        expected += QChar(u'a' + i % 26);
    }
    markup += u"<![CDATA[!]]>"_s;
    for (int i = 0; i < Depth; ++i)
        markup += u"</b>"_s;
    markup += u"end</D></R>"_s;
    expected += u"!end"_s;

    XmlDocument doc;
    ASSERT_TRUE(doc.loadXml(markup));
    const XmlNode d = doc.documentElement().selectSingleNode(u"D"_s);
    EXPECT_EQ(d.text(), expected);
    // The tag search must find every one of the 200000 nested b elements.
    EXPECT_EQ(d.getElementsByTagName(u"b"_s).length(), Depth);

    QTemporaryDir dir;
    const QString path = dir.filePath(u"deep.xml"_s);
    ASSERT_TRUE(doc.save(path));
    // Not indented a tab per level: the file would grow with the square of the depth.
    EXPECT_LT(readFile(path).size(), 2 * markup.size());
    XmlDocument back;
    ASSERT_TRUE(back.load(path));
    EXPECT_EQ(back.documentElement().text(), expected);
    // A name beyond Latin-1 at the bottom still keeps the file from being written.
    XmlNodeList all = doc.getElementsByTagName(u"b"_s);
    all.item(Depth - 1).appendChild(doc.createElement(u"\u0100"_s));
    EXPECT_FALSE(doc.save(path));
}

TEST(XmlNode, AttributesKeepTheirPlaceAndNewOnesGoLast)
{
    XmlDocument doc = parsed(u"<N delflag='' type='note'/>"_s);
    XmlNode n = doc.documentElement();
    EXPECT_EQ(n.getAttribute(u"delflag"_s), std::optional(u""_s)); // present but empty is not absent
    EXPECT_EQ(n.getAttribute(u"onbottom"_s), std::nullopt);
    // Integers and doubles are written in plain decimal and booleans as True and False. Setting an
    // existing attribute keeps its position; new attributes follow in the order they were set.
    n.setAttribute(u"left"_s, 1440);
    n.setAttribute(u"delflag"_s, true);
    n.setAttribute(u"ontop"_s, false);
    n.setAttribute(u"size"_s, 8.25);
    n.setAttribute(u"type"_s, u"event"_s);
    EXPECT_EQ(n.xml(), u"<N delflag=\"True\" type=\"event\" left=\"1440\" ontop=\"False\" size=\"8.25\"/>"_s);
    EXPECT_EQ(n.getNamedItem(u"left"_s).xml(), u"left=\"1440\""_s);
}

TEST(XmlNode, CreateAppendRemove)
{
    XmlDocument doc = parsed(u"<DVNOTES><DVNOTE id='1'/><DVNOTE id='2'/></DVNOTES>"_s);
    XmlNode root = doc.documentElement();
    XmlNode font = doc.createElement(u"font"_s);
    EXPECT_TRUE(font.parentNode().isNull());
    EXPECT_EQ(doc.getElementsByTagName(u"font"_s).length(), 0); // not in the tree before it is appended
    XmlNode first = root.selectSingleNode(u"DVNOTE"_s);
    // appendChild returns the appended node, which equals the handle passed in.
    EXPECT_EQ(first.appendChild(font), font);
    font.setAttribute(u"name"_s, u"Arial"_s); // the handle follows the element into the tree
    EXPECT_EQ(first.xml(), u"<DVNOTE id=\"1\"><font name=\"Arial\"/></DVNOTE>"_s);

    XmlNode third = root.appendChild(doc.createElement(u"DVNOTE"_s));
    third.setAttribute(u"id"_s, 3);
    // DVNOTE/@id selects the id attribute of each DVNOTE child, in document order.
    EXPECT_EQ(texts(root.selectNodes(u"DVNOTE/@id"_s)), (QStringList { u"1"_s, u"2"_s, u"3"_s }));

    EXPECT_TRUE(root.removeChild(first));
    // A second removal of the same node is refused because it is no longer a child.
    EXPECT_FALSE(root.removeChild(first));
    EXPECT_EQ(texts(root.selectNodes(u"DVNOTE/@id"_s)), (QStringList { u"2"_s, u"3"_s }));
    // The font left the tree with its parent, so neither a tag search nor a // query finds it.
    EXPECT_EQ(doc.getElementsByTagName(u"font"_s).length(), 0);
    EXPECT_EQ(doc.selectNodes(u"//font"_s).length(), 0);
    // A removed element stays readable through every handle to it.
    EXPECT_EQ(first.getAttribute(u"id"_s), u"1"_s);
    EXPECT_EQ(first.selectSingleNode(u"font/@name"_s).text(), u"Arial"_s);
    EXPECT_FALSE(doc.xml().contains(u"Arial"_s));

    EXPECT_TRUE(third.appendChild(root).isNull()); // never inside itself
    EXPECT_TRUE(doc.createElement(u"bad name"_s).isNull());
    EXPECT_TRUE(doc.appendChild(doc.createElement(u"second"_s)).isNull()); // one root only
}

TEST(XmlNode, AppendFromAnotherDocumentCopies)
{
    XmlDocument handed = parsed(u"<DVNOTE><TYPE>note</TYPE></DVNOTE>"_s);
    XmlDocument store = parsed(u"<DVNOTES/>"_s);
    // Appending a node that belongs to another document inserts a copy and returns it; edits to
    // the copy leave the original unchanged.
    XmlNode copy = store.documentElement().appendChild(handed.documentElement());
    ASSERT_TRUE(copy.isElement());
    copy.setAttribute(u"delflag"_s, u""_s);
    EXPECT_EQ(
        store.documentElement().xml(), u"<DVNOTES><DVNOTE delflag=\"\"><TYPE>note</TYPE></DVNOTE></DVNOTES>"_s);
    EXPECT_EQ(handed.documentElement().xml(), u"<DVNOTE><TYPE>note</TYPE></DVNOTE>"_s);
}

TEST(XmlNode, HandlesOutliveAReload)
{
    XmlDocument doc = parsed(u"<A><B>kept</B></A>"_s);
    const XmlNode b = doc.documentElement().selectSingleNode(u"B"_s);
    // After loadXml replaces the content, the handle b still holds its old element.
    ASSERT_TRUE(doc.loadXml(u"<C/>"_s));
    EXPECT_EQ(b.text(), u"kept"_s);
    EXPECT_EQ(doc.documentElement().nodeName(), u"C"_s);
}

TEST(XmlDocumentSave, SingleByteWithCrLfAndNothingLost)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"notes.xml"_s);
    XmlDocument doc;
    XmlNode root = doc.appendChild(doc.createElement(u"DVNOTES"_s));
    ASSERT_TRUE(root.isElement());
    XmlNode note = root.appendChild(doc.createElement(u"DVNOTE"_s));
    // Every kind of line break, quotes and a character beyond Latin-1 go into the attribute. The
    // text also carries trailing spaces.
    note.setAttribute(u"title"_s, u"line one\nline \"two\"\r\n€"_s);
    const QString body = u"Café \u20ac 5 \U0001F600\r\nsecond line\nthird\rfourth  "_s;
    note.appendChild(doc.createElement(u"DESCRIPTION"_s)).setText(body);
    XmlNode mixed = note.appendChild(doc.createElement(u"MIXED"_s));
    mixed.setText(u"a "_s);
    mixed.appendChild(doc.createElement(u"B"_s)).setText(u"b"_s);
    ASSERT_TRUE(doc.save(path));

    const QByteArray bytes = readFile(path);
    // With equal counts of LF and CRLF, no bare LF is written anywhere, including inside text.
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<DVNOTES>\r\n"));
    // The é of Café is one Latin-1 byte. The euro sign and the emoji, which is a surrogate pair in
    // QString, become one decimal reference each.
    EXPECT_TRUE(bytes.contains("Caf\xE9 &#8364; 5 &#128512;"));
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
    EXPECT_TRUE(bytes.endsWith("</DVNOTES>\r\n"));

    XmlDocument back;
    ASSERT_TRUE(back.load(path));
    const XmlNode n = back.documentElement().selectSingleNode(u"DVNOTE"_s);
    EXPECT_EQ(n.selectSingleNode(u"DESCRIPTION"_s).text(), body);
    EXPECT_EQ(n.getAttribute(u"title"_s), u"line one\nline \"two\"\r\n€"_s);
    // Mixed content reads back as the text of its parts joined together.
    EXPECT_EQ(n.selectSingleNode(u"MIXED"_s).text(), u"a b"_s);
}

// The layout of files written line by line: one tag a line, no indentation, even an empty element closed on a
// line of its own, and attribute values that read back as they were; deep trees are laid out without recursion.
TEST(XmlDocumentSave, TagPerLineLayout)
{
    XmlDocument doc;
    XmlNode root = doc.appendChild(doc.createElement(u"marqee"_s));
    XmlNode settings = root.appendChild(doc.createElement(u"settings"_s));
    settings.setAttribute(u"left"_s, -300);
    settings.setAttribute(u"name"_s, u"A&B <C> \"D\" 'E'\tF\r\nG"_s);
    XmlNode font = settings.appendChild(doc.createElement(u"font"_s));
    font.setAttribute(u"bold"_s, true);
    settings.appendChild(doc.createElement(u"text"_s)).setText(u"x < y"_s);
    root.appendChild(doc.createElement(u"empty"_s));
    // TagPerLine puts a space before ?> and writes even an empty element as an open tag and a
    // close tag. In attribute values &, <, > and " are escaped, and tab, CR and LF become
    // references so they read back exactly. The single quote stays as it is.
    EXPECT_EQ(doc.xml(XmlDocument::Layout::TagPerLine),
        u"<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n"
        "<marqee>\r\n"
        "<settings left=\"-300\" name=\"A&amp;B &lt;C&gt; &quot;D&quot; 'E'&#9;F&#13;&#10;G\">\r\n"
        "<font bold=\"True\">\r\n"
        "</font>\r\n"
        "<text>\r\n"
        "x &lt; y\r\n"
        "</text>\r\n"
        "</settings>\r\n"
        "<empty>\r\n"
        "</empty>\r\n"
        "</marqee>\r\n"_s);
    XmlDocument back;
    ASSERT_TRUE(back.loadXml(doc.xml(XmlDocument::Layout::TagPerLine)));
    EXPECT_EQ(back.documentElement().selectSingleNode(u"settings"_s).getAttribute(u"name"_s),
        u"A&B <C> \"D\" 'E'\tF\r\nG"_s);
    // The default layout is the one save writes.
    EXPECT_EQ(doc.xml(), doc.xml(XmlDocument::Layout::Indented));
    // Indented indents with one tab per level and puts no space before ?>.
    EXPECT_TRUE(
        doc.xml().startsWith(u"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<marqee>\r\n\t<settings"_s));

    constexpr int Depth = 100000;
    XmlDocument deep;
    XmlNode n = deep.appendChild(deep.createElement(u"d"_s));
    for (int i = 1; i < Depth; ++i)
        n = n.appendChild(deep.createElement(u"d"_s));
    const QString laidOut = deep.xml(XmlDocument::Layout::TagPerLine);
    EXPECT_EQ(laidOut.count(u"<d>\r\n"_s), Depth);
    EXPECT_EQ(laidOut.count(u"</d>\r\n"_s), Depth);
}

TEST(XmlDocumentSave, CharacterDataBeyondLatin1IsKept)
{
    // A section of character data cannot hold a character reference: such text goes out as plain text.
    QTemporaryDir dir;
    const QString path = dir.filePath(u"notes.xml"_s);
    XmlDocument doc = parsed(u"<DVNOTE><DESCRIPTION><![CDATA[5 \u20ac <b> & \U0001F600]]></DESCRIPTION>"
                             "<TYPE><![CDATA[Note & more]]></TYPE><C><![CDATA[\u0085 <c1>]]></C></DVNOTE>"_s);
    ASSERT_TRUE(doc.save(path));
    // CDATA that fits in Latin-1 stays a CDATA section in the file.
    EXPECT_TRUE(readFile(path).contains("<![CDATA[Note & more]]>"));
    XmlDocument back;
    ASSERT_TRUE(back.load(path));
    // Text with characters beyond Latin-1, or with a C1 control, was written as escaped text and
    // still reads back the same.
    EXPECT_EQ(back.documentElement().selectSingleNode(u"DESCRIPTION"_s).text(), u"5 \u20ac <b> & \U0001F600"_s);
    EXPECT_EQ(back.documentElement().selectSingleNode(u"TYPE"_s).text(), u"Note & more"_s);
    EXPECT_EQ(back.documentElement().selectSingleNode(u"C"_s).text(), u"\u0085 <c1>"_s);
    // Saving does not change the document in memory.
    EXPECT_EQ(doc.documentElement().selectSingleNode(u"DESCRIPTION"_s).text(), u"5 \u20ac <b> & \U0001F600"_s);
}

TEST(XmlDocumentSave, RoundTripOfALoadedFileKeepsItsContent)
{
    QTemporaryDir dir;
    XmlDocument doc;
    ASSERT_TRUE(doc.load(testDataPath(u"xml/schedule.xml"_s)));
    const QString path = dir.filePath(u"copy.xml"_s);
    ASSERT_TRUE(doc.save(path));
    XmlDocument back;
    ASSERT_TRUE(back.load(path));
    // The written copy must hold the same tree as the shared test file it came from.
    EXPECT_EQ(back.documentElement().xml(), doc.documentElement().xml());
}

TEST(XmlDocumentSave, FailureLeavesTheOldFileIntact)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"notes.xml"_s);
    writeFile(path, "old content");
    XmlDocument empty;
    // A document with no root element cannot be saved.
    EXPECT_FALSE(empty.save(path));
    EXPECT_FALSE(parsed(u"<A/>"_s).save(dir.filePath(u"no/such/folder/a.xml"_s)));
    EXPECT_FALSE(parsed(u"<A/>"_s).save(dir.path()));
    // A name beyond Latin-1 has no single-byte spelling; written anyway, the file could not be read back.
    EXPECT_FALSE(parsed(u"<N\u0100TE/>"_s).save(path));
    EXPECT_FALSE(parsed(u"<A><B c\u0101=\"x\"/></A>"_s).save(path));
    // Nor has a C1 control: its byte would read back as a windows-1252 character.
    EXPECT_FALSE(parsed(u"<N\u0085TE/>"_s).save(path));
    EXPECT_FALSE(parsed(u"<A><B c\u0080=\"x\"/></A>"_s).save(path));
    // None of the failed saves may touch the existing file.
    EXPECT_EQ(readFile(path), "old content");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList { u"notes.xml"_s }); // no temporary left
}

TEST(XmlDocument, Latin1MarkupEncoding)
{
    EXPECT_EQ(
        XmlDocument::toLatin1Markup(u"a\u00e9\u00ff\u0100\U0001F600"_s), QByteArray("a\xE9\xFF&#256;&#128512;"));
    // Bytes 0x80-0x9F would read back as windows-1252 characters.
    EXPECT_EQ(XmlDocument::toLatin1Markup(u"\u007f\u0080\u009f\u00a0"_s), QByteArray("\x7F&#128;&#159;\xA0"));
}
