#pragma once

#include "common/Money.h"
#include "common/Result.h"
#include "ledger/batch/BatchSheet.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <functional>

namespace dalvira {

// A saved sheet as the list of saved sheets shows it (a row of borcalacak).
struct SavedSheet
{
    qint64 id = 0; // "SN"
    QDate date;    // "Tarih"
    Money debit;   // "Borç Toplamı"
    Money credit;  // "Alacak Toplamı"
    QString description;
    QDateTime recordedAt; // "Kayıt Tarihi"
    int count = 0;        // "K.S."
    Money balance() const { return debit - credit; }
};

// How a save goes on.
struct SheetSaveOptions
{
    // Rows of emptiedSavedLines() whose movement the user agreed to delete ("Bu satırın
    // hareketi silinsin mi?"); the movements of the other emptied lines stay with the sheet.
    QList<int> deleteMovementsOfRows;
    // The settings file and section that take the last interest accrual date; an empty path
    // means the program's "SiteAyar.ini".
    QString settingsPath;
    QString siteSection;
};

// What a save did.
struct SheetSaved
{
    int written = 0; // movements written or rewritten from the lines
    int deleted = 0; // movements of emptied lines deleted
    // Set when the sheet was saved but the accrual date could not be written to the settings.
    QString settingsMessage;
};

// The storage of batch debit/credit sheets: one borcalacak row per sheet, its bid stamped into
// nakitid of every movement written from its lines. Every change is one transaction.
class BatchSheetStore
{
public:
    explicit BatchSheetStore(const QSqlDatabase &db);

    // The question asked for each saved line that is no longer an entry on the sheet.
    static QString deleteEmptiedLineQuestion(); // "Bu satırın hareketi silinsin mi?"
    // Rows whose line was saved (it has a movement) but is no longer an entry.
    static QList<int> emptiedSavedLines(const BatchSheet &sheet);
    // The refusal of a line whose flat and amount are there but whose date is missing or not a
    // calendar date ("<n>. satır: <text> Tarih Girişiniz doğru değil."); empty when every
    // line's date is sound. save() runs it before writing anything.
    static QString checkDates(const BatchSheet &sheet);

    // "KAYDET": the sheet row (the one of sheet.id when it still exists, else a new one), the
    // movements of the entry lines (rewritten in place when their movement still exists, else
    // appended), the deletions chosen for emptied lines, and the stored totals and count read
    // back from the sheet's movements, as one transaction. Only after it commits are the
    // sheet's keys set, the accrual date written (a sheet of interest amounts filled by the
    // interest report) and sheet.fromInterestAccrual reset. On failure the sheet is untouched.
    ResultOf<SheetSaved> save(BatchSheet &sheet, const SheetSaveOptions &options = {});

    // "GİRİŞİ GÜNCELLE": the saved sheet with one line per movement plus one empty line.
    ResultOf<BatchSheet> load(qint64 id) const;
    // "DAHA ÖNCEDEN BORÇ ALACAK TOPLU GİRİŞLERİ", in the order of bid.
    ResultOf<QList<SavedSheet>> list() const;

    // "Satır Sil": the line's movement is deleted and the sheet's stored totals and count
    // follow; the line is emptied once that committed.
    Result deleteLine(BatchSheet &sheet, int row);
    // "TÜMÜNÜ SİL": the sheet row and all its movements. When onScreen is that sheet it is
    // emptied (one empty line, today's date).
    Result deleteSheet(qint64 id, BatchSheet *onScreen = nullptr);

    // Test seam: called after each movement a save writes, with the number written so far;
    // an exception thrown from it abandons the save.
    void setAfterLineWritten(std::function<void(int)> hook) { m_afterLine = std::move(hook); }

private:
    QSqlDatabase m_db;
    std::function<void(int)> m_afterLine;
};

} // namespace dalvira
