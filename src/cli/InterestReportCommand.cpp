/*
 * Builds a site's interest list by average maturity for a period and writes it as CSV or xlsx.
 * runInterestReport checks every option before opening the site. It then reads the site's monthly
 * rate, builds the report, and hands deliverReport two writers: one gives CSV text and one writes
 * the spreadsheet file.
 */
#include "CliCommand.h"
#include "ReportOutput.h"
#include "interest/InterestTable.h"
#include "interest/report/InterestReport.h"
#include "interest/report/InterestReportExport.h"

namespace dalvira::cli {

namespace {

const QStringList &valueOptions()
{
    // One static list shared by every call; Options refuses any name outside it.
    static const QStringList names = {QStringLiteral("--site"),     QStringLiteral("--from"),
                                      QStringLiteral("--to"),       QStringLiteral("--types"),
                                      QStringLiteral("--currency"), QStringLiteral("--format"),
                                      QStringLiteral("--out")};
    return names;
}

// "Hepsi" (any case) and an empty name both mean every type.
QString typeChoice(const QString &text)
{
    // Whitespace is trimmed first, so " hepsi " and "" both give an empty name, which the settings
    // read as every type.
    const QString name = text.trimmed();
    return name.compare(QStringLiteral("Hepsi"), Qt::CaseInsensitive) == 0 ? QString() : name;
}

// The list the interest screen shows for these dates: --from is the carry-over date, --to the
// calculation date, --currency the balance list's currency restriction, --types the
// interest-bearing type and, after a comma, the type the interest is booked under.
int runInterestReport(const QStringList &args)
{
    const Options options(args, valueOptions());
    if (!options.ok())
        return usage(options.error());
    QString error;
    const auto period = periodOption(options, error);
    if (!period)
        return usage(error);
    const auto target = reportTarget(options, error);
    if (!target)
        return usage(error);
    // PDF is a usage error, since deliverReport is given only a CSV writer and a spreadsheet
    // writer.
    if (target->format == ReportFormat::Pdf)
        return usage(QStringLiteral("Faiz listesinin çıktısı yok: --format csv ya da xlsx "
                                    "verin."));

    InterestReportSettings settings;
    settings.carryOverDate = period->from;
    settings.calculationDate = period->to;
    if (options.has(QStringLiteral("--currency")))
        settings.currency = options.value(QStringLiteral("--currency")).trimmed();
    if (options.has(QStringLiteral("--types"))) {
        // Splits on every comma: "Aidat,Faiz" sets the interest-bearing type Aidat and the
        // interest type Faiz; "Aidat" sets only the first; "a,b,c" has three parts and is refused.
        const QStringList types = options.value(QStringLiteral("--types")).split(QLatin1Char(','));
        if (types.size() > 2)
            return usage(QStringLiteral("--types en çok iki gelir türü alır: faiz hesaplanacak "
                                        "tür ve hesaplanmış faizin türü, virgülle ayrılmış."));
        settings.interestBearingType = typeChoice(types.at(0));
        if (types.size() == 2)
            settings.interestType = typeChoice(types.at(1));
    }

    // The site is opened only after all options have passed.
    ReportSite site;
    if (const auto failed = site.openForCommand(options))
        return *failed;
    // The rate comes from the opened site's storage by its letterhead code; a non-empty warning
    // about it is printed but does not stop the run.
    const ResultOf<double> rate = siteMonthlyRate(site.storage(), site.letterhead().siteCode);
    if (!rate) {
        printMessage(rate.message());
        return kExitFailed;
    }
    settings.monthlyRate = *rate;
    if (const QString warning = interestRateWarning(settings.monthlyRate); !warning.isEmpty())
        printMessage(warning);

    InterestReport report;
    if (Result r = buildInterestReport(site.db(), settings, report); !r) {
        printMessage(r.message());
        return kExitFailed;
    }
    // The first writer returns the CSV text; the second writes the spreadsheet at the given path
    // with the site's letterhead.
    return deliverReport(
        *target, [&] { return interestReportCsv(report); },
        [&](const QString &path) {
            return writeInterestReportExport(path, report, site.letterhead());
        },
        {});
}

} // namespace

Command interestReportCommand()
{
    return {QStringLiteral("interest-report"),
            QStringLiteral("--from GG.AA.YYYY --to GG.AA.YYYY [--currency PB] [--types "
                           "\"GELİR TÜRÜ[,FAİZİN GELİR TÜRÜ]\"] [--format csv|xlsx] [--out DOSYA]"),
            QStringLiteral("Ortalama vadeye göre faiz listesi (--site ile seçilen site): devir "
                           "tarihi --from, hesap tarihi --to."),
            runInterestReport};
}

} // namespace dalvira::cli
