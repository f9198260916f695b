#pragma once

#include "Measurement.h"
#include "RawSqlite.h"
#include "balances/BalanceList.h"

#include <QDate>
#include <QSqlDatabase>

namespace dalvira::bench {

struct SiteFacts
{
    qint64 flats = 0;
    qint64 movements = 0;
    int statementFlat = 0;   // the flat with the most movements: the slowest statement
    QDate statementFirstDay; // the date of its first movement
};

SiteFacts readSiteFacts(RawDatabase &raw);

inline constexpr int kBookSaveLines = 50;
inline constexpr int kBankListLines = 5000;

struct AccrualMeasurements
{
    Measurement transfer;
    Measurement undo;
};

// Runs each operation through the engine's public functions with the settings the screens
// pass, interleaved run by run with its raw SQLite baseline on a second connection to the
// same file. Every engine call commits before the baseline starts, so neither side waits for
// the other's lock. Throws std::runtime_error when an operation fails.
class Benchmark
{
public:
    Benchmark(const QSqlDatabase &db, RawDatabase &raw, int runs);

    // Twelve monthly instalments, Fixed method, every flat, charged to the residents; each run
    // undoes its batch again, and the baseline deletes its own rows, so the site stays as it was.
    AccrualMeasurements measureAccrual();
    // Report date today, holder role "Hepsi", no restriction.
    Measurement measureBalanceList(BalanceListKind kind);
    // The monthly interest table of every flat at today's date, the site's rate (2 when it has
    // none), rounding to the kuruş, no minimum debt count.
    Measurement measureInterestTable();
    // The twelve-month report of one row per flat and currency ("Genel Daire Raporu", the
    // screen's preset) for today's month, every currency.
    Measurement measureTwelveMonth();
    // The whole flat, from its first movement to today, in "TL".
    Measurement measureStatement(const SiteFacts &facts);
    // The interest list over the last year (carry-over date a year before today, calculation
    // date today), every currency and type, at 2 % a month.
    Measurement measureInterestReport();
    // "Raporu Hazırla" for the current year, transfers included, carried from the first line:
    // every line of the ten years is read.
    Measurement measureBookSummary();
    // A receipt of kBookSaveLines members' payments typed into the income screen and stored
    // with "KAYDET", each line posting its payment to the flat's ledger. Each run deletes its
    // lines again ("Satır Sil") and the baseline its own rows, so the site stays as it was.
    Measurement measureBookSave();
    // The daily cash register of the last whole month with movements, every currency and
    // method ("Hepsi"), and the movement list of its busiest day, as the register shows them.
    Measurement measureCashRegisterMonth();
    // "SAKLA" of a member's payment at the till with "İşletme Defterine Kayıt Et" ticked: the
    // cash row, the ledger payment and the income line in one transaction. Each run deletes
    // the movement again ("SİL") and the baseline its own rows, so the site stays as it was.
    Measurement measureCashSave(const SiteFacts &facts);
    // The supplier ledger's firm list on today's date, every currency: one balance per firm
    // and currency, and the currency totals.
    Measurement measureSupplierBalances();
    // A bank's list of kBankListLines payments (a CSV file, each line naming its payer in the
    // text) read with the sheet reader and matched to the flats by the names in the text (the
    // import screen's first mode), then posted as "Kayıtlara Aktar" does with the book records
    // and the duplicate search. Each posting run deletes its list again, and the baseline its
    // own rows, so the site stays as it was.
    struct BankMeasurements
    {
        Measurement import;
        Measurement post;
    };
    BankMeasurements measureBankList();

private:
    QSqlDatabase m_db;
    RawDatabase &m_raw;
    int m_runs;
};

} // namespace dalvira::bench
