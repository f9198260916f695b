// The headless reports of dalvira-cli on a generated demo site show what the screens show: the
// balance list cell by cell in every kind, and a flat's statement with its figures.

#include "GridTable.h"
#include "ScreenTestProgram.h"
#include "TestSupport.h"
#include "balances/BalanceListModel.h"
#include "balances/BalanceListWindow.h"
#include "balances/BalanceScreens.h"
#include "common/DateEdit.h"
#include "common/ScriptedPrompt.h"
#include "demo/DemoGenerator.h"
#include "ledger/StatementScreens.h"
#include "ledger/StatementWindow.h"
#include "session/AppContext.h"
#include "session/ProgramScreens.h"
#include "storage/Sql.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QTableView>
#include <QtTest>

using namespace dalvira;

namespace {

// June 2024 is the last month generated; both the screens and the command line report as of June
// 30.
const QDate kLastMonth(2024, 6, 1);
const QDate kReportDate(2024, 6, 30);

using test::parseCsv;
using test::shown;
using test::Table;

} // namespace

// One program and demo site serve every row. The command line reads the same folder and site, so
// the screens and the printed output come from the same data.
class DemoReportsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void balanceListAsOnScreen_data();
    void balanceListAsOnScreen();
    void statementAsOnScreen_data();
    void statementAsOnScreen();

private:
    QString cli(const QStringList &args);

    std::unique_ptr<test::ScreenTestProgram> m_program;
};

void DemoReportsTest::initTestCase()
{
    m_program = std::make_unique<test::ScreenTestProgram>();
    const QString failed = m_program->start();
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    AppContext &app = m_program->app();
    DemoOptions options;
    // 40 flats over two years with seed 7 and the same last month.
    options.flats = 40;
    options.years = 2;
    options.seed = 7;
    options.lastMonth = kLastMonth;
    const Result made = generateDemoSite(app.storage(), QStringLiteral("DEMO"), options);
    QVERIFY2(made, qPrintable(made.message()));
    QVERIFY(app.session().enterSite(QStringLiteral("DEMO")));
    registerProgramScreens(app);
}

void DemoReportsTest::cleanupTestCase()
{
    const QString problems = m_program->promptProblems();
    m_program.reset();
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

// The run is always given the program's folder and the DEMO site before the report's own
// arguments.
QString DemoReportsTest::cli(const QStringList &args)
{
    const test::CliRun run =
        test::runCli(QStringList{QStringLiteral("--folder"), m_program->path(),
                                 QStringLiteral("--site"), QStringLiteral("DEMO")} +
                     args);
    // On failure, stderr is logged and an empty string is returned instead of the output.
    if (run.exitCode != 0)
        qWarning("%s", qPrintable(run.err));
    return run.exitCode == 0 ? run.out : QString();
}

void DemoReportsTest::balanceListAsOnScreen_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("debtors");
    // All six kinds without the filter, plus kinds 1 and 2 with it. Kind 1 lists debtors per
    // holder and kind 2 by type.
    for (int kind = 1; kind <= 6; ++kind)
        QTest::addRow("kind %d", kind) << kind << false;
    QTest::newRow("kind 1, only debtors") << 1 << true;
    QTest::newRow("kind 2, only debtors") << 2 << true;
}

void DemoReportsTest::balanceListAsOnScreen()
{
    QFETCH(int, kind);
    QFETCH(bool, debtors);
    // The window is shared by all rows, so its state is reset before each comparison.
    BalanceListWindow *screen = balanceListWindow(m_program->app());
    auto *onlyDebtors = screen->findChild<QCheckBox *>(); // "Sadece Borçlular" is the first box
    QCOMPARE(onlyDebtors->text(), QStringLiteral("Sadece Borçlular"));
    // setChecked does not emit clicked, so turning the filter off here does not rebuild; the
    // refresh below does.
    onlyDebtors->setChecked(false);
    screen->setReportDate(kReportDate);
    screen->kindChoice(*balanceKindFromNumber(kind))->setChecked(true);
    QVERIFY(screen->refresh());
    if (debtors)
        onlyDebtors->click(); // rebuilds the list with the debtors only

    QStringList args{QStringLiteral("balance-list"), QStringLiteral("--kind"),
                     QString::number(kind), QStringLiteral("--date"),
                     kReportDate.toString(QStringLiteral("dd.MM.yyyy"))};
    if (debtors)
        args << QStringLiteral("--debtors");
    const Table printed = parseCsv(cli(args));
    const Table onScreen = shown(screen->model());
    // The minimum size checks that the table holds real rows and not only its captions.
    QVERIFY(onScreen.size() > (debtors ? 2 : 20)); // captions, a total row, some debtors
    // The CSV from the command line must equal the grid's displayed cells exactly.
    QCOMPARE(printed, onScreen);
}

void DemoReportsTest::statementAsOnScreen_data()
{
    QTest::addColumn<int>("flat");
    QTest::addColumn<QString>("currency");
    QTest::newRow("flat 1, TL") << 1 << QStringLiteral("TL");
    // "Hepsi" selects all currencies.
    QTest::newRow("flat 17, all currencies") << 17 << QStringLiteral("Hepsi");
    // A flat renting a parking place pays it in USD.
    const int usdFlat =
        scalar(m_program->app().storage().ana(),
               QStringLiteral("SELECT MIN(sicil_kodu) FROM sicilcarihar WHERE para_cinsi = 'USD'"))
            .toInt();
    QVERIFY(usdFlat > 0);
    QTest::newRow("a flat paying in USD") << usdFlat << QStringLiteral("USD");
}

void DemoReportsTest::statementAsOnScreen()
{
    QFETCH(int, flat);
    QFETCH(QString, currency);
    // Statement requests go through openStatement, which fills the shared statement window.
    StatementWindow *screen = statementWindow(m_program->app());
    openStatement(m_program->app(),
                  {StatementSelection::wholeFlat(flat), kReportDate, currency, QString()});
    // The first day is set on the screen and the statement is rebuilt, so both sides cover
    // 01.01.2024 to the report date.
    screen->firstDayEdit()->setDate(QDate(2024, 1, 1));
    QVERIFY(screen->refresh());
    QVERIFY(!screen->statement().lines.isEmpty());

    const Table printed =
        parseCsv(cli({QStringLiteral("statement"), QStringLiteral("--flat"), QString::number(flat),
                      QStringLiteral("--from"), QStringLiteral("01.01.2024"),
                      QStringLiteral("--to"), kReportDate.toString(QStringLiteral("dd.MM.yyyy")),
                      QStringLiteral("--currency"), currency}));
    const Table onScreen = shown(screen->grid()->model());
    // The grid's columns, then the running balance; an empty line; the three figure lines.
    QCOMPARE(printed.size(), onScreen.size() + 4);
    // Each printed line starts with the grid row's cells; the running balance follows them.
    for (int r = 0; r < onScreen.size(); ++r)
        QCOMPARE(printed[r].mid(0, onScreen[r].size()), onScreen[r]);
    // The last grid line's printed running balance equals the statement's final balance.
    QCOMPARE(printed[onScreen.size() - 1].last(), screen->statement().finalBalance().toText());
    const QStringList figures[] = {printed[printed.size() - 3], printed[printed.size() - 2],
                                   printed[printed.size() - 1]};
    // Each prefix is joined to Borcu, Odeme and Bakiye to name a figure. For example, "t" gives
    // "tBorcu", "tOdeme" and "tBakiye", which must match the printed line captioned "T.".
    const char *prefixes[] = {"devir", "t", "d"};
    const char *captions[] = {"Devir", "T.", "D."};
    for (int i = 0; i < 3; ++i) {
        const QString prefix = QLatin1String(prefixes[i]);
        QCOMPARE(figures[i],
                 (QStringList{QLatin1String(captions[i]), screen->figureText(prefix + "Borcu"),
                              screen->figureText(prefix + "Odeme"),
                              screen->figureText(prefix + "Bakiye")}));
    }
}

QTEST_MAIN(DemoReportsTest)
#include "tst_demoreports.moc"
