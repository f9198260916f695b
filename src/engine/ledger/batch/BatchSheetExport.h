#pragma once

#include "common/Result.h"
#include "ledger/batch/BatchSheet.h"

#include <QString>

namespace dalvira {

class SheetWriter;

// "EXCEL'E AKTAR": the sheet's description in A1, the grid's titles in row 3, every line but
// the spare last one from row 4 (amounts as numbers, empty when 0), and a bold "Toplam" row
// right below them whose sums take in every exported line.
void writeBatchSheet(SheetWriter &writer, const BatchSheet &sheet);
// The same into a new .xlsx at path.
Result exportBatchSheet(const QString &path, const BatchSheet &sheet);

} // namespace dalvira
