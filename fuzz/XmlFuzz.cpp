// libFuzzer harness for the XML document service: every input is loaded as a file's bytes, queried, read as
// text, saved and loaded again. A crash, a hang or a saved file that reads back different is a finding.

#include "shell/xml/XmlDocument.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace Qt::Literals::StringLiterals;

namespace {

// Inputs beyond this size only slow the search down.
constexpr size_t MaxInput = 64 * 1024;
// Text of at most this many elements is read, so a deep tree does not make every run quadratic.
constexpr int MaxElementsRead = 200;

void check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "XmlFuzz: %s\n", what);
        std::abort();
    }
}

const QString& savePath()
{
    static QTemporaryDir dir;
    static const QString path = dir.filePath(u"fuzz.xml"_s);
    return path;
}

// Reads what the callers read: names, texts, attributes, serialised forms and the queries they build.
void query(const XmlDocument& doc)
{
    const XmlNode root = doc.documentElement();
    XmlNodeList all = doc.getElementsByTagName(u"*"_s);
    check(all.length() == 0 || all.item(0) == root, "the first element by name is not the root");
    QStringList names;
    for (int i = 0; i < all.length() && i < MaxElementsRead; ++i) {
        const XmlNode n = all.item(i);
        check(n.isElement(), "a listed element is no element");
        (void)n.text();
        (void)n.xml();
        names.append(n.nodeName());
        const XmlNodeList attributes = n.selectNodes(u"@*"_s);
        for (int a = 0; a < attributes.length(); ++a) {
            const XmlNode attribute = attributes.item(a);
            // By name only the first of repeated attributes is found; it is there all the same.
            check(n.getAttribute(attribute.nodeName()).has_value(), "an attribute cannot be read by its name");
        }
    }
    // The record queries of the ticker, and patterns made from the document's own names.
    for (const QString& pattern : { u"*/RECORD[DATE='3/7/2004' and TYPE!='TODO']"_s,
             u"*/RECORD[TYPE='TODO' and DATE='3/7/2004']"_s, u"*/RECORD/DATE"_s, u"//font"_s }) {
        XmlNodeList found = root.selectNodes(pattern);
        for (XmlNode n = found.nextNode(); n; n = found.nextNode())
            (void)n.text();
    }
    for (int i = 0; i < names.size() && i < 8; ++i) {
        (void)root.selectSingleNode(names.at(i)).text();
        (void)root.selectNodes(u"*/"_s + names.at(i) + u"[1]"_s).length();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > MaxInput)
        return 0;
    XmlDocument doc;
    const bool loaded = doc.loadBytes(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    check(loaded == !doc.documentElement().isNull(), "load's result and the root disagree");
    query(doc);
    if (!loaded)
        return 0;

    const QString text = doc.documentElement().text();
    const QString name = doc.documentElement().nodeName();
    if (!doc.save(savePath()))
        return 0; // a name beyond Latin-1: refused on purpose
    XmlDocument back;
    check(back.load(savePath()), "a saved document does not load again");
    check(back.documentElement().nodeName() == name, "the root's name changed on the way through a file");
    check(back.documentElement().text() == text, "the text changed on the way through a file");
    query(back);
    return 0;
}
