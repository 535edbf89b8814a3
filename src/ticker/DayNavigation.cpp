/*
 * Makes and reads the locale-independent "m/d/yyyy" day keys and builds the caption and organizer
 * texts from them through DateTimeText.
 */
#include "ticker/DayNavigation.h"

#include "shell/common/DateTimeText.h"

using namespace Qt::Literals::StringLiterals;

namespace DayNavigation {

QString dateKey(const QDate& date)
{
    // Month and day are written without leading zeros.
    return u"%1/%2/%3"_s.arg(date.month()).arg(date.day()).arg(date.year());
}

QDate dateOf(const QString& key)
{
    const auto parsed = DateTimeText::Parse(key);
    return parsed ? parsed->date() : QDate();
}

QString stepDay(const QString& key, int days)
{
    const QDate date = dateOf(key);
    return date.isValid() ? dateKey(date.addDays(days)) : key;
}

QString DateCaption(const QString& key, const QString& dateOrder)
{
    bool ok = false;
    // A date order that is not a whole number, even after trimming, puts the month first; only 1
    // and 3 put the day first.
    const qint64 order = dateOrder.trimmed().toLongLong(&ok);
    const bool dayFirst = ok && (order == 1 || order == 3);
    return DateTimeText::FormatText(key, dayFirst ? u"dddd, d/m/yyyy"_s : u"dddd, mmmm d, yyyy"_s);
}

QString EventType(const QString& key)
{
    return DateTimeText::FormatText(key, u"m-d-yyyy"_s);
}

} // namespace DayNavigation
