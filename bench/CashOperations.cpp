// The cash book's operations of the benchmark (see Operations.h).

#include "Baselines.h"
#include "OperationSupport.h"
#include "Operations.h"
#include "cash/entry/CashEntry.h"
#include "cash/entry/CashMember.h"
#include "cash/register/CashRegister.h"

#include <QElapsedTimer>
#include <stdexcept>

namespace dalvira::bench {

namespace {

// The month the register is measured over, and the day within it whose movements are listed.
struct CashMonth
{
    QDate from;
    QDate to;
    QDate busiestDay;
};

QDate storedDay(const std::string &text)
{
    return QDate::fromString(QString::fromStdString(text).left(10), Qt::ISODate);
}

// The month before the one of the newest movement (the newest is still running), and its day
// with the most movements.
CashMonth lastWholeMonth(RawDatabase &raw)
{
    // MAX over an empty table returns one NULL row, so the null test is what detects a cash file
    // with no movements.
    RawStatement newest(raw, "SELECT MAX(islem_tarihi) FROM kasa.nakit");
    if (!newest.step() || newest.isNull(0))
        throw std::runtime_error("the site has no cash movements");
    const QDate last = storedDay(newest.text(0));
    CashMonth month;
    // A newest movement in May gives the first of April, leaving the running month out.
    month.from = QDate(last.year(), last.month(), 1).addMonths(-1);
    // The first of the next month less one day, so month lengths and leap years come from QDate;
    // April gives the 30th.
    month.to = month.from.addMonths(1).addDays(-1);
    // Ties on the count go to the earliest day.
    RawStatement busiest(raw, "SELECT islem_tarihi FROM kasa.nakit WHERE islem_tarihi >= ? AND"
                              " islem_tarihi <= ? GROUP BY islem_tarihi ORDER BY COUNT(*) DESC,"
                              " islem_tarihi LIMIT 1");
    busiest.bindText(1, month.from.toString(Qt::ISODate).toStdString());
    busiest.bindText(2, month.to.toString(Qt::ISODate).toStdString());
    // No row only when no movement falls inside the month.
    if (!busiest.step())
        throw std::runtime_error("the last whole month has no cash movements");
    month.busiestDay = storedDay(busiest.text(0));
    return month;
}

} // namespace

Measurement Benchmark::measureCashRegisterMonth()
{
    Measurement m;
    m.name = QStringLiteral("cash_register_month");
    m.target = {200, 0};

    const CashMonth month = lastWholeMonth(m_raw);
    const CashRegisterFilter all; // "Hepsi" in both filters
    QElapsedTimer timer;
    // Each run times the engine and then the baseline; sameAnswer stays true only while every run
    // matches.
    for (int run = 0; run < m_runs; ++run) {
        timer.start();
        const ResultOf<CashRegister> built = buildCashRegister(m_db, month.from, month.to, all);
        require(built.result(), "buildCashRegister");
        const ResultOf<QList<CashMovementRow>> movements =
            loadCashMovements(m_db, month.busiestDay, all);
        require(movements.result(), "loadCashMovements");
        // Only building the register and loading the day are timed; the summing below is not.
        m.engineRun(elapsedMs(timer));
        m.rows = movements.value().size();

        // The month's TL in and out, and the TL cash at its last listed day over the methods.
        const CashRegister &reg = built.value();
        // An empty register leaves lastDay invalid, so no line matches it and closing stays zero.
        const QDate lastDay = reg.days().isEmpty() ? QDate() : reg.days().last();
        Money in, out, closing;
        for (const CashRegisterLine &line : reg.lines) {
            // The baseline sums TL only, so lines in other currencies are skipped to compare like
            // with like.
            if (line.currency != QLatin1String("TL"))
                continue;
            in += line.in;
            out += line.out;
            if (line.date == lastDay)
                closing += line.closing();
        }

        timer.start();
        const BaselineAnswer answer =
            cashRegisterBaseline(m_raw, month.from, month.to, month.busiestDay);
        m.baselineRun(elapsedMs(timer));
        m.baselineRows = answer.rows;
        // Rows, money in, money out and closing cash must all agree in kuruş for the run to count
        // as the same answer.
        m.sameAnswer = m.sameAnswer && answer.rows == m.rows && answer.debitKurus == in.kurus() &&
                       answer.creditKurus == out.kurus() && answer.balanceKurus == closing.kurus();
    }
    return m;
}

Measurement Benchmark::measureCashSave(const SiteFacts &facts)
{
    Measurement m;
    m.name = QStringLiteral("cash_save");
    m.target = {50, 0};

    const QDate today = QDate::currentDate();
    CashEntry entry(m_db);
    QElapsedTimer timer;
    for (int run = 0; run < m_runs; ++run) {
        // Typed as on the screen, member lookup and "Bul" included; the typing is not timed.
        CashMovement movement =
            CashEntry::newMovement(today, today, QStringLiteral("TL"), QStringLiteral("Kasa"),
                                   {QStringLiteral("TL")}, {QStringLiteral("Kasa")});
        movement.type = QStringLiteral("Aidat");
        movement.moneyIn = Money::fromKurus(125035);
        movement.description =
            today.toString(QStringLiteral("MM.yyyy")) + QStringLiteral(" aidatı");
        movement.flatNumber = facts.statementFlat;
        const ResultOf<CashMemberLookup> lookup = lookUpMember(m_db, movement);
        require(lookup.result(), "lookUpMember");
        if (lookup.value().outcome == CashMemberLookup::Outcome::AskHolder)
            answerHolder(movement, lookup.value(), false);
        // The document number is taken before the timer starts, so only the save itself is timed.
        const ResultOf<QString> number = entry.nextDocumentNumber(false);
        require(number.result(), "CashEntry::nextDocumentNumber");
        movement.documentNumber = number.value();

        timer.start();
        require(entry.save(movement), "CashEntry::save");
        m.engineRun(elapsedMs(timer));
        // Counts the cash row, ledger movement and income line the save gave keys to, from 0 to 3,
        // matching the baseline's count of rows written.
        m.rows = (movement.id > 0) + (movement.ledgerMovement > 0) + (movement.bookLine > 0);
        // Removing the saved movement keeps the site as it was, so every run saves into the same
        // state.
        require(entry.remove(movement.id, false), "CashEntry::remove");

        // The baseline receives exactly what the engine saved, including the holder and flat
        // fields the lookup filled in.
        RawBookLine payment;
        payment.flatNumber = movement.flatNumber;
        payment.method = movement.paymentMethod.toStdString();
        payment.holder = movement.memberName.toStdString();
        payment.block = movement.block.toStdString();
        payment.flat = movement.flat.toStdString();
        payment.door = movement.outerDoor.toStdString();
        payment.documentNumber = movement.documentNumber.toStdString();
        payment.description = movement.description.toStdString();
        payment.type = movement.type.toStdString();
        payment.amount = movement.moneyIn.toDouble();
        qint64 nid = 0;
        timer.start();
        const BaselineAnswer answer =
            insertCashPaymentBaseline(m_raw, payment, movement.flatRecord, today, nid);
        m.baselineRun(elapsedMs(timer));
        m.baselineRows = answer.rows;
        // The baseline's rows are removed through the cash key it returned, again leaving the site
        // unchanged.
        deleteCashPaymentBaseline(m_raw, nid);
        // The amount is 125035 kuruş, that is 1,250.35 TL, and it must come back unchanged along
        // with the row count.
        m.sameAnswer =
            m.sameAnswer && answer.rows == m.rows && answer.creditKurus == movement.moneyIn.kurus();
    }
    return m;
}

} // namespace dalvira::bench
