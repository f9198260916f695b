/*
 * Tests that appendMovement writes a LedgerMovement into sicilcarihar and returns its cid. It also
 * checks that it refuses bad input without leaving a row behind. init builds a fresh FlatTestSite
 * before every test function and data row, and cleanup drops it. Each check reads the written row
 * back through row() and compares columns by name: the copied values, the cut type, empty text as
 * NULL, the TL default, and the interest companion columns.
 */
#include "../flats/FlatTestSite.h"
#include "common/Result.h"
#include "ledger/MovementWriter.h"
#include "storage/Sql.h"

#include <QSqlRecord>
#include <QtTest>
#include <cmath>

using namespace dalvira;

// QtTest runs each private slot as a test, with init before it and cleanup after it; slots ending
// in _data feed rows to the slot of the same name.
class MovementWriterTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void writesEveryColumn();
    void emptyCopiesStayEmpty();
    void interestCompanions_data();
    void interestCompanions();
    void refusals_data();
    void refusals();

private:
    // Maps every column of the row with the given cid to its value. When no such row exists the
    // map is empty, so later comparisons fail on invalid values instead of crashing.
    QVariantMap row(qint64 cid) const;
    // Recreated for every test, so refusals can expect the table to hold zero rows.
    std::unique_ptr<test::FlatTestSite> m_site;
};

void MovementWriterTest::init()
{
    m_site = std::make_unique<test::FlatTestSite>();
    // A failure here aborts the test before any movement is written.
    QVERIFY(m_site->ready());
}

void MovementWriterTest::cleanup()
{
    m_site.reset();
}

QVariantMap MovementWriterTest::row(qint64 cid) const
{
    // The cid is bound as a parameter of the query.
    QSqlQuery q =
        exec(m_site->db(), QStringLiteral("SELECT * FROM sicilcarihar WHERE cid = ?"), {cid});
    QVariantMap values;
    if (q.next()) {
        const QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i)
            values.insert(rec.fieldName(i), q.value(i));
    }
    return values;
}

void MovementWriterTest::writesEveryColumn()
{
    LedgerMovement m;
    m.flatNumber = 12;
    m.flatRecord = 7;
    m.holder = QStringLiteral("Ali'nin Eşi Şükrü");
    m.date = QDate(2024, 3, 5);
    // The amount is given in kuruş: 15050 becomes 150.5 in borc.
    m.debit = Money::fromKurus(15050);
    m.type = QStringLiteral("Aidat Ödemesi Uzun Adlı Tür"); // longer than the column
    m.description = QStringLiteral("Mart aidatı");
    m.block = QStringLiteral("A");
    m.flat = QStringLiteral("3");
    m.outerDoor = QStringLiteral("12/1");
    m.ownerName = QStringLiteral("Ayşe Işık");
    m.residentName = QStringLiteral("Ömer Çelik");
    m.accrualBatch = 4;
    const qint64 cid = appendMovement(m_site->db(), m);
    QVERIFY(cid > 0);

    const QVariantMap v = row(cid);
    QCOMPARE(v.value("sicil_kodu").toInt(), 12);
    QCOMPARE(v.value("sicil_kayitno_id").toLongLong(), 7);
    QCOMPARE(v.value("adi_soyadi").toString(), m.holder);
    // The date is stored as yyyy-MM-dd text.
    QCOMPARE(v.value("islem_tarihi").toString(), QStringLiteral("2024-03-05"));
    QCOMPARE(v.value("borc").toDouble(), 150.5);
    // An unset credit is written as NULL, not as zero.
    QVERIFY(v.value("alacak").isNull());
    // No currency was given, so the writer puts TL.
    QCOMPARE(v.value("para_cinsi").toString(), QStringLiteral("TL"));
    // Cut to the 15 characters the statement's type filter compares.
    QCOMPARE(v.value("aidat_turu").toString(), QStringLiteral("Aidat Ödemesi U"));
    QCOMPARE(v.value("aciklama").toString(), m.description);
    QCOMPARE(v.value("blok").toString(), QStringLiteral("A"));
    QCOMPARE(v.value("dairesi").toString(), QStringLiteral("3"));
    QCOMPARE(v.value("dis_kapi_numarasi").toString(), QStringLiteral("12/1"));
    QCOMPARE(v.value("daire_sahibi_adi_soyadi").toString(), m.ownerName);
    QCOMPARE(v.value("oturan_adi_soyadi").toString(), m.residentName);
    // accrualBatch lands in aidat1id.
    QCOMPARE(v.value("aidat1id").toLongLong(), 4);
    // Ordinary movements get faiz_id 0, never NULL.
    QCOMPARE(v.value("faiz_id").toInt(), 0);
    // Columns this movement has nothing for must stay NULL.
    for (const char *empty : {"bankaid", "nakitid", "isletmegelirid", "vadesi", "son_faiz_tarih",
                              "son_faiz", "kisim", "yil", "ay"})
        QVERIFY2(v.value(empty).isNull(), empty);
}

void MovementWriterTest::emptyCopiesStayEmpty()
{
    LedgerMovement m;
    m.flatNumber = 1;
    m.holder = QStringLiteral("Veli Kaya");
    m.date = QDate(2024, 1, 1);
    m.credit = Money::fromKurus(2000);
    // A blank currency counts as none and falls back to TL. A null block and an empty flat both
    // end up NULL.
    m.currency = QStringLiteral("  ");
    m.block = QString();
    m.flat = QStringLiteral("");
    const QVariantMap v = row(appendMovement(m_site->db(), m));
    QCOMPARE(v.value("para_cinsi").toString(), QStringLiteral("TL"));
    QVERIFY(v.value("borc").isNull());
    QCOMPARE(v.value("alacak").toDouble(), 20.0);
    for (const char *empty : {"blok", "dairesi", "dis_kapi_numarasi", "sicil_kayitno_id",
                              "daire_sahibi_adi_soyadi", "oturan_adi_soyadi", "aidat1id"})
        QVERIFY2(v.value(empty).isNull(), empty);

    // The same movement is written again as a new row; a non-blank currency is kept as given.
    m.currency = QStringLiteral("USD");
    QCOMPARE(row(appendMovement(m_site->db(), m)).value("para_cinsi").toString(),
             QStringLiteral("USD"));
}

void MovementWriterTest::interestCompanions_data()
{
    QTest::addColumn<bool>("interest");
    QTest::addColumn<double>("debit");
    QTest::addColumn<double>("credit");
    // Covers an interest charge, interest paid as a credit, and an ordinary charge for comparison.
    QTest::newRow("interest charge") << true << 12.34 << 0.0;
    QTest::newRow("interest paid") << true << 0.0 << 5.0;
    QTest::newRow("ordinary") << false << 12.34 << 0.0;
}

void MovementWriterTest::interestCompanions()
{
    QFETCH(bool, interest);
    QFETCH(double, debit);
    QFETCH(double, credit);
    LedgerMovement m;
    m.flatNumber = 3;
    m.holder = QStringLiteral("Can Er");
    m.date = QDate(2024, 2, 29);
    m.debit = Money::fromDouble(debit);
    m.credit = Money::fromDouble(credit);
    m.interest = interest;
    const QVariantMap v = row(appendMovement(m_site->db(), m));
    // Interest movements are marked with faiz_id 2.
    QCOMPARE(v.value("faiz_id").toInt(), interest ? 2 : 0);
    QVERIFY(!v.value("faiz_id").isNull());
    if (interest) {
        QCOMPARE(v.value("son_faiz_tarih").toString(), QStringLiteral("2024-02-29"));
        // son_faiz holds debit minus credit, so the paid row gives 0 - 5 = -5.
        QCOMPARE(v.value("son_faiz").toDouble(), debit - credit);
    } else {
        QVERIFY(v.value("son_faiz_tarih").isNull());
        QVERIFY(v.value("son_faiz").isNull());
    }
}

void MovementWriterTest::refusals_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<double>("debit");
    QTest::addColumn<double>("credit");
    QTest::newRow("no date") << QDate() << 10.0 << 0.0;
    QTest::newRow("negative debit") << QDate(2024, 1, 1) << -10.0 << 0.0;
    QTest::newRow("negative credit") << QDate(2024, 1, 1) << 0.0 << -1.0;
    QTest::newRow("charge and payment at once") << QDate(2024, 1, 1) << 10.0 << 10.0;
    // Money holds an overflow or an infinity at its limit; no real amount comes near it.
    QTest::newRow("infinite") << QDate(2024, 1, 1) << HUGE_VAL << 0.0;
    QTest::newRow("beyond any balance") << QDate(2024, 1, 1) << 0.0 << 1e300;
}

void MovementWriterTest::refusals()
{
    QFETCH(QDate, date);
    QFETCH(double, debit);
    QFETCH(double, credit);
    LedgerMovement m;
    m.flatNumber = 1;
    m.holder = QStringLiteral("Veli Kaya");
    m.date = date;
    m.debit = Money::fromDouble(debit);
    m.credit = Money::fromDouble(credit);
    // Each row must make appendMovement throw OperationError.
    QVERIFY_THROWS_EXCEPTION(OperationError, appendMovement(m_site->db(), m));
    // No partial row may remain after the throw.
    QCOMPARE(scalar(m_site->db(), QStringLiteral("SELECT COUNT(*) FROM sicilcarihar")).toInt(), 0);
}

QTEST_GUILESS_MAIN(MovementWriterTest)
#include "tst_movementwriter.moc"
