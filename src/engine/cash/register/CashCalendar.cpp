/*
 * Builds the yearly day list of the cash register and names weekdays in Turkish. cashCalendar
 * walks the year day by day; the weekday names are also used by the register's list title.
 */
#include "cash/register/CashCalendar.h"

#include <QStringList>

namespace dalvira {

QString turkishWeekdayName(const QDate &date)
{
    static const QStringList names{
        QStringLiteral("Pazartesi"), QStringLiteral("Salı"), QStringLiteral("Çarşamba"),
        QStringLiteral("Perşembe"),  QStringLiteral("Cuma"), QStringLiteral("Cumartesi"),
        QStringLiteral("Pazar"),
    };
    // An invalid date gives an empty name, as its dayOfWeek would index the list out of range.
    if (!date.isValid())
        return {};
    // dayOfWeek runs from 1 (Monday) to 7 (Sunday), hence the minus one.
    return names.at(date.dayOfWeek() - 1);
}

QList<CashCalendarDay> cashCalendar(int year)
{
    QList<CashCalendarDay> days;
    const QDate first(year, 1, 1);
    // A year QDate rejects gives an empty list.
    if (!first.isValid())
        return days;
    for (QDate day = first; day.year() == year; day = day.addDays(1)) {
        CashCalendarDay line;
        line.date = day;
        line.text =
            day.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char(' ') + turkishWeekdayName(day);
        // Qt::Saturday is 6, so days 6 and 7 are flagged.
        line.weekend = day.dayOfWeek() >= Qt::Saturday;
        days << line;
    }
    return days;
}

} // namespace dalvira
