/*
 * Saves, loads, lists and deletes debit/credit sheets. Each sheet is a head row in borcalacak, and
 * its lines are movements in sicilcarihar tied to it by nakitid; each line keeps its movement's
 * cid as its key. Saving writes the head, rewrites or appends one movement per entry line through
 * MovementWriter, and then restamps the head's totals and count from the movements, all in one
 * transaction. The sheet id and line keys are copied onto the caller's sheet only after the
 * commit. Loading rebuilds the lines from the movements and adds one spare empty line.
 */
#include "ledger/batch/BatchSheetStore.h"

#include "common/Formats.h"
#include "common/TextHelpers.h"
#include "ledger/LedgerAmounts.h"
#include "ledger/MovementWriter.h"
#include "ledger/SingleEntry.h"
#include "session/Session.h"
#include "storage/IniFile.h"
#include "storage/Sql.h"
#include "storage/Transaction.h"

#include <QHash>
#include <QSet>

namespace dalvira {

namespace {

// The date of a line: day characters 1-2, month 4-5, year the last 4; invalid when the text is
// not a calendar date.
QDate lineDate(const QString &text)
{
    // The length test is needed because the fields below are cut by fixed positions.
    const QString trimmed = text.trimmed();
    if (!isDateText(trimmed) || trimmed.size() != 10)
        return {};
    // A QDate built from out-of-range parts is invalid, and checkDates turns that into a refusal.
    return QDate(trimmed.right(4).toInt(), trimmed.mid(3, 2).toInt(), trimmed.left(2).toInt());
}

// The columns of a movement that a line owns; the rest (links of other writers) are left.
const QStringList &lineColumns()
{
    // This list is passed to rewriteMovement, so a saved line overwrites only these columns of its
    // movement.
    static const QStringList columns = {
        QStringLiteral("sicil_kodu"),     QStringLiteral("sicil_kayitno_id"),
        QStringLiteral("adi_soyadi"),     QStringLiteral("islem_tarihi"),
        QStringLiteral("borc"),           QStringLiteral("alacak"),
        QStringLiteral("para_cinsi"),     QStringLiteral("aidat_turu"),
        QStringLiteral("aciklama"),       QStringLiteral("blok"),
        QStringLiteral("dairesi"),        QStringLiteral("dis_kapi_numarasi"),
        QStringLiteral("nakitid"),        QStringLiteral("faiz_id"),
        QStringLiteral("son_faiz_tarih"), QStringLiteral("son_faiz"),
    };
    return columns;
}

// The flat number, record, block, flat and outer door come from the register's current record, not
// from the line's texts; the holder, date, amounts and description come from the line.
LedgerMovement lineMovement(const BatchSheet &sheet, qint64 sheetId, const SheetLine &line,
                            const SingleEntryFlat &flat)
{
    LedgerMovement m;
    m.flatNumber = flat.number;
    m.flatRecord = flat.hid;
    m.holder = line.holder;
    m.date = lineDate(line.dateText);
    // Both amounts come from the line, so a line turned from debit to credit loses its debit.
    m.debit = line.debit();
    m.credit = line.credit();
    m.currency = sheet.currency;
    m.type = sheet.type;
    m.description = line.description.trimmed();
    m.block = flat.block;
    m.flat = flat.flat;
    m.outerDoor = flat.outerDoor;
    m.interest = sheet.interest;
    // sheetId is the head id of this save, which differs from sheet.id when the head had to be
    // inserted anew.
    m.sheetBatch = sheetId;
    return m;
}

// The sheet row's totals and count, read back from the movements it holds.
void restamp(const QSqlDatabase &db, qint64 id)
{
    // Sums are taken over the kuruş expressions and converted back, and COUNT(*) becomes kayitsay;
    // list and the printout show these stored values.
    QSqlQuery q =
        exec(db,
             QStringLiteral("SELECT SUM(%1), SUM(%2), COUNT(*) FROM sicilcarihar "
                            "WHERE nakitid = ?")
                 .arg(ledgerKurus(LedgerAmount::Debit), ledgerKurus(LedgerAmount::Credit)),
             {id});
    if (!q.next()) {
        throwIfFetchFailed(q);
        throw OperationError(QStringLiteral("Borç/Alacak toplamları okunamadı."));
    }
    update(db, QStringLiteral("borcalacak"),
           {{QStringLiteral("borctoplam"), kurusValue(q.value(0)).toDouble()},
            {QStringLiteral("alacaktoplam"), kurusValue(q.value(1)).toDouble()},
            {QStringLiteral("kayitsay"), q.value(2).toInt()}},
           QStringLiteral("bid = ?"), {id});
}

// The line's key still names a movement of this sheet: one deleted elsewhere, or a key that
// has since been given to another writer's movement, is never rewritten.
bool ownsMovement(const QSqlDatabase &db, qint64 sheetId, qint64 cid)
{
    // A sheet not yet saved (id 0 or less) owns nothing, so each of its lines gets a new movement.
    return sheetId > 0 &&
           scalar(db, QStringLiteral("SELECT 1 FROM sicilcarihar WHERE cid = ? AND nakitid = ?"),
                  {cid, sheetId})
               .isValid();
}

QDateTime nowToTheSecond()
{
    const QDateTime now = QDateTime::currentDateTime();
    // The milliseconds are dropped, so kayittarihi holds whole seconds.
    return now.addMSecs(-now.time().msec());
}

QString amountText(const QVariant &value)
{
    if (value.isNull())
        return {};
    // Non-null amounts are rounded through Money and then formatted with kAmountFormatNoZero.
    return formatAmount(Money::fromDouble(value.toDouble()).toDouble(), kAmountFormatNoZero);
}

} // namespace

BatchSheetStore::BatchSheetStore(const QSqlDatabase &db) : m_db(db) {}

QString BatchSheetStore::deleteEmptiedLineQuestion()
{
    return QStringLiteral("Bu satırın hareketi silinsin mi?");
}

// These are the rows that still point at a saved movement but are no longer entries; save deletes
// the movements only of the rows passed in deleteMovementsOfRows.
QList<int> BatchSheetStore::emptiedSavedLines(const BatchSheet &sheet)
{
    QList<int> rows;
    for (int row = 0; row < sheet.lines.size(); ++row) {
        const SheetLine &line = sheet.lines.at(row);
        if (line.movement > 0 && !line.isEntry())
            rows.append(row);
    }
    return rows;
}

QString BatchSheetStore::checkDates(const BatchSheet &sheet)
{
    for (int row = 0; row < sheet.lines.size(); ++row) {
        const SheetLine &line = sheet.lines.at(row);
        // Only a line with a flat number and a positive amount needs a date. The first bad one is
        // reported with its 1-based row, so row index 2 reads "3. satır: ".
        const bool wouldBeWritten =
            line.flatNumber() > 0 && (line.debit() > Money() || line.credit() > Money());
        if (wouldBeWritten && !lineDate(line.dateText).isValid())
            return QStringLiteral("%1. satır: ").arg(row + 1) + wrongDateMessage(line.dateText);
    }
    return {};
}

ResultOf<SheetSaved> BatchSheetStore::save(BatchSheet &sheet, const SheetSaveOptions &options)
{
    // Dates are checked before the transaction opens, so a refused save writes nothing.
    if (const QString refusal = checkDates(sheet); !refusal.isEmpty())
        return ResultOf<SheetSaved>::failure(refusal);

    const QSet<int> deleteRows(options.deleteMovementsOfRows.cbegin(),
                               options.deleteMovementsOfRows.cend());
    SheetSaved saved;
    qint64 id = 0;
    QHash<int, qint64> keys; // row -> movement, applied to the sheet after the commit
    const Result outcome = runInTransaction(m_db, [&] {
        const ColumnValues header = {
            {QStringLiteral("tarih"), sheet.date.isValid() ? QVariant(sheet.date) : QVariant()},
            {QStringLiteral("kayittarihi"), nowToTheSecond()},
            {QStringLiteral("aciklama"), sheet.description},
        };
        // The head is updated in place while it still exists. An id of 0, or a head deleted
        // elsewhere (zero rows updated), gets a newly inserted head.
        if (sheet.id > 0 && update(m_db, QStringLiteral("borcalacak"), header,
                                   QStringLiteral("bid = ?"), {sheet.id}) > 0)
            id = sheet.id;
        else
            id = insert(m_db, QStringLiteral("borcalacak"), header);

        const SingleEntry flats(m_db);
        MovementWriter writer(m_db);
        for (int row = 0; row < sheet.lines.size(); ++row) {
            const SheetLine &line = sheet.lines.at(row);
            if (!line.isEntry()) {
                // An emptied line's movement is deleted only when the caller chose its row; key 0
                // then clears the line's link after the commit.
                if (line.movement > 0 && deleteRows.contains(row)) {
                    exec(m_db,
                         QStringLiteral("DELETE FROM sicilcarihar WHERE cid = ? AND nakitid = ?"),
                         {line.movement, sheet.id});
                    keys.insert(row, 0);
                    ++saved.deleted;
                }
                continue;
            }
            const std::optional<SingleEntryFlat> flat = flats.findFlat(line.flatNumber()).value();
            if (!flat)
                continue; // a flat no longer in the register is skipped, as on the screen
            const LedgerMovement movement = lineMovement(sheet, id, line, *flat);
            // The old movement is rewritten when this sheet still owns it and the rewrite
            // succeeds; otherwise a new movement is appended, and its cid becomes the line's key.
            qint64 cid = line.movement;
            if (cid <= 0 || !ownsMovement(m_db, sheet.id, cid) ||
                !rewriteMovement(m_db, cid, movement, lineColumns()))
                cid = writer.append(movement);
            keys.insert(row, cid);
            ++saved.written;
            // m_afterLine hears the running count of written lines, for example 1, 2 and 3 for
            // three entry lines whose flats are found.
            if (m_afterLine)
                m_afterLine(saved.written);
        }
        // The restamp runs inside the same transaction, so the stored totals and count match the
        // movements just written and deleted.
        restamp(m_db, id);
    });
    if (!outcome)
        return ResultOf<SheetSaved>::failure(outcome.message());

    // This is reached only after the commit, so the id and keys never name rolled-back rows.
    sheet.id = id;
    for (auto it = keys.cbegin(); it != keys.cend(); ++it)
        sheet.lines[it.key()].movement = it.value();

    // An interest accrual sheet stores its date as Yil, Ay and Gun in the site's section of the
    // settings file; with no site section it only reports why it could not.
    if (sheet.fromInterestAccrual && sheet.interest && sheet.date.isValid() &&
        options.siteSection.isEmpty()) {
        saved.settingsMessage =
            QStringLiteral("Son faiz tahakkuk tarihi kaydedilemedi: açık site yok.");
    } else if (sheet.fromInterestAccrual && sheet.interest && sheet.date.isValid()) {
        IniFile settings(options.settingsPath.isEmpty() ? Session::settingsPath()
                                                        : options.settingsPath);
        settings.load();
        settings.setValue(options.siteSection, QStringLiteral("Yil"),
                          QString::number(sheet.date.year()));
        settings.setValue(options.siteSection, QStringLiteral("Ay"),
                          QString::number(sheet.date.month()));
        settings.setValue(options.siteSection, QStringLiteral("Gun"),
                          QString::number(sheet.date.day()));
        // A failed settings write becomes a message on the result, and the sheet stays saved.
        if (const Result written = settings.save(); !written)
            saved.settingsMessage = written.message();
    }
    // The flag is cleared after every successful save, so a later save of the same sheet does not
    // write the accrual date again.
    sheet.fromInterestAccrual = false;
    return saved;
}

ResultOf<BatchSheet> BatchSheetStore::load(qint64 id) const
{
    return guardedRead([&] {
        QSqlQuery head = exec(
            m_db, QStringLiteral("SELECT tarih, aciklama FROM borcalacak WHERE bid = ?"), {id});
        if (!head.next()) {
            throwIfFetchFailed(head);
            throw OperationError(QStringLiteral("Borç/Alacak kaydınız olmalı veya seçilmelidir."));
        }
        BatchSheet sheet;
        sheet.id = id;
        sheet.date = head.value(0).toDate();
        sheet.description = head.value(1).toString();

        QSqlQuery q = exec(m_db,
                           QStringLiteral("SELECT blok, dairesi, sicil_kodu, adi_soyadi, "
                                          "islem_tarihi, borc, alacak, aciklama, "
                                          "sicil_kayitno_id, dis_kapi_numarasi, cid, faiz_id, "
                                          "para_cinsi, aidat_turu FROM sicilcarihar "
                                          "WHERE nakitid = ? ORDER BY islem_tarihi, cid"),
                           {id});
        while (q.next()) {
            // The sheet's interest box, currency and type come from its first movement in date
            // order, with faiz_id 2 marking interest; a sheet with no movements keeps the
            // defaults.
            if (sheet.lines.isEmpty()) {
                sheet.interest = q.value(11).toInt() == 2;
                sheet.currency = q.value(12).toString();
                sheet.type = q.value(13).toString();
            }
            SheetLine line;
            line.block = q.value(0).toString();
            line.flat = q.value(1).toString();
            line.flatNumberText = q.value(2).toString();
            line.holder = q.value(3).toString();
            line.dateText = formatDate(q.value(4).toDate());
            line.debitText = amountText(q.value(5));
            line.creditText = amountText(q.value(6));
            line.description = q.value(7).toString();
            line.flatRecord = q.value(8).toLongLong();
            line.outerDoor = q.value(9).toString();
            line.movement = q.value(10).toLongLong();
            sheet.lines.append(line);
        }
        throwIfFetchFailed(q);
        // A spare empty line always ends the loaded sheet.
        sheet.lines.append(SheetLine());
        return sheet;
    });
}

ResultOf<QList<SavedSheet>> BatchSheetStore::list() const
{
    return guardedRead([&] {
        QList<SavedSheet> sheets;
        // The totals and count are the stored head values that each save and line deletion
        // restamps.
        QSqlQuery q = exec(m_db, QStringLiteral("SELECT bid, tarih, borctoplam, alacaktoplam, "
                                                "aciklama, kayittarihi, kayitsay FROM borcalacak "
                                                "ORDER BY bid"));
        while (q.next()) {
            SavedSheet s;
            s.id = q.value(0).toLongLong();
            s.date = q.value(1).toDate();
            s.debit = Money::fromDouble(q.value(2).toDouble());
            s.credit = Money::fromDouble(q.value(3).toDouble());
            s.description = q.value(4).toString();
            s.recordedAt = q.value(5).toDateTime();
            s.count = q.value(6).toInt();
            sheets.append(s);
        }
        throwIfFetchFailed(q);
        return sheets;
    });
}

Result BatchSheetStore::deleteLine(BatchSheet &sheet, int row)
{
    // A row outside the sheet is a successful no-op.
    if (row < 0 || row >= sheet.lines.size())
        return Result::success();
    const qint64 cid = sheet.lines.at(row).movement;
    // Only a saved line touches the database. Its deletion and the restamp commit together, and on
    // failure the line is left as it was.
    if (cid > 0) {
        const Result outcome = runInTransaction(m_db, [&] {
            exec(m_db, QStringLiteral("DELETE FROM sicilcarihar WHERE cid = ? AND nakitid = ?"),
                 {cid, sheet.id});
            restamp(m_db, sheet.id);
        });
        if (!outcome)
            return outcome;
    }
    // The row is emptied rather than removed, so later rows keep their indexes.
    sheet.lines[row] = SheetLine();
    return Result::success();
}

Result BatchSheetStore::deleteSheet(qint64 id, BatchSheet *onScreen)
{
    const Result outcome = runInTransaction(m_db, [&] {
        // The movements are deleted first and then the head, in one transaction.
        exec(m_db, QStringLiteral("DELETE FROM sicilcarihar WHERE nakitid = ?"), {id});
        exec(m_db, QStringLiteral("DELETE FROM borcalacak WHERE bid = ?"), {id});
    });
    if (!outcome)
        return outcome;
    // When the deleted sheet is the one on screen, it becomes an empty sheet dated today with the
    // same currency, type and interest box and one spare line.
    if (onScreen && onScreen->id == id) {
        BatchSheet empty;
        empty.date = QDate::currentDate();
        empty.currency = onScreen->currency;
        empty.type = onScreen->type;
        empty.interest = onScreen->interest;
        empty.lines.append(SheetLine());
        *onScreen = empty;
    }
    return Result::success();
}

} // namespace dalvira
