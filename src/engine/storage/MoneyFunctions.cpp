#include "storage/MoneyFunctions.h"

#include "common/Money.h"

#include <sqlite3.h>

namespace dalvira {

namespace {

void kurus(sqlite3_context *context, int, sqlite3_value **args)
{
    if (sqlite3_value_type(args[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    // Integers and numeric text alike go through the double the user's amount was stored as.
    sqlite3_result_int64(context, Money::fromDouble(sqlite3_value_double(args[0])).kurus());
}

} // namespace

bool registerMoneyFunctions(sqlite3 *db)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    return sqlite3_create_function_v2(db, kKurusFunction, 1, flags, nullptr, kurus, nullptr,
                                      nullptr, nullptr) == SQLITE_OK;
}

} // namespace dalvira
