/*
 * Registers the suppliers command, which reports every supplier's balance per currency up to a
 * report date. The run validates --date and the output target, then opens the site and reads
 * --currency through openSupplierSite. It loads the balances with one query and gives
 * deliverReport one producer per format.
 */
#include "CliCommand.h"
#include "ReportOutput.h"
#include "SupplierOptions.h"
#include "suppliers/ledger/SupplierLedger.h"
#include "suppliers/ledger/SupplierLedgerReports.h"
#include "suppliers/ledger/SupplierLedgerSheets.h"

namespace dalvira::cli {

namespace {

// The firm balances of the report date: one line per supplier and currency, then the totals
// of each currency ("Cari Hesap Mizanı").
int runSuppliers(const QStringList &args)
{
    const Options options(args, {QStringLiteral("--site"), QStringLiteral("--date"),
                                 QStringLiteral("--currency"), QStringLiteral("--format"),
                                 QStringLiteral("--out")});
    if (!options.ok())
        return usage(options.error());
    // --date has no default: without it the run stops with a usage message before anything is
    // opened.
    if (!options.has(QStringLiteral("--date")))
        return usage(QStringLiteral("--date seçeneği eksik: rapor tarihini GG.AA.YYYY biçiminde "
                                    "verin."));
    QString error;
    const auto date = dateOption(options, QStringLiteral("--date"), error);
    if (!date)
        return usage(error);
    const auto target = reportTarget(options, error);
    if (!target)
        return usage(error);

    ReportSite site;
    int exitCode = kExitOk;
    // Options are checked before this call, so a bad --date or --format never opens the site.
    const auto currency = openSupplierSite(options, site, exitCode);
    if (!currency)
        return exitCode;

    SupplierBalanceQuery query;
    query.reportDate = *date;
    query.currency = *currency;
    const ResultOf<SupplierBalances> built = loadSupplierBalances(site.db(), query);
    if (!built) {
        printMessage(built.message());
        return kExitFailed;
    }
    // balances refers into built, a local that lives until the function returns, so the reference
    // and the lambdas capturing it stay valid during deliverReport.
    const SupplierBalances &balances = built.value();
    return deliverReport(
        *target, [&] { return supplierBalancesCsv(balances); },
        [&](const QString &path) {
            return writeSupplierBalancesSheet(path, balances, site.letterhead(),
                                              QDate::currentDate());
        },
        [&](const QDateTime &printed) {
            // The pdf takes the print time that deliverReport gives, while the sheet above is
            // dated with today's date.
            return supplierBalancesReport(balances, site.letterhead(), printed);
        });
}

} // namespace

Command suppliersCommand()
{
    return {QStringLiteral("suppliers"),
            QStringLiteral("--date GG.AA.YYYY [--currency PB|Hepsi] [--format csv|xlsx|pdf] "
                           "[--out DOSYA]"),
            QStringLiteral("Cari hesap mizanı (--site ile seçilen site): rapor tarihine kadar "
                           "her firmanın para birimine göre borç, alacak ve bakiyesi, para "
                           "birimi toplamlarıyla."),
            runSuppliers};
}

} // namespace dalvira::cli
