/*
 * Drives a holder's statement window against a running test program with seeded ledger rows, and
 * checks its figures, grid rows, deletions, printouts, spreadsheet export and mail hand-off.
 * Before every test, init starts a fresh ScreenTestProgram and writes the currency file. It then
 * enters site S1, inserts a register row and five movements on flat 7, and opens the window for
 * kOwner from 2024-01-01 to 2024-01-31. The window's report, export and mail outputs are replaced
 * by lambdas that fill m_reports, m_opened and m_mails, so tests read those lists instead of
 * seeing dialogs or launched tools. Questions are answered through the scripted prompt, and
 * cleanup fails the test if the prompt reports problems.
 */
#include "ScreenTestProgram.h"
#include "TestSupport.h"
#include "book/ReferenceScreens.h"
#include "common/DateEdit.h"
#include "common/ScriptedPrompt.h"
#include "ledger/MovementWriter.h"
#include "ledger/StatementMail.h"
#include "ledger/StatementModel.h"
#include "ledger/StatementScreens.h"
#include "ledger/StatementWindow.h"
#include "report/Report.h"
#include "session/AppContext.h"
#include "session/SiteDirectory.h"
#include "spreadsheet/SheetReader.h"
#include "storage/ProgramFolder.h"
#include "storage/Sql.h"

#include <QComboBox>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QTableView>
#include <QtTest>

using namespace dalvira;

namespace {

// Same spelling as the adi and soyadi of the register row inserted in init; it is the holder of
// four of the five movements and the expected title line.
const QString kOwner = QStringLiteral("Ali Yılmaz");

} // namespace

// Every slot runs on the state built by init; the two private helpers write movements to and query
// the main database of the running program.
class StatementWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void showsFiguresOfHolder();
    void currencyChoiceRefreshes();
    void wholeFlatTitle();
    void deleteRow_data();
    void deleteRow();
    void printoutsAndExport();
    void mailHandOff();
    void disabledEntries();
    void screenshot();

private:
    qint64 add(const QString &holder, QDate date, double debit, double credit,
               const QString &currency = QStringLiteral("TL"));
    int count(const QString &sql, const QVariantList &params = {});

    // Recreated by init and reset in cleanup, so every test starts from the same seeded data.
    std::unique_ptr<test::ScreenTestProgram> m_program;
    // Borrowed from m_program; answers queued on it must match the questions the window asks, in
    // order.
    ScriptedPrompt *m_prompt = nullptr;
    AppContext *m_app = nullptr;
    // Fetched from the app in init and cleared in cleanup before the program it belongs to is
    // destroyed.
    StatementWindow *m_window = nullptr;
    // These three lists are filled by the presenter, opener and mail launcher hooks set in init,
    // and emptied there before every test.
    QList<Report> m_reports;
    QStringList m_opened;
    QList<QStringList> m_mails;
    // Id returned by add for the 150 TL credit on 2024-01-15; deleteRow finds it by cid, and the
    // isletgelir row points to it.
    qint64 m_payment = 0;
};

// Writes one movement on flat number 7 with fixed block, flat, door and type values, and returns
// the id appendMovement gives back. The description carries the month number, so a 2024-01-20 row
// reads Aidat 1.
qint64 StatementWindowTest::add(const QString &holder, QDate date, double debit, double credit,
                                const QString &currency)
{
    LedgerMovement m;
    m.flatNumber = 7;
    m.holder = holder;
    m.date = date;
    m.debit = Money::fromDouble(debit);
    m.credit = Money::fromDouble(credit);
    m.currency = currency;
    m.type = QStringLiteral("Aidat");
    m.block = QStringLiteral("B");
    m.flat = QStringLiteral("14");
    m.outerDoor = QStringLiteral("3A");
    m.description = QStringLiteral("Aidat %1").arg(date.month());
    return appendMovement(m_app->storage().ana(), m);
}

// Runs a single-value query on the main database and converts the result to int; used with the
// COUNT(*) queries in deleteRow.
int StatementWindowTest::count(const QString &sql, const QVariantList &params)
{
    return scalar(m_app->storage().ana(), sql, params).toInt();
}

void StatementWindowTest::init()
{
    // A new program folder each time keeps rows written by one test out of the next.
    m_program = std::make_unique<test::ScreenTestProgram>();
    // Written before start, so the currency file naming USD exists when the program opens; one USD
    // movement is also added below.
    QFile pbr(m_program->path() + QStringLiteral("ParaBirimi.pbr"));
    QVERIFY(pbr.open(QIODevice::WriteOnly));
    pbr.write("USD\n");
    pbr.close();
    SiteRecord site = test::ScreenTestProgram::testSite();
    site.set("firma_adresi_1", QStringLiteral("Gül Sokak No:5"));
    // start returns an empty string on success, otherwise text describing what failed.
    const QString failed = m_program->start(site, false);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    m_app = &m_program->app();
    m_prompt = &m_program->prompt();
    // All screen groups are registered before the site is entered and before the statement window
    // is fetched.
    m_app->registerSessionScreens();
    registerReferenceScreens(*m_app);
    registerStatementScreens(*m_app);
    QVERIFY(m_app->session().enterSite("S1"));

    // Register code 7 matches the flatNumber set by add. The email is the address the mail test
    // expects as the launcher's last argument.
    insert(m_app->storage().ana(), QStringLiteral("siciltablo"),
           {{QStringLiteral("sicil_kodu"), 7},
            {QStringLiteral("adi"), QStringLiteral("Ali")},
            {QStringLiteral("soyadi"), QStringLiteral("Yılmaz")},
            {QStringLiteral("email"), QStringLiteral("ali@ornek.com")}});
    // With first day 2024-01-01, the December charge falls before the period and the four January
    // rows fall inside it; the Ayşe Kaya row shares flat 7 but not the holder.
    add(kOwner, QDate(2023, 12, 1), 100, 0);
    add(kOwner, QDate(2024, 1, 1), 200, 0);
    m_payment = add(kOwner, QDate(2024, 1, 15), 0, 150);
    add(kOwner, QDate(2024, 1, 20), 40, 0, QStringLiteral("USD"));
    add(QStringLiteral("Ayşe Kaya"), QDate(2024, 1, 10), 30, 0);
    // Links an income row to the payment, so deleteRow can check that it is removed together with
    // the movement.
    insert(m_app->storage().ana(), QStringLiteral("isletgelir"),
           {{QStringLiteral("sicilhareketid"), m_payment}, {QStringLiteral("toplamtutar"), 150.0}});

    m_window = statementWindow(*m_app);
    QVERIFY(m_window);
    m_reports.clear();
    m_opened.clear();
    m_mails.clear();
    // The hooks record what the window would present, open or launch; the opener always reports
    // success and the launcher returns a default HandOff.
    m_window->setReportPresenter([this](const Report &r) { m_reports << r; });
    m_window->setExportOpener([this](const QString &path) {
        m_opened << path;
        return Result::success();
    });
    m_window->setMailLauncher([this](const QStringList &args) {
        m_mails << args;
        return FileOpener::HandOff{};
    });
    m_window->setExportFolder(m_program->path());
    // The first day is set before the holder statement opens, the report date after it, and
    // refresh must then succeed before any figure is read.
    m_window->firstDayEdit()->setDate(QDate(2024, 1, 1));
    openHolderStatement(*m_app, kOwner);
    m_window->reportDateEdit()->setDate(QDate(2024, 1, 31));
    QVERIFY(m_window->refresh());
}

void StatementWindowTest::cleanup()
{
    // Both m_window and m_prompt point into the program, so the window pointer is dropped and the
    // prompt's problems are read before the reset. The check comes last, so the program is torn
    // down even when it fails.
    m_window = nullptr;
    const QString problems = m_program->promptProblems();
    m_program.reset();
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

void StatementWindowTest::showsFiguresOfHolder()
{
    // Only the TL rows of kOwner count here. devirBorcu 100 is the December charge, tBorcu is 100
    // + 200 = 300 and tOdeme is the 150 payment, so tBakiye is 150. dBorcu 200 and dBakiye 200 -
    // 150 = 50 use the two January rows only, which are also the grid rows.
    QCOMPARE(m_window->titleLine(), kOwner);
    QCOMPARE(m_window->currencyList()->currentText(), QStringLiteral("TL"));
    QCOMPARE(m_window->typeList()->currentText(), QStringLiteral("Hepsi"));
    QCOMPARE(m_window->grid()->model()->rowCount(), 2);
    QCOMPARE(m_window->figureText("devirBorcu"), QStringLiteral("100,00"));
    QCOMPARE(m_window->figureText("devirOdeme"), QStringLiteral("0,00"));
    QCOMPARE(m_window->figureText("tBorcu"), QStringLiteral("300,00"));
    QCOMPARE(m_window->figureText("tOdeme"), QStringLiteral("150,00"));
    QCOMPARE(m_window->figureText("tBakiye"), QStringLiteral("150,00"));
    QCOMPARE(m_window->figureText("dBorcu"), QStringLiteral("200,00"));
    QCOMPARE(m_window->figureText("dBakiye"), QStringLiteral("50,00"));
}

void StatementWindowTest::currencyChoiceRefreshes()
{
    QComboBox *currency = m_window->currencyList();
    // USD is listed at an index past the first entry.
    QVERIFY(currency->findText(QStringLiteral("USD")) > 0);
    // Setting the text alone refreshes the window. Hepsi takes the January TL and USD rows (3),
    // and tBorcu becomes 100 + 200 + 40 = 340.
    currency->setCurrentText(QStringLiteral("Hepsi"));
    QCOMPARE(m_window->grid()->model()->rowCount(), 3);
    QCOMPARE(m_window->figureText("tBorcu"), QStringLiteral("340,00"));
    // Only the 2024-01-20 USD row is left, and with no USD row before the first day devirBakiye is
    // zero.
    currency->setCurrentText(QStringLiteral("USD"));
    QCOMPARE(m_window->grid()->model()->rowCount(), 1);
    QCOMPARE(m_window->figureText("devirBakiye"), QStringLiteral("0,00"));
    // The period figures read ",00" for zero.
    QCOMPARE(m_window->figureText("dOdeme"), QStringLiteral(",00"));
}

void StatementWindowTest::wholeFlatTitle()
{
    // Flat 7 takes rows of both holders. With TL still chosen, the three January TL rows are the
    // 200 charge, the 150 payment and Ayşe Kaya's 30, so tBorcu is 100 + 200 + 30 = 330.
    openFlatStatement(*m_app, 7);
    QCOMPARE(m_window->titleLine(), QStringLiteral("Tüm Daireye Ait Hareketler"));
    QCOMPARE(m_window->grid()->model()->rowCount(), 3);
    QCOMPARE(m_window->figureText("tBorcu"), QStringLiteral("330,00"));
}

void StatementWindowTest::deleteRow_data()
{
    // Each row gives the answers to the two delete questions and whether the payment should be
    // gone; only Yes followed by No deletes it.
    QTest::addColumn<Answer>("first");
    QTest::addColumn<Answer>("second");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("yes, then no: deleted") << Answer::Yes << Answer::No << true;
    QTest::newRow("no at first") << Answer::No << Answer::No << false;
    QTest::newRow("cancel at first") << Answer::Cancel << Answer::No << false;
    QTest::newRow("yes, then yes stops") << Answer::Yes << Answer::Yes << false;
    QTest::newRow("yes, then cancel stops") << Answer::Yes << Answer::Cancel << false;
}

void StatementWindowTest::deleteRow()
{
    QFETCH(Answer, first);
    QFETCH(Answer, second);
    QFETCH(bool, deleted);
    auto *model = qobject_cast<StatementModel *>(m_window->grid()->model());
    // Selects the payment's row by its cid, so deleteCurrentRow acts on that movement.
    m_window->grid()->selectRow(model->rowOfCid(m_payment));
    m_prompt->enqueue(first, QStringLiteral("Kaydı silmek istediğinize eminmisiniz?"));
    // The second question is queued only after a Yes to the first.
    if (first == Answer::Yes)
        m_prompt->enqueue(second, QStringLiteral("Silme işlemini durdurmak istermisiniz?"));
    m_window->deleteCurrentRow();
    const QString movement = QStringLiteral("SELECT COUNT(*) FROM sicilcarihar WHERE cid = ?");
    const QString income =
        QStringLiteral("SELECT COUNT(*) FROM isletgelir WHERE sicilhareketid = ?");
    // A deletion removes the movement and its isletgelir row together, leaves one grid row and
    // drops tOdeme from 150 to 0.
    QCOMPARE(count(movement, {m_payment}), deleted ? 0 : 1);
    QCOMPARE(count(income, {m_payment}), deleted ? 0 : 1);
    QCOMPARE(m_window->grid()->model()->rowCount(), deleted ? 1 : 2);
    QCOMPARE(m_window->figureText("tOdeme"),
             deleted ? QStringLiteral("0,00") : QStringLiteral("150,00"));
}

void StatementWindowTest::printoutsAndExport()
{
    // Each of the three calls passes one Report to the presenter hook, so the list holds them in
    // call order.
    m_window->runReport(StatementWindow::MovementPrintout);
    m_window->printReceipt();
    m_window->printHeadedStatement();
    QCOMPARE(m_reports.size(), 3);
    QCOMPARE(m_reports.at(0).previewTitle,
             QStringLiteral("Tolvek Rapor Önizleme - Hesap Hareket Raporu"));
    QCOMPARE(m_reports.at(0).rows.size(), 3); // the carry-over line and two movements
    QCOMPARE(m_reports.at(1).rows.size(), 1); // one charge in the period
    // The third report's first title line is the same site name the mail subject uses.
    QVERIFY(m_reports.at(2).title.constFirst().text == QStringLiteral("Deneme Sitesi"));

    // The export hands the path of the written file to the opener hook, and SheetReader then
    // parses that file.
    m_window->runReport(StatementWindow::SpreadsheetExport);
    QCOMPARE(m_opened.size(), 1);
    SheetGrid grid;
    QVERIFY(SheetReader::read(m_opened.constFirst(), grid).ok());
    QCOMPARE(grid.cell(3, 1), kOwner);
    // The totals row repeats tBorcu 300, tOdeme 150 and tBakiye 150 without decimals.
    QCOMPARE(grid.cell(11, 7), QStringLiteral("TOPLAM TUTARLAR"));
    QCOMPARE(grid.cell(11, 8), QStringLiteral("300"));
    QCOMPARE(grid.cell(11, 9), QStringLiteral("150"));
    QCOMPARE(grid.cell(11, 11), QStringLiteral("150"));
}

void StatementWindowTest::mailHandOff()
{
    // The launcher hook receives the argument list. Each value is read as the item after its flag,
    // and the address comes last.
    m_window->runReport(StatementWindow::MailEntry);
    QCOMPARE(m_mails.size(), 1);
    const QStringList args = m_mails.constFirst();
    const QString attachment = statementMailAttachmentPath();
    QCOMPARE(args.at(args.indexOf(QStringLiteral("--attach")) + 1), attachment);
    QCOMPARE(args.constLast(), QStringLiteral("ali@ornek.com"));
    QCOMPARE(args.at(args.indexOf(QStringLiteral("--subject")) + 1),
             QStringLiteral("Deneme Sitesi"));
    // 150,00 matches tBakiye of the TL statement.
    QVERIFY(args.at(args.indexOf(QStringLiteral("--body")) + 1)
                .contains(QStringLiteral("Toplam Borcunuz : 150,00")));
    QVERIFY(QFile::exists(attachment));

    // Without a mail client the user is told so.
    m_window->setMailLauncher([](const QStringList &) {
        return FileOpener::HandOff{FileOpener::Outcome::ToolMissing, {}};
    });
    // With the launcher returning ToolMissing, the window shows mailClientMissingMessage through
    // the prompt.
    m_window->runReport(StatementWindow::MailEntry);
    QCOMPARE(m_prompt->lastText(), mailClientMissingMessage());

    // The next start removes the attachment.
    AppContext next(m_prompt, QStringLiteral("next"));
    registerStatementScreens(next);
    QVERIFY(!QFile::exists(attachment));
}

void StatementWindowTest::disabledEntries()
{
    auto *list = m_window->reportList();
    // Fourteen entries, with the mail entry at index 11. Entries 1 and 2 and the first three grid
    // menu actions are checked to be enabled while the holder statement is open.
    QCOMPARE(list->count(), 14);
    QCOMPARE(list->itemText(11), QStringLiteral("Mail Olarak Gönder"));
    const QModelIndex notice = list->model()->index(2, 0);
    QVERIFY(list->model()->flags(notice) & Qt::ItemIsEnabled);
    QVERIFY(list->model()->flags(list->model()->index(1, 0)) & Qt::ItemIsEnabled);
    const auto actions = m_window->gridMenu()->actions();
    QCOMPARE(actions.at(0)->text(), QStringLiteral("Satır Sil"));
    QVERIFY(actions.at(0)->isEnabled());
    QCOMPARE(actions.at(1)->text(), QStringLiteral("Değiştir"));
    QVERIFY(actions.at(1)->isEnabled());
    QVERIFY(actions.at(2)->isEnabled());
}

void StatementWindowTest::screenshot()
{
    const QString shot = qEnvironmentVariable("STATEMENT_SHOT");
    if (shot.isEmpty())
        QSKIP("STATEMENT_SHOT not set");
    // Adds 25 more TL charges, dated 2024-01-02 to 2024-01-26, with debits 100 to 124.
    for (int i = 0; i < 25; ++i)
        add(kOwner, QDate(2024, 1, 2).addDays(i), 100 + i, 0);
    m_window->currencyList()->setCurrentText(QStringLiteral("Hepsi"));
    m_window->move(0, 0);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    // The wait lets painting finish before the external import command grabs the root window into
    // the path given by STATEMENT_SHOT.
    QTest::qWait(500);
    QProcess::execute(QStringLiteral("import"),
                      {QStringLiteral("-window"), QStringLiteral("root"), shot});
}

// QTEST_MAIN creates the application object the widgets need and runs each private slot between
// init and cleanup.
QTEST_MAIN(StatementWindowTest)
#include "tst_statementwindow.moc"
