#pragma once

#include <QString>
#include <QStringList>

/** Starts other programs. */
namespace ProcessLauncher {

/** Starts program with its arguments as a detached process that is not waited for. Returns whether the
 *  start itself succeeded; the start-up does not look at it, and the process's outcome is never read. */
bool startDetached(const QString& program, const QStringList& arguments);

} // namespace ProcessLauncher
