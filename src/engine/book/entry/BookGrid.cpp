/*
 * Holds the entry screen's table as text: a heading row, a brought-forward row and numbered data
 * rows, each a list of cell strings sized to the side's column count, plus one lock flag per row.
 * Edits go through setCell, which refuses the number column, non-data rows and locked rows. The
 * lookups for members, suppliers and stock fill cells from answers the caller supplies. line and
 * lines parse cells back into BookLine values for saving, and putLine writes a stored line back.
 * receiptTotal and setBroughtForward feed the totals. The last row is a spare that lines and
 * receiptTotal never read.
 */
#include "book/entry/BookGrid.h"

#include "book/entry/BookStore.h"
#include "common/Formats.h"
#include "common/TextHelpers.h"
#include "ledger/SingleEntry.h"

#include <cmath>

namespace dalvira {

// The marker column holds one of these texts, and line() compares it by exact equality to tell
// supplier lines from member lines.
const QString BookGrid::kMemberMarker = QStringLiteral("Uye");
const QString BookGrid::kSupplierMarker = QStringLiteral("Cari");

namespace {

// These counts match the heading lists below: 6 shared plus 13 income headings give 19, and 6 plus
// 8 expense headings give 14.
constexpr int kIncomeColumns = 19;
constexpr int kExpenseColumns = 14;
constexpr QChar kDecimalSeparator = QLatin1Char(',');

bool hasDigit(const QString &text)
{
    for (const QChar c : text)
        if (c.isDigit())
            return true;
    return false;
}

int digitCount(const QString &text)
{
    int n = 0;
    for (const QChar c : text)
        n += c.isDigit() ? 1 : 0;
    return n;
}

// Values below 1 give 0, the "no key" value, and fractions are cut; for example, 12.7 gives 12.
qint64 keyOf(const QString &text)
{
    const double value = parseDigits(text);
    return value >= 1 ? qint64(value) : 0;
}

// The inverse of keyOf: a key of 0 or less shows as an empty cell.
QString keyText(qint64 key)
{
    return key > 0 ? QString::number(key) : QString();
}

// A quantity as typed, with the decimal comma and no grouping, so it reads back exactly.
QString quantityText(double quantity)
{
    // Zero, negative and NaN quantities show empty; 2.5 becomes "2,5", and 15 significant digits
    // keep 1000000 from turning into an exponent.
    if (!(quantity > 0))
        return {};
    return QString::number(quantity, 'g', 15).replace(QLatin1Char('.'), kDecimalSeparator);
}

} // namespace

BookGrid::BookGrid(BookSide side) : m_side(side)
{
    // Filling the rows at construction makes every index valid before the first load.
    clear();
}

int BookGrid::columnCount() const
{
    return m_side == BookSide::Income ? kIncomeColumns : kExpenseColumns;
}

QString BookGrid::heading(int column) const
{
    // The first columns are the same on both sides but for the type's name.
    static const QStringList shared{
        QString(),
        QStringLiteral("Belge Tar."),
        QStringLiteral("Belge No"),
        QStringLiteral("Kayıt Tar."),
        QStringLiteral("Açıklama"),
        QStringLiteral("Ödeme Şekli"),
    };
    static const QStringList income =
        shared + QStringList{
                     QStringLiteral("Gelir Türü"),   QStringLiteral("Belge Tutarı"),
                     QStringLiteral("Kayıt No"),     QStringLiteral("Adı ve Soyadı / Firma Adı"),
                     QStringLiteral("Blok"),         QStringLiteral("Daire"),
                     QStringLiteral("Ü.K.N."),       QStringLiteral("Kayıt"),
                     QStringLiteral("Banka"),        QStringLiteral("Ü.Sic."),
                     QStringLiteral("D.Kapı"),       QStringLiteral("Üye/Cari"),
                     QStringLiteral("Daire Sahibi"),
                 };
    static const QStringList expense =
        shared + QStringList{
                     QStringLiteral("Gider Türü"), QStringLiteral("Belge Tutarı"),
                     QStringLiteral("Satıcı K."),  QStringLiteral("Satıcı Firma Adı"),
                     QStringLiteral("Stok K."),    QStringLiteral("Stok Adı"),
                     QStringLiteral("Miktarı"),    QStringLiteral("Kayıt"),
                 };
    return (m_side == BookSide::Income ? income : expense).value(column);
}

int BookGrid::width(int column, bool withStock) const
{
    // Widths of the first eight columns, from the number column through the amount column, the
    // same on both sides.
    static const int shared[] = {36, 75, 65, 75, 200, 80, 200, 90};
    if (column < 0 || column >= columnCount())
        return 0;
    if (column < int(std::size(shared)))
        return shared[column];
    // The key column has the same width on both sides.
    if (column == KeyColumn)
        return 40;
    // Past the shared columns, income gives a width only to the party and name columns; every
    // other column returns 0.
    if (m_side == BookSide::Income)
        return column == PartyColumn ? 65 : column == NameColumn ? 200 : 0;
    switch (column) {
    case PartyColumn:
        return 70;
    case NameColumn:
        return 200;
    case StockCodeColumn:
        // The stock columns get a width only when the screen shows stock; otherwise they return 0.
        return withStock ? 60 : 0;
    case StockNameColumn:
        return withStock ? 200 : 0;
    case QuantityColumn:
        return withStock ? 90 : 0;
    default:
        return 0;
    }
}

Qt::Alignment BookGrid::alignment(int column) const
{
    if (column == NumberColumn || column == DocumentDateColumn || column == RecordDateColumn)
        return Qt::AlignCenter;
    // On income, the whole range from LinkColumn to MarkerColumn is right-aligned, so this relies
    // on the column order.
    const bool right =
        column == AmountColumn ||
        (m_side == BookSide::Income ? column >= LinkColumn && column <= MarkerColumn
                                    : column == QuantityColumn || column == KeyColumn);
    return (right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

bool BookGrid::selectable(int column, bool withStock) const
{
    if (column < 0)
        return false;
    // Columns up to the name column are selectable on both sides; past it, only the expense stock
    // columns are, and only when stock is shown.
    if (column <= NameColumn)
        return true;
    return m_side == BookSide::Expense && withStock && column <= QuantityColumn;
}

QString BookGrid::cell(int row, int column) const
{
    // Out-of-range indexes read as empty text rather than failing.
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return {};
    return m_rows.at(row).at(column);
}

bool BookGrid::setCell(int row, int column, const QString &text)
{
    // The number column and any column before it are never writable. A false result tells the
    // caller nothing changed.
    if (!dataRow(row) || column <= NumberColumn || column >= columnCount() || m_locked.at(row))
        return false;
    m_rows[row][column] = text;
    return true;
}

bool BookGrid::rowLocked(int row) const
{
    return dataRow(row) && m_locked.at(row);
}

void BookGrid::clear(int rows)
{
    m_rows.clear();
    // Never fewer than kMinimumRows rows, and the count includes the heading and brought-forward
    // rows.
    const int total = std::max(rows, kMinimumRows);
    for (int i = 0; i < total; ++i) {
        QStringList cells;
        for (int c = 0; c < columnCount(); ++c)
            cells << QString();
        m_rows << cells;
    }
    // Every clear drops all locks, rewrites the side's headings and renumbers the rows.
    m_locked = QList<bool>(total, false);
    for (int c = 0; c < columnCount(); ++c)
        m_rows[kHeadingRow][c] = heading(c);
    number();
}

void BookGrid::number()
{
    // Numbering starts at 1 on kFirstDataRow, so kFirstDataRow + 4 shows 5.
    for (int row = kFirstDataRow; row < rowCount(); ++row)
        m_rows[row][NumberColumn] = QString::number(row - kFirstDataRow + 1);
}

void BookGrid::load(const QList<BookLine> &lines)
{
    // Asks for three rows more than there are lines, still raised to kMinimumRows; for example, 10
    // lines ask for 13 rows.
    clear(int(lines.size()) + 3);
    for (int i = 0; i < lines.size(); ++i)
        putLine(kFirstDataRow + i, lines.at(i));
}

void BookGrid::clearRow(int row)
{
    if (!dataRow(row))
        return;
    // The number cell is kept so the row keeps its number, and the lock is lifted too.
    for (int c = NumberColumn + 1; c < columnCount(); ++c)
        m_rows[row][c].clear();
    m_locked[row] = false;
}

bool BookGrid::acceptsKey(int column, QChar key) const
{
    // Enter, line feed and backspace pass in every column.
    if (key == QLatin1Char('\r') || key == QLatin1Char('\n') || key == QLatin1Char('\b'))
        return true;
    if (column == NumberColumn || column == TypeColumn || column == KeyColumn)
        return false;
    if (column == DocumentDateColumn || column == RecordDateColumn)
        return key.isDigit();
    const bool amount =
        column == AmountColumn || (m_side == BookSide::Expense && column == QuantityColumn);
    if (amount)
        return key.isDigit() || key == kDecimalSeparator;
    if (m_side == BookSide::Income) {
        if (column == PartyColumn)
            return key.isDigit();
        // On income, the columns from BlockColumn to OwnerColumn and the link column take no
        // typing; only lookups and loads fill them.
        return column < BlockColumn || column > OwnerColumn ? column != LinkColumn : false;
    }
    // On expense, every remaining column takes typing except the stock name, which lookUpStock
    // fills.
    return column != StockNameColumn;
}

QString BookGrid::regroupTyped(const QString &text)
{
    // Text with a decimal comma, or of at most two characters, stays as typed. For example,
    // "12345" is parsed and regrouped with #,##0, while "12,5" is left alone.
    if (text.contains(kDecimalSeparator) || text.size() <= 2)
        return text;
    return formatAmount(parseAmount(text), "#,##0");
}

QPair<int, int> BookGrid::enterTarget(int row, int column, bool withStock) const
{
    // Enter moves right up to the name column, or up to quantity when expense stock is shown. Past
    // that column it goes to the next row's document date, and on the last row it stays put.
    const int last =
        (m_side == BookSide::Expense && withStock) ? int(QuantityColumn) : int(NameColumn);
    if (column < last)
        return {row, column + 1};
    if (row + 1 < rowCount())
        return {row + 1, DocumentDateColumn};
    return {row, column};
}

bool BookGrid::keepSpareRow(int row, int column)
{
    // Only typing in the document-number to description columns of the last row grows the grid,
    // and only once that row's document date holds more than seven characters. The added row is
    // unlocked and renumbered.
    if (row != lastRow() || column < DocumentNumberColumn || column > DescriptionColumn ||
        cell(row, DocumentDateColumn).size() <= 7)
        return false;
    QStringList cells;
    for (int c = 0; c < columnCount(); ++c)
        cells << QString();
    m_rows << cells;
    m_locked << false;
    number();
    return true;
}

QString BookGrid::checkDates(int row, int receiptYear)
{
    if (!dataRow(row) || m_locked.at(row))
        return {};
    // First pass: each date cell that has a digit is completed against the receipt year. A refusal
    // empties that cell and returns at once, so the other cell is left unchecked.
    for (const int column : {int(DocumentDateColumn), int(RecordDateColumn)}) {
        QString &text = m_rows[row][column];
        if (!hasDigit(text))
            continue;
        const DateCompletion completion = completeDateText(text, receiptYear);
        if (completion.outcome == DateCompletion::Outcome::Refused) {
            text.clear();
            return completion.message;
        }
        if (completion.outcome == DateCompletion::Outcome::Completed)
            text = completion.text;
    }
    // The completion takes any day up to 31: the calendar has the last word, for both dates.
    for (const int column : {int(DocumentDateColumn), int(RecordDateColumn)}) {
        QString &text = m_rows[row][column];
        // A cell with five or fewer digits is emptied without a message; for example, "1203" is
        // dropped.
        if (digitCount(text) <= 5) {
            text.clear();
            continue;
        }
        // Text that fails isDateText is quoted in the returned message and the cell is emptied.
        if (!isDateText(text)) {
            const QString message = text + QStringLiteral(" Tarih Girişiniz doğru değil.");
            text.clear();
            return message;
        }
    }
    // Only a date that passed fills the other cell.
    QString &document = m_rows[row][DocumentDateColumn];
    QString &record = m_rows[row][RecordDateColumn];
    // A cell of size 10 counts as a finished date and fills an empty or digitless partner cell.
    if (!hasDigit(document) && record.size() == 10)
        document = record;
    if (!hasDigit(record) && document.size() == 10)
        record = document;

    QString &amount = m_rows[row][AmountColumn];
    // Reached only when both dates passed. The amount is then reformatted in kAmountFormat, an
    // empty amount stays empty, and the empty return means no error.
    if (!amount.isEmpty())
        amount = formatAmount(parseAmount(amount), kAmountFormat);
    return {};
}

void BookGrid::putReceiptDate(int row, const QDate &receiptDate)
{
    // Writing through setCell means a locked row keeps its dates.
    setCell(row, DocumentDateColumn, formatDate(receiptDate));
    setCell(row, RecordDateColumn, formatDate(receiptDate));
}

void BookGrid::copyColumns(int row, std::initializer_list<int> columns)
{
    // Each column takes the text of the row above, even empty text; setCell skips the write when
    // the target row is locked.
    for (const int column : columns)
        setCell(row, column, cell(row - 1, column));
}

void BookGrid::copyFromAbove(int row, Copy what)
{
    // The first data row has no row above to copy from.
    if (row <= kFirstDataRow || !dataRow(row))
        return;
    const bool income = m_side == BookSide::Income;
    switch (what) {
    case Copy::Dates:
        copyColumns(row, {DocumentDateColumn, RecordDateColumn});
        break;
    case Copy::Description:
        copyColumns(row, {DescriptionColumn});
        break;
    case Copy::Type:
        // Income copies only the type; expense copies the payment method along with it.
        if (income)
            copyColumns(row, {TypeColumn});
        else
            copyColumns(row, {PaymentMethodColumn, TypeColumn});
        break;
    case Copy::Party:
        if (income)
            copyColumns(row, {PartyColumn, NameColumn, BlockColumn, FlatColumn, FlatRecordColumn,
                              OuterDoorColumn, MarkerColumn, OwnerColumn});
        else
            copyColumns(row, {PartyColumn, NameColumn});
        break;
    case Copy::General:
        copyColumns(row, {DescriptionColumn, PaymentMethodColumn, TypeColumn});
        // General and All finish with the party columns by calling this again with Copy::Party.
        copyFromAbove(row, Copy::Party);
        break;
    case Copy::All:
        copyColumns(row, {DocumentDateColumn, DocumentNumberColumn, RecordDateColumn,
                          DescriptionColumn, PaymentMethodColumn, TypeColumn, AmountColumn});
        copyFromAbove(row, Copy::Party);
        break;
    }
}

bool BookGrid::memberLookupApplies(int row, bool noSupplier) const
{
    // Applies only on income, and not when the payment method reads as the supplier marker unless
    // noSupplier is set.
    return m_side == BookSide::Income &&
           (cell(row, PaymentMethodColumn) != kSupplierMarker || noSupplier);
}

BookGrid::MemberLookup BookGrid::lookUpMember(int row, const std::optional<SingleEntryFlat> &flat)
{
    MemberLookup result;
    // Does nothing unless the row is an unlocked income data row whose party cell holds a number
    // of at least 1; the result keeps its default outcome.
    if (m_side != BookSide::Income || !dataRow(row) || m_locked.at(row) ||
        keyOf(cell(row, PartyColumn)) < 1)
        return result;
    if (!flat) {
        // When no flat is found, the flat columns are emptied and the name says "BULUNAMADI". The
        // party number stays, so line() still reads a member line.
        for (const int column : {int(BlockColumn), int(FlatColumn), int(FlatRecordColumn),
                                 int(OuterDoorColumn), int(OwnerColumn)})
            setCell(row, column, QString());
        setCell(row, NameColumn, QStringLiteral("BULUNAMADI"));
        result.outcome = MemberLookup::Outcome::NotFound;
        return result;
    }
    // A blank former owner or resident falls back to the current one, so the comparison below
    // never matches an empty text.
    const QString formerOwner =
        flat->formerOwner.trimmed().isEmpty() ? flat->owner : flat->formerOwner;
    const QString formerResident =
        flat->formerResident.trimmed().isEmpty() ? flat->resident : flat->formerResident;
    const QString name = cell(row, NameColumn);
    // A typed name that matches any of the four keeps its text and refreshes the flat columns; the
    // owner flag is set only for the current owner's name.
    if (name == flat->owner || name == flat->resident || name == formerOwner ||
        name == formerResident) {
        answerHolder(row, *flat, name == flat->owner);
        setCell(row, NameColumn, name);
    } else if (flat->owner != flat->resident) {
        // The question is returned and nothing is written yet, so the caller chooses the holder.
        result.outcome = MemberLookup::Outcome::AskHolder;
        result.question = QStringLiteral("Daire Sahibi ") + flat->owner +
                          QStringLiteral(" adına işlem yapılacaksa EVET (YES)\n\r") +
                          QStringLiteral("Dairede oturan ") + flat->resident +
                          QStringLiteral(" adına işlem yapılacaksa HAYIR (NO) tuşunu tıklayın.");
        return result;
    } else {
        // When owner and resident are the same person, the owner is taken without asking.
        answerHolder(row, *flat, true);
    }
    result.outcome = MemberLookup::Outcome::Filled;
    return result;
}

void BookGrid::answerHolder(int row, const SingleEntryFlat &flat, bool owner)
{
    // The name follows the chosen holder, while the owner column always gets the owner.
    setCell(row, NameColumn, owner ? flat.owner : flat.resident);
    setCell(row, BlockColumn, flat.block);
    setCell(row, FlatColumn, flat.flat);
    setCell(row, FlatRecordColumn, keyText(flat.hid));
    setCell(row, OuterDoorColumn, flat.outerDoor);
    setCell(row, OwnerColumn, flat.owner);
    // A row already marked as a member keeps its link.
    if (cell(row, MarkerColumn) != kMemberMarker) {
        // The line no longer points at an earlier movement.
        setCell(row, MarkerColumn, kMemberMarker);
        setCell(row, LinkColumn, QString());
    }
}

void BookGrid::lookUpSupplier(int row, const std::optional<SupplierChoice> &supplier,
                              bool noSupplier)
{
    if (!dataRow(row) || m_locked.at(row))
        return;
    // A blank party cell leaves the row untouched.
    const QString typed = cell(row, PartyColumn).trimmed();
    if (typed.isEmpty())
        return;
    if (!supplier) {
        // An unknown code moves into the name cell with " BULUNAMADI" and the party cell is
        // emptied, so line() reads no supplier from the row.
        setCell(row, NameColumn, typed + QStringLiteral(" BULUNAMADI"));
        setCell(row, PartyColumn, QString());
        return;
    }
    setCell(row, PartyColumn, supplier->code);
    setCell(row, NameColumn, supplier->name);
    // With noSupplier set, an income row keeps its current marker and link.
    if (m_side == BookSide::Income && !noSupplier && cell(row, MarkerColumn) != kSupplierMarker) {
        setCell(row, LinkColumn, QString());
        setCell(row, MarkerColumn, kSupplierMarker);
    }
}

void BookGrid::takeSupplier(int row, const SupplierChoice &supplier)
{
    if (!dataRow(row) || m_locked.at(row))
        return;
    setCell(row, PartyColumn, supplier.code);
    setCell(row, NameColumn, supplier.name);
    if (m_side != BookSide::Income)
        return;
    // The row now names a supplier, so the flat columns are emptied.
    for (const int column : {int(BlockColumn), int(FlatColumn), int(FlatRecordColumn),
                             int(OuterDoorColumn), int(OwnerColumn)})
        setCell(row, column, QString());
    if (cell(row, MarkerColumn) != kSupplierMarker) {
        setCell(row, LinkColumn, QString());
        setCell(row, MarkerColumn, kSupplierMarker);
    }
}

void BookGrid::lookUpStock(int row, const std::optional<StockType> &stock)
{
    // Only the expense side has stock columns.
    if (m_side != BookSide::Expense)
        return;
    const QString typed = cell(row, StockCodeColumn);
    // An empty code clears the name, a found stock writes its stored code and name, and an unknown
    // code moves into the name with " BULUNAMADI".
    if (typed.isEmpty()) {
        setCell(row, StockNameColumn, QString());
    } else if (stock) {
        setCell(row, StockCodeColumn, stock->code);
        setCell(row, StockNameColumn, stock->name);
    } else {
        setCell(row, StockNameColumn, typed + QStringLiteral(" BULUNAMADI"));
        setCell(row, StockCodeColumn, QString());
    }
}

BookLine BookGrid::line(int row) const
{
    BookLine l;
    if (!dataRow(row))
        return l;
    // A row without a key reads as id 0, the value for a line not stored yet.
    l.id = keyOf(cell(row, KeyColumn));
    l.documentDate = parseDisplayDate(cell(row, DocumentDateColumn));
    l.documentNumber = cell(row, DocumentNumberColumn);
    l.recordDate = parseDisplayDate(cell(row, RecordDateColumn));
    l.description = cell(row, DescriptionColumn);
    l.paymentMethod = cell(row, PaymentMethodColumn);
    l.type = cell(row, TypeColumn);
    // The amount is parsed to a double and then converted into Money.
    l.amount = Money::fromDouble(parseAmount(cell(row, AmountColumn)));
    l.name = cell(row, NameColumn);
    l.lockedByCash = m_locked.at(row);
    const QString party = cell(row, PartyColumn).trimmed();

    if (m_side == BookSide::Expense) {
        if (!party.isEmpty()) {
            l.party = LineParty::Supplier;
            l.supplierCode = party;
        }
        l.stockCode = cell(row, StockCodeColumn);
        l.stockName = cell(row, StockNameColumn);
        l.quantity = parseAmount(cell(row, QuantityColumn));
        return l;
    }

    // Only the income side has a link column; whether it is read as a supplier or member movement
    // depends on the marker.
    const qint64 link = keyOf(cell(row, LinkColumn));
    // A number in "Kayıt No" names a flat unless the line is a supplier's: a flat that is not
    // found refuses the save instead of being stored as a line without a member.
    if (cell(row, MarkerColumn) == kSupplierMarker && !party.isEmpty()) {
        l.party = LineParty::Supplier;
        l.supplierCode = party;
        l.supplierMovement = link;
    } else if (keyOf(party) > 0) {
        l.party = LineParty::Member;
        // Capped at INT_MAX so a very large typed number cannot wrap when narrowed.
        l.flatNumber = int(std::min<qint64>(keyOf(party), INT_MAX));
        // The link counts as a ledger movement only under the member marker; otherwise it is 0.
        l.ledgerMovement = cell(row, MarkerColumn) == kMemberMarker ? link : 0;
    }
    l.block = cell(row, BlockColumn);
    l.flat = cell(row, FlatColumn);
    l.flatRecord = keyOf(cell(row, FlatRecordColumn));
    l.outerDoor = cell(row, OuterDoorColumn);
    l.ownerName = cell(row, OwnerColumn);
    l.bankList = keyOf(cell(row, BankColumn));
    return l;
}

QList<BookLine> BookGrid::lines() const
{
    QList<BookLine> result;
    // The spare last row is never read as a line.
    for (int row = kFirstDataRow; row < lastRow(); ++row)
        result << line(row);
    return result;
}

void BookGrid::putLine(int row, const BookLine &l)
{
    if (!dataRow(row))
        return;
    // Cells are written directly, past setCell's lock check, and the line's own lock flag is set
    // at the end.
    m_locked[row] = false;
    QStringList &c = m_rows[row];
    c[DocumentDateColumn] = formatDate(l.documentDate);
    c[DocumentNumberColumn] = l.documentNumber;
    c[RecordDateColumn] = formatDate(l.recordDate);
    c[DescriptionColumn] = l.description;
    c[PaymentMethodColumn] = l.paymentMethod;
    c[TypeColumn] = l.type;
    // The amount is converted to double for formatting.
    c[AmountColumn] = formatAmount(l.amount.toDouble(), kAmountFormatNoZero);
    c[NameColumn] = l.name;
    c[KeyColumn] = keyText(l.id);
    if (m_side == BookSide::Expense) {
        c[PartyColumn] = l.supplierCode;
        c[StockCodeColumn] = l.stockCode;
        c[StockNameColumn] = l.stockName;
        c[QuantityColumn] = quantityText(l.quantity);
    } else {
        const bool supplier = l.party == LineParty::Supplier;
        const bool member = l.party == LineParty::Member;
        // The party cell holds the supplier code or the flat number, and the marker and link
        // follow the same choice; a line with neither leaves all three empty.
        c[PartyColumn] = supplier ? l.supplierCode
                         : member ? QString::number(l.flatNumber)
                                  : QString();
        c[MarkerColumn] = supplier ? kSupplierMarker : member ? kMemberMarker : QString();
        c[LinkColumn] = keyText(supplier ? l.supplierMovement : l.ledgerMovement);
        c[BlockColumn] = l.block;
        c[FlatColumn] = l.flat;
        c[FlatRecordColumn] = keyText(l.flatRecord);
        c[OuterDoorColumn] = l.outerDoor;
        c[OwnerColumn] = l.ownerName;
        c[BankColumn] = keyText(l.bankList);
    }
    m_locked[row] = l.lockedByCash;
}

Money BookGrid::receiptTotal() const
{
    Money total;
    for (int row = kFirstDataRow; row < lastRow(); ++row)
        if (cell(row, TypeColumn) != kTransferType)
            total += Money::fromDouble(parseAmount(cell(row, AmountColumn)));
    return total;
}

void BookGrid::setBroughtForward(const QString &label, Money amount)
{
    // Written straight into the brought-forward row: the label in the type column and the sum in
    // the amount column.
    m_rows[kBroughtForwardRow][TypeColumn] = label;
    m_rows[kBroughtForwardRow][AmountColumn] = formatAmount(amount.toDouble(), kAmountFormatNoZero);
}

} // namespace dalvira
