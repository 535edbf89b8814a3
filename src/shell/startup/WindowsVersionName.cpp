/*
 * Names the Windows release: the overload without arguments fetches the running system's version
 * record and maps it, by platform and version numbers, to a fixed name.
 */
#include "shell/startup/WindowsVersionName.h"

using namespace Qt::Literals::StringLiterals;

namespace {
constexpr quint32 PlatformWin9x = 1;
constexpr quint32 PlatformNt = 2;
} // namespace

QString WindowsVersionName()
{
    OsVersionInfo info;
    OsVersion::GetVersionEx(info);
    return WindowsVersionName(info);
}

QString WindowsVersionName(const OsVersionInfo& info)
{
    switch (info.dwPlatformId) {
    case PlatformWin9x:
        switch (info.dwMinorVersion) {
        case 0:
            return u"Windows 95"_s;
        case 10:
            return u"Windows 98"_s;
        case 90:
            return u"Windows Millennium"_s;
        default:
            return QString();
        }
    case PlatformNt:
        switch (info.dwMajorVersion) {
        case 3:
            return u"Windows NT 3.51"_s;
        case 4:
            return u"Windows NT 4.0"_s;
        case 5:
            // Major 5 with minor 0 is Windows 2000; any other minor gives Windows XP.
            return info.dwMinorVersion == 0 ? u"Windows 2000"_s : u"Windows XP"_s;
        default:
            return QString();
        }
    default:
        // Any platform id outside the two families, including that of a zero record, gives
        // "Failed".
        return u"Failed"_s;
    }
}
