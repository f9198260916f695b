/*
 * Registers the supplier-statement command, which prints one supplier's ledger for a period. Its
 * run checks every option before the site is opened, then loads the panel for the code, period and
 * currency. When the period has no movement, it fills in the supplier's name from the supplier's
 * card. It then hands deliverReport one producer for each of the csv, xlsx and pdf outputs.
 */
#include "CliCommand.h"
#include "ReportOutput.h"
#include "SupplierOptions.h"
#include "suppliers/SupplierChoice.h"
#include "suppliers/ledger/SupplierLedger.h"
#include "suppliers/ledger/SupplierLedgerReports.h"
#include "suppliers/ledger/SupplierLedgerSheets.h"

namespace dalvira::cli {

namespace {

// One supplier's movements of the period with the carry-over and the running balance
// ("Cari Hesap Detay Muavin").
int runSupplierStatement(const QStringList &args)
{
    const Options options(args, {QStringLiteral("--site"), QStringLiteral("--supplier"),
                                 QStringLiteral("--from"), QStringLiteral("--to"),
                                 QStringLiteral("--currency"), QStringLiteral("--format"),
                                 QStringLiteral("--out")});
    if (!options.ok())
        return usage(options.error());
    if (!options.has(QStringLiteral("--supplier")))
        return usage(QStringLiteral("--supplier seçeneği eksik: firmanın cari kodunu verin."));
    // The code is trimmed, so " S01 " and "S01" ask for the same supplier.
    const QString code = options.value(QStringLiteral("--supplier")).trimmed();
    QString error;
    const auto period = periodOption(options, error);
    if (!period)
        return usage(error);
    const auto target = reportTarget(options, error);
    if (!target)
        return usage(error);

    ReportSite site;
    int exitCode = kExitOk;
    const auto currency = openSupplierSite(options, site, exitCode);
    if (!currency)
        return exitCode;

    // The panel is loaded even when no card has this code; an empty name in the result is what
    // sends the run to the card lookup below.
    const ResultOf<SupplierPanel> built =
        loadSupplierPanel(site.db(), {code, period->from, period->to, *currency});
    if (!built) {
        printMessage(built.message());
        return kExitFailed;
    }
    SupplierPanel panel = built.value();
    if (panel.name.isEmpty()) {
        // No movement at all: a card with that code still gives its (empty) statement.
        const auto card = findSupplierByCode(site.db(), code);
        // The lookup can fail (a read error, kExitFailed with its message) or succeed with no
        // card; both end the run, the second with a not-found message.
        if (!card) {
            printMessage(card.message());
            return kExitFailed;
        }
        if (!card.value()) {
            printMessage(QStringLiteral("%1 kodlu cari hesap bulunamadı.").arg(code));
            return kExitFailed;
        }
        panel.name = card.value()->name;
    }
    // The producers capture panel and site by reference, and both live until deliverReport
    // returns. The sheet is dated today; the pdf gets the print time that deliverReport passes in.
    return deliverReport(
        *target, [&] { return supplierPanelCsv(panel); },
        [&](const QString &path) {
            return writeSupplierPanelSheet(path, panel, site.letterhead(), QDate::currentDate());
        },
        [&](const QDateTime &printed) {
            return supplierDetailReport(panel, site.letterhead(), printed,
                                        SupplierReportKind::Detail);
        });
}

} // namespace

Command supplierStatementCommand()
{
    return {QStringLiteral("supplier-statement"),
            QStringLiteral("--supplier KOD --from GG.AA.YYYY --to GG.AA.YYYY [--currency PB|Hepsi] "
                           "[--format csv|xlsx|pdf] [--out DOSYA]"),
            QStringLiteral("Firma cari hesap hareketleri (--site ile seçilen site): dönem "
                           "hareketleri devir, yürüyen bakiye ve toplamlarıyla."),
            runSupplierStatement};
}

} // namespace dalvira::cli
