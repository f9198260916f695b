#include "CashOptions.h"
#include "CliCommand.h"
#include "ReportOutput.h"
#include "cash/register/CashRegister.h"
#include "cash/register/CashRegisterCsv.h"

namespace dalvira::cli {

namespace {

// The daily cash register of the period: one line per day, currency and payment method.
int runCashRegister(const QStringList &args)
{
    ReportSite site;
    int exitCode = kExitOk;
    const auto line = readCashCommandLine(
        args, QStringLiteral("Günlük kasa listesi yalnız CSV olarak yazılır: --format csv verin."),
        site, exitCode);
    if (!line)
        return exitCode;
    return finishCashCsv(
        line->target,
        buildCashRegister(site.db(), line->period.from, line->period.to, line->filter),
        cashRegisterCsv);
}

} // namespace

Command cashRegisterCommand()
{
    return {QStringLiteral("cash-register"),
            QStringLiteral("--from GG.AA.YYYY --to GG.AA.YYYY [--method ÖDEME_ŞEKLİ] "
                           "[--currency PB] [--format csv] [--out DOSYA]"),
            QStringLiteral("Günlük kasa (--site ile seçilen site): dönemin her günü için para "
                           "birimi ve ödeme şekline göre gün başı, giren, çıkan ve gün sonu kasa "
                           "mevcudu."),
            runCashRegister};
}

} // namespace dalvira::cli
