/*
 * Tests the in-memory hive tree. Keys are addressed by backslash paths and matched without regard
 * to case, but they keep their first spelling. The tree lists keys in order, gives subtrees and
 * removes whole branches. Keys hold values in insertion order. The tree must stay correct for
 * names holding control characters and for very deep paths. The paths helper turns key lists into
 * path texts so whole orders can be compared at once.
 */
#include "shell/registry/HiveFile.h"

#include <QElapsedTimer>
#include <QStringList>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

QStringList paths(const std::vector<const HiveKey*>& keys)
{
    QStringList out;
    for (const HiveKey* k : keys)
        out << k->path();
    return out;
}

} // namespace

TEST(HiveFileTest, KeysAreCaseInsensitiveAndKeepTheirFirstSpelling)
{
    HiveFile hive;
    hive.createKey(u"Software\\Quillmark\\Dayvane"_s);
    // createKey on a path that already exists returns the existing key, not a new one.
    EXPECT_EQ(&hive.createKey(u"SOFTWARE\\quillmark"_s), hive.key(u"Software\\Quillmark"_s));
    // Leading, trailing and doubled separators are ignored when looking up a path.
    ASSERT_NE(hive.key(u"\\software\\\\QUILLMARK\\dayvane\\"_s), nullptr);
    EXPECT_EQ(hive.key(u"software\\QUILLMARK\\dayvane"_s)->path(), u"Software\\Quillmark\\Dayvane"_s);
    // A prefix of a key's name does not find that key.
    EXPECT_EQ(hive.key(u"Software\\Quill"_s), nullptr);
    // Four keys: the root, Software, Quillmark and Dayvane.
    EXPECT_EQ(hive.keyCount(), 4u);
}

TEST(HiveFileTest, TreeOrderAndSubtrees)
{
    HiveFile hive;
    for (const QString& p : { u"b\\z"_s, u"a b"_s, u"a\\c"_s, u"a\\B\\x"_s, u"ab"_s })
        hive.createKey(p);
    // Tree order puts the root (empty path) first. Each key is followed by its whole subtree
    // before its next sibling, and siblings sort by name without regard to case, so a's subkeys
    // come before the sibling "a b".
    EXPECT_EQ(paths(hive.subtree(QString())),
        (QStringList { u""_s, u"a"_s, u"a\\B"_s, u"a\\B\\x"_s, u"a\\c"_s, u"a b"_s, u"ab"_s, u"b"_s, u"b\\z"_s }));
    EXPECT_EQ(paths(hive.subtree(u"A"_s)), (QStringList { u"a"_s, u"a\\B"_s, u"a\\B\\x"_s, u"a\\c"_s }));
    // Removing a\B takes a\B\x with it. The second removal returns false because nothing is left
    // there.
    EXPECT_TRUE(hive.removeKey(u"a\\b"_s));
    EXPECT_EQ(paths(hive.subtree(u"a"_s)), (QStringList { u"a"_s, u"a\\c"_s }));
    EXPECT_FALSE(hive.removeKey(u"a\\b"_s));
    EXPECT_TRUE(hive.key(u"a b"_s) != nullptr); // a sibling sharing the prefix survives
}

TEST(HiveFileTest, ValuesKeepOrderAndReplaceInPlace)
{
    HiveFile hive;
    HiveKey& k = hive.createKey(u"K"_s);
    EXPECT_TRUE(k.setValue(RegValue::fromText(u"First"_s, u"1"_s)));
    EXPECT_TRUE(k.setValue(RegValue::fromDword(u"Second"_s, 2)));
    EXPECT_TRUE(k.setValue(RegValue::fromText(u"Third"_s, u"3"_s)));
    // FIRST replaces First in place, keeping its spelling and position. The next line writes the
    // same text again and gets false because nothing changed.
    EXPECT_TRUE(k.setValue(RegValue::fromText(u"FIRST"_s, u"one"_s)));
    EXPECT_FALSE(k.setValue(RegValue::fromText(u"first"_s, u"one"_s)));
    EXPECT_TRUE(k.removeValue(u"second"_s));
    ASSERT_EQ(k.values().size(), 2u);
    EXPECT_EQ(k.values()[0].name, u"First"_s);
    EXPECT_EQ(k.values()[0].text(), u"one"_s);
    EXPECT_EQ(k.values()[1].name, u"Third"_s);
    EXPECT_EQ(k.value(u"THIRD"_s)->text(), u"3"_s); // lookups still right after a removal
}

TEST(HiveFileTest, NamesHoldingAnyCharacterKeepTheTreeApart)
{
    // Siblings whose names sort between a key and its subkeys, or that look like an empty path.
    const QString siblings[]
        = { u"a"_s + QChar(0), u"a"_s + QChar(1), u"a"_s + QChar(1) + u"b"_s, u"a "_s, u"a"_s + QChar(0x7f) };
    // Each sibling is a separate top-level key. subtree and removeKey on a must not reach it, and
    // a key count of 2 means the root plus the sibling.
    for (const QString& sibling : siblings) {
        SCOPED_TRACE(sibling.toUtf8().toHex().toStdString());
        HiveFile hive;
        hive.createKey(u"a\\b\\c"_s);
        hive.createKey(sibling).setValue(RegValue::fromDword(u"v"_s, 1));
        EXPECT_EQ(paths(hive.subtree(u"a"_s)), (QStringList { u"a"_s, u"a\\b"_s, u"a\\b\\c"_s }));
        EXPECT_TRUE(hive.removeKey(u"a"_s));
        EXPECT_EQ(hive.key(u"a\\b"_s), nullptr);
        EXPECT_EQ(hive.key(u"a\\b\\c"_s), nullptr);
        ASSERT_NE(hive.key(sibling), nullptr);
        EXPECT_EQ(hive.key(sibling)->value(u"v"_s)->dword(), 1u);
        EXPECT_EQ(hive.keyCount(), 2u);
    }
    HiveFile hive;
    hive.createKey(u"Software\\X"_s).setValue(RegValue::fromText(u"v"_s, u"keep"_s));
    // Paths made of odd characters or a lone zero character find nothing and remove nothing. In
    // particular, none of them reaches the root, so Software\X survives.
    for (const QString& odd : { u"\x01"_s, QString(QChar(0)), u"\x01\\\x01"_s }) {
        EXPECT_EQ(hive.key(odd), nullptr);
        EXPECT_FALSE(hive.removeKey(odd));
    }
    ASSERT_NE(hive.key(u"Software\\X"_s), nullptr);
    EXPECT_EQ(hive.key(u"Software\\X"_s)->value(u"v"_s)->text(), u"keep"_s);
}

TEST(HiveFileTest, DeepKeysCostTimeInProportionToTheirDepth)
{
    // Far beyond what an import accepts: the tree itself must stay linear and must not recurse.
    constexpr int Depth = 100000;
    QString path;
    for (int i = 0; i < Depth; ++i)
        path += (i ? u"\\k"_s : u"k"_s);
    QElapsedTimer timer;
    timer.start();
    {
        HiveFile hive;
        hive.createKey(path).setValue(RegValue::fromDword(u"v"_s, 7));
        // Depth keys in the chain plus the root.
        EXPECT_EQ(hive.keyCount(), size_t(Depth) + 1);
        ASSERT_NE(hive.key(path), nullptr);
        EXPECT_EQ(hive.key(path)->path().size(), path.size());
        EXPECT_EQ(hive.subtree(u"k"_s).size(), size_t(Depth));
        // Copying and comparing must also get through the deep chain in linear time.
        const HiveFile copy = hive;
        EXPECT_TRUE(copy == hive);
        EXPECT_EQ(copy.key(path)->value(u"v"_s)->dword(), 7u);
        EXPECT_TRUE(hive.removeKey(u"k\\k"_s));
        // Removing k\k drops the whole chain below it, leaving only the root and the top k.
        EXPECT_EQ(hive.keyCount(), 2u);
        EXPECT_FALSE(copy == hive);
    }
    EXPECT_LT(timer.elapsed(), 20000); // a few hundred milliseconds; quadratic work takes hours
}
