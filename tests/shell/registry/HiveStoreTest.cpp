/*
 * Tests HiveStore, which manages one registry hive file on disk. read returns a snapshot with a
 * shared hive and a status, and parses again only when the file's content has changed. update runs
 * a callback on the hive and writes the file only if the callback sets changed. Writes go through
 * registry.reg.tmp- temporaries and keep the file's permissions. They follow symbolic links, keep
 * damaged content aside once per distinct content, and clear temporaries left by a writer that
 * died. setText and damagedCopies are shared helpers for the later tests.
 */
#include "shell/registry/HiveStore.h"

#include "../../support/TempEnvironment.h"
#include "../../support/TestFiles.h"
#include "shell/registry/Registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

TEST(HiveStoreTest, FindsTheHiveFromTheEnvironment)
{
    TempEnvironment env;
    // The default path comes from DAYVANE_REGISTRY. If that is empty, it falls back to the
    // XDG_CONFIG_HOME folder, and if that is empty too, to HOME/.config, each followed by
    // Quillmark/Dayvane/registry.reg.
    EXPECT_EQ(HiveStore::defaultPath(), env.registryPath());
    env.set("DAYVANE_REGISTRY", QString());
    EXPECT_EQ(HiveStore::defaultPath(), env.root() + u"/config/Quillmark/Dayvane/registry.reg"_s);
    env.set("XDG_CONFIG_HOME", QString());
    env.set("HOME", env.root() + u"/home"_s);
    EXPECT_EQ(HiveStore::defaultPath(), env.root() + u"/home/.config/Quillmark/Dayvane/registry.reg"_s);
}

TEST(HiveStoreTest, AnUnchangedFileIsNotParsedAgain)
{
    TempEnvironment env;
    HiveStore store(env.registryPath());
    // The changed flag decides whether update writes. The returned long is not checked here.
    store.update([](HiveFile& hive, bool& changed) {
        hive.createKey(u"K"_s).setValue(RegValue::fromText(u"A"_s, u"1"_s));
        changed = true;
        return 0L;
    });
    // A second store on the same path stands for another reader that must notice the first store's
    // writes.
    HiveStore reader(env.registryPath());
    const HiveStore::Snapshot first = reader.read();
    ASSERT_EQ(first.status, HiveStore::Status::Ok);
    // A second read of the unchanged file hands back the very same hive pointer, so nothing was
    // parsed again.
    EXPECT_EQ(reader.read().hive, first.hive);

    store.update([](HiveFile& hive, bool& changed) {
        changed = hive.key(u"K"_s)->setValue(RegValue::fromText(u"A"_s, u"2"_s));
        return 0L;
    });
    const HiveStore::Snapshot second = reader.read();
    // After the other store's write, the reader parses a new hive rather than keeping the old
    // snapshot.
    EXPECT_NE(second.hive, first.hive);
    EXPECT_EQ(second.hive->key(u"K"_s)->value(u"A"_s)->text(), u"2"_s);
}

TEST(HiveStoreTest, SeesASameSizeRewriteInPlaceWithinOneClockTick)
{
    TempEnvironment env;
    const QByteArray before
        = "Windows Registry Editor Version 5.00\r\n[HKEY_CURRENT_USER\\K]\r\n\"Update\"=dword:00000000\r\n";
    QByteArray after = before;
    after.replace("dword:00000000", "dword:00000001");
    QFile f(env.registryPath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(before);
    f.close();
    HiveStore store(env.registryPath());
    // The first read records the file as it is before the rewrite.
    ASSERT_EQ(store.read().hive->key(u"K"_s)->value(u"Update"_s)->dword(), 0u);

    // Same inode and size, the modification time put back; where file times tick coarsely the change
    // time stays too, so only the bytes tell the versions apart.
    struct stat old { };
    ASSERT_EQ(::stat(QFile::encodeName(env.registryPath()).constData(), &old), 0);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.write(after);
    f.flush();
    // futimens puts the old access and modification times back on the open file after the new
    // bytes are flushed.
    const struct timespec times[2] = { old.st_atim, old.st_mtim };
    ASSERT_EQ(::futimens(f.handle(), times), 0);
    f.close();
    // The reader must still see 1, so the store cannot rely on inode, size and times alone to skip
    // a reparse.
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
    // A newly created hive has no group or other permission bits (mask 0077).
    EXPECT_EQ(QFileInfo(env.registryPath()).permissions() & 0x0077, 0); // private to the user
    // Group read is granted here so the later write can show that an existing file's permissions
    // are carried over to its replacement.
    QFile::setPermissions(env.registryPath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);

    // A callback that leaves changed false makes update skip the write entirely.
    const HiveStore::WriteResult same = store.update([](HiveFile&, bool&) { return 0L; });
    EXPECT_FALSE(same.written);
    const HiveStore::WriteResult changed = store.update([](HiveFile& hive, bool& c) {
        c = hive.createKey(u"K"_s).setValue(RegValue::fromDword(u"D"_s, 5));
        return 0L;
    });
    EXPECT_TRUE(changed.written);
    EXPECT_TRUE(QFileInfo(env.registryPath()).permissions().testFlag(QFile::ReadGroup));
    const QStringList left = QDir(env.root()).entryList(QDir::Files);
    // Only the hive and its lock file remain, so no temporary is left behind.
    EXPECT_EQ(left, (QStringList { u"registry.reg"_s, u"registry.reg.lock"_s }));
}

TEST(HiveStoreTest, AnUnreadableHiveIsNeitherParsedNorWritten)
{
    TempEnvironment env;
    // A folder at the hive path makes the file unreadable. read reports IoError rather than an
    // empty hive, and update must not replace the folder.
    ASSERT_TRUE(QDir().mkpath(env.registryPath())); // a folder where the file should be
    HiveStore store(env.registryPath());
    EXPECT_EQ(store.read().status, HiveStore::Status::IoError);
    const HiveStore::WriteResult r = store.update([](HiveFile& hive, bool& changed) {
        hive.createKey(u"K"_s);
        changed = true;
        return 0L;
    });
    EXPECT_EQ(r.status, HiveStore::Status::IoError);
    EXPECT_FALSE(r.written);
    EXPECT_TRUE(QFileInfo(env.registryPath()).isDir());
}

namespace {

// Sets text value name under key K. setValue's result becomes changed, so the store writes only
// when the value really differs.
HiveStore::WriteResult setText(HiveStore& store, const QString& name, const QString& text)
{
    return store.update([&](HiveFile& hive, bool& changed) {
        changed = hive.createKey(u"K"_s).setValue(RegValue::fromText(name, text));
        return 0L;
    });
}

// Lists the kept copies of damaged content beside the hive, sorted by name so two listings compare
// equal.
QStringList damagedCopies(const QString& folder)
{
    return QDir(folder).entryList({ u"registry.reg.damaged-*"_s }, QDir::Files, QDir::Name);
}

} // namespace

TEST(HiveStoreTest, ADamagedHiveIsReadAroundAndKeptAsideOnceWhenRepaired)
{
    TempEnvironment env;
    // The fourth line holds a nine-digit dword, more than 32 bits can hold. The parser skips that
    // line and still reads A and B around it.
    const QByteArray damaged = "Windows Registry Editor Version 5.00\r\n[HKEY_CURRENT_USER\\K]\r\n"
                               "\"A\"=\"a\"\r\n\"Bad\"=dword:123456789\r\n\"B\"=\"b\"\r\n";
    writeFile(env.registryPath(), damaged);
    HiveStore store(env.registryPath());
    const HiveStore::Snapshot snap = store.read();
    EXPECT_EQ(snap.status, HiveStore::Status::Damaged);
    EXPECT_EQ(snap.errorLine, 4);
    EXPECT_EQ(snap.skippedLines, 1);
    EXPECT_EQ(snap.hive->key(u"K"_s)->value(u"B"_s)->text(), u"b"_s);
    EXPECT_TRUE(damagedCopies(env.root()).isEmpty()); // reading changes nothing

    // A write that changes nothing writes nothing and keeps nothing.
    EXPECT_FALSE(setText(store, u"A"_s, u"a"_s).written);
    EXPECT_TRUE(damagedCopies(env.root()).isEmpty());

    // The first write that changes something writes a clean hive, keeps the damaged bytes in
    // exactly one copy, and reports that copy's path in keptCopy.
    const HiveStore::WriteResult repaired = setText(store, u"C"_s, u"c"_s);
    EXPECT_TRUE(repaired.written);
    EXPECT_EQ(repaired.status, HiveStore::Status::Ok);
    const QStringList copies = damagedCopies(env.root());
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(repaired.keptCopy, env.root() + u'/' + copies.first());
    EXPECT_EQ(readFile(repaired.keptCopy), damaged);
    EXPECT_EQ(store.read().status, HiveStore::Status::Ok);
    // The rewritten hive holds both values read around the damage plus the new C.
    for (const char* name : { "A", "B", "C" })
        EXPECT_NE(store.read().hive->key(u"K"_s)->value(QString::fromLatin1(name)), nullptr) << name;

    // The same damage again (a writer that failed after the copy, or the file put back): no second copy.
    writeFile(env.registryPath(), damaged);
    // Identical damaged content leads back to the same kept copy, so copies are told apart by
    // their content.
    EXPECT_EQ(setText(store, u"D"_s, u"d"_s).keptCopy, repaired.keptCopy);
    EXPECT_EQ(damagedCopies(env.root()), copies);
    // Other damage is other content: kept as well, beside the first.
    writeFile(env.registryPath(), damaged + "junk\r\n");
    EXPECT_TRUE(setText(store, u"E"_s, u"e"_s).written);
    EXPECT_EQ(damagedCopies(env.root()).size(), 2);
}

TEST(HiveStoreTest, AHiveThatIsALinkIsWrittenThrough)
{
    TempEnvironment env;
    ASSERT_TRUE(QDir().mkpath(env.root() + u"/real"_s));
    struct Case {
        const char* what;
        QByteArray link; // what registry.reg points to
        QString target; // the file that must get the content
    };
    // The hive path is a link in four forms: absolute, relative to the hive's folder, through a
    // second link, or dangling to a file not yet created. Each write must reach the final target
    // and leave the link in place.
    const Case cases[] = {
        { "absolute", QFile::encodeName(env.root() + u"/real/hive.reg"_s), env.root() + u"/real/hive.reg"_s },
        { "relative", "real/rel.reg", env.root() + u"/real/rel.reg"_s },
        { "chain", "real/chain.reg", env.root() + u"/real/hive.reg"_s },
        { "dangling", "real/new.reg", env.root() + u"/real/new.reg"_s },
    };
    // chain.reg is itself a relative link to hive.reg, so the chain case must end at hive.reg.
    ASSERT_EQ(::symlink("hive.reg", QFile::encodeName(env.root() + u"/real/chain.reg"_s).constData()), 0);
    writeFile(env.root() + u"/real/hive.reg"_s, "Windows Registry Editor Version 5.00\r\n");
    writeFile(env.root() + u"/real/rel.reg"_s, "Windows Registry Editor Version 5.00\r\n");
    // Group read on rel.reg lets the end of the test check that writing through a link keeps the
    // target's permissions.
    QFile::setPermissions(
        env.root() + u"/real/rel.reg"_s, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(env.registryPath());
        ASSERT_EQ(::symlink(c.link.constData(), QFile::encodeName(env.registryPath()).constData()), 0);
        HiveStore store(env.registryPath());
        const QString value = QString::fromLatin1(c.what);
        ASSERT_TRUE(setText(store, u"Which"_s, value).written);
        // The hive path stays a link rather than being replaced by a regular file.
        EXPECT_TRUE(QFileInfo(env.registryPath()).isSymLink());
        EXPECT_TRUE(readFile(c.target).contains("\"Which\"=\"" + QByteArray(c.what) + "\""));
        EXPECT_EQ(store.read().hive->key(u"K"_s)->value(u"Which"_s)->text(), value);
    }
    EXPECT_TRUE(QFileInfo(env.root() + u"/real/rel.reg"_s).permissions().testFlag(QFile::ReadGroup));
    EXPECT_TRUE(QFileInfo(env.root() + u"/real/chain.reg"_s).isSymLink());
    // QDir::System is needed to list chain.reg as a link. The list shows that the dangling case
    // created new.reg and that no temporaries were left beside the targets.
    const QStringList left = QDir(env.root() + u"/real"_s).entryList(QDir::Files | QDir::System);
    EXPECT_EQ(left, (QStringList { u"chain.reg"_s, u"hive.reg"_s, u"new.reg"_s, u"rel.reg"_s }));
}

TEST(HiveStoreTest, TheNextWriterRemovesTemporariesOfAWriterThatDied)
{
    TempEnvironment env;
    HiveStore store(env.registryPath());
    ASSERT_TRUE(setText(store, u"A"_s, u"1"_s).written);
    struct Case {
        QString name;
        bool removed;
    };
    // Only registry.reg.tmp- followed by exactly six letters or digits counts as a dead writer's
    // temporary. Five or seven characters, a dot, another suffix or another hive's name are left
    // alone.
    const Case cases[] = {
        { u"registry.reg.tmp-Ab3xYz"_s, true },
        { u"registry.reg.tmp-000000"_s, true },
        { u"registry.reg.tmp-Ab3xY"_s, false }, // not the temporary naming
        { u"registry.reg.tmp-Ab3xYz1"_s, false },
        { u"registry.reg.tmp-Ab3x.z"_s, false },
        { u"registry.reg.backup"_s, false },
        { u"other.reg.tmp-Ab3xYz"_s, false },
    };
    for (const Case& c : cases)
        writeFile(env.root() + u'/' + c.name, "left over");
    // The cleanup is done by the next write, not by reading or opening the store.
    ASSERT_TRUE(setText(store, u"A"_s, u"2"_s).written);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(QFileInfo::exists(env.root() + u'/' + c.name), !c.removed);
    }
}
