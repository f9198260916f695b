/*
 * Implements statement: the account movements of a flat, a holder, or a holder within a flat, over
 * a period. The command line is checked fully before the site opens. After opening, the currency
 * and type choices are read into the StatementFilter and the flat is confirmed. loadStatement then
 * fills a Statement that deliverReport hands to the CSV, spreadsheet or PDF builder.
 */
#include "CliCommand.h"
#include "ReportOutput.h"
#include "StatementOptions.h"
#include "book/ChoiceEntries.h"
#include "book/TransactionTypes.h"
#include "book/TypeChoices.h"
#include "cash/ReferenceChoices.h"
#include "cash/ReferenceList.h"
#include "common/Formats.h"
#include "common/TextHelpers.h"
#include "flats/FlatRegister.h"
#include "ledger/Statement.h"
#include "ledger/StatementCsv.h"
#include "ledger/StatementExport.h"
#include "ledger/StatementPrintouts.h"

namespace dalvira::cli {

namespace {

const QStringList &valueOptions()
{
    static const QStringList names = {
        QStringLiteral("--site"), QStringLiteral("--flat"),   QStringLiteral("--holder"),
        QStringLiteral("--from"), QStringLiteral("--to"),     QStringLiteral("--currency"),
        QStringLiteral("--type"), QStringLiteral("--format"), QStringLiteral("--out")};
    return names;
}

bool hasMovements(const QSqlDatabase &db, const StatementSelection &selection)
{
    // Only the selection is set on the query; the result is true when the debit or the credit sum
    // is non-zero, so entries that net to zero still count as movement.
    BalanceQuery query;
    query.selection = selection;
    const LedgerSums sums = sumLedger(db, query);
    return !sums.debit.isZero() || !sums.credit.isZero();
}

int runStatement(const QStringList &args)
{
    const Options options(args, valueOptions());
    if (!options.ok())
        return usage(options.error());

    const bool byFlat = options.has(QStringLiteral("--flat"));
    const bool byHolder = options.has(QStringLiteral("--holder"));
    // Giving neither option is a usage error; the three allowed combinations map to holderInFlat,
    // wholeFlat and ofHolder below.
    if (!byFlat && !byHolder)
        return usage(QStringLiteral("Hesap seçilmedi: --flat DAİRE_NO, --holder \"AD SOYAD\" ya "
                                    "da ikisini birden verin."));
    int flatNumber = 0;
    if (byFlat) {
        bool number = false;
        // The number is parsed from trimmed text and must be positive, as in the notice command.
        flatNumber = options.value(QStringLiteral("--flat")).trimmed().toInt(&number);
        if (!number || flatNumber <= 0)
            return usage(QStringLiteral("Daire numarası hatalı: %1")
                             .arg(options.value(QStringLiteral("--flat"))));
    }
    const QString holder = byHolder ? options.value(QStringLiteral("--holder")) : QString();
    if (byHolder && holder.trimmed().isEmpty())
        return usage(QStringLiteral("--holder ile hesap sahibinin adını ve soyadını verin."));
    const StatementSelection selection = byFlat && byHolder
                                             ? StatementSelection::holderInFlat(holder, flatNumber)
                                         : byFlat ? StatementSelection::wholeFlat(flatNumber)
                                                  : StatementSelection::ofHolder(holder);

    if (!options.has(QStringLiteral("--to")))
        return usage(QStringLiteral("--to seçeneği eksik: rapor tarihini GG.AA.YYYY biçiminde "
                                    "verin."));
    QString error;
    StatementFilter filter;
    const auto reportDate = dateOption(options, QStringLiteral("--to"), error);
    if (!reportDate)
        return usage(error);
    filter.reportDate = *reportDate;
    // The screen starts on the first day of the year; of the report date's year here, so that a
    // past year's statement does not begin after its own report date.
    filter.firstDay = QDate(reportDate->year(), 1, 1);
    // --from overrides that default; otherwise a report date anywhere in a year starts the
    // statement on the first of January of that year.
    if (options.has(QStringLiteral("--from"))) {
        const auto firstDay = dateOption(options, QStringLiteral("--from"), error);
        if (!firstDay)
            return usage(error);
        filter.firstDay = *firstDay;
    }
    // Equal dates pass, so a one-day statement is allowed.
    if (filter.firstDay > filter.reportDate)
        return usage(QStringLiteral("İlk tarih (%1) rapor tarihinden (%2) sonra olamaz.")
                         .arg(formatDate(filter.firstDay), formatDate(filter.reportDate)));
    const auto target = reportTarget(options, error);
    if (!target)
        return usage(error);

    ReportSite site;
    if (const auto failed = site.openForCommand(options))
        return *failed;
    // HomeFirstWithAll lets the statement take the all-currencies choice that the notice refuses;
    // it is read right after the site opens, ahead of the type choice that needs site.db().
    if (const int code = readCurrencyChoice(options, CurrencyListKind::HomeFirstWithAll, filter);
        code != kExitOk)
        return code;
    if (const int code = readTypeChoice(options, site.db(), filter); code != kExitOk)
        return code;
    try {
        // The flat check runs only with --flat, because a holder-only selection has no number to
        // check.
        if (byFlat && !FlatRegister(site.db()).isKnown(flatNumber).value()) {
            printMessage(QStringLiteral("%1 numaralı daire bulunamadı.").arg(flatNumber));
            return kExitFailed;
        }
        // A mistyped name gives an empty statement, which is also right for a new holder:
        // say so, without failing.
        if (byHolder && !hasMovements(site.db(), selection))
            printMessage(
                QStringLiteral("Uyarı: \"%1\" hesabında hiç hareket yok.").arg(selection.title()));
    } catch (const OperationError &e) {
        printMessage(e.message());
        return kExitFailed;
    }

    Statement statement;
    // Load failures are printed and give kExitFailed, unlike the usage codes of the checks above.
    if (Result r = loadStatement(site.db(), selection, filter, statement); !r) {
        printMessage(r.message());
        return kExitFailed;
    }
    // Each lambda captures statement and site by reference, and only the one for the target's
    // format is called.
    return deliverReport(
        *target, [&] { return statementCsv(statement); },
        [&](const QString &path) {
            return writeStatementExport(path, statement, site.letterhead());
        },
        [&](const QDateTime &printed) {
            return statementMovementReport(statement, site.letterhead(), printed);
        });
}

} // namespace

Command statementCommand()
{
    return {QStringLiteral("statement"),
            QStringLiteral("(--flat NO | --holder \"AD SOYAD\" | --flat NO --holder \"AD SOYAD\") "
                           "[--from GG.AA.YYYY] --to GG.AA.YYYY [--currency TL|USD|…|Hepsi] "
                           "[--type TÜR|Hepsi] [--format csv|xlsx|pdf] [--out DOSYA]"),
            QStringLiteral("Üye hesap hareketleri (--site ile seçilen site): dairenin, kişinin ya "
                           "da dairedeki kişinin dönem hareketleri, devir ve toplamlarıyla."),
            runStatement};
}

} // namespace dalvira::cli
