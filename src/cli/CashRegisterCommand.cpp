#include "CliCommand.h"
#include "ReportOutput.h"
#include "book/ChoiceEntries.h"
#include "cash/register/CashRegister.h"
#include "cash/register/CashRegisterCsv.h"

namespace dalvira::cli {

namespace {

const QStringList &valueOptions()
{
    static const QStringList names = {QStringLiteral("--site"),     QStringLiteral("--from"),
                                      QStringLiteral("--to"),       QStringLiteral("--method"),
                                      QStringLiteral("--currency"), QStringLiteral("--format"),
                                      QStringLiteral("--out")};
    return names;
}

// An option's value, "Hepsi" (any case) meaning no condition, like a missing option.
std::optional<QString> filterOption(const Options &options, const QString &name)
{
    if (!options.has(name))
        return std::nullopt;
    const QString value = options.value(name).trimmed();
    if (value.compare(kAllEntry, Qt::CaseInsensitive) == 0)
        return std::nullopt;
    return value;
}

// The daily cash register of the period: one line per day, currency and payment method.
int runCashRegister(const QStringList &args)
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
    if (target->format != ReportFormat::Csv)
        return usage(QStringLiteral("Günlük kasa listesi yalnız CSV olarak yazılır: --format "
                                    "csv verin."));
    CashRegisterFilter filter;
    filter.method = filterOption(options, QStringLiteral("--method"));
    filter.currency = filterOption(options, QStringLiteral("--currency"));

    ReportSite site;
    if (const auto failed = site.openForCommand(options))
        return *failed;
    const ResultOf<CashRegister> built =
        buildCashRegister(site.db(), period->from, period->to, filter);
    if (!built) {
        printMessage(built.message());
        return kExitFailed;
    }
    return finishReport(*target, writeCsv(*target, cashRegisterCsv(built.value())));
}

} // namespace

Command cashRegisterCommand()
{
    return {QStringLiteral("cash-register"),
            QStringLiteral("--from GG.AA.YYYY --to GG.AA.YYYY [--method ÖDEME_ŞEKLİ] "
                           "[--currency PB] [--format csv] [--out DOSYA]"),
            QStringLiteral("Günlük kasa (--site ile seçilen site): dönemin her günü için para "
                           "birimi ve ödeme şekline göre gün başı, giren, çıkan ve gün sonu kasa "
                           "mevcudu."),
            runCashRegister};
}

} // namespace dalvira::cli
