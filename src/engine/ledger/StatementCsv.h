#pragma once

#include "ledger/Statement.h"

#include <QString>

namespace dalvira {

// The statement as CSV: the grid's columns with their cells as the screen shows them and the
// running balance after each movement, then a blank line and the three figure boxes ("Devir",
// "T.", "D.") in the screen's formats.
QString statementCsv(const Statement &statement);

} // namespace dalvira
