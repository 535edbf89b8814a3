/*
 * Checks how WindowsVersionName turns an OsVersionInfo record of platform, major and minor number
 * into a display name, one table row at a time. It also checks what the overload that takes no
 * record returns.
 */
#include "shell/startup/WindowsVersionName.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

struct VersionCase {
    const char* name;
    quint32 platform;
    quint32 major;
    quint32 minor;
    QString expected;
};

// For platform 1 only the minor number decides. Platform 2 names majors 3 to 5, and any major from
// 6 on gives an empty string. Platforms 0 and 3 give Failed.
const VersionCase Cases[] = {
    { "win9x_minor0", 1, 4, 0, u"Windows 95"_s },
    { "win9x_minor10", 1, 4, 10, u"Windows 98"_s },
    { "win9x_looks_only_at_minor", 1, 99, 10, u"Windows 98"_s },
    { "win9x_minor90", 1, 4, 90, u"Windows Millennium"_s },
    { "win9x_other_minor", 1, 4, 3, QString() },
    { "nt3", 2, 3, 51, u"Windows NT 3.51"_s },
    { "nt3_any_minor", 2, 3, 0, u"Windows NT 3.51"_s },
    { "nt4", 2, 4, 0, u"Windows NT 4.0"_s },
    { "nt5_minor0", 2, 5, 0, u"Windows 2000"_s },
    { "nt5_minor1", 2, 5, 1, u"Windows XP"_s },
    { "nt5_minor2", 2, 5, 2, u"Windows XP"_s },
    { "nt6_and_later", 2, 6, 1, QString() },
    { "nt10", 2, 10, 0, QString() },
    { "zero_record", 0, 0, 0, u"Failed"_s },
    { "other_platform", 3, 5, 1, u"Failed"_s },
};

TEST(WindowsVersionName, NamesEveryRecordOfTheTable)
{
    for (const VersionCase& c : Cases) {
        SCOPED_TRACE(c.name);
        OsVersionInfo info;
        info.dwPlatformId = c.platform;
        info.dwMajorVersion = c.major;
        info.dwMinorVersion = c.minor;
        EXPECT_EQ(WindowsVersionName(info), c.expected);
    }
}

TEST(WindowsVersionName, IsFailedOnThisPlatform)
{
    // With no record given, the overload reports Failed on the platform these tests run on.
    EXPECT_EQ(WindowsVersionName(), u"Failed"_s);
}

} // namespace
