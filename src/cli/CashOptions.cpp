/*
 * Provides the argument handling that the cash commands share. readCashCommandLine first checks
 * the options, the period and the target, then opens the caller's ReportSite, and finally fills
 * the filter from --method and --currency. The caller keeps the opened site and uses it to build
 * its report.
 */
#include "CashOptions.h"

#include "book/ChoiceEntries.h"

namespace dalvira::cli {

namespace {

// Trimming happens before the comparison, so kAllEntry surrounded by spaces still means no filter.
std::optional<QString> filterOption(const Options &options, const QString &name)
{
    if (!options.has(name))
        return std::nullopt;
    const QString value = options.value(name).trimmed();
    if (value.compare(kAllEntry, Qt::CaseInsensitive) == 0)
        return std::nullopt;
    return value;
}

} // namespace

const QStringList &cashValueOptions()
{
    static const QStringList names = {QStringLiteral("--site"),     QStringLiteral("--from"),
                                      QStringLiteral("--to"),       QStringLiteral("--method"),
                                      QStringLiteral("--currency"), QStringLiteral("--format"),
                                      QStringLiteral("--out")};
    return names;
}

std::optional<CashCommandLine> readCashCommandLine(const QStringList &args, ReportSite &site,
                                                   int &exitCode)
{
    const Options options(args, cashValueOptions());
    CashCommandLine line;
    // The immediately invoked lambda returns the first usage error as text. An empty result means
    // the period and the target have already been stored in line.
    const QString error = [&] {
        if (!options.ok())
            return options.error();
        QString message;
        const auto period = periodOption(options, message);
        if (!period)
            return message;
        const auto target = reportTarget(options, message);
        if (!target)
            return message;
        line.period = *period;
        line.target = *target;
        return QString();
    }();
    if (!error.isEmpty()) {
        exitCode = usage(error);
        return std::nullopt;
    }
    // The site is opened only after the usage checks pass, and its failure code goes to exitCode
    // unchanged.
    if (const auto failed = site.openForCommand(options)) {
        exitCode = *failed;
        return std::nullopt;
    }
    // The filters are read last because they cannot fail; an absent option and kAllEntry both
    // leave the filter as nullopt.
    line.filter.method = filterOption(options, QStringLiteral("--method"));
    line.filter.currency = filterOption(options, QStringLiteral("--currency"));
    return line;
}

} // namespace dalvira::cli
