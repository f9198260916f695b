/*
 * Charges an instalment plan to many flats at once and undoes such a charge. transferBulkAccrual
 * first checks the plan. Then, inside one transaction, it loads the matching flats, works out each
 * flat's charge by the chosen method, and writes the batch row plus one movement per flat and
 * charged instalment, each stamped with the batch's aid. Any throw inside, including a cancel from
 * the progress, makes the run return a failure. undoAccrualBatch removes the movements carrying a
 * batch's aid and then the batch row.
 */
#include "ledger/BulkAccrual.h"

#include "common/BatchProgress.h"
#include "common/Money.h"
#include "common/Rounding.h"
#include "ledger/AccrualBatch.h"
#include "ledger/MovementWriter.h"
#include "ledger/PaymentPlan.h"
#include "storage/Sql.h"
#include "storage/Transaction.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace dalvira {

namespace {

int unitDecimals(int decimals)
{
    // Decimals are kept within 0..2: -1 gives 0 and 5 gives 2.
    return std::clamp(decimals, 0, 2);
}

bool charged(const Instalment &instalment)
{
    // Only an instalment with a positive, finite amount and a valid date is charged; any other
    // instalment stays out of the plan and out of the batch total.
    return std::isfinite(instalment.amount) && instalment.amount > 0 && instalment.date.isValid();
}

double numberOrZero(const QVariant &value)
{
    const double number = value.toDouble();
    return std::isfinite(number) ? number : 0.0;
}

// One selected flat with what the transfer reads of it.
struct AccrualFlat
{
    qint64 hid = 0;
    int number = 0;
    QString block;
    QString flat;
    QString door;
    // The full name of the chosen holder, owner or resident, that the movements are charged to.
    QString holder;
    QString ownerName;
    QString residentName;
    // Discount percent, criterion and registered dues come from the chosen holder's columns:
    // aidat1indirim, bos_number1 and bos_number3 for the owner, and the 2 and 4 columns for the
    // resident.
    double discount = 0;
    double criterion = 0;
    double registeredDues = 0;
};

QString text(const QSqlQuery &q, int column)
{
    return q.value(column).toString();
}

// A snapshot name: empty when the person's first name is not set.
QString snapshotName(const QSqlQuery &q, int firstColumn)
{
    // A null first name gives an empty name; otherwise the name is the first name, a space and the
    // surname, so a missing surname leaves a trailing space.
    if (q.value(firstColumn).isNull())
        return {};
    return text(q, firstColumn) + QLatin1Char(' ') + text(q, firstColumn + 1);
}

void loadFlats(const QSqlDatabase &db, const BulkAccrualRequest &request,
               std::vector<AccrualFlat> &named, QList<SkippedFlat> &skipped)
{
    const AccrualRestrictions &r = request.restrictions;
    QStringList conditions;
    QVariantList params;
    if (r.byNumber && !r.number.trimmed().isEmpty()) {
        bool ok = false;
        const int number = r.number.trimmed().toInt(&ok);
        // A blank number means no restriction, but a number that is not an integer aborts the
        // whole transfer.
        if (!ok)
            throw OperationError(QStringLiteral("Üye Numarası geçersiz! İşlem iptal edildi."));
        conditions << QStringLiteral("sicil_kodu = ?");
        params << number;
    }
    // Each other restriction applies only when it is ticked and its text is not empty; with no
    // restriction at all, every flat is selected.
    if (r.byBlock && !r.block.isEmpty()) {
        conditions << QStringLiteral("blok = ?");
        params << r.block;
    }
    if (r.byFlat && !r.flat.isEmpty()) {
        conditions << QStringLiteral("dairesi = ?");
        params << r.flat;
    }
    if (r.byDoor && !r.door.isEmpty()) {
        conditions << QStringLiteral("dis_kapi_numarasi = ?");
        params << r.door;
    }
    QString sql = QStringLiteral(
        "SELECT hid, sicil_kodu, blok, dairesi, dis_kapi_numarasi, adi, soyadi, oturan_adi, "
        "oturan_soyadi, aidat1indirim, aidat2indirim, bos_number1, bos_number2, bos_number3, "
        "bos_number4 FROM siciltablo");
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    // This order fixes the order in which flats are charged and the index that each criterion
    // share belongs to.
    sql += QStringLiteral(" ORDER BY sicil_kodu, hid");

    const bool owner = request.holder == AccountHolder::Owner;
    QSqlQuery q = exec(db, sql, params);
    while (q.next()) {
        AccrualFlat f;
        f.hid = q.value(0).toLongLong();
        f.number = q.value(1).toInt();
        f.block = text(q, 2);
        f.flat = text(q, 3);
        f.door = text(q, 4);
        f.ownerName = snapshotName(q, 5);
        f.residentName = snapshotName(q, 7);
        // Columns 5 and 6 hold the owner's first name and surname, and columns 7 and 8 hold the
        // resident's.
        const int firstColumn = owner ? 5 : 7;
        // A person with neither first name nor surname has no account to charge.
        if (text(q, firstColumn).trimmed().isEmpty() &&
            text(q, firstColumn + 1).trimmed().isEmpty()) {
            // A flat whose holder has no name goes into skipped and is not charged.
            skipped.append({f.number, f.block, f.flat});
            continue;
        }
        f.holder = text(q, firstColumn) + QLatin1Char(' ') + text(q, firstColumn + 1);
        f.discount = numberOrZero(q.value(owner ? 9 : 10));
        f.criterion = numberOrZero(q.value(owner ? 11 : 12));
        f.registeredDues = numberOrZero(q.value(owner ? 13 : 14));
        named.push_back(std::move(f));
    }
    // A read error that surfaces after the rows throws, and so fails the transfer.
    if (q.lastError().isValid())
        throw OperationError(q.lastError().databaseText());
}

// The movements of a batch share everything but the flat's part, the date and the amount.
class AccrualMovementInserter
{
public:
    // Fields shared by the whole batch are set once here. startFlat must run before each flat's
    // writes, since it overwrites every per-flat field; write changes only the date and the debit
    // before appending.
    AccrualMovementInserter(const QSqlDatabase &db, const BulkAccrualRequest &request,
                            qint64 batchId)
        : m_writer(db)
    {
        m_movement.currency = request.currency;
        m_movement.type = request.type;
        m_movement.description = request.description;
        m_movement.accrualBatch = batchId;
    }

    void startFlat(const AccrualFlat &flat)
    {
        m_movement.flatNumber = flat.number;
        m_movement.flatRecord = flat.hid;
        m_movement.holder = flat.holder;
        m_movement.block = flat.block;
        m_movement.flat = flat.flat;
        m_movement.outerDoor = flat.door;
        m_movement.ownerName = flat.ownerName;
        m_movement.residentName = flat.residentName;
    }

    void write(const QDate &date, Money debit)
    {
        m_movement.date = date;
        m_movement.debit = debit;
        m_writer.append(m_movement);
    }

private:
    MovementWriter m_writer;
    LedgerMovement m_movement;
};

QString flatLabel(int number, const QString &block, const QString &flat)
{
    // Example: 12 with block "A" and no flat gives "12 (Blok: A)"; with neither it is just "12".
    QStringList parts;
    if (!block.isEmpty())
        parts << QStringLiteral("Blok: %1").arg(block);
    if (!flat.isEmpty())
        parts << QStringLiteral("Daire: %1").arg(flat);
    QString label = QString::number(number);
    if (!parts.isEmpty())
        label += QStringLiteral(" (") + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
    return label;
}

} // namespace

QString bulkAccrualQuestion()
{
    return paymentPlanQuestion();
}

QString bulkAccrualUndoQuestion()
{
    return QStringLiteral("Aidat aktarım kayıtlarını silmek istediğinize eminmisiniz?");
}

QString noFlatsToChargeMessage()
{
    return QStringLiteral("Aktarma kısıtlamalarına uyan ve aidatın aktarılacağı kişinin adı "
                          "kayıtlı olan daire bulunamadı! İşlem iptal edildi.");
}

QString noCriterionMessage()
{
    return QStringLiteral("Seçilen dairelerin aidat dağıtım kriterleri girilmemiş! "
                          "İşlem iptal edildi.");
}

QString missingBatchMessage()
{
    return QStringLiteral("Seçilen aidat aktarım kaydı bulunamadı!");
}

QString skippedFlatsMessage(const QList<SkippedFlat> &skipped)
{
    QStringList lines;
    lines << QStringLiteral("Aidatın aktarılacağı kişinin adı kayıtlı olmadığı için aşağıdaki "
                            "dairelere aidat aktarılmadı (Kayıt No):");
    for (const SkippedFlat &flat : skipped)
        lines << flatLabel(flat.number, flat.block, flat.flat);
    return lines.join(QStringLiteral("\n\r"));
}

Result summarizeBulkAccrual(const BulkAccrualRequest &request, BulkAccrualSummary &summary)
{
    summary = {};
    Money sum;
    Money all;
    bool anyDate = false;
    for (const Instalment &instalment : request.instalments) {
        // all adds every finite amount, charged or not, and serves only the check below.
        all += Money::fromDouble(std::isfinite(instalment.amount) ? instalment.amount : 0.0);
        anyDate = anyDate || instalment.date.isValid();
        if (charged(instalment)) {
            sum += Money::fromDouble(instalment.amount);
            ++summary.instalments;
        }
    }
    // The batch's total counts only what is charged: an amount without a date is not.
    summary.total = sum;
    // Example: an instalment of 100 with no date and one of 50 with a date give a total of 50 and
    // one instalment. The plan fails when all finite amounts together come to less than 1 kuruş,
    // when no instalment has a valid date, or when none is charged.
    if (all < Money::fromKurus(1) || !anyDate || summary.instalments == 0)
        return Result::failure(emptyPaymentPlanMessage());
    return Result::success();
}

Money accrualCharge(AccrualMethod method, double amount, double factor, double registeredDues,
                    double discountPercent, int decimals)
{
    const int d = unitDecimals(decimals);
    // RegisteredDues charges the flat's registered dues and ignores the amount, the factor and the
    // discount.
    if (method == AccrualMethod::RegisteredDues)
        return Money::fromDouble(roundHalfEven(registeredDues, d));
    const double gross = amount * factor;
    // Otherwise the discount percent is taken off amount × factor: 250 × 1.5 = 375, less 10% gives
    // 337.5, kept as 337.50 with 2 decimals.
    return Money::fromDouble(roundHalfEven(gross - gross * discountPercent / 100.0, d));
}

QList<Money> shareByCriterion(double amount, const QList<double> &criteria, int decimals)
{
    const int d = unitDecimals(decimals);
    long double totalCriterion = 0;
    for (double c : criteria) {
        // Any negative or non-finite criterion, an empty list or a zero total gives an empty list,
        // which the transfer reports as missing criteria.
        if (!std::isfinite(c) || c < 0)
            return {};
        totalCriterion += c;
    }
    if (criteria.isEmpty() || !(totalCriterion > 0))
        return {};
    const double scale = std::pow(10.0, d);
    // The amount is counted in units of 10^-d, so the shares are whole numbers that add up exactly
    // to it.
    const qint64 units = std::llround(roundHalfEven(amount, d) * scale);

    const qsizetype n = criteria.size();
    std::vector<qint64> share(size_t(n), 0);
    std::vector<long double> remainder(size_t(n), 0);
    qint64 given = 0;
    // Each flat first gets the floor of its exact part, and the units left over go one at a time
    // to the largest fractional remainders; the stable sort breaks ties in list order. Example:
    // 100.00 over criteria 1, 1, 1 is 10000 units, or 3333.33 each; the floors are 3333 each, and
    // the 1 unit left goes to the first flat: 33.34, 33.33, 33.33.
    for (qsizetype i = 0; i < n; ++i) {
        const long double exact = (long double)units * criteria[i] / totalCriterion;
        const long double whole = std::floor(exact);
        share[size_t(i)] = qint64(whole);
        remainder[size_t(i)] = exact - whole;
        given += share[size_t(i)];
    }
    std::vector<qsizetype> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        return remainder[size_t(a)] > remainder[size_t(b)];
    });
    // Rounding down leaves fewer units than flats; the loop also settles a unit that a
    // floating-point floor may have put on the wrong side.
    qint64 left = units - given;
    // When left is negative, units are taken back, in the same order, from shares above 0.
    for (size_t k = 0; left != 0 && n > 0; k = (k + 1) % size_t(n)) {
        const qsizetype i = order[k];
        if (left > 0) {
            ++share[size_t(i)];
            --left;
        } else if (share[size_t(i)] > 0) {
            --share[size_t(i)];
            ++left;
        }
    }
    // A unit of 10^-d is 10^(2-d) kuruş.
    const qint64 unitKurus = d == 0 ? 100 : d == 1 ? 10 : 1;
    QList<Money> out;
    out.reserve(n);
    for (qint64 s : share)
        out.append(Money::fromKurus(s * unitKurus));
    return out;
}

QString accrualBatchText(const QString &type, const QString &description, const QString &currency)
{
    // Example: type "A", description "B" and currency " X " give "A - B - X"; a blank currency
    // adds nothing.
    QString text = type + QStringLiteral(" - ") + description;
    if (!currency.trimmed().isEmpty())
        text += QStringLiteral(" - ") + currency.trimmed();
    return text;
}

Result transferBulkAccrual(const QSqlDatabase &db, const BulkAccrualRequest &request,
                           BatchProgress *progress, BulkAccrualOutcome *outcome)
{
    BulkAccrualSummary summary;
    // The plan is checked before the database is touched.
    if (Result r = summarizeBulkAccrual(request, summary); !r)
        return r;
    // plan keeps the charged instalments in their order, and its index k picks both the
    // instalment's date and shares[k].
    QList<Instalment> plan;
    for (const Instalment &instalment : request.instalments)
        if (charged(instalment))
            plan.append(instalment);
    const int decimals = unitDecimals(request.roundingDecimals);

    BulkAccrualOutcome result;
    bool started = false;
    Result r = runInTransaction(db, [&] {
        std::vector<AccrualFlat> flats;
        // loadFlats fills result.skipped, which the caller still receives when the transfer fails.
        loadFlats(db, request, flats, result.skipped);
        if (flats.empty())
            throw OperationError(noFlatsToChargeMessage());

        // Shares are worked out for every instalment before anything is written.
        std::vector<QList<Money>> shares;
        if (request.method == AccrualMethod::ShareByCriterion) {
            QList<double> criteria;
            for (const AccrualFlat &f : flats)
                criteria.append(f.criterion);
            for (const Instalment &instalment : plan) {
                // shares[k][i] is flat i's part of instalment k, with flats in loadFlats order.
                shares.push_back(shareByCriterion(instalment.amount, criteria, decimals));
                if (shares.back().isEmpty())
                    throw OperationError(noCriterionMessage());
            }
        }

        if (progress) {
            progress->start(QStringLiteral("Aktarma yapılıyor..."),
                            QStringLiteral("Aktarılan daire :"), int(flats.size()), true);
            started = true;
        }
        AccrualBatch batch;
        batch.date = request.firstDate;
        batch.total = summary.total;
        batch.instalments = summary.instalments;
        batch.description = accrualBatchText(request.type, request.description, request.currency);
        // The batch row comes first so that its aid can be stamped into each movement.
        result.batchId = appendAccrualBatch(db, batch);

        AccrualMovementInserter inserter(db, request, result.batchId);
        for (size_t i = 0; i < flats.size(); ++i) {
            const AccrualFlat &f = flats[i];
            inserter.startFlat(f);
            // Only ByCriterion multiplies by the flat's criterion. With ShareByCriterion the share
            // itself is the amount, and the discount is still taken off it before it is rounded
            // again.
            const double factor = request.method == AccrualMethod::ByCriterion ? f.criterion : 1.0;
            for (qsizetype k = 0; k < plan.size(); ++k) {
                const double amount = request.method == AccrualMethod::ShareByCriterion
                                          ? shares[size_t(k)][qsizetype(i)].toDouble()
                                          : plan[k].amount;
                const Money charge = accrualCharge(request.method, amount, factor, f.registeredDues,
                                                   f.discount, decimals);
                // A charge below zero, as with a discount over 100 percent, fails the whole
                // transfer and names the flat.
                if (charge < Money())
                    throw OperationError(
                        QStringLiteral("%1 numaralı dairenin borcu eksi çıkıyor; indirim oranını "
                                       "ve aidat bilgilerini kontrol ediniz! İşlem iptal edildi.")
                            .arg(f.number));
                inserter.write(plan[k].date, charge);
                ++result.movements;
            }
            ++result.flats;
            if (progress) {
                progress->step(int(i) + 1, int(plan.size()), int(plan.size()));
                // Cancel is checked only after all of a flat's movements are written, and throwing
                // fails the transaction like any error.
                if (progress->cancelRequested())
                    throw OperationCancelled();
            }
        }
    });
    // finish runs only if start did, with a closing message on success and an empty one on
    // failure.
    if (started)
        progress->finish(r ? QStringLiteral("Aktarma bitti.") : QString());
    // Only the counts and the aid are reset; skipped keeps the flats that were passed over.
    if (!r) {
        // Nothing was written: neither the batch nor any movement exists.
        result.batchId = 0;
        result.flats = 0;
        result.movements = 0;
    }
    if (outcome)
        *outcome = result;
    return r;
}

Result undoAccrualBatch(const QSqlDatabase &db, qint64 aid, BatchProgress *progress, int *removed)
{
    int count = 0;
    bool started = false;
    Result r = runInTransaction(db, [&] {
        // An invalid scalar result means no batch has that aid.
        if (!scalar(db, QStringLiteral("SELECT aid FROM aiadataktar WHERE aid = ?"), {aid})
                 .isValid())
            throw OperationError(missingBatchMessage());
        // The count is read before the deletes; it sizes the progress and is what removed receives
        // on success.
        count = scalar(db, QStringLiteral("SELECT COUNT(*) FROM sicilcarihar WHERE aidat1id = ?"),
                       {aid})
                    .toInt();
        if (progress) {
            progress->start(QStringLiteral("Aidat aktarım kayıtları Siliniyor..."),
                            QStringLiteral("Silinen kayıt :"), count, false);
            started = true;
        }
        // Movements are deleted first, then the batch row they point to.
        exec(db, QStringLiteral("DELETE FROM sicilcarihar WHERE aidat1id = ?"), {aid});
        exec(db, QStringLiteral("DELETE FROM aiadataktar WHERE aid = ?"), {aid});
        // Progress moves once, by the whole count, and not at all when the batch had no movements.
        if (progress && count > 0)
            progress->step(count);
    });
    if (started)
        progress->finish(r ? QStringLiteral("İşlem bitti.") : QString());
    if (removed)
        *removed = r ? count : 0;
    return r;
}

} // namespace dalvira
