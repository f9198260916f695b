#pragma once

#include "cash/register/CashRegister.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace dalvira {

// The two-date cash report as CSV.

// "Tarih", "Belge", "Açıklama", "Giren Para", "Çıkan Para", "PB", "Ödeme Şekli", "İşlem Türü",
// "Üye Adı Soyadı": the columns of the two-date movement table.
QStringList cashReportCaptions();

// The captions, one line per movement (the date "dd.MM.yyyy", amounts "#,##0.00", the side
// without money left empty as in the table), an empty line, then the balances: the captions
// "PB", from + " GÜN BAŞI KASA MEVCUDU", "DÖNEM GİREN PARA", "DÖNEM ÇIKAN PARA", "DÖNEM BAKİYE",
// "DÖNEM SONU KASA MEVCUDU ( " + to + " )" and one line per currency. Currencies are never
// added together, whatever the filter.
QString cashReportCsv(const CashPeriodMovements &report);

// "İŞLEM TÜRÜ", "PARA BİRİMİ", "GİREN PARA", "ÇIKAN PARA", "GİREN - ÇIKAN PARA".
QStringList cashTypeReportCaptions();

// The captions, one line per transaction type and currency (an empty type for movements
// without one), then per currency a line "DÖNEME AİT KASA TOPLAMLARI" with the currency and
// the period's money in, out and in − out of that currency alone.
QString cashTypeReportCsv(const QList<CashTypeTotal> &totals);

} // namespace dalvira
