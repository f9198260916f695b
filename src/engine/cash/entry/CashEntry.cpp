/*
 * Stores a cash movement together with the records linked to it, all inside one transaction. save
 * checks the amounts and the date on the caller's movement, then normalises a copy. It writes the
 * member's ledger movement, the operating-book line, the cash row and the supplier movement in
 * that order, because each later row stores keys that the earlier ones produced. remove deletes
 * the same linked records and then the cash row. Links are always read from the stored row, and
 * each table written is reported through afterWrite, whose exception abandons the transaction.
 */
#include "cash/entry/CashEntry.h"

#include "book/ChoiceEntries.h"
#include "book/entry/BookStore.h"
#include "common/Formats.h"
#include "common/TextHelpers.h"
#include "ledger/MovementWriter.h"
#include "storage/NullableValues.h"
#include "storage/Sql.h"
#include "storage/Transaction.h"

#include <QSqlQuery>
#include <cmath>

namespace dalvira {

namespace {

// Tables with the "kasa." prefix are in the cash file attached under that name; the others are in
// the main data file.
const QString kCashTable = QStringLiteral("kasa.nakit");
const QString kIncomeTable = QStringLiteral("isletgelir");
const QString kExpenseTable = QStringLiteral("isletgider");
const QString kLedgerTable = QStringLiteral("sicilcarihar");
const QString kSupplierTable = QStringLiteral("kasa.carihareket");

// A blank or whitespace-only currency counts as the home currency, so "  " and "" are both stored
// as kHomeCurrency.
QString currencyOf(const CashMovement &m)
{
    const QString currency = m.currency.trimmed();
    return currency.isEmpty() ? kHomeCurrency : currency;
}

// The amount in the home currency: the movement's amount times its rate, to the kuruş.
Money homeAmount(Money amount, double rate)
{
    // For example, 12.34 at a rate of 3.5 gives 43.19.
    return Money::fromDouble(amount.toDouble() * rate);
}

const QString &bookTable(bool moneyIn)
{
    return moneyIn ? kIncomeTable : kExpenseTable;
}

// The statements on a book line of one side, written out whole.
QString deleteBookLineSql(bool moneyIn)
{
    return moneyIn ? QStringLiteral("DELETE FROM isletgelir WHERE idi = ?")
                   : QStringLiteral("DELETE FROM isletgider WHERE idi = ?");
}

QString bookLineReceiptSql(bool moneyIn)
{
    return moneyIn ? QStringLiteral("SELECT mahsupid FROM isletgelir WHERE idi = ?")
                   : QStringLiteral("SELECT mahsupid FROM isletgider WHERE idi = ?");
}

} // namespace

CashEntry::CashEntry(const QSqlDatabase &db) : m_db(db) {}

QString CashEntry::noAmountMessage()
{
    return QStringLiteral("Borç veya alacak tutarı girmelisiniz.");
}

QString CashEntry::bothAmountsMessage()
{
    return QStringLiteral(
        "Aynı anda hem borç ve alacak işlemi yapamazsınız. Bir tane işlemi iptal ediniz.");
}

QString CashEntry::invalidAmountMessage()
{
    return QStringLiteral("Tutar eksi olamaz! İşlem iptal edildi.");
}

QString CashEntry::notFoundMessage()
{
    return QStringLiteral("Kasa hareketi bulunamadı; başka bir kullanıcı silmiş olabilir.");
}

QString CashEntry::missingDateMessage()
{
    return QStringLiteral("İşlem tarihi girilmelidir.");
}

// A foreign movement leads with its amount, rate and currency, because the book line keeps only
// the home amount.
QString CashEntry::bookDescription(const CashMovement &m)
{
    const QString currency = currencyOf(m);
    if (currency == kHomeCurrency)
        return m.description + QStringLiteral(" Kasa İşlemi");
    // The side is chosen by isMoneyIn, so moneyOut is used whenever moneyIn is zero.
    const Money amount = m.isMoneyIn() ? m.moneyIn : m.moneyOut;
    return plainNumber(amount.toDouble(), 4) + QStringLiteral(" X ") + plainNumber(m.rate, 4) +
           QLatin1Char(' ') + currency + QLatin1Char(' ') + m.description;
}

QString CashEntry::ledgerDescription(const CashMovement &m)
{
    return m.description + QStringLiteral(" Kasa Fişi");
}

void CashEntry::written(const QString &table) const
{
    if (afterWrite)
        afterWrite(table);
}

CashMovement CashEntry::newMovement(const QDate &selectedDay, const QDate &today,
                                    const QString &currencyFilter, const QString &methodFilter,
                                    const QStringList &currencies, const QStringList &methods)
{
    // A filter is used only when it is not the "all" entry and the list offers it. For example,
    // the filter "USD" with the list {"TL", "EUR"} gives "TL", and an empty list gives an empty
    // string.
    const auto pick = [](const QString &filter, const QStringList &choices) {
        if (filter != kAllEntry && choices.contains(filter))
            return filter;
        return choices.isEmpty() ? QString() : choices.first();
    };
    CashMovement m;
    // An invalid selected day, meaning the register has none, falls back to today.
    m.date = selectedDay.isValid() ? selectedDay : today;
    m.currency = pick(currencyFilter, currencies);
    m.paymentMethod = pick(methodFilter, methods);
    m.recordInBook = true;
    return m;
}

Result CashEntry::save(CashMovement &movement)
{
    // The checks run in order, so −5 in and 0 out reports the negative amount, not the missing
    // one.
    if (movement.moneyIn < Money() || movement.moneyOut < Money())
        return Result::failure(invalidAmountMessage());
    if (movement.moneyIn.isZero() && movement.moneyOut.isZero())
        return Result::failure(noAmountMessage());
    if (movement.moneyIn > Money() && movement.moneyOut > Money())
        return Result::failure(bothAmountsMessage());
    // The cash book is kept by day: a movement without a date would show on no day.
    if (!movement.date.isValid())
        return Result::failure(missingDateMessage());

    // Worked on a copy: the caller's movement changes only once everything is committed.
    CashMovement m = movement;
    m.currency = currencyOf(m);
    // The rate is forced to 1 for the home currency and for a rate that is NaN, infinite, zero or
    // negative. For example, USD at rate 0 is stored at rate 1.
    if (m.currency == kHomeCurrency || !std::isfinite(m.rate) || m.rate <= 0)
        m.rate = 1;
    // Without a member, the block, flat, section and door copies are emptied so that no stale flat
    // is stored.
    if (m.flatNumber < 1)
        m.clearFlat();

    // Everything inside runs in one transaction; throwing out of it, as the not-found case does,
    // abandons every write already made.
    const Result result = runInTransaction(m_db, [&] {
        std::optional<CashMovement> stored;
        if (m.id > 0) {
            // A keyed movement whose row is gone is refused rather than inserted again.
            stored = load(m.id).value();
            if (!stored)
                throw OperationError(notFoundMessage());
        }
        // The links are the stored ones, whatever the screen still holds.
        m.ledgerMovement = stored ? stored->ledgerMovement : 0;
        m.bookLine = stored ? stored->bookLine : 0;

        // The ledger movement is written first so that its key is ready for the book line's
        // sicilhareketid and the cash row's aidat_id.
        writeLedgerMovement(m, m.ledgerMovement);
        if (m.recordInBook)
            writeBookLine(m, stored);
        else
            m.bookLine = 0; // unlinked only: the line stays in the book
        // The cash row is written before the supplier movement because a new movement only gets
        // its nid here, and the supplier row's nakit_id needs that key.
        writeCashRow(m);
        writeSupplierMovement(m);
    });
    // The caller's movement is replaced only after a committed transaction, so a failed save
    // leaves it untouched.
    if (result)
        movement = m;
    return result;
}

void CashEntry::writeLedgerMovement(CashMovement &m, qint64 storedMovement)
{
    if (m.flatNumber < 1) {
        // No member (any more): the payment or charge leaves the flat's ledger.
        if (storedMovement > 0) {
            exec(m_db, QStringLiteral("DELETE FROM sicilcarihar WHERE cid = ?"), {storedMovement});
            written(kLedgerTable);
        }
        m.ledgerMovement = 0;
        return;
    }

    LedgerMovement l;
    l.flatNumber = m.flatNumber;
    l.flatRecord = m.flatRecord;
    l.holder = m.memberName;
    l.date = m.date;
    l.dueDate = m.date;
    // Money into the till is a payment of the member, money out a charge.
    l.credit = m.moneyIn;
    l.debit = m.moneyOut;
    l.currency = m.currency;
    l.type = m.type;
    l.description = ledgerDescription(m);
    l.block = m.block;
    l.flat = m.flat;
    l.outerDoor = m.outerDoor;
    l.interest = m.interest;

    // These are the columns handed to rewriteMovement when a stored ledger movement is rewritten.
    static const QStringList kRewritten{
        QStringLiteral("sicil_kodu"),
        QStringLiteral("sicil_kayitno_id"),
        QStringLiteral("adi_soyadi"),
        QStringLiteral("islem_tarihi"),
        QStringLiteral("vadesi"),
        QStringLiteral("borc"),
        QStringLiteral("alacak"),
        QStringLiteral("para_cinsi"),
        QStringLiteral("aidat_turu"),
        QStringLiteral("aciklama"),
        QStringLiteral("blok"),
        QStringLiteral("dairesi"),
        QStringLiteral("dis_kapi_numarasi"),
        QStringLiteral("faiz_id"),
        QStringLiteral("son_faiz_tarih"),
        QStringLiteral("son_faiz"),
    };
    // When there is no stored link, or rewriteMovement returns false, a new ledger movement is
    // appended and the link takes its key.
    if (storedMovement > 0 && rewriteMovement(m_db, storedMovement, l, kRewritten)) {
        m.ledgerMovement = storedMovement;
    } else {
        m.ledgerMovement = appendMovement(m_db, l);
    }
    written(kLedgerTable);
}

void CashEntry::writeBookLine(CashMovement &m, const std::optional<CashMovement> &stored)
{
    const bool moneyIn = m.isMoneyIn();
    const QString &table = bookTable(moneyIn);
    qint64 line = m.bookLine;
    if (line > 0 && stored && stored->isMoneyIn() != moneyIn) {
        // The direction changed: the old line leaves the other side of the book.
        exec(m_db, deleteBookLineSql(!moneyIn), {line});
        written(bookTable(!moneyIn));
        line = 0;
    }

    // The book is kept in the home currency, so the amount is multiplied by the stored rate.
    const Money amount = homeAmount(moneyIn ? m.moneyIn : m.moneyOut, m.rate);
    ColumnValues values{
        {QStringLiteral("faturatarihi"), m.date},
        {QStringLiteral("islem_tarihi"), m.date},
        {QStringLiteral("islem_vadesi"), m.date},
        {QStringLiteral("faturano"), m.documentNumber},
        {QStringLiteral("islemturu"), m.paymentMethod},
        {QStringLiteral("toplamtutar"), amount.toDouble()},
        {QStringLiteral("aciklama"), bookDescription(m)},
        {QStringLiteral("uye_adi_soyadi"), textOrNull(m.memberName)},
        {QStringLiteral("blok"), textOrNull(m.block)},
        {QStringLiteral("dairesi"), textOrNull(m.flat)},
        {QStringLiteral("dis_kapi_no"), textOrNull(m.outerDoor)},
        {QStringLiteral("kisim"), textOrNull(m.section)},
        {QStringLiteral("sicilhareketid"), keyOrNull(m.ledgerMovement)},
    };
    // Each side has its own column names for the type and member; only the expense side carries
    // the supplier.
    if (moneyIn) {
        values << qMakePair(QStringLiteral("geliradi"), textOrNull(m.type))
               << qMakePair(QStringLiteral("uye_sicil_kodu"), keyOrNull(m.flatNumber))
               << qMakePair(QStringLiteral("uye_kayit_sicil_no"), keyOrNull(m.flatRecord));
    } else {
        values << qMakePair(QStringLiteral("masrafadi"), textOrNull(m.type))
               << qMakePair(QStringLiteral("uye_no"), keyOrNull(m.flatNumber))
               << qMakePair(QStringLiteral("uye_id"), keyOrNull(m.flatRecord))
               << qMakePair(QStringLiteral("cari_kodu"), textOrNull(m.supplierCode))
               << qMakePair(QStringLiteral("cari_adi"), textOrNull(m.supplierName));
    }

    // A line keeps its receipt number; a new one (or one without) takes the side's next.
    const QVariant receipt =
        line > 0 ? scalar(m_db, bookLineReceiptSql(moneyIn), {line}) : QVariant();
    if (receipt.isNull() || receipt.toLongLong() < 1)
        values << qMakePair(QStringLiteral("mahsupid"),
                            QVariant(BookStore(m_db, moneyIn ? BookSide::Income : BookSide::Expense)
                                         .nextReceiptNumber()
                                         .value()));

    // An update that touches no row, because the line is missing, falls through to an insert, and
    // the link takes the new key.
    if (line > 0 && update(m_db, table, values, QStringLiteral("idi = ?"), {line}) > 0)
        m.bookLine = line;
    else
        m.bookLine = insert(m_db, table, values);
    written(table);
}

void CashEntry::writeCashRow(CashMovement &m)
{
    // isletme_var is written as "E" or "H", matching load, which treats everything except "H" as
    // recorded in the book.
    const ColumnValues values{
        {QStringLiteral("islem_tarihi"), m.date},
        {QStringLiteral("neden"), m.type},
        {QStringLiteral("fatura_no"), m.documentNumber},
        {QStringLiteral("borc_tutar"), amountOrNull(m.moneyIn)},
        {QStringLiteral("alacak_tutar"), amountOrNull(m.moneyOut)},
        {QStringLiteral("doviz_cinsi"), m.currency},
        {QStringLiteral("doviz_kuru"), m.rate},
        {QStringLiteral("doviz_borc"), amountOrNull(homeAmount(m.moneyIn, m.rate))},
        {QStringLiteral("doviz_alacak"), amountOrNull(homeAmount(m.moneyOut, m.rate))},
        {QStringLiteral("bankaadi"), m.paymentMethod},
        {QStringLiteral("aciklama"), m.description},
        {QStringLiteral("uye_kodu"), keyOrNull(m.flatNumber)},
        {QStringLiteral("uye_kayit_no"), keyOrNull(m.flatRecord)},
        {QStringLiteral("uye_adi_soyadi"), m.memberName},
        {QStringLiteral("dairesi"), textOrNull(m.flat)},
        {QStringLiteral("blok"), textOrNull(m.block)},
        {QStringLiteral("kisim"), textOrNull(m.section)},
        {QStringLiteral("dis_kapi_no"), textOrNull(m.outerDoor)},
        {QStringLiteral("firmakodu"), textOrNull(m.supplierCode)},
        {QStringLiteral("firmaadi"), textOrNull(m.supplierName)},
        {QStringLiteral("isletme_var"), m.recordInBook ? QStringLiteral("E") : QStringLiteral("H")},
        {QStringLiteral("aidat_id"), keyOrNull(m.ledgerMovement)},
        {QStringLiteral("isletme_id"), keyOrNull(m.bookLine)},
    };
    // A new movement gets its nid from the insert, and writeSupplierMovement then reads it from
    // m.id.
    if (m.id > 0)
        update(m_db, kCashTable, values, QStringLiteral("nid = ?"), {m.id});
    else
        m.id = insert(m_db, kCashTable, values);
    written(kCashTable);
}

void CashEntry::writeSupplierMovement(const CashMovement &m)
{
    // MIN gives NULL when there is no supplier row, and that converts to 0; otherwise the row with
    // the lowest chid is the one reused.
    const qint64 existing =
        scalar(m_db, QStringLiteral("SELECT MIN(chid) FROM kasa.carihareket WHERE nakit_id = ?"),
               {m.id})
            .toLongLong();
    // The code is trimmed, so a whitespace-only supplier code counts as no supplier, and every
    // supplier row of this cash row is deleted.
    if (m.supplierCode.trimmed().isEmpty()) {
        // No supplier (any more): its account must not keep a payment that is no longer there.
        if (existing > 0) {
            exec(m_db, QStringLiteral("DELETE FROM kasa.carihareket WHERE nakit_id = ?"), {m.id});
            written(kSupplierTable);
        }
        return;
    }

    const bool moneyOut = !m.isMoneyIn();
    const ColumnValues values{
        {QStringLiteral("nakit_id"), m.id},
        {QStringLiteral("islem_tarihi"), m.date},
        {QStringLiteral("vade_tarihi"), m.date},
        {QStringLiteral("cari_kodu"), m.supplierCode},
        {QStringLiteral("cari_hesap_adi"), textOrNull(m.supplierName)},
        {QStringLiteral("doviz_cinsi"), m.currency},
        {QStringLiteral("doviz_kuru"), m.rate},
        // Paid to the supplier: its account is debited; taken from it: credited.
        {QStringLiteral("borc_tutari"), moneyOut ? amountOrNull(m.moneyOut) : QVariant()},
        {QStringLiteral("alacak_tutari"), moneyOut ? QVariant() : amountOrNull(m.moneyIn)},
        {QStringLiteral("islemturu"),
         moneyOut ? QStringLiteral("ÖDEME") : QStringLiteral("TAHSİLAT")},
        {QStringLiteral("cek_id"), m.recordInBook ? keyOrNull(m.bookLine) : QVariant()},
        {QStringLiteral("aciklama"), textOrNull(m.description)},
        {QStringLiteral("fatura_no"), textOrNull(m.documentNumber)},
    };
    // Only the row with the lowest chid is rewritten; any other rows with the same nakit_id are
    // left as they are.
    if (existing > 0)
        update(m_db, kSupplierTable, values, QStringLiteral("chid = ?"), {existing});
    else
        insert(m_db, kSupplierTable, values);
    written(kSupplierTable);
}

Result CashEntry::remove(qint64 id, bool withDocuments)
{
    // The stored row is loaded first because its links, not the caller's, say which ledger
    // movement and book line to delete.
    return runInTransaction(m_db, [&] {
        const std::optional<CashMovement> stored = load(id).value();
        if (!stored)
            throw OperationError(notFoundMessage());
        if (stored->ledgerMovement > 0) {
            exec(m_db, QStringLiteral("DELETE FROM sicilcarihar WHERE cid = ?"),
                 {stored->ledgerMovement});
            written(kLedgerTable);
        }
        if (stored->bookLine > 0) {
            // The book table is picked from the stored direction, the side the line was written
            // to.
            const QString &table = bookTable(stored->isMoneyIn());
            exec(m_db, deleteBookLineSql(stored->isMoneyIn()), {stored->bookLine});
            written(table);
        }
        // The hook is called for the supplier table only when a supplier row was actually deleted.
        if (exec(m_db, QStringLiteral("DELETE FROM kasa.carihareket WHERE nakit_id = ?"), {id})
                .numRowsAffected() > 0)
            written(kSupplierTable);
        // Without withDocuments, the movement's rows in kasa.resimnakit are kept.
        if (withDocuments) {
            exec(m_db, QStringLiteral("DELETE FROM kasa.resimnakit WHERE nakidid = ?"), {id});
            written(QStringLiteral("kasa.resimnakit"));
        }
        // The cash row is deleted last, after every record that it links to.
        exec(m_db, QStringLiteral("DELETE FROM kasa.nakit WHERE nid = ?"), {id});
        written(kCashTable);
    });
}

ResultOf<std::optional<CashMovement>> CashEntry::load(qint64 id) const
{
    return guardedRead([&]() -> std::optional<CashMovement> {
        QSqlQuery q = exec(
            m_db,
            QStringLiteral("SELECT nid, islem_tarihi, neden, fatura_no, borc_tutar, alacak_tutar, "
                           "doviz_cinsi, doviz_kuru, bankaadi, aciklama, uye_kodu, uye_kayit_no, "
                           "uye_adi_soyadi, dairesi, blok, kisim, dis_kapi_no, firmakodu, "
                           "firmaadi, isletme_var, aidat_id, isletme_id FROM kasa.nakit "
                           "WHERE nid = ?"),
            {id});
        // throwIfFetchFailed tells a failed fetch apart from a missing row; only a missing row
        // gives nullopt.
        if (!q.next()) {
            throwIfFetchFailed(q);
            return std::nullopt;
        }
        CashMovement m;
        m.id = q.value(0).toLongLong();
        // Only the first ten characters, the yyyy-MM-dd part, are parsed, so a stored value with a
        // time after it still reads; any other text gives an invalid date.
        m.date = QDate::fromString(q.value(1).toString().left(10), QStringLiteral("yyyy-MM-dd"));
        m.type = q.value(2).toString();
        m.documentNumber = q.value(3).toString();
        // NULL amount columns read as zero.
        m.moneyIn = Money::fromDouble(q.value(4).toDouble());
        m.moneyOut = Money::fromDouble(q.value(5).toDouble());
        m.currency = q.value(6).toString();
        // A NULL rate reads as 1, the same rate that save stores for the home currency.
        m.rate = q.value(7).isNull() ? 1.0 : q.value(7).toDouble();
        m.paymentMethod = q.value(8).toString();
        m.description = q.value(9).toString();
        m.flatNumber = q.value(10).toInt();
        m.flatRecord = q.value(11).toLongLong();
        m.memberName = q.value(12).toString();
        m.flat = q.value(13).toString();
        m.block = q.value(14).toString();
        m.section = q.value(15).toString();
        m.outerDoor = q.value(16).toString();
        m.supplierCode = q.value(17).toString();
        m.supplierName = q.value(18).toString();
        // Any value other than "H", including NULL or empty, means the movement is recorded in the
        // book.
        m.recordInBook = q.value(19).toString() != QLatin1String("H");
        m.ledgerMovement = q.value(20).toLongLong();
        m.bookLine = q.value(21).toLongLong();
        // interest is true only when there is a linked ledger movement and its faiz_id reads 2.
        m.interest = m.ledgerMovement > 0 &&
                     scalar(m_db, QStringLiteral("SELECT faiz_id FROM sicilcarihar WHERE cid = ?"),
                            {m.ledgerMovement})
                             .toInt() == 2;
        return m;
    });
}

ResultOf<int> CashEntry::documentCount(qint64 id) const
{
    return guardedRead([&] {
        return scalar(m_db,
                      QStringLiteral("SELECT COUNT(*) FROM kasa.resimnakit WHERE nakidid = ?"),
                      {id})
            .toInt();
    });
}

QString CashEntry::deleteDocumentsQuestion(int count)
{
    return QStringLiteral("Bu kasa hareketine ait %1 evrak var.\n\rEvrakları da silinsin mi?")
        .arg(count);
}

ResultOf<QString> CashEntry::nextDocumentNumber(bool moneyOut) const
{
    return guardedRead([&] {
        // The direction is picked by which amount column is above zero, and the last row is the
        // newest by date, then by nid.
        const QString last =
            scalar(m_db, moneyOut ? QStringLiteral("SELECT fatura_no FROM kasa.nakit WHERE "
                                                   "alacak_tutar > 0 ORDER BY islem_tarihi "
                                                   "DESC, nid DESC LIMIT 1")
                                  : QStringLiteral("SELECT fatura_no FROM kasa.nakit WHERE "
                                                   "borc_tutar > 0 ORDER BY islem_tarihi "
                                                   "DESC, nid DESC LIMIT 1"))
                .toString();
        // The parsed number is cut to an integer before 1 is added; for example, "17" gives "18".
        return QString::number(qint64(parseAmount(last)) + 1);
    });
}

} // namespace dalvira
