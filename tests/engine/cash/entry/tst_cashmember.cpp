/*
 * Checks how lookUpMember fills a till movement's member and flat fields from the flat register
 * for a typed flat number. initTestCase registers flat 3, which has a resident other than the
 * owner, and flat 4, which has no resident. Each lookUp row expects one of four outcomes: None,
 * Filled, AskHolder or NotFound. For AskHolder, the name is filled only after answerHolder gives
 * the answer. A last test checks that a movement whose flat was not found, once saved through
 * CashEntry, adds no row to sicilcarihar.
 */
#include "../../interest/InterestTestSite.h"
#include "cash/entry/CashMember.h"
#include "flats/FlatRegister.h"

#include <QtTest>
#include <memory>

using namespace dalvira;

class CashMemberTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void lookUp_data();
    void lookUp();
    void notFoundWritesNoLedgerMovement();

private:
    // Saves one register record under the given number, with the same owner (Ayşe Işık), former
    // owner (Cem Acar) and address on every flat. An empty resident leaves the resident fields
    // unset, which is how flat 4 stands for an owner living in the flat.
    void addFlat(int number, const QString &resident);
    std::unique_ptr<test::InterestTestSite> m_site;
};

void CashMemberTest::addFlat(int number, const QString &resident)
{
    FlatRecord flat;
    flat.set("sicil_kodu", number);
    flat.set("adi", QStringLiteral("Ayşe"));
    flat.set("soyadi", QStringLiteral("Işık"));
    if (!resident.isEmpty()) {
        // The first word becomes the resident's first name and everything after the first space
        // becomes the surname, so "Can Ekin" is stored as "Can" and "Ekin".
        flat.set("oturan_adi", resident.section(QLatin1Char(' '), 0, 0));
        flat.set("oturan_soyadi", resident.section(QLatin1Char(' '), 1));
    }
    flat.set("onceki_ev_sahibi_adi", QStringLiteral("Cem"));
    flat.set("onceki_ev_sahibi_soyadi", QStringLiteral("Acar"));
    flat.set("blok", QStringLiteral("B"));
    flat.set("dairesi", QString::number(number));
    flat.set("kisim", QStringLiteral("Güney"));
    flat.set("dis_kapi_numarasi", QStringLiteral("9"));
    // A QVERIFY failure here returns only from addFlat, but it still marks the running test as
    // failed.
    QVERIFY(FlatRegister(m_site->db()).save(flat));
}

void CashMemberTest::initTestCase()
{
    // The site is built once for the whole class, so every data row reads the same two flats; the
    // rows only read them.
    m_site = std::make_unique<test::InterestTestSite>();
    QVERIFY(m_site->ready());
    addFlat(3, QStringLiteral("Can Ekin")); // rented out
    addFlat(4, QString());                  // the owner lives there
}

void CashMemberTest::lookUp_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("outcome");
    // For NotFound the name column holds the text the lookup writes over the typed name: the flat
    // number followed by "KAYIT BULUNAMADI".
    QTest::addColumn<QString>("name"); // after the lookup (and a No answer when asked)

    using O = CashMemberLookup::Outcome;
    QTest::newRow("no number") << 0 << "" << int(O::None) << "";
    QTest::newRow("owner and resident differ: asked") << 3 << "" << int(O::AskHolder) << "Can Ekin";
    QTest::newRow("someone else typed: asked")
        << 3 << "Veli Kaya" << int(O::AskHolder) << "Can Ekin";
    QTest::newRow("resident typed stays") << 3 << "Can Ekin" << int(O::Filled) << "Can Ekin";
    QTest::newRow("former owner typed stays") << 3 << "Cem Acar" << int(O::Filled) << "Cem Acar";
    QTest::newRow("owner living there") << 4 << "" << int(O::Filled) << "Ayşe Işık";
    QTest::newRow("unknown flat") << 99 << "Ayşe Işık" << int(O::NotFound) << "99 KAYIT BULUNAMADI";
}

void CashMemberTest::lookUp()
{
    QFETCH(int, number);
    QFETCH(QString, typed);
    QFETCH(int, outcome);
    QFETCH(QString, name);

    CashMovement m;
    m.flatNumber = number;
    m.memberName = typed;
    // "eski" marks the block so each outcome's effect shows: Filled and AskHolder overwrite it
    // with the register's "B", NotFound clears it, and None leaves it as it is.
    m.block = QStringLiteral("eski");
    const ResultOf<CashMemberLookup> lookup = lookUpMember(m_site->db(), m);
    QVERIFY2(lookup.ok(), qPrintable(lookup.message()));
    QCOMPARE(int(lookup->outcome), outcome);
    if (lookup->outcome == CashMemberLookup::Outcome::AskHolder) {
        QVERIFY(lookup->question.startsWith(QStringLiteral("Daire Sahibi Ayşe Işık adına")));
        QVERIFY(lookup->question.contains(QStringLiteral("Dairede oturan Can Ekin adına")));
        // Nothing is filled before the answer.
        QCOMPARE(m.memberName, typed);
        // Answering false is the No answer. The expected name "Can Ekin" in both AskHolder rows
        // shows that No selects the resident over the owner.
        answerHolder(m, *lookup, false);
    }
    QCOMPARE(m.memberName, name);

    // AskHolder counts as filled: the flat's address fields are already set by the lookup, even
    // though the name waits for the answer.
    const bool filled = lookup->outcome == CashMemberLookup::Outcome::Filled ||
                        lookup->outcome == CashMemberLookup::Outcome::AskHolder;
    if (filled) {
        QCOMPARE(m.flatNumber, number);
        QVERIFY(m.flatRecord > 0);
        QCOMPARE(m.block, QStringLiteral("B"));
        QCOMPARE(m.flat, QString::number(number));
        QCOMPARE(m.section, QStringLiteral("Güney"));
        QCOMPARE(m.outerDoor, QStringLiteral("9"));
    } else if (lookup->outcome == CashMemberLookup::Outcome::NotFound) {
        // A failed lookup resets the flat number and record to 0 and empties every address field,
        // not just the name.
        QCOMPARE(m.flatNumber, 0);
        QCOMPARE(m.flatRecord, 0);
        QVERIFY(m.block.isEmpty() && m.flat.isEmpty() && m.section.isEmpty() &&
                m.outerDoor.isEmpty());
    } else {
        QCOMPARE(m.block, QStringLiteral("eski")); // nothing looked up, nothing changed
    }
}

void CashMemberTest::notFoundWritesNoLedgerMovement()
{
    CashMovement m;
    m.date = QDate(2024, 3, 10);
    m.moneyIn = Money::fromDouble(50);
    // Flat 99 is not in the register, so the lookup leaves the movement with no flat and the money
    // in is stored without any member ledger row.
    m.flatNumber = 99;
    QVERIFY(lookUpMember(m_site->db(), m).ok());
    QVERIFY(CashEntry(m_site->db()).save(m));
    QCOMPARE(m.ledgerMovement, 0);
    QCOMPARE(scalar(m_site->db(), QStringLiteral("SELECT COUNT(*) FROM sicilcarihar")).toInt(), 0);
}

QTEST_GUILESS_MAIN(CashMemberTest)
#include "tst_cashmember.moc"
