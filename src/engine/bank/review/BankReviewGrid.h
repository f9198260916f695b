#pragma once

#include "bank/BankListImport.h"
#include "bank/BankListStore.h"

#include <QChar>
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <Qt>
#include <optional>

namespace dalvira {

struct SingleEntryFlat;

// The review list of an imported bank list, as cells of text: row 0 is the first line (the
// headings are the view's), column 0 numbers the rows from 1, and after the last filled row
// there is always one spare empty row (20 rows at least). The list screen draws it and passes
// the user's keys and cell moves to it; the rules of typing, checking and copying live here.
class BankReviewGrid
{
public:
    enum Column {
        NumberColumn = 0,
        OuterDoorColumn = 1,   // "Dış K."
        BlockColumn = 2,       // "Blok"
        FlatColumn = 3,        // "Daire"
        FlatNumberColumn = 4,  // "Kayıt No"
        NameColumn = 5,        // "Adı Soyadı"
        DateColumn = 6,        // "Tarih"
        IncomeColumn = 7,      // "Gelir"
        ExpenseColumn = 8,     // "Gider"
        DescriptionColumn = 9, // "Açıklama"
        TypeColumn = 10,       // "İşlem Türü"
        FlatRecordColumn = 11, // "Sicil": hid
        ListColumn = 12,       // "Banka": bankaaktar.bid
        MovementColumn = 13,   // "Cari": sicilcarihar.cid
        KeptColumn = 14,       // "Aktarım": bulunmayan.cid
        BookSideColumn = 15,   // "Gel/Gid"
        BookLineColumn = 16,   // "İsletme": isletgelir.idi / isletgider.idi
    };
    static constexpr int kColumnCount = 17;
    static constexpr int kMinimumRows = 20;

    BankReviewGrid();

    int columnCount() const { return kColumnCount; }
    int rowCount() const { return int(m_rows.size()); }
    // The last row holding anything; -1 when the list is empty.
    int lastFilledRow() const;

    // Layout: caption, width in pixels (0 for a hidden column), alignment.
    static QString heading(int column);
    static int width(int column);
    static bool shown(int column) { return width(column) > 0; }
    static Qt::Alignment alignment(int column);
    // Only columns 4 to 10 are entered.
    static bool editable(int column);

    QString cell(int row, int column) const;
    // Writes a cell (not the numbering); the spare row is kept after the last filled one.
    bool setCell(int row, int column, const QString &text);
    bool rowEmpty(int row) const;

    // Every row emptied, 20 rows.
    void clear();
    // Columns 1 to 16 of row emptied; the row stays.
    void clearRow(int row);
    // "Üste Satır Ekle": an empty row above row; the rows are renumbered.
    void insertRowAbove(int row);

    // Typing: which keys a column takes while editing (Enter and Backspace always).
    static bool acceptsKey(int column, QChar key);
    // The live regrouping of "Gelir" while it is typed.
    static QString regroupTyped(const QString &text);
    // Where Enter goes: the next column up to 10, then column 4 of the next row; a column left
    // of 4 goes to 4.
    QPair<int, int> enterTarget(int row, int column) const;

    // The flat lookup when the cursor arrives in "Adı Soyadı" with a number in "Kayıt No".
    struct FlatLookup
    {
        enum class Outcome { None, NotFound, Filled, AskHolder };
        Outcome outcome = Outcome::None;
        QString question; // AskHolder: Yes takes the owner, No the resident
    };
    // Whether arriving in column of row runs the lookup, and the number to look up.
    int lookupNumber(int row, int column) const;
    // Runs the lookup with the flat found for the number (nullopt: not in the register).
    // AskHolder leaves the name until answerHolder() is called with the user's choice.
    FlatLookup lookUpFlat(int row, const std::optional<SingleEntryFlat> &flat);
    void answerHolder(int row, const SingleEntryFlat &flat, bool owner);
    static QString holderQuestion(const QString &owner, const QString &resident);

    // The date and amount part of the row check: the date completed (listYear for a missing
    // year), refused when it is out of range or no calendar day (the message is returned and
    // the cell emptied), then the amounts regrouped with one amount kept on the row. Empty
    // when there is nothing to say.
    QString checkRow(int row, int listYear);

    // F4-F8: copying from the row above; on the first row F4 takes the list's description and
    // F5 the list date, the others do nothing.
    enum class Copy { Description, Date, Member, General, All };
    void copyFromAbove(int row, Copy what, const QString &listDescription, const QDate &listDate);

    // "Üye Giriş Bilgisi Sil": the flat's columns emptied, the description as the name.
    static QString clearMemberQuestion(const QString &name);
    void clearMember(int row);

    // "İşlem Türü Aktar": the type into every filled row.
    static QString applyTypeQuestion(const QString &type);
    void applyTypeToAll(const QString &type);

    // A flat picked from the flat list, with the holder the user chose.
    void takeFlat(int row, const SingleEntryFlat &flat, const QString &holderName);

    // The import's lines from row 0, with a spare row after them.
    void load(const QList<BankReviewRow> &rows);
    // A saved list's lines from row 0.
    void load(const QList<BankListLine> &lines);

    // Every row up to the last filled one (index i is row i), as posting reads them.
    QList<BankListLine> lines() const;
    BankListLine line(int row) const;
    // The lines back after posting, with their references.
    void putLines(const QList<BankListLine> &lines);
    void putLine(int row, const BankListLine &line);

private:
    void ensureRows(int rows);
    void keepSpareRow();
    void number();
    void copyColumns(int row, std::initializer_list<int> columns);
    bool validRow(int row) const { return row >= 0 && row < rowCount(); }

    QList<QStringList> m_rows;
};

} // namespace dalvira
