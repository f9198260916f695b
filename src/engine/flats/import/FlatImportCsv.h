#pragma once

#include "flats/import/FlatImport.h"

#include <QString>

namespace dalvira {

// What the transfer stored, as the command line prints it: a line of captions (the import
// screen's), one line per flat in sheet order, then a line with the number of flats.
// With dryRun the words say what would be done.
QString flatImportCsv(const FlatImportOutcome &outcome, bool dryRun);

// The line for a sheet row left out for a missing owner name.
QString droppedFlatRowText(int sheetRow);

} // namespace dalvira
