/*
 * Tests ReadRegistryValue, WriteRegistryValue and QueryValueEx against a hive file on disk, which
 * the fixture copies from types.reg before each test. Reads go through HiveStore::current(). The
 * tests show it notices files replaced or rewritten by other processes and reads around a damaged
 * line. A successful write rewrites the file, keeps other values' types and bytes, and sets a
 * damaged original aside. Writes never create a key or the hive file, and only the default root is
 * served.
 */
#include "shell/registry/Registry.h"

#include "../../support/TempEnvironment.h"
#include "../../support/TestFiles.h"
#include "shell/registry/HiveStore.h"
#include "shell/registry/RegFileParser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace Registry;

namespace {

/** Replaces a file the way another process does: a new file renamed over the old one. */
void replaceFile(const QString& path, const QByteArray& bytes)
{
    // Writing a separate file and renaming it over the old path gives the path a new file rather
    // than changing the old one in place.
    writeFile(path + u".new"_s, bytes);
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::rename(path + u".new"_s, path));
}

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QFile::copy(testDataPath(u"reg/types.reg"_s), env.registryPath());
        // Makes the copied hive readable and writable by its owner, which the write tests need.
        QFile::setPermissions(env.registryPath(), QFile::ReadOwner | QFile::WriteOwner);
    }

    TempEnvironment env;
};

} // namespace

// Key paths and value names match regardless of case. A dword reads as an unsigned decimal, so Big
// gives 4294967295. An empty name means the default value. Binary, expandable, multi-string and
// qword values read as empty text, just as a missing value does.
TEST_F(RegistryTest, ReadsValuesAsTheProgramSeesThem)
{
    struct Case {
        QString key;
        QString name;
        QString expected;
    };
    const Case cases[] = {
        { RegistryKeys::Ticker, u"FontName"_s, u"Arial"_s },
        { RegistryKeys::Ticker, u"FONTNAME"_s, u"Arial"_s },
        { u"software\\quillmark\\dayvane\\TICKER"_s, u"FontName"_s, u"Arial"_s },
        { RegistryKeys::Ticker, u"Zero"_s, u"0"_s },
        { RegistryKeys::Ticker, u"Colour"_s, u"16770790"_s },
        { RegistryKeys::Ticker, u"Big"_s, u"4294967295"_s },
        { RegistryKeys::Ticker, u"Quote"_s, u"say \"hi\" C:\\dir"_s },
        { RegistryKeys::Ticker, QString(), u"default"_s },
        { RegistryKeys::Ticker, u"Empty"_s, QString() },
        { RegistryKeys::Ticker, u"Bin"_s, QString() },
        { RegistryKeys::Ticker, u"Expand"_s, QString() },
        { RegistryKeys::Ticker, u"Multi"_s, QString() },
        { RegistryKeys::Ticker, u"Qword"_s, QString() },
        { RegistryKeys::Ticker, u"Missing"_s, QString() },
        { RegistryKeys::Note, u"FontName"_s, QString() },
        { RegistryKeys::Settings, u"Int35"_s, QString() },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key.toStdString() + " / " + c.name.toStdString());
        EXPECT_EQ(ReadRegistryValue(c.key, c.name), c.expected);
    }
}

TEST_F(RegistryTest, QueryValueExReportsCodes)
{
    // A snapshot's hive gives the HiveKey pointer that QueryValueEx takes directly.
    const HiveStore::Snapshot snap = HiveStore::current().read();
    ASSERT_EQ(snap.status, HiveStore::Status::Ok);
    const HiveKey* ticker = snap.hive->key(RegistryKeys::Ticker);
    ASSERT_NE(ticker, nullptr);
    // Starting from "stale" shows that each call overwrites the output: the binary value gives -1
    // and clears it.
    QString value = u"stale"_s;
    EXPECT_EQ(QueryValueEx(ticker, u"Zero"_s, value), ERROR_SUCCESS);
    EXPECT_EQ(value, u"0"_s);
    EXPECT_EQ(QueryValueEx(ticker, u"Bin"_s, value), -1);
    EXPECT_EQ(value, QString());
    EXPECT_EQ(QueryValueEx(ticker, u"Missing"_s, value), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(QueryValueEx(nullptr, u"Zero"_s, value), ERROR_INVALID_HANDLE);
}

TEST_F(RegistryTest, WritesTextAndNumbersUnderAnExistingKey)
{
    struct Case {
        QString name;
        QVariant value;
        int type;
        long code;
        QString readBack;
    };
    // Text for a dword is trimmed and parsed. -1 wraps to 4294967295. Fractions round half to
    // even, so 9.75, 10.5 and 9.5 all give 10, and -0.5 gives 0. 4294967295.5 rounds to
    // 4294967296, one past the largest dword, and is refused. Types 2 and 3 are refused, and a
    // refused write reads back empty.
    const Case cases[] = {
        { u"FontName"_s, u"Times New Roman"_s, REG_SZ, ERROR_SUCCESS, u"Times New Roman"_s },
        { u"Update"_s, u"0"_s, REG_DWORD, ERROR_SUCCESS, u"0"_s },
        { u"Horz"_s, 1, REG_DWORD, ERROR_SUCCESS, u"1"_s },
        { u"BackGround2"_s, u"16770790"_s, REG_DWORD, ERROR_SUCCESS, u"16770790"_s },
        { u"Negative"_s, -1, REG_DWORD, ERROR_SUCCESS, u"4294967295"_s },
        { u"Zero"_s, u"x"_s, REG_SZ, ERROR_SUCCESS, u"x"_s }, // a number becomes text
        { u"FontName"_s, 7, REG_DWORD, ERROR_SUCCESS, u"7"_s }, // text becomes a number
        // A fractional number (a font's point size) is rounded to a whole one, halves to even.
        { u"FontSize"_s, 9.75, REG_DWORD, ERROR_SUCCESS, u"10"_s },
        { u"HalfDown"_s, 10.5, REG_DWORD, ERROR_SUCCESS, u"10"_s },
        { u"HalfUp"_s, 9.5f, REG_DWORD, ERROR_SUCCESS, u"10"_s },
        // The same numbers given as text.
        { u"TextSize"_s, u"9.75"_s, REG_DWORD, ERROR_SUCCESS, u"10"_s },
        { u"TextHalfDown"_s, u" 10.5 "_s, REG_DWORD, ERROR_SUCCESS, u"10"_s },
        { u"TextHalfUp"_s, u"9.5"_s, REG_DWORD, ERROR_SUCCESS, u"10"_s },
        { u"TextNegative"_s, u"-0.5"_s, REG_DWORD, ERROR_SUCCESS, u"0"_s },
        { u"TextTooBig"_s, u"4294967295.5"_s, REG_DWORD, ERROR_INVALID_PARAMETER, QString() },
        { u"TextNaN"_s, u"nan"_s, REG_DWORD, ERROR_INVALID_PARAMETER, QString() },
        // A name with a line break cannot be kept in the hive file: refused, and the file stays readable.
        { u"Line\nBreak"_s, u"x"_s, REG_SZ, ERROR_INVALID_PARAMETER, QString() },
        { u"Carriage\rReturn"_s, 1, REG_DWORD, ERROR_INVALID_PARAMETER, QString() },
        { u"Control"_s + QChar(1), u"x"_s, REG_SZ, ERROR_INVALID_PARAMETER, QString() },
        { u"Surrogate"_s + QChar(0xD800), u"x"_s, REG_SZ, ERROR_INVALID_PARAMETER, QString() },
        { u"NotANumber"_s, u"abc"_s, REG_DWORD, ERROR_INVALID_PARAMETER, QString() },
        { u"TooBig"_s, u"4294967296"_s, REG_DWORD, ERROR_INVALID_PARAMETER, QString() },
        { u"Binary"_s, u"01"_s, 3, ERROR_INVALID_PARAMETER, QString() },
        { u"Expand"_s, u"x"_s, 2, ERROR_INVALID_PARAMETER, QString() },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(WriteRegistryValue(RegistryKeys::Ticker, c.name, c.value, c.type), c.code);
        EXPECT_EQ(ReadRegistryValue(RegistryKeys::Ticker, c.name), c.readBack);
    }
    // Refused names never reach the file, so it still parses without damage.
    EXPECT_EQ(HiveStore::current().read().status, HiveStore::Status::Ok);
    // A written text is stored without the terminating null showing up in the file or the read.
    EXPECT_TRUE(readFile(env.registryPath()).contains("\"Zero\"=\"x\"\r\n"));
}

TEST_F(RegistryTest, WriteNeverCreatesAKey)
{
    const QByteArray before = readFile(env.registryPath());
    EXPECT_EQ(WriteRegistryValue(u"Software\\QUILLMARK\\Dayvane\\Nowhere"_s, u"Update"_s, 1, REG_DWORD),
        ERROR_FILE_NOT_FOUND);
    // A refused write leaves the file's bytes exactly as they were.
    EXPECT_EQ(readFile(env.registryPath()), before);
    EXPECT_EQ(ReadRegistryValue(u"Software\\QUILLMARK\\Dayvane\\Nowhere"_s, u"Update"_s), QString());
}

TEST_F(RegistryTest, WriteOnAMissingHiveCreatesNothing)
{
    TempEnvironment fresh;
    const QString hive = fresh.root() + u"/sub/dir/registry.reg"_s;
    // Points the hive path at a file under directories that do not exist. The failed write must
    // not create even the first of them.
    fresh.set("DAYVANE_REGISTRY", hive);
    EXPECT_EQ(ReadRegistryValue(RegistryKeys::Settings, u"Int35"_s), QString());
    EXPECT_NE(WriteRegistryValue(RegistryKeys::Settings, u"Int35"_s, u"0"_s, REG_DWORD), ERROR_SUCCESS);
    EXPECT_FALSE(QFileInfo::exists(fresh.root() + u"/sub"_s));
}

TEST_F(RegistryTest, WritesLeaveForeignValuesByteExact)
{
    const RegFileParseResult before = RegFileParser::parse(readFile(env.registryPath()));
    ASSERT_TRUE(before.ok());
    ASSERT_EQ(WriteRegistryValue(RegistryKeys::Ticker, u"FontName"_s, u"Courier"_s, REG_SZ), ERROR_SUCCESS);
    ASSERT_EQ(WriteRegistryValue(RegistryKeys::Ticker, u"Update"_s, 0, REG_DWORD), ERROR_SUCCESS);
    const RegFileParseResult after = RegFileParser::parse(readFile(env.registryPath()));
    ASSERT_TRUE(after.ok()) << after.error.toStdString();

    // Returns the first value of that name in the whole file, whatever its key, which is enough
    // because these names occur once.
    auto find = [](const RegFileParseResult& r, const QString& name) -> const RegValue* {
        for (const RegFileOp& op : r.ops) {
            if (op.kind == RegFileOp::SetValue && op.value.name == name)
                return &op.value;
        }
        return nullptr;
    };
    // The empty name is the default value. Each of these values must keep its type and bytes
    // through two writes to other values.
    for (const QString& name :
        { u"Bin"_s, u"Expand"_s, u"Multi"_s, u"Qword"_s, u"Big"_s, u"Quote"_s, QString() }) {
        SCOPED_TRACE(name.toStdString());
        const RegValue* old = find(before, name);
        const RegValue* now = find(after, name);
        ASSERT_NE(old, nullptr);
        ASSERT_NE(now, nullptr);
        EXPECT_EQ(now->type, old->type);
        EXPECT_EQ(now->data.toHex(), old->data.toHex());
    }
    EXPECT_EQ(ReadRegistryValue(RegistryKeys::Ticker, u"FontName"_s), u"Courier"_s);
}

TEST_F(RegistryTest, ADamagedHiveIsReadAroundAndRepairedByTheNextWrite)
{
    const QByteArray damaged = readFile(env.registryPath()) + "\"Broken\"=dword:nothex\r\n";
    replaceFile(env.registryPath(), damaged);
    const HiveStore::Snapshot snap = HiveStore::current().read();
    EXPECT_EQ(snap.status, HiveStore::Status::Damaged);
    // The appended line is the 18th, the last in the file. Only it is lost: FontName still reads.
    EXPECT_EQ(snap.errorLine, 18);
    // One broken line costs that line only.
    EXPECT_EQ(ReadRegistryValue(RegistryKeys::Ticker, u"FontName"_s), u"Arial"_s);
    EXPECT_EQ(ReadRegistryValue(RegistryKeys::Ticker, u"Broken"_s), QString());
    // A write that finds no key still says so, damaged file or not.
    EXPECT_EQ(WriteRegistryValue(u"Software\\Nowhere"_s, u"X"_s, 1, REG_DWORD), ERROR_FILE_NOT_FOUND);
    // The failed write leaves the damaged file untouched.
    EXPECT_EQ(readFile(env.registryPath()), damaged);

    EXPECT_EQ(WriteRegistryValue(RegistryKeys::Ticker, u"FontName"_s, u"Courier"_s, REG_SZ), ERROR_SUCCESS);
    EXPECT_EQ(ReadRegistryValue(RegistryKeys::Ticker, u"FontName"_s), u"Courier"_s);
    EXPECT_EQ(ReadRegistryValue(RegistryKeys::Ticker, u"Colour"_s), u"16770790"_s);
    EXPECT_EQ(HiveStore::current().read().status, HiveStore::Status::Ok);
    // After the repairing write, the damaged bytes are kept once, unchanged, in one file in
    // env.root() whose name starts registry.reg.damaged-.
    const QStringList kept = QDir(env.root()).entryList({ u"registry.reg.damaged-*"_s }, QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(readFile(env.root() + u'/' + kept.first()), damaged);
}

TEST_F(RegistryTest, SeesChangesOfOtherProcesses)
{
    ASSERT_EQ(ReadRegistryValue(RegistryKeys::Ticker, u"FontName"_s), u"Arial"_s);
    // Same size, new inode: the stamp must still tell the versions apart.
    QByteArray changed = readFile(env.registryPath());
    // "Arial" and "Times" have the same length, so the file size does not change.
    changed.replace("\"Arial\"", "\"Times\"");
    replaceFile(env.registryPath(), changed);
    EXPECT_EQ(ReadRegistryValue(RegistryKeys::Ticker, u"FontName"_s), u"Times"_s);
    // Rewritten in place with another length.
    changed.replace("\"Times\"", "\"Verdana\"");
    writeFile(env.registryPath(), changed);
    EXPECT_EQ(ReadRegistryValue(RegistryKeys::Ticker, u"FontName"_s), u"Verdana"_s);
    // Once the file is gone, the value reads as empty rather than as the last one seen.
    QFile::remove(env.registryPath());
    EXPECT_EQ(ReadRegistryValue(RegistryKeys::Ticker, u"FontName"_s), QString());
}

TEST_F(RegistryTest, OnlyTheCurrentUserRootIsServed)
{
    // With a root other than the default, reads give nothing and writes fail. The check that
    // follows shows the default root's value untouched.
    EXPECT_EQ(ReadRegistryValue(RegistryKeys::Ticker, u"FontName"_s, RootKey(0x80000002u)), QString());
    EXPECT_NE(WriteRegistryValue(RegistryKeys::Ticker, u"FontName"_s, u"x"_s, REG_SZ, RootKey(0x80000002u)),
        ERROR_SUCCESS);
    EXPECT_EQ(ReadRegistryValue(RegistryKeys::Ticker, u"FontName"_s), u"Arial"_s);
}
