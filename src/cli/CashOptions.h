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

// Reads the cash command line and opens its site. The cash lists are written as CSV only:
// another format is refused with csvOnlyMessage. On failure the reason is printed and exitCode
// set.
std::optional<CashCommandLine> readCashCommandLine(const QStringList &args,
                                                   const QString &csvOnlyMessage, ReportSite &site,
                                                   int &exitCode);

// Writes the CSV of a built report, or prints why it could not be built; gives the exit code.
template <class T, class Csv>
int finishCashCsv(const ReportTarget &target, const ResultOf<T> &built, Csv csv)
{
    if (!built) {
        printMessage(built.message());
        return kExitFailed;
    }
    return finishReport(target, writeCsv(target, csv(built.value())));
}

} // namespace dalvira::cli
