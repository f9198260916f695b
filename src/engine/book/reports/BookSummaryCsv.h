#pragma once

#include "book/reports/BookSummary.h"

#include <QString>

namespace dalvira {

// The summary as CSV, in four blocks parted by an empty line, each led by its captions: the
// income summary ("Gelir Adı", "Gelir Tutarı", closed by "  Toplam"), the expense summary,
// the payment-method table ("Ödeme Şekli" and one column per method, "Toplam" last) and the
// seven result fields.
QString bookSummaryCsv(const BookSummary &summary);

} // namespace dalvira
