// The twelve-month report screen on a generated demo site: its three openings, the list cell by
// cell against the command line for every kind and the currency restriction, the report date
// kept in step with the balance list, the search and its labels, whole-row selection, the
// column colours and the export.

#include "GridTable.h"
#include "ScreenTestProgram.h"
#include "TestSupport.h"
#include "balances/BalanceListWindow.h"
#include "balances/BalanceScreens.h"
#include "balances/TwelveMonthScreens.h"
#include "balances/TwelveMonthWindow.h"
#include "balances/twelve/TwelveMonthModel.h"
#include "common/DateEdit.h"
#include "common/ScriptedPrompt.h"
#include "demo/DemoGenerator.h"
#include "session/AppContext.h"
#include "session/MainMenu.h"
#include "session/ProgramScreens.h"
#include "spreadsheet/SheetReader.h"

#include <QAction>
#include <QBrush>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableView>
#include <QtTest>

using namespace dalvira;

namespace {

// The last month of generated demo data. The balance list date of 15.06.2024 set in init falls
// inside it.
const QDate kLastMonth(2024, 6, 1);
// The site code given both to the demo generator and to the command line's --site, so both read
// the same data.
const QString kSite = QStringLiteral("DEMO");

using test::parseCsv;
using test::shown;
using test::Table;

} // namespace

// initTestCase generates a demo site once and every function shares it. init() puts back the
// balance list date, the currency restriction and the report kind.
class TwelveMonthWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void threeOpenings();
    void listAsTheCommandLinePrints_data();
    void listAsTheCommandLinePrints();
    void reportDateInStepWithTheBalanceList();
    void searchAndLabels();
    void wholeRowsToggle();
    void columnColours();
    void exportTotalsPerCurrency();

private:
    QString cli(const QStringList &args);
    void restrictCurrency(const QString &currency);

    std::unique_ptr<test::ScreenTestProgram> m_program;
    TwelveMonthWindow *m_window = nullptr;
    BalanceListWindow *m_balances = nullptr;
};

// The demo uses 40 flats over 2 years with the fixed seed 7, so the data is the same on every run.
// The site is entered before the screens are registered and looked up.
void TwelveMonthWindowTest::initTestCase()
{
    m_program = std::make_unique<test::ScreenTestProgram>();
    const QString failed = m_program->start();
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    AppContext &app = m_program->app();
    DemoOptions options;
    options.flats = 40;
    options.years = 2;
    options.seed = 7;
    options.lastMonth = kLastMonth;
    const Result made = generateDemoSite(app.storage(), kSite, options);
    QVERIFY2(made, qPrintable(made.message()));
    QVERIFY(app.session().enterSite(kSite));
    registerProgramScreens(app);
    m_window = twelveMonthWindow(app);
    m_balances = balanceListWindow(app);
    QVERIFY(m_window && m_balances);
}

// Prompt problems are collected before the program is destroyed and checked after, so teardown
// always runs.
void TwelveMonthWindowTest::cleanupTestCase()
{
    const QString problems = m_program->promptProblems();
    m_program.reset();
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

// Runs before each function: hides the window, sets the balance list date back to 15.06.2024,
// clears the currency restriction and selects GeneralFlat.
void TwelveMonthWindowTest::init()
{
    m_window->hide();
    m_balances->setReportDate(QDate(2024, 6, 15));
    restrictCurrency(QString());
    m_window->kindChoice(TwelveMonthKind::GeneralFlat)->setChecked(true);
}

// Runs the command-line "twelve-month" report on the same folder and site. On a non-zero exit it
// logs stderr and returns an empty string, so the later CSV comparison fails instead of this
// helper.
QString TwelveMonthWindowTest::cli(const QStringList &args)
{
    const test::CliRun run =
        test::runCli(QStringList{QStringLiteral("--folder"), m_program->path(),
                                 QStringLiteral("--site"), kSite, QStringLiteral("twelve-month")} +
                     args);
    if (run.exitCode != 0)
        qWarning("%s", qPrintable(run.err));
    return run.exitCode == 0 ? run.out : QString();
}

// Ticks the balance list's "PB Kısıtla" on currency; an empty one unticks it (on "TL").
void TwelveMonthWindowTest::restrictCurrency(const QString &currency)
{
    auto *list = m_balances->findChild<QComboBox *>(QStringLiteral("PB"));
    auto *restrict = m_balances->findChild<QCheckBox *>(QStringLiteral("PBKisitla"));
    // A failed QVERIFY here leaves only this helper; the caller keeps running with the restriction
    // unchanged.
    QVERIFY(list &&restrict);
    list->setCurrentText(currency.isEmpty() ? QStringLiteral("TL") : currency);
    restrict->setChecked(!currency.isEmpty());
}

// Four routes are tried: the menu command, the menu's big button, the balance list button and the
// popup action. Before each one the report is emptied and the date set to 2020, so the checks
// prove the opening rebuilt both.
void TwelveMonthWindowTest::threeOpenings()
{
    AppContext &app = m_program->app();
    auto *menu = app.screens().screen<MainMenu>(AppContext::kMainMenu);
    QVERIFY(menu);
    QVERIFY(menu->isCommandEnabled(QStringLiteral("Aylık Aidat Ödeme Raporu")));
    QPushButton *big = menu->bigButton(QStringLiteral("Aylık Aidat Ödeme Raporu"));
    QVERIFY(big && big->isEnabled());
    QPushButton *fromList = m_balances->button(QStringLiteral("AYLIK HAREKET RAPORU"));
    QVERIFY(fromList && fromList->isEnabled());
    QAction *popup = m_balances->popupAction(QStringLiteral("Aylık Hareket Listesi"));
    QVERIFY(popup && popup->isEnabled());

    const std::function<void()> openings[] = {
        [&] { QVERIFY(menu->runCommand(QStringLiteral("Aylık Aidat Ödeme Raporu"))); },
        [&] { big->click(); }, [&] { fromList->click(); }, [&] { popup->trigger(); }};
    for (const auto &opening : openings) {
        m_window->model()->setReport(TwelveMonthReport{});
        m_window->accountDateField()->setDate(QDate(2020, 1, 1));
        opening();
        QVERIFY(m_window->isVisible());
        QCOMPARE(m_window->windowTitle(),
                 QStringLiteral("Tolvek Dalvira - Üye Aylık Borç Alacak ve Bakiye Listesi"));
        // Built for the balance list's date; the fields show the window's ends.
        QCOMPARE(m_window->accountDateField()->date(), QDate(2024, 6, 30));
        QCOMPARE(m_window->carryOverField()->date(), QDate(2023, 6, 30));
        QCOMPARE(m_window->report().kind, TwelveMonthKind::GeneralFlat);
        QVERIFY(m_window->model()->rowCount() >= 40);
        QCOMPARE(m_window->model()->headerData(6, Qt::Horizontal).toString(),
                 QStringLiteral("Devir-30.06.2023"));
        QCOMPARE(m_window->model()->headerData(7, Qt::Horizontal).toString(),
                 QStringLiteral("Tem.23 Aidat"));
        m_window->hide();
    }
    // Opening leaves the balance list's date alone.
    QCOMPARE(m_balances->reportDate(), QDate(2024, 6, 15));
}

// One row for each kind with no restriction, plus a USD row and a TL row with fixed kinds.
void TwelveMonthWindowTest::listAsTheCommandLinePrints_data()
{
    QTest::addColumn<TwelveMonthKind>("kind");
    QTest::addColumn<QString>("currency");
    for (TwelveMonthKind kind : kAllTwelveMonthKinds)
        QTest::addRow("%s", qPrintable(twelveMonthKindCaption(kind))) << kind << QString();
    QTest::newRow("USD only, holders") << TwelveMonthKind::GeneralDetail << QStringLiteral("USD");
    QTest::newRow("TL only, flats and types") << TwelveMonthKind::TypedFlat << QStringLiteral("TL");
}

// The date and the kind's integer value are passed to the command line exactly as chosen on
// screen. Its CSV must match the model cell by cell, the caption row included.
void TwelveMonthWindowTest::listAsTheCommandLinePrints()
{
    QFETCH(TwelveMonthKind, kind);
    QFETCH(QString, currency);
    restrictCurrency(currency);
    m_window->accountDateField()->setDate(QDate(2024, 5, 20));
    m_window->kindChoice(kind)->click(); // a choice builds the list at once
    QCOMPARE(m_window->report().kind, kind);

    QStringList args{QStringLiteral("--date"), QStringLiteral("20.05.2024"),
                     QStringLiteral("--kind"), QString::number(int(kind))};
    if (!currency.isEmpty())
        args << QStringLiteral("--currency") << currency;
    const Table printed = parseCsv(cli(args));
    const Table onScreen = shown(m_window->model());
    QVERIFY(onScreen.size() >= 2); // the captions and at least one account
    QCOMPARE(printed, onScreen);
    // Row 0 holds the captions, so only rows from 1 on are checked against the restricted
    // currency.
    if (!currency.isEmpty()) {
        const int pb = int(onScreen.first().indexOf(QStringLiteral("PB")));
        for (int r = 1; r < onScreen.size(); ++r)
            QCOMPARE(onScreen[r][pb], currency);
    }
}

// 10.02.2024 becomes the month end 29.02.2024, a leap year, and the carry-over becomes 28.02.2023.
// Month columns come in pairs from 7: March 2023 is at 7 and 8, so February 2024, the twelfth
// month, has its payment column at 7 + 2*11 + 1 = 30.
void TwelveMonthWindowTest::reportDateInStepWithTheBalanceList()
{
    m_window->accountDateField()->setDate(QDate(2024, 2, 10));
    m_window->button(QStringLiteral("YENİLE"))->click();
    QCOMPARE(m_window->accountDateField()->date(), QDate(2024, 2, 29));
    QCOMPARE(m_window->carryOverField()->date(), QDate(2023, 2, 28));
    QCOMPARE(m_balances->reportDate(), QDate(2024, 2, 29));
    QCOMPARE(m_window->model()->headerData(6, Qt::Horizontal).toString(),
             QStringLiteral("Devir-28.02.2023"));
    QCOMPARE(m_window->model()->headerData(7, Qt::Horizontal).toString(),
             QStringLiteral("Mar.23 Aidat"));
    QCOMPARE(m_window->model()->headerData(30, Qt::Horizontal).toString(),
             QStringLiteral("Şub.24 Ödeme"));

    // A kind choice takes the date too.
    m_window->accountDateField()->setDate(QDate(2023, 12, 1));
    m_window->kindChoice(TwelveMonthKind::TypedDetail)->click();
    QCOMPARE(m_balances->reportDate(), QDate(2023, 12, 31));
    QCOMPARE(m_window->report().window.firstDay, QDate(2023, 1, 1));
}

// rowLabels shows the current row as flat number, holder and currency joined with '|'.
void TwelveMonthWindowTest::searchAndLabels()
{
    m_window->kindChoice(TwelveMonthKind::GeneralDetail)->click();
    const TwelveMonthReport &report = m_window->report();
    QVERIFY(report.rows.size() > 10);
    QCOMPARE(m_window->rowLabels(), QStringLiteral("%1|%2|%3")
                                        .arg(report.rows[0].flatNumber)
                                        .arg(report.rows[0].holder, report.rows[0].currency));

    // The last row's holder, typed in capitals: found after the current row, and again after
    // wrapping round from the row it was found on.
    const TwelveMonthRow &last = report.rows.last();
    const int lastRow = int(report.rows.size()) - 1;
    // expected is the first row holding the last row's holder. Starting there, the search must
    // land on a later row with that holder, or on the last row itself.
    int expected = -1;
    for (int r = 0; r < report.rows.size() && expected < 0; ++r)
        if (report.rows[r].holder == last.holder)
            expected = r;
    // Typed in capitals, so a match shows the search ignores case.
    m_window->searchField()->setText(last.holder.toUpper());
    m_window->grid()->setCurrentIndex(m_window->model()->index(expected, 0));
    m_window->findChild<QPushButton *>(QStringLiteral("Ara"))->click();
    int found = m_window->grid()->currentIndex().row();
    QVERIFY(found > expected || found == lastRow);
    QCOMPARE(report.rows[found].holder, last.holder);
    QCOMPARE(m_window->rowLabels(),
             QStringLiteral("%1|%2|%3").arg(last.flatNumber).arg(last.holder, last.currency));

    // Starting from the last row, the search wraps round to the first match.
    m_window->grid()->setCurrentIndex(m_window->model()->index(lastRow, 0));
    m_window->findChild<QPushButton *>(QStringLiteral("Ara"))->click();
    QCOMPARE(m_window->grid()->currentIndex().row(), expected);

    // Nothing found: the current row stays.
    m_window->searchField()->setText(QStringLiteral("Böyle Biri Yok"));
    m_window->findChild<QPushButton *>(QStringLiteral("Ara"))->click();
    QCOMPARE(m_window->grid()->currentIndex().row(), expected);
}

void TwelveMonthWindowTest::wholeRowsToggle()
{
    // The toggle switches the grid between selecting cells and selecting whole rows. Its caption
    // always names the other state.
    QVERIFY(m_window->refresh());
    QPushButton *toggle = m_window->button(QStringLiteral("Tümünü Göster"));
    QVERIFY(toggle);
    QCOMPARE(m_window->grid()->selectionBehavior(), QAbstractItemView::SelectItems);
    QCOMPARE(toggle->text(), QStringLiteral("Tümünü Göster"));
    toggle->click();
    QCOMPARE(m_window->grid()->selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(toggle->text(), QStringLiteral("Tümünü Gösterme"));
    QVERIFY(m_window->grid()->selectionModel()->isRowSelected(
        m_window->grid()->currentIndex().row(), {}));
    // A double click on the list toggles it back.
    emit m_window->grid()->doubleClicked(m_window->model()->index(1, 2));
    QCOMPARE(m_window->grid()->selectionBehavior(), QAbstractItemView::SelectItems);
    QCOMPARE(toggle->text(), QStringLiteral("Tümünü Göster"));
}

void TwelveMonthWindowTest::columnColours()
{
    // The colours are read from row 0 of the TypedDetail layout.
    m_window->kindChoice(TwelveMonthKind::TypedDetail)->click();
    const TwelveMonthModel *model = m_window->model();
    // "Kayıt", "Adı Soyadı", "PB", "Gelir Türü", then the carry-over columns at 4 and 5.
    const auto colour = [model](int column) {
        return model->index(0, column).data(Qt::BackgroundRole).value<QBrush>().color();
    };
    QCOMPARE(model->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Devir Borç"));
    // The two carry-over columns, 4 and 5, have their own colours. After that, column 7 and column
    // 31 share one colour while 6 and 8 have none.
    QCOMPARE(colour(4), QColor(166, 202, 240));
    QCOMPARE(colour(5), QColor(0, 128, 128));
    QVERIFY(!model->index(0, 6).data(Qt::BackgroundRole).isValid());
    QCOMPARE(colour(7), QColor(192, 220, 192));
    QVERIFY(!model->index(0, 8).data(Qt::BackgroundRole).isValid());
    QCOMPARE(colour(31), QColor(192, 220, 192));
    QVERIFY(!model->index(0, 1).data(Qt::BackgroundRole).isValid());
    QVERIFY(!model->index(0, 3).data(Qt::BackgroundRole).isValid());
}

// The export date 03.06.2024 is moved to the month end 30.06.2024. Both the sheet title and the
// balance list take that date.
void TwelveMonthWindowTest::exportTotalsPerCurrency()
{
    QTemporaryDir folder;
    m_window->setExportFolder(folder.path());
    QString opened;
    m_window->openExportFile = [&opened](const QString &path) {
        opened = path;
        return Result::success();
    };
    m_window->kindChoice(TwelveMonthKind::GeneralFlat)->setChecked(true);
    m_window->accountDateField()->setDate(QDate(2024, 6, 3));
    m_window->button(QStringLiteral("Excel'e Aktar"))->click();
    QVERIFY(!opened.isEmpty());
    QCOMPARE(m_balances->reportDate(), QDate(2024, 6, 30));

    SheetGrid grid;
    QVERIFY(test::succeeded(SheetReader::read(opened, grid)));
    QCOMPARE(grid.cell(4, 1), QStringLiteral("Devir Tarihi:30.06.2023, Raporlama "
                                             "Tarihi:30.06.2024 Daire Aylık Aidat ve Ödeme "
                                             "Raporu "));
    const TwelveMonthReport &report = m_window->report();
    const int rows = int(report.rows.size());
    // Data rows start at sheet row 7, so the last account is on row 7 + rows - 1, and its first
    // cell holds its count.
    QCOMPARE(grid.cell(7 + rows - 1, 1), QString::number(rows));
    // The demo's parking places are paid in USD: one total line per currency.
    const QList<TwelveMonthTotals> totals = report.totals();
    QVERIFY(totals.size() >= 2);
    // grid.row() indexes from 0 while cell() counts columns from 1, hence the + 1.
    const int balanceColumn = int(grid.row(6).indexOf(QStringLiteral("Bakiye"))) + 1;
    for (int i = 0; i < totals.size(); ++i) {
        // The totals start one blank row after the data, with one row per currency. The balance is
        // written with a comma and without trailing zeros: 1200.00 becomes "1200".
        const int row = 7 + rows + 1 + i;
        QCOMPARE(grid.cell(row, 3), QStringLiteral("TOPLAM TUTARLAR"));
        QCOMPARE(grid.cell(row, 5), totals[i].currency);
        QCOMPARE(grid.cell(row, balanceColumn),
                 QString::number(totals[i].balance().toDouble(), 'f', 2)
                     .replace(QLatin1Char('.'), QLatin1Char(','))
                     .remove(QRegularExpression(QStringLiteral(",?0+$"))));
    }
    // The row after the last total is empty, so there are no more total lines than currencies.
    QVERIFY(grid.cell(7 + rows + 1 + int(totals.size()), 3).isEmpty());
}

// QTEST_MAIN supplies main(). The moc include builds the meta-object for the Q_OBJECT class
// declared in this file.
QTEST_MAIN(TwelveMonthWindowTest)
#include "tst_twelvemonthwindow.moc"
