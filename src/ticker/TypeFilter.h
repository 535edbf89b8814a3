#pragma once

/** Which of the day's entries the ticker shows: the type buttons "Appointments", "To Do's" and "Both", whose
 *  indexes (0, 1, 2) are the values; dvagenda's --filter takes the same numbers. */
enum class TypeFilter {
    Appointments = 0, ///< every entry but the to-dos
    ToDos = 1, ///< the to-dos only
    Both = 2, ///< every entry
};

/** True when the filter shows the to-dos. */
constexpr bool showsToDos(TypeFilter filter)
{
    return filter != TypeFilter::Appointments;
}

/** True when the filter shows the entries that are not to-dos. */
constexpr bool showsAppointments(TypeFilter filter)
{
    return filter != TypeFilter::ToDos;
}
