// dalvira-cli interest-table, run as a script would run it: the summary and the detail carry the
// figures of the engine's table built with the same settings, and wrong command lines are
// refused.
#include "InterestTestSite.h"
#include "interest/InterestTable.h"
#include "storage/Sql.h"

#include <QFileInfo>
#include <QtTest>
#include <memory>

using namespace dalvira;

namespace {

// The CSV has no quoted fields here: no name holds ";".
QList<QStringList> rowsOf(const QString &text)
{
    // Splits into lines, dropping empty ones such as after a trailing newline, then splits each
    // line on ';'.
    QList<QStringList> rows;
    for (const QString &line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        rows << line.split(QLatin1Char(';'));
    return rows;
}

} // namespace

class InterestTableCliTest : public QObject
{
    Q_OBJECT

private:
    // One site serves the whole class because it is made in initTestCase, so a test that changes
    // it must put it back.
    std::unique_ptr<test::InterestTestSite> m_site;

    QSqlDatabase db() const { return m_site->db(); }
    test::CliRun cli(const QStringList &args)
    {
        // Each run points at the site's folder and site S1 and runs interest-table; args are
        // appended after the command.
        return test::runCli(QStringList{QStringLiteral("--folder"), m_site->folder(),
                                        QStringLiteral("--site"), QStringLiteral("S1"),
                                        QStringLiteral("interest-table")} +
                            args);
    }
    void move(int flat, const QDate &date, double debit, double credit, const QString &currency)
    {
        m_site->move(flat, date, debit, credit, currency);
    }

private slots:
    void initTestCase();
    void summaryMatchesEngine_data();
    void summaryMatchesEngine();
    void detail();
    void rateAboveTheCeilingWarns();
    void errors_data();
    void errors();
};

void InterestTableCliTest::initTestCase()
{
    // If this check fails in initTestCase, none of the tests run.
    QVERIFY2(QFileInfo(test::builtProgramFolder() + QStringLiteral("/dalvira-cli")).isExecutable(),
             "build the dalvira-cli target first");
    m_site = std::make_unique<test::InterestTestSite>();
    QVERIFY(m_site->ready());
    for (int n = 1; n <= 3; ++n)
        insert(db(), QStringLiteral("siciltablo"),
               {{"sicil_kodu", n},
                {"adi", "Sahip"},
                {"soyadi", QString::number(n)},
                {"oturan_adi", "Oturan"},
                {"oturan_soyadi", QString::number(n)},
                {"tc_kimlik", QStringLiteral("10%1").arg(n)}});
    // Flat 1 pays 50,00 and flat 2 pays 150,00 of three dues of 100,00, which leaves 250,00 and
    // 150,00 owed; flat 3 owes 100,00 USD from 31 January.
    for (int month = 3; month <= 5; ++month) {
        move(1, QDate(2024, month, 1), 100, 0, QStringLiteral("TL"));
        move(2, QDate(2024, month, 1), 100, 0, QStringLiteral("TL"));
    }
    move(1, QDate(2024, 3, 15), 0, 50, QStringLiteral("TL"));
    move(2, QDate(2024, 3, 15), 0, 150, QStringLiteral("TL"));
    move(3, QDate(2024, 1, 31), 100, 0, QStringLiteral("USD"));
}

void InterestTableCliTest::summaryMatchesEngine_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<int>("minimumCount");
    // Each row gives the command-line options together with the decimals and minimum count the
    // engine must be built with to match them.
    QTest::newRow("defaults") << QStringList{} << 2 << 0;
    QTest::newRow("whole units") << QStringList{QStringLiteral("--rounding"), QStringLiteral("0")}
                                 << 0 << 0;
    QTest::newRow("three debits") << QStringList{QStringLiteral("--min-count"), QStringLiteral("3")}
                                  << 2 << 3;
}

void InterestTableCliTest::summaryMatchesEngine()
{
    QFETCH(QStringList, options);
    QFETCH(int, decimals);
    QFETCH(int, minimumCount);
    const test::CliRun run =
        cli(QStringList{QStringLiteral("--date"), QStringLiteral("31.05.2024")} + options);
    QCOMPARE(run.exitCode, 0);
    const QList<QStringList> rows = rowsOf(run.out);

    InterestSettings s;
    s.reportDate = QDate(2024, 5, 31);
    s.monthlyRate = 2;
    s.decimals = decimals;
    s.minimumCount = minimumCount;
    InterestTable table;
    QVERIFY(test::succeeded(buildInterestTable(db(), s, table)));
    QVERIFY(!table.accounts.isEmpty());

    // One header row, then one row per account in the engine's order, then one total row per
    // currency.
    QCOMPARE(rows.size(), 1 + table.accounts.size() + table.totals.size());
    QCOMPARE(rows.first().mid(0, 3),
             QStringList({QStringLiteral("SN"), QStringLiteral("No"), QStringLiteral("PB")}));
    // The amount columns are found by header name; the interest column must follow the principal
    // column.
    const int principal = rows.first().indexOf(QStringLiteral("Aidat Ücreti"));
    QCOMPARE(rows.first().at(principal + 1), QStringLiteral("Faizi"));
    for (int i = 0; i < table.accounts.size(); ++i) {
        const InterestAccount &a = table.accounts.at(i);
        const QStringList &row = rows.at(i + 1);
        QCOMPARE(row.at(1), QString::number(a.flatNumber));
        QCOMPARE(row.at(2), a.currency);
        // A zero amount is expected as ",00", without a leading digit.
        QCOMPARE(row.at(principal),
                 a.principal.isZero() ? QStringLiteral(",00") : a.principal.toText());
        QCOMPARE(row.at(principal + 1),
                 a.interest.isZero() ? QStringLiteral(",00") : a.interest.toText());
    }
    // The fixed figures below hold only for the default options.
    if (minimumCount == 0 && decimals == 2) {
        // The flat of the worked example, and the totals kept per currency.
        QCOMPARE(rows.at(1).mid(principal, 3),
                 QStringList(
                     {QStringLiteral("250,00"), QStringLiteral("8,91"), QStringLiteral("258,91")}));
        // The last row is the USD total, flat 3's 7,96, with "Toplam" one column left of the
        // principal.
        QCOMPARE(rows.last().at(2), QStringLiteral("USD"));
        QCOMPARE(rows.last().at(principal - 1), QStringLiteral("Toplam"));
        QCOMPARE(rows.last().at(principal + 1), QStringLiteral("7,96"));
    }
}

void InterestTableCliTest::detail()
{
    const test::CliRun run =
        cli({QStringLiteral("--date"), QStringLiteral("31.05.2024"), QStringLiteral("--detail"),
             QStringLiteral("--min-count"), QStringLiteral("3")});
    QCOMPARE(run.exitCode, 0);
    // With a minimum of 3, only flat 1 is listed. Its rows carry running totals (dues 50,00 →
    // 150,00 → 250,00, interest 2,99 → 6,94 → 8,91) and end in a "Toplam" row.
    QCOMPARE(
        rowsOf(run.out),
        QList<QStringList>(
            {QStringLiteral("No;PB;SN;Aidat Dönemi;Aidat Ücreti;Gecikme Gün;Faizi;Toplam;"
                            "Aidat Toplamı;Faiz Toplamı;Genel Toplam;Tarih")
                 .split(QLatin1Char(';')),
             QStringLiteral("1;TL;1;2024-Mart;50,00;91;2,99;52,99;50,00;2,99;52,99;01.03.2024")
                 .split(QLatin1Char(';')),
             QStringLiteral("1;TL;2;2024-Nisan;100,00;60;3,95;103,95;150,00;6,94;156,94;01.04.2024")
                 .split(QLatin1Char(';')),
             QStringLiteral("1;TL;3;2024-Mayıs;100,00;30;1,97;101,97;250,00;8,91;258,91;01.05.2024")
                 .split(QLatin1Char(';')),
             QStringLiteral("1;TL;;Toplam;250,00;;8,91;258,91;;;;").split(QLatin1Char(';'))}));
}

void InterestTableCliTest::rateAboveTheCeilingWarns()
{
    // The rate of the site list's row, which the site information screen edits.
    const QSqlDatabase list = m_site->storage.genel();
    // The condition "1 = 1" updates every row of firmabilgi.
    QVERIFY(
        update(list, QStringLiteral("firmabilgi"), {{"faiz_aylik", 6.0}}, QStringLiteral("1 = 1")));
    const test::CliRun run = cli({QStringLiteral("--date"), QStringLiteral("31.05.2024"),
                                  QStringLiteral("--min-count"), QStringLiteral("3")});
    // The rate is put back before any check because a failing QCOMPARE returns at once, and the
    // shared site would otherwise keep 6 for later tests.
    QVERIFY(
        update(list, QStringLiteral("firmabilgi"), {{"faiz_aylik", 2.0}}, QStringLiteral("1 = 1")));
    // A rate above the ceiling only warns: the run still succeeds.
    QCOMPARE(run.exitCode, 0);
    // The warning goes to standard error, apart from the table.
    QVERIFY2(run.err.contains(interestRateWarning(6)), qPrintable(run.err));
    // Three times the rate of the worked example: 5,92 + 11,84 + 8,98.
    QCOMPARE(rowsOf(run.out).at(1).at(9), QStringLiteral("26,74"));
}

void InterestTableCliTest::errors_data()
{
    QTest::addColumn<QStringList>("args");
    // Without --date the command is refused.
    QTest::newRow("no date") << QStringList{};
    // 31 February is not a calendar date.
    QTest::newRow("bad date") << QStringList{QStringLiteral("--date"),
                                             QStringLiteral("31.02.2024")};
    QTest::newRow("rounding 3") << QStringList{QStringLiteral("--date"),
                                               QStringLiteral("31.05.2024"),
                                               QStringLiteral("--rounding"), QStringLiteral("3")};
    QTest::newRow("negative count")
        << QStringList{QStringLiteral("--date"), QStringLiteral("31.05.2024"),
                       QStringLiteral("--min-count"), QStringLiteral("-1")};
    // xlsx output is refused when no file is given.
    QTest::newRow("spreadsheet without a file")
        << QStringList{QStringLiteral("--date"), QStringLiteral("31.05.2024"),
                       QStringLiteral("--format"), QStringLiteral("xlsx")};
}

void InterestTableCliTest::errors()
{
    QFETCH(QStringList, args);
    const test::CliRun run = cli(args);
    // Every refusal exits with 2, writes nothing to standard output and writes something to
    // standard error.
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.out.isEmpty());
    QVERIFY(!run.err.isEmpty());
}

QTEST_GUILESS_MAIN(InterestTableCliTest)
#include "tst_interesttablecli.moc"
