#pragma once

#include "common/Result.h"

#include <QAbstractTableModel>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariantMap>

namespace dalvira {

// The quick flat entry grid: every flat of the open site in flat-number order, one editable row
// each, in the columns of gridColumns(). A row typed into is pending until storeRow() stores it
// (the screen does so when the cursor leaves the row, or the screen is closed); storing goes
// through the flat register, so the before-store rules, the duplicate-number refusal and the
// required number and first name apply as on the flat record, each row in one transaction.
class QuickFlatEntryModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum class Kind {
        Number,   // sicil_kodu: digits
        Text,     // as typed
        Identity, // digits only, at most 11
        Amount,   // parseAmount; shown "#,##0.00"
        Phone,    // typed through the mask "(999) 999 99 99", stored with its brackets
    };
    struct Column
    {
        QString title;
        QString field; // the column of siciltablo
        Kind kind = Kind::Text;
    };
    static const QList<Column> &gridColumns();
    static constexpr const char *kPhoneMask = "(999) 999 99 99";

    explicit QuickFlatEntryModel(QObject *parent = nullptr);

    // Rereads the flats; pending rows are dropped. A failed read keeps the rows shown before.
    Result reload(const QSqlDatabase &db);
    // Forgets every row (leaving the site).
    void clear();

    qint64 hidAt(int row) const;
    int rowOfHid(qint64 hid) const;
    bool isPending(int row) const;
    bool isNew(int row) const;
    // The first pending row, -1 when none.
    int pendingRow() const;

    // A new, empty row at position row (rowCount() appends); it is not stored until typed
    // into and stored. Returns its position.
    int addRow(int row);

    struct StoreOutcome
    {
        Result result;
        // The identity number warnings ("Daire Sahibi TC Kimlik Numarası Hatalıdır.", ...):
        // shown, but the row is stored all the same.
        QStringList warnings;
        // A new row nothing was typed into: removed instead of stored.
        bool dropped = false;
    };
    // Stores a pending row; a row with nothing pending succeeds doing nothing. On success the
    // row shows what was stored (names trimmed, the owner's data copied to an empty resident).
    // A refused row stays pending with what was typed.
    StoreOutcome storeRow(const QSqlDatabase &db, int row);
    // Drops what was typed into the row: a stored flat shows its stored values again, a new row
    // goes away.
    void discardRow(int row);
    // Ctrl+Delete: deletes the row's flat (its ledger movements stay); a new row only goes away.
    Result removeFlat(const QSqlDatabase &db, int row);

    // The cell's value as setData would store the typed text: nullopt when the text is
    // refused (a number beyond the register's range).
    static std::optional<QVariant> cellValue(Kind kind, const QString &text);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    struct Row
    {
        qint64 hid = 0;
        QVariantMap values; // the grid's columns as shown
        QVariantMap stored; // as stored, for discarding an edit
        bool pending = false;
    };
    static bool hasAnyValue(const QVariantMap &values);
    QList<Row> m_rows;
};

} // namespace dalvira
