/*
 * Checks RegFileParser, which turns the bytes of a .reg file into a list of RegFileOp
 * instructions, against tables of inputs. describe() flattens the ops into one string per
 * instruction, so one case can state a whole file's meaning. The strict parse() is tested on good
 * files in several encodings, on the line and message of the first error, and on inclusive depth
 * and name-length limits. Fixture files are also applied to a HiveFile to check their decoded
 * text. parseLenient() is tested on damaged files: it keeps every line that reads, while parse()
 * of the same bytes still fails.
 */
#include "shell/registry/RegFileParser.h"

#include "../../support/TempEnvironment.h"
#include "shell/registry/HiveFile.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

/** One line per instruction, so that a table can state a whole file's meaning. */
QStringList describe(const std::vector<RegFileOp>& ops)
{
    QStringList out;
    for (const RegFileOp& op : ops) {
        // Each kind gets a prefix no other kind can produce: "+[" for a created key, "-[" for a
        // deleted key, and "deleted" for a removed value. Key paths appear as the parser gives
        // them, with the HKEY_CURRENT_USER or HKCU root already stripped.
        switch (op.kind) {
        case RegFileOp::CreateKey:
            out << u"+[%1]"_s.arg(op.keyPath);
            break;
        case RegFileOp::DeleteKey:
            out << u"-[%1]"_s.arg(op.keyPath);
            break;
        case RegFileOp::SetValue:
            // The type prints as a decimal number and the data as lowercase hex. So dword:0000002a
            // reads as "4 2a000000" (42, low byte first) and hex(b) as type 11. The default value
            // @ has an empty name and prints as <>.
            out << u"%1 <%2> %3 %4"_s.arg(op.keyPath, op.value.name, QString::number(op.value.type),
                QString::fromLatin1(op.value.data.toHex()));
            break;
        case RegFileOp::DeleteValue:
            out << u"%1 <%2> deleted"_s.arg(op.keyPath, op.value.name);
            break;
        }
    }
    return out;
}

/** A version-5 file as the registry editor saves it: UTF-16LE with a byte-order mark. */
QByteArray utf16(const QString& text)
{
    // The FF FE mark is followed by the QString's code units copied as raw bytes, two per unit,
    // hence the size() * 2.
    return "\xFF\xFE" + QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

QByteArray fixture(const QString& name)
{
    QFile f(testDataPath(u"reg/"_s + name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Text data comes back as UTF-16LE with a terminating null: "x" gives 78 00 00 00. A bare [HKCU]
// is the root itself, so its key path is empty and its value line starts with a space.
TEST(RegFileParserTest, ReadsGoodFiles)
{
    struct Case {
        const char* what;
        QByteArray text;
        QStringList ops;
    };
    const Case cases[] = {
        { "text, default, dword with LF",
            "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\A]\n\"S\"=\"x\"\n@=\"d\"\n"
            "\"D\"=dword:0000002a\n",
            { u"+[Software\\A]"_s, u"Software\\A <S> 1 78000000"_s, u"Software\\A <> 1 64000000"_s,
                u"Software\\A <D> 4 2a000000"_s } },
        { "CR LF, comments, blank lines, HKCU and a root value",
            "Windows Registry Editor Version 5.00\r\n; note\r\n\r\n[HKCU]\r\n  ; indented\r\n\"R\"=dword:1\r\n",
            { u"+[]"_s, u" <R> 4 01000000"_s } },
        { "escapes in names and text",
            "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\K]\n\"N\\\"q\"=\"a\\\\b\\\"c\\n\"\n",
            { u"+[K]"_s,
                u"K <N\"q> 1 %1"_s.arg(
                    QString::fromLatin1(QByteArray("a\0\\\0b\0\"\0c\0\\\0n\0\0\0", 16).toHex())) } },
        { "hex continued over lines, hex(n) of other types",
            "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\K]\n\"B\"=hex:01,02,\\\n  03\n"
            "\"M\"=hex(7):61,00,00,00,00,00\n\"Q\"=hex(b):01,00,00,00,00,00,00,00\n\"E\"=hex:\n",
            { u"+[K]"_s, u"K <B> 3 010203"_s, u"K <M> 7 610000000000"_s, u"K <Q> 11 0100000000000000"_s,
                u"K <E> 3 "_s } },
        { "deletions; values of a deleted key mean nothing",
            "Windows Registry Editor Version 5.00\n[-HKEY_CURRENT_USER\\Software\\Old]\n\"Ignored\"=\"x\"\n"
            "[HKEY_CURRENT_USER\\Software\\A]\n\"X\"=-\n",
            { u"-[Software\\Old]"_s, u"+[Software\\A]"_s, u"Software\\A <X> deleted"_s } },
        { "UTF-8 with a byte-order mark",
            "\xEF\xBB\xBFWindows Registry Editor Version "
            "5.00\n[HKEY_CURRENT_USER\\K]\n\"\xC3\xA9\"=\"\xE2\x82\xAC\"\n",
            { u"+[K]"_s, u"K <\u00e9> 1 ac200000"_s } },
        { "REGEDIT4 is single-byte", "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\K]\r\n\"A\"=\"\xE9\x80\"\r\n",
            { u"+[K]"_s, u"K <A> 1 e900ac200000"_s } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RegFileParseResult r = RegFileParser::parse(c.text);
        // A fatal assertion leaves the whole test at the first unreadable case and prints the
        // parser's line and message.
        ASSERT_TRUE(r.ok()) << r.errorLine << ": " << r.error.toStdString();
        // Comparing joined std::strings makes gtest print both complete op lists when they differ.
        EXPECT_EQ(describe(r.ops).join(u'\n').toStdString(), c.ops.join(u'\n').toStdString());
    }
}

TEST(RegFileParserTest, ReportsTheLineOfTheFirstError)
{
    struct Case {
        QByteArray text;
        int line;
        const char* message;
    };
    const QByteArray v5 = "Windows Registry Editor Version 5.00\n";
    const Case cases[] = {
        { "", 1, "not a registry file" },
        { "REGEDIT5\n[HKEY_CURRENT_USER\\K]\n", 1, "not a registry file" },
        { v5 + "\n[HKEY_LOCAL_MACHINE\\Software]\n", 3, "HKEY_CURRENT_USER" },
        { v5 + "\"A\"=\"x\"\n", 2, "outside of a key" },
        { v5 + "[HKEY_CURRENT_USER\\K\n", 2, "]" },
        { v5 + "[HKEY_CURRENT_USER\\a\\\\b]\n", 2, "empty key name" },
        { v5 + "[-HKEY_CURRENT_USER]\n", 2, "cannot be deleted" },
        { v5 + "[HKCU\\K]\n\"A\"=\"abc\n", 3, "closing quote" },
        { v5 + "[HKCU\\K]\n\"A\"=\"abc\" x\n", 3, "after the closing quote" },
        { v5 + "[HKCU\\K]\n\"A\"=dword:xyz\n", 3, "dword" },
        { v5 + "[HKCU\\K]\n\"A\"=dword:123456789\n", 3, "dword" },
        { v5 + "[HKCU\\K]\n\"A\"=hex:01,zz\n", 3, "hex byte" },
        { v5 + "[HKCU\\K]\n\"A\"=hex(q):01\n", 3, "hex(type)" },
        { v5 + "[HKCU\\K]\n\"A\"=hex:01,\\\n", 3, "past the end" },
        { v5 + "[HKCU\\K]\n\"A\"=foo\n", 3, "unknown value data" },
        { v5 + "[HKCU\\K]\nA=\"x\"\n", 3, "value name" },
        { v5 + "[HKCU\\K]\n\"A\" \"x\"\n", 3, "=" },
        { v5 + "[HKCU\\K]\n\"B\"=hex:01,\\\n  02\n\"C\"=dword:\n", 5, "dword" },
        { v5 + "[HKCU\\K]\n\"A\"=\"\xC3\x28\"\n", 3, "UTF-8" },
        { "\xEF\xBB\xBF" + v5 + "[HKCU\\K]\r\n\r\n\"A\"=\"ok\"\r\n\"B\"=\"\xFF\"\r\n", 5, "UTF-8" },
        { "\xFE\xFFsomething", 1, "big-endian" },
        // Names the hive cannot keep: a control character maps to nothing a later read finds again.
        { v5 + "[-HKEY_CURRENT_USER\\\x01]\n", 2, "control character U+0001" },
        { v5 + "[HKCU\\a\x7f]\n", 2, "control character U+007F" },
        { v5 + "[HKCU\\K]\n\"A\tB\"=\"x\"\n", 3, "control character U+0009" },
        { utf16(u"Windows Registry Editor Version 5.00\r\n[HKCU\\K\xD800]\r\n"_s), 2, "surrogate U+D800" },
        { utf16(u"Windows Registry Editor Version 5.00\r\n[HKCU\\K]\r\n\"\xDC00\"=\"x\"\r\n"_s), 3,
            "surrogate U+DC00" },
        { v5 + "[HKCU" + QByteArray("\\k").repeated(513) + "]\n", 2, "at most 512 levels" },
        { v5 + "[HKCU\\" + QByteArray(256, 'n') + "]\n", 2, "at most 255" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const RegFileParseResult r = RegFileParser::parse(c.text);
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.errorLine, c.line);
        EXPECT_TRUE(r.error.contains(QString::fromLatin1(c.message))) << r.error.toStdString();
        // A failed strict parse returns no ops, so no part of a bad file can be applied.
        EXPECT_TRUE(r.ops.empty());
    }
}

// Each fixture is applied to a fresh HiveFile and read back through key() and text(), checking
// that non-ASCII text decodes in both formats.
TEST(RegFileParserTest, ReadsTheFormatsWindowsWrites)
{
    struct Case {
        const char* file;
        QString key;
        QString name;
        QString text;
    };
    const Case cases[] = {
        { "utf16.reg", u"Software\\QUILLMARK\\Dayvane\\Note"_s, u"HeaderFontName"_s, u"Caf\u00e9 \u20ac"_s },
        { "regedit4.reg", u"Software\\QUILLMARK\\Dayvane\\Ticker"_s, u"FontName"_s, u"Caf\u00e9"_s },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const RegFileParseResult r = RegFileParser::parse(fixture(QString::fromLatin1(c.file)));
        ASSERT_TRUE(r.ok()) << r.errorLine << ": " << r.error.toStdString();
        HiveFile hive;
        hive.apply(r.ops);
        const HiveKey* key = hive.key(c.key);
        ASSERT_NE(key, nullptr);
        ASSERT_NE(key->value(c.name), nullptr);
        EXPECT_EQ(key->value(c.name)->text(), c.text);
    }
    // The REGEDIT4 fixture, already parsed in the loop, is read again to check that a binary value
    // keeps its raw bytes.
    const RegFileParseResult v4 = RegFileParser::parse(fixture(u"regedit4.reg"_s));
    HiveFile hive;
    hive.apply(v4.ops);
    EXPECT_EQ(hive.key(u"Software\\QUILLMARK\\Dayvane\\Ticker"_s)->value(u"Blob"_s)->data.toHex(), "deadbeef");
}

TEST(RegFileParserTest, LimitsAreInclusive)
{
    const QByteArray v5 = "Windows Registry Editor Version 5.00\n";
    // repeated(512) puts 512 \k segments below HKCU, the deepest path allowed; a 513-level path is
    // refused in the error table.
    const QByteArray deepest = "[HKCU" + QByteArray("\\k").repeated(512) + "]\n";
    const QByteArray longest = "[HKCU\\" + QByteArray(255, 'n') + "]\n";
    for (const QByteArray& text : { deepest, longest }) {
        const RegFileParseResult r = RegFileParser::parse(v5 + text);
        EXPECT_TRUE(r.ok()) << r.error.toStdString();
    }
}

// errorLine is the first failing line (0 when none), and skippedLines counts the dropped lines.
// The expected ops are those the intact parts a and b produce on their own.
TEST(RegFileParserTest, LenientParseKeepsEveryLineThatReads)
{
    struct Case {
        const char* what;
        QByteArray text;
        QStringList ops;
        int errorLine;
        int skipped;
    };
    const QByteArray v5 = "Windows Registry Editor Version 5.00\r\n";
    const QByteArray a = "[HKEY_CURRENT_USER\\A]\r\n\"X\"=dword:00000001\r\n";
    const QByteArray b = "[HKEY_CURRENT_USER\\B]\r\n\"Y\"=\"y\"\r\n";
    const QStringList opsA = { u"+[A]"_s, u"A <X> 4 01000000"_s };
    const QStringList opsB = { u"+[B]"_s, u"B <Y> 1 79000000"_s };
    const Case cases[] = {
        { "good file", v5 + a + b, opsA + opsB, 0, 0 },
        { "blank file is an empty hive", "\r\n\r\n", {}, 0, 0 },
        { "nine-digit dword", v5 + a + "\"Z\"=dword:123456789\r\n" + b, opsA + opsB, 4, 1 },
        { "stray byte in a value", v5 + a + "\"Z\"=\"\xFF\"\r\n" + b, opsA + opsB, 4, 1 },
        { "lost header", a + b, opsA + opsB, 1, 1 },
        { "garbled header", "Windows Registry Edit\xFF\r\n" + a + b, opsA + opsB, 1, 1 },
        // The values of a key whose line is lost must not land in the key before it.
        { "stray byte in a key", v5 + a + "[HKEY_CURRENT_USER\\\xFF]\r\n\"W\"=\"w\"\r\n" + b, opsA + opsB, 4, 2 },
        { "broken key", v5 + a + "[HKEY_CURRENT_USER\\C\r\n\"W\"=\"w\"\r\n" + b, opsA + opsB, 4, 2 },
        { "broken continued hex", v5 + a + "\"H\"=hex:01,\\\r\n  zz\r\n" + b, opsA + opsB, 4, 1 },
        { "odd UTF-16 byte", utf16(QString::fromLatin1(v5 + a)) + "x", opsA, 4, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RegFileParseResult r = RegFileParser::parseLenient(c.text);
        EXPECT_EQ(describe(r.ops).join(u'\n').toStdString(), c.ops.join(u'\n').toStdString());
        EXPECT_EQ(r.errorLine, c.errorLine) << r.error.toStdString();
        EXPECT_EQ(r.skippedLines, c.skipped);
        if (c.errorLine != 0) {
            EXPECT_FALSE(RegFileParser::parse(c.text).ok()); // an import stays all or nothing
        }
    }
}
