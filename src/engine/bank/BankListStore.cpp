/*
 * Saves a reviewed bank list and brings it back. A list is one bankaaktar row. Each line with an
 * amount whose number names a registered flat becomes a ledger movement in sicilcarihar. The line
 * then also gets an operating-book record (isletgelir or isletgider) when the header asks for book
 * records; otherwise an income line gets a kept row in bulunmayan for a later posting. Lines carry
 * the keys of the records made from them (movement, kept, bookLine with bookSide), so posting
 * again rewrites or removes those records instead of adding new ones. check validates, summarize
 * counts and finds likely duplicates, and post writes everything in one transaction; the load and
 * delete methods work from the stored rows.
 */
#include "bank/BankListStore.h"

#include "common/BatchProgress.h"
#include "common/Formats.h"
#include "common/TextHelpers.h"
#include "ledger/MovementWriter.h"
#include "storage/NullableValues.h"
#include "storage/Sql.h"
#include "storage/Transaction.h"

#include <QHash>
#include <QSqlQuery>
#include <QVariant>

namespace dalvira {

namespace {

// These texts go into a line's bookSide. Only kExpenseSide is tested for, so any other side, an
// empty one included, is treated as income.
const QString kIncomeSide = QStringLiteral("Gelir");
const QString kExpenseSide = QStringLiteral("Gider");
// Message paragraphs are separated by two of these.
const QString kLineBreak = QStringLiteral("\n\r");

// Mode texts stored in bostekst.
const QString kWithBook = QStringLiteral("TekTek");
// When a list is read back, only "Yapma" means without book records; any other stored text means
// with them.
const QString kWithoutBook = QStringLiteral("Yapma");

// The date of a line: its text completed (a missing year from the list's date) and a real
// calendar day; invalid otherwise.
QDate lineDate(const QString &text, int listYear)
{
    // Only the first ten characters of the trimmed text are completed, with the list's year
    // offered for a missing year. A refused completion gives an invalid date, and so does any
    // completed text parseDisplayDate rejects.
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    const DateCompletion completion = completeDateText(trimmed.left(10), listYear);
    if (completion.outcome == DateCompletion::Outcome::Refused)
        return {};
    return parseDisplayDate(completion.text);
}

bool hasAmount(const BankListLine &line)
{
    // Negative or unparsable amounts count as none.
    return line.incomeAmount() > Money() || line.expenseAmount() > Money();
}

QString amountText(Money amount)
{
    // Zero or negative amounts become an empty cell rather than "0".
    return amount > Money() ? formatAmount(amount.toDouble()) : QString();
}

// A flat of the register as posting needs it.
struct PostingFlat
{
    qint64 hid = 0;
    QString block, flat, outerDoor;
};

// Flats numbered 0 or below are left out. When two register rows share a number, the one with the
// lower hid is kept, because rows arrive in hid order: numbers 12 at hid 5 and hid 9 map to hid 5.
QHash<int, PostingFlat> registerFlats(const QSqlDatabase &db)
{
    QHash<int, PostingFlat> flats;
    QSqlQuery q = exec(db, QStringLiteral("SELECT sicil_kodu, hid, blok, dairesi, "
                                          "dis_kapi_numarasi FROM siciltablo "
                                          "WHERE sicil_kodu > 0 ORDER BY hid"));
    while (q.next()) {
        const int number = q.value(0).toInt();
        if (!flats.contains(number))
            flats.insert(number, {q.value(1).toLongLong(), q.value(2).toString(),
                                  q.value(3).toString(), q.value(4).toString()});
    }
    throwIfFetchFailed(q);
    return flats;
}

bool rowExists(const QSqlDatabase &db, const QString &sql, qint64 key)
{
    // Keys of 0 or below are never queried and count as absent.
    return key > 0 && scalar(db, sql, {key}).isValid();
}

bool movementExists(const QSqlDatabase &db, qint64 cid)
{
    return rowExists(db, QStringLiteral("SELECT cid FROM sicilcarihar WHERE cid = ?"), cid);
}

bool keptExists(const QSqlDatabase &db, qint64 cid)
{
    return rowExists(db, QStringLiteral("SELECT cid FROM bulunmayan WHERE cid = ?"), cid);
}

bool bookLineExists(const QSqlDatabase &db, const QString &side, qint64 idi)
{
    // Any side other than kExpenseSide looks in the income table.
    return side == kExpenseSide
               ? rowExists(db, QStringLiteral("SELECT idi FROM isletgider WHERE idi = ?"), idi)
               : rowExists(db, QStringLiteral("SELECT idi FROM isletgelir WHERE idi = ?"), idi);
}

void deleteBookLine(const QSqlDatabase &db, const QString &side, qint64 idi)
{
    // A line without a book record (key 0) deletes nothing.
    if (idi <= 0)
        return;
    if (side == kExpenseSide)
        exec(db, QStringLiteral("DELETE FROM isletgider WHERE idi = ?"), {idi});
    else
        exec(db, QStringLiteral("DELETE FROM isletgelir WHERE idi = ?"), {idi});
}

// The kept twin of a line: its own key, or the kept row that points at its ledger movement.
// A kept row records the movement made from the same line in aidat1id, so a list reloaded as
// posted still finds it.
qint64 keptTwin(const QSqlDatabase &db, const BankListLine &line)
{
    // The line's own kept key is tried first. Failing that, the kept row whose aidat1id is the
    // line's movement is used; the result is 0 when neither exists, since an empty scalar converts
    // to 0.
    if (keptExists(db, line.kept))
        return line.kept;
    if (line.movement <= 0)
        return 0;
    return scalar(db, QStringLiteral("SELECT cid FROM bulunmayan WHERE aidat1id = ? LIMIT 1"),
                  {line.movement})
        .toLongLong();
}

QVariant amountValue(Money amount)
{
    return amount.toDouble();
}

} // namespace

// Only the visible fields are copied; type, the record keys and bookSide keep their defaults, so
// the line counts as never posted.
BankListLine bankListLine(const BankReviewRow &row)
{
    BankListLine line;
    line.outerDoor = row.outerDoor;
    line.block = row.block;
    line.flat = row.flat;
    line.flatNumber = row.flatNumber;
    line.name = row.name;
    line.date = row.date;
    line.income = row.income;
    line.expense = row.expense;
    line.description = row.description;
    line.hid = row.hid;
    return line;
}

// A line counts as empty only when every text is blank after trimming and every key is 0. A saved
// line whose cells were cleared still holds keys, so post still visits it and removes its records.
bool BankListLine::isEmpty() const
{
    for (const QString *text : {&outerDoor, &block, &flat, &flatNumber, &name, &date, &income,
                                &expense, &description, &type})
        if (!text->trimmed().isEmpty())
            return false;
    return hid == 0 && list == 0 && movement == 0 && kept == 0 && bookLine == 0;
}

Money BankListLine::incomeAmount() const
{
    return Money::fromDouble(parseAmount(income));
}

Money BankListLine::expenseAmount() const
{
    return Money::fromDouble(parseAmount(expense));
}

double BankListHeader::rateValue() const
{
    // Zero, negative or unparsable rates all read as 0.
    const double value = parseAmount(rate);
    return value > 0 ? value : 0;
}

QString BankListHeader::ledgerCurrency() const
{
    // A blank currency means TL.
    const QString trimmed = currency.trimmed();
    return trimmed.isEmpty() ? QStringLiteral("TL") : trimmed;
}

bool BankListHeader::convertsToHome() const
{
    // Only then are book amounts multiplied by the rate: 10 in a USD list at rate 30 is booked as
    // 300. The ledger keeps the list's own currency.
    return ledgerCurrency() != QLatin1String("TL") && rateValue() > 0;
}

BankListStore::BankListStore(const QSqlDatabase &db) : m_db(db) {}

std::optional<QString> BankListStore::futureDateQuestion(const QDate &listDate, const QDate &today)
{
    // No question for an invalid list date or one on or before today.
    if (!listDate.isValid() || listDate <= today)
        return std::nullopt;
    const QString twoBreaks = kLineBreak + kLineBreak;
    return QStringLiteral("Fiş tarihi (") + formatDate(listDate) + QStringLiteral("),") +
           twoBreaks + QStringLiteral("Bugünün tarihinden (") + formatDate(today) +
           QStringLiteral(") büyüktür!") + twoBreaks + QStringLiteral("Devam edilsin mi?");
}

QString BankListStore::postQuestion()
{
    return QStringLiteral("İşlemler üye cari hesapları ve işletme defterine kayıt edilsin mi?");
}

Result BankListStore::check(const BankListHeader &header, const QList<BankListLine> &lines)
{
    const QString twoBreaks = kLineBreak + kLineBreak;
    const QString stop = twoBreaks + QStringLiteral("İşlem yapılamadı!");
    // The header is checked first: a valid list date, then a positive rate for any currency other
    // than TL.
    if (!header.date.isValid())
        return Result::failure(QStringLiteral("Liste tarihi (İşlem Tarihi) geçersiz!") + stop);
    if (header.ledgerCurrency() != QLatin1String("TL") && header.rateValue() <= 0)
        return Result::failure(QStringLiteral("\"") + header.ledgerCurrency() +
                               QStringLiteral("\" para cinsi için kur sıfırdan büyük "
                                              "girilmelidir!") +
                               stop);
    bool anyDated = false;
    // Line numbers in the messages are 1-based positions in the list.
    for (int i = 0; i < lines.size(); ++i) {
        const BankListLine &line = lines.at(i);
        const QString number = QString::number(i + 1);
        if (!hasAmount(line)) {
            // Lines without an amount are not validated, but a valid date on one still counts
            // toward anyDated.
            anyDated = anyDated || lineDate(line.date, header.date.year()).isValid();
            continue;
        }
        const QDate date = lineDate(line.date, header.date.year());
        if (!date.isValid())
            return Result::failure(number + QStringLiteral(" Numaralı satırdaki kayıt tarihi (") +
                                   line.date.trimmed() +
                                   QStringLiteral(") geçerli bir tarih "
                                                  "değil!") +
                                   stop);
        anyDated = true;
        // A line may fall on the list date itself, but not after it.
        if (date > header.date)
            return Result::failure(number + QStringLiteral(" Numaralı satırdaki kayıt tarihi (") +
                                   formatDate(date) + QStringLiteral(")") + twoBreaks +
                                   QStringLiteral("fiş tarihinden (") + formatDate(header.date) +
                                   QStringLiteral(") büyük olamaz!") + stop);
        // Income 100 and expense 50 on one line is refused: each line posts a single amount.
        if (line.incomeAmount() > Money() && line.expenseAmount() > Money())
            return Result::failure(number +
                                   QStringLiteral(" Numaralı satırda hem Gelir hem Gider tutarı "
                                                  "var; bir satırda tek tutar olmalıdır!") +
                                   stop);
        if (line.type.trimmed().isEmpty())
            return Result::failure(number +
                                   QStringLiteral(" Numaralı satırın işlem türü boş! Türleri "
                                                  "\"İşlem Türü Aktar\" ile ya da satırda "
                                                  "seçiniz.") +
                                   stop);
    }
    // Fails when no line at all has a valid date, e.g. when every date cell is blank.
    if (!anyDated)
        return Result::failure(QStringLiteral("Kayıt edilecek bilgi yok! İşlem yapılamadı!"));
    return Result::success();
}

// Counts what post would write and collects likely duplicates, without writing anything.
ResultOf<BankPostingSummary> BankListStore::summarize(const BankListHeader &header,
                                                      const QList<BankListLine> &lines) const
{
    try {
        BankPostingSummary summary;
        const QHash<int, PostingFlat> flats = registerFlats(m_db);
        // The rate affects only the book amounts compared below; ledger amounts stay in the list's
        // currency.
        const double rate = header.convertsToHome() ? header.rateValue() : 1.0;
        // A list has one currency, so every counted line adds to the one entry keyed by the
        // header's currency; operator[] creates that entry here.
        BankPostingSummary::CurrencyTotal &total = summary.perCurrency[header.ledgerCurrency()];
        for (int i = 0; i < lines.size(); ++i) {
            const BankListLine &line = lines.at(i);
            const Money income = line.incomeAmount();
            const Money expense = line.expenseAmount();
            // Lines with no positive amount are not posted; only those with visible content or
            // keys count as skipped.
            if (income <= Money() && expense <= Money()) {
                if (!line.isEmpty())
                    ++summary.skippedLines;
                continue;
            }
            ++total.lines;
            if (income > Money())
                total.income += income;
            if (expense > Money())
                total.expense += expense;

            // An unparsable flat number reads as 0 and sends the line to the book only. So does a
            // number that is not in the register.
            const int number = int(parseDigits(line.flatNumber));
            const bool hasFlat = number > 0 && flats.contains(number);
            if (hasFlat)
                ++summary.ledgerLines;
            else
                ++summary.bookOnlyLines;
            // Without book records every income line is kept, with or without a flat.
            if (!header.bookRecords && income > Money())
                ++summary.keptLines;

            const QDate date = lineDate(line.date, header.date.year());
            // A line whose date is not valid is counted but never marked as a duplicate.
            if (!date.isValid())
                continue;
            const QString description = line.description.trimmed();
            const Money amount = income > Money() ? income : expense;
            bool duplicate = false;
            // A match is a movement from any bank list for the same flat, date, currency and
            // trimmed description, whose amount on either side lies within 0.005 of this one (150
            // against 150.004 matches). The line's own movement is excluded; a new line's key of 0
            // excludes nothing.
            if (hasFlat) {
                duplicate =
                    scalar(m_db,
                           QStringLiteral("SELECT cid FROM sicilcarihar WHERE bankaid > 0 "
                                          "AND sicil_kodu = ? AND islem_tarihi = ? "
                                          "AND para_cinsi = ? AND cid <> ? "
                                          "AND abs(coalesce(alacak, 0) + coalesce(borc, 0) - ?) "
                                          "< 0.005 AND trim(coalesce(aciklama, '')) = ? LIMIT 1"),
                           {number, date, header.ledgerCurrency(), line.movement, amount.toDouble(),
                            description})
                        .isValid();
            } else {
                // The book holds converted, rounded amounts, so the comparison uses the same
                // conversion: 10 at rate 32.5 is looked for as 325.
                const double bookAmount = Money::fromDouble(amount.toDouble() * rate).toDouble();
                // The number is compared with the record's member number, taken as 0 when null, so
                // a line without a flat matches records without a member. The last value excludes
                // the line's own book record.
                const QVariantList bookParams{date, bookAmount, description, number, line.bookLine};
                const QVariant inBook =
                    income > Money()
                        ? scalar(m_db,
                                 QStringLiteral(
                                     "SELECT idi FROM isletgelir WHERE bankaid > 0 "
                                     "AND islem_tarihi = ? AND abs(toplamtutar - ?) < 0.005 "
                                     "AND trim(coalesce(aciklama, '')) = ? "
                                     "AND coalesce(uye_sicil_kodu, 0) = ? AND idi <> ? LIMIT 1"),
                                 bookParams)
                        : scalar(m_db,
                                 QStringLiteral(
                                     "SELECT idi FROM isletgider WHERE bankaid > 0 "
                                     "AND islem_tarihi = ? AND abs(toplamtutar - ?) < 0.005 "
                                     "AND trim(coalesce(aciklama, '')) = ? "
                                     "AND coalesce(uye_no, 0) = ? AND idi <> ? LIMIT 1"),
                                 bookParams);
                duplicate = inBook.isValid();
                // An income line not found in the book may still sit among the kept rows from a
                // posting without book records.
                if (!duplicate && income > Money())
                    duplicate =
                        scalar(m_db,
                               QStringLiteral("SELECT cid FROM bulunmayan WHERE bankaid > 0 "
                                              "AND islem_tarihi = ? AND abs(alacak - ?) < 0.005 "
                                              "AND trim(coalesce(aciklama, '')) = ? "
                                              "AND coalesce(sicil_kodu, 0) = ? AND cid <> ? "
                                              "LIMIT 1"),
                               {date, amount.toDouble(), description, number, line.kept})
                            .isValid();
            }
            if (duplicate)
                summary.duplicates << i;
        }
        if (total.lines == 0)
            summary.perCurrency.clear();
        return summary;
    } catch (const OperationError &e) {
        return ResultOf<BankPostingSummary>::failure(e.message());
    }
}

// Runs check first. Unless postDuplicates is set, it also runs summarize and skips the lines it
// marks. All writing happens in one transaction, on copies of the header and lines. The caller's
// header and lines receive the copies, with their new keys and reformatted dates, only when the
// transaction succeeds; on failure they are untouched.
ResultOf<BankPostingOutcome> BankListStore::post(BankListHeader &header, QList<BankListLine> &lines,
                                                 bool postDuplicates, const QDateTime &now,
                                                 BatchProgress *progress)
{
    if (Result checked = check(header, lines); !checked)
        return ResultOf<BankPostingOutcome>::failure(checked.message());
    QList<int> duplicates;
    if (!postDuplicates) {
        const ResultOf<BankPostingSummary> summary = summarize(header, lines);
        if (!summary)
            return ResultOf<BankPostingOutcome>::failure(summary.message());
        duplicates = summary.value().duplicates;
    }

    // The work is done on copies; the screen's lines and header change only when it commits.
    BankListHeader newHeader = header;
    QList<BankListLine> newLines = lines;
    BankPostingOutcome outcome;
    // Trailing empty lines are neither visited nor counted in the progress.
    int lastFilled = -1;
    for (int i = 0; i < newLines.size(); ++i)
        if (!newLines.at(i).isEmpty())
            lastFilled = i;

    const Result done = runInTransaction(m_db, [&] {
        const QHash<int, PostingFlat> flats = registerFlats(m_db);
        // Each voucher is the table's largest positive mahsupid plus one (41 gives 42). All new
        // book records of this posting share one income and one expense voucher.
        const auto nextVoucher = [this](const QString &sql) {
            return scalar(m_db, sql).toLongLong() + 1;
        };
        const qint64 incomeVoucher = nextVoucher(
            QStringLiteral("SELECT coalesce(max(mahsupid), 0) FROM isletgelir WHERE mahsupid > 0"));
        const qint64 expenseVoucher = nextVoucher(
            QStringLiteral("SELECT coalesce(max(mahsupid), 0) FROM isletgider WHERE mahsupid > 0"));

        // The list row.
        qint64 list = newHeader.list;
        // Read only for a list already stored; a remainder posting adds to these instead of
        // replacing them.
        int rememberedTotalLines = 0, rememberedPosted = 0;
        double rememberedTotal = 0;
        const ColumnValues listValues{
            {QStringLiteral("tarih"), now},
            {QStringLiteral("aciklama"), newHeader.description},
            {QStringLiteral("islemtarihi"), newHeader.date},
            {QStringLiteral("bostekst"), newHeader.bookRecords ? kWithBook : kWithoutBook},
            {QStringLiteral("bosnumber"), parseAmount(newHeader.rate)},
        };
        QSqlQuery stored = exec(m_db,
                                QStringLiteral("SELECT toplamtutar, toplamkayit, aktarilankayit "
                                               "FROM bankaaktar WHERE bid = ?"),
                                {list});
        // An existing list is updated in place; otherwise a new row is inserted, and its key
        // replaces the header's.
        if (list > 0 && stored.next()) {
            rememberedTotal = stored.value(0).toDouble();
            rememberedTotalLines = stored.value(1).toInt();
            rememberedPosted = stored.value(2).toInt();
            // The read statement is finished before the same connection writes to bankaaktar.
            stored.finish();
            update(m_db, QStringLiteral("bankaaktar"), listValues, QStringLiteral("bid = ?"),
                   {list});
        } else {
            stored.finish();
            list = insert(m_db, QStringLiteral("bankaaktar"), listValues);
        }
        newHeader.list = list;

        MovementWriter movements(m_db);
        const double rate = newHeader.convertsToHome() ? newHeader.rateValue() : 1.0;
        const int year = newHeader.date.year();
        int posted = 0, kept = 0, takenOver = 0, skipped = 0;
        Money total, takenOverTotal;
        if (progress)
            progress->start(QStringLiteral("Banka kayıtları aktarılıyor..."),
                            QStringLiteral("Aktarılan kayıt :"), lastFilled + 1, false);

        for (int i = 0; i <= lastFilled; ++i) {
            if (progress)
                progress->step(i + 1);
            BankListLine &line = newLines[i];
            const Money income = line.incomeAmount();
            const Money expense = line.expenseAmount();
            // A line with no amount loses its movement, kept row and book record, and all its keys
            // return to 0. It counts as skipped only if it still shows something.
            if (income <= Money() && expense <= Money()) {
                // A saved line whose amount was cleared takes its records with it.
                if (movementExists(m_db, line.movement))
                    exec(m_db, QStringLiteral("DELETE FROM sicilcarihar WHERE cid = ?"),
                         {line.movement});
                if (const qint64 twin = keptTwin(m_db, line); twin > 0)
                    exec(m_db, QStringLiteral("DELETE FROM bulunmayan WHERE cid = ?"), {twin});
                deleteBookLine(m_db, line.bookSide, line.bookLine);
                line.movement = line.kept = line.bookLine = 0;
                line.bookSide.clear();
                if (!line.isEmpty())
                    ++skipped;
                continue;
            }
            // A duplicate keeps whatever records and keys it had, and its amount stays out of the
            // total.
            if (duplicates.contains(i)) {
                ++skipped;
                continue;
            }
            const Money amount = income > Money() ? income : expense;
            total += amount;
            const QDate date = lineDate(line.date, year);
            // check has already made sure the date is valid; the line takes the completed date in
            // display form.
            line.date = formatDate(date);
            const QString description = line.description.trimmed();

            // The flat's ledger.
            const int number = int(parseDigits(line.flatNumber));
            const auto flat = flats.constFind(number);
            qint64 movement = 0;
            // A movement is written only for a positive number found in the register.
            if (number > 0 && flat != flats.constEnd()) {
                LedgerMovement m;
                m.flatNumber = number;
                // The line's own register key is preferred over the register's first hid for that
                // number.
                m.flatRecord = line.hid > 0 ? line.hid : flat->hid;
                m.holder = line.name.trimmed();
                m.date = date;
                m.credit = income > Money() ? income : Money();
                m.debit = expense > Money() ? expense : Money();
                m.currency = newHeader.ledgerCurrency();
                m.type = line.type.trimmed();
                m.description = description;
                // A line that carries no copies of the flat takes them from the register.
                const bool copies =
                    !(line.block.trimmed().isEmpty() && line.flat.trimmed().isEmpty() &&
                      line.outerDoor.trimmed().isEmpty());
                m.block = copies ? line.block.trimmed() : flat->block;
                m.flat = copies ? line.flat.trimmed() : flat->flat;
                m.outerDoor = copies ? line.outerDoor.trimmed() : flat->outerDoor;
                m.bankList = list;
                // An existing movement is rewritten only in the listed columns; its other columns
                // keep their stored values.
                if (movementExists(m_db, line.movement)) {
                    movement = line.movement;
                    rewriteMovement(m_db, movement, m,
                                    {QStringLiteral("sicil_kodu"),
                                     QStringLiteral("sicil_kayitno_id"),
                                     QStringLiteral("adi_soyadi"), QStringLiteral("aidat_turu"),
                                     QStringLiteral("para_cinsi"), QStringLiteral("blok"),
                                     QStringLiteral("dairesi"), QStringLiteral("dis_kapi_numarasi"),
                                     QStringLiteral("islem_tarihi"), QStringLiteral("alacak"),
                                     QStringLiteral("borc"), QStringLiteral("aciklama"),
                                     QStringLiteral("bankaid"), QStringLiteral("faiz_id")});
                } else {
                    movement = movements.append(m);
                }
                // The register's key is filled in only when the line had none.
                if (line.hid <= 0)
                    line.hid = flat->hid;
            } else if (movementExists(m_db, line.movement)) {
                // The line no longer names a flat of the register.
                exec(m_db, QStringLiteral("DELETE FROM sicilcarihar WHERE cid = ?"),
                     {line.movement});
            }
            // A line without a registered flat ends with movement 0; any earlier movement was
            // deleted just above.
            line.movement = movement;
            line.list = list;

            // Looked up after line.movement holds this posting's movement, so a kept row pointing
            // at a rewritten movement is still found.
            const qint64 twin = keptTwin(m_db, line);
            // With book records a kept row is no longer needed: it is removed and counted as taken
            // over, for the remainder counters.
            if (newHeader.bookRecords) {
                // Taken over from the kept lines into the operating book.
                if (twin > 0) {
                    exec(m_db, QStringLiteral("DELETE FROM bulunmayan WHERE cid = ?"), {twin});
                    ++takenOver;
                    takenOverTotal += amount;
                }
                line.kept = 0;
            } else {
                // Without book records the line's book record (from an earlier posting with
                // them) goes, and an income line is kept for later, once.
                deleteBookLine(m_db, line.bookSide, line.bookLine);
                line.bookLine = 0;
                line.bookSide.clear();
                if (income > Money()) {
                    // A number of 0 is stored as NULL. aidat1id links the kept row to this line's
                    // movement, which keptTwin and loadRemainder use later.
                    const ColumnValues keptValues{
                        {QStringLiteral("sicil_kodu"), number > 0 ? QVariant(number) : QVariant()},
                        {QStringLiteral("adi_soyadi"), line.name.trimmed()},
                        {QStringLiteral("islem_tarihi"), date},
                        {QStringLiteral("alacak"), amountValue(income)},
                        {QStringLiteral("aciklama"), description},
                        {QStringLiteral("bankahesap"), QString::number(list)},
                        {QStringLiteral("bankaid"), list},
                        {QStringLiteral("aidat1id"), keyOrNull(movement)},
                    };
                    // A line posted before updates its kept row, so a repeated posting keeps only
                    // one.
                    if (twin > 0) {
                        update(m_db, QStringLiteral("bulunmayan"), keptValues,
                               QStringLiteral("cid = ?"), {twin});
                        line.kept = twin;
                    } else {
                        line.kept = insert(m_db, QStringLiteral("bulunmayan"), keptValues);
                    }
                    ++kept;
                } else {
                    // Expense lines are never kept; one that was income before loses its kept row.
                    if (twin > 0)
                        exec(m_db, QStringLiteral("DELETE FROM bulunmayan WHERE cid = ?"), {twin});
                    line.kept = 0;
                }
            }
            // Every written line counts, in both modes, whether it went to the ledger, the book or
            // the kept rows.
            ++posted;

            if (newHeader.bookRecords) {
                const bool isIncome = income > Money();
                const QString side = isIncome ? kIncomeSide : kExpenseSide;
                const QString table =
                    isIncome ? QStringLiteral("isletgelir") : QStringLiteral("isletgider");
                qint64 bookLine = 0;
                // The old record is reused only when it is on the same side and still exists. A
                // line that turned from income into expense loses its income record and gets a new
                // expense record.
                if (line.bookSide == side && bookLineExists(m_db, side, line.bookLine))
                    bookLine = line.bookLine;
                else
                    deleteBookLine(m_db, line.bookSide, line.bookLine);
                // A positive number counts as a member even when it is not in the register; the
                // register key is then whatever the line holds.
                const bool member = number > 0;
                const qint64 hid = member ? line.hid : 0;
                ColumnValues values{
                    {QStringLiteral("islem_tarihi"), date},
                    {QStringLiteral("faturatarihi"), date},
                    {QStringLiteral("islemturu"), newHeader.paymentMethod},
                    {QStringLiteral("islem_vadesi"), newHeader.date},
                    {QStringLiteral("bankaid"), list},
                    {QStringLiteral("faturano"), QString::number(list)},
                    {QStringLiteral("aciklama"), description},
                    {QStringLiteral("sicilhareketid"), keyOrNull(movement)},
                    {QStringLiteral("toplamtutar"),
                     amountValue(Money::fromDouble(amount.toDouble() * rate))},
                    {QStringLiteral("uye_adi_soyadi"), textOrNull(line.name.trimmed())},
                    {QStringLiteral("blok"),
                     member ? textOrNull(line.block.trimmed()) : QVariant()},
                    {QStringLiteral("dairesi"),
                     member ? textOrNull(line.flat.trimmed()) : QVariant()},
                    {QStringLiteral("dis_kapi_no"),
                     member ? textOrNull(line.outerDoor.trimmed()) : QVariant()},
                };
                // The two tables name their member and type columns differently, so the side's own
                // names are appended.
                if (isIncome)
                    values << qMakePair(QStringLiteral("uye_sicil_kodu"),
                                        member ? QVariant(number) : QVariant())
                           << qMakePair(QStringLiteral("uye_kayit_sicil_no"), keyOrNull(hid))
                           << qMakePair(QStringLiteral("geliradi"), line.type.trimmed());
                else
                    values << qMakePair(QStringLiteral("uye_no"),
                                        member ? QVariant(number) : QVariant())
                           << qMakePair(QStringLiteral("uye_id"), keyOrNull(hid))
                           << qMakePair(QStringLiteral("masrafadi"), line.type.trimmed());
                // An existing record is updated in place; its voucher number is filled in only
                // when it has none.
                if (bookLine > 0) {
                    update(m_db, table, values, QStringLiteral("idi = ?"), {bookLine});
                    // A record without a voucher number (none was ever given) gets this one.
                    if (isIncome)
                        exec(m_db,
                             QStringLiteral("UPDATE isletgelir SET mahsupid = ? WHERE idi = ? "
                                            "AND coalesce(mahsupid, 0) <= 0"),
                             {incomeVoucher, bookLine});
                    else
                        exec(m_db,
                             QStringLiteral("UPDATE isletgider SET mahsupid = ? WHERE idi = ? "
                                            "AND coalesce(mahsupid, 0) <= 0"),
                             {expenseVoucher, bookLine});
                } else {
                    // Only new records get a voucher column in the insert.
                    values << qMakePair(QStringLiteral("mahsupid"),
                                        QVariant(isIncome ? incomeVoucher : expenseVoucher));
                    bookLine = insert(m_db, table, values);
                }
                line.bookSide = side;
                line.bookLine = bookLine;
            }
            // The optional per-line callback runs with the line's index inside the transaction,
            // after the line's records are written.
            if (afterLineWritten)
                afterLineWritten(i);
        }

        ColumnValues counters;
        // A remainder posting adds the taken-over lines and amount to the stored ones and keeps
        // the stored line count: 10 posted plus 3 taken over gives 13.
        if (newHeader.remainder) {
            counters = {
                {QStringLiteral("aktarilankayit"), rememberedPosted + takenOver},
                {QStringLiteral("toplamkayit"), rememberedTotalLines},
                {QStringLiteral("toplamtutar"),
                 Money::fromDouble(rememberedTotal + takenOverTotal.toDouble()).toDouble()},
            };
        } else {
            // A fresh posting counts kept lines twice over in toplamkayit: 5 posted lines of which
            // 2 were kept give aktarilankayit 5 and toplamkayit 7.
            counters = {
                {QStringLiteral("aktarilankayit"), posted},
                {QStringLiteral("toplamkayit"), posted + kept},
                {QStringLiteral("toplamtutar"), amountValue(total)},
            };
        }
        counters << qMakePair(QStringLiteral("gelir_aktarim_turu"),
                              QVariant(newHeader.paymentMethod));
        update(m_db, QStringLiteral("bankaaktar"), counters, QStringLiteral("bid = ?"), {list});

        outcome.list = list;
        outcome.posted = posted;
        outcome.kept = kept;
        outcome.skipped = skipped;
        outcome.total = total;
        if (progress)
            progress->finish(QStringLiteral("Aktarma bitti."));
    });
    if (!done)
        return ResultOf<BankPostingOutcome>::failure(done.message());
    // Only now, after the commit, do the caller's header and lines take the new keys and dates.
    header = newHeader;
    lines = newLines;
    return outcome;
}

ResultOf<QList<BankSavedList>> BankListStore::savedLists() const
{
    try {
        QList<BankSavedList> lists;
        QSqlQuery q = exec(m_db, QStringLiteral("SELECT bid, tarih, islemtarihi, aciklama, "
                                                "toplamkayit, aktarilankayit, toplamtutar, "
                                                "bosnumber, gelir_aktarim_turu, bostekst "
                                                "FROM bankaaktar ORDER BY bid"));
        while (q.next()) {
            BankSavedList list;
            list.list = q.value(0).toLongLong();
            // Only text in exactly this form gives a valid time; anything else leaves postedAt
            // invalid.
            list.postedAt =
                QDateTime::fromString(q.value(1).toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            // Only the first ten characters are read, as an ISO date.
            list.date = QDate::fromString(q.value(2).toString().left(10), Qt::ISODate);
            list.description = q.value(3).toString();
            list.totalLines = q.value(4).toInt();
            list.postedLines = q.value(5).toInt();
            list.total = q.value(6).toDouble();
            list.rate = q.value(7).toDouble();
            list.paymentMethod = q.value(8).toString();
            list.mode = q.value(9).toString();
            lists << list;
        }
        throwIfFetchFailed(q);
        return lists;
    } catch (const OperationError &e) {
        return ResultOf<QList<BankSavedList>>::failure(e.message());
    }
}

namespace {

const QString kListNotFound = QStringLiteral("Seçili banka aktarım kaydı bulunamadı!");

// The header of a saved list as the screen shows it when it is brought back.
BankListHeader savedHeader(const QSqlDatabase &db, qint64 list)
{
    QSqlQuery q = exec(db,
                       QStringLiteral("SELECT islemtarihi, aciklama, bostekst, "
                                      "gelir_aktarim_turu, bosnumber FROM bankaaktar "
                                      "WHERE bid = ?"),
                       {list});
    // A fetch error is raised before the not-found message, so the two cases stay apart.
    if (!q.next()) {
        throwIfFetchFailed(q);
        throw OperationError(kListNotFound);
    }
    BankListHeader header;
    header.list = list;
    header.date = QDate::fromString(q.value(0).toString().left(10), Qt::ISODate);
    header.description = q.value(1).toString();
    header.bookRecords = q.value(2).toString() != kWithoutBook;
    header.paymentMethod = q.value(3).toString();
    const double rate = q.value(4).toDouble();
    // The stored rate is shown with up to five decimals; zero or below shows as "1".
    header.rate = rate > 0 ? plainNumber(rate, 5) : QStringLiteral("1");
    q.finish();
    // The currency comes from the list's earliest movement. A list without movements reads as TL.
    header.currency = scalar(db,
                             QStringLiteral("SELECT para_cinsi FROM sicilcarihar WHERE bankaid = ? "
                                            "ORDER BY islem_tarihi, cid LIMIT 1"),
                             {list})
                          .toString();
    if (header.currency.isEmpty())
        header.currency = QStringLiteral("TL");
    return header;
}

QString keptText(const QVariant &value)
{
    return value.toString().trimmed();
}

void fillFlat(BankListLine &line, const QVariant &outerDoor, const QVariant &block,
              const QVariant &flat)
{
    line.outerDoor = keptText(outerDoor);
    line.block = keptText(block);
    line.flat = keptText(flat);
}

QString storedDate(const QVariant &value)
{
    // Stored ISO dates come back in display form; an unreadable value gives whatever formatDate
    // makes of an invalid date.
    return formatDate(QDate::fromString(value.toString().left(10), Qt::ISODate));
}

} // namespace

// Rebuilds a posted list's lines from its stored records, together with the keys post needs to
// rewrite them.
ResultOf<BankLoadedList> BankListStore::loadPosted(qint64 list) const
{
    try {
        BankLoadedList loaded;
        loaded.header = savedHeader(m_db, list);
        // Book amounts were multiplied by the rate, so they are divided back here: 325 at rate
        // 32.5 shows as 10.
        const double rate = loaded.header.convertsToHome() ? loaded.header.rateValue() : 1.0;
        const auto keptOf = [this](qint64 movement) {
            return movement > 0 ? scalar(m_db,
                                         QStringLiteral("SELECT cid FROM bulunmayan "
                                                        "WHERE aidat1id = ? LIMIT 1"),
                                         {movement})
                                      .toLongLong()
                                : 0;
        };
        if (loaded.header.bookRecords) {
            // The operating-book records of the list; a line with a ledger movement shows the
            // movement's amount (in the list's currency), one without it the book amount
            // turned back into the list's currency, so posting again never multiplies twice.
            const auto readSide = [&](const QString &sql, const QString &side) {
                QSqlQuery q = exec(m_db, sql, {list});
                while (q.next()) {
                    BankListLine line;
                    const int number = q.value(0).toInt();
                    if (number > 0)
                        line.flatNumber = QString::number(number);
                    line.hid = q.value(1).toLongLong();
                    line.name = q.value(2).toString();
                    // The arguments go in the order outer door, block, flat, which here means
                    // columns 5, 3 and 4.
                    fillFlat(line, q.value(5), q.value(3), q.value(4));
                    line.date = storedDate(q.value(6));
                    Money amount = Money::fromDouble(q.value(7).toDouble() / rate);
                    // When the book record still has its movement, the movement's amount, already
                    // in the list's currency, replaces the divided book amount.
                    if (!q.value(12).isNull())
                        amount = Money::fromDouble(q.value(12).toDouble());
                    (side == kIncomeSide ? line.income : line.expense) = amountText(amount);
                    line.description = q.value(8).toString();
                    line.type = q.value(9).toString();
                    line.movement = q.value(10).toLongLong();
                    line.list = list;
                    line.bookSide = side;
                    line.bookLine = q.value(11).toLongLong();
                    loaded.lines << line;
                }
                throwIfFetchFailed(q);
            };
            // Income records are read first and expense records after them, each group in key
            // order, so lines come back grouped by side.
            readSide(QStringLiteral(
                         "SELECT g.uye_sicil_kodu, g.uye_kayit_sicil_no, g.uye_adi_soyadi, g.blok, "
                         "g.dairesi, g.dis_kapi_no, g.islem_tarihi, g.toplamtutar, g.aciklama, "
                         "g.geliradi, m.cid, g.idi, "
                         "CASE WHEN m.cid IS NULL THEN NULL ELSE coalesce(m.alacak, 0) + "
                         "coalesce(m.borc, 0) END "
                         "FROM isletgelir g LEFT JOIN sicilcarihar m ON m.cid = g.sicilhareketid "
                         "WHERE g.bankaid = ? ORDER BY g.idi"),
                     kIncomeSide);
            readSide(QStringLiteral(
                         "SELECT g.uye_no, g.uye_id, g.uye_adi_soyadi, g.blok, g.dairesi, "
                         "g.dis_kapi_no, g.islem_tarihi, g.toplamtutar, g.aciklama, g.masrafadi, "
                         "m.cid, g.idi, CASE WHEN m.cid IS NULL THEN NULL "
                         "ELSE coalesce(m.alacak, 0) + coalesce(m.borc, 0) END "
                         "FROM isletgider g LEFT JOIN sicilcarihar m ON m.cid = g.sicilhareketid "
                         "WHERE g.bankaid = ? ORDER BY g.idi"),
                     kExpenseSide);
        } else {
            // Without book records only lines that made a ledger movement come back here; income
            // lines without a flat live only as kept rows, which loadRemainder reads.
            QSqlQuery q = exec(m_db,
                               QStringLiteral("SELECT sicil_kodu, sicil_kayitno_id, adi_soyadi, "
                                              "blok, dairesi, dis_kapi_numarasi, islem_tarihi, "
                                              "alacak, borc, aciklama, aidat_turu, cid "
                                              "FROM sicilcarihar WHERE bankaid = ? "
                                              "ORDER BY islem_tarihi, cid"),
                               {list});
            while (q.next()) {
                BankListLine line;
                line.flatNumber = q.value(0).toString();
                line.hid = q.value(1).toLongLong();
                line.name = q.value(2).toString();
                fillFlat(line, q.value(5), q.value(3), q.value(4));
                line.date = storedDate(q.value(6));
                line.income = amountText(Money::fromDouble(q.value(7).toDouble()));
                line.expense = amountText(Money::fromDouble(q.value(8).toDouble()));
                line.description = q.value(9).toString();
                line.type = q.value(10).toString();
                line.movement = q.value(11).toLongLong();
                line.list = list;
                // No book record exists (bookLine stays 0); the side is set to income anyway.
                line.bookSide = kIncomeSide;
                loaded.lines << line;
            }
            throwIfFetchFailed(q);
            // Each line's kept row is found through the movement it points at.
            for (BankListLine &line : loaded.lines)
                line.kept = keptOf(line.movement);
        }
        return loaded;
    } catch (const OperationError &e) {
        return ResultOf<BankLoadedList>::failure(e.message());
    }
}

// Brings back a list's kept rows as lines of a posting with book records, marked as a remainder;
// posting them takes the kept rows over into the book.
ResultOf<BankLoadedList> BankListStore::loadRemainder(qint64 list) const
{
    try {
        BankLoadedList loaded;
        loaded.header = savedHeader(m_db, list);
        loaded.header.remainder = true;
        loaded.header.bookRecords = true;
        // A kept line remembers the ledger movement made from it, so posting the remainder
        // completes that movement's book record instead of writing a second movement.
        QSqlQuery q = exec(m_db,
                           QStringLiteral("SELECT b.sicil_kodu, b.adi_soyadi, b.blok, b.dairesi, "
                                          "b.dis_kapi_numarasi, b.islem_tarihi, b.alacak, "
                                          "b.borc, b.aciklama, b.cid, m.cid, m.sicil_kayitno_id, "
                                          "m.aidat_turu, m.blok, m.dairesi, m.dis_kapi_numarasi "
                                          "FROM bulunmayan b LEFT JOIN sicilcarihar m "
                                          "ON m.cid = b.aidat1id WHERE b.bankaid = ? "
                                          "ORDER BY b.cid"),
                           {list});
        while (q.next()) {
            BankListLine line;
            const int number = q.value(0).toInt();
            if (number > 0)
                line.flatNumber = QString::number(number);
            line.name = q.value(1).toString();
            fillFlat(line, q.value(4), q.value(2), q.value(3));
            // When the kept row's movement still exists, its copies fill in only if the kept row
            // had none, and its type is always taken.
            if (!q.value(10).isNull()) {
                // The flat's copies and the type as the movement holds them.
                if (line.block.isEmpty() && line.flat.isEmpty() && line.outerDoor.isEmpty())
                    fillFlat(line, q.value(15), q.value(13), q.value(14));
                line.type = q.value(12).toString();
            }
            line.date = storedDate(q.value(5));
            line.income = amountText(Money::fromDouble(q.value(6).toDouble()));
            line.expense = amountText(Money::fromDouble(q.value(7).toDouble()));
            line.description = q.value(8).toString();
            // Both keys are kept, so posting reuses the movement and removes this kept row.
            line.kept = q.value(9).toLongLong();
            line.movement = q.value(10).toLongLong();
            line.hid = q.value(11).toLongLong();
            line.list = list;
            loaded.lines << line;
        }
        throwIfFetchFailed(q);
        return loaded;
    } catch (const OperationError &e) {
        return ResultOf<BankLoadedList>::failure(e.message());
    }
}

QString BankListStore::deleteListQuestion(const BankSavedList &list)
{
    const QString quote = QStringLiteral("\"");
    return quote + formatDate(list.date) + quote + QStringLiteral(" tarihli ") + quote +
           QString::number(list.list) + quote + QStringLiteral(" numaralı ") + quote +
           list.description + quote + QStringLiteral(" açıklamalı") + kLineBreak +
           QStringLiteral("banka işlem kaydını silmek istediğinize eminmisiniz?") + kLineBreak +
           QStringLiteral("Kaydı tekrar geri almanız mümkün olmayacaktır!");
}

Result BankListStore::deleteList(qint64 list)
{
    // The existence check runs inside the transaction, so an unknown list deletes nothing.
    return runInTransaction(m_db, [&] {
        if (!scalar(m_db, QStringLiteral("SELECT bid FROM bankaaktar WHERE bid = ?"), {list})
                 .isValid())
            throw OperationError(kListNotFound);
        // Every record carrying the list's key goes, in all four tables, before the list row
        // itself.
        exec(m_db, QStringLiteral("DELETE FROM sicilcarihar WHERE bankaid = ?"), {list});
        exec(m_db, QStringLiteral("DELETE FROM isletgelir WHERE bankaid = ?"), {list});
        exec(m_db, QStringLiteral("DELETE FROM isletgider WHERE bankaid = ?"), {list});
        exec(m_db, QStringLiteral("DELETE FROM bulunmayan WHERE bankaid = ?"), {list});
        exec(m_db, QStringLiteral("DELETE FROM bankaaktar WHERE bid = ?"), {list});
    });
}

QString BankListStore::deleteLineQuestion(int rowNumber)
{
    return QStringLiteral("\"") + QString::number(rowNumber) +
           QStringLiteral("\" nolu satırı silmek istediğinizden eminmisiniz?");
}

Result BankListStore::deleteLine(const BankListLine &line)
{
    return runInTransaction(m_db, [&] {
        // The kept row is found either by the line's own key or through aidat1id; the movement,
        // book record and kept row are then removed together.
        const qint64 twin = keptTwin(m_db, line);
        if (line.movement > 0)
            exec(m_db, QStringLiteral("DELETE FROM sicilcarihar WHERE cid = ?"), {line.movement});
        deleteBookLine(m_db, line.bookSide, line.bookLine);
        if (twin > 0)
            exec(m_db, QStringLiteral("DELETE FROM bulunmayan WHERE cid = ?"), {twin});
    });
}

} // namespace dalvira
