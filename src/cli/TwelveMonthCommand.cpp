/*
 * Registers the twelve-month command, which builds the twelve-month report for a date and writes
 * it as csv or xlsx. The run fills TwelveMonthSettings from --date, --kind and --currency and
 * checks the output target. Only then does it open the site and build the report. deliverReport
 * gets no pdf producer, so pdf is refused before the site is opened.
 */
#include "CliCommand.h"
#include "ReportOutput.h"
#include "balances/twelve/TwelveMonthReport.h"
#include "balances/twelve/TwelveMonthSheet.h"

namespace dalvira::cli {

namespace {

// One list made on first use and kept for the life of the program; every call returns a reference
// to that same object.
const QStringList &valueOptions()
{
    static const QStringList names = {QStringLiteral("--site"),   QStringLiteral("--date"),
                                      QStringLiteral("--kind"),   QStringLiteral("--currency"),
                                      QStringLiteral("--format"), QStringLiteral("--out")};
    return names;
}

// Builds the hint shown for a wrong --kind: each kind's number and caption, joined with ", ". A
// kind whose int value is 2 gives 2 "its caption".
QString kindChoices()
{
    QStringList choices;
    for (TwelveMonthKind kind : kAllTwelveMonthKinds)
        choices << QStringLiteral("%1 \"%2\"").arg(int(kind)).arg(twelveMonthKindCaption(kind));
    return choices.join(QStringLiteral(", "));
}

// The report the twelve-month screen shows for this date: --date is its "Hesap Tarihi" (any day
// of the report's last month), --kind one of its four choices ("Genel Daire Raporu" when not
// given), --currency the balance list's currency restriction.
int runTwelveMonth(const QStringList &args)
{
    const Options options(args, valueOptions());
    if (!options.ok())
        return usage(options.error());

    TwelveMonthSettings settings;
    if (!options.has(QStringLiteral("--date")))
        return usage(QStringLiteral("--date seçeneği eksik: hesap tarihini GG.AA.YYYY "
                                    "biçiminde verin."));
    QString error;
    const auto date = dateOption(options, QStringLiteral("--date"), error);
    if (!date)
        return usage(error);
    settings.reportDate = *date;
    // Without --kind, the kind stays as TwelveMonthSettings sets it.
    if (options.has(QStringLiteral("--kind"))) {
        const auto kind = twelveMonthKindFrom(options.value(QStringLiteral("--kind")));
        if (!kind)
            return usage(QStringLiteral("Bilinmeyen rapor türü: %1 (%2 olmalı).")
                             .arg(options.value(QStringLiteral("--kind")), kindChoices()));
        settings.kind = *kind;
    }
    // The currency is only trimmed and is not checked against any list, unlike in the supplier
    // commands.
    if (options.has(QStringLiteral("--currency")))
        settings.currency = options.value(QStringLiteral("--currency")).trimmed();
    const auto target = reportTarget(options, error);
    if (!target)
        return usage(error);
    // Pdf is refused here because the delivery below passes an empty pdf producer.
    if (target->format == ReportFormat::Pdf)
        return usage(QStringLiteral("Aylık hareket raporunun çıktısı yok: --format csv ya da "
                                    "xlsx verin."));

    ReportSite site;
    if (const auto failed = site.openForCommand(options))
        return *failed;
    TwelveMonthReport report;
    if (Result r = buildTwelveMonthReport(site.db(), settings, report); !r) {
        printMessage(r.message());
        return kExitFailed;
    }
    return deliverReport(
        *target, [&] { return twelveMonthCsv(report); },
        [&](const QString &path) {
            return writeTwelveMonthExport(path, report, site.letterhead());
        },
        {});
}

} // namespace

Command twelveMonthCommand()
{
    return {QStringLiteral("twelve-month"),
            QStringLiteral("--date GG.AA.YYYY [--kind 1-4] [--currency PB] [--format csv|xlsx] "
                           "[--out DOSYA]"),
            QStringLiteral("12 aylık üye aidat, ödeme hareket ve bakiye raporu (--site ile "
                           "seçilen site): tarihin ayı ve önceki on bir ay, öncesi devir olarak."),
            runTwelveMonth};
}

} // namespace dalvira::cli
