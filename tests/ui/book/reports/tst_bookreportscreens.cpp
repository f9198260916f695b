// The report screen "Raporlama" on a small book: what "Raporu Hazırla" fills and sets
// elsewhere, the detail lists opened from it, re-typing and re-assigning through the pickers,
// the "Hareket Raporu" balances, the printouts of each print choice and the exports.
#include "ScreenTestProgram.h"
#include "TestSupport.h"
#include "book/BookScreens.h"
#include "book/ReferenceScreens.h"
#include "book/TransactionTypesWindow.h"
#include "book/TwoDateDialog.h"
#include "book/entry/BookEntryScreens.h"
#include "book/entry/BookEntryWindow.h"
#include "book/reports/BookDetailWindow.h"
#include "book/reports/BookReportScreens.h"
#include "book/reports/BookReportWindow.h"
#include "book/reports/MethodMovementsWindow.h"
#include "cash/ReferenceListWindow.h"
#include "common/DateEdit.h"
#include "common/ScriptedPrompt.h"
#include "report/ReportPagination.h"
#include "session/AppContext.h"
#include "session/MainMenu.h"
#include "spreadsheet/SheetReader.h"
#include "storage/Sql.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QtTest>
#include <memory>

using namespace dalvira;

namespace {

// kFrom and kTo bound every expected number below, and the dialog and movement header checks read
// them back as 01/03/2024 - 31/03/2024.
const QDate kFrom(2024, 3, 1);
const QDate kTo(2024, 3, 31);

} // namespace

// Each slot gets a fresh program from init, so the rows inserted there are the only data. The
// helpers drive the report window by button caption and grid text.
class BookReportScreensTest : public QObject
{
    Q_OBJECT

private:
    // Owns the running program; m_prompt and m_app point into it, so they are only valid until
    // cleanup resets it.
    std::unique_ptr<test::ScreenTestProgram> m_program;
    // Answers are queued on it before the click that asks. Cleanup fails the slot if
    // promptProblems reports anything.
    ScriptedPrompt *m_prompt = nullptr;
    AppContext *m_app = nullptr;
    BookReportWindow *m_window = nullptr;
    // Collects the reports passed to the presenter set in init, instead of showing them; each
    // printing slot expects exactly one.
    QList<Report> m_reports;

    // The database behind storage().ana(): line writes the fixture rows there and column reads
    // them back.
    QSqlDatabase db() const { return m_app->storage().ana(); }

    // Inserts one book line and returns the id from insert. The same date goes to both
    // islem_tarihi and faturatarihi, and aciklama becomes "Satır " plus the date, which is how
    // movementReportBalances recognises rows. mahsupid carries the receipt that Düzelt later hands
    // to openReceipt.
    qint64 line(const char *table, const char *typeColumn, const QString &date,
                const QVariant &type, const QString &method, double amount, int receipt)
    {
        return insert(db(), QString::fromLatin1(table),
                      {{QStringLiteral("islem_tarihi"), date},
                       {QStringLiteral("faturatarihi"), date},
                       {QString::fromLatin1(typeColumn), type},
                       {QStringLiteral("islemturu"), method},
                       {QStringLiteral("toplamtutar"), amount},
                       {QStringLiteral("aciklama"), QStringLiteral("Satır ") + date},
                       {QStringLiteral("mahsupid"), receipt}});
    }
    // Income lines go to isletgelir with their type in geliradi; the receipt defaults to 1.
    qint64 income(const QString &date, const QVariant &type, const QString &method, double amount,
                  int receipt = 1)
    {
        return line("isletgelir", "geliradi", date, type, method, amount, receipt);
    }
    // Expense lines go to isletgider with their type in masrafadi; the receipt defaults to 1.
    qint64 expense(const QString &date, const QVariant &type, const QString &method, double amount,
                   int receipt = 1)
    {
        return line("isletgider", "masrafadi", date, type, method, amount, receipt);
    }

    // Reads one column in idi order, so the list follows insert order. COALESCE turns NULL into an
    // empty string, which is why the untyped income line appears as "" in the retyping check.
    QStringList column(const char *table, const char *column)
    {
        QSqlQuery q = exec(db(), QStringLiteral("SELECT COALESCE(%1, '') FROM %2 ORDER BY idi")
                                     .arg(QString::fromLatin1(column), QString::fromLatin1(table)));
        QStringList values;
        while (q.next())
            values << q.value(0).toString();
        return values;
    }

    // Finds a button by exact caption and takes the last match if several share it. It fails the
    // running slot if no button matches or the button is disabled, so a click on a greyed button
    // cannot pass silently.
    void click(QWidget *window, const QString &caption)
    {
        QPushButton *b = nullptr;
        for (QPushButton *candidate : window->findChildren<QPushButton *>())
            if (candidate->text() == caption)
                b = candidate;
        QVERIFY2(b, qPrintable(caption));
        QVERIFY2(b->isEnabled(), qPrintable(caption));
        QTest::mouseClick(b, Qt::LeftButton);
    }

    // Returns the first row whose cell in the given column has exactly this text, or -1. Cells
    // without an item are skipped. With an empty QString it finds the row of the untyped lines,
    // whose caption cell is empty.
    int rowOf(QTableWidget *grid, const QString &text, int column = 0)
    {
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->item(r, column) && grid->item(r, column)->text() == text)
                return r;
        return -1;
    }

    // Returns the column index by header caption, or -1 if absent. In methodGrid, -1 means a
    // payment method no longer has a column.
    int columnOf(QTableWidget *grid, const QString &caption)
    {
        for (int c = 0; c < grid->columnCount(); ++c)
            if (grid->horizontalHeaderItem(c)->text() == caption)
                return c;
        return -1;
    }

    // Makes the cell current and clicks at its centre before the double click, so the window acts
    // on this cell. It fails the slot if the cell has no item.
    void doubleClick(QTableWidget *grid, int row, int col = 0)
    {
        QTableWidgetItem *item = grid->item(row, col);
        QVERIFY(item);
        grid->setCurrentItem(item);
        const QPoint at = grid->visualItemRect(item).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at); // the view wants a press first
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    }

    QString result(const QString &caption)
    {
        QLineEdit *field = m_window->resultField(caption);
        return field ? field->text() : QStringLiteral("<none>");
    }

    // Sets Virman Hariç explicitly in both directions so one data row's choice never leaks into
    // the next. Every slot that reads the grids calls this first.
    void prepareMarch(bool noTransfers = false)
    {
        m_window->setPeriod(kFrom, kTo);
        m_window->check(QStringLiteral("Virman Hariç"))->setChecked(noTransfers);
        click(m_window, QStringLiteral("Raporu Hazırla"));
    }

    // Returns the detail window for a side and grouping; the slots call it only after a command
    // has opened that window.
    BookDetailWindow *detail(BookSide side, BookDetailRequest::By by)
    {
        return m_window->detailWindow(side, by);
    }

private slots:
    // If start returns a message, the slot stops here. The rows below give March income of 605,65
    // (250,10 + 300,00 + 5,55 + 50,00 Virman) and March expense of 170,25 (120,25 + 50,00 Virman).
    // They also give carried amounts of 100,00 income and 40,00 expense.
    void init()
    {
        m_program = std::make_unique<test::ScreenTestProgram>();
        const QString failed = m_program->start();
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        m_app = &m_program->app();
        m_prompt = &m_program->prompt();

        // February is carried in; April lies after the period.
        income(QStringLiteral("2024-02-10"), QStringLiteral("Aidat"), QStringLiteral("Kasa"), 100);
        income(QStringLiteral("2024-03-05"), QStringLiteral("Aidat"), QStringLiteral("Kasa"),
               250.10, 7);
        income(QStringLiteral("2024-03-20"), QStringLiteral("Aidat"), QStringLiteral("Banka"), 300,
               8);
        income(QStringLiteral("2024-03-12"), QVariant(), QStringLiteral("Kasa"), 5.55);
        income(QStringLiteral("2024-04-02"), QStringLiteral("Aidat"), QStringLiteral("Kasa"), 999);
        income(QStringLiteral("2024-03-15"), QStringLiteral("Virman"), QStringLiteral("Banka"), 50);
        expense(QStringLiteral("2024-02-15"), QStringLiteral("Elektrik"), QStringLiteral("Kasa"),
                40);
        expense(QStringLiteral("2024-03-10"), QStringLiteral("Elektrik"), QStringLiteral("Kasa"),
                120.25);
        expense(QStringLiteral("2024-03-15"), QStringLiteral("Virman"), QStringLiteral("Kasa"), 50);
        // Adds the income type Bakım, so the type picker in retypingChangesOnlyTheListedLines has
        // a target other than Aidat.
        insert(db(), QStringLiteral("gelirtur"),
               {{QStringLiteral("kodu"), QStringLiteral("9")},
                {QStringLiteral("adi"), QStringLiteral("Bakım")}});

        // Screens must be registered before bookReportWindow, the menu, the picker and the entry
        // screens are looked up.
        m_app->registerSessionScreens();
        registerReferenceScreens(*m_app);
        registerBookScreens(*m_app);
        m_window = bookReportWindow(*m_app);
        QVERIFY(m_window);
        m_reports.clear();
        // The opener returns success so an export is not opened outside the program. Exports are
        // written under the program's own path.
        m_window->outputs().setPresenter([this](const Report &r) { m_reports << r; });
        m_window->outputs().setOpener([](const QString &) { return Result::success(); });
        m_window->outputs().setFolder(m_program->path() + QStringLiteral("/Raporlar"));
        m_window->show();
        // Clicks and double clicks below need the window on screen, so the slot waits until it is
        // exposed.
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
    }

    void cleanup()
    {
        // Prompt problems are read before reset, because reset destroys the program that owns the
        // prompt. The verify comes last so the teardown happens even when it fails.
        const QString problems = m_program->promptProblems();
        m_program.reset();
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
    }

    // The menu command must open the window and prepare it, with a period running from January 1
    // of the current year to today.
    void menuCommandPreparesThisYear()
    {
        auto *menu = m_app->screens().screen<MainMenu>(AppContext::kMainMenu);
        QVERIFY(menu);
        QVERIFY(menu->runCommand(QStringLiteral("Gelir ve Gider Raporu")));
        QVERIFY(m_window->isVisible());
        const QDate today = QDate::currentDate();
        QCOMPARE(m_window->firstField()->date(), QDate(today.year(), 1, 1));
        QCOMPARE(m_window->lastField()->date(), today);
        QVERIFY(m_window->prepared());
        QCOMPARE(m_window->summary().settings.from, QDate(today.year(), 1, 1));
    }

    // The result order matches the captions listed in prepareFillsGridsAndResults. With transfers:
    // 605,65 − 170,25 = 435,40, Devir K/Z is 100,00 − 40,00 = 60,00, and the total is 495,40.
    // Leaving out both 50,00 Virman lines gives 555,65 − 120,25, the same 435,40, because they
    // cancel.
    void prepareFillsGridsAndResults_data()
    {
        QTest::addColumn<bool>("noTransfers");
        QTest::addColumn<QStringList>("results");
        QTest::addColumn<QString>("incomeTotal");
        // The line without a type counts either way.
        QTest::newRow("with transfers")
            << false
            << QStringList{"605,65", "170,25", "100,00", "40,00", "435,40", "60,00", "495,40"}
            << "605,65";
        QTest::newRow("Virman Hariç")
            << true
            << QStringList{"555,65", "120,25", "100,00", "40,00", "435,40", "60,00", "495,40"}
            << "555,65";
    }
    void prepareFillsGridsAndResults()
    {
        QFETCH(bool, noTransfers);
        QFETCH(QStringList, results);
        QFETCH(QString, incomeTotal);
        // Devirleri Yıllık Al is checked so the end of the slot can see the choice reach both
        // entry screens.
        m_window->check(QStringLiteral("Devirleri Yıllık Al"))->setChecked(true);
        prepareMarch(noTransfers);

        QStringList shown;
        for (const char *caption :
             {"Dönem Gelirleri", "Dönem Giderleri", "Devir Gelir", "Devir Gider",
              "Dönem Kar (Zarar)", "Devir K/Z", "Toplam Kar (Zarar)"})
            shown << result(QString::fromUtf8(caption));
        QCOMPARE(shown, results);

        QTableWidget *incomeGrid = m_window->summaryGrid(BookSide::Income);
        const int last = incomeGrid->rowCount() - 1;
        QCOMPARE(incomeGrid->item(last, 0)->text(), QStringLiteral("  Toplam"));
        QCOMPARE(incomeGrid->item(last, 1)->text(), incomeTotal);
        // The March Aidat figure is 250,10 + 300,00; the February 100,00 and April 999,00 lines
        // stay out.
        QCOMPARE(incomeGrid->item(rowOf(incomeGrid, QStringLiteral("Aidat")), 1)->text(),
                 QStringLiteral("550,10"));
        // The untyped row is present either way, and the Virman row is present only when transfers
        // are included.
        QVERIFY(rowOf(incomeGrid, QString()) >= 0);
        QCOMPARE(rowOf(incomeGrid, QStringLiteral("Virman")) >= 0, !noTransfers);

        // The method table holds every line, transfers included: money on hand.
        QTableWidget *methods = m_window->methodGrid();
        const int kasa = columnOf(methods, QStringLiteral("Kasa"));
        QVERIFY(kasa >= 0);
        QStringList kasaCells;
        for (int r = 0; r < methods->rowCount(); ++r)
            kasaCells << methods->item(r, kasa)->text();
        // Reading down the Kasa column: the carried amount is 100,00 − 40,00 = 60,00. Period
        // income is 250,10 + 5,55 = 255,65, period payments are 120,25 + 50,00 = 170,25, and the
        // closing balance is 60,00 + 255,65 − 170,25 = 145,40.
        QCOMPARE(kasaCells, (QStringList{"60,00", "255,65", "170,25", "145,40"}));

        // The period goes to the two-date dialog, the yearly choice to the entry screens.
        TwoDateDialog *dialog = twoDateDialog(*m_app);
        QVERIFY(dialog);
        QCOMPARE(dialog->period().first, kFrom);
        QCOMPARE(dialog->period().last, kTo);
        for (const BookSide side : {BookSide::Income, BookSide::Expense}) {
            BookEntryWindow *entry = bookEntryWindow(*m_app, side);
            QVERIFY(entry);
            QVERIFY(entry->yearlyBox()->isChecked());
        }
    }

    // March is prepared first so an earlier result exists to be kept. Then the ends are swapped
    // and Raporu Hazırla must show TwoDatePeriod::reversedMessage.
    void reversedPeriodIsRefused()
    {
        prepareMarch();
        m_window->setPeriod(kTo, kFrom);
        click(m_window, QStringLiteral("Raporu Hazırla"));
        const ScriptedPrompt::Shown *last = m_prompt->lastShown();
        QVERIFY2(last, "no message was shown");
        QCOMPARE(last->text, TwoDatePeriod::reversedMessage());
        // What was prepared stays.
        QCOMPARE(m_window->summary().settings.from, kFrom);
        QCOMPARE(result(QStringLiteral("Dönem Gelirleri")), QStringLiteral("605,65"));
    }

    // Double-clicking a summary row opens the Type detail for that row. Aidat lists 250,10 then
    // 300,00, the untyped row lists only the 5,55 line, and the Toplam row lists all four March
    // income lines, 60565 kurus.
    void doubleClickOpensTheLinesDetail()
    {
        prepareMarch();
        QTableWidget *incomeGrid = m_window->summaryGrid(BookSide::Income);
        doubleClick(incomeGrid, rowOf(incomeGrid, QStringLiteral("Aidat")));
        BookDetailWindow *window = detail(BookSide::Income, BookDetailRequest::By::Type);
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->windowTitle(), QStringLiteral("Raporlama - Gelir Detay"));
        QCOMPARE(window->grid()->rowCount(), 2);
        QCOMPARE(window->grid()->item(0, 4)->text(), QStringLiteral("250,10"));
        QCOMPARE(window->grid()->item(1, 4)->text(), QStringLiteral("300,00"));

        // The empty type lists the lines without one; the total line every line.
        doubleClick(incomeGrid, rowOf(incomeGrid, QString()));
        QCOMPARE(window->lines().size(), 1);
        QCOMPARE(window->lines().first().amount, Money::fromKurus(555));
        doubleClick(incomeGrid, incomeGrid->rowCount() - 1);
        QCOMPARE(window->lines().size(), 4);
        QCOMPARE(bookLinesTotal(window->lines()), Money::fromKurus(60565));
        // Every line of many types is not re-typed at once.
        QVERIFY(!window->button(QStringLiteral("degistir"))->isEnabled());
    }

    // The detail is reopened through Gelir Detay after each change to openReceipt, and Düzelt is
    // read after that reopening. Row 1 is the 300,00 line inserted with receipt 8, so 8 must reach
    // the callback.
    void editOpensTheReceiptOnlyWithTheEntryScreen()
    {
        prepareMarch();
        QTableWidget *incomeGrid = m_window->summaryGrid(BookSide::Income);
        incomeGrid->setCurrentCell(rowOf(incomeGrid, QStringLiteral("Aidat")), 0);
        click(m_window, QStringLiteral("Gelir Detay"));
        BookDetailWindow *window = detail(BookSide::Income, BookDetailRequest::By::Type);
        // The program opens the entry screen; without it the command is off.
        QVERIFY(window->openReceipt);
        window->openReceipt = nullptr;
        click(m_window, QStringLiteral("Gelir Detay"));
        QVERIFY(!window->button(QStringLiteral("Düzelt"))->isEnabled());

        QList<QPair<BookSide, qint64>> opened;
        window->openReceipt = [&](BookSide side, qint64 receipt) {
            opened << qMakePair(side, receipt);
        };
        click(m_window, QStringLiteral("Gelir Detay"));
        window->grid()->setCurrentCell(1, 0);
        click(window, QStringLiteral("Düzelt"));
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.first().second, qint64(8));
    }

    // The first run answers No to the confirmation, and the picker must not appear. The second run
    // answers Yes, and the picker opens with GelirDetay recorded as its caller. Bakım is looked up
    // in column 1 of typeList.
    void retypingChangesOnlyTheListedLines()
    {
        prepareMarch();
        QTableWidget *incomeGrid = m_window->summaryGrid(BookSide::Income);
        incomeGrid->setCurrentCell(rowOf(incomeGrid, QStringLiteral("Aidat")), 0);
        click(m_window, QStringLiteral("Gelir Detay"));
        BookDetailWindow *window = detail(BookSide::Income, BookDetailRequest::By::Type);

        // No ends it before the picker.
        m_prompt->enqueue(Answer::No, QStringLiteral("\"Gelir İşlem Türüne\" ait kayıtlar"));
        click(window, QStringLiteral("Bu Gelir Türünü Değiştir"));
        auto *types =
            m_app->screens().screen<TransactionTypesWindow>(TransactionTypesWindow::kName);
        QVERIFY(!types || !types->isVisible());

        m_prompt->enqueue(Answer::Yes, QStringLiteral("Devam edilsin mi?"));
        click(window, QStringLiteral("Bu Gelir Türünü Değiştir"));
        types = m_app->screens().screen<TransactionTypesWindow>(TransactionTypesWindow::kName);
        QVERIFY(types && types->isVisible());
        QCOMPARE(m_app->session().typePickerCaller, QStringLiteral("GelirDetay"));
        const int row = rowOf(types->typeList(), QStringLiteral("Bakım"), 1);
        QVERIFY(row >= 0);
        types->typeList()->selectRow(row);
        // The picker's own question names the old and the new type.
        m_prompt->enqueue(Answer::Yes, QStringLiteral("\"Aidat\""));
        click(types, QStringLiteral("SEÇ"));

        // Only the two March Aidat lines, idi 2 and 3, become Bakım. The February and April Aidat
        // lines, the untyped line, Virman and every expense keep their type.
        QCOMPARE(column("isletgelir", "geliradi"),
                 (QStringList{"Aidat", "Bakım", "Bakım", "", "Aidat", "Virman"}));
        QCOMPARE(column("isletgider", "masrafadi"),
                 (QStringList{"Elektrik", "Elektrik", "Virman"}));
        // The report was prepared again, and the detail lists what is left of the type.
        QCOMPARE(incomeGrid->item(rowOf(incomeGrid, QStringLiteral("Bakım")), 1)->text(),
                 QStringLiteral("550,10"));
        // With both March Aidat lines moved, Aidat leaves the grid, and the open Aidat detail has
        // no rows left.
        QCOMPARE(rowOf(incomeGrid, QStringLiteral("Aidat")), -1);
        QCOMPARE(window->grid()->rowCount(), 0);
    }

    // Row 0 of the Banka column chooses Banka for Tahsilat Detay; its lines are the March 300,00
    // Aidat and the 50,00 Virman.
    void methodReassignMovesOnlyTheListedLines()
    {
        prepareMarch();
        QTableWidget *methods = m_window->methodGrid();
        methods->setCurrentCell(0, columnOf(methods, QStringLiteral("Banka")));
        click(m_window, QStringLiteral("Tahsilat Detay"));
        BookDetailWindow *window = detail(BookSide::Income, BookDetailRequest::By::Method);
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->windowTitle(), QStringLiteral("Raporlama - Tahsilat Şekli Detay"));
        QCOMPARE(window->lines().size(), 2);

        m_prompt->enqueue(Answer::Yes, QStringLiteral("bu \"Banka\" ait kayıtlar\n\rçıkacak "
                                                      "ekranda tanımlayacağınız ödeme şekli"));
        click(window, QStringLiteral("Bu Tahsilat Şeklini Değiştir"));
        auto *list =
            m_app->screens().screen<ReferenceListWindow>(ReferenceListWindow::kMethodsName);
        QVERIFY(list && list->isVisible());
        list->listView()->setCurrentRow(0); // Kasa
        m_prompt->enqueue(Answer::Yes, QStringLiteral("\"Kasa\""));
        // Those two lines were the only Banka income, so afterwards every isletgelir line reads
        // Kasa and the Banka column disappears from methodGrid.
        QVERIFY(list->reassignToSelected());
        QCOMPARE(column("isletgelir", "islemturu"),
                 (QStringList{"Kasa", "Kasa", "Kasa", "Kasa", "Kasa", "Kasa"}));
        QCOMPARE(columnOf(methods, QStringLiteral("Banka")), -1);
    }

    // Double-clicking row 1 of the Kasa column opens the Kasa movements. The running balance
    // starts at 60,00, then goes +250,10 = 310,10, −120,25 = 189,85, +5,55 = 195,40 and −50,00
    // Virman = 145,40. Column 4 holds the text and column 7 the balance.
    void movementReportBalances()
    {
        prepareMarch();
        QTableWidget *methods = m_window->methodGrid();
        const int kasa = columnOf(methods, QStringLiteral("Kasa"));
        doubleClick(methods, 1, kasa);
        MethodMovementsWindow *window = m_window->movementsWindow();
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->headingText(), QStringLiteral("Kasa"));
        QCOMPARE(window->periodText(), QStringLiteral("Rapor Tarihi: 01/03/2024 - 31/03/2024"));
        QTableWidget *grid = window->grid();
        QStringList balances;
        for (int r = 0; r < grid->rowCount(); ++r)
            balances << grid->item(r, 4)->text() + QLatin1Char('|') + grid->item(r, 7)->text();
        QCOMPARE(balances, (QStringList{"DÖNEM BAŞI|60,00", "Satır 2024-03-05|310,10",
                                        "Satır 2024-03-10|189,85", "Satır 2024-03-12|195,40",
                                        "Satır 2024-03-15|145,40", "|", "TOPLAM TUTAR|145,40"}));
        // Row 6 is the total line: 255,65 in the income column 5 and 170,25 in the payment column
        // 6. The Banka Virman line never appears here.
        QCOMPARE(grid->item(6, 5)->text(), QStringLiteral("255,65"));
        QCOMPARE(grid->item(6, 6)->text(), QStringLiteral("170,25"));

        // The movements window has its own outputs, so it needs its own presenter for its printout
        // to land in m_reports.
        window->outputs().setPresenter([this](const Report &r) { m_reports << r; });
        click(window, QStringLiteral("Yazdır"));
        QCOMPARE(m_reports.size(), 1);
        QCOMPARE(m_reports.first().text(QStringLiteral("Method")),
                 QStringLiteral("Ödeme Aracı: Kasa"));
    }

    // Detay Yazdır on the Elektrik row prints a single row, the 120,25 March line, headed
    // Elektrik.
    void contextMenusRunTheirCommands()
    {
        prepareMarch();
        QTableWidget *expenseGrid = m_window->summaryGrid(BookSide::Expense);
        expenseGrid->setCurrentCell(rowOf(expenseGrid, QStringLiteral("Elektrik")), 0);
        QAction *print = m_window->popupAction(expenseGrid, QStringLiteral("Detay Yazdır"));
        QVERIFY(print);
        print->trigger();
        QCOMPARE(m_reports.size(), 1);
        QCOMPARE(m_reports.first().text(QStringLiteral("Heading")), QStringLiteral("Elektrik"));
        QCOMPARE(m_reports.first().rows.size(), 1);

        QTableWidget *methods = m_window->methodGrid();
        methods->setCurrentCell(0, columnOf(methods, QStringLiteral("Kasa")));
        QAction *payments = m_window->popupAction(methods, QStringLiteral("Ödeme Detay Göster"));
        QVERIFY(payments);
        payments->trigger();
        BookDetailWindow *window = detail(BookSide::Expense, BookDetailRequest::By::Method);
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->windowTitle(), QStringLiteral("Raporlama - Ödeme Şekli Detay"));
        // The period's Kasa expenses, transfers too: the table's "Ödeme" cell.
        QCOMPARE(bookLinesTotal(window->lines()), Money::fromKurus(17025));
    }

    // The choice values are printChoice indexes, and the totals are in kurus. Gider Özet with
    // carried amounts is 170,25 + 40,00 = 210,25, and Gelir Özet for the period only is 605,65.
    // Gelir Detay with carried amounts is 605,65 + 100,00 = 705,65, and Gider Detay for the period
    // only is 170,25.
    void printChoices_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<bool>("printCarried");
        QTest::addColumn<QString>("title");
        QTest::addColumn<qint64>("total");
        QTest::newRow("Gider Özet Tablosu")
            << 0 << true << "GİDERLER ( 01/03/2024 - 31/03/2024 )" << qint64(21025);
        QTest::newRow("Gelir Özet Tablosu, period only")
            << 1 << false << "GELİRLER ( 01/03/2024 - 31/03/2024 )" << qint64(60565);
        QTest::newRow("Gelir Detay Raporu with carried")
            << 3 << true << "GELİRLER ( 01/03/2024 - 31/03/2024 )" << qint64(70565);
        QTest::newRow("Gider Detay Raporu, period only")
            << 4 << false << "GİDERLER ( 01/03/2024 - 31/03/2024 )" << qint64(17025);
    }
    // Raporu Hazırla is never pressed here, so Yazdır alone must build the report from the set
    // period. The title is taken from Title, or from Heading when Title is empty.
    void printChoices()
    {
        QFETCH(int, choice);
        QFETCH(bool, printCarried);
        QFETCH(QString, title);
        QFETCH(qint64, total);
        m_window->setPeriod(kFrom, kTo);
        m_window->printChoice()->setCurrentIndex(choice);
        m_window->check(QStringLiteral("Devirleri yazdır"))->setChecked(printCarried);
        click(m_window, QStringLiteral("Yazdır"));
        QCOMPARE(m_reports.size(), 1);
        const Report &report = m_reports.first();
        const QString shownTitle = report.text(QStringLiteral("Title")).isEmpty()
                                       ? report.text(QStringLiteral("Heading"))
                                       : report.text(QStringLiteral("Title"));
        QCOMPARE(shownTitle, title);
        // The last amount printed: the summary's last line, or the list's total with what it
        // brought forward.
        if (report.summary.rows.isEmpty()) {
            // With no summary rows, the amounts are paginated with ReportMetrics::uniform(5) and
            // every page's grandTotals are added together.
            const ReportPagination pages = paginate(report, ReportMetrics::uniform(5));
            Money sum;
            for (const Money &m : pages.grandTotals)
                sum += m;
            QCOMPARE(sum.kurus(), total);
        } else {
            // In summary reports the total is value 1 of the last summary row.
            QCOMPARE(report.summary.rows.last().values.at(1).amount().kurus(), total);
        }
    }

    // Choice 5 writes a spreadsheet, which is read back from lastExportPath; row 4, column 1 holds
    // the period heading.
    void exports()
    {
        prepareMarch();
        m_window->printChoice()->setCurrentIndex(5);
        click(m_window, QStringLiteral("Yazdır"));
        SheetGrid sheet;
        QVERIFY(SheetReader::read(m_window->outputs().lastExportPath(), sheet));
        QCOMPARE(sheet.cell(4, 1),
                 QStringLiteral("01.03.2024-31.03.2024 Tarihleri Arası Gelir-Gider Özet Tablosu"));

        QTableWidget *expenseGrid = m_window->summaryGrid(BookSide::Expense);
        expenseGrid->setCurrentCell(rowOf(expenseGrid, QStringLiteral("Elektrik")), 0);
        click(m_window, QStringLiteral("Gider Detay"));
        BookDetailWindow *window = detail(BookSide::Expense, BookDetailRequest::By::Type);
        // The detail window has its own outputs, so the opener and folder are set on it before
        // pressing Excel.
        window->outputs().setOpener([](const QString &) { return Result::success(); });
        window->outputs().setFolder(m_program->path() + QStringLiteral("/Raporlar"));
        click(window, QStringLiteral("Excel"));
        SheetGrid list;
        QVERIFY(SheetReader::read(window->outputs().lastExportPath(), list));
        QCOMPARE(list.cell(2, 1), QStringLiteral("Giderler"));
        // The Elektrik detail holds the single 120,25 line in row 4, column 5, and the total row 6
        // repeats that amount.
        QCOMPARE(list.cell(4, 5), QStringLiteral("120,25"));
        QCOMPARE(list.cell(6, 4), QStringLiteral("TOPLAM TUTARLAR"));
        QCOMPARE(list.cell(6, 5), QStringLiteral("120,25"));
    }
};

// QTEST_MAIN runs every private slot, calling init before and cleanup after each one. The moc
// include is needed because a Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(BookReportScreensTest)
#include "tst_bookreportscreens.moc"
