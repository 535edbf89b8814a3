/*
 * Checks how the program folder and the installation folder are found. The program folder follows
 * the DAYVANE_PROGRAM_DIR override, without its trailing separator, and otherwise is the running
 * executable's folder. The installation folder is the folder holding the default .reg settings
 * files, searched beside the executable first and then in share/dayvane under the prefix.
 */
#include "shell/platform/ProgramFolder.h"

#include "../../support/TempEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

TEST(ProgramFolder, IsTheExecutablesFolderUnlessOverridden)
{
    TempEnvironment env;
    // The expected fallback is worked out the same way the test binary sees itself, so the test
    // holds wherever it runs.
    const QString executableFolder = QFileInfo(QCoreApplication::applicationFilePath()).absolutePath();
    struct Case {
        const char* name;
        QString override;
        QString expected;
    };
    const Case cases[] = {
        { "not_set", QString(), executableFolder },
        { "set", u"/opt/dayvane"_s, u"/opt/dayvane"_s },
        { "trailing_separator", u"/opt/dayvane/"_s, u"/opt/dayvane"_s },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The not_set case passes an empty text and expects the executable's folder, so an empty
        // override counts as no override.
        env.set("DAYVANE_PROGRAM_DIR", c.override);
        EXPECT_EQ(ProgramFolder::path(), c.expected);
        // executableFolder ignores the override in every case.
        EXPECT_EQ(ProgramFolder::executableFolder(), executableFolder);
    }
}

TEST(ProgramFolder, FindsTheDefaultSettingsBesideTheExecutableElseInShareDayvane)
{
    struct Case {
        const char* name;
        QStringList files; // relative to the temporary prefix
        QString expected; // relative to the temporary prefix
    };
    const Case cases[] = {
        { "beside the executable", { u"bin/notes.reg"_s, u"bin/ticker.reg"_s }, u"bin"_s },
        { "installed under the prefix", { u"share/dayvane/notes.reg"_s, u"share/dayvane/ticker.reg"_s },
            u"share/dayvane"_s },
        { "only one of them under the prefix", { u"share/dayvane/ticker.reg"_s }, u"share/dayvane"_s },
        { "beside wins over the prefix", { u"bin/notes.reg"_s, u"share/dayvane/notes.reg"_s }, u"bin"_s },
        { "nowhere: the executable's folder", {}, u"bin"_s },
        { "a folder of that name is no file", { u"share/dayvane/notes.reg/x"_s }, u"bin"_s },
        { "other share folders do not count", { u"share/other/notes.reg"_s }, u"bin"_s },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh prefix for each case keeps files from earlier cases out of the search.
        QTemporaryDir prefix;
        ASSERT_TRUE(prefix.isValid());
        ASSERT_TRUE(QDir(prefix.path()).mkpath(u"bin"_s));
        for (const QString& file : c.files) {
            const QString full = prefix.filePath(file);
            ASSERT_TRUE(QDir().mkpath(QFileInfo(full).absolutePath()));
            QFile f(full);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        // cleanPath puts the expected folder, for example prefix plus share/dayvane, into the form
        // the lookup returns.
        const QString expected = QDir::cleanPath(prefix.filePath(c.expected));
        EXPECT_EQ(ProgramFolder::installationFolder(prefix.filePath(u"bin"_s)), expected);
        // A trailing separator on the executable folder must give the same answer as none.
        EXPECT_EQ(ProgramFolder::installationFolder(prefix.filePath(u"bin/"_s)), expected);
    }
}

} // namespace
