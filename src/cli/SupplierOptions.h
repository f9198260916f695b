#pragma once

#include "CliCommand.h"
#include "ReportOutput.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace dalvira::cli {

// --currency of the supplier commands: an entry of the ledger's currency list ("Hepsi", "TL",
// the installation's currencies) in the list's own spelling; without the option "Hepsi".
// nullopt with exitCode set (after the message) for an unknown currency or an unreadable list.
std::optional<QString> supplierCurrencyOption(const Options &options, int &exitCode);

// Opens the site of --site and reads --currency; nullopt with exitCode set (after the message)
// when either fails.
std::optional<QString> openSupplierSite(const Options &options, ReportSite &site, int &exitCode);

} // namespace dalvira::cli
