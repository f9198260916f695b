#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace dalvira {

// One line of the register's calendar list.
struct CashCalendarDay
{
    QDate date;
    QString text;         // "dd.MM.yyyy" and the Turkish weekday name: "03.01.2026 Cumartesi"
    bool weekend = false; // Saturday or Sunday, painted light green
};

// "Pazartesi" ... "Pazar".
QString turkishWeekdayName(const QDate &date);

// Every day of the year from 1 January to 31 December.
QList<CashCalendarDay> cashCalendar(int year);

} // namespace dalvira
