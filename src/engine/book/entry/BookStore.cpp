/*
 * Reads and writes the lines of one side of the operating book and keeps each line's flat ledger
 * movement and supplier movement in step with it. Every read goes through readLines, whose query
 * is built from the side's table and column names in names(). The caller prepares a receipt's
 * lines with check, then save writes each storable, changed line inside one transaction through
 * writeLine. writeLine writes the line's row first and then its ledger movement (income only) and
 * its supplier movement. Loads, totals and next numbers run through guardedRead. Lines written by
 * the cash entry in another currency are refused on save and delete.
 */
#include "book/entry/BookStore.h"

#include "book/ChoiceEntries.h"
#include "book/StockTypes.h"
#include "common/Formats.h"
#include "common/TextHelpers.h"
#include "ledger/LedgerAmounts.h"
#include "ledger/MovementWriter.h"
#include "ledger/SingleEntry.h"
#include "storage/MoneyFunctions.h"
#include "storage/NullableValues.h"
#include "storage/Sql.h"
#include "storage/Transaction.h"

#include <QSqlQuery>

namespace dalvira {

// The tables and columns that differ between the two sides.
struct BookStore::Names
{
    QString table;          // isletgelir / isletgider
    QString typeColumn;     // geliradi / masrafadi
    // bosint1 on the income side and bosint2 on the expense side: the supplier movement's column
    // that readLines, writeSupplierMovement and deleteLine match against the line's idi.
    QString supplierLink;   // the supplier movement's column holding the line's idi
    QString supplierAmount; // the supplier movement's amount column
    QString cashAmount;     // the cash movement's column of this direction
    // Three select expressions on both sides, plain NULLs on the expense side, so readLines finds
    // the member columns at the same positions 18-20 whichever side it serves.
    QString memberColumns;  // flat number, flat key, owner (income only)
    // Empty on the expense side, which then has no join and reads NULL for the ledger movement and
    // its currency.
    QString ledgerJoin;     // the linked flat ledger movement (income only)
    QString ledgerMovement; // its cid, NULL when there is none
    QString ledgerCurrency; // its currency
};

namespace {

// A type name is cut to the book's column width.
constexpr int kBookTypeLength = 50;

// Keeps only the first 10 characters, so a stored value that also carries a time still parses as
// its day; a NULL or any other text gives an invalid date.
QDate storedDate(const QVariant &value)
{
    return QDate::fromString(value.toString().left(10), QStringLiteral("yyyy-MM-dd"));
}

// An interest payment: the type's name holds "faiz" once lowered the Turkish way.
bool interestType(const QString &type)
{
    return turkishLower(type).contains(QStringLiteral("faiz"));
}

// The ledger movement's description: with document number "12" and description "D" it is "12 D
// Gelir Fişi"; without a number, just "D Gelir Fişi".
QString ledgerDescription(const BookLine &line)
{
    const QString tail = QStringLiteral(" Gelir Fişi");
    if (line.documentNumber.isEmpty())
        return line.description + tail;
    return line.documentNumber + QLatin1Char(' ') + line.description + tail;
}

} // namespace

const BookStore::Names &BookStore::names() const
{
    // Built once per side and returned by reference, so the query text below is assembled from the
    // same strings on every call.
    static const Names income{
        QStringLiteral("isletgelir"),
        QStringLiteral("geliradi"),
        QStringLiteral("bosint1"),
        QStringLiteral("borc_tutari"),
        QStringLiteral("borc_tutar"),
        QStringLiteral("g.uye_sicil_kodu, g.uye_kayit_sicil_no, g.bostext1"),
        QStringLiteral(" LEFT JOIN sicilcarihar m ON m.cid = g.sicilhareketid"),
        QStringLiteral("m.cid"),
        QStringLiteral("m.para_cinsi"),
    };
    static const Names expense{
        QStringLiteral("isletgider"),
        QStringLiteral("masrafadi"),
        QStringLiteral("bosint2"),
        QStringLiteral("alacak_tutari"),
        QStringLiteral("alacak_tutar"),
        QStringLiteral("NULL, NULL, NULL"),
        QString(),
        QStringLiteral("NULL"),
        QStringLiteral("NULL"),
    };
    return m_side == BookSide::Income ? income : expense;
}

BookStore::BookStore(const QSqlDatabase &db, BookSide side) : m_db(db), m_side(side) {}

QList<BookLine> BookStore::readLines(const QString &where, const QVariantList &params) const
{
    const Names &n = names();
    // The reads below index by position: 0-17 the line's own columns, 18-20 the member columns,
    // 21-22 the ledger movement's cid and currency, 23 the lowest supplier movement pointing at
    // the line, 24 whether a cash movement with an amount of this direction and a currency other
    // than empty or TL names the line, 25 the receipt date.
    const QString sql =
        QStringLiteral(
            "SELECT g.idi, g.faturatarihi, g.faturano, g.islem_tarihi, g.aciklama, g.islemturu, "
            "g.%1, g.toplamtutar, g.cari_kodu, g.cari_adi, g.uye_adi_soyadi, g.blok, g.dairesi, "
            "g.dis_kapi_no, g.bankaid, g.stokkodu, g.stokadi, g.miktari, %2, %3, %4, "
            "(SELECT MIN(c.chid) FROM kasa.carihareket c WHERE c.%5 = g.idi), "
            "EXISTS (SELECT 1 FROM kasa.nakit k WHERE k.isletme_id = g.idi AND k.%6 > 0 "
            "AND COALESCE(k.doviz_cinsi, '') NOT IN ('', 'TL')), g.islem_vadesi "
            "FROM %7 g%8 WHERE %9 ORDER BY g.islem_tarihi, g.idi")
            .arg(n.typeColumn, n.memberColumns, n.ledgerMovement, n.ledgerCurrency, n.supplierLink,
                 n.cashAmount, n.table, n.ledgerJoin, where);
    QSqlQuery q = exec(m_db, sql, params);
    QList<BookLine> lines;
    while (q.next()) {
        BookLine l;
        l.id = q.value(0).toLongLong();
        l.documentDate = storedDate(q.value(1));
        l.documentNumber = q.value(2).toString();
        l.recordDate = storedDate(q.value(3));
        l.description = q.value(4).toString();
        l.paymentMethod = q.value(5).toString();
        l.type = q.value(6).toString();
        l.amount = Money::fromDouble(q.value(7).toDouble());
        l.supplierCode = q.value(8).toString();
        const QString supplierName = q.value(9).toString();
        const QString memberName = q.value(10).toString();
        l.block = q.value(11).toString();
        l.flat = q.value(12).toString();
        l.outerDoor = q.value(13).toString();
        l.bankList = q.value(14).toLongLong();
        l.stockCode = q.value(15).toString();
        l.stockName = q.value(16).toString();
        l.quantity = q.value(17).toDouble();
        // On the expense side the member columns are NULL and read as 0 or empty.
        l.flatNumber = q.value(18).toInt();
        l.flatRecord = q.value(19).toLongLong();
        l.ownerName = q.value(20).toString();
        l.ledgerMovement = q.value(21).toLongLong();
        const QString ledgerCurrency = q.value(22).toString().trimmed();
        l.supplierMovement = q.value(23).toLongLong();
        // The ledger keeps such a payment in its own currency, the book in TL at the rate.
        l.lockedByCash =
            q.value(24).toInt() != 0 ||
            (l.ledgerMovement > 0 && !ledgerCurrency.isEmpty() && ledgerCurrency != kHomeCurrency);

        l.storedReceiptDate = storedDate(q.value(25));
        // A supplier code wins over a flat number: an income line holding both is a supplier's
        // line, and its flat number is set to 0 below.
        if (!l.supplierCode.isEmpty())
            l.party = LineParty::Supplier;
        else if (m_side == BookSide::Income && l.flatNumber > 0)
            l.party = LineParty::Member;
        // Columns the line's party does not use are not the screen's to compare.
        if (l.party != LineParty::Member)
            l.flatNumber = 0;
        // Block, flat and outer door belong to members only, so an expense line never carries
        // them, even when its row holds text there.
        if (m_side == BookSide::Expense) {
            l.block.clear();
            l.flat.clear();
            l.outerDoor.clear();
        }
        // An income line with no party shows the member name column; an expense line always shows
        // cari_adi.
        l.name = (l.party == LineParty::Supplier || m_side == BookSide::Expense) ? supplierName
                                                                                 : memberName;
        lines << l;
    }
    throwIfFetchFailed(q);
    return lines;
}

// Prepares a receipt's lines in place before saving. A line without a record date loses its
// document date, so storable() passes it over, and a missing document date takes the record date.
// The first line recorded after a valid receipt date fails with its 1-based position: the third
// line gives "3 Numaralı satırdaki...". At least one line must have a record date, or there is
// nothing to save.
Result BookStore::check(const QDate &receiptDate, QList<BookLine> &lines)
{
    bool anyRecordDate = false;
    for (int i = 0; i < lines.size(); ++i) {
        BookLine &line = lines[i];
        // Not this screen's to change: stored as it is, judged by the cash entry.
        if (line.lockedByCash) {
            // A locked line counts towards having something to save, but its dates are left as
            // stored.
            anyRecordDate = anyRecordDate || line.recordDate.isValid();
            continue;
        }
        if (!line.recordDate.isValid()) {
            line.documentDate = QDate();
            continue;
        }
        if (!line.documentDate.isValid())
            line.documentDate = line.recordDate;
        if (receiptDate.isValid() && line.recordDate > receiptDate)
            return Result::failure(recordAfterReceiptMessage(i + 1, formatDate(line.recordDate),
                                                             formatDate(receiptDate)));
        anyRecordDate = true;
    }
    if (!anyRecordDate)
        return Result::failure(nothingToSaveMessage());
    return Result::success();
}

// Asked before saving: nothing when the receipt date is invalid or not after today, otherwise the
// question whether to go on.
std::optional<QString> BookStore::futureReceiptQuestion(const QDate &receiptDate,
                                                        const QDate &today)
{
    if (!receiptDate.isValid() || receiptDate <= today)
        return std::nullopt;
    const QString breaks = QStringLiteral("\n\r\n\r");
    return QStringLiteral("Fiş tarihi (") + formatDate(receiptDate) + QStringLiteral("),") +
           breaks + QStringLiteral("Bugünün tarihinden (") + formatDate(today) +
           QStringLiteral(") büyüktür!") + breaks + QStringLiteral("Devam edilsin mi?");
}

// Writes the storable lines of a receipt in one transaction and returns the receipt number used
// and how many lines were written. It works on a copy, so on failure the caller's lines keep their
// ids and links; only after success do the new ids, links and locks go back into them.
ResultOf<BookSaveOutcome> BookStore::save(qint64 receipt, const QDate &receiptDate,
                                          QList<BookLine> &lines)
{
    QList<BookLine> written = lines;
    BookSaveOutcome outcome;
    const Result result = runInTransaction(m_db, [&] {
        // Numbered inside the transaction, so no other writer can take the same number.
        outcome.receipt = receipt >= 1 ? receipt : nextReceiptNumber().value();
        for (int i = 0; i < written.size(); ++i) {
            BookLine &line = written[i];
            // Lines that check() emptied, or that have no positive amount, are skipped as they are
            // and not counted in written.
            if (!line.storable())
                continue;
            std::optional<BookLine> stored;
            // A line with an id is read again inside the transaction, so the comparison and the
            // lock test use the row as it is now, not as it was loaded.
            if (line.id > 0) {
                const QList<BookLine> found =
                    readLines(QStringLiteral("g.idi = ?"), {QVariant(line.id)});
                if (!found.isEmpty())
                    stored = found.first();
            }
            if (stored && stored->sameContent(line)) {
                // Nothing typed: the line and its movements stay exactly as stored.
                line.ledgerMovement = stored->ledgerMovement;
                line.supplierMovement = stored->supplierMovement;
                line.lockedByCash = stored->lockedByCash;
                continue;
            }
            // Changing a cash-written line throws out of the transaction, so the whole save ends
            // with that message as its failure.
            if (stored && stored->lockedByCash)
                throw OperationError(lockedByCashMessage());
            if (!stored)
                line.id = 0; // deleted meanwhile: stored again as a new line
            // i + 1 is the line's position in the list, used in the messages writeLine may throw;
            // afterLineWritten, when set, gets the 0-based index of each line written.
            writeLine(line, stored, outcome.receipt, receiptDate, i + 1);
            ++outcome.written;
            if (afterLineWritten)
                afterLineWritten(i);
        }
    });
    if (!result)
        return ResultOf<BookSaveOutcome>::failure(result.message());
    // Element by element, so the caller's references to its lines stay valid.
    for (int i = 0; i < lines.size(); ++i)
        lines[i] = written.at(i);
    return outcome;
}

// Inserts or updates one line's row, then its movements; the movements come after the row because
// they point at its idi, which a new line only gets from the insert. A member line needs the
// income side and a flat that exists now, or the save fails naming the line.
void BookStore::writeLine(BookLine &line, const std::optional<BookLine> &stored, qint64 receipt,
                          const QDate &receiptDate, int lineNumber)
{
    const Names &n = names();
    const bool member = line.party == LineParty::Member;
    const bool supplier = line.party == LineParty::Supplier;
    if (member) {
        if (m_side != BookSide::Income || line.flatNumber < 1)
            throw OperationError(flatNotFoundMessage(lineNumber, line.flatNumber));
        const std::optional<SingleEntryFlat> flat =
            SingleEntry(m_db).findFlat(line.flatNumber).value();
        if (!flat)
            throw OperationError(flatNotFoundMessage(lineNumber, line.flatNumber));
        // What the member lookup left empty is taken from the flat as it is now.
        if (line.flatRecord < 1)
            line.flatRecord = flat->hid;
        if (line.block.isEmpty())
            line.block = flat->block;
        if (line.flat.isEmpty())
            line.flat = flat->flat;
        if (line.outerDoor.isEmpty())
            line.outerDoor = flat->outerDoor;
        if (line.ownerName.isEmpty())
            line.ownerName = flat->owner;
    }

    // Empty texts go through textOrNull; the type is cut to kBookTypeLength characters, and
    // cari_kodu is set only for a supplier's line, so changing the party clears it.
    ColumnValues values{
        {QStringLiteral("faturatarihi"), isoDate(line.documentDate)},
        {QStringLiteral("faturano"), textOrNull(line.documentNumber)},
        {QStringLiteral("islem_tarihi"), isoDate(line.recordDate)},
        {QStringLiteral("islem_vadesi"),
         receiptDate.isValid() ? QVariant(isoDate(receiptDate)) : QVariant()},
        {QStringLiteral("islemturu"), textOrNull(line.paymentMethod)},
        {n.typeColumn, textOrNull(line.type.left(kBookTypeLength))},
        {QStringLiteral("toplamtutar"), line.amount.toDouble()},
        {QStringLiteral("aciklama"), textOrNull(line.description)},
        {QStringLiteral("cari_kodu"), supplier ? textOrNull(line.supplierCode) : QVariant()},
    };
    // On the income side the name goes to cari_adi for a supplier and to uye_adi_soyadi otherwise,
    // and the member columns are NULL unless the line is a member's, so switching party clears the
    // other party's columns.
    if (m_side == BookSide::Income) {
        values << qMakePair(QStringLiteral("cari_adi"),
                            supplier ? textOrNull(line.name) : QVariant())
               << qMakePair(QStringLiteral("uye_adi_soyadi"),
                            supplier ? QVariant() : textOrNull(line.name))
               << qMakePair(QStringLiteral("uye_sicil_kodu"),
                            member ? QVariant(line.flatNumber) : QVariant())
               << qMakePair(QStringLiteral("uye_kayit_sicil_no"),
                            member ? keyOrNull(line.flatRecord) : QVariant())
               << qMakePair(QStringLiteral("blok"), member ? textOrNull(line.block) : QVariant())
               << qMakePair(QStringLiteral("dairesi"), member ? textOrNull(line.flat) : QVariant())
               << qMakePair(QStringLiteral("dis_kapi_no"),
                            member ? textOrNull(line.outerDoor) : QVariant())
               << qMakePair(QStringLiteral("bostext1"),
                            member ? textOrNull(line.ownerName) : QVariant())
               << qMakePair(QStringLiteral("bankaid"), keyOrNull(line.bankList));
    } else {
        // An expense line keeps its name in cari_adi whatever its party; the stock columns are
        // written only with a stock code, and the quantity only when above zero.
        const bool stock = !line.stockCode.isEmpty();
        values << qMakePair(QStringLiteral("cari_adi"), textOrNull(line.name))
               << qMakePair(QStringLiteral("stokkodu"),
                            stock ? QVariant(line.stockCode) : QVariant())
               << qMakePair(QStringLiteral("stokadi"),
                            stock ? textOrNull(line.stockName) : QVariant())
               << qMakePair(QStringLiteral("miktari"),
                            line.quantity > 0 ? QVariant(line.quantity) : QVariant());
    }

    if (stored) {
        update(m_db, n.table, values, QStringLiteral("idi = ?"), {line.id});
        // A stored line keeps the receipt number it was first stored under.
        exec(m_db,
             QStringLiteral("UPDATE %1 SET mahsupid = ? WHERE idi = ? AND "
                            "(mahsupid IS NULL OR mahsupid <= 0)")
                 .arg(n.table),
             {receipt, line.id});
    } else {
        // A new line takes the receipt number on insert; insert returns its new idi, which the
        // movements below point at.
        values << qMakePair(QStringLiteral("mahsupid"), QVariant(receipt));
        line.id = insert(m_db, n.table, values);
    }

    // Only income lines have a flat ledger movement; the supplier movement is kept on both sides.
    if (m_side == BookSide::Income)
        writeLedgerMovement(line, stored);
    writeSupplierMovement(line, stored);
}

// Keeps the flat ledger movement of an income line in step with it, and records its cid in the
// line's sicilhareketid, or clears that column when the line is not a member's.
void BookStore::writeLedgerMovement(BookLine &line, const std::optional<BookLine> &stored)
{
    const qint64 existing = stored ? stored->ledgerMovement : 0;
    if (line.party != LineParty::Member) {
        // The member was taken off the line: its payment leaves the flat's ledger.
        if (stored)
            deleteLedgerMovements(line.id, existing);
        // Cleared for new lines too, so the row never points at a movement once the line is no
        // longer a member's.
        exec(m_db, QStringLiteral("UPDATE isletgelir SET sicilhareketid = NULL WHERE idi = ?"),
             {line.id});
        line.ledgerMovement = 0;
        return;
    }

    // An interest line is marked with faiz_id 2 and its record date, and son_faiz holds the amount
    // negated: an amount of 150 gives -150.
    const bool interest = interestType(line.type);
    if (existing > 0) {
        // Edited in place: a movement another entry wrote keeps its own links and notes.
        ColumnValues values{
            {QStringLiteral("sicil_kodu"), line.flatNumber},
            {QStringLiteral("adi_soyadi"), line.name},
            {QStringLiteral("dis_kapi_numarasi"), textOrNull(line.outerDoor)},
            {QStringLiteral("sicil_kayitno_id"), keyOrNull(line.flatRecord)},
            {QStringLiteral("islem_tarihi"), isoDate(line.recordDate)},
            {QStringLiteral("borc"), QVariant()},
            {QStringLiteral("alacak"), line.amount.toDouble()},
            {QStringLiteral("aciklama"), ledgerDescription(line)},
            {QStringLiteral("aidat_turu"), textOrNull(line.type.left(kTypeLength))},
            {QStringLiteral("faiz_id"), interest ? 2 : 0},
            {QStringLiteral("son_faiz_tarih"),
             interest ? QVariant(isoDate(line.recordDate)) : QVariant()},
            {QStringLiteral("son_faiz"),
             interest ? QVariant((-line.amount).toDouble()) : QVariant()},
        };
        // Owner, flat and block are written only when the line has them, so empty values leave the
        // movement's own ones in place.
        if (!line.ownerName.isEmpty())
            values << qMakePair(QStringLiteral("daire_sahibi_adi_soyadi"),
                                QVariant(line.ownerName));
        if (!line.flat.isEmpty())
            values << qMakePair(QStringLiteral("dairesi"), QVariant(line.flat));
        if (!line.block.isEmpty())
            values << qMakePair(QStringLiteral("blok"), QVariant(line.block));
        update(m_db, QStringLiteral("sicilcarihar"), values, QStringLiteral("cid = ?"), {existing});
        // The currency is set to TL only where the movement has none; a movement already holding a
        // currency keeps it.
        exec(m_db,
             QStringLiteral("UPDATE sicilcarihar SET para_cinsi = ? WHERE cid = ? AND "
                            "COALESCE(para_cinsi, '') = ''"),
             {kHomeCurrency, existing});
        line.ledgerMovement = existing;
    } else {
        // A member line without a stored movement gets a new one, which points back at the line
        // through its id.
        LedgerMovement m;
        m.flatNumber = line.flatNumber;
        m.flatRecord = line.flatRecord;
        m.holder = line.name;
        m.date = line.recordDate;
        m.credit = line.amount;
        m.type = line.type;
        m.description = ledgerDescription(line);
        m.block = line.block;
        m.flat = line.flat;
        m.outerDoor = line.outerDoor;
        m.ownerName = line.ownerName;
        m.interest = interest;
        m.incomeLine = line.id;
        line.ledgerMovement = appendMovement(m_db, m);
    }
    exec(m_db, QStringLiteral("UPDATE isletgelir SET sicilhareketid = ? WHERE idi = ?"),
         {line.ledgerMovement, line.id});
}

// Deletes by either link. With no cid the first test binds NULL, which matches no row, so only the
// movements whose isletmegelirid names the line are deleted.
void BookStore::deleteLedgerMovements(qint64 lineId, qint64 cid)
{
    // The movement the line points at, and one the income screen wrote pointing back at it.
    exec(m_db, QStringLiteral("DELETE FROM sicilcarihar WHERE cid = ? OR isletmegelirid = ?"),
         {cid > 0 ? QVariant(cid) : QVariant(), lineId});
}

// Keeps the supplier movement of a line in step with it. A line that no longer names a supplier
// loses every movement whose link column names it, but only when the stored line had one.
void BookStore::writeSupplierMovement(BookLine &line, const std::optional<BookLine> &stored)
{
    const Names &n = names();
    if (line.party != LineParty::Supplier) {
        if (stored && stored->supplierMovement > 0)
            exec(m_db,
                 QStringLiteral("DELETE FROM kasa.carihareket WHERE %1 = ?").arg(n.supplierLink),
                 {line.id});
        line.supplierMovement = 0;
        return;
    }
    // An income line is dated by its record date, an expense by its document date.
    const QDate date = m_side == BookSide::Income ? line.recordDate : line.documentDate;
    // Always in TL at rate 1; the amount goes to borc_tutari for income and to alacak_tutari for
    // expense, as names() gives.
    const ColumnValues values{
        {n.supplierLink, line.id},
        {QStringLiteral("islem_tarihi"), isoDate(date)},
        {QStringLiteral("cari_kodu"), line.supplierCode},
        {QStringLiteral("cari_hesap_adi"), textOrNull(line.name)},
        {QStringLiteral("doviz_cinsi"), kHomeCurrency},
        {QStringLiteral("doviz_kuru"), 1},
        {n.supplierAmount, line.amount.toDouble()},
        {QStringLiteral("islemturu"), textOrNull(line.paymentMethod)},
        {QStringLiteral("aciklama"), textOrNull(line.description)},
        {QStringLiteral("fatura_no"), textOrNull(line.documentNumber)},
    };
    // The stored movement is the lowest chid pointing at the line, as readLines found it; that one
    // is updated, otherwise a new movement is inserted.
    if (stored && stored->supplierMovement > 0) {
        update(m_db, QStringLiteral("kasa.carihareket"), values, QStringLiteral("chid = ?"),
               {stored->supplierMovement});
        line.supplierMovement = stored->supplierMovement;
    } else {
        line.supplierMovement = insert(m_db, QStringLiteral("kasa.carihareket"), values);
    }
}

// Deletes a line with its movements in one transaction. An id with no line is a success with
// nothing done, and a cash-written line fails with lockedByCashMessage.
Result BookStore::deleteLine(qint64 id)
{
    return runInTransaction(m_db, [&] {
        const QList<BookLine> found = readLines(QStringLiteral("g.idi = ?"), {QVariant(id)});
        if (found.isEmpty())
            return;
        const BookLine &line = found.first();
        if (line.lockedByCash)
            throw OperationError(lockedByCashMessage());
        const Names &n = names();
        if (m_side == BookSide::Income) {
            // The cid is read from the line's own column; the ledger movement is deleted by it,
            // together with any movement pointing back at the line.
            const qint64 cid = scalar(m_db,
                                      QStringLiteral("SELECT sicilhareketid FROM isletgelir "
                                                     "WHERE idi = ?"),
                                      {id})
                                   .toLongLong();
            deleteLedgerMovements(id, cid);
        }
        // Also when the line no longer names its supplier: the movement must not outlive it.
        exec(m_db, QStringLiteral("DELETE FROM kasa.carihareket WHERE %1 = ?").arg(n.supplierLink),
             {id});
        // The line goes last, after the movements that name it.
        exec(m_db, QStringLiteral("DELETE FROM %1 WHERE idi = ?").arg(n.table), {id});
    });
}

// A receipt's lines by mahsupid, in record date then idi order as readLines sorts them; errors
// come back as a failed result through guardedRead.
ResultOf<QList<BookLine>> BookStore::loadReceipt(qint64 receipt) const
{
    return guardedRead(
        [&] { return readLines(QStringLiteral("g.mahsupid = ?"), {QVariant(receipt)}); });
}

ResultOf<QList<BookLine>> BookStore::loadPeriod(const QDate &from, const QDate &to,
                                                const QString &paymentMethod) const
{
    return guardedRead([&] {
        // Record dates may carry a time: the end is the start of the following day.
        QString where = QStringLiteral("g.islem_tarihi >= ? AND g.islem_tarihi < ?");
        // With to as the last day, the bound is the next day, exclusive, so lines recorded at any
        // time on that day are kept; an empty payment method takes every method.
        QVariantList params{isoDate(from), isoDate(to.addDays(1))};
        if (!paymentMethod.isEmpty()) {
            where += QStringLiteral(" AND g.islemturu = ?");
            params << paymentMethod;
        }
        return readLines(where, params);
    });
}

// partyColumn is put into the query text, not bound; this file passes it only uye_sicil_kodu or
// cari_adi.
ResultOf<QList<BookLine>> BookStore::loadDocument(const QString &documentNumber,
                                                  const QDate &documentDate,
                                                  const QString &partyColumn,
                                                  const QVariant &party) const
{
    return guardedRead([&] {
        // Document dates may carry a time: the day runs to the start of the next one.
        return readLines(
            QStringLiteral("g.faturano = ? AND g.faturatarihi >= ? AND "
                           "g.faturatarihi < ? AND g.%1 = ?")
                .arg(partyColumn),
            {documentNumber, isoDate(documentDate), isoDate(documentDate.addDays(1)), party});
    });
}

ResultOf<QList<BookLine>> BookStore::loadMemberDocument(const QString &documentNumber,
                                                        const QDate &documentDate,
                                                        int flatNumber) const
{
    return loadDocument(documentNumber, documentDate, QStringLiteral("uye_sicil_kodu"), flatNumber);
}

// A supplier's document is matched by the supplier's name in cari_adi, not by its code.
ResultOf<QList<BookLine>> BookStore::loadSupplierDocument(const QString &documentNumber,
                                                          const QDate &documentDate,
                                                          const QString &supplierName) const
{
    return loadDocument(documentNumber, documentDate, QStringLiteral("cari_adi"), supplierName);
}

// nullopt when no row has the id.
ResultOf<std::optional<BookLine>> BookStore::loadLine(qint64 id) const
{
    return guardedRead([&]() -> std::optional<BookLine> {
        const QList<BookLine> found = readLines(QStringLiteral("g.idi = ?"), {QVariant(id)});
        if (found.isEmpty())
            return std::nullopt;
        return found.first();
    });
}

// The receipt date stored with the receipt's latest line by record date and idi; a receipt with no
// lines gives an invalid date.
ResultOf<QDate> BookStore::receiptDate(qint64 receipt) const
{
    return guardedRead([&] {
        return storedDate(scalar(m_db,
                                 QStringLiteral("SELECT islem_vadesi FROM %1 WHERE mahsupid = ? "
                                                "ORDER BY islem_tarihi DESC, idi DESC LIMIT 1")
                                     .arg(names().table),
                                 {receipt}));
    });
}

// Sums the amounts through kKurusFunction for lines on or after filter.start, leaving out only
// transfers. With yearly and a valid receipt date, a second lower bound at 1 January of that year
// applies, so the later of the two bounds wins. periodStart is an exclusive upper bound. An
// excluded receipt drops that receipt's lines, while lines without a receipt number stay, and the
// payment method filter is then not applied.
ResultOf<Money> BookStore::broughtForward(const BroughtForwardFilter &filter) const
{
    return guardedRead([&] {
        const Names &n = names();
        // A line without a type is income or expense like any other: only transfers are left
        // out, and NULL <> 'Virman' would leave it out too.
        QString sql = QStringLiteral("SELECT SUM(%1(toplamtutar)) FROM %2 "
                                     "WHERE (%3 IS NULL OR %3 <> ?) AND islem_tarihi >= ?")
                          .arg(QLatin1String(kKurusFunction), n.table, n.typeColumn);
        QVariantList params{kTransferType, isoDate(filter.start)};
        if (filter.yearly && filter.receiptDate.isValid()) {
            sql += QStringLiteral(" AND islem_tarihi >= ?");
            params << isoDate(QDate(filter.receiptDate.year(), 1, 1));
        }
        if (filter.periodStart.isValid()) {
            sql += QStringLiteral(" AND islem_tarihi < ?");
            params << isoDate(filter.periodStart);
        }
        if (filter.excludedReceipt > 0) {
            sql += QStringLiteral(" AND (mahsupid IS NULL OR mahsupid <> ?)");
            params << filter.excludedReceipt;
        } else if (!filter.paymentMethod.isEmpty()) {
            sql += QStringLiteral(" AND islemturu = ?");
            params << filter.paymentMethod;
        }
        return kurusValue(scalar(m_db, sql, params));
    });
}

// Maps the stock row found for the code to its code and name; nullopt when there is none.
ResultOf<std::optional<StockType>> BookStore::findStock(const QString &code) const
{
    return guardedRead([&]() -> std::optional<StockType> {
        const std::optional<StockTypeRow> row = StockTypes(m_db).findByCode(code);
        if (!row)
            return std::nullopt;
        return StockType{row->stokkodu, row->adi};
    });
}

ResultOf<qint64> BookStore::nextReceiptNumber() const
{
    return guardedRead([&] {
        const QVariant largest = scalar(
            m_db, m_side == BookSide::Income
                      ? QStringLiteral("SELECT MAX(mahsupid) FROM isletgelir WHERE mahsupid > 0")
                      : QStringLiteral("SELECT MAX(mahsupid) FROM isletgider WHERE mahsupid > 0"));
        // No positive receipt number yet gives 1; otherwise the largest plus one, so 41 gives 42.
        return largest.isNull() ? qint64(1) : largest.toLongLong() + 1;
    });
}

ResultOf<QString> BookStore::nextDocumentNumber() const
{
    return guardedRead([&] {
        // The document number of the line with the highest idi, parsed with parseAmount and
        // truncated, plus one: "17" gives "18".
        const QString last =
            scalar(m_db, QStringLiteral("SELECT faturano FROM %1 ORDER BY idi DESC LIMIT 1")
                             .arg(names().table))
                .toString();
        return QString::number(qint64(parseAmount(last)) + 1);
    });
}

QString BookStore::nothingToSaveMessage()
{
    return QStringLiteral("Kayıt edilecek bilgi yok! İşlem yapılamadı!");
}

// lineNumber is the 1-based position that check() passes; the parts are separated by "\n\r\n\r",
// as in the other messages.
QString BookStore::recordAfterReceiptMessage(int lineNumber, const QString &recordDate,
                                             const QString &receiptDate)
{
    const QString breaks = QStringLiteral("\n\r\n\r");
    return QString::number(lineNumber) + QStringLiteral(" Numaralı satırdaki kayıt tarihi (") +
           recordDate + QLatin1Char(')') + breaks + QStringLiteral("fiş tarihinden (") +
           receiptDate + QStringLiteral(") büyük olamaz!") + breaks +
           QStringLiteral("İşlem yapılamadı!");
}

QString BookStore::flatNotFoundMessage(int lineNumber, int flatNumber)
{
    return QString::number(lineNumber) + QStringLiteral(" Numaralı satırdaki ") +
           QString::number(flatNumber) +
           QStringLiteral(" kayıt numaralı daire bulunamadı!\n\r\n\rİşlem yapılamadı!");
}

QString BookStore::lockedByCashMessage()
{
    return QStringLiteral("Bu satır dövizli bir kasa hareketinden yazıldı; sadece Kasa "
                          "Hareketleri girişinden değiştirilebilir veya silinebilir!");
}

} // namespace dalvira
