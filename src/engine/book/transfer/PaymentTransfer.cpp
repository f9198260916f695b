/*
 * Checks and saves a "Virman" transfer between two payment methods as a pair of book lines in one
 * transaction. The expense line goes on the method the money leaves and the income line on the
 * method it enters. A Side value holds what differs between the two halves (table, type column,
 * method, the other method, account, ledger link and amount columns), so one writeBookLine and one
 * writeSupplierMovement serve both halves. save writes the expense half and then the income half,
 * each book line before its movement, because the movement is linked by the line's key. After each
 * table write, the afterWrite hook runs.
 */
#include "book/transfer/PaymentTransfer.h"

#include "book/ChoiceEntries.h"
#include "book/entry/BookStore.h"
#include "common/Formats.h"
#include "storage/NullableValues.h"
#include "storage/Sql.h"
#include "storage/Transaction.h"

namespace dalvira {

namespace {

const QString kQuote = QStringLiteral("\"");

QString quoted(const QString &text)
{
    return kQuote + text + kQuote;
}

} // namespace

// What differs between the expense and the income half of a transfer.
struct PaymentTransferStore::Side
{
    QString table;       // isletgider or isletgelir
    QString typeColumn;  // masrafadi or geliradi
    QString method;      // the method of this side
    QString otherMethod; // named in the description
    // This side's supplier account. It is written only when the code is set and the method is the
    // supplier method.
    SupplierChoice account;
    QString supplierLink;   // bosint2 or bosint1
    QString supplierAmount; // alacak_tutari (the site owes the firm) or borc_tutari
};

PaymentTransferStore::PaymentTransferStore(const QSqlDatabase &db) : m_db(db) {}

QString PaymentTransferStore::emptySourceMessage()
{
    return QStringLiteral("Tutarın çıkacağı ") + quoted(QStringLiteral("Ödeme Şekli")) +
           QStringLiteral(" boş olamaz!");
}

QString PaymentTransferStore::emptyTargetMessage()
{
    return QStringLiteral("Tutarın gireceği ") + quoted(QStringLiteral("Ödeme Şekli")) +
           QStringLiteral(" boş olamaz!");
}

QString PaymentTransferStore::sameMethodMessage()
{
    return QStringLiteral("Aynı ödeme şekilleri arası ") + quoted(kTransferType) +
           QStringLiteral(" yapamazsınız!");
}

QString PaymentTransferStore::noAmountMessage()
{
    return quoted(kTransferType) + QStringLiteral(" işlemi için tutar girmelisiniz!");
}

QString PaymentTransferStore::noDateMessage()
{
    return quoted(QStringLiteral("Fiş Tarihi")) + QStringLiteral(" geçerli bir tarih olmalı!");
}

QString PaymentTransferStore::accountNeedsSupplierMethodMessage()
{
    return QStringLiteral("Tutarın gireceği ödeme şeklinde cari karta işlem yapabilmek için ") +
           quoted(QStringLiteral("Ödeme Şekli")) + QLatin1Char(' ') + quoted(kSupplierMethod) +
           QStringLiteral(" olmalı!");
}

// The checks run in order and the first failure is returned. The emptiness checks ignore spaces,
// but the method names are compared exactly.
Result PaymentTransferStore::check(const PaymentTransfer &t)
{
    if (t.sourceMethod.trimmed().isEmpty())
        return Result::failure(emptySourceMessage());
    if (t.targetMethod.trimmed().isEmpty())
        return Result::failure(emptyTargetMessage());
    if (t.sourceMethod == t.targetMethod)
        return Result::failure(sameMethodMessage());
    // A negative amount would write negative book lines and a movement against its side.
    if (t.amount <= Money())
        return Result::failure(noAmountMessage());
    if (!t.date.isValid())
        return Result::failure(noDateMessage());
    return Result::success();
}

// The pairs hold pointers, so clearing an account changes the caller's transfer. Each side cleared
// adds one message, which gives zero to two messages.
QStringList PaymentTransferStore::dropAccountsOffSupplierMethod(PaymentTransfer &t)
{
    QStringList messages;
    for (auto [account, method] :
         {std::pair{&t.source, &t.sourceMethod}, std::pair{&t.target, &t.targetMethod}}) {
        if (!account->code.isEmpty() && *method != kSupplierMethod) {
            *account = SupplierChoice{};
            messages.append(accountNeedsSupplierMethodMessage());
        }
    }
    return messages;
}

void PaymentTransferStore::written(const QString &table) const
{
    if (afterWrite)
        afterWrite(table);
}

qint64 PaymentTransferStore::writeBookLine(const Side &side, const PaymentTransfer &t,
                                           qint64 voucher, qint64 storedId)
{
    // The one date fills the document, record and due date columns.
    const QString date = isoDate(t.date);
    const bool named = !side.account.code.isEmpty() && side.method == kSupplierMethod;
    // The description names the other method, for example "Aktarım - Banka" on the expense side
    // when the money goes to "Banka". The account columns are null unless the side names an
    // account under the supplier method.
    const ColumnValues values{
        {QStringLiteral("faturatarihi"), date},
        {QStringLiteral("faturano"), textOrNull(t.documentNumber)},
        {QStringLiteral("islem_tarihi"), date},
        {QStringLiteral("islem_vadesi"), date},
        {QStringLiteral("mahsupid"), voucher},
        {QStringLiteral("islemturu"), side.method},
        {side.typeColumn, kTransferType},
        {QStringLiteral("toplamtutar"), t.amount.toDouble()},
        {QStringLiteral("aciklama"), t.description + QStringLiteral(" - ") + side.otherMethod},
        {QStringLiteral("cari_kodu"), named ? QVariant(side.account.code) : QVariant()},
        {QStringLiteral("cari_adi"), named ? textOrNull(side.account.name) : QVariant()},
    };
    // A line is updated only when it has a stored key and exactly one row changes; otherwise a new
    // line is inserted and its new key is returned. So a line deleted elsewhere is written again
    // under a new key.
    qint64 id = 0;
    if (storedId > 0 &&
        update(m_db, side.table, values, QStringLiteral("idi = ?"), {storedId}) == 1)
        id = storedId;
    else
        id = insert(m_db, side.table, values);
    written(side.table);
    return id;
}

void PaymentTransferStore::writeSupplierMovement(const Side &side, const PaymentTransfer &t,
                                                 qint64 lineId)
{
    const QString table = QStringLiteral("kasa.carihareket");
    // Movements are found by this side's link column holding the book line's key.
    const QString where = side.supplierLink + QStringLiteral(" = ?");
    const bool named = !side.account.code.isEmpty() && side.method == kSupplierMethod;
    if (!named) {
        // The side no longer names an account: its movement must not outlive the choice.
        exec(m_db, QStringLiteral("DELETE FROM kasa.carihareket WHERE ") + where, {lineId});
        written(table);
        return;
    }
    // The oldest movement linked to the line is kept and updated; any others are deleted below.
    const QVariant stored = scalar(
        m_db, QStringLiteral("SELECT MIN(chid) FROM kasa.carihareket WHERE ") + where, {lineId});
    const ColumnValues values{
        {side.supplierLink, lineId},
        {QStringLiteral("islem_tarihi"), isoDate(t.date)},
        {QStringLiteral("cari_kodu"), side.account.code},
        {QStringLiteral("cari_hesap_adi"), textOrNull(side.account.name)},
        {QStringLiteral("doviz_cinsi"), kHomeCurrency},
        {QStringLiteral("doviz_kuru"), 1},
        {side.supplierAmount, t.amount.toDouble()},
        {QStringLiteral("islemturu"), side.method},
        {QStringLiteral("aciklama"), t.description + QStringLiteral(" - ") + side.otherMethod},
        {QStringLiteral("fatura_no"), textOrNull(t.documentNumber)},
    };
    if (!stored.isNull() && stored.isValid()) {
        const qint64 chid = stored.toLongLong();
        update(m_db, table, values, QStringLiteral("chid = ?"), {chid});
        // One movement per line: copies left by an older version go.
        exec(m_db,
             QStringLiteral("DELETE FROM kasa.carihareket WHERE ") + where +
                 QStringLiteral(" AND chid <> ?"),
             {lineId, chid});
    } else {
        insert(m_db, table, values);
    }
    written(table);
}

// check is repeated here so that save never writes a transfer the screen did not check.
Result PaymentTransferStore::save(PaymentTransfer &t)
{
    if (const Result r = check(t); !r)
        return r;
    // The two sides mirror each other. The expense side uses the source method and names the
    // target; the income side uses the target method and names the source.
    const Side expense{QStringLiteral("isletgider"),
                       QStringLiteral("masrafadi"),
                       t.sourceMethod,
                       t.targetMethod,
                       t.source,
                       QStringLiteral("bosint2"),
                       QStringLiteral("alacak_tutari")};
    const Side income{QStringLiteral("isletgelir"),
                      QStringLiteral("geliradi"),
                      t.targetMethod,
                      t.sourceMethod,
                      t.target,
                      QStringLiteral("bosint1"),
                      QStringLiteral("borc_tutari")};
    // Each side takes the next voucher number of its own book, as the entry screens do.
    const auto nextVoucher = [this](BookSide side) {
        return BookStore(m_db, side).nextReceiptNumber().value();
    };
    // The work is done on a copy, so t gets the new vouchers and keys only when the transaction
    // succeeds.
    PaymentTransfer saved = t;
    const Result r = runInTransaction(m_db, [&] {
        // A voucher already saved is kept, so saving again rewrites the same vouchers.
        if (saved.expenseVoucher < 1)
            saved.expenseVoucher = nextVoucher(BookSide::Expense);
        // The stored key is passed in, so a second save updates the same line instead of adding
        // one.
        saved.expenseId = writeBookLine(expense, saved, saved.expenseVoucher, saved.expenseId);
        writeSupplierMovement(expense, saved, saved.expenseId);
        if (saved.incomeVoucher < 1)
            saved.incomeVoucher = nextVoucher(BookSide::Income);
        saved.incomeId = writeBookLine(income, saved, saved.incomeVoucher, saved.incomeId);
        writeSupplierMovement(income, saved, saved.incomeId);
    });
    if (r)
        t = saved;
    return r;
}

} // namespace dalvira
