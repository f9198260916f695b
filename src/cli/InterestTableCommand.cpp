/*
 * Builds a site's monthly interest table at a report date and writes it as CSV, xlsx or PDF.
 * runInterestTable takes --detail out of the arguments and checks the date, rounding, minimum
 * count and output target; only then does it open the site and read its monthly rate. The format
 * and --detail together choose the writer: CSV and xlsx give the summary, or with --detail every
 * account's lines, while PDF always prints every account's detail.
 */
#include "CliCommand.h"
#include "ReportOutput.h"
#include "interest/InterestTable.h"
#include "interest/InterestTableCsv.h"
#include "interest/table/InterestTableExport.h"
#include "interest/table/InterestTablePrintout.h"

#include <numeric>

namespace dalvira::cli {

namespace {

const QStringList &valueOptions()
{
    // Static list; --detail is not in it, so takeFlag must take it out before Options parses the
    // rest.
    static const QStringList names = {QStringLiteral("--site"),     QStringLiteral("--date"),
                                      QStringLiteral("--rounding"), QStringLiteral("--min-count"),
                                      QStringLiteral("--format"),   QStringLiteral("--out")};
    return names;
}

// A whole number of at least `lowest` and at most `highest`; nullopt for anything else.
std::optional<int> numberOption(const QString &text, int lowest, int highest)
{
    bool ok = false;
    // Trims before parsing, so " 2 " gives 2, while "1.5" or text fails toInt and gives nullopt.
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value < lowest || value > highest)
        return std::nullopt;
    return value;
}

// The table the monthly interest screen shows for the balance list of every flat at the report
// date, with the site's monthly rate, the rounding ("Yuvarla") and the minimum debt count ("AY").
int runInterestTable(const QStringList &arguments)
{
    QStringList args = arguments;
    const bool detail = takeFlag(args, QStringLiteral("--detail"), valueOptions());
    const Options options(args, valueOptions());
    if (!options.ok())
        return usage(options.error());

    InterestSettings settings;
    if (!options.has(QStringLiteral("--date")))
        return usage(QStringLiteral("--date seçeneği eksik: rapor tarihini GG.AA.YYYY "
                                    "biçiminde verin."));
    QString error;
    const auto date = dateOption(options, QStringLiteral("--date"), error);
    if (!date)
        return usage(error);
    settings.reportDate = *date;
    // --rounding sets the decimals to 0, 1 or 2; without it, InterestSettings keeps its default.
    if (options.has(QStringLiteral("--rounding"))) {
        const auto decimals = numberOption(options.value(QStringLiteral("--rounding")), 0, 2);
        if (!decimals)
            return usage(QStringLiteral("--rounding 0, 1 ya da 2 olmalı."));
        settings.decimals = *decimals;
    }
    if (options.has(QStringLiteral("--min-count"))) {
        // --min-count accepts 0 through 9999; without it, the default stays.
        const auto count = numberOption(options.value(QStringLiteral("--min-count")), 0, 9999);
        if (!count)
            return usage(QStringLiteral("--min-count 0 ya da daha büyük bir tam sayı olmalı."));
        settings.minimumCount = *count;
    }
    // The output target is checked before the site is opened, so a wrong --format or --out is a
    // usage error and the site is never opened.
    const auto target = reportTarget(options, error);
    if (!target)
        return usage(error);
    ReportSite site;
    if (const auto failed = site.openForCommand(options))
        return *failed;
    const ResultOf<double> rate = siteMonthlyRate(site.storage(), site.letterhead().siteCode);
    if (!rate) {
        printMessage(rate.message());
        return kExitFailed;
    }
    settings.monthlyRate = *rate;
    InterestTable table;
    if (Result r = buildInterestTable(site.db(), settings, table); !r) {
        printMessage(r.message());
        return kExitFailed;
    }
    // The warning is printed after the table is built and never stops the run.
    if (const QString warning = interestRateWarning(settings.monthlyRate); !warning.isEmpty())
        printMessage(warning);
    const QString siteName = site.letterhead().name;
    switch (target->format) {
    case ReportFormat::Csv:
        // CSV gives the summary, or the per-account detail with --detail.
        return finishReport(*target, writeCsv(*target, detail ? interestDetailCsv(table)
                                                              : interestSummaryCsv(table)));
    case ReportFormat::Xlsx: {
        if (!detail)
            return finishReport(*target, exportInterestSummary(target->path, table, siteName));
        // The detail spreadsheet of every listed account, one block after another.
        QList<int> all(table.accounts.size());
        // all holds every account index (three accounts give {0, 1, 2}), so exportInterestDetail
        // writes every listed account.
        std::iota(all.begin(), all.end(), 0);
        return finishReport(*target, exportInterestDetail(target->path, table, all, siteName));
    }
    // PDF ignores --detail and always prints the detail, given the current time.
    case ReportFormat::Pdf:
        // The printed detail of every listed account, each from a new page.
        return finishReport(*target, writeInterestDetailPdf(target->path, table, siteName,
                                                            QDateTime::currentDateTime()));
    }
    // Reached only for a format value outside the three cases.
    return kExitFailed;
}

} // namespace

Command interestTableCommand()
{
    return {QStringLiteral("interest-table"),
            QStringLiteral("--date GG.AA.YYYY [--rounding 0|1|2] [--min-count N] [--detail] "
                           "[--format csv|xlsx|pdf] [--out DOSYA]"),
            QStringLiteral("Aylık faiz hesaplama tablosu (--site ile seçilen site): kalan "
                           "bakiyenin en yeni borçlara düşen kısımlarının gecikme faizi; "
                           "--detail ile her dairenin borç satırları. xlsx: ekrandaki özetin "
                           "Excel'i, --detail ile her dairenin detay Excel'i; pdf: her dairenin "
                           "yazdırılan detayı."),
            runInterestTable};
}

} // namespace dalvira::cli
