#pragma once

#include "bank/BankListImport.h"
#include "common/Money.h"
#include "common/Result.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <optional>

namespace dalvira {

class BatchProgress;

// One line of the review list with its references, as the list screen's cells hold it
// (columns 1-16 of the grid).
struct BankListLine
{
    QString outerDoor;   // 1 "Dış K."
    QString block;       // 2 "Blok"
    QString flat;        // 3 "Daire"
    QString flatNumber;  // 4 "Kayıt No"
    QString name;        // 5 "Adı Soyadı"
    QString date;        // 6 "Tarih" (dd.mm.yyyy)
    QString income;      // 7 "Gelir"
    QString expense;     // 8 "Gider"
    QString description; // 9 "Açıklama"
    QString type;        // 10 "İşlem Türü"
    qint64 hid = 0;      // 11 "Sicil"
    qint64 list = 0;     // 12 "Banka": bankaaktar.bid once the line was saved
    qint64 movement = 0; // 13 "Cari": sicilcarihar.cid
    qint64 kept = 0;     // 14 "Aktarım": bulunmayan.cid
    QString bookSide;    // 15 "Gel/Gid": "Gelir" or "Gider"
    qint64 bookLine = 0; // 16 "İsletme": isletgelir.idi / isletgider.idi

    // Whether the line holds anything a user typed or the import filled (the grid's spare
    // rows hold nothing).
    bool isEmpty() const;
    // The amounts as posting reads them (parseAmount; nothing or text counts as 0).
    Money incomeAmount() const;
    Money expenseAmount() const;
};

// A line of the review list as the import built it (no references yet).
BankListLine bankListLine(const BankReviewRow &row);

// The header fields of the list screen.
struct BankListHeader
{
    qint64 list = 0;         // "Banka Kayıt No"; 0 for a list not yet saved
    QDate date;              // "İşlem Tarihi"
    QString description;     // "Açıklama"
    QString currency;        // "Para Cinsi"; empty means "TL"
    QString rate;            // "Kuru" as typed ("1", "30", "32,5")
    QString paymentMethod;   // "Ödeme Şekli"
    bool bookRecords = true; // "Gelir/Gider Kaydı Yap" (false: "Gelir/Gider Kaydı Yapma")
    bool remainder = false;  // the untransferred remainder of a saved list is on the screen

    // parseAmount of "Kuru"; 0 when it is not a positive number.
    double rateValue() const;
    // The currency written to the ledger: "Para Cinsi", or "TL" when empty.
    QString ledgerCurrency() const;
    // Whether book amounts are the line amount times the rate (a currency other than TL with
    // a positive rate).
    bool convertsToHome() const;
};

// A saved list, as the list of saved lists shows it (a row of bankaaktar).
struct BankSavedList
{
    qint64 list = 0;       // "SN"
    QDateTime postedAt;    // "Tarih"
    QDate date;            // "İşlem Tarihi"
    QString description;   // "Açıklama"
    int totalLines = 0;    // "Toplam Kayıt"
    int postedLines = 0;   // "Aktarılan Kayıt"
    double total = 0;      // "Toplam Tutar"
    double rate = 0;       // "Kur"
    QString paymentMethod; // "Ödeme Şekli"
    QString mode;          // bostekst: "TekTek" or "Yapma"
};

// A saved list brought back to the screen: its header and its lines.
struct BankLoadedList
{
    BankListHeader header;
    QList<BankListLine> lines;
};

// What a posting is about to write, shown before the user confirms it.
struct BankPostingSummary
{
    struct CurrencyTotal
    {
        int lines = 0;
        Money income;
        Money expense;
    };
    QMap<QString, CurrencyTotal> perCurrency; // the ledger currency of the list: one entry
    int ledgerLines = 0;                      // lines booked on a flat's ledger
    int bookOnlyLines = 0;                    // lines without a flat: operating book only
    int keptLines = 0;                        // "Yapma": income lines kept as not yet transferred
    QList<int> duplicates;                    // indexes (0-based) of lines that look already posted
    int skippedLines = 0;                     // lines without any amount
};

// What a posting wrote.
struct BankPostingOutcome
{
    qint64 list = 0; // the list's number ("Banka Kayıt No")
    int posted = 0;  // lines posted
    int kept = 0;    // lines kept in bulunmayan
    int skipped = 0; // lines without an amount, and unconfirmed duplicates
    Money total;     // income + expense of the posted lines
};

// Saving, posting, reloading and deleting imported bank lists: bankaaktar, bulunmayan and
// the ledger movements and operating-book records a list makes.
class BankListStore
{
public:
    explicit BankListStore(const QSqlDatabase &db);

    // Asked when the list date lies after now; nullopt when there is nothing to ask.
    static std::optional<QString> futureDateQuestion(const QDate &listDate, const QDate &today);
    // "İşlemler üye cari hesapları ve işletme defterine kayıt edilsin mi?"
    static QString postQuestion();

    // The checks before anything is written, over every line with an amount: its date
    // complete and real, not after the list date, not both income and expense; and at least
    // one dated line. The message names the line's number (index + 1).
    static Result check(const BankListHeader &header, const QList<BankListLine> &lines);

    // What posting would write, with the lines that look already posted: a ledger movement
    // or operating-book record of an earlier bank list with the same date, amount, flat and
    // description, other than the line's own records.
    ResultOf<BankPostingSummary> summarize(const BankListHeader &header,
                                           const QList<BankListLine> &lines) const;

    // "Kayıtlara Aktar", in one transaction after check(). Lines marked as duplicates by
    // summarize() are posted only with postDuplicates. On success the header carries the
    // list's number and the lines their references.
    ResultOf<BankPostingOutcome> post(BankListHeader &header, QList<BankListLine> &lines,
                                      bool postDuplicates, const QDateTime &now,
                                      BatchProgress *progress = nullptr);

    // The list of saved lists, by number.
    ResultOf<QList<BankSavedList>> savedLists() const;
    // "AKTARILMIŞ LİSTEYİ EKRANA GETİR" / "AKTARILMAMIŞ LİSTEYİ EKRANA GETİR".
    ResultOf<BankLoadedList> loadPosted(qint64 list) const;
    ResultOf<BankLoadedList> loadRemainder(qint64 list) const;
    // "SEÇİLİ AKTARIMI SİL": the list with every movement, record and kept line it made.
    static QString deleteListQuestion(const BankSavedList &list);
    Result deleteList(qint64 list);
    // "Satır Sil" of a saved line: its ledger movement, its book record and its kept twin.
    static QString deleteLineQuestion(int rowNumber);
    Result deleteLine(const BankListLine &line);

    // Called after each line is written inside the posting's transaction, with the line's
    // index; an exception thrown here abandons the whole posting (tests force a failure so).
    std::function<void(int)> afterLineWritten;

private:
    QSqlDatabase m_db;
};

} // namespace dalvira
