#pragma once

#include "TestSiteStorage.h"
#include "report/ReportPagination.h"
#include "storage/Sql.h"

#include <QVariant>

namespace dalvira::test {

// Every line a report prints on its pages, the page headers and footers included; the cells
// of a row are joined by tabs.
inline QStringList printedLines(const Report &report)
{
    const ReportPagination pages = paginate(report, ReportMetrics::uniform(4.5));
    QStringList lines;
    for (int p = 0; p < pages.pageCount(); ++p)
        lines += pageText(report, pages, p).split(QLatin1Char('\n'));
    return lines;
}

// A site whose cash book holds a small March 2024: money in and out in TL, a USD collection
// on another payment method, two movements without a type (one NULL, one empty), one
// movement before and one after the month.
class CashReportSite : public TestSiteStorage
{
public:
    QString fill()
    {
        if (const QString failed = open(); !failed.isEmpty())
            return failed;
        movement("2024-02-28", "TL", "Kasa", 1500.50, 0, "Aidat", "Şubat aidatı", "Ayşe Kaya",
                 "T-1");
        movement("2024-03-04", "TL", "Kasa", 0, 250.25, "Temizlik", "Temizlik; deterjan", "", "G-7",
                 1);
        movement("2024-03-04", "USD", "Banka", 100, 0, "Aidat", "Dövizle aidat", "John Smith", "",
                 32.5);
        movement("2024-03-09", "TL", "Kasa", 1000, 0, "Aidat", "Mart aidatı", "Ali Veli", "T-2");
        movement("2024-03-10", "TL", "Banka", 40, 0, nullptr, "Türsüz", "", "");
        movement("2024-03-11", "TL", "Kasa", 60, 0, "", "Boş türlü", "", "");
        movement("2024-04-01", "TL", "Kasa", 99, 0, "Aidat", "Nisan", "", "");
        return {};
    }

    qint64 movement(const char *date, const char *currency, const char *method, double in,
                    double out, const char *type, const char *description, const char *member,
                    const char *document, double rate = 1)
    {
        return insert(
            ana(), QStringLiteral("kasa.nakit"),
            {{QStringLiteral("islem_tarihi"), QString::fromLatin1(date)},
             {QStringLiteral("doviz_cinsi"), QString::fromLatin1(currency)},
             {QStringLiteral("bankaadi"), QString::fromLatin1(method)},
             {QStringLiteral("borc_tutar"), in},
             {QStringLiteral("alacak_tutar"), out},
             {QStringLiteral("neden"), type ? QVariant(QString::fromUtf8(type)) : QVariant()},
             {QStringLiteral("aciklama"), QString::fromUtf8(description)},
             {QStringLiteral("uye_adi_soyadi"), QString::fromUtf8(member)},
             {QStringLiteral("fatura_no"), QString::fromUtf8(document)},
             {QStringLiteral("doviz_kuru"), rate},
             {QStringLiteral("isletme_var"), QStringLiteral("E")}});
    }
};

} // namespace dalvira::test
