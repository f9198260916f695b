#pragma once

#include "book/StockTypeRow.h"
#include "common/Result.h"

#include <QList>
#include <QSqlDatabase>
#include <optional>

namespace dalvira {

// The stock types of the open site (table stoktur of its data file). Neither the code nor the
// name is required and codes need not be unique: the first row in table order answers a code.
//
// Reads throw OperationError; writes return a Result carrying the message.
class StockTypes
{
public:
    // db: the main connection of the open site.
    explicit StockTypes(const QSqlDatabase &db);

    static constexpr int kCodeLength = 6;
    static constexpr int kNameLength = 50;
    static constexpr int kUnitLength = 10;

    // Every stock type in table (entry) order.
    QList<StockTypeRow> list() const;
    std::optional<StockTypeRow> find(qint64 sidi) const;
    // The first stock type whose code equals code, ignoring case the Turkish way; an empty
    // code finds nothing.
    std::optional<StockTypeRow> findByCode(const QString &code) const;

    // Stores a new stock type (sidi 0; its new key is written back) or changes a stored one:
    // code, name and unit only. Texts longer than their columns are refused.
    Result store(StockTypeRow &type);
    // Removes the stock type. Expense lines keep the code and name they copied.
    Result remove(qint64 sidi);

    static QString codeTooLongMessage();
    static QString nameTooLongMessage();
    static QString unitTooLongMessage();
    static QString missingMessage();

private:
    QSqlDatabase m_db;
};

} // namespace dalvira
