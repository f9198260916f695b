#include "CashOptions.h"
#include "CliCommand.h"
#include "ReportOutput.h"
#include "cash/register/CashRegister.h"
#include "cash/register/CashReportCsv.h"

namespace dalvira::cli {

namespace {

// The cash report of a period: the movements with the balances per currency, or with
// --by-type the totals per transaction type and currency.
int runCashReport(const QStringList &givenArgs)
{
    QStringList args = givenArgs;
    const bool byType = takeFlag(args, QStringLiteral("--by-type"), cashValueOptions());
    ReportSite site;
    int exitCode = kExitOk;
    const auto line = readCashCommandLine(
        args, QStringLiteral("Kasa raporu yalnız CSV olarak yazılır: --format csv verin."), site,
        exitCode);
    if (!line)
        return exitCode;
    const Period &period = line->period;
    if (byType)
        return finishCashCsv(line->target,
                             buildCashTypeTotals(site.db(), period.from, period.to, line->filter),
                             cashTypeReportCsv);
    return finishCashCsv(line->target,
                         buildCashPeriodMovements(site.db(), period.from, period.to, line->filter),
                         cashReportCsv);
}

} // namespace

Command cashReportCommand()
{
    return {QStringLiteral("cash-report"),
            QStringLiteral("--from GG.AA.YYYY --to GG.AA.YYYY [--method ÖDEME_ŞEKLİ] "
                           "[--currency PB] [--by-type] [--format csv] [--out DOSYA]"),
            QStringLiteral("İki tarih arası kasa raporu (--site ile seçilen site): dönemin kasa "
                           "hareketleri ve para birimine göre gün başı, giren, çıkan ve dönem "
                           "sonu kasa mevcudu; --by-type ile işlem türlerine göre kasa "
                           "toplamları."),
            runCashReport};
}

} // namespace dalvira::cli
