// Booking the interest report: the batch sheet the bulk accrual fills (its currency only, no
// total rows, nothing already booked, the flats' places), the single accrual of a row and the
// holder it charges, the last accrual date of the settings file, and the list's search.
#include "../InterestTestSite.h"
#include "flats/FlatRegister.h"
#include "interest/report/InterestReportAccrual.h"
#include "ledger/SingleEntry.h"
#include "storage/IniFile.h"

#include <QtTest>
#include <memory>

using namespace dalvira;

namespace {

// Carry-over date: debts from before it, such as the December movements in init(), age from here,
// so a debt carried to the 31st counts 30 days.
const QDate kCarryOver(2024, 1, 1);
// Calculation date: interest is reckoned up to it, and both the bulk sheet and each single accrual
// are dated on it, as the checks of fill->date and accrual->date show.
const QDate kCalculation(2024, 1, 31);

// January 2024 at 2 % a month, i.e. 24 % a year, the rate behind every figure here: 1000 × 30 × 24
// / 36500 = 19,73 for flat 1's TL and 500 × 30 × 24 / 36500 = 9,86 for its USD.
InterestReportSettings january()
{
    InterestReportSettings s;
    s.carryOverDate = kCarryOver;
    s.calculationDate = kCalculation;
    s.monthlyRate = 2;
    return s;
}

// "number|block|flat|door|record?|holder|date|debit|credit|description" of each line.
QStringList describe(const QList<SheetLine> &lines)
{
    // Joins the ten shown fields with '|' so a whole sheet compares as one QStringList. The flat
    // record appears only as "hid" when it is positive, so the expected rows do not depend on
    // which record number the register assigned.
    QStringList out;
    for (const SheetLine &l : lines)
        out << QStringList{l.flatNumberText,
                           l.block,
                           l.flat,
                           l.outerDoor,
                           l.flatRecord > 0 ? QStringLiteral("hid") : QString(),
                           l.holder,
                           l.dateText,
                           l.debitText,
                           l.creditText,
                           l.description}
                   .join(QLatin1Char('|'));
    return out;
}

} // namespace

// Each test function gets a fresh site from init(), so the movements and files of one test never
// reach another.
class InterestReportAccrualTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void bulkSheetTakesItsCurrencyOnly_data();
    void bulkSheetTakesItsCurrencyOnly();
    void singleAccrualOfARow();
    void accrualHolder_data();
    void accrualHolder();
    void lastAccrualDate_data();
    void lastAccrualDate();
    void searchWrapsToTheFirstRow();

private:
    void addFlat(int number, const QString &block, const QString &door);
    InterestReport build();

    // Site database and folder, created in init() and destroyed in cleanup() around every test
    // function.
    std::unique_ptr<test::InterestTestSite> m_site;
};

void InterestReportAccrualTest::init()
{
    m_site = std::make_unique<test::InterestTestSite>();
    QVERIFY(m_site->ready());
    // Flat 1 goes in block A with outer door 5 and flat text "1", the fields the expected TL and
    // USD lines show as "1|A|1|5".
    addFlat(1, QStringLiteral("A"), QStringLiteral("5"));
    addFlat(2, QStringLiteral("B"), QStringLiteral("7"));
    // Flat 3 has movements but no record any more.
    // 1: TL carried over, 19,73 of interest on it; a USD debt as well.
    m_site->move(1, QDate(2023, 12, 1), 1000, 0);
    m_site->move(1, QDate(2023, 12, 1), 500, 0, QStringLiteral("USD"));
    // 2: TL carried over, its interest already booked in the period: nothing left to book.
    m_site->move(2, QDate(2023, 12, 1), 1000, 0);
    // 19,73 is exactly flat 2's interest for the month (1000 over 30 days at 24 % a year), so its
    // remaining interest is zero and neither the sheet nor singleInterestAccrual books it again.
    m_site->move(2, kCalculation, 19.73, 0, QStringLiteral("TL"), true);
    // 3: a charge in the period (age 20 days: 500 × 20 × 24 / 36500 = 6,58).
    m_site->move(3, QDate(2024, 1, 11), 500, 0);
}

void InterestReportAccrualTest::cleanup()
{
    m_site.reset();
}

// Registers a flat with given name "Kişi" and an empty surname, which is why the holder field of
// the expected lines reads just "Kişi"; the flat text is the number itself.
void InterestReportAccrualTest::addFlat(int number, const QString &block, const QString &door)
{
    FlatRecord flat;
    flat.set("sicil_kodu", number);
    flat.set("adi", QStringLiteral("Kişi"));
    flat.set("soyadi", QString());
    flat.set("blok", block);
    flat.set("dairesi", QString::number(number));
    flat.set("dis_kapi_numarasi", door);
    QVERIFY(FlatRegister(m_site->db()).save(flat));
}

InterestReport InterestReportAccrualTest::build()
{
    InterestReport report;
    // A failure is only warned about: the report is returned as it stands, and the callers' own
    // checks then fail on its contents.
    const Result r = buildInterestReport(m_site->db(), january(), report);
    if (!r)
        qWarning("%s", qPrintable(r.message()));
    return report;
}

void InterestReportAccrualTest::bulkSheetTakesItsCurrencyOnly_data()
{
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QStringList>("lines");
    const QString d = QStringLiteral("31.01.2024 Tarihli Faiz Tahakkuku");
    const QString date = QStringLiteral("31.01.2024");
    // The empty line the sheet always ends in.
    const QString spare = QStringLiteral("|||||||||");
    // Flat 3 has no register record, so block, flat, door and the record marker are empty while
    // its number, holder and 6,58 remain.
    QTest::newRow("TL: flat 2's interest is booked already, flat 3 has no record")
        << QStringLiteral("TL")
        << QStringList{
               QStringList{"1", "A", "1", "5", "hid", "Kişi", date, "19,73", "", d}.join(
                   QLatin1Char('|')),
               QStringList{"3", "", "", "", "", "Kişi", date, "6,58", "", d}.join(QLatin1Char('|')),
               spare};
    QTest::newRow("USD: the USD account alone")
        << QStringLiteral("USD")
        << QStringList{QStringList{"1", "A", "1", "5", "hid", "Kişi", date, "9,86", "", d}.join(
                           QLatin1Char('|')),
                       spare};
    // EUR has no movements at all, so the sheet holds only its closing empty line.
    QTest::newRow("a currency without interest: an empty sheet")
        << QStringLiteral("EUR") << QStringList{spare};
}

void InterestReportAccrualTest::bulkSheetTakesItsCurrencyOnly()
{
    QFETCH(QString, currency);
    QFETCH(QStringList, lines);
    const InterestReport report = build();
    // The report itself lists the total rows and flat 2 (its period interest is above 0).
    int totals = 0;
    bool flat2 = false;
    for (const InterestReportRow &r : report.rows) {
        totals += r.total ? 1 : 0;
        flat2 = flat2 || r.flatNumber == 2;
    }
    QCOMPARE(totals, 2);
    QVERIFY(flat2);

    // The last argument is the movement type written on the sheet, echoed back in fill->type.
    const ResultOf<SheetFill> fill =
        interestAccrualSheet(m_site->db(), report, currency, QStringLiteral("Gecikme Faizi"));
    QVERIFY2(fill, qPrintable(fill.message()));
    QCOMPARE(describe(fill->lines), lines);
    QCOMPARE(fill->date, kCalculation);
    QCOMPARE(fill->description, QStringLiteral("31.01.2024 Tarihli Faiz Tahakkuku"));
    QCOMPARE(fill->currency, currency);
    QCOMPARE(fill->type, QStringLiteral("Gecikme Faizi"));
    // Both flags mark the fill as an interest accrual, and they hold for every currency, the empty
    // EUR sheet included.
    QVERIFY(fill->interest);
    QVERIFY(fill->fromInterestAccrual);
}

void InterestReportAccrualTest::singleAccrualOfARow()
{
    const InterestReport report = build();
    QStringList seen;
    for (const InterestReportRow &r : report.rows) {
        const auto accrual = singleInterestAccrual(r, kCalculation);
        // An empty result means the row is not booked singly; the final list shows the total rows
        // and flat 2's fully booked row are dropped this way.
        if (!accrual)
            continue;
        QCOMPARE(accrual->date, kCalculation);
        QCOMPARE(accrual->description, QStringLiteral("FAİZ TAHAKKUKU"));
        QCOMPARE(accrual->holder, r.holder);
        // Flat, currency and amount text per accrual, in report row order, so the comparison below
        // also checks that order.
        seen << QStringLiteral("%1 %2 %3")
                    .arg(accrual->flatNumber)
                    .arg(accrual->currency, accrual->amount.toText());
    }
    // No total row, nothing for flat 2 whose interest is booked.
    QCOMPARE(seen, (QStringList{"1 TL 19,73", "1 USD 9,86", "3 TL 6,58"}));

    // A movement written without a currency is the home currency's.
    InterestReportRow legacy;
    // A bare row with only a flat number and 150 kuruş of remaining interest, its currency left
    // unset.
    legacy.flatNumber = 9;
    legacy.remainingInterest = Money::fromKurus(150);
    QCOMPARE(singleInterestAccrual(legacy, kCalculation)->currency, QStringLiteral("TL"));
}

// The row's holder name is matched against the flat's names: a name that is both resident and
// owner gives Resident, and one matching none of them gives Owner.
void InterestReportAccrualTest::accrualHolder_data()
{
    QTest::addColumn<QString>("resident");
    QTest::addColumn<QString>("rowName");
    QTest::addColumn<int>("holder");
    const QString owner = QStringLiteral("Ayşe Işık");
    QTest::newRow("the resident") << QStringLiteral("Ömer Çelik") << QStringLiteral("Ömer Çelik")
                                  << int(AccountHolder::Resident);
    QTest::newRow("the owner") << QStringLiteral("Ömer Çelik") << owner
                               << int(AccountHolder::Owner);
    QTest::newRow("the former owner keeps his debt")
        << QStringLiteral("Ömer Çelik") << QStringLiteral("Eski Sahip")
        << int(AccountHolder::FormerOwner);
    QTest::newRow("a name the flat no longer has: the owner")
        << QStringLiteral("Ömer Çelik") << QStringLiteral("Bilinmeyen")
        << int(AccountHolder::Owner);
    QTest::newRow("the owner lives there") << owner << owner << int(AccountHolder::Resident);
}

void InterestReportAccrualTest::accrualHolder()
{
    QFETCH(QString, resident);
    QFETCH(QString, rowName);
    // Compared as int, the form the enum is stored in by the data table.
    QFETCH(int, holder);
    SingleEntryFlat flat;
    flat.number = 1;
    flat.owner = QStringLiteral("Ayşe Işık");
    flat.resident = resident;
    flat.formerOwner = QStringLiteral("Eski Sahip");
    flat.formerResident = QStringLiteral("Eski Oturan");
    QCOMPARE(int(interestAccrualHolder(flat, rowName)), holder);
}

void InterestReportAccrualTest::lastAccrualDate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("expected");
    QTest::newRow("all three") << "[S1]\nYil=2024\nAy=3\nGun=31\n" << QDate(2024, 3, 31);
    QTest::newRow("a key missing") << "[S1]\nYil=2024\nAy=3\n" << QDate();
    QTest::newRow("an empty key") << "[S1]\nYil=2024\nAy=\nGun=1\n" << QDate();
    // 2023 is not a leap year, so day 29 of month 2 makes no valid date and the expected result is
    // a null date.
    QTest::newRow("no such day") << "[S1]\nYil=2023\nAy=2\nGun=29\n" << QDate();
    // The keys sit under section S2 while the lookup below asks for S1.
    QTest::newRow("another site's") << "[S2]\nYil=2024\nAy=3\nGun=31\n" << QDate();
}

void InterestReportAccrualTest::lastAccrualDate()
{
    QFETCH(QString, text);
    QFETCH(QDate, expected);
    // The settings file is written into the site folder, so each data row rewrites the same
    // Ayar.ini.
    const QString path = m_site->folder() + QStringLiteral("/Ayar.ini");
    IniFile file(path);
    file.parse(text);
    QVERIFY(file.save());
    const auto date = lastInterestAccrualDate(path, QStringLiteral("S1"));
    // value_or folds an empty result into a null QDate, so every failing row compares equal to
    // QDate().
    QCOMPARE(date.value_or(QDate()), expected);
    // A settings file that does not exist gives no date at all.
    QVERIFY(!lastInterestAccrualDate(m_site->folder() + QStringLiteral("/Yok.ini"),
                                     QStringLiteral("S1")));
}

void InterestReportAccrualTest::searchWrapsToTheFirstRow()
{
    // Rows 0 to 3 are a "Toplam" row and three holders; "ışık" matches rows 1 and 3 whatever the
    // Turkish letter case.
    InterestReport report;
    for (const char *name : {"Toplam", "Ayşe Işık", "Ali Veli", "IŞIK Ömer"}) {
        InterestReportRow r;
        r.holder = QString::fromUtf8(name);
        report.rows << r;
    }
    const QString isik = QStringLiteral("ışık");
    // From -1 the search starts at row 0 and first meets row 1; from 1 it goes on to 3, the next
    // match after the current row.
    QCOMPARE(findInterestReportRow(report, isik, -1), 1);
    QCOMPARE(findInterestReportRow(report, isik, 1), 3);
    QCOMPARE(findInterestReportRow(report, isik, 3), 1);                  // wraps
    QCOMPARE(findInterestReportRow(report, QStringLiteral("ali"), 2), 2); // itself, once round
    QCOMPARE(findInterestReportRow(report, QStringLiteral("Zeynep"), 0), -1);
    // An empty report finds nothing, whatever the start.
    QCOMPARE(findInterestReportRow(InterestReport{}, isik, -1), -1);
}

QTEST_GUILESS_MAIN(InterestReportAccrualTest)
#include "tst_interestreportaccrual.moc"
