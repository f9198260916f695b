/*
 * Turns a built interest table into CSV text for the summary and detail grids, one csvLine per
 * row. The summary writes one line per account and then one line per currency total. The detail
 * writes every account's lines with running sums and closes each account with its own total line.
 * Both add a currency column ("PB") to the screen's captions, so each caption list and its rows
 * must change together.
 */
#include "interest/InterestTableCsv.h"

#include "common/Formats.h"
#include "spreadsheet/CsvText.h"

namespace dalvira {

namespace {

// Every amount column goes through this one format, so the CSV matches the grid.
QString amount(Money m)
{
    return formatAmount(m.toDouble(), kAmountFormatNoZero);
}

} // namespace

QStringList interestSummaryCaptions()
{
    return {QStringLiteral("SN"),
            QStringLiteral("No"),
            QStringLiteral("Dış Kapı"),
            QStringLiteral("Blok"),
            QStringLiteral("Daire"),
            QStringLiteral("Sahibi"),
            QStringLiteral("Oturan"),
            QStringLiteral("Aidat Ücreti"),
            QStringLiteral("Faizi"),
            QStringLiteral("Toplam"),
            QStringLiteral("Sahibi TC"),
            QStringLiteral("Oturan TC"),
            QStringLiteral("Sahibi Cep Tel"),
            QStringLiteral("Oturan Cep Tel")};
}

QStringList interestDetailCaptions()
{
    return {QStringLiteral("SN"),
            QStringLiteral("Aidat Dönemi"),
            QStringLiteral("Aidat Ücreti"),
            QStringLiteral("Gecikme Gün"),
            QStringLiteral("Faizi"),
            QStringLiteral("Toplam"),
            QStringLiteral("Aidat Toplamı"),
            QStringLiteral("Faiz Toplamı"),
            QStringLiteral("Genel Toplam"),
            QStringLiteral("Tarih")};
}

QString interestSummaryCsv(const InterestTable &table)
{
    QStringList captions = interestSummaryCaptions();
    // Index 2 puts "PB" after "SN" and "No", matching the currency that follows the flat number in
    // each row, for 15 fields in all.
    captions.insert(2, QStringLiteral("PB"));
    QString text = csvLine(captions);
    int number = 0;
    for (const InterestAccount &a : table.accounts) {
        // SN is 1-based and counts only the listed accounts.
        text += csvLine({QString::number(++number), QString::number(a.flatNumber), a.currency,
                         a.outerDoor, a.block, a.flat, a.owner, a.resident, amount(a.principal),
                         amount(a.interest), amount(a.total()), a.ownerIdentity, a.residentIdentity,
                         a.ownerPhone, a.residentPhone});
    }
    for (const InterestTotal &t : table.totals) {
        // The label "Toplam" falls in the "Oturan" column, just left of the three amount columns.
        text += csvLine({{},
                         {},
                         t.currency,
                         {},
                         {},
                         {},
                         {},
                         QStringLiteral("Toplam"),
                         amount(t.principal),
                         amount(t.interest),
                         amount(t.total()),
                         {},
                         {},
                         {},
                         {}});
    }
    return text;
}

QString interestDetailCsv(const InterestTable &table)
{
    QStringList captions = interestDetailCaptions();
    // Prepending "PB" and then "No" yields "No", "PB", "SN", ..., so each row leads with the flat
    // number and currency.
    captions.prepend(QStringLiteral("PB"));
    captions.prepend(QStringLiteral("No"));
    QString text = csvLine(captions);
    for (const InterestAccount &a : table.accounts) {
        const QString flat = QString::number(a.flatNumber);
        Money principal;
        Money interest;
        int number = 0;
        for (const InterestLine &l : a.lines) {
            principal += l.principal;
            interest += l.interest;
            // SN and the running sums restart per account and add each line's rounded amounts.
            // With lines of 100.00 + 2.50 and 50.00 + 0.75, the second row shows 150.00, 3.25 and
            // 153.25. Days use "#,###", not the amount format.
            text +=
                csvLine({flat, a.currency, QString::number(++number), interestPeriodText(l.date),
                         amount(l.principal), formatAmount(l.days, "#,###"), amount(l.interest),
                         amount(l.total()), amount(principal), amount(interest),
                         amount(principal + interest), formatDate(l.date)});
        }
        // The closing line takes the account's stored sums, not the running ones, and is written
        // even for an account with no lines. "Toplam" sits in the "Aidat Dönemi" column.
        text += csvLine({flat,
                         a.currency,
                         {},
                         QStringLiteral("Toplam"),
                         amount(a.principal),
                         {},
                         amount(a.interest),
                         amount(a.total()),
                         {},
                         {},
                         {},
                         {}});
    }
    return text;
}

} // namespace dalvira
