/*
 * Checks that ProgramFolder::path() follows the override variable when it is set, with any
 * trailing separator dropped, and otherwise gives the running executable's folder.
 * executableFolder() ignores the override in every case.
 */
#include "shell/platform/ProgramFolder.h"

#include "../support/TempEnvironment.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

TEST(ProgramFolder, IsTheExecutablesFolderUnlessOverridden)
{
    TempEnvironment env;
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
        // An empty value gives the same result as no override at all.
        env.set("DAYVANE_PROGRAM_DIR", c.override);
        EXPECT_EQ(ProgramFolder::path(), c.expected);
        EXPECT_EQ(ProgramFolder::executableFolder(), executableFolder);
    }
}

} // namespace
