#pragma once

#include "cash/register/CashRegister.h"

#include <QColor>
#include <QString>

namespace dalvira {

// What the two-date table "kasaikitarihF" shows above and below its grid. Each amount is one
// figure per currency (see currencyAmountsText): with one currency exactly the figure.
struct CashTableLabels
{
    QString title;          // from + " - " + to + " TARİHLERİ ARASI " + currency + " KASA ..."
    QString openingCaption; // from + " GÜN BAŞI KASA MEVCUDU"
    QString opening;
    QString in;          // "DÖNEM GİREN PARA"
    QString out;         // "DÖNEM ÇIKAN PARA"
    QString net;         // "DÖNEM BAKİYE"
    QString closing;     // "DÖNEM SONU KASA MEVCUDU"
    QString closingDate; // "( " + to + " )"
};

// currencyText: the text of the dialog's "Para Cinsi" ("TL", "USD", "Hepsi").
CashTableLabels cashTableLabels(const CashPeriodMovements &movements, const QString &currencyText);

// The colours of a row of the table: a movement without money in on light blue in dark blue,
// one with money in in orange on the normal background (an invalid background).
struct CashRowColours
{
    QColor background;
    QColor text;
};
CashRowColours cashTableRowColours(const CashMovementRow &row);

} // namespace dalvira
