/*
 * Whole-program test fixture. SetUp requires an X display, creates a private runtime folder and a
 * program folder seeded with the built default .reg files, and exports both through env. start
 * launches dayvane-companion and keeps ownership of every process in started, so TearDown can kill
 * whatever is still running. The remaining helpers build on start and on the desktop: ending an
 * instance through /uninstall, running command-line tools, and finding the tray icon.
 */
#include "ProgramTest.h"

#include "TempEnvironment.h"
#include "ToolRun.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>

using namespace Qt::Literals::StringLiterals;

void ProgramTest::SetUp()
{
    // Stops the test at once without a DISPLAY, because the window lookups and the tray check all
    // go through X tools.
    ASSERT_FALSE(qEnvironmentVariable("DISPLAY").isEmpty())
        << "whole-program tests need the virtual desktop: run them through scripts/test.sh";
    const QString run = env.root() + u"/run"_s;
    ASSERT_TRUE(QDir().mkpath(run));
    // Owner read, write and execute only, the access the XDG base directory rules expect of a
    // runtime folder.
    ASSERT_TRUE(QFile::setPermissions(run, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    env.set("XDG_RUNTIME_DIR", run);
    ASSERT_TRUE(QDir().mkpath(programDir()));
    env.set("DAYVANE_PROGRAM_DIR", programDir());
    // Installed defaults as the build lays them out; a test may replace them.
    for (const QString& name : { u"notes.reg"_s, u"ticker.reg"_s })
        ASSERT_TRUE(QFile::copy(binaryPath(name), programDir() + u"/"_s + name));
}

void ProgramTest::TearDown()
{
    // Only processes still running are killed; the wait of up to 2 s lets each one end before its
    // QProcess is destroyed along with the fixture.
    for (const auto& p : started) {
        if (p->state() != QProcess::NotRunning) {
            p->kill();
            p->waitForFinished(2000);
        }
    }
}

QProcess* ProgramTest::start(const QStringList& arguments, const QString& display)
{
    // The process is owned by started, so the raw pointer handed back stays valid until the
    // fixture itself is destroyed.
    auto process = std::make_unique<QProcess>();
    process->setProgram(binaryPath(u"dayvane-companion"_s));
    process->setArguments(arguments);
    if (!workingFolder.isEmpty())
        process->setWorkingDirectory(workingFolder);
    // The environment is replaced only when a display is given; otherwise the child inherits this
    // process's environment, which already carries the temporary stores set through env.
    if (!display.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"DISPLAY"_s, display);
        process->setProcessEnvironment(environment);
    }
    process->start();
    // EXPECT, not ASSERT: a process that did not start is still stored and returned, so the caller
    // always gets a pointer.
    EXPECT_TRUE(process->waitForStarted(5000));
    started.push_back(std::move(process));
    return started.back().get();
}

void ProgramTest::uninstall(QProcess* instance, int withinMs)
{
    // The request goes through start too, so a request that hangs is killed in TearDown.
    QProcess* request = start({ u"/uninstall"_s });
    ASSERT_TRUE(request->waitForFinished(Patience)) << "\"/uninstall\" did not end by itself";
    EXPECT_EQ(request->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(request->exitCode(), 0);
    // The instance is waited on only after the request has ended, so withinMs counts from that
    // point.
    ASSERT_TRUE(instance->waitForFinished(withinMs)) << "the instance did not end within " << withinMs << " ms";
    EXPECT_EQ(instance->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(instance->exitCode(), 0);
}

QString ProgramTest::tool(const QString& name, const QStringList& arguments)
{
    // The system environment of this process carries the temporary registry and XDG folders, so
    // the tool sees the same stores as the companion.
    const ToolRun run = runTool(name, arguments, QProcessEnvironment::systemEnvironment(), Patience);
    EXPECT_EQ(run.exitCode, 0) << name.toStdString() << ' ' << arguments.join(u' ').toStdString() << ": "
                               << run.err.toStdString();
    // Output is returned even after a bad exit code; the failure is only recorded against the
    // test.
    return QString::fromLocal8Bit(run.out);
}

QString ProgramTest::dvreg(const QStringList& arguments)
{
    // trimmed drops the line end dvreg prints, along with any other surrounding whitespace.
    return tool(u"dvreg"_s, arguments).trimmed();
}

std::optional<quint32> ProgramTest::trayIconOf(const QProcess* instance) const
{
    std::optional<quint32> icon;
    // Polls for up to StartPatience; the first window of the instance found inside a window of
    // class trayer is taken.
    waitUntil(
        [&] {
            for (quint32 id : desktop.windowsOf(instance->processId())) {
                if (desktop.isInsideClass(id, u"trayer"_s)) {
                    icon = id;
                    return true;
                }
            }
            return false;
        },
        StartPatience);
    // On timeout the test is marked failed but goes on, and the caller receives an empty optional.
    if (!icon)
        ADD_FAILURE() << "the tray panel holds no icon of the program";
    return icon;
}
