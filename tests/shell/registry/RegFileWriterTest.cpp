/*
 * Checks RegFileWriter, which turns a HiveFile into version-5 .reg text. The first test compares
 * against exact expected output. The others make round trips: the text is parsed strictly, applied
 * to a new hive, and compared value by value or as a whole hive. It is then written again, which
 * must give the same bytes. raw() builds values of any type and bytes, and reparse() does the
 * parse-and-apply step.
 */
#include "shell/registry/RegFileWriter.h"

#include "../../support/TempEnvironment.h"
#include "shell/registry/HiveFile.h"
#include "shell/registry/RegFileParser.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// hexForm defaults to true. Cases passing false still pair text or number types with odd bytes (an
// inner null, a missing null, a two-byte number), and the reread must match them byte for byte.
RegValue raw(const QString& name, quint32 type, const QByteArray& data, bool hexForm = true)
{
    RegValue v;
    v.name = name;
    v.type = type;
    v.data = data;
    v.hexForm = hexForm;
    return v;
}

// Uses EXPECT rather than ASSERT because gtest's fatal assertions only work in functions returning
// void. A failed parse is reported, and the hive built from whatever ops came back is still
// returned.
HiveFile reparse(const QByteArray& text)
{
    const RegFileParseResult r = RegFileParser::parse(text);
    EXPECT_TRUE(r.ok()) << r.errorLine << ": " << r.error.toStdString();
    HiveFile hive;
    hive.apply(r.ops);
    return hive;
}

} // namespace

// Only Software\A is created, yet its parent Software is written as a key line of its own first.
// Values come out in the order they were set, the default one as @. 16770790 is 0x00ffe6e6,
// written as eight hex digits. Every line ends in CR LF, and a blank line precedes each key and
// ends the file.
TEST(RegFileWriterTest, WritesTheVersion5Format)
{
    HiveFile hive;
    HiveKey& k = hive.createKey(u"Software\\A"_s);
    k.setValue(RegValue::fromText(u"Name"_s, u"say \"hi\" C:\\dir"_s));
    k.setValue(RegValue::fromDword(u"Colour"_s, 16770790));
    k.setValue(RegValue::fromText(QString(), u"default"_s));
    k.setValue(raw(u"Bin"_s, RegValue::Binary, QByteArray::fromHex("00ff10")));
    k.setValue(raw(u"Multi"_s, RegValue::MultiSz, QByteArray::fromHex("610000000000")));
    EXPECT_EQ(RegFileWriter::write(hive).toStdString(),
        "Windows Registry Editor Version 5.00\r\n"
        "\r\n[HKEY_CURRENT_USER\\Software]\r\n"
        "\r\n[HKEY_CURRENT_USER\\Software\\A]\r\n"
        "\"Name\"=\"say \\\"hi\\\" C:\\\\dir\"\r\n"
        "\"Colour\"=dword:00ffe6e6\r\n"
        "@=\"default\"\r\n"
        "\"Bin\"=hex:00,ff,10\r\n"
        "\"Multi\"=hex(7):61,00,00,00,00,00\r\n"
        "\r\n");
    // The key argument matches regardless of case. The first 60 bytes reach the first letter of
    // the first key line, which keeps the stored S rather than the s passed in.
    EXPECT_EQ(RegFileWriter::write(hive, u"software\\a"_s).left(60).toStdString(),
        "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\S");
}

TEST(RegFileWriterTest, WhatItWritesReadsBackTheSame)
{
    HiveFile hive;
    // A key without values, under parents without values, must still come back after the round
    // trip.
    hive.createKey(u"Software\\Empty\\Leaf"_s);
    // An empty path addresses the root key, as a bare [HKCU] did in the parser tests.
    hive.createKey(QString()).setValue(RegValue::fromDword(u"AtRoot"_s, 1));
    HiveKey& k = hive.createKey(u"Software\\Caf\u00e9 [x]"_s);
    const struct {
        const char* what;
        RegValue value;
    } cases[] = {
        { "plain text", RegValue::fromText(u"S"_s, u"plain"_s) },
        { "empty text", RegValue::fromText(u"Empty"_s, QString()) },
        { "non-ASCII text and name", RegValue::fromText(u"\u00e9\u20ac"_s, u"\u00fc\u4e2d"_s) },
        { "text over lines", RegValue::fromText(u"Lines"_s, u"one\r\ntwo\n"_s) },
        { "text with a null inside", raw(u"Nul"_s, RegValue::Sz, QByteArray("a\0\0\0b\0\0\0", 8), false) },
        { "text without its null", raw(u"NoNul"_s, RegValue::Sz, QByteArray("a\0", 2), false) },
        { "text kept as hex(1)", raw(u"HexSz"_s, RegValue::Sz, QByteArray("a\0\0\0", 4)) },
        { "largest number", RegValue::fromDword(u"Max"_s, 0xffffffffu) },
        { "number kept as hex(4)", raw(u"HexDword"_s, RegValue::Dword, QByteArray::fromHex("01000000")) },
        { "short number", raw(u"Short"_s, RegValue::Dword, QByteArray::fromHex("0100"), false) },
        { "long binary", raw(u"Long"_s, RegValue::Binary, QByteArray(300, '\x5a')) },
        { "empty binary", raw(u"NoBytes"_s, RegValue::Binary, QByteArray()) },
        { "REG_NONE", raw(u"None"_s, RegValue::None, QByteArray::fromHex("01")) },
        { "big type number", raw(u"Odd"_s, 0x12345678u, QByteArray::fromHex("02")) },
        { "escapes in the name", RegValue::fromText(u"q\"b\\"_s, u"\\\""_s) },
    };
    for (const auto& c : cases)
        k.setValue(c.value);

    const QByteArray text = RegFileWriter::write(hive);
    const HiveFile back = reparse(text);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The key is looked up in other letter case, including É for é, so lookup must fold
        // non-ASCII case too.
        const HiveKey* key = back.key(u"software\\CAF\u00c9 [X]"_s);
        ASSERT_NE(key, nullptr);
        const RegValue* v = key->value(c.value.name);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->type, c.value.type);
        EXPECT_EQ(v->data.toHex(), c.value.data.toHex());
    }
    EXPECT_NE(back.key(u"Software\\Empty\\Leaf"_s), nullptr);
    // Written again, the text is the same: an export of an import is stable.
    EXPECT_EQ(RegFileWriter::write(back), text);
}

TEST(RegFileWriterTest, EveryFixtureSurvivesAWriteAndARead)
{
    // nul-in-text.reg and lone-surrogate.reg hold texts that only bytes can carry (found by fuzzing the
    // parser): written as hex(1), they must read back as the very same store, and be written the same again.
    struct Case {
        const char* file;
        QString key;
        QString name;
        QByteArray data;
    };
    const Case cases[] = {
        { "types.reg", u"Software\\QUILLMARK\\Dayvane\\Ticker"_s, u"Quote"_s, {} },
        { "utf16.reg", u"Software\\QUILLMARK\\Dayvane\\Note"_s, u"HeaderFontName"_s, {} },
        { "regedit4.reg", u"Software\\QUILLMARK\\Dayvane\\Ticker"_s, u"FontName"_s, {} },
        { "nul-in-text.reg", u"Software\\QUILLMARK\\Dayvane\\Ticker"_s, u"FontName"_s,
            QByteArray("A\0r\0i\0a\0l\0\0\0S\0a\0n\0s\0\0\0", 22) },
        { "lone-surrogate.reg", u"Software\\K"_s, u"Half"_s,
            QByteArray("a\0\0\xD8"
                       "b\0\0\0",
                8) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        QFile f(testDataPath(u"reg/"_s + QString::fromLatin1(c.file)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const RegFileParseResult r = RegFileParser::parse(f.readAll());
        ASSERT_TRUE(r.ok()) << r.errorLine << ": " << r.error.toStdString();
        HiveFile hive;
        hive.apply(r.ops);
        const QByteArray text = RegFileWriter::write(hive);
        const HiveFile back = reparse(text);
        // Whole-hive equality covers every key and value, not only the one picked out below.
        EXPECT_TRUE(back == hive) << text.toStdString();
        EXPECT_EQ(RegFileWriter::write(back).toStdString(), text.toStdString());
        const RegValue* v = back.key(c.key) ? back.key(c.key)->value(c.name) : nullptr;
        ASSERT_NE(v, nullptr);
        // Every chosen value is text. For the two byte-only fixtures the data must survive
        // exactly, and the written text must have used the hex(1) form.
        EXPECT_EQ(v->type, quint32(RegValue::Sz));
        if (!c.data.isEmpty()) {
            EXPECT_EQ(v->data.toHex().toStdString(), c.data.toHex().toStdString());
            EXPECT_TRUE(text.contains("=hex(1):")) << text.toStdString();
        }
    }
}
