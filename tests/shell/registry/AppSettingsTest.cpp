/*
 * Tests reading and writing text settings under Software, application and section in the registry
 * hive. A missing value gives back the caller's fallback. The hive file and its folder appear only
 * on the first write. A damaged hive is rebuilt on write, and its bytes are kept aside. Names the
 * hive cannot store are dropped. TempEnvironment gives each test its own root folder and registry
 * path.
 */
#include "shell/registry/AppSettings.h"

#include "../../support/TempEnvironment.h"
#include "shell/registry/HiveStore.h"
#include "shell/registry/Registry.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

TEST(AppSettingsTest, KeyPathNamesApplicationAndSection)
{
    // Key paths use backslashes, and the application and section are the last two parts.
    EXPECT_EQ(AppSettings::keyPath(AppSettings::Application, AppSettings::Section),
        u"Software\\Dayvane Sticky Notes\\Settings"_s);
}

TEST(AppSettingsTest, ReadsDefaultsUntilWrittenAndCreatesItsKey)
{
    TempEnvironment env;
    const QString& app = AppSettings::Application;
    const QString& sec = AppSettings::Section;
    // The Transparency value was never written, so the fallback comes back.
    EXPECT_EQ(AppSettings::read(app, sec, u"Transparency"_s, u"255"_s), u"255"_s);
    EXPECT_FALSE(QFile::exists(env.registryPath())); // reading creates nothing

    AppSettings::write(app, sec, u"NotesVisible"_s, u"False"_s);
    AppSettings::write(app, sec, u"NoteCount"_s, u"0"_s);
    AppSettings::write(app, sec, u"Empty"_s, QString());
    EXPECT_TRUE(QFile::exists(env.registryPath()));

    struct Case {
        QString key;
        QString fallback;
        QString expected;
    };
    // The cases show that value names match without regard to case, that a stored empty text beats
    // the fallback, and that an empty name gives the fallback.
    const Case cases[] = {
        { u"NotesVisible"_s, u"True"_s, u"False"_s },
        { u"notesvisible"_s, u"True"_s, u"False"_s },
        { u"NoteCount"_s, u"5"_s, u"0"_s },
        { u"Empty"_s, u"x"_s, QString() }, // a stored empty text is not missing
        { u"Gradient"_s, u"True"_s, u"True"_s },
        { QString(), u"d"_s, u"d"_s },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        EXPECT_EQ(AppSettings::read(app, sec, c.key, c.fallback), c.expected);
    }
    // Other applications and sections are separate stores; the registry reader sees the same text.
    EXPECT_EQ(AppSettings::read(u"Other"_s, sec, u"NotesVisible"_s, u"True"_s), u"True"_s);
    EXPECT_EQ(AppSettings::read(app, u"Other"_s, u"NotesVisible"_s, u"True"_s), u"True"_s);
    EXPECT_EQ(Registry::ReadRegistryValue(AppSettings::keyPath(app, sec), u"NotesVisible"_s), u"False"_s);
}

TEST(AppSettingsTest, FirstWriteCreatesTheHiveFolder)
{
    TempEnvironment env;
    // With DAYVANE_REGISTRY cleared, the hive moves into a config folder under the root that does
    // not exist yet, so the write must create it.
    env.set("DAYVANE_REGISTRY", QString());
    AppSettings::write(AppSettings::Application, AppSettings::Section, u"Gradient"_s, u"False"_s);
    EXPECT_TRUE(QFile::exists(env.root() + u"/config/Quillmark/Dayvane/registry.reg"_s));
    EXPECT_EQ(
        AppSettings::read(AppSettings::Application, AppSettings::Section, u"Gradient"_s, u"True"_s), u"False"_s);
}

TEST(AppSettingsTest, ADamagedHiveIsRepairedAndTheDamagedFileKept)
{
    TempEnvironment env;
    QFile f(env.registryPath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a registry file\r\n");
    f.close();
    // Content that is not a registry file reads as an empty hive, so the fallback comes back.
    EXPECT_EQ(AppSettings::read(AppSettings::Application, AppSettings::Section, u"OnTop"_s, u"1"_s), u"1"_s);
    AppSettings::write(AppSettings::Application, AppSettings::Section, u"OnTop"_s, u"0"_s);
    EXPECT_EQ(AppSettings::read(AppSettings::Application, AppSettings::Section, u"OnTop"_s, u"1"_s), u"0"_s);
    // The repair happens on the write, and the damaged bytes are kept in exactly one file named
    // registry.reg.damaged-something beside the hive.
    const QStringList kept = QDir(env.root()).entryList({ u"registry.reg.damaged-*"_s }, QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    QFile copy(env.root() + u'/' + kept.first());
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), "not a registry file\r\n");
}

TEST(AppSettingsTest, NamesTheHiveCannotKeepAreNotWritten)
{
    TempEnvironment env;
    const QString& app = AppSettings::Application;
    const QString& sec = AppSettings::Section;
    AppSettings::write(app, sec, u"Kept"_s, u"1"_s);
    struct Case {
        QString name;
        bool fitsValueName; // only key names have a length limit
    };
    // Line breaks and control characters are refused in any name. 300 characters is too long for a
    // key name but fits a value name.
    const Case cases[]
        = { { u"Line\nBreak"_s, false }, { u"Ctl"_s + QChar(1), false }, { QString(300, u'x'), true } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.left(20).toStdString());
        // No application or section key of that name may be created. The reads below and the key
        // count at the end check this.
        AppSettings::write(c.name, sec, u"K"_s, u"v"_s);
        AppSettings::write(app, c.name, u"K"_s, u"v"_s);
        EXPECT_EQ(AppSettings::read(c.name, sec, u"K"_s, u"missing"_s), u"missing"_s);
        EXPECT_EQ(AppSettings::read(app, c.name, u"K"_s, u"missing"_s), u"missing"_s);
        AppSettings::write(app, sec, c.name, u"v"_s);
        EXPECT_EQ(AppSettings::read(app, sec, c.name, u"missing"_s), c.fitsValueName ? u"v"_s : u"missing"_s);
    }
    EXPECT_EQ(AppSettings::read(app, sec, u"Kept"_s, QString()), u"1"_s);
    // Only the four keys from the first write exist, so no refused write created a key.
    EXPECT_EQ(HiveStore::current().read().hive->keyCount(), 4u); // root, Software, application, section
}
