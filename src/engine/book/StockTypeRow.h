#pragma once

#include <QString>

namespace dalvira {

// One row of stoktur: a thing the site buys. Expense lines copy its code and name; the other
// units and the VAT columns of the table are kept as they are and never written.
struct StockTypeRow
{
    qint64 sidi = 0; // 0 for a stock type not stored yet
    QString stokkodu;
    QString adi;
    QString olcubirimi1;

    bool operator==(const StockTypeRow &) const = default;
};

} // namespace dalvira
