#pragma once

#include "common/Result.h"

#include <QSqlDatabase>

namespace dalvira::bench {

// The demo's expense book (demo::DemoBook) over the months the income lines cover, at the dues
// the site charged. Added in one transaction when the site has no expense line yet, so a site
// generated before the demo wrote a book keeps its data and gains one once. added is the
// number of lines written (0 when there were some already).
Result addBookExpenses(const QSqlDatabase &db, int flats, int &added);

} // namespace dalvira::bench
