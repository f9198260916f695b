#pragma once

#include "book/entry/BookLine.h"
#include "common/Money.h"
#include "common/Result.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>

namespace dalvira {

// One stored receipt of the operating book: its number, its date and what its lines add up to.
struct ReceiptListRow
{
    qint64 receipt = 0; // mahsupid ("Fiş No")
    QDate date;         // islem_vadesi ("Fiş Tarihi")
    Money total;        // every line of the receipt, transfers included
    int lines = 0;
};

// The receipt lists of the entry screens ("Gelir Fişleri Listesi" and its expense twin).
struct ReceiptListFilter
{
    // "Tarih Filtresi": receipts dated from `from` to `to`, both days included.
    bool byDate = true;
    QDate from;
    QDate to;
    qint64 receipt = 0; // "Fiş No": one receipt; 0 lists all

    enum class Order { Receipt, Date, Total, Lines };
    Order order = Order::Date;
    bool descending = true;
};

// One row per receipt and receipt date, newest first unless another order is asked for.
ResultOf<QList<ReceiptListRow>> loadReceiptList(const QSqlDatabase &db, BookSide side,
                                                const ReceiptListFilter &filter);

} // namespace dalvira
