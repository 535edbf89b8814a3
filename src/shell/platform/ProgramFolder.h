#pragma once

#include <QString>

/** Where the installation's files lie (notes.reg, ticker.reg, the organizer executable). */
namespace ProgramFolder {

/** $DAYVANE_PROGRAM_DIR when set, else the folder of the running executable; no trailing separator. */
QString path();

/** The folder of the running executable itself, whatever $DAYVANE_PROGRAM_DIR says; tools installed
 *  with the program (dvreg) are found here. */
QString executableFolder();

} // namespace ProgramFolder
