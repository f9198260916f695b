/*
 * Builds the printable report of one saved debit/credit sheet. Its head row in borcalacak gives
 * the date, description and stored totals, and its movements in sicilcarihar, picked by nakitid,
 * give the body rows. The whole read runs inside guardedRead, so the OperationError for a missing
 * sheet and any fetch failure come back as a failed result.
 */
#include "ledger/batch/BatchSheetPrintout.h"

#include "common/Formats.h"
#include "common/TextHelpers.h"
#include "ledger/LedgerAmounts.h"
#include "report/SiteLetterhead.h"
#include "storage/Sql.h"

namespace dalvira {

ResultOf<Report> batchSheetPrintout(const QSqlDatabase &db, qint64 sheetId, const QString &siteCode,
                                    const QDateTime &printedAt)
{
    return guardedRead([&] {
        QSqlQuery head = exec(db,
                              QStringLiteral("SELECT tarih, aciklama, borctoplam, alacaktoplam "
                                             "FROM borcalacak WHERE bid = ?"),
                              {sheetId});
        // With no head row, a fetch error is raised first, so it is not reported as a missing
        // sheet.
        if (!head.next()) {
            throwIfFetchFailed(head);
            throw OperationError(QStringLiteral("Borç/Alacak kaydınız olmalı veya seçilmelidir."));
        }

        Report report;
        const SiteLetterhead site = readSiteLetterhead(db, siteCode);
        report.addTitleText(QStringLiteral("site"), site.name, 12, true);
        report.addTitleText(
            QStringLiteral("address"),
            joinNonEmpty({site.name, site.addressLine(), site.phone}, QStringLiteral(" ")));
        // The printing time shares the line of the address text, aligned to the right.
        report
            .addTitleText(QStringLiteral("printed"),
                          printedAt.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")), 9, false,
                          Qt::AlignRight)
            .sameLine = true;
        report.addTitleText(QStringLiteral("title"),
                            formatDate(head.value(0).toDate()) + QStringLiteral(" TARİHLİ ") +
                                QString::number(sheetId) +
                                QStringLiteral(" NOLU BORÇ ALACAK GİRİŞ RAPORU"),
                            11, true, Qt::AlignHCenter);
        report.addTitleText(QStringLiteral("description"),
                            QStringLiteral("AÇIKLAMA: ") + head.value(1).toString());

        // There are eight columns, matched one to one by the eight values of every row below; the
        // two text columns take a width of 2 without the millimetre flag.
        report.addColumn(QStringLiteral("SN"), 10, ColumnKind::LineNumber).widthInMm = true;
        report.addColumn(QStringLiteral("İŞLEM TARİHİ"), 22, ColumnKind::Date).widthInMm = true;
        report.addColumn(QStringLiteral("NUM."), 14, ColumnKind::Integer).widthInMm = true;
        report.addColumn(QStringLiteral("DA"), 12).widthInMm = true;
        report.addColumn(QStringLiteral("ADI SOYADI"), 2);
        report.addColumn(QStringLiteral("BORÇ"), 24, ColumnKind::Amount).widthInMm = true;
        report.addColumn(QStringLiteral("ALACAK"), 24, ColumnKind::Amount).widthInMm = true;
        report.addColumn(QStringLiteral("AÇIKLAMA"), 2);

        // Amounts are read as kuruş expressions and turned back by kurusValue. The order by date
        // and then cid is the same order in which load gives the lines.
        QSqlQuery q =
            exec(db,
                 QStringLiteral("SELECT islem_tarihi, sicil_kodu, dairesi, adi_soyadi, "
                                "%1, %2, aciklama FROM sicilcarihar WHERE nakitid = ? "
                                "ORDER BY islem_tarihi, cid")
                     .arg(ledgerKurus(LedgerAmount::Debit), ledgerKurus(LedgerAmount::Credit)),
                 {sheetId});
        while (q.next()) {
            // The first value is left empty for the SN column, which is of the line-number kind.
            report.addRow({ReportValue(), q.value(0).toDate(), q.value(1).toLongLong(),
                           q.value(2).toString(), q.value(3).toString(), kurusValue(q.value(4)),
                           kurusValue(q.value(5)), q.value(6).toString()});
        }
        throwIfFetchFailed(q);

        // The totals caption is cleared, so the total shows only as the row below, with TOPLAM in
        // the name column.
        report.summary.totalsCaption.clear();
        ReportRow total;
        total.total = true;
        // The totals are the head's stored borctoplam and alacaktoplam, not sums of the rows
        // printed above.
        total.values = {ReportValue(),
                        ReportValue(),
                        ReportValue(),
                        ReportValue(),
                        QStringLiteral("TOPLAM"),
                        Money::fromDouble(head.value(2).toDouble()),
                        Money::fromDouble(head.value(3).toDouble()),
                        ReportValue()};
        report.summary.rows.append(total);
        return report;
    });
}

} // namespace dalvira
