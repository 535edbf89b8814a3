#pragma once

#include "shell/platform/OsVersion.h"

#include <QString>

/** The name of the running Windows version, shown in the tray tip: "Failed" where there is none. */
QString WindowsVersionName();

/** The name for a given version record: the 9x family by minor version, the NT family by major and minor,
 *  "" for versions without a name, "Failed" for any other platform (also a zero record). */
QString WindowsVersionName(const OsVersionInfo& info);
