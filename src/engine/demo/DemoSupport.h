#pragma once

#include "common/Result.h"

#include <QSqlDatabase>
#include <QString>

namespace dalvira::demo {

// The demo is written inside one transaction: a refused step abandons all of it.
inline void throwIfFailed(const Result &result)
{
    if (!result)
        throw OperationError(result.message());
}

// Adds the transaction type name with code to the site's types unless a type of that name is
// there already.
void ensureTransactionType(const QSqlDatabase &db, const QString &code, const QString &name);

} // namespace dalvira::demo
