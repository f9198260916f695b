// Which flat numbers a report may be asked for: those of the register, and those of deleted
// flats whose movements remain.
#include "FlatTestSite.h"
#include "flats/FlatRegister.h"
#include "ledger/MovementWriter.h"

#include <QtTest>

using namespace dalvira;

class FlatKnownTest : public QObject
{
    Q_OBJECT

private slots:
    void knownFlats_data();
    void knownFlats();
};

void FlatKnownTest::knownFlats_data()
{
    QTest::addColumn<bool>("stored");    // flat 5 is in the register
    QTest::addColumn<bool>("deleted");   // ... and was deleted again
    QTest::addColumn<int>("movementOf"); // the flat the one movement is booked on; 0: none
    QTest::addColumn<double>("amount");  // its debit
    QTest::addColumn<bool>("known");     // whether flat 5 is known

    QTest::newRow("stored, no movements") << true << false << 0 << 0.0 << true;
    QTest::newRow("stored, with movements") << true << false << 5 << 100.0 << true;
    QTest::newRow("deleted, its movements remain") << true << true << 5 << 100.0 << true;
    QTest::newRow("deleted, a movement of nothing remains") << true << true << 5 << 0.0 << true;
    QTest::newRow("deleted, nothing remains") << true << true << 0 << 0.0 << false;
    QTest::newRow("never stored") << false << false << 0 << 0.0 << false;
    QTest::newRow("only another flat's movements") << false << false << 50 << 100.0 << false;
}

void FlatKnownTest::knownFlats()
{
    QFETCH(bool, stored);
    QFETCH(bool, deleted);
    QFETCH(int, movementOf);
    QFETCH(double, amount);
    QFETCH(bool, known);
    test::FlatTestSite site;
    QVERIFY(site.ready());
    FlatRegister reg(site.db());

    FlatRecord other; // flat 50 is always in the register
    other.set("sicil_kodu", 50);
    other.set("adi", QStringLiteral("Veli"));
    QVERIFY(reg.save(other).ok());
    if (stored) {
        FlatRecord flat;
        flat.set("sicil_kodu", 5);
        flat.set("adi", QStringLiteral("Ali"));
        QVERIFY(reg.save(flat).ok());
        if (deleted)
            QVERIFY(reg.remove(flat.hid).ok());
    }
    if (movementOf > 0) {
        LedgerMovement m;
        m.flatNumber = movementOf;
        m.holder = QStringLiteral("Ali Kaya");
        m.date = QDate(2024, 3, 5);
        m.debit = Money::fromDouble(amount);
        appendMovement(site.db(), m);
    }

    const ResultOf<bool> isKnown = reg.isKnown(5);
    QVERIFY2(isKnown.ok(), qPrintable(isKnown.message()));
    QCOMPARE(isKnown.value(), known);
    QVERIFY(!reg.isKnown(0).value());
}

QTEST_GUILESS_MAIN(FlatKnownTest)
#include "tst_flatknown.moc"
