// Interest by average maturity on a small site: the worked January example, the carry-over and
// period edges, booked interest, the row filter with the total rows, currencies and types.
#include "TestSiteStorage.h"
#include "interest/report/InterestReport.h"
#include "interest/report/InterestReportExport.h"
#include "ledger/MovementWriter.h"
#include "spreadsheet/SheetReader.h"

#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace dalvira;

namespace {

const QDate kCarryOver(2024, 1, 1);
const QDate kCalculation(2024, 1, 31);

InterestReportSettings january(const QString &currency = {})
{
    InterestReportSettings s;
    s.carryOverDate = kCarryOver;
    s.calculationDate = kCalculation;
    s.monthlyRate = 2;
    s.currency = currency;
    return s;
}

QString dateText(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QStringLiteral("-");
}

// "flat holder currency | carry-over | debit date | credit date | net | remaining | total".
QStringList describe(const InterestReport &report)
{
    QStringList lines;
    for (const InterestReportRow &r : report.rows)
        lines << QStringLiteral("%1 %2 %3 | %4 | %5 %6 | %7 %8 | %9 | %10 | %11")
                     .arg(r.flatNumber)
                     .arg(r.holder, r.currency, r.carryBalance.toText(), r.periodDebit.toText(),
                          dateText(r.debitDate), r.periodCredit.toText(), dateText(r.creditDate),
                          r.netInterest.toText())
                     .arg(r.remainingInterest.toText(), r.totalWithInterest.toText());
    return lines;
}

// Movements of one account: date, debit, credit.
using Movements = QList<QPair<QDate, QPair<double, double>>>;

} // namespace

class InterestReportTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<test::TestSiteStorage> m_site;

    QSqlDatabase db() const { return m_site->ana(); }

    void move(int flat, const QString &holder, const QDate &date, double debit, double credit,
              const QString &currency = QStringLiteral("TL"),
              const QString &type = QStringLiteral("Aidat"), bool interest = false)
    {
        LedgerMovement m;
        m.flatNumber = flat;
        m.holder = holder;
        m.date = date;
        m.debit = Money::fromDouble(debit);
        m.credit = Money::fromDouble(credit);
        m.currency = currency;
        m.type = type;
        m.interest = interest;
        // A movement holds a debit or a credit; a pair of amounts is written as two.
        if (debit != 0 && credit != 0) {
            m.credit = Money();
            appendMovement(db(), m);
            m.debit = Money();
            m.credit = Money::fromDouble(credit);
        }
        appendMovement(db(), m);
    }

    InterestReport build(const InterestReportSettings &s)
    {
        InterestReport report;
        test::succeeded(buildInterestReport(db(), s, report));
        return report;
    }

private slots:
    void init();
    void workedExample();
    void accounts_data();
    void accounts();
    void bookedInterestIsNotOfferedAgain();
    void totalRowsFirstAndFiltered();
    void currencies();
    void types_data();
    void types();
    void spreadsheet();
};

void InterestReportTest::init()
{
    m_site = std::make_unique<test::TestSiteStorage>();
    QCOMPARE(m_site->open(), QString());
}

void InterestReportTest::workedExample()
{
    move(1, "Ali", {2023, 12, 1}, 1000, 0);
    move(1, "Ali", {2024, 1, 11}, 500, 0);
    const InterestReport report = build(january());
    QCOMPARE(report.rows.size(), 2);
    const InterestReportRow &r = report.rows.at(1);
    QCOMPARE(r.carryBalance, Money::fromDouble(1000));
    QCOMPARE(r.carryInterest, Money::fromDouble(19.73));
    QCOMPARE(r.debitDays, std::optional<int>(27));
    QCOMPARE(r.debitDate, QDate(2024, 1, 4));
    QCOMPARE(r.debitInterest, std::optional<Money>(Money::fromDouble(6.58)));
    QVERIFY(!r.creditDays && !r.creditInterest && r.creditDate.isNull());
    QCOMPARE(r.netInterest, Money::fromDouble(26.31));
    QCOMPARE(r.remainingInterest, Money::fromDouble(26.31));
    QCOMPARE(r.totalWithInterest, Money::fromDouble(1526.31));
    // The currency's total row comes first with the same figures.
    QVERIFY(report.rows.at(0).total);
    QCOMPARE(describe(report).at(0).section(QLatin1Char('|'), 1),
             describe(report).at(1).section(QLatin1Char('|'), 1));
}

void InterestReportTest::accounts_data()
{
    QTest::addColumn<Movements>("movements");
    QTest::addColumn<QString>("expected");
    using M = Movements;

    // Only a carry-over: its age is the whole period, the charges' date is the carry-over date.
    QTest::newRow("carry-over only") << M{{{2023, 11, 5}, {300, 100}}}
                                     << "1 A TL | 200,00 | 0,00 01.01.2024 | 0,00 - | 3,95 | "
                                        "3,95 | 203,95";
    // A movement dated on the carry-over date belongs to it; one on the calculation date is in
    // the period with age 0 (no average date, no interest of its own).
    QTest::newRow("dates on the bounds")
        << M{{kCarryOver, {1000, 0}}, {kCalculation, {500, 0}}}
        << "1 A TL | 1.000,00 | 500,00 01.01.2024 | 0,00 - | 19,73 | 19,73 | 1.519,73";
    // In credit at the carry-over date: the carry-over joins the payments' average age and
    // bears interest for the holder; a later charge outweighs it.
    QTest::newRow("in credit at carry-over")
        << M{{{2023, 12, 20}, {0, 1000}}, {{2024, 1, 2}, {3000, 0}}, {{2024, 1, 21}, {0, 500}}}
        << "1 A TL | -1.000,00 | 3.000,00 02.01.2024 | 500,00 08.01.2024 | 34,19 | 34,19 | "
           "1.534,19";
    // Payments in the period count for the holder at their own average date.
    QTest::newRow("charges and payments")
        << M{{{2024, 1, 6}, {1000, 0}}, {{2024, 1, 16}, {0, 400}}}
        << "1 A TL | 0,00 | 1.000,00 06.01.2024 | 400,00 16.01.2024 | 12,49 | 12,49 | 612,49";
}

void InterestReportTest::accounts()
{
    QFETCH(Movements, movements);
    QFETCH(QString, expected);
    for (const auto &m : movements)
        move(1, "A", m.first, m.second.first, m.second.second);
    const QStringList lines = describe(build(january()));
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(1), expected);
}

void InterestReportTest::bookedInterestIsNotOfferedAgain()
{
    move(1, "Ali", {2023, 12, 1}, 1000, 0);
    move(1, "Ali", {2024, 1, 11}, 500, 0);
    // The computed interest booked inside the period, and 10,00 of it already paid.
    move(1, "Ali", {2024, 1, 31}, 26.31, 0, "TL", "Aidat", true);
    move(1, "Ali", {2024, 1, 31}, 0, 10, "TL", "Aidat", true);
    const InterestReport report = build(january());
    QCOMPARE(report.rows.size(), 2);
    const InterestReportRow &r = report.rows.at(1);
    QCOMPARE(r.periodDebit, Money::fromDouble(500)); // interest is not weighed
    QCOMPARE(r.bookedInterest, Money::fromDouble(26.31));
    QCOMPARE(r.paidInterest, Money::fromDouble(10));
    QCOMPARE(r.netInterest, Money::fromDouble(26.31)); // still listed
    QCOMPARE(r.remainingInterest, Money());            // nothing left to book
    QCOMPARE(r.unpaidInterest, Money::fromDouble(16.31));
    QCOMPARE(r.totalWithInterest, Money::fromDouble(1516.31));

    // Interest booked before the carry-over date is carried over apart from the debt.
    move(2, "Can", {2023, 12, 1}, 1000, 0);
    move(2, "Can", {2023, 12, 31}, 30, 0, "TL", "Aidat", true);
    move(2, "Can", {2023, 12, 31}, 0, 5, "TL", "Aidat", true);
    const InterestReportRow can = build(january()).rows.last();
    QCOMPARE(can.carryBalance, Money::fromDouble(1000));
    QCOMPARE(can.carryUnpaidInterest, Money::fromDouble(25));
    QCOMPARE(can.totalWithInterest, Money::fromDouble(1044.73));
}

void InterestReportTest::totalRowsFirstAndFiltered()
{
    move(3, "Cem", {2023, 12, 1}, 1000, 0);
    move(1, "Ali", {2023, 12, 1}, 100, 0);
    move(2, "Bora", {2023, 12, 1}, 100, 100); // settled: no interest, not listed
    move(4, "Dursun", {2024, 1, 31}, 100, 0); // age 0: no interest, not listed
    move(5, "Ece", {2023, 12, 1}, 0, 300);    // in credit: negative interest, not listed
    QCOMPARE(
        describe(build(january())),
        QStringList({"0 Toplam TL | 800,00 | 100,00 01.01.2024 | 0,00 - | 15,78 | 15,78 | 915,78",
                     "1 Ali TL | 100,00 | 0,00 01.01.2024 | 0,00 - | 1,97 | 1,97 | 101,97",
                     "3 Cem TL | 1.000,00 | 0,00 01.01.2024 | 0,00 - | 19,73 | 19,73 | "
                     "1.019,73"}));

    // A currency whose accounts are in credit overall loses its total row too.
    move(6, "Fatma", {2023, 12, 1}, 0, 5000);
    const QStringList lines = describe(build(january()));
    QCOMPARE(lines.size(), 2);
    QVERIFY(!lines.first().contains(QStringLiteral("Toplam")));
}

void InterestReportTest::currencies()
{
    move(1, "Ali", {2023, 12, 1}, 1000, 0, "TL");
    move(1, "Ali", {2023, 12, 1}, 0, 400, "USD");
    move(1, "Ali", {2024, 1, 11}, 500, 0, "USD");
    move(2, "Can", {2023, 12, 1}, 200, 0, "USD");
    // Each currency is summed apart; Ali's USD account is in credit enough to drop out, while
    // the USD total still weighs its carry-over among the payments.
    QCOMPARE(describe(build(january())),
             QStringList({"0 Toplam TL | 1.000,00 | 0,00 01.01.2024 | 0,00 - | 19,73 | 19,73 | "
                          "1.019,73",
                          "0 Toplam USD | -200,00 | 500,00 11.01.2024 | 0,00 01.01.2024 | 2,63 | "
                          "2,63 | 302,63",
                          "1 Ali TL | 1.000,00 | 0,00 01.01.2024 | 0,00 - | 19,73 | 19,73 | "
                          "1.019,73",
                          "2 Can USD | 200,00 | 0,00 01.01.2024 | 0,00 - | 3,95 | 3,95 | 203,95"}));
    QCOMPARE(describe(build(january(QStringLiteral("USD")))),
             QStringList({"0 Toplam USD | -200,00 | 500,00 11.01.2024 | 0,00 01.01.2024 | 2,63 | "
                          "2,63 | 302,63",
                          "2 Can USD | 200,00 | 0,00 01.01.2024 | 0,00 - | 3,95 | 3,95 | 203,95"}));
}

void InterestReportTest::types_data()
{
    QTest::addColumn<QString>("bearing");
    QTest::addColumn<QString>("interestType");
    QTest::addColumn<QString>("carryOver");
    QTest::newRow("all") << QString() << QString() << "1.300,00";
    QTest::newRow("one type") << "Aidat" << QString() << "1.000,00";
    QTest::newRow("same interest type") << "Aidat"
                                        << "Aidat"
                                        << "1.000,00";
    QTest::newRow("with the interest type") << "Aidat"
                                            << "Faiz"
                                            << "1.200,00";
    // Names of 16 characters or more are compared in their stored 15-character form.
    QTest::newRow("long name cut") << "Ortak Alan Temizliği" << QString() << "50,00";
}

void InterestReportTest::types()
{
    QFETCH(QString, bearing);
    QFETCH(QString, interestType);
    QFETCH(QString, carryOver);
    move(1, "Ali", {2023, 12, 1}, 1000, 0, "TL", "Aidat");
    move(1, "Ali", {2023, 12, 1}, 200, 0, "TL", "Faiz");
    move(1, "Ali", {2023, 12, 1}, 50, 0, "TL", "Ortak Alan Temizliği");
    move(1, "Ali", {2023, 12, 1}, 50, 0, "TL", "Yakıt");
    InterestReportSettings s = january();
    s.interestBearingType = bearing;
    s.interestType = interestType;
    const InterestReport report = build(s);
    QCOMPARE(report.rows.size(), 2);
    QCOMPARE(report.rows.at(1).carryBalance.toText(), carryOver);
}

void InterestReportTest::spreadsheet()
{
    move(1, "Ali", {2023, 12, 1}, 1000, 0);
    move(1, "Ali", {2024, 1, 11}, 500, 0);
    move(2, "Can", {2023, 12, 1}, 200, 0);
    const InterestReport report = build(january());
    QCOMPARE(report.rows.size(), 3);
    SiteLetterhead site;
    site.name = QStringLiteral("Deneme Sitesi");
    site.address = QStringLiteral("Gül Sk. 5");
    site.phone = QStringLiteral("0212 555 00 00");

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("faiz.xlsx"));
    test::succeeded(writeInterestReportExport(path, report, site));
    SheetGrid grid;
    test::succeeded(SheetReader::read(path, grid));
    QCOMPARE(grid.cell(1, 1), QStringLiteral("Deneme Sitesi"));
    QCOMPARE(grid.cell(4, 1), QStringLiteral("Devir Tarihi:01.01.2024, Hesaplama Tarihi:31.01.2024 "
                                             "Faiz Hesaplama Bilgileri "));
    QCOMPARE(
        grid.row(6).mid(0, 15),
        QStringList({"Sıra No", "Kayıt No", "Adı Soyadı", "Devir (1/1/2024)", "Dönem Borç",
                     "Ort. Vade", "Dönem Alacak", "Ort. Vade", "Dönem Faiz", "Dönem İşlenmiş Faiz",
                     "Dönem Kalan Faiz", "Ödenmemiş Devir Faiz", "Toplam Faizli Borç", "PB", ""}));
    // The accounts only: the total row is never exported.
    QCOMPARE(grid.row(7).mid(0, 14),
             QStringList({"1", "1", "Ali", "1000", "500", "04.01.2024", "0", "", "26,31", "0",
                          "26,31", "0", "1526,31", "TL"}));
    QCOMPARE(grid.row(8).mid(0, 4), QStringList({"2", "2", "Can", "200"}));
    QVERIFY(grid.row(9).join(QString()).isEmpty());
    // Two rows below: the sums, the eighth under "Toplam Faizli Borç", none under the currency.
    QCOMPARE(grid.cell(10, 3), QStringLiteral("TOPLAM TUTARLAR"));
    const ExportSheet sheet = interestReportExportSheet(report, site);
    QStringList totalled;
    for (const ExportColumn &c : sheet.columns)
        if (c.total)
            totalled << c.caption;
    QCOMPARE(totalled, QStringList({"Devir (1/1/2024)", "Dönem Borç", "Dönem Alacak", "Dönem Faiz",
                                    "Dönem İşlenmiş Faiz", "Dönem Kalan Faiz",
                                    "Ödenmemiş Devir Faiz", "Toplam Faizli Borç"}));
    QVERIFY(!grid.cell(10, 13).isEmpty());
    QVERIFY(grid.cell(10, 14).isEmpty());
}

QTEST_GUILESS_MAIN(InterestReportTest)
#include "tst_interestreport.moc"
