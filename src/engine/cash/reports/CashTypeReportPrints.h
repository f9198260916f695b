#pragma once

#include "cash/reports/CashTypeReport.h"
#include "report/Report.h"
#include "report/SiteLetterhead.h"

#include <QDateTime>

namespace dalvira {

// The print choices ("Yazdırma Seçenekleri") of the report by transaction type.
enum class CashTypePrint {
    CollectionsSummary, // "Tahsilatlar Özet Tablosu"
    PaymentsSummary,    // "Ödemeler Özet Tablosu"
    Combined,           // "Tahsilat/Ödeme Özeti"
    CollectionsDetail,  // "Tahsilat Detay Raporu"
    PaymentsDetail      // "Ödeme Detay Raporu"
};

// The choices' captions, in the list's order.
QStringList cashTypePrintChoices();

// "DÖNEM TAHSİLATLARI ( 1/1/2024 - 31/12/2024 )", "DÖNEM ÖDEMELERİ ( ... )", or "( ... )" for
// the combined table.
QString cashTypeSummaryTitle(CashTypePrint print, const QDate &from, const QDate &to);

// "Tahsilatlar Özet Tablosu" or "Ödemeler Özet Tablosu": one side's types with the period's
// total per currency.
Report cashTypeSummaryReport(const CashTypeReport &report, CashSide side,
                             const SiteLetterhead &site, const QDateTime &printedAt);
// "Tahsilat/Ödeme Özeti": payments beside collections, the totals and the difference.
Report cashTypeCombinedReport(const CashTypeReport &report, const SiteLetterhead &site,
                              const QDateTime &printedAt);

// What heads a detail: the type, the period and the side.
struct CashTypeDetailPrint
{
    CashSide side = CashSide::Collections;
    QString type;
    QDate from;
    QDate to;
};

// "Rapor Tarihi: 1/3/2024 - 31/3/2024".
QString cashDetailPeriodText(const QDate &from, const QDate &to);

// The detail preview of one type: its movements with "TOPLAM TUTAR" per currency.
Report cashTypeDetailReport(const QList<CashMovementRow> &rows, const CashTypeDetailPrint &print,
                            const SiteLetterhead &site, const QDateTime &printedAt);

} // namespace dalvira
