#pragma once

class SettingsStore;

/** The organizer's date order ("Int35" under the Settings key): false for 1 and 3 (day first), true for
 *  every other number and for a missing or non-numeric value. Read at every call. */
bool IsMonthFirstDateOrder(const SettingsStore& store);
/** The same in the process's store. */
bool IsMonthFirstDateOrder();

/** The organizer's clock ("Int36" under the Settings key): true for 0 and for a missing or non-numeric
 *  value, false for any other number. Read at every call. */
bool Is12HourClock(const SettingsStore& store);
/** The same in the process's store. */
bool Is12HourClock();
