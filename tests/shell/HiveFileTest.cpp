/*
 * Exercises the in-memory registry hive. Key paths match without regard to case or stray
 * separators, keep the spelling they were first created with, and list depth-first. Each key holds
 * an ordered list of named values, and the value setters report whether anything changed.
 */
#include "shell/registry/HiveFile.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Collects each key's path in the order given, so the comparisons also check the order that
// subtree() returns.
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
    // Creating an existing key under another spelling returns the key already there, at the same
    // address.
    EXPECT_EQ(&hive.createKey(u"SOFTWARE\\quillmark"_s), hive.key(u"Software\\Quillmark"_s));
    // A leading backslash, a trailing backslash and a doubled backslash are all ignored in
    // lookups.
    ASSERT_NE(hive.key(u"\\software\\\\QUILLMARK\\dayvane\\"_s), nullptr);
    EXPECT_EQ(hive.key(u"software\\QUILLMARK\\dayvane"_s)->path(), u"Software\\Quillmark\\Dayvane"_s);
    // A partial name never matches as a prefix of a longer key name.
    EXPECT_EQ(hive.key(u"Software\\Quill"_s), nullptr);
    // There are four keys: the root, whose path is empty, plus Software, Quillmark and Dayvane,
    // all made by the one deep createKey call.
    EXPECT_EQ(hive.keyCount(), 4u);
}

TEST(HiveFileTest, TreeOrderAndSubtrees)
{
    HiveFile hive;
    for (const QString& p : { u"b\\z"_s, u"a b"_s, u"a\\c"_s, u"a\\B\\x"_s, u"ab"_s })
        hive.createKey(p);
    // Parents come before their children and siblings sort case-insensitively, so the whole "a"
    // branch precedes "a b", though a space sorts below a backslash in plain string order.
    EXPECT_EQ(paths(hive.subtree(QString())),
        (QStringList { u""_s, u"a"_s, u"a\\B"_s, u"a\\B\\x"_s, u"a\\c"_s, u"a b"_s, u"ab"_s, u"b"_s, u"b\\z"_s }));
    EXPECT_EQ(paths(hive.subtree(u"A"_s)), (QStringList { u"a"_s, u"a\\B"_s, u"a\\B\\x"_s, u"a\\c"_s }));
    // Removing a key also removes its subtree, here x; a second removal finds nothing and returns
    // false.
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
    // A name differing only in case replaces the value in place, keeping the first spelling and
    // position.
    EXPECT_TRUE(k.setValue(RegValue::fromText(u"FIRST"_s, u"one"_s)));
    // The same data under the same name changes nothing, so setValue returns false.
    EXPECT_FALSE(k.setValue(RegValue::fromText(u"first"_s, u"one"_s)));
    EXPECT_TRUE(k.removeValue(u"second"_s));
    ASSERT_EQ(k.values().size(), 2u);
    EXPECT_EQ(k.values()[0].name, u"First"_s);
    EXPECT_EQ(k.values()[0].text(), u"one"_s);
    EXPECT_EQ(k.values()[1].name, u"Third"_s);
    EXPECT_EQ(k.value(u"THIRD"_s)->text(), u"3"_s); // lookups still right after a removal
}
