#pragma once

#include "CliCommand.h"
#include "cash/ReferenceChoices.h"
#include "ledger/Statement.h"

#include <QSqlDatabase>

namespace dalvira::cli {

// --currency names an entry of the screen's currency list of that kind ("TL", the
// installation's currencies, "Hepsi" where the list has it) and is used in the list's own
// spelling ("usd" filters and prints as "USD"); anything else would give an all-zero statement
// that looks like a true one. Without the option the filter keeps its currency. Gives an exit
// code (kExitOk to go on).
int readCurrencyChoice(const Options &options, CurrencyListKind kind, StatementFilter &filter);

// --type names "Hepsi" or one of the site's transaction types, in full or cut short as the
// screen's list shows it.
int readTypeChoice(const Options &options, const QSqlDatabase &db, StatementFilter &filter);

} // namespace dalvira::cli
