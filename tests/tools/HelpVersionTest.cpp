/*
 * Checks that each of the four executables answers --version with its name and DV_VERSION, and
 * --help or -h with text starting "usage: NAME ". Every answer must be on standard output with
 * status 0 and nothing on standard error. Asking for help must also create no registry store.
 */
#include "../support/TempEnvironment.h"
#include "../support/ToolRun.h"
#include "DayvaneVersion.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString Programs[] = { u"dayvane-companion"_s, u"dvreg"_s, u"dvagenda"_s, u"dvnote"_s };

TEST(HelpVersionTest, EveryExecutablePrintsItsVersion)
{
    TempEnvironment env;
    for (const QString& program : Programs) {
        SCOPED_TRACE(program.toStdString());
        const ToolRun r = runTool(program, { u"--version"_s });
        EXPECT_EQ(r.exitCode, 0);
        // The exact line is the program name, one space, the version and a newline.
        EXPECT_EQ(r.outText(), program + u' ' + QLatin1StringView(DV_VERSION) + u'\n');
        EXPECT_EQ(r.errText(), QString());
    }
}

TEST(HelpVersionTest, EveryExecutablePrintsItsUsageOnStandardOutput)
{
    TempEnvironment env;
    for (const QString& program : Programs) {
        for (const QString& option : { u"--help"_s, u"-h"_s }) {
            SCOPED_TRACE((program + u' ' + option).toStdString());
            const ToolRun r = runTool(program, { option });
            EXPECT_EQ(r.exitCode, 0);
            EXPECT_TRUE(r.outText().startsWith(u"usage: "_s + program + u' ')) << r.outText().toStdString();
            EXPECT_EQ(r.errText(), QString());
        }
    }
    // Asking does not start anything: no registry store was made.
    EXPECT_FALSE(QFileInfo::exists(env.registryPath()));
}

} // namespace
