#pragma once

#include "book/entry/BookLine.h"
#include "common/Money.h"
#include "suppliers/SupplierChoice.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <Qt>
#include <optional>

namespace dalvira {

struct SingleEntryFlat;
struct StockType;

// The receipt grid of the income and expense entry screens, as cells of text: rows 0 and 1
// are fixed (headings, and the brought-forward row), data rows start at row 2, and the last
// row is always a spare empty one that is never stored. The screens draw it and pass the
// user's keys and cell moves to it; the rules of typing, completing and copying live here.
class BookGrid
{
public:
    // Columns both sides share.
    enum Column {
        NumberColumn = 0,
        DocumentDateColumn = 1,
        DocumentNumberColumn = 2,
        RecordDateColumn = 3,
        DescriptionColumn = 4,
        PaymentMethodColumn = 5,
        TypeColumn = 6,
        AmountColumn = 7,
        PartyColumn = 8, // "Kayıt No" (a flat number or supplier code) / "Satıcı K."
        NameColumn = 9,
        KeyColumn = 13, // "Kayıt": idi of the stored line
    };
    // Income columns.
    enum IncomeColumn {
        BlockColumn = 10,
        FlatColumn = 11,
        LinkColumn = 12, // cid of the ledger movement, or chid of the supplier movement
        BankColumn = 14,
        FlatRecordColumn = 15,
        OuterDoorColumn = 16,
        MarkerColumn = 17, // "Uye" or "Cari"
        OwnerColumn = 18,
    };
    // Expense columns.
    enum ExpenseColumn { StockCodeColumn = 10, StockNameColumn = 11, QuantityColumn = 12 };

    static constexpr int kHeadingRow = 0;
    static constexpr int kBroughtForwardRow = 1;
    static constexpr int kFirstDataRow = 2;
    static constexpr int kMinimumRows = 12;

    static const QString kMemberMarker;   // "Uye"
    static const QString kSupplierMarker; // "Cari"

    explicit BookGrid(BookSide side);

    BookSide side() const { return m_side; }
    int columnCount() const;
    int rowCount() const { return int(m_rows.size()); }
    int lastRow() const { return rowCount() - 1; } // the spare row

    // Layout.
    QString heading(int column) const;
    // Width in pixels; 0 for a hidden column. withStock: "Stoklu Çalış" (expense only).
    int width(int column, bool withStock = false) const;
    Qt::Alignment alignment(int column) const;
    bool selectable(int column, bool withStock = false) const;

    QString cell(int row, int column) const;
    // Writes a cell of a data row; false (nothing written) for a fixed row, a column out of
    // range or a locked row.
    bool setCell(int row, int column, const QString &text);
    // A line written by the cash entry in another currency: shown, never edited here.
    bool rowLocked(int row) const;

    // Empties the grid to rows data rows plus the spare one (at least kMinimumRows in all).
    void clear(int rows = kMinimumRows);
    // One grid row per line from row 2, with spare rows after them (lines + 3, at least
    // kMinimumRows), and the brought-forward row emptied.
    void load(const QList<BookLine> &lines);
    void clearRow(int row);

    // Typing. Which keys a column takes while editing (Enter and Backspace always).
    bool acceptsKey(int column, QChar key) const;
    // The live regrouping of an amount being typed: with no decimal separator and more than
    // two characters it is rewritten "#,##0"; otherwise it stays as typed.
    static QString regroupTyped(const QString &text);
    // Where Enter goes from (row, column): the next column up to the last of the Enter
    // order (9, or 12 on the expense side with stock), then column 1 of the next row (the
    // same cell when there is none).
    QPair<int, int> enterTarget(int row, int column, bool withStock = false) const;
    // Entering columns 2-4 of the spare row once its document date has more than 7
    // characters appends a new spare row. True when one was appended.
    bool keepSpareRow(int row, int column);

    // The date part of the cell check of a row: each date cell holding a digit is completed
    // (receiptYear for a missing year); a completed date that is no calendar day is refused
    // and its cell emptied. Returns the message to show, empty when none. One date cell
    // copies the other when only one holds a date.
    QString checkDates(int row, int receiptYear);
    // F3: the receipt date into both date cells.
    void putReceiptDate(int row, const QDate &receiptDate);

    // F2 and F4-F8: copying cells of the row above (from row 3 for all but the dates; the
    // link and key columns are never copied).
    enum class Copy { Dates, Description, Type, Party, General, All };
    void copyFromAbove(int row, Copy what);

    // Member lookup (income, column 8 holding a flat number): what the screen must do.
    struct MemberLookup
    {
        enum class Outcome { None, NotFound, Filled, AskHolder };
        Outcome outcome = Outcome::None;
        QString question; // AskHolder: Yes takes the owner, No the resident
    };
    // Runs the lookup on row with the flat found for its number (nullopt: not found).
    // AskHolder leaves the row until answerHolder() is called with the user's choice.
    MemberLookup lookUpMember(int row, const std::optional<SingleEntryFlat> &flat);
    void answerHolder(int row, const SingleEntryFlat &flat, bool owner);
    // Whether arriving in the name column runs the member lookup: the payment method is not
    // "Cari", or "Cari Yok" is ticked.
    bool memberLookupApplies(int row, bool noSupplier) const;

    // Supplier lookup, on arriving in the name column of an expense line, or of an income line
    // that the member lookup does not take: with the card found for the typed code, its code
    // and name; not found, the code followed by " BULUNAMADI" as the name and the code
    // emptied; no code, nothing. An income line found this way becomes a supplier's line
    // (unless "Cari Yok" is ticked), no longer pointing at an earlier movement.
    void lookUpSupplier(int row, const std::optional<SupplierChoice> &supplier, bool noSupplier);
    // A pick of the supplier cards for row: its code and name; an income line also drops the
    // member's columns and becomes a supplier's line.
    void takeSupplier(int row, const SupplierChoice &supplier);

    // Stock lookup (expense, arriving in the stock name column) with the stock type found for
    // the typed code: found, its code and name; not found, the code followed by
    // " BULUNAMADI" as the name and the code emptied; no code, no name.
    void lookUpStock(int row, const std::optional<StockType> &stock);

    // The line a data row holds, and the row a line's stored keys and links go back into.
    BookLine line(int row) const;
    // Every data row but the spare one, in order (index i is grid row i + kFirstDataRow).
    QList<BookLine> lines() const;
    void putLine(int row, const BookLine &line);

    // "Fiş Toplamı": the amounts of the data rows whose type is not a transfer.
    Money receiptTotal() const;
    void setBroughtForward(const QString &label, Money amount);

private:
    void number();
    bool dataRow(int row) const { return row >= kFirstDataRow && row < rowCount(); }
    void copyColumns(int row, std::initializer_list<int> columns);

    BookSide m_side;
    QList<QStringList> m_rows;
    QList<bool> m_locked;
};

} // namespace dalvira
