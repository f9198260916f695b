#pragma once

#include "cash/register/CashDay.h"
#include "report/Report.h"
#include "report/SiteLetterhead.h"

#include <QDateTime>

namespace dalvira {

// The register's printouts of its selected day.
enum class CashDayReportKind {
    Day,    // "Günlük Kasa Raporu"
    Detail, // "Günlük Kasa Detay": the transaction type under each description
};

// The listed movements of the day under the title day + " KASA HAREKETLERİ", with the site's
// name and address on every page: "İŞLEM TARİHİ", "PARA BİRİMİ", "GİREN PARA", "ÇIKAN PARA",
// "AÇIKLAMA", then per currency "GÜN BAŞI KASA MEVCUDU", "GÜNE AİT KASA TOPLAMLARI" (in and
// out), "GÜNİÇİ KASA NETİ" and "GÜN SONU DEVİR KASA MEVCUDU", and "Sayfa N / M".
Report cashDayReport(const CashDay &day, const SiteLetterhead &site, const QDateTime &printedAt,
                     CashDayReportKind kind);

// The title: "05.03.2026 KASA HAREKETLERİ".
QString cashDayReportTitle(const QDate &day);

} // namespace dalvira
