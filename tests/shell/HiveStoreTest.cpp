/*
 * Checks the on-disk hive store: how its file is found from environment variables, and that read()
 * reuses the last parsed hive until the file's bytes change. update() runs a callback on the hive
 * and writes only when the callback sets its changed flag. A write replaces the file, keeps its
 * permissions and leaves only the file and its lock file behind. A path that cannot be read blocks
 * both parsing and writing.
 */
#include "shell/registry/HiveStore.h"

#include "../support/TempEnvironment.h"
#include "shell/registry/Registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace Qt::Literals::StringLiterals;

TEST(HiveStoreTest, FindsTheHiveFromTheEnvironment)
{
    TempEnvironment env;
    EXPECT_EQ(HiveStore::defaultPath(), env.registryPath());
    // An empty override counts as unset, so the path is built from the config base folder, which
    // lies at root/config in this environment.
    env.set("DAYVANE_REGISTRY", QString());
    EXPECT_EQ(HiveStore::defaultPath(), env.root() + u"/config/Quillmark/Dayvane/registry.reg"_s);
    // With no config base either, the path falls back to .config under HOME.
    env.set("XDG_CONFIG_HOME", QString());
    env.set("HOME", env.root() + u"/home"_s);
    EXPECT_EQ(HiveStore::defaultPath(), env.root() + u"/home/.config/Quillmark/Dayvane/registry.reg"_s);
}

TEST(HiveStoreTest, AnUnchangedFileIsNotParsedAgain)
{
    TempEnvironment env;
    HiveStore store(env.registryPath());
    store.update([](HiveFile& hive, bool& changed) {
        hive.createKey(u"K"_s).setValue(RegValue::fromText(u"A"_s, u"1"_s));
        changed = true;
        return 0L;
    });
    HiveStore reader(env.registryPath());
    const HiveStore::Snapshot first = reader.read();
    ASSERT_EQ(first.status, HiveStore::Status::Ok);
    // Equal pointers mean the same parsed hive came back, so the unchanged file was not parsed a
    // second time.
    EXPECT_EQ(reader.read().hive, first.hive);

    store.update([](HiveFile& hive, bool& changed) {
        // setValue returns true only when the data differs, so this rewrites the file and the
        // reader must notice the change.
        changed = hive.key(u"K"_s)->setValue(RegValue::fromText(u"A"_s, u"2"_s));
        return 0L;
    });
    const HiveStore::Snapshot second = reader.read();
    EXPECT_NE(second.hive, first.hive);
    EXPECT_EQ(second.hive->key(u"K"_s)->value(u"A"_s)->text(), u"2"_s);
}

TEST(HiveStoreTest, SeesASameSizeRewriteInPlaceWithinOneClockTick)
{
    TempEnvironment env;
    const QByteArray before
        = "Windows Registry Editor Version 5.00\r\n[HKEY_CURRENT_USER\\K]\r\n\"Update\"=dword:00000000\r\n";
    QByteArray after = before;
    // Both versions have the same length, so the file size cannot tell them apart.
    after.replace("dword:00000000", "dword:00000001");
    QFile f(env.registryPath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(before);
    f.close();
    HiveStore store(env.registryPath());
    ASSERT_EQ(store.read().hive->key(u"K"_s)->value(u"Update"_s)->dword(), 0u);

    // Same inode and size, the modification time put back; where file times tick coarsely the change
    // time stays too, so only the bytes tell the versions apart.
    struct stat old { };
    ASSERT_EQ(::stat(QFile::encodeName(env.registryPath()).constData(), &old), 0);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.write(after);
    f.flush();
    // futimens takes the access time, then the modification time; putting the old ones back leaves
    // size and times as they were before the write.
    const struct timespec times[2] = { old.st_atim, old.st_mtim };
    ASSERT_EQ(::futimens(f.handle(), times), 0);
    f.close();
    EXPECT_EQ(store.read().hive->key(u"K"_s)->value(u"Update"_s)->dword(), 1u);
}

TEST(HiveStoreTest, WritesReplaceTheFileAndLeaveNoTemporaries)
{
    TempEnvironment env;
    HiveStore store(env.registryPath());
    const HiveStore::WriteResult created = store.update([](HiveFile& hive, bool& changed) {
        hive.createKey(u"K"_s);
        changed = true;
        return 0L;
    });
    EXPECT_TRUE(created.written);
    // 0x0077 masks Qt's group and other permission bits, so a newly created file is readable and
    // writable only by its owner.
    EXPECT_EQ(QFileInfo(env.registryPath()).permissions() & 0x0077, 0); // private to the user
    QFile::setPermissions(env.registryPath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);

    const HiveStore::WriteResult same = store.update([](HiveFile&, bool&) { return 0L; });
    // A callback that leaves changed false causes no write at all.
    EXPECT_FALSE(same.written);
    const HiveStore::WriteResult changed = store.update([](HiveFile& hive, bool& c) {
        c = hive.createKey(u"K"_s).setValue(RegValue::fromDword(u"D"_s, 5));
        return 0L;
    });
    EXPECT_TRUE(changed.written);
    // The group read bit set by hand survives the replacement, so a rewrite carries the existing
    // permissions over.
    EXPECT_TRUE(QFileInfo(env.registryPath()).permissions().testFlag(QFile::ReadGroup));
    const QStringList left = QDir(env.root()).entryList(QDir::Files);
    // The lock file is expected to remain, while any temporary file from the writes must be gone.
    EXPECT_EQ(left, (QStringList { u"registry.reg"_s, u"registry.reg.lock"_s }));
}

TEST(HiveStoreTest, AnUnreadableHiveIsNeitherParsedNorWritten)
{
    TempEnvironment env;
    ASSERT_TRUE(QDir().mkpath(env.registryPath())); // a folder where the file should be
    HiveStore store(env.registryPath());
    EXPECT_EQ(store.read().status, HiveStore::Status::IoError);
    const HiveStore::WriteResult r = store.update([](HiveFile& hive, bool& changed) {
        hive.createKey(u"K"_s);
        changed = true;
        return 0L;
    });
    // update() refuses to write over a path it could not read, so the folder stays in place.
    EXPECT_EQ(r.status, HiveStore::Status::IoError);
    EXPECT_FALSE(r.written);
    EXPECT_TRUE(QFileInfo(env.registryPath()).isDir());
}
