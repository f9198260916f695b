#pragma once

#include "interest/payment/InterestPaymentSplit.h"

#include <QDate>
#include <QList>
#include <QString>

namespace dalvira {

// What the monthly interest table hands the principal-and-interest payment screen when the user
// asks for "Tahsilat Ekle" on the selected flat.
struct InterestPaymentOpening
{
    int flatNumber = 0;
    QString currency; // the table row's currency
    QString owner;    // "Sahibi" of the table row
    QString resident; // "Oturan" of the table row
    // The table's settings, so the screen can read the flat's detail again when it saves.
    QDate reportDate;
    double monthlyRate = 0;
    int decimals = 2;
    // The detail as the table shows it, oldest first.
    QList<InterestDetailLine> detail;
};

} // namespace dalvira
