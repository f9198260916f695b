#pragma once

#include "CliCommand.h"
#include "ReportOutput.h"
#include "cash/register/CashRegister.h"

#include <QStringList>
#include <optional>

namespace dalvira::cli {

// The command line the cash commands share: --site, --from, --to, --method, --currency,
// --format and --out, with a missing filter or "Hepsi" (any case) meaning no condition.
struct CashCommandLine
{
    Period period;
    ReportTarget target;
    CashRegisterFilter filter;
};

// --site, --from, --to, --method, --currency, --format and --out.
const QStringList &cashValueOptions();

// Reads the cash command line and opens its site. On failure the reason is printed and
// exitCode set.
std::optional<CashCommandLine> readCashCommandLine(const QStringList &args, ReportSite &site,
                                                   int &exitCode);

// Writes a built report in the target's format (its CSV, its sheet or its printout), or prints
// why it could not be built; gives the exit code.
template <class T>
int deliverCashReport(const ReportTarget &target, const ResultOf<T> &built,
                      const std::function<QString(const T &)> &csv,
                      const std::function<Result(const QString &, const T &)> &sheet,
                      const std::function<Report(const T &, const QDateTime &)> &printout)
{
    if (!built) {
        printMessage(built.message());
        return kExitFailed;
    }
    const T &value = built.value();
    return deliverReport(
        target, [&] { return csv(value); }, [&](const QString &path) { return sheet(path, value); },
        [&](const QDateTime &printed) { return printout(value, printed); });
}

} // namespace dalvira::cli
