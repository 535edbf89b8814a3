#include "../support/TempEnvironment.h"
#include "DayvaneVersion.h"

#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

struct ToolRun {
    int code = -1;
    QString out;
    QString err;
};

ToolRun runTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(binaryPath(program), arguments);
    ToolRun result;
    // The companion would otherwise go on to start: a run that does not end is a failure.
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    if (process.exitStatus() == QProcess::NormalExit)
        result.code = process.exitCode();
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

const QString Programs[] = { u"dayvane-companion"_s, u"dvreg"_s, u"dvagenda"_s, u"dvnote"_s };

TEST(HelpVersionTest, EveryExecutablePrintsItsVersion)
{
    TempEnvironment env;
    for (const QString& program : Programs) {
        SCOPED_TRACE(program.toStdString());
        const ToolRun r = runTool(program, { u"--version"_s });
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.out, program + u' ' + QLatin1StringView(DV_VERSION) + u'\n');
        EXPECT_EQ(r.err, QString());
    }
}

TEST(HelpVersionTest, EveryExecutablePrintsItsUsageOnStandardOutput)
{
    TempEnvironment env;
    for (const QString& program : Programs) {
        for (const QString& option : { u"--help"_s, u"-h"_s }) {
            SCOPED_TRACE((program + u' ' + option).toStdString());
            const ToolRun r = runTool(program, { option });
            EXPECT_EQ(r.code, 0);
            EXPECT_TRUE(r.out.startsWith(u"usage: "_s + program + u' ')) << r.out.toStdString();
            EXPECT_EQ(r.err, QString());
        }
    }
    // Asking does not start anything: no registry store was made.
    EXPECT_FALSE(QFileInfo::exists(env.registryPath()));
}

} // namespace
