#pragma once

#include "common/Result.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace dalvira {

// A supplier card as other screens take it: the code that identifies the account and the name
// copied into their rows and into the supplier ledger.
struct SupplierChoice
{
    QString code; // firma.firma_kodu
    QString name; // firma.firma_adi
};

// The card whose code is code, compared without regard to Turkish letter case; none when the
// code is empty or no card has it. db is the site connection (the data file, where "firma" is).
ResultOf<std::optional<SupplierChoice>> findSupplierByCode(const QSqlDatabase &db,
                                                           const QString &code);

} // namespace dalvira
