#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

/** How one run of a built executable ended and what it printed. */
struct ToolRun {
    /** The exit code; -1 when the executable crashed or did not end in time. */
    int exitCode = -1;
    QByteArray out;
    QByteArray err;

    /** Standard output read as UTF-8. */
    QString outText() const { return QString::fromUtf8(out); }
    /** Standard error read as UTF-8. */
    QString errText() const { return QString::fromUtf8(err); }
};

/** How long a tool may run before it counts as hung: generous, for the sanitizer build on a busy machine. */
inline constexpr int ToolPatience = 60000;

/** Runs a built executable (dvreg, dvagenda, dvnote, ...) with the arguments and the environment until it
 *  ends; one that runs longer than `timeoutMs` is killed. */
ToolRun runTool(const QString& name, const QStringList& arguments,
    const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
    int timeoutMs = ToolPatience);
