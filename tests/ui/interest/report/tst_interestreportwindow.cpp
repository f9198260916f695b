// The interest report screen on a generated demo site: both openings, its figures against the
// command line's for the same settings, the calculation date kept in step with the balance
// list, the carry-over date preset on every opening, and the two ways of booking the interest.

#include "GridTable.h"
#include "ScreenTestProgram.h"
#include "TestSupport.h"
#include "balances/BalanceListWindow.h"
#include "balances/BalanceScreens.h"
#include "book/TransactionTypes.h"
#include "common/AmountEdit.h"
#include "common/DateEdit.h"
#include "common/ScriptedPrompt.h"
#include "demo/DemoGenerator.h"
#include "interest/report/InterestReportModel.h"
#include "interest/report/InterestReportScreens.h"
#include "interest/report/InterestReportWindow.h"
#include "ledger/SingleEntryScreens.h"
#include "ledger/SingleEntryWindow.h"
#include "session/AppContext.h"
#include "session/MainMenu.h"
#include "session/ProgramScreens.h"
#include "session/Session.h"
#include "storage/IniFile.h"
#include "storage/Sql.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace dalvira;

namespace {

// The month passed to the demo generator as its last month; kReportDate is that month's last day,
// and init gives it to the balance list before every test.
const QDate kLastMonth(2024, 6, 1);
const QDate kReportDate(2024, 6, 30);
// The site code the demo is generated under. It is the site the session enters, the --site given
// to the command line and the section the accrual date is written to.
const QString kSite = QStringLiteral("DEMO");

using test::parseCsv;
using test::shown;
using test::Table;

// Formats a date as the command line's --from and --to options are given here; for example 1
// January 2024 becomes "01.01.2024".
QString dmy(const QDate &date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace

// One program, one demo site and the same two windows serve every slot, so state left by one test
// (selection, type lists, stored dates, callbacks) carries into the next unless init or the test
// itself resets it.
class InterestReportWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void bothOpeningsFillTheScreen();
    void carryOverDatePresetOnEveryOpening();
    void figuresAsTheCommandLinePrints_data();
    void figuresAsTheCommandLinePrints();
    void calculationDateInStepWithTheBalanceList();
    void rateWarning();
    void singleAccrualPrefillsTheEntryScreen();
    void bulkAccrualFillsTheSheetAndHides();
    void searchAndExport();

private:
    // Runs the command line against this test's folder and site with the given arguments appended,
    // and returns its standard output.
    QString cli(const QStringList &args);
    // Stores a carry-over date in the settings file for the window to preset on its next opening.
    void writeAccrualDate(const QDate &date);
    void restrictCurrency(const QString &currency);
    // Gives the index of the first report row the predicate accepts, or -1 if none does.
    int rowOf(const std::function<bool(const InterestReportRow &)> &test) const;

    // Owns the started program; the window pointers below are only looked up from it and are never
    // deleted here.
    std::unique_ptr<test::ScreenTestProgram> m_program;
    InterestReportWindow *m_window = nullptr;
    BalanceListWindow *m_balances = nullptr;
};

// The windows are fetched only after the site is entered and the program's screens are registered.
// Each test then runs on a site of 40 flats with two years of data whose last month is kLastMonth.
void InterestReportWindowTest::initTestCase()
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
    m_window = interestReportWindow(app);
    m_balances = balanceListWindow(app);
    QVERIFY(m_window && m_balances);
}

// The prompt's problems are read while the program still exists. The program is reset before the
// check because a failing QVERIFY2 returns at once, and checking first would skip the teardown.
void InterestReportWindowTest::cleanupTestCase()
{
    const QString problems = m_program->promptProblems();
    m_program.reset();
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

// Runs before every test: the window is hidden so the test's own opening is a fresh one. The
// report date goes back to kReportDate, the currency restriction is removed, and the carry-over
// date is set to 1/1/2024, the date the first test expects in the "Devir" caption.
void InterestReportWindowTest::init()
{
    m_window->hide();
    m_balances->setReportDate(kReportDate);
    restrictCurrency(QString());
    writeAccrualDate(QDate(2024, 1, 1));
}

QString InterestReportWindowTest::cli(const QStringList &args)
{
    const test::CliRun run = test::runCli(QStringList{QStringLiteral("--folder"), m_program->path(),
                                                      QStringLiteral("--site"), kSite} +
                                          args);
    // On failure the error output is logged and an empty string returned, so the later table
    // comparison fails without the error text being parsed as CSV.
    if (run.exitCode != 0)
        qWarning("%s", qPrintable(run.err));
    return run.exitCode == 0 ? run.out : QString();
}

// Loads the settings file and writes the date under the site's section as separate Yil, Ay and Gun
// values. An invalid date removes only Gun and leaves Yil and Ay in place, which is the incomplete
// stored date that carryOverDatePresetOnEveryOpening expects the window to ignore.
void InterestReportWindowTest::writeAccrualDate(const QDate &date)
{
    IniFile ini(Session::settingsPath());
    ini.load();
    if (date.isValid()) {
        ini.setValue(kSite, QStringLiteral("Yil"), QString::number(date.year()));
        ini.setValue(kSite, QStringLiteral("Ay"), QString::number(date.month()));
        ini.setValue(kSite, QStringLiteral("Gun"), QString::number(date.day()));
    } else {
        ini.remove(kSite, QStringLiteral("Gun"));
    }
    // A failed save marks the test failed but returns only from this helper; the calling test goes
    // on.
    QVERIFY(ini.save());
}

// Ticks the balance list's "PB Kısıtla" on currency; an empty one unticks it (on "TL").
void InterestReportWindowTest::restrictCurrency(const QString &currency)
{
    auto *list = m_balances->findChild<QComboBox *>(QStringLiteral("PB"));
    auto *restrict = m_balances->findChild<QCheckBox *>(QStringLiteral("PBKisitla"));
    QVERIFY(list &&restrict);
    // Even when unticking, the list is set to "TL", because the bulk accrual takes its currency
    // from this list (bulkAccrualFillsTheSheetAndHides expects "TL" after init).
    list->setCurrentText(currency.isEmpty() ? QStringLiteral("TL") : currency);
    restrict->setChecked(!currency.isEmpty());
}

int InterestReportWindowTest::rowOf(
    const std::function<bool(const InterestReportRow &)> &test) const
{
    // The returned index is also used as the grid row, so this relies on the model listing the
    // report rows in the same order.
    const QList<InterestReportRow> &rows = m_window->report().rows;
    for (int r = 0; r < rows.size(); ++r)
        if (test(rows.at(r)))
            return r;
    return -1;
}

void InterestReportWindowTest::bothOpeningsFillTheScreen()
{
    AppContext &app = m_program->app();
    auto *menu = app.screens().screen<MainMenu>(AppContext::kMainMenu);
    QVERIFY(menu);
    // Both ways in must be available before the loop tries them: the menu command and the balance
    // list's button.
    QVERIFY(menu->isCommandEnabled(QStringLiteral("Faiz Tahakkuku")));
    QPushButton *fromList = m_balances->button(QStringLiteral("FAİZ/ORT.VADE RAPORU"));
    QVERIFY(fromList && fromList->isEnabled());

    // Expected entries of both type lists: "Hepsi" and then each transaction type's name cut to
    // its first 15 characters.
    QStringList types{QStringLiteral("Hepsi")};
    for (const QString &name : TransactionTypes(app.storage().ana()).names())
        types << name.left(15);
    // At least four entries are needed so that the indexes 2 and 3 set in the loop exist.
    QVERIFY(types.size() > 3);

    // Opening 0 goes through the main menu command and opening 1 through the balance list's
    // button; the window is hidden after each, so both are real openings.
    for (int opening = 0; opening < 2; ++opening) {
        // Both openings put both type lists back at "Hepsi".
        m_window->bearingTypeList()->setCurrentIndex(2);
        m_window->interestTypeList()->setCurrentIndex(3);
        if (opening == 0)
            QVERIFY(menu->runCommand(QStringLiteral("Faiz Tahakkuku")));
        else
            fromList->click();
        QVERIFY(m_window->isVisible());
        for (QComboBox *list : {m_window->bearingTypeList(), m_window->interestTypeList()}) {
            QStringList entries;
            for (int i = 0; i < list->count(); ++i)
                entries << list->itemText(i);
            QCOMPARE(entries, types);
            QCOMPARE(list->currentIndex(), 0);
        }
        QCOMPARE(m_window->windowTitle(),
                 QStringLiteral("Tolvek Dalvira - Üye Borç, Alacak, Bakiye ve Faiz Listesi"));
        QCOMPARE(m_window->heading()->text(),
                 QStringLiteral("Tüm Gelir Türlerine Ait Faiz Hesaplama Listesi"));
        // Column 2's caption carries the carry-over date that init stored.
        QCOMPARE(m_window->model()->headerData(2, Qt::Horizontal).toString(),
                 QStringLiteral("Devir (1/1/2024)"));
        // Total rows first, bold; then accounts in ascending flat number, all with interest.
        const InterestReport &report = m_window->report();
        QVERIFY(report.rows.size() > 10);
        QVERIFY(report.rows.first().total);
        QVERIFY(m_window->model()->index(0, 0).data(InterestReportModel::TotalRole).toBool());
        // Flat numbers must not decrease from one account row to the next; the >= lets two account
        // rows with the same flat number follow each other.
        int lastFlat = 0;
        bool accounts = false;
        for (const InterestReportRow &r : report.rows) {
            QVERIFY(r.netInterest > Money());
            // The accounts flag turns true at the first account row, so a total row after any
            // account fails here.
            QVERIFY(!(accounts && r.total));
            accounts = accounts || !r.total;
            if (!r.total) {
                QVERIFY(r.flatNumber >= lastFlat);
                lastFlat = r.flatNumber;
            }
        }
        QVERIFY(accounts);
        m_window->hide();
    }

    // Choosing the interest-bearing type moves the interest type along.
    m_window->bearingTypeList()->activated(2);
    QCOMPARE(m_window->interestTypeList()->currentIndex(), 2);
}

void InterestReportWindowTest::carryOverDatePresetOnEveryOpening()
{
    auto *menu = m_program->app().screens().screen<MainMenu>(AppContext::kMainMenu);
    // Stored before opening, so the menu opening has to preset both the field and the report's
    // settings with 31 March.
    writeAccrualDate(QDate(2024, 3, 31));
    QVERIFY(menu->runCommand(QStringLiteral("Faiz Tahakkuku")));
    QCOMPARE(m_window->carryOverField()->date(), QDate(2024, 3, 31));
    QCOMPARE(m_window->report().settings.carryOverDate, QDate(2024, 3, 31));

    // The user's own date lasts until the next opening, which presets the stored one again.
    m_window->carryOverField()->setDate(QDate(2024, 2, 1));
    // refresh reports success; the report must then use the typed 1 February instead of the stored
    // date.
    QVERIFY(m_window->refresh());
    QCOMPARE(m_window->report().settings.carryOverDate, QDate(2024, 2, 1));
    m_window->hide();
    // A new stored date is written while the window is hidden; opening through the balance list's
    // button has to preset it as the menu does.
    writeAccrualDate(QDate(2024, 4, 30));
    m_balances->button(QStringLiteral("FAİZ/ORT.VADE RAPORU"))->click();
    QCOMPARE(m_window->carryOverField()->date(), QDate(2024, 4, 30));

    // An incomplete stored date leaves the field as it is.
    m_window->carryOverField()->setDate(QDate(2024, 2, 1));
    m_window->hide();
    // The invalid date removes only the day, so the stored date is incomplete.
    writeAccrualDate(QDate());
    QVERIFY(menu->runCommand(QStringLiteral("Faiz Tahakkuku")));
    QCOMPARE(m_window->carryOverField()->date(), QDate(2024, 2, 1));
}

void InterestReportWindowTest::figuresAsTheCommandLinePrints_data()
{
    // Each row stores from as the carry-over date and gives it as --from; an empty currency means
    // no restriction and no --currency option.
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<int>("bearing");  // index in the type lists, 0 = "Hepsi"
    QTest::addColumn<int>("interest"); // likewise
    QTest::newRow("the year, every currency") << QDate(2024, 1, 1) << QString() << 0 << 0;
    QTest::newRow("a quarter, TL only") << QDate(2024, 3, 31) << QStringLiteral("TL") << 0 << 0;
    QTest::newRow("USD only") << QDate(2023, 12, 31) << QStringLiteral("USD") << 0 << 0;
    QTest::newRow("one type") << QDate(2024, 1, 1) << QString() << 1 << 1;
    QTest::newRow("one type and another for the interest")
        << QDate(2024, 1, 1) << QString() << 1 << 2;
}

// Screen and command line get the same settings; the CSV the command line prints must then equal
// the grid cell by cell, captions included.
void InterestReportWindowTest::figuresAsTheCommandLinePrints()
{
    QFETCH(QDate, from);
    QFETCH(QString, currency);
    QFETCH(int, bearing);
    QFETCH(int, interest);
    writeAccrualDate(from);
    restrictCurrency(currency);
    // Opening comes before choosing the types because each opening puts both lists back at
    // "Hepsi", as bothOpeningsFillTheScreen checks.
    m_window->open();
    m_window->bearingTypeList()->setCurrentIndex(bearing);
    m_window->interestTypeList()->setCurrentIndex(interest);
    QVERIFY(m_window->refresh());

    QStringList args{QStringLiteral("interest-report"), QStringLiteral("--from"), dmy(from),
                     QStringLiteral("--to"), dmy(kReportDate)};
    if (!currency.isEmpty())
        args << QStringLiteral("--currency") << currency;
    // --types is given only when a bearing type is chosen, with the interest type after a comma if
    // one is chosen too; the last data row gives "<type 1>,<type 2>" as the lists show them.
    if (bearing > 0) {
        QString types = m_window->bearingTypeList()->currentText();
        if (interest > 0)
            types += QLatin1Char(',') + m_window->interestTypeList()->currentText();
        args << QStringLiteral("--types") << types;
    }
    const Table printed = parseCsv(cli(args));
    const Table onScreen = shown(m_window->model());
    QVERIFY(onScreen.size() > 2); // the captions, a total row, an account
    QCOMPARE(printed, onScreen);
    // With a currency restriction, every row, total rows included, has to be in that currency.
    if (!currency.isEmpty()) {
        for (const InterestReportRow &r : m_window->report().rows)
            QCOMPARE(r.currency, currency);
    }
}

void InterestReportWindowTest::calculationDateInStepWithTheBalanceList()
{
    // Opening takes the balance list's report date.
    m_balances->setReportDate(QDate(2024, 5, 31));
    m_window->open();
    QCOMPARE(m_window->calculationField()->date(), QDate(2024, 5, 31));
    QCOMPARE(m_window->report().settings.calculationDate, QDate(2024, 5, 31));

    // "YENİLE" hands the typed date to the balance list, and computes with it.
    m_window->calculationField()->setDate(QDate(2024, 4, 15));
    m_window->button(QStringLiteral("YENİLE"))->click();
    QCOMPARE(m_balances->reportDate(), QDate(2024, 4, 15));
    QCOMPARE(m_window->report().settings.calculationDate, QDate(2024, 4, 15));

    // A date changed on the balance list is the one the next build takes.
    m_balances->setReportDate(QDate(2024, 6, 30));
    // build is called with no opening in between and must still read the balance list's new date
    // into the field and the report.
    QVERIFY(m_window->build());
    QCOMPARE(m_window->calculationField()->date(), QDate(2024, 6, 30));
    QCOMPARE(m_window->report().settings.calculationDate, QDate(2024, 6, 30));
}

void InterestReportWindowTest::rateWarning()
{
    AppContext &app = m_program->app();
    m_window->open();
    // isVisibleTo is used because the window's own visibility does not matter here; the label must
    // be hidden within it.
    QVERIFY(!m_window->rateWarning()->isVisibleTo(m_window)); // the demo's 5 % is the ceiling
    // The rate is raised in the site's firmabilgi row, and the next refresh must pick it up and
    // show the warning.
    exec(app.storage().genel(),
         QStringLiteral("UPDATE firmabilgi SET faiz_aylik = 6 WHERE firma_kodu = ?"), {kSite});
    QVERIFY(m_window->refresh());
    QVERIFY(m_window->rateWarning()->isVisibleTo(m_window));
    QCOMPARE(m_window->rateWarning()->text(),
             QStringLiteral("Aylık faiz oranı yasal üst sınır olan %5'i aşıyor."));
    QCOMPARE(m_window->report().settings.monthlyRate, 6.0);
    // The demo's 5 is put back so the later tests see no warning.
    exec(app.storage().genel(),
         QStringLiteral("UPDATE firmabilgi SET faiz_aylik = 5 WHERE firma_kodu = ?"), {kSite});
    QVERIFY(m_window->refresh());
    QVERIFY(!m_window->rateWarning()->isVisibleTo(m_window));
}

void InterestReportWindowTest::singleAccrualPrefillsTheEntryScreen()
{
    SingleEntryWindow *entry = singleEntryWindow(m_program->app());
    QVERIFY(entry);
    m_window->open();
    QVERIFY(m_window->accrueAction()->isEnabled());

    // A total row books nothing.
    entry->hide();
    // Row 0 is a total row, as bothOpeningsFillTheScreen checks; booking it must fail and open
    // nothing.
    m_window->grid()->setCurrentIndex(m_window->model()->index(0, 0));
    QVERIFY(!m_window->singleAccrual());
    QVERIFY(!entry->isVisible());

    // A USD account is booked in USD.
    const int row = rowOf([](const InterestReportRow &r) {
        return !r.total && r.currency == QStringLiteral("USD") && r.remainingInterest > Money();
    });
    QVERIFY(row >= 0);
    const InterestReportRow account = m_window->report().rows.at(row);
    // Selecting the row must fill the window's sicil_kodu and para_cinsi labels with that
    // account's flat number and currency.
    m_window->grid()->setCurrentIndex(m_window->model()->index(row, 1));
    QCOMPARE(m_window->findChild<QLabel *>(QStringLiteral("sicil_kodu"))->text(),
             QString::number(account.flatNumber));
    QCOMPARE(m_window->findChild<QLabel *>(QStringLiteral("para_cinsi"))->text(),
             QStringLiteral("USD"));
    m_window->accrueAction()->trigger();
    QVERIFY(entry->isVisible());
    QCOMPARE(entry->flatNumberField()->text(), QString::number(account.flatNumber));
    // The debit field gives a double, so it is turned into Money before it is compared with the
    // remaining interest.
    QCOMPARE(Money::fromDouble(entry->debitField()->value()), account.remainingInterest);
    QVERIFY(entry->creditField()->text().isEmpty());
    // The entry date is the report's calculation date, which here is kReportDate from init.
    QCOMPARE(entry->dateField()->date(), kReportDate);
    QCOMPARE(entry->descriptionField()->text(), QStringLiteral("FAİZ TAHAKKUKU"));
    QVERIFY(entry->interestBox()->isChecked());
    QCOMPARE(entry->currencyList()->currentText(), QStringLiteral("USD"));
    QCOMPARE(entry->typeList()->currentIndex(), 0);
    // The account's own holder is charged.
    QCOMPARE(entry->nameField(entry->holder())->text(), account.holder);
    entry->hide();

    // A TL row afterwards sets TL again.
    const int tlRow = rowOf([](const InterestReportRow &r) {
        return !r.total && r.currency == QStringLiteral("TL") && r.remainingInterest > Money();
    });
    QVERIFY(tlRow >= 0);
    m_window->grid()->setCurrentIndex(m_window->model()->index(tlRow, 0));
    // The double-click signal is emitted directly and has to open the entry screen just as the
    // accrue action does.
    emit m_window->grid()->doubleClicked(m_window->model()->index(tlRow, 0));
    QVERIFY(entry->isVisible());
    QCOMPARE(entry->currencyList()->currentText(), QStringLiteral("TL"));
    QCOMPARE(entry->flatNumberField()->text(),
             QString::number(m_window->report().rows.at(tlRow).flatNumber));
    entry->hide();
}

void InterestReportWindowTest::bulkAccrualFillsTheSheetAndHides()
{
    AppContext &app = m_program->app();
    // Whether the bulk button is enabled is decided when the window opens, so with no sheet opener
    // it stays disabled. After a callback is set, the window has to be hidden and opened again
    // before the button turns on.
    m_window->openBatchSheet = nullptr;
    m_window->open();
    QPushButton *bulk = m_window->button(QStringLiteral("Toplu Faiz Tahakkuku"));
    QVERIFY(!bulk->isEnabled()); // no batch sheet to fill

    QList<SheetFill> fills;
    // Records each fill instead of opening a sheet, and reports success.
    m_window->openBatchSheet = [&fills](const SheetFill &fill) {
        fills << fill;
        return true;
    };
    m_window->hide();
    m_window->open();
    QVERIFY(bulk->isEnabled());
    // The interest is booked under the type chosen for it.
    m_window->interestTypeList()->setCurrentIndex(2);
    const QString type = m_window->interestTypeList()->currentText();
    // Cleared first so that the check after the click shows the bulk accrual set it.
    app.session().fromInterestAccrual = false;
    bulk->click();
    QCOMPARE(fills.size(), 1);
    QVERIFY(!m_window->isVisible());
    QVERIFY(app.session().fromInterestAccrual);

    const SheetFill &fill = fills.first();
    QCOMPARE(fill.currency, QStringLiteral("TL")); // the balance list's "PB"
    QCOMPARE(fill.type, type);
    QCOMPARE(fill.date, kReportDate);
    QCOMPARE(fill.description, QStringLiteral("30.06.2024 Tarihli Faiz Tahakkuku"));
    QVERIFY(fill.interest && fill.fromInterestAccrual);
    // Every TL account with interest left to book, in the list's order; no total row, no USD.
    QStringList expected;
    for (const InterestReportRow &r : m_window->report().rows)
        if (!r.total && r.currency == QStringLiteral("TL") && r.remainingInterest > Money())
            expected << QStringLiteral("%1 %2 %3")
                            .arg(r.flatNumber)
                            .arg(r.holder, r.remainingInterest.toText());
    QVERIFY(expected.size() > 5);
    QStringList lines;
    for (const SheetLine &l : fill.lines) {
        if (l.isBlank())
            continue;
        QCOMPARE(l.dateText, QStringLiteral("30.06.2024"));
        QVERIFY(l.flatRecord > 0);
        lines << QStringLiteral("%1 %2 %3").arg(l.flatNumberText, l.holder, l.debit().toText());
    }
    QCOMPARE(lines, expected);
    // The sheet's lines must end with a blank one.
    QVERIFY(fill.lines.last().isBlank());

    // With "PB" on USD, the USD accounts.
    restrictCurrency(QStringLiteral("USD"));
    m_window->open();
    bulk->click();
    QCOMPARE(fills.size(), 2);
    QCOMPARE(fills.last().currency, QStringLiteral("USD"));
    QVERIFY(fills.last().lines.size() > 1);
    // Cleared because the callback refers to this function's local fills, which no longer exist
    // once it returns.
    m_window->openBatchSheet = nullptr;
}

void InterestReportWindowTest::searchAndExport()
{
    m_window->open();
    // A lower-cased piece of row 3's holder: four characters from the second on; for example a
    // holder starting "ABCDEF" gives "bcde".
    const InterestReportRow &some = m_window->report().rows.at(3);
    const QString part = some.holder.mid(1, 4).toLower();
    // The search starts after row 0, so the first match can be no later than row 3, whose holder
    // contains the piece. The check on the found holder is case-insensitive.
    m_window->grid()->setCurrentIndex(m_window->model()->index(0, 0));
    m_window->searchField()->setText(part);
    m_window->button(QStringLiteral("Listede Bu Kişiyi Ara"))->click();
    const int found = m_window->grid()->currentIndex().row();
    QVERIFY(found > 0 && found <= 3);
    QVERIFY(m_window->report().rows.at(found).holder.toLower().contains(part));

    QTemporaryDir folder;
    // Exports go into a temporary folder, and the file opener is replaced so the path is only
    // recorded.
    m_window->setExportFolder(folder.path());
    QStringList opened;
    m_window->openExportFile = [&opened](const QString &path) {
        opened << path;
        return Result::success();
    };
    m_window->button(QStringLiteral("Excel'e Aktar"))->click();
    QCOMPARE(opened.size(), 1);
    QVERIFY(QFileInfo(opened.first()).size() > 0);
    // After the export, the grid's current row must be back at row 0.
    QCOMPARE(m_window->grid()->currentIndex().row(), 0);
}

QTEST_MAIN(InterestReportWindowTest)
#include "tst_interestreportwindow.moc"
