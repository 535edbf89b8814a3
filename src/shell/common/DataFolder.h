#pragma once

#include <QString>

/** The folder shared with the organizer: the per-user AppData folder followed by
 *  "/Quillmark/Dayvane Deluxe", without a trailing separator; created when missing.
 *  Never throws: when the folder cannot be made, the path is still returned and the files in it simply
 *  fail to load or save, as a missing file does. */
QString DataFolder();
