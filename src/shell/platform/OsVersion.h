#pragma once

#include <QtGlobal>

/** The operating-system version record (the layout of OSVERSIONINFOA, 148 bytes). */
struct OsVersionInfo {
    quint32 dwOSVersionInfoSize = 148;
    quint32 dwMajorVersion = 0;
    quint32 dwMinorVersion = 0;
    quint32 dwBuildNumber = 0;
    quint32 dwPlatformId = 0;
    char szCSDVersion[128] = {};
};

namespace OsVersion {

/** Fills the record with the running Windows version; false (record left as it is) where there is none. */
bool GetVersionEx(OsVersionInfo& info);

} // namespace OsVersion
