// The monthly interest table screen on a generated demo site: opened from the balance list, it
// shows the figures the command line prints for the same settings; search, booking through the
// popup (and its refusal the second time), the outputs, the payment hand-over and the refusal
// to open without a "Genel Daire Raporu" list.
#include "ScreenTestProgram.h"
#include "TestSupport.h"
#include "balances/BalanceListWindow.h"
#include "balances/BalanceScreens.h"
#include "book/reports/ReportOutputs.h"
#include "common/AmountEdit.h"
#include "common/DateEdit.h"
#include "common/ScriptedPrompt.h"
#include "demo/DemoGenerator.h"
#include "interest/InterestBooking.h"
#include "interest/payment/InterestPaymentScreens.h"
#include "interest/payment/InterestPaymentWindow.h"
#include "interest/table/InterestGridModel.h"
#include "interest/table/InterestTableScreens.h"
#include "interest/table/InterestTableWindow.h"
#include "session/AppContext.h"
#include "session/ProgramScreens.h"
#include "spreadsheet/SheetReader.h"
#include "storage/Sql.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using namespace dalvira;

namespace {

// The demo's last month; kReportDate is its last day and is given both to the balance list and to
// the command line's --date.
const QDate kLastMonth(2024, 6, 1);
const QDate kReportDate(2024, 6, 30);

using Table = QList<QStringList>;

// The demo's names hold no ";" or quotes, so a plain split reads the CSV back.
Table parseCsv(const QString &text)
{
    Table rows;
    // Empty lines are dropped, and each other line is split on ";"; for example "12;TL;5" gives
    // the three cells "12", "TL" and "5".
    for (const QString &line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        rows << line.split(QLatin1Char(';'));
    return rows;
}

// The grid's captions and rows as shown, the blank row between the accounts and the totals
// left out (the CSV has none).
Table shown(const InterestGridModel *model, int columns)
{
    Table rows;
    QStringList captions;
    // Only the first `columns` captions and cells are taken, so callers choose how many leading
    // columns are compared.
    for (int c = 0; c < columns; ++c)
        captions << model->headerData(c, Qt::Horizontal).toString();
    rows << captions;
    for (int r = 0; r < model->rowCount(); ++r) {
        if (model->rows().at(r).kind == InterestGridRow::Kind::Blank)
            continue;
        QStringList cells;
        for (int c = 0; c < columns; ++c)
            cells << model->data(model->index(r, c)).toString();
        rows << cells;
    }
    return rows;
}

// Turkish letters reach a field one key event each (keyClicks stops at them).
void typeInto(QWidget *field, const QString &text)
{
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

} // namespace

// A single program, demo site and pair of windows serve all slots, and the scripted prompt answers
// every question the screens ask. Each test enqueues the answers it expects, and init fails if a
// previous test left an unexpected prompt.
class InterestTableWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void opensOnlyOverTheFlatList();
    void figuresAsTheCommandLinePrints_data();
    void figuresAsTheCommandLinePrints();
    void searchWrapsToTheFirstRow();
    void settingsFieldsTakeTheirKeys();
    void outputsAndPaymentHandOver();
    void bookingThroughThePopup();
    void leavingTheSiteDropsTheTable();

private:
    QString cli(const QStringList &args);
    bool openFromBalanceList();
    // Turns an index into the table's account list into the summary grid's row for it.
    int rowOf(int account) const { return m_window->summaryModel()->rowOfAccount(account); }

    std::unique_ptr<test::ScreenTestProgram> m_program;
    AppContext *m_app = nullptr;
    // The program's scripted prompt: answers are queued with enqueue, and what was shown is read
    // back with shown and lastText.
    ScriptedPrompt *m_prompt = nullptr;
    BalanceListWindow *m_balances = nullptr;
    InterestTableWindow *m_window = nullptr;
};

void InterestTableWindowTest::initTestCase()
{
    m_program = std::make_unique<test::ScreenTestProgram>();
    const QString failed = m_program->start();
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    m_app = &m_program->app();
    m_prompt = &m_program->prompt();
    DemoOptions options;
    options.flats = 40;
    options.years = 2;
    options.seed = 7;
    options.lastMonth = kLastMonth;
    const Result made = generateDemoSite(m_app->storage(), QStringLiteral("DEMO"), options);
    QVERIFY2(made, qPrintable(made.message()));
    QVERIFY(m_app->session().enterSite(QStringLiteral("DEMO")));
    registerProgramScreens(*m_app);
    m_balances = balanceListWindow(*m_app);
    m_window = interestTableWindow(*m_app);
    QVERIFY(m_balances && m_window);
}

void InterestTableWindowTest::cleanupTestCase()
{
    const QString problems = m_program->promptProblems();
    m_program.reset();
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

// Before each test, any prompt the previous test did not expect fails here, and the queue and
// record are cleared.
void InterestTableWindowTest::init()
{
    QVERIFY2(!m_prompt->unexpected(), qPrintable(m_prompt->problems()));
    m_prompt->clear();
}

// Always runs the interest-table command at kReportDate for the demo site; the test's own options
// are appended after these.
QString InterestTableWindowTest::cli(const QStringList &args)
{
    const test::CliRun run = test::runCli(
        QStringList{QStringLiteral("--folder"), m_program->path(), QStringLiteral("--site"),
                    QStringLiteral("DEMO"), QStringLiteral("interest-table"),
                    QStringLiteral("--date"), kReportDate.toString(QStringLiteral("dd.MM.yyyy"))} +
        args);
    if (run.exitCode != 0)
        qWarning("%s", qPrintable(run.err));
    return run.exitCode == 0 ? run.out : QString();
}

// The balance list shown at the report date on another kind, then its button.
bool InterestTableWindowTest::openFromBalanceList()
{
    m_balances->setReportDate(kReportDate);
    // The detail kind is chosen, yet opening rebuilds the balance list as the flat list, as
    // opensOnlyOverTheFlatList checks afterwards.
    m_balances->kindChoice(BalanceListKind::GeneralDetail)->setChecked(true);
    // The fields keep what was typed between openings.
    m_window->roundingEdit()->setText(QStringLiteral("2"));
    m_window->minimumCountEdit()->setText(QStringLiteral("0"));
    m_balances->openFromMenu();
    QPushButton *command = m_balances->button(QStringLiteral("GENEL DETAY FAİZ RAPORU"));
    // Returns false instead of clicking when the button is missing or disabled, so the callers'
    // QVERIFY shows that the opening failed.
    if (!command || !command->isEnabled())
        return false;
    command->click();
    return true;
}

void InterestTableWindowTest::opensOnlyOverTheFlatList()
{
    // No flat left by the balance list's filters: the message, and nothing opens.
    m_balances->setReportDate(kReportDate);
    m_balances->openFromMenu();
    auto *block = m_balances->findChild<QLineEdit *>(QStringLiteral("Blok"));
    auto *blockOnly = m_balances->findChild<QCheckBox *>(QStringLiteral("BlokKisitla"));
    QVERIFY(block && blockOnly);
    block->setText(QStringLiteral("YOK"));
    blockOnly->setChecked(true);
    m_balances->button(QStringLiteral("GENEL DETAY FAİZ RAPORU"))->click();
    QVERIFY(m_prompt->lastShown());
    QCOMPARE(
        m_prompt->lastText(),
        QStringLiteral("Bu raporu sadece \"Genel Daire Rapor\"u üzerinden kullanabilirsiniz."));
    QVERIFY(!m_window->isVisible());
    // The balance list was rebuilt as the flat list all the same.
    QVERIFY(m_balances->kindChoice(BalanceListKind::GeneralFlat)->isChecked());
    // Unticked so that later openings see every flat again.
    blockOnly->setChecked(false);

    // Nor without the balance list on the screen.
    m_prompt->clear();
    // With the balance list hidden, opening the table directly must also show a message and open
    // nothing.
    m_balances->hide();
    openInterestTable(*m_app);
    QVERIFY(m_prompt->lastShown());
    QVERIFY(!m_window->isVisible());

    m_prompt->clear();
    QVERIFY(openFromBalanceList());
    QVERIFY(m_prompt->shown().isEmpty());
    QVERIFY(m_window->isVisible());
    QVERIFY(m_balances->kindChoice(BalanceListKind::GeneralFlat)->isChecked());
    QCOMPARE(m_window->windowTitle(),
             QStringLiteral("Tolvek Dalvira - Aylık Faiz Hesaplama Tablosu"));
    QCOMPARE(m_window->dateField()->text(), QStringLiteral("30.06.2024"));
    QCOMPARE(m_window->rateLabel()->text(), QStringLiteral("Faiz Oranı: 5"));
    QVERIFY(!m_window->rateWarningLabel()->isVisible());
    // The first account is detailed at once.
    QCOMPARE(m_window->detailedAccount(), 0);
    QCOMPARE(m_window->detailTitleLabel()->text(),
             interestDetailTitle(m_window->table().accounts.first()));
    for (int hidden : interestSummaryHiddenColumns())
        QVERIFY(m_window->summaryGrid()->isColumnHidden(hidden));
    for (int hidden : interestDetailHiddenColumns())
        QVERIFY(m_window->detailGrid()->isColumnHidden(hidden));
    QVERIFY(!m_window->summaryGrid()->isColumnHidden(SummaryColumn::Currency));

    // A rate above the ceiling (of the site list's row) is shown, taken as it is.
    QVERIFY(update(m_app->storage().genel(), QStringLiteral("firmabilgi"), {{"faiz_aylik", 7.5}},
                   QStringLiteral("firma_kodu = ?"), {QStringLiteral("DEMO")}));
    QVERIFY(openFromBalanceList());
    QCOMPARE(m_window->rateLabel()->text(), QStringLiteral("Faiz Oranı: 7.5"));
    QVERIFY(m_window->rateWarningLabel()->isVisible());
    QCOMPARE(m_window->rateWarningLabel()->text(), interestRateWarning(7.5));
    QVERIFY(update(m_app->storage().genel(), QStringLiteral("firmabilgi"), {{"faiz_aylik", 5.0}},
                   QStringLiteral("firma_kodu = ?"), {QStringLiteral("DEMO")}));
    QVERIFY(openFromBalanceList());
    QVERIFY(!m_window->rateWarningLabel()->isVisible());
}

void InterestTableWindowTest::figuresAsTheCommandLinePrints_data()
{
    // Each row's values go into the two fields and also to the command line as --rounding and
    // --min-count.
    QTest::addColumn<QString>("rounding");
    QTest::addColumn<QString>("minimumCount");
    QTest::newRow("defaults") << "2"
                              << "0";
    QTest::newRow("whole units, three debts") << "0"
                                              << "3";
    QTest::newRow("one decimal") << "1"
                                 << "1";
}

void InterestTableWindowTest::figuresAsTheCommandLinePrints()
{
    QFETCH(QString, rounding);
    QFETCH(QString, minimumCount);
    QVERIFY(openFromBalanceList());
    m_window->roundingEdit()->setText(rounding);
    m_window->minimumCountEdit()->setText(minimumCount);
    // "Yenile" takes the fields; the date and rate stay those read at opening.
    m_balances->setReportDate(kReportDate.addDays(-10));
    m_window->button(QStringLiteral("Yenile"))->click();
    // The balance list was moved back ten days, yet the table still uses the report date read at
    // opening.
    QCOMPARE(m_window->table().settings.reportDate, kReportDate);

    const QStringList options = {QStringLiteral("--rounding"), rounding,
                                 QStringLiteral("--min-count"), minimumCount};
    const Table printed = parseCsv(cli(options));
    // Only the columns before SummaryColumn::Count are compared with the printed CSV.
    const Table onScreen = shown(m_window->summaryModel(), SummaryColumn::Count);
    QVERIFY(onScreen.size() > 5);
    QCOMPARE(printed, onScreen);
    // The demo's parking rent in USD has its own total.
    if (minimumCount == QLatin1String("0"))
        QCOMPARE(onScreen.last().at(SummaryColumn::Currency), QStringLiteral("USD"));

    // The detail of the account with the most debts, line by line.
    const auto &accounts = m_window->table().accounts;
    // Picks the account with the most lines; the strict > keeps the earliest on a tie.
    int widest = 0;
    for (int i = 0; i < accounts.size(); ++i)
        if (accounts.at(i).lines.size() > accounts.at(widest).lines.size())
            widest = i;
    QVERIFY(accounts.at(widest).lines.size() >= 2);
    // The cell in column 1 of that account's row is clicked at its centre after scrolling, so the
    // mouse events hit it.
    const QModelIndex widestRow = m_window->summaryModel()->index(rowOf(widest), 1);
    m_window->summaryGrid()->scrollTo(widestRow);
    const QPoint at = m_window->summaryGrid()->visualRect(widestRow).center();
    // The view takes a double click only on the row a press chose.
    QTest::mouseClick(m_window->summaryGrid()->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(m_window->detailedAccount(), 0); // a single click does not detail
    QTest::mouseDClick(m_window->summaryGrid()->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(m_window->detailedAccount(), widest);
    const QString flat = QString::number(accounts.at(widest).flatNumber);
    const QString currency = accounts.at(widest).currency;
    Table printedDetail;
    // Each printed detail line starts with the flat number and the currency. Only the widest
    // account's lines are kept, with those two cells removed.
    for (const QStringList &line : parseCsv(cli(options + QStringList{QStringLiteral("--detail")})))
        if (line.at(0) == flat && line.at(1) == currency)
            printedDetail << line.mid(2);
    // The detail grid's columns up to and including DetailColumn::Date are compared, with its
    // caption row dropped; the grid has one row more than the account's lines.
    const Table detailOnScreen = shown(m_window->detailModel(), DetailColumn::Date + 1).mid(1);
    QCOMPARE(detailOnScreen.size(), accounts.at(widest).lines.size() + 1);
    QCOMPARE(printedDetail, detailOnScreen);
}

void InterestTableWindowTest::searchWrapsToTheFirstRow()
{
    QVERIFY(openFromBalanceList());
    const auto &accounts = m_window->table().accounts;
    QVERIFY(accounts.size() > 3);
    const QString first = accounts.first().resident;
    QVERIFY(!first.isEmpty());
    // From the last account the search starts again at the first data row.
    m_window->summaryGrid()->setCurrentIndex(
        m_window->summaryModel()->index(rowOf(int(accounts.size()) - 1), 1));
    m_window->searchEdit()->clear();
    // Types the first word of the first resident in upper case with a space after it. Return then
    // searches, starting after the last account and wrapping to the first data row.
    typeInto(m_window->searchEdit(),
             first.toUpper().section(QLatin1Char(' '), 0, 0) + QLatin1Char(' '));
    QTest::keyClick(m_window->searchEdit(), Qt::Key_Return);
    QCOMPARE(m_window->detailedAccount(),
             findInterestAccount(m_window->table(), first.section(QLatin1Char(' '), 0, 0),
                                 int(accounts.size()) - 1));
    // The search has to move the summary grid's current row to the account it details.
    QCOMPARE(m_window->summaryGrid()->currentIndex().row(), rowOf(m_window->detailedAccount()));
    // Nothing found: no message, the selection stays.
    const int before = m_window->detailedAccount();
    // A text no resident has: the search must leave the detailed account unchanged and show no
    // prompt.
    m_window->searchEdit()->setText(QStringLiteral("Böyle Biri Yok"));
    m_window->button(QStringLiteral("ARA"))->click();
    QCOMPARE(m_window->detailedAccount(), before);
    QVERIFY(m_prompt->shown().isEmpty());
}

void InterestTableWindowTest::settingsFieldsTakeTheirKeys()
{
    QVERIFY(openFromBalanceList());
    QLineEdit *rounding = m_window->roundingEdit();
    QLineEdit *count = m_window->minimumCountEdit();
    rounding->clear();
    // The rounding field takes one digit from 0 to 2, so "5" and "a" are refused and only "1"
    // stays.
    QTest::keyClicks(rounding, QStringLiteral("5a1"));
    QCOMPARE(rounding->text(), QStringLiteral("1")); // one digit of 0 to 2
    // The field already holds its one digit, so a second is refused.
    QTest::keyClicks(rounding, QStringLiteral("2"));
    QCOMPARE(rounding->text(), QStringLiteral("1"));
    count->clear();
    // The count field takes digits only: "1x2" gives "12".
    QTest::keyClicks(count, QStringLiteral("1x2"));
    QCOMPARE(count->text(), QStringLiteral("12"));
    // An emptied "Yuvarla" reads 0 once left.
    rounding->clear();
    // The focus-out event is sent directly, so the empty field reacts as if the user had left it.
    QFocusEvent leaving(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(rounding, &leaving);
    QCOMPARE(rounding->text(), QStringLiteral("0"));
    // Put back to the values the other tests use.
    rounding->setText(QStringLiteral("2"));
    count->setText(QStringLiteral("0"));
}

void InterestTableWindowTest::outputsAndPaymentHandOver()
{
    QVERIFY(openFromBalanceList());
    QTemporaryDir dir;
    QStringList opened;
    QList<Report> presented;
    // The outputs write into a temporary folder, record the paths they would open and keep each
    // report they would present, so nothing is shown.
    m_window->outputs().setFolder(dir.path());
    m_window->outputs().setOpener([&](const QString &path) {
        opened << path;
        return Result::success();
    });
    m_window->outputs().setPresenter([&](const Report &r) { presented << r; });

    const auto &accounts = m_window->table().accounts;
    // The first account with at least two debt lines.
    int debtor = -1;
    for (int i = 0; i < accounts.size() && debtor < 0; ++i)
        if (accounts.at(i).lines.size() >= 2)
            debtor = i;
    QVERIFY(debtor >= 0);
    m_window->showDetail(rowOf(debtor));
    const InterestAccount a = accounts.at(debtor); // a copy: the table is built again below

    // The buttons are found by their object names; opened[0] is the summary sheet and opened[1]
    // the detail sheet.
    m_window->button(QStringLiteral("ozetExcel"))->click();
    m_window->button(QStringLiteral("detayExcel"))->click();
    QCOMPARE(opened.size(), 2);
    SheetGrid sheet;
    QVERIFY(test::succeeded(SheetReader::read(opened.at(0), sheet)));
    QCOMPARE(sheet.cell(1, 1), m_app->session().siteName);
    QCOMPARE(sheet.cell(3, 1), QStringLiteral("Aylık Faiz Hesaplama Tablosu"));
    // The summary sheet puts grid row r on sheet row 5 + r and grid column c on sheet column c +
    // 1. For example, grid row 0 lands on sheet row 5.
    QCOMPARE(sheet.cell(5 + rowOf(debtor), SummaryColumn::Resident + 1), a.resident);
    QVERIFY(test::succeeded(SheetReader::read(opened.at(1), sheet)));
    QCOMPARE(sheet.cell(3, 1), interestDetailTitle(a));
    QCOMPARE(sheet.cell(5, DetailColumn::Period + 1), interestPeriodText(a.lines.first().date));

    m_window->button(QStringLiteral("Yazdır"))->click();
    QCOMPARE(presented.size(), 1);
    QVERIFY(presented.first().text(QStringLiteral("heading")).contains(interestDetailTitle(a)));
    // The printed report has three fixed lines more than the account has debt lines.
    QCOMPARE(presented.first().fixedLines.size(), a.lines.size() + 3);

    // "Tahsilat Ekle" waits for the payment screen, then hands it the detailed account.
    const auto wired = m_window->openPayment; // the program's: the payment screen
    QVERIFY(wired);
    // Whether "Tahsilat Ekle" is enabled is decided by showDetail, so with no payment callback it
    // stays off. Once a callback is set, showDetail has to run again to turn it on.
    m_window->openPayment = nullptr;
    m_window->showDetail(rowOf(debtor));
    QPushButton *payment = m_window->button(QStringLiteral("Tahsilat Ekle"));
    QVERIFY(!payment->isEnabled());
    QList<InterestPaymentOpening> openings;
    m_window->openPayment = [&](const InterestPaymentOpening &o) { openings << o; };
    m_window->showDetail(rowOf(debtor));
    QVERIFY(payment->isEnabled());
    payment->click();
    QCOMPARE(openings.size(), 1);
    const InterestPaymentOpening &o = openings.first();
    QCOMPARE(o.flatNumber, a.flatNumber);
    QCOMPARE(o.currency, a.currency);
    QCOMPARE(o.resident, a.resident);
    QCOMPARE(o.owner, a.owner);
    QCOMPARE(o.reportDate, kReportDate);
    QCOMPARE(o.monthlyRate, 5.0);
    QCOMPARE(o.decimals, 2);
    QCOMPARE(o.detail.size(), a.lines.size());
    // The unpaid amounts handed over must add up to the account's principal.
    Money unpaid;
    for (const InterestDetailLine &l : o.detail)
        unpaid += l.unpaid;
    QCOMPARE(unpaid, a.principal);
    QCOMPARE(o.detail.last().interest, a.lines.last().interest);

    // The program's payment screen opens on the account; once a payment of the oldest debit
    // with its interest is saved, the table is read again, the same account detailed and that
    // debit gone from it.
    m_window->openPayment = wired;
    payment->click();
    InterestPaymentWindow *entry = interestPaymentWindow(*m_app);
    QVERIFY(entry && entry->isVisible());
    QCOMPARE(entry->flatNumberField()->text(), QString::number(a.flatNumber));
    QCOMPARE(entry->currencyField()->text(), a.currency);
    entry->paymentDateField()->setDate(kReportDate);
    const InterestLine &oldest = a.lines.first();
    // The oldest line's total is typed into the total field, and the screen has to split out the
    // same principal as that line.
    QTest::keyClicks(entry->totalField(), oldest.total().toText().remove(QLatin1Char('.')));
    QCOMPARE(entry->principalField()->text(), oldest.principal.toText());
    // A Yes is queued for the save's question, found by the text "Anapara".
    m_prompt->enqueue(Answer::Yes, QStringLiteral("Anapara"));
    QVERIFY(entry->save());
    entry->hide();
    // Once the save is done, the table is read again, and the same account must be detailed with
    // one line fewer and its principal reduced by the oldest line's principal.
    const InterestAccount &after = m_window->table().accounts.at(m_window->detailedAccount());
    QCOMPARE(after.flatNumber, a.flatNumber);
    QCOMPARE(after.principal, a.principal - oldest.principal);
    QCOMPARE(after.lines.size(), a.lines.size() - 1);
}

void InterestTableWindowTest::bookingThroughThePopup()
{
    QVERIFY(openFromBalanceList());
    const QSqlDatabase db = m_app->storage().ana();
    const auto &accounts = m_window->table().accounts;
    int debtor = -1;
    int paidUp = -1;
    // Picks the first account with interest to book and the first whose interest is zero; the test
    // needs both.
    for (int i = 0; i < accounts.size(); ++i) {
        if (debtor < 0 && accounts.at(i).interest > Money())
            debtor = i;
        if (paidUp < 0 && accounts.at(i).interest.isZero())
            paidUp = i;
    }
    QVERIFY(debtor >= 0 && paidUp >= 0);
    const InterestAccount a = accounts.at(debtor);
    // Counts the flat's ledger rows dated 30 June 2024 with faiz_id 2 and a positive debit, that
    // is, the interest this test books.
    const auto booked = [&] {
        return scalar(db,
                      QStringLiteral("SELECT COUNT(*) FROM sicilcarihar WHERE faiz_id = 2 AND "
                                     "borc > 0 AND islem_tarihi = ? AND sicil_kodu = ?"),
                      {QStringLiteral("2024-06-30"), a.flatNumber})
            .toInt();
    };
    QCOMPARE(booked(), 0);
    QAction *book = m_window->popupAction(QStringLiteral("Faizi Hesaba Tahakkuk Ettir"));
    QVERIFY(book);
    m_window->summaryGrid()->setCurrentIndex(m_window->summaryModel()->index(rowOf(debtor), 1));

    // Cancel leaves the ledger alone.
    m_prompt->enqueue(Answer::Cancel, QStringLiteral("Faiz tahakkuku üyenin borcuna"));
    book->trigger();
    QCOMPARE(booked(), 0);

    m_prompt->enqueue(Answer::Yes, QStringLiteral("Faiz tahakkuku üyenin borcuna"));
    book->trigger();
    QVERIFY2(!m_prompt->unexpected(), qPrintable(m_prompt->problems()));
    QCOMPARE(m_prompt->shown().size(), 2); // the two questions, no message
    QCOMPARE(booked(), 1);
    // The newest ledger row (highest cid) must be the booking just made, with the account's
    // interest, currency and resident.
    const QVariantMap row = test::storedRow(
        db, QStringLiteral("sicilcarihar"), QStringLiteral("cid"),
        scalar(db, QStringLiteral("SELECT MAX(cid) FROM sicilcarihar")).toLongLong());
    QCOMPARE(row.value("borc").toDouble(), a.interest.toDouble());
    QCOMPARE(row.value("para_cinsi").toString(), a.currency);
    QCOMPARE(row.value("aidat_turu").toString(), QStringLiteral("Faiz"));
    QCOMPARE(row.value("aciklama").toString(), QStringLiteral("30.06.2024 Tarihli Faiz Tahakkuku"));
    QCOMPARE(row.value("adi_soyadi").toString(), a.resident);

    // The summary still offers it; the second time is refused with the message.
    m_prompt->clear();
    // The account is still selected; a second booking must be refused with the already-booked
    // message and add no row.
    m_prompt->enqueue(Answer::Yes);
    book->trigger();
    QVERIFY(m_prompt->lastShown());
    QCOMPARE(m_prompt->lastText(), interestAlreadyBookedMessage());
    QCOMPARE(booked(), 1);

    // Nothing to book on a paid-up account.
    m_prompt->clear();
    // Selecting the paid-up account must give the no-interest message instead of a booking.
    m_window->summaryGrid()->setCurrentIndex(m_window->summaryModel()->index(rowOf(paidUp), 1));
    m_prompt->enqueue(Answer::Yes);
    book->trigger();
    QVERIFY(m_prompt->lastShown());
    QCOMPARE(m_prompt->lastText(), noInterestMessage());
}

void InterestTableWindowTest::leavingTheSiteDropsTheTable()
{
    QVERIFY(openFromBalanceList());
    // Only when DALVIRA_SCREENSHOT is set: the widest account is detailed and the window saved as
    // an image at the path the variable gives.
    if (qEnvironmentVariableIsSet("DALVIRA_SCREENSHOT")) {
        const auto &accounts = m_window->table().accounts;
        int widest = 0;
        for (int i = 0; i < accounts.size(); ++i)
            if (accounts.at(i).lines.size() > accounts.at(widest).lines.size())
                widest = i;
        m_window->showDetail(rowOf(widest));
        QTest::qWait(300);
        m_window->grab().save(qEnvironmentVariable("DALVIRA_SCREENSHOT"));
    }
    QVERIFY(m_window->summaryModel()->rowCount() > 0);
    // Changed so that the checks below show that leaving the site puts the fields back to 2 and 0.
    m_window->roundingEdit()->setText(QStringLiteral("0"));
    m_window->minimumCountEdit()->setText(QStringLiteral("4"));
    // Leaving the site must hide the window and empty both grids, the account list and the rate
    // label.
    QVERIFY(m_app->leaveSiteScreens());
    QVERIFY(!m_window->isVisible());
    QCOMPARE(m_window->summaryModel()->rowCount(), 0);
    QCOMPARE(m_window->detailModel()->rowCount(), 0);
    QVERIFY(m_window->table().accounts.isEmpty());
    QVERIFY(m_window->rateLabel()->text().isEmpty());
    QCOMPARE(m_window->roundingEdit()->text(), QStringLiteral("2"));
    QCOMPARE(m_window->minimumCountEdit()->text(), QStringLiteral("0"));
}

QTEST_MAIN(InterestTableWindowTest)
#include "tst_interesttablewindow.moc"
