#pragma once

#include <QDate>
#include <QString>

/** The texts of the shown day: its key, the date caption and the day handed to the organizer. */
namespace DayNavigation {

/** The date key of a day, "m/d/yyyy" whatever the locale, so that every day stays reachable. */
QString dateKey(const QDate& date);
/** The day a key denotes; invalid when the key is not a date. */
QDate dateOf(const QString& key);
/** The key of the day `days` after the key's day (the key itself when it is not a date). */
QString stepDay(const QString& key, int days);
/** The caption of lblDate: "dddd, mmmm d, yyyy", or "dddd, d/m/yyyy" when the date order (Int35) is 1 or 3. */
QString DateCaption(const QString& key, const QString& dateOrder);
/** "EventType": the day as "m-d-yyyy". */
QString EventType(const QString& key);

} // namespace DayNavigation
