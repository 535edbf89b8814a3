#include "shell/platform/ProcessLauncher.h"

#include <QProcess>

namespace ProcessLauncher {

bool startDetached(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    // The child must not write into our terminal or hold our input; it runs silently like a hidden window.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    return process.startDetached();
}

} // namespace ProcessLauncher
