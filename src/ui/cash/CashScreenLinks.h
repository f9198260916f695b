#pragma once

#include <QDate>
#include <QString>

namespace dalvira {

// How the cash movement screen "kasaF" is opened by the register and the cash reports.
struct CashEntryOpening
{
    qint64 nid = 0; // the stored movement to change; 0 starts a new movement
    // A new movement only: the register's selected day (invalid: today) and its two filters
    // ("Hepsi", empty or a text the entry's lists do not offer: the lists' first entries).
    QDate day;
    QString currencyFilter;
    QString methodFilter;
    // Opened from the two-date table "kasaikitarihF": a save refreshes that table and hides the
    // entry screen.
    bool fromTwoDateTable = false;
};

} // namespace dalvira
