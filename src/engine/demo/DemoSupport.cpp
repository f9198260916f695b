/*
 * Adds a named transaction type through TransactionTypes unless that name already exists. A
 * refused store throws, which abandons the demo's transaction.
 */
#include "demo/DemoSupport.h"

#include "book/TransactionTypes.h"

namespace dalvira::demo {

void ensureTransactionType(const QSqlDatabase &db, const QString &code, const QString &name)
{
    TransactionTypes types(db);
    if (types.names().contains(name))
        return;
    TransactionType type;
    type.kodu = code;
    type.adi = name;
    throwIfFailed(types.store(type));
}

} // namespace dalvira::demo
