#pragma once

#include <QString>

/** Where the installation's files lie (notes.reg, ticker.reg, the organizer executable). */
namespace ProgramFolder {

/** $DAYVANE_PROGRAM_DIR when set, else installationFolder() of the running executable's folder; no trailing
 *  separator. */
QString path();

/** The folder of the running executable itself, whatever $DAYVANE_PROGRAM_DIR says; tools installed
 *  with the program (dvreg) are found here. */
QString executableFolder();

/** The installation's folder seen from an executable's folder: that folder when notes.reg or ticker.reg lie
 *  in it (a build, or a program folder of its own), else its ../share/dayvane when they lie there (installed
 *  under a prefix such as /usr), else the executable's folder. */
QString installationFolder(const QString& executableFolder);

} // namespace ProgramFolder
