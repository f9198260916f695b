#pragma once

#include "common/Money.h"

#include <QString>
#include <QVariant>

namespace dalvira {

// The one way the ledger's amounts are read. Old or imported files may hold amounts finer than
// a kuruş (0,125; 1,015); each stored borc and alacak is taken as its own kuruş value, halves
// to even on its shortest decimal form (Money::fromDouble), and every sum, balance, carry-over
// and running balance adds those kuruş. So a statement's rows add up to its totals, and every
// list that groups the same movements differently shows the same figures. Never SUM(borc),
// never ROUND(borc * 100).

enum class LedgerAmount { Debit, Credit }; // borc, alacak

// The stored column: "borc" or "alacak", behind "alias." when an alias is given.
QString ledgerColumn(LedgerAmount amount, const QString &alias = {});

// The movement's amount in whole kuruş as an SQL expression ("kurus(borc)"), NULL where the
// column is empty; sums are SUM() of it.
QString ledgerKurus(LedgerAmount amount, const QString &alias = {});

// A value or a sum of ledgerKurus read back; NULL (no movement at all) is zero.
Money kurusValue(const QVariant &value);

} // namespace dalvira
