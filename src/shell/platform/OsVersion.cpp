#include "shell/platform/OsVersion.h"

namespace OsVersion {

bool GetVersionEx(OsVersionInfo& /*info*/)
{
    // No Windows version to report on this platform: the record stays untouched, as after a failed call.
    return false;
}

} // namespace OsVersion
