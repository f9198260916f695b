/*
 * Implements the "cash-register" command. The shared cash command line supplies the period, the
 * filter and the open site. The daily register built from them goes through deliverCashReport as
 * CSV, sheet or printout.
 */
#include "CashOptions.h"
#include "CliCommand.h"
#include "ReportOutput.h"
#include "cash/register/CashRegister.h"
#include "cash/register/CashRegisterCsv.h"
#include "cash/reports/CashReportSheets.h"

namespace dalvira::cli {

namespace {

// The daily cash register of the period: one line per day, currency and payment method.
int runCashRegister(const QStringList &args)
{
    // Declared here because readCashCommandLine opens it. head below refers into it, so it must
    // outlive the lambdas.
    ReportSite site;
    int exitCode = kExitOk;
    const auto line = readCashCommandLine(args, site, exitCode);
    if (!line)
        return exitCode;
    const SiteLetterhead &head = site.letterhead();
    // The register is built before deliverCashReport is called. A failed build is printed there
    // and gives kExitFailed.
    return deliverCashReport<CashRegister>(
        line->target,
        buildCashRegister(site.db(), line->period.from, line->period.to, line->filter),
        cashRegisterCsv,
        [&](const QString &path, const CashRegister &reg) {
            return writeCashRegisterSheet(path, reg, head);
        },
        [&](const CashRegister &reg, const QDateTime &printed) {
            return cashRegisterReport(reg, head, printed);
        });
}

} // namespace

// Pairs the command name, its usage line and its help text with runCashRegister.
Command cashRegisterCommand()
{
    return {QStringLiteral("cash-register"),
            QStringLiteral("--from GG.AA.YYYY --to GG.AA.YYYY [--method ÖDEME_ŞEKLİ] "
                           "[--currency PB] [--format csv|xlsx|pdf] [--out DOSYA]"),
            QStringLiteral("Günlük kasa (--site ile seçilen site): dönemin her günü için para "
                           "birimi ve ödeme şekline göre gün başı, giren, çıkan ve gün sonu kasa "
                           "mevcudu; xlsx ve pdf aynı satırları yazar."),
            runCashRegister};
}

} // namespace dalvira::cli
