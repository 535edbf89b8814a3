/*
 * Checks how IsMonthFirstDateOrder and Is12HourClock read the values Int35 and Int36 under the
 * organizer's Settings key. It covers numeric and text values, a missing value and a missing
 * store. Both functions answer true when nothing usable is stored: no value, 0, empty text or text
 * that is not a number.
 */
#include "shell/common/OrganizerPreferences.h"

#include "../../support/TempEnvironment.h"
#include "shell/registry/Registry.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

class OrganizerPreferencesTest : public ::testing::Test {
protected:
    // Writes a hive file holding only the empty Settings key, so each test starts with the key
    // present but neither value in it.
    void SetUp() override
    {
        QFile hive(env.registryPath());
        ASSERT_TRUE(hive.open(QIODevice::WriteOnly));
        hive.write("Windows Registry Editor Version 5.00\r\n\r\n"
                   "[HKEY_CURRENT_USER\\Software\\QUILLMARK\\Dayvane\\Settings]\r\n\r\n");
    }

    TempEnvironment env;
};

struct Case {
    const char* name;
    QVariant value; // invalid: the value is not written
    // Registry type code passed to WriteRegistryValue, either a DWORD or a string.
    int type;
    bool monthFirst, twelveHour;
};

} // namespace

TEST_F(OrganizerPreferencesTest, DateOrderAndClockFromTheSettingsKey)
{
    // The cases run in order against one hive, so each case overwrites the previous case's values.
    // Both values always get the same content, so each row fixes the pair of answers for that
    // content.
    const Case cases[] = {
        // Missing values first: once written a value cannot be removed through the writer.
        { "missing", QVariant(), Registry::REG_DWORD, true, true },
        { "0", 0, Registry::REG_DWORD, true, true },
        { "1", 1, Registry::REG_DWORD, false, false },
        { "2", 2, Registry::REG_DWORD, true, false },
        { "3", 3, Registry::REG_DWORD, false, false },
        { "4", 4, Registry::REG_DWORD, true, false },
        { "all bits set", -1, Registry::REG_DWORD, true, false },
        { "text 1", u"1"_s, Registry::REG_SZ, false, false },
        { "text 0", u"0"_s, Registry::REG_SZ, true, true },
        { "empty text", u""_s, Registry::REG_SZ, true, true },
        { "not a number", u"abc"_s, Registry::REG_SZ, true, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.value.isValid()) {
            // A return of 0 is success. A failed write would leave the checks below reading an
            // earlier case's values.
            ASSERT_EQ(Registry::WriteRegistryValue(RegistryKeys::Settings, u"Int35"_s, c.value, c.type), 0);
            ASSERT_EQ(Registry::WriteRegistryValue(RegistryKeys::Settings, u"Int36"_s, c.value, c.type), 0);
        }
        EXPECT_EQ(IsMonthFirstDateOrder(), c.monthFirst);
        EXPECT_EQ(Is12HourClock(), c.twelveHour);
    }
}

TEST(OrganizerPreferences, WithoutAnyStore)
{
    // Without a hive file both functions fall back to true, the same as for a missing value.
    TempEnvironment env; // no hive file at all
    EXPECT_TRUE(IsMonthFirstDateOrder());
    EXPECT_TRUE(Is12HourClock());
}
