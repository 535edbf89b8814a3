#include "ToolRun.h"

#include "TempEnvironment.h"

#include <QProcess>

ToolRun runTool(
    const QString& name, const QStringList& arguments, const QProcessEnvironment& environment, int timeoutMs)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(binaryPath(name), arguments);
    ToolRun result;
    // A run that does not end is a failure, not something to wait for (the companion would go on to start).
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    if (process.exitStatus() == QProcess::NormalExit)
        result.exitCode = process.exitCode();
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}
