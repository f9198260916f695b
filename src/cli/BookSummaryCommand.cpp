/*
 * Implements the "book-summary" command. The --no-virman, --yearly-carry and --no-carried flags
 * are removed from the arguments first. Then the period, --table and the target are parsed, and
 * the summary is built from the site's database and delivered. --table and --no-carried affect
 * only the printout, while the CSV and the sheet are built from the whole summary.
 */
#include "CliCommand.h"
#include "ReportOutput.h"
#include "book/reports/BookDetailPrint.h"
#include "book/reports/BookSummary.h"
#include "book/reports/BookSummaryCsv.h"
#include "book/reports/BookSummaryExport.h"

namespace dalvira::cli {

namespace {

const QStringList &valueOptions()
{
    static const QStringList names = {QStringLiteral("--site"), QStringLiteral("--from"),
                                      QStringLiteral("--to"),   QStringLiteral("--format"),
                                      QStringLiteral("--out"),  QStringLiteral("--table")};
    return names;
}

// The summary the "Raporlama" screen prepares for the period, with its "Virman Hariç" and
// "Devirleri Yıllık Al" choices.
int runBookSummary(const QStringList &arguments)
{
    // A copy, because each takeFlag call removes its flag before Options sees the remaining
    // arguments.
    QStringList args = arguments;
    BookSummarySettings settings;
    settings.excludeTransfers = takeFlag(args, QStringLiteral("--no-virman"), valueOptions());
    settings.yearlyCarry = takeFlag(args, QStringLiteral("--yearly-carry"), valueOptions());
    // "Devirleri yazdır" unticked: the printout leaves the carried amounts out.
    const bool printCarried = !takeFlag(args, QStringLiteral("--no-carried"), valueOptions());
    const Options options(args, valueOptions());
    if (!options.ok())
        return usage(options.error());
    // The printed table: "Gider Özet Tablosu", "Gelir Özet Tablosu" or both side by side.
    std::optional<BookSide> table;
    // The value is compared after lowering its case. "ikisi" leaves table empty, the same as
    // omitting --table, and any other value is a usage error.
    if (options.has(QStringLiteral("--table"))) {
        const QString chosen = options.value(QStringLiteral("--table")).toLower();
        if (chosen == QLatin1String("gelir"))
            table = BookSide::Income;
        else if (chosen == QLatin1String("gider"))
            table = BookSide::Expense;
        else if (chosen != QLatin1String("ikisi"))
            return usage(QStringLiteral("--table gelir, gider ya da ikisi olmalı."));
    }
    QString error;
    const auto period = periodOption(options, error);
    if (!period)
        return usage(error);
    settings.from = period->from;
    settings.to = period->to;
    const auto target = reportTarget(options, error);
    if (!target)
        return usage(error);

    ReportSite site;
    if (const auto failed = site.openForCommand(options))
        return *failed;
    // The build uses only settings. table and printCarried are applied later, when the printout is
    // made.
    const ResultOf<BookSummary> built = buildBookSummary(site.db(), settings);
    if (!built) {
        printMessage(built.message());
        return kExitFailed;
    }
    const BookSummary &summary = built.value();
    return deliverReport(
        *target, [&] { return bookSummaryCsv(summary); },
        [&](const QString &path) {
            return writeBookSummaryExport(path, summary, site.letterhead());
        },
        [&](const QDateTime &printed) {
            // When a table is chosen, only that side is printed. Otherwise bookSummaryReport
            // prints both sides together.
            return table ? bookSideSummaryReport(summary, *table, site.letterhead(), printed,
                                                 printCarried)
                         : bookSummaryReport(summary, site.letterhead(), printed, printCarried);
        });
}

} // namespace

// Pairs the command name, its usage line and its help text with runBookSummary.
Command bookSummaryCommand()
{
    return {QStringLiteral("book-summary"),
            QStringLiteral("--from GG.AA.YYYY --to GG.AA.YYYY [--no-virman] [--yearly-carry] "
                           "[--table gelir|gider|ikisi] [--no-carried] "
                           "[--format csv|xlsx|pdf] [--out DOSYA]"),
            QStringLiteral("İşletme defteri gelir ve gider özeti (--site ile seçilen site): "
                           "türlere göre gelirler ve giderler, ödeme şekilleri tablosu, dönem ve "
                           "devir kar/zararı; --table ve --no-carried basılı tabloyu seçer."),
            runBookSummary};
}

} // namespace dalvira::cli
