#include "CliCommand.h"
#include "ReportOutput.h"
#include "book/reports/BookSummary.h"
#include "book/reports/BookSummaryCsv.h"
#include "book/reports/BookSummaryExport.h"

namespace dalvira::cli {

namespace {

const QStringList &valueOptions()
{
    static const QStringList names = {QStringLiteral("--site"), QStringLiteral("--from"),
                                      QStringLiteral("--to"), QStringLiteral("--format"),
                                      QStringLiteral("--out")};
    return names;
}

// The summary the "Raporlama" screen prepares for the period, with its "Virman Hariç" and
// "Devirleri Yıllık Al" choices.
int runBookSummary(const QStringList &arguments)
{
    QStringList args = arguments;
    BookSummarySettings settings;
    settings.excludeTransfers = takeFlag(args, QStringLiteral("--no-virman"), valueOptions());
    settings.yearlyCarry = takeFlag(args, QStringLiteral("--yearly-carry"), valueOptions());
    const Options options(args, valueOptions());
    if (!options.ok())
        return usage(options.error());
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
            return bookSummaryReport(summary, site.letterhead(), printed);
        });
}

} // namespace

Command bookSummaryCommand()
{
    return {QStringLiteral("book-summary"),
            QStringLiteral("--from GG.AA.YYYY --to GG.AA.YYYY [--no-virman] [--yearly-carry] "
                           "[--format csv|xlsx|pdf] [--out DOSYA]"),
            QStringLiteral("İşletme defteri gelir ve gider özeti (--site ile seçilen site): "
                           "türlere göre gelirler ve giderler, ödeme şekilleri tablosu, dönem ve "
                           "devir kar/zararı."),
            runBookSummary};
}

} // namespace dalvira::cli
