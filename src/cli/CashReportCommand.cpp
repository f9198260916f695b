/*
 * Implements the "cash-report" command, which gives two reports from the same cash command line.
 * By default it delivers the period's movements with per-currency balances. With --by-type it
 * delivers the totals per transaction type and currency. --by-type is taken out before the shared
 * reader parses the remaining arguments.
 */
#include "CashOptions.h"
#include "CliCommand.h"
#include "ReportOutput.h"
#include "cash/register/CashRegister.h"
#include "cash/register/CashReportCsv.h"
#include "cash/reports/CashReportSheets.h"
#include "cash/reports/CashTwoDateReports.h"

namespace dalvira::cli {

namespace {

// The cash report of a period: the movements with the balances per currency, or with
// --by-type the totals per transaction type and currency.
int runCashReport(const QStringList &givenArgs)
{
    // A copy, so that takeFlag can remove --by-type before readCashCommandLine sees the arguments.
    QStringList args = givenArgs;
    const bool byType = takeFlag(args, QStringLiteral("--by-type"), cashValueOptions());
    ReportSite site;
    int exitCode = kExitOk;
    const auto line = readCashCommandLine(args, site, exitCode);
    if (!line)
        return exitCode;
    // These references into line and site stay valid for the lambdas, which run within
    // deliverCashReport.
    const Period &period = line->period;
    const SiteLetterhead &head = site.letterhead();
    // The sheet and printout of the type totals are given period.from and period.to explicitly.
    // The movements are passed on their own.
    if (byType)
        return deliverCashReport<QList<CashTypeTotal>>(
            line->target, buildCashTypeTotals(site.db(), period.from, period.to, line->filter),
            cashTypeReportCsv,
            [&](const QString &path, const QList<CashTypeTotal> &totals) {
                return writeCashTypeTotalsSheet(path, totals, period.from, period.to, head);
            },
            [&](const QList<CashTypeTotal> &totals, const QDateTime &printed) {
                return cashTypeTotalsReport(totals, period.from, period.to, head, printed);
            });
    return deliverCashReport<CashPeriodMovements>(
        line->target, buildCashPeriodMovements(site.db(), period.from, period.to, line->filter),
        cashReportCsv,
        [&](const QString &path, const CashPeriodMovements &movements) {
            return writeCashTableSheet(path, movements, head);
        },
        [&](const CashPeriodMovements &movements, const QDateTime &printed) {
            return cashMovementsReport(movements, false, head, printed);
        });
}

} // namespace

// Pairs the command name, its usage line and its help text with runCashReport.
Command cashReportCommand()
{
    return {QStringLiteral("cash-report"),
            QStringLiteral("--from GG.AA.YYYY --to GG.AA.YYYY [--method ÖDEME_ŞEKLİ] "
                           "[--currency PB] [--by-type] [--format csv|xlsx|pdf] [--out DOSYA]"),
            QStringLiteral("İki tarih arası kasa raporu (--site ile seçilen site): dönemin kasa "
                           "hareketleri ve para birimine göre gün başı, giren, çıkan ve dönem "
                           "sonu kasa mevcudu; --by-type ile işlem türlerine göre kasa "
                           "toplamları. xlsx: ekrandaki tablonun Excel'i (--by-type ile "
                           "toplamların); pdf: iki tarih arası kasa hareketleri raporu (--by-type "
                           "ile işlem türlerine göre kasa toplamları)."),
            runCashReport};
}

} // namespace dalvira::cli
