#pragma once

#include "interest/InterestTable.h"

#include <QString>
#include <QStringList>

namespace dalvira {

// The summary grid's captions ("SN", "No", ... "Oturan Cep Tel") and the detail grid's ("SN",
// "Aidat Dönemi", ... "Tarih"), as the screen heads them.
QStringList interestSummaryCaptions();
QStringList interestDetailCaptions();

// The summary as CSV: the summary captions with "PB" after "No", one line per account, then a
// "Toplam" line per currency. Amounts as the grid shows them ("#,###.00").
QString interestSummaryCsv(const InterestTable &table);

// The detail grid of every listed account as CSV: each line led by "No" and "PB", then the
// detail columns, oldest debit first with running sums, and the account's "Toplam" line.
QString interestDetailCsv(const InterestTable &table);

} // namespace dalvira
