/*
 * Implements the "book-movements" command. It reads the period, an optional payment method and the
 * output target, and checks all of them before the site is opened. It then builds MethodMovements
 * from the site's database and delivers it as CSV, sheet or printout.
 */
#include "CliCommand.h"
#include "ReportOutput.h"
#include "book/reports/MethodMovements.h"
#include "book/reports/MethodMovementsPrint.h"

namespace dalvira::cli {

namespace {

const QStringList &valueOptions()
{
    static const QStringList names = {QStringLiteral("--site"),   QStringLiteral("--from"),
                                      QStringLiteral("--to"),     QStringLiteral("--method"),
                                      QStringLiteral("--format"), QStringLiteral("--out")};
    return names;
}

// "Hareket Raporu" of one payment method, or of every method without --method.
int runBookMovements(const QStringList &args)
{
    const Options options(args, valueOptions());
    if (!options.ok())
        return usage(options.error());
    QString error;
    const auto period = periodOption(options, error);
    if (!period)
        return usage(error);
    // --method is trimmed. Without it, method stays nullopt, which is different from an empty
    // string given as --method.
    std::optional<QString> method;
    if (options.has(QStringLiteral("--method")))
        method = options.value(QStringLiteral("--method")).trimmed();
    const auto target = reportTarget(options, error);
    if (!target)
        return usage(error);

    ReportSite site;
    if (const auto failed = site.openForCommand(options))
        return *failed;
    const ResultOf<MethodMovements> built =
        buildMethodMovements(site.db(), period->from, period->to, method);
    if (!built) {
        printMessage(built.message());
        return kExitFailed;
    }
    // The lambdas capture this reference, which stays valid because built lives until
    // deliverReport returns.
    const MethodMovements &movements = built.value();
    return deliverReport(
        *target, [&] { return methodMovementsCsv(movements); },
        [&](const QString &path) {
            return writeMethodMovementsExport(path, movements, site.letterhead());
        },
        [&](const QDateTime &printed) {
            return methodMovementsReport(movements, site.letterhead(), printed);
        });
}

} // namespace

// Pairs the command name, its usage line and its help text with runBookMovements.
Command bookMovementsCommand()
{
    return {QStringLiteral("book-movements"),
            QStringLiteral("--from GG.AA.YYYY --to GG.AA.YYYY [--method ÖDEME_ŞEKLİ] "
                           "[--format csv|xlsx|pdf] [--out DOSYA]"),
            QStringLiteral("Ödeme şeklinin hareket raporu (--site ile seçilen site): dönem başı "
                           "bakiyesi, dönemin gelir ve gider satırları yürüyen bakiyeyle ve "
                           "toplamlar; --method olmadan bütün ödeme şekilleri."),
            runBookMovements};
}

} // namespace dalvira::cli
