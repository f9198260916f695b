/*
 * Turns the supplier commands' --currency into a checked entry of the currency list, after the
 * chosen site has been opened. Both functions report failure as nullopt with exitCode set. On
 * success exitCode is left untouched, so callers must start it at kExitOk.
 */
#include "SupplierOptions.h"

#include "book/ChoiceEntries.h"
#include "cash/ReferenceChoices.h"
#include "cash/ReferenceList.h"
#include "common/TextHelpers.h"

namespace dalvira::cli {

std::optional<QString> supplierCurrencyOption(const Options &options, int &exitCode)
{
    // Without the option the whole ledger is reported, with kAllEntry as the currency.
    if (!options.has(QStringLiteral("--currency")))
        return kAllEntry;
    ReferenceList currencies(ReferenceList::Kind::Currencies);
    if (Result r = currencies.load(); !r) {
        printMessage(r.message());
        exitCode = kExitFailed;
        return std::nullopt;
    }
    const QStringList known = currencyChoices(currencies.entries(), CurrencyListKind::AllFirst);
    const QString typed = options.value(QStringLiteral("--currency"));
    const auto currency = findChoice(known, typed);
    if (!currency) {
        // An unknown currency would give an empty list that looks like a true one.
        exitCode = usage(QStringLiteral("Bilinmeyen para birimi: %1. Bilinen değerler: %2.")
                             .arg(typed, known.join(QStringLiteral(", "))));
        return std::nullopt;
    }
    return *currency;
}

std::optional<QString> openSupplierSite(const Options &options, ReportSite &site, int &exitCode)
{
    // The site is opened first; when that fails, --currency is not read at all.
    if (const auto failed = site.openForCommand(options)) {
        exitCode = *failed;
        return std::nullopt;
    }
    return supplierCurrencyOption(options, exitCode);
}

} // namespace dalvira::cli
