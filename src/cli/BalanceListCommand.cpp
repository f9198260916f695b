/*
 * Implements the "balance-list" command. It turns the list kind, the report date, an optional
 * holder role and the --debtors flag into BalanceListSettings, and rejects combinations that the
 * screen would handle differently. Only then does it open the site, build the list and hand it to
 * deliverReport for CSV, sheet or PDF output. Every option check runs before the site is opened,
 * so a usage error never reaches the data.
 */
#include "CliCommand.h"
#include "ReportOutput.h"
#include "balances/BalanceList.h"
#include "balances/BalanceListCsv.h"
#include "balances/BalanceListExport.h"
#include "balances/BalanceListPrintout.h"
#include "common/TextHelpers.h"

namespace dalvira::cli {

namespace {

// The options that take a value, given both to takeFlag and to Options. The function-local static
// list is built once.
const QStringList &valueOptions()
{
    static const QStringList names = {QStringLiteral("--site"),   QStringLiteral("--kind"),
                                      QStringLiteral("--date"),   QStringLiteral("--role"),
                                      QStringLiteral("--format"), QStringLiteral("--out")};
    return names;
}

// The list kind by its number (1 to 6) or by the caption of its choice on the screen.
std::optional<BalanceListKind> kindOption(const QString &text)
{
    // A numeric text goes to balanceKindFromNumber, which decides which numbers are valid. Any
    // other text is matched against the choice captions. captions is filled in the order of
    // kAllBalanceListKinds, so the index of the matched caption picks the kind at the same
    // position.
    bool number = false;
    const int value = text.trimmed().toInt(&number);
    if (number)
        return balanceKindFromNumber(value);
    QStringList captions;
    for (BalanceListKind kind : kAllBalanceListKinds)
        captions << balanceKindChoiceCaption(kind);
    const auto caption = findChoice(captions, text);
    if (!caption)
        return std::nullopt;
    return kAllBalanceListKinds[captions.indexOf(*caption)];
}

// The same list as the screen builds with these settings: the balance list screen, its
// report date, list kind, holder role and "Sadece Borçlular".
int runBalanceList(const QStringList &arguments)
{
    // The copy lets takeFlag remove --debtors from the arguments before Options parses the rest.
    QStringList args = arguments;
    const bool onlyDebtors = takeFlag(args, QStringLiteral("--debtors"), valueOptions());
    const Options options(args, valueOptions());
    if (!options.ok())
        return usage(options.error());

    BalanceListSettings settings;
    // --kind and --date are both required, and each missing option gives its own usage message.
    if (!options.has(QStringLiteral("--kind")))
        return usage(QStringLiteral("--kind seçeneği eksik: liste türünü 1 ile 6 arasında bir "
                                    "sayı olarak verin."));
    const auto kind = kindOption(options.value(QStringLiteral("--kind")));
    if (!kind)
        return usage(QStringLiteral("Bilinmeyen liste türü: %1 (1 ile 6 arasında bir sayı "
                                    "olmalı).")
                         .arg(options.value(QStringLiteral("--kind"))));
    settings.kind = *kind;
    if (!options.has(QStringLiteral("--date")))
        return usage(QStringLiteral("--date seçeneği eksik: rapor tarihini GG.AA.YYYY "
                                    "biçiminde verin."));
    QString error;
    const auto date = dateOption(options, QStringLiteral("--date"), error);
    if (!date)
        return usage(error);
    settings.reportDate = *date;
    if (options.has(QStringLiteral("--role"))) {
        const auto caption =
            findChoice(holderRoleCaptions(), options.value(QStringLiteral("--role")));
        // The role must first match a caption through findChoice and then convert. A failure at
        // either step gives the same message, which lists every caption.
        const auto role = caption ? holderRoleFromCaption(*caption) : std::nullopt;
        if (!role)
            return usage(QStringLiteral("Bilinmeyen hesap sahibi: %1 (%2 olmalı).")
                             .arg(options.value(QStringLiteral("--role")),
                                  holderRoleCaptions().join(QStringLiteral(", "))));
        settings.role = *role;
    }
    // The pivots of kinds 5 and 6 have no remaining-debt column to filter on; the screen then
    // shows another list, which a script would not expect.
    if (onlyDebtors && isTypePivotKind(settings.kind))
        return usage(QStringLiteral("--debtors yalnız 1, 2, 3 ve 4 numaralı listelerde "
                                    "kullanılabilir."));
    settings.onlyDebtors = onlyDebtors;
    const auto target = reportTarget(options, error);
    if (!target)
        return usage(error);
    // PDF is rejected for kinds that have no printout. This check can only run once both the kind
    // and the target have been read.
    if (target->format == ReportFormat::Pdf && !hasBalancePrintout(settings.kind))
        return usage(QStringLiteral("5 ve 6 numaralı listelerin yazdırılmış hali yoktur: --format "
                                    "pdf yalnız 1, 2, 3 ve 4 numaralı listelerde "
                                    "kullanılabilir."));
    // The printout sums its own rows: the list is built without its total rows, as the
    // screen prints it.
    settings.includeTotals = target->format != ReportFormat::Pdf;

    ReportSite site;
    // openForCommand yields an exit code only on failure, and that code is returned unchanged.
    if (const auto failed = site.openForCommand(options))
        return *failed;
    BalanceList list;
    // The list is built only after every option has been accepted.
    if (Result r = buildBalanceList(site.db(), settings, list); !r) {
        printMessage(r.message());
        return kExitFailed;
    }

    // One builder is passed for each format: the CSV text, a sheet written to a path, and a
    // printout stamped with its print time.
    return deliverReport(
        *target, [&] { return balanceListCsv(list); },
        [&](const QString &path) {
            return writeBalanceListExport(path, list, settings.currency, site.letterhead());
        },
        [&](const QDateTime &printed) {
            // When balanceListReport gives no report, an empty Report is delivered instead.
            return balanceListReport(list, settings.currency, site.letterhead(), printed)
                .value_or(Report());
        });
}

} // namespace

// Pairs the command name, its usage line and its help text with runBalanceList.
Command balanceListCommand()
{
    return {QStringLiteral("balance-list"),
            QStringLiteral("--kind 1-6 --date GG.AA.YYYY [--role Hepsi|Evsahibi|Oturan|\"Eski "
                           "Sahibi\"|\"Eski Oturan\"] [--debtors] [--format csv|xlsx|pdf] "
                           "[--out DOSYA]"),
            QStringLiteral("Üye borç alacak ve bakiye listesi (--site ile seçilen site): ekrandaki "
                           "altı liste türünden biri, rapor tarihine kadarki hareketlerle."),
            runBalanceList};
}

} // namespace dalvira::cli
