#pragma once

#include "RawSqlite.h"

#include <QDate>
#include <QList>
#include <QString>
#include <string>
#include <vector>

namespace dalvira::bench {

// What a baseline produced, to set beside the engine's answer: the rows it stepped through and
// the debit and credit it summed, in kuruş.
struct BaselineAnswer
{
    qint64 rows = 0;
    qint64 debitKurus = 0;
    qint64 creditKurus = 0;
    qint64 balanceKurus = 0; // the statement's final running balance
    qint64 batchId = 0;      // the accrual baseline's batch
};

// The plan the accrual baseline writes: the same columns and values the engine's transfer
// writes for a Fixed plan charged to the residents of every flat.
struct RawAccrualPlan
{
    QList<QDate> dates;
    QList<double> amounts;
    int roundingDecimals = 0;
    QString type;
    QString currency;
    QString description;
    QString batchText;
    double total = 0;
};

// One transaction: read the flats, append the batch row, and one prepared INSERT stepped once
// per flat and instalment.
BaselineAnswer insertAccrualBaseline(RawDatabase &db, const RawAccrualPlan &plan);

// One transaction: DELETE ... WHERE aidat1id = ?, then the batch row.
BaselineAnswer deleteAccrualBaseline(RawDatabase &db, qint64 aid);

// The grouping a balance list kind needs (kinds 1 to 6) with SUM(borc), SUM(alacak) up to and
// including reportDate, stepped to the last row, plus one pass over the flat register for the
// flat columns the list shows.
BaselineAnswer balanceBaseline(RawDatabase &db, int kind, const QDate &reportDate);

// The interest list's sums per account (flat, holder, currency) in one grouped pass over the
// ledger up to `to`: the carry-over up to `from` and the period after it, interest movements
// apart, the period's amounts weighted by their age at `to`; debitKurus is the period's ordinary
// debits.
BaselineAnswer interestReportBaseline(RawDatabase &db, const QDate &from, const QDate &to);
// The twelve-month report of one row per flat and currency: the ledger grouped by flat and
// currency with SUM(borc) and SUM(alacak) before the first of the twelve months and within each
// of them (monthStarts: the first days of the twelve months and the day after the last), plus
// one pass over the flat register for the names. debitKurus and creditKurus: the twelve
// months' debits and credits.
BaselineAnswer twelveMonthBaseline(RawDatabase &db, const QList<QDate> &monthStarts);
// The monthly interest table of every flat: one ordered scan of the ledger up to reportDate
// with window sums (each account's balance, and the positive debits newer than and including
// each movement), from which each debit's unpaid part and its interest are summed in kuruş
// (debitKurus: principal, creditKurus: interest, each part rounded to the kuruş, halves to
// even); rows counts the parts that bear interest. Plus one pass over the flat register.
BaselineAnswer interestTableBaseline(RawDatabase &db, const QDate &reportDate, double monthlyRate);

// One flat's movements in one currency from firstDay to reportDate ordered by date, stepped to
// the last row with the running balance.
BaselineAnswer statementBaseline(RawDatabase &db, int flatNumber, const QString &currency,
                                 const QDate &firstDay, const QDate &reportDate);

// One member's payment line of an income receipt, as the baseline writes it.
struct RawBookLine
{
    int flatNumber = 0;
    std::string holder;
    std::string block;
    std::string flat;
    std::string door;
    std::string documentNumber;
    std::string description;
    std::string method;
    std::string type;
    double amount = 0;
};

// One transaction: per line the ledger payment, the income line pointing at it and the link
// back from the movement, under receipt number receipt; rows counts the lines, creditKurus
// their sum.
BaselineAnswer insertBookReceiptBaseline(RawDatabase &db, const std::vector<RawBookLine> &lines,
                                         const QDate &date, qint64 receipt);
// One transaction: the lines of that receipt and their movements.
void deleteBookReceiptBaseline(RawDatabase &db, qint64 receipt);

// The operating book's summary as the report's own statements read it, per side: the period's
// lines grouped by type, the sum before the period, and every line grouped by payment method
// with the period's and the earlier amounts. debitKurus is the period's income,
// creditKurus its expense, balanceKurus the carried income minus the carried expense; rows
// counts the groups.
BaselineAnswer bookSummaryBaseline(RawDatabase &db, const QDate &from, const QDate &to);

// The cash register of one month as the register screen reads it, in TL: the sums per payment
// method before the month, the sums per day and method in it, and the movements of day in order
// of entry, every column the list shows. debitKurus: the month's money in, creditKurus: its
// money out, balanceKurus: the cash at the month's end over the methods; rows: day's movements.
BaselineAnswer cashRegisterBaseline(RawDatabase &db, const QDate &from, const QDate &to,
                                    const QDate &day);

// One transaction: the ledger payment, the income line under the next receipt number pointing
// at it, and the cash row linking both; rows counts the rows written, creditKurus the amount.
// nid is the cash row's key.
// payment is a member's TL payment at the till (method "Kasa"); flatRecord the flat's hid.
BaselineAnswer insertCashPaymentBaseline(RawDatabase &db, const RawBookLine &payment,
                                         qint64 flatRecord, const QDate &date, qint64 &nid);
// The supplier ledger's firm list up to and including day: rows per firm and currency,
// debitKurus and creditKurus over all of them.
BaselineAnswer supplierBalancesBaseline(RawDatabase &db, const QDate &day);

// The flat register as a list import reads it: rows counts the flats.
BaselineAnswer flatRegisterBaseline(RawDatabase &db);
// One transaction: the list row, then per line its ledger payment (when it has a flat) and the
// income line pointing at it, all under one voucher; rows counts the lines, creditKurus their
// sum. bid is the list row's key.
BaselineAnswer insertBankListBaseline(RawDatabase &db, const std::vector<RawBookLine> &lines,
                                      const QDate &date, qint64 &bid);
// One transaction: everything the list bid made, and the list row.
void deleteBankListBaseline(RawDatabase &db, qint64 bid);

// One transaction: the cash row nid with its ledger payment and income line.
void deleteCashPaymentBaseline(RawDatabase &db, qint64 nid);

} // namespace dalvira::bench
