/*
 * Drives the income and expense book entry windows through Qt Test the way a user does: keys into
 * the grid's cell editor, menu actions and buttons, picker screens and the two-date dialog. Each
 * test then checks grid cells, total fields and rows in the database. init builds a fresh
 * ScreenTestProgram for every test, seeds one income type and one flat whose owner and resident
 * differ, registers the screens and runs OdemeSekliAyarla. Questions the window asks are answered
 * ahead of time by queueing an answer with the expected text on the ScriptedPrompt, so the queue
 * order must match the order in which the window asks. Reports are caught through showReport
 * callbacks instead of being shown, and cleanup fails the test if the prompt recorded any problem.
 */
#include "ScreenTestProgram.h"
#include "TestSupport.h"
#include "balances/BalanceListWindow.h"
#include "balances/BalanceScreens.h"
#include "book/BookScreens.h"
#include "book/ReferenceScreens.h"
#include "book/StockTypesWindow.h"
#include "book/TransactionTypesWindow.h"
#include "book/TwoDateDialog.h"
#include "book/entry/BookEntryScreens.h"
#include "book/entry/BookEntryWindow.h"
#include "book/entry/BookGridModel.h"
#include "book/entry/ReceiptListWindow.h"
#include "cash/MethodLists.h"
#include "common/DateEdit.h"
#include "common/ScriptedPrompt.h"
#include "flats/FlatListScreens.h"
#include "flats/FlatRegister.h"
#include "ledger/StatementScreens.h"
#include "report/Report.h"
#include "report/ReportRenderer.h"
#include "session/AppContext.h"
#include "storage/Sql.h"
#include "suppliers/cards/SupplierCardScreens.h"
#include "suppliers/cards/SupplierCardWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QtTest>

using namespace dalvira;

namespace {

// The cell editor open on the grid, or the grid itself: where the user's next key lands.
QWidget *keyTarget(QTableView *view)
{
    // An editor is found by its object name, and only a visible one counts; with none open, the
    // view takes the key. typeText asks again for every key because one key can open an editor
    // that the following keys must reach.
    const auto editors =
        view->findChildren<QWidget *>(QLatin1String(BookGridDelegate::kEditorName));
    for (QWidget *editor : editors)
        if (editor->isVisible())
            return editor;
    return view;
}

// Types into the grid key by key, as the user does.
void typeText(QTableView *view, const QString &text)
{
    // Each character is sent as Key_unknown carrying only its text, so whatever filter a column
    // applies acts on the character itself, as with a real keyboard.
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, keyTarget(view), Qt::Key_unknown, QString(ch),
                            Qt::NoModifier);
}

// Enter after each cell text.
void typeCells(QTableView *view, const QStringList &cells)
{
    // Cells are given in Enter order from the current cell. An empty string only presses Enter,
    // which passes over that column untouched.
    for (const QString &text : cells) {
        typeText(view, text);
        QTest::keyClick(keyTarget(view), Qt::Key_Return);
    }
}

} // namespace

// Each private slot is one Qt Test function. init and cleanup run around every one of them, so no
// test sees data or screens left by another.
class BookEntryWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void memberPaymentTypedAndDeleted();
    void escapeKeepsWhatWasTyped();
    void periodLoadAndPrinting();
    void expenseStockLineThroughThePicker();
    void supplierLinesTypedAndPicked();
    void receiptListOpensAReceipt();

private:
    // Runs a scalar query on the ana database and reads it as an int; every COUNT(*) check below
    // goes through it.
    int count(const QString &sql, const QVariantList &params = {}) const
    {
        return scalar(m_app->storage().ana(), sql, params).toInt();
    }
    // Writes a one-line receipt straight through BookStore, bypassing the window. The line has
    // type Aidat, method Kasa, and the same document and record date.
    void storeLine(BookSide side, const QDate &date, double amount, qint64 receipt);
    BookEntryWindow *window(BookSide side) const { return bookEntryWindow(*m_app, side); }

    // m_program owns the whole application. m_prompt and m_app point into it and are only valid
    // until cleanup resets it.
    std::unique_ptr<test::ScreenTestProgram> m_program;
    ScriptedPrompt *m_prompt = nullptr;
    AppContext *m_app = nullptr;
};

void BookEntryWindowTest::init()
{
    m_program = std::make_unique<test::ScreenTestProgram>();
    // start reports failure as text; an empty string means the program came up.
    const QString failed = m_program->start();
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    m_app = &m_program->app();
    m_prompt = &m_program->prompt();

    const QSqlDatabase db = m_app->storage().ana();
    insert(db, QStringLiteral("gelirtur"), {{"kodu", "01"}, {"adi", QStringLiteral("Aidat")}});
    FlatRecord flat;
    flat.set("sicil_kodu", 7);
    flat.set("adi", QStringLiteral("Ayşe"));
    flat.set("soyadi", QStringLiteral("Işık"));
    flat.set("oturan_adi", QStringLiteral("Ömer"));
    flat.set("oturan_soyadi", QStringLiteral("Çelik"));
    flat.set("blok", QStringLiteral("B"));
    flat.set("dairesi", QStringLiteral("12"));
    QVERIFY(FlatRegister(db).save(flat));

    // Every screen the tests reach is registered before window() is checked, so a missing
    // registration fails here rather than midway through a test.
    registerReferenceScreens(*m_app);
    registerBookScreens(*m_app);
    registerFlatListScreens(*m_app);
    registerStatementScreens(*m_app);
    registerBalanceScreens(*m_app);
    registerSupplierCardScreens(*m_app);
    QVERIFY(window(BookSide::Income));
    QVERIFY(window(BookSide::Expense));
    OdemeSekliAyarla(*m_app); // as entering the site does, once the screens are made
}

void BookEntryWindowTest::cleanup()
{
    // The problems are read before the reset because the prompt belongs to the program. They are
    // checked after it, so the program is torn down even when the check fails and returns early.
    const QString problems = m_program->promptProblems();
    m_program.reset();
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

void BookEntryWindowTest::storeLine(BookSide side, const QDate &date, double amount, qint64 receipt)
{
    BookLine l;
    l.documentDate = date;
    l.recordDate = date;
    l.amount = Money::fromDouble(amount);
    l.type = QStringLiteral("Aidat");
    l.paymentMethod = QStringLiteral("Kasa");
    QList<BookLine> lines{l};
    // QVERIFY in a void helper returns only from the helper, so the calling test goes on after a
    // failed save and fails on its own later checks.
    QVERIFY(BookStore(m_app->storage().ana(), side).save(receipt, date, lines));
}

void BookEntryWindowTest::memberPaymentTypedAndDeleted()
{
    BookEntryWindow *w = window(BookSide::Income);
    w->openNew();
    QVERIFY(w->isVisible());
    QVERIFY(w->heading()->text().startsWith(QStringLiteral("Gelir Fiş Girişi ")));
    // Starting at the document date lines typeCells up with the Enter order. 0503 is read as day
    // 05 of month 03, with the year taken from the receipt date, giving 05.03. plus that year.
    w->setCurrentCell(BookGrid::kFirstDataRow, BookGrid::DocumentDateColumn);

    // Owner and resident differ: the lookup on reaching the name asks which one pays.
    m_prompt->enqueue(Answer::Yes, QStringLiteral("Daire Sahibi Ayşe Işık adına"));
    typeCells(w->grid(), {QStringLiteral("0503"), QStringLiteral("M-12"), QString(),
                          QStringLiteral("Mart aidatı"), QString(), QString(),
                          QStringLiteral("1250"), QStringLiteral("7")});
    // No answer left in the queue proves the owner-or-resident question was actually asked while
    // typing.
    QCOMPARE(m_prompt->pendingAnswers(), 0);
    const BookGrid &grid = w->entry().grid();
    const int row = BookGrid::kFirstDataRow;
    const QString year = QString::number(w->entry().receiptDate().year());
    QCOMPARE(grid.cell(row, BookGrid::DocumentDateColumn), QStringLiteral("05.03.") + year);
    // The record date took the document date.
    QCOMPARE(grid.cell(row, BookGrid::RecordDateColumn), QStringLiteral("05.03.") + year);
    QCOMPARE(grid.cell(row, BookGrid::TypeColumn), QStringLiteral("Aidat"));
    // The typed 1250 is shown with a dot for thousands and a comma for the decimals: 1.250,00.
    QCOMPARE(grid.cell(row, BookGrid::AmountColumn), QStringLiteral("1.250,00"));
    // The name is the owner's because Yes was given to the question naming the owner.
    QCOMPARE(grid.cell(row, BookGrid::NameColumn), QStringLiteral("Ayşe Işık"));
    QCOMPARE(grid.cell(row, BookGrid::MarkerColumn), BookGrid::kMemberMarker);
    QVERIFY(w->hasUnsavedLines());
    QCOMPARE(w->receiptTotalField()->text(), QStringLiteral("1.250,00"));

    // A receipt dated 1 January would have the line after it: keep the receipt date late.
    w->receiptDateField()->setDate(QDate(w->entry().receiptDate().year(), 12, 31));
    m_prompt->enqueue(Answer::Yes, BookEntry::saveQuestion());
    // The test expects this second question only when 31 December of the receipt year is still
    // ahead of today, so it queues the answer only in that case.
    if (QDate(w->entry().receiptDate().year(), 12, 31) > QDate::currentDate())
        m_prompt->enqueue(Answer::Yes, QStringLiteral("Devam edilsin mi?"));
    QVERIFY(w->save());
    QVERIFY(!w->hasUnsavedLines());
    // The first receipt saved in an empty database is numbered 1.
    QCOMPARE(w->receiptField()->text(), QStringLiteral("1"));
    // Amounts are compared through kurus(), so 1.250,00 appears as 125000. mahsupid is matched
    // against receipt number 1.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM isletgelir WHERE uye_sicil_kodu = 7 AND "
                                  "kurus(toplamtutar) = 125000 AND mahsupid = 1")),
             1);
    // The member's account gets exactly one movement with the same amount, under the owner's name.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM sicilcarihar WHERE sicil_kodu = 7 AND "
                                  "adi_soyadi = ? AND kurus(alacak) = 125000"),
                   {QStringLiteral("Ayşe Işık")}),
             1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM sicilcarihar")), 1);
    // After saving, the line carries a key in the grid. The next save is expected to leave both
    // tables at one row each.
    QVERIFY(!grid.cell(row, BookGrid::KeyColumn).isEmpty());

    // Saving again writes nothing twice.
    m_prompt->enqueue(Answer::Yes, BookEntry::saveQuestion());
    if (QDate(w->entry().receiptDate().year(), 12, 31) > QDate::currentDate())
        m_prompt->enqueue(Answer::Yes, QStringLiteral("Devam edilsin mi?"));
    QVERIFY(w->save());
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM sicilcarihar")), 1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM isletgelir")), 1);

    // F11: the member's balances by type as of the receipt date, while the balance list's
    // report date is the receipt's; hiding the screen gives the list its date back.
    BalanceListWindow *balances = balanceListWindow(*m_app);
    QVERIFY(balances);
    // A date far from any receipt date, so that restoring it on hide can be told apart from the
    // receipt date.
    const QDate listDate(2020, 6, 30);
    balances->setReportDate(listDate);
    // The action needs a member on the current row, so the cursor is placed on the saved line.
    w->setCurrentCell(row, BookGrid::TypeColumn);
    w->action(QStringLiteral("Üyenin Borcuna Bak"))->trigger();
    QVERIFY(w->balancePanel()->isVisible());
    QCOMPARE(balances->reportDate(), w->entry().receiptDate());
    QCOMPARE(w->balancePanel()->rowCount(), 1);
    QCOMPARE(w->balancePanel()->item(0, 0)->text(), QStringLiteral("Aidat"));
    QCOMPARE(w->balancePanel()->item(0, 3)->text(), QStringLiteral("1.250,00"));
    // The balance panel shows the charged 1.250,00 in column 3 and the member's resulting balance,
    // -1.250,00, in column 4.
    QCOMPARE(w->balancePanel()->item(0, 4)->text(), QStringLiteral("-1.250,00"));
    // F12: the member's statement.
    w->action(QStringLiteral("Üyenin Cari Hareketine Bak"))->trigger();
    StatementWindow *statement = statementWindow(*m_app);
    QVERIFY(statement && statement->isVisible());
    statement->hide();
    w->hide();
    QVERIFY(!w->balancePanel()->isVisible());
    // Hiding the entry window also hid the balance panel and handed the list back its own date.
    QCOMPARE(balances->reportDate(), listDate);
    w->openNew(); // nothing unsaved: the receipt is emptied
    QCOMPARE(w->receiptField()->text(), QString());
    // Receipt 1 is reopened so the checks below run against the stored line.
    QVERIFY(w->openReceipt(1));

    // Both need a member on the row.
    w->setCurrentCell(row + 1, BookGrid::TypeColumn);
    w->action(QStringLiteral("Üyenin Borcuna Bak"))->trigger();
    QVERIFY(m_prompt->lastShown());
    QCOMPARE(m_prompt->lastText(), BookEntryWindow::memberNeededMessage());

    // The collection receipt of the row's document, on the chosen paper; a row without a
    // member is refused with the screen's message.
    QList<Report> receipts;
    // Reports are collected instead of shown; the lambda holds receipts by reference and is only
    // used within this test.
    w->showReport = [&receipts](const Report &report) { receipts << report; };
    // Clearing the prompt lets lastShown answer for this action alone.
    m_prompt->clear();
    w->action(QStringLiteral("Tahsilat Makbuzu Bas"))->trigger();
    QVERIFY(m_prompt->lastShown());
    QCOMPARE(m_prompt->lastText(),
             QStringLiteral("Makbuz dökümü için üyenin olduğu satır seçilmelidir!"));
    QVERIFY(receipts.isEmpty());
    w->setCurrentCell(row, BookGrid::DescriptionColumn);
    // The paper is chosen before printing. The pages are joined below so the checks hold whichever
    // page each text falls on.
    w->paperChoice()->setCurrentText(QStringLiteral("A4-2"));
    // This time the button is clicked rather than the action triggered; both are expected to print
    // the same receipt.
    QTest::mouseClick(w->button(QStringLiteral("Tahsilat Makbuzu")), Qt::LeftButton);
    QCOMPARE(receipts.size(), 1);
    const ReportRenderer renderer(receipts.first());
    QString receiptText;
    for (int i = 0; i < renderer.pageCount(); ++i)
        receiptText += renderer.pageText(i);
    QVERIFY(receiptText.contains(QStringLiteral("TAHSİLAT MAKBUZU")));
    QVERIFY(receiptText.contains(QStringLiteral("SURET")));
    QVERIFY(receiptText.contains(QStringLiteral("M-12")));
    QVERIFY(receiptText.contains(QStringLiteral("1.250,00")));

    // Shift+Del with No keeps the line, with Yes takes the line and its movement.
    w->setCurrentCell(row, BookGrid::DescriptionColumn);
    // The question text carries 1; the queued answer only matches if the window asks with that
    // same text.
    m_prompt->enqueue(Answer::No, BookEntry::deleteQuestion(1));
    w->action(QStringLiteral("Satır Sil"))->trigger();
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM isletgelir")), 1);
    m_prompt->enqueue(Answer::Yes, BookEntry::deleteQuestion(1));
    w->action(QStringLiteral("Satır Sil"))->trigger();
    // Yes removes the income line and its member movement together, and the grid row and total are
    // emptied.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM isletgelir")), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM sicilcarihar")), 0);
    QVERIFY(grid.cell(row, BookGrid::AmountColumn).isEmpty());
    QCOMPARE(w->receiptTotalField()->text(), QStringLiteral("0,00"));
}

void BookEntryWindowTest::escapeKeepsWhatWasTyped()
{
    BookEntryWindow *w = window(BookSide::Income);
    w->openNew();
    const int row = BookGrid::kFirstDataRow;
    w->setCurrentCell(row, BookGrid::DescriptionColumn);
    typeText(w->grid(), QStringLiteral("Su"));
    // Escape after typing keeps the typed text in the cell rather than restoring the old value.
    QTest::keyClick(keyTarget(w->grid()), Qt::Key_Escape);
    QCOMPARE(w->entry().grid().cell(row, BookGrid::DescriptionColumn), QStringLiteral("Su"));
    // Keys a column does not take never reach the cell: letters in the flat number.
    w->setCurrentCell(row, BookGrid::PartyColumn);
    typeText(w->grid(), QStringLiteral("1a2"));
    QTest::keyClick(keyTarget(w->grid()), Qt::Key_Escape);
    // The letter was filtered out on the way in, so 1a2 left 12.
    QCOMPARE(w->entry().grid().cell(row, BookGrid::PartyColumn), QStringLiteral("12"));
    // Menu opening asks before the typed lines go; No keeps them.
    w->hide();
    m_prompt->enqueue(Answer::No, BookEntryWindow::dropUnsavedQuestion());
    w->openNew();
    QCOMPARE(w->entry().grid().cell(row, BookGrid::DescriptionColumn), QStringLiteral("Su"));
}

void BookEntryWindowTest::periodLoadAndPrinting()
{
    // Three stored lines: 100 on receipt 1 in January, and 40,50 plus 9,50 on receipt 2 in
    // February, 150,00 in all.
    storeLine(BookSide::Income, QDate(2025, 1, 20), 100, 1);
    storeLine(BookSide::Income, QDate(2025, 2, 10), 40.5, 2);
    storeLine(BookSide::Income, QDate(2025, 2, 11), 9.5, 2);
    BookEntryWindow *w = window(BookSide::Income);
    w->openNew();
    // A new, empty receipt brings forward every stored line: 100 + 40,50 + 9,50 = 150,00.
    QCOMPARE(w->broughtForwardField()->text(), QStringLiteral("150,00"));
    QCOMPARE(w->entry().grid().cell(BookGrid::kBroughtForwardRow, BookGrid::TypeColumn),
             QStringLiteral("NAKLİ YEKÜN"));
    // The brought-forward settings count again as soon as they change.
    w->receiptDateField()->setDate(QDate(2025, 12, 31));
    // editingFinished is emitted by the test after each setDate, as the user leaving the field
    // would.
    emit w->receiptDateField()->editingFinished();
    // With the yearly box on and a receipt date in 2025, all three 2025 lines still count.
    w->yearlyBox()->setChecked(true);
    QCOMPARE(w->broughtForwardField()->text(), QStringLiteral("150,00"));
    w->receiptDateField()->setDate(QDate(2026, 1, 5));
    emit w->receiptDateField()->editingFinished();
    QCOMPARE(w->broughtForwardField()->text(), QStringLiteral(",00"));
    w->yearlyBox()->setChecked(false);
    // With yearly off and a start date of 1 February, only the February lines count: 40,50 + 9,50
    // = 50,00. The empty receipt adds nothing, so the general total is 50,00 as well.
    w->startField()->setDate(QDate(2025, 2, 1));
    emit w->startField()->editingFinished();
    QCOMPARE(w->broughtForwardField()->text(), QStringLiteral("50,00"));
    QCOMPARE(w->generalTotalField()->text(), QStringLiteral("50,00"));
    // The start date is moved far back so it does not narrow the period load that follows.
    w->startField()->setDate(QDate(2001, 1, 1));
    emit w->startField()->editingFinished();

    w->openTwoDates();
    TwoDateDialog *dialog = twoDateDialog(*m_app);
    QVERIFY(dialog && dialog->isVisible());
    QCOMPARE(dialog->tag(), TwoDateDialog::kIncomeTag);
    dialog->setPeriod(QDate(2025, 2, 1), QDate(2025, 2, 28));
    // kAll takes every payment method.
    dialog->setMethod(TwoDatePeriod::kAll);
    QVERIFY(dialog->run());
    QCOMPARE(w->entry().mode(), BookEntry::Mode::Period);
    QCOMPARE(w->entry().grid().cell(BookGrid::kBroughtForwardRow, BookGrid::TypeColumn),
             QStringLiteral("01.02.2025 TARİHİ ÖNCESİ"));
    // Only the 100 from January falls before 1 February, the two February lines make the 50,00
    // receipt total, and the general total is their sum, 150,00.
    QCOMPARE(w->broughtForwardField()->text(), QStringLiteral("100,00"));
    QCOMPARE(w->receiptTotalField()->text(), QStringLiteral("50,00"));
    QCOMPARE(w->generalTotalField()->text(), QStringLiteral("150,00"));
    QCOMPARE(w->model()->rowCount(), BookGrid::kMinimumRows - 1); // no heading row
    // Row 1 holds the first February line.
    QCOMPARE(w->model()->index(1, BookGrid::AmountColumn).data().toString(),
             QStringLiteral("40,50"));

    // Printing reloads the period: a typed change is dropped only with the user's word.
    QList<QString> titles;
    w->showReport = [&titles](const Report &report) {
        titles << report.text(QStringLiteral("Title"));
    };
    const QModelIndex amount = w->model()->index(1, BookGrid::AmountColumn);
    // A change typed through the model marks the window as holding unsaved lines.
    QVERIFY(w->model()->setData(amount, QStringLiteral("99")));
    QVERIFY(w->hasUnsavedLines());
    m_prompt->enqueue(Answer::No, BookEntryWindow::dropUnsavedQuestion());
    // With No, print returns false, no report is made and the typed 99 stays in the cell.
    QVERIFY(!w->print());
    QVERIFY(titles.isEmpty());
    QCOMPARE(amount.data().toString(), QStringLiteral("99"));
    m_prompt->enqueue(Answer::Yes, BookEntryWindow::dropUnsavedQuestion());
    // With Yes, the period is loaded again before printing, so the stored 40,50 returns and
    // nothing is left unsaved.
    QVERIFY(w->print());
    QCOMPARE(titles,
             QList<QString>{QStringLiteral("01.02.2025 - 28.02.2025 TARİHLERİ ARASI GELİRLER")});
    QCOMPARE(w->model()->index(1, BookGrid::AmountColumn).data().toString(),
             QStringLiteral("40,50"));
    QVERIFY(!w->hasUnsavedLines());

    // A period of one payment method: the label says so, and printing warns and keeps to it.
    storeLine(BookSide::Income, QDate(2025, 2, 12), 7, 3);
    // storeLine always writes Kasa, so receipt 3's line is switched to Banka directly in the
    // table.
    exec(m_app->storage().ana(),
         QStringLiteral("UPDATE isletgelir SET islemturu = 'Banka' WHERE mahsupid = 3"));
    // The same dialog is reused; the test still holds the pointer it got from twoDateDialog above.
    w->openTwoDates();
    dialog->setPeriod(QDate(2025, 2, 1), QDate(2025, 2, 28));
    dialog->setMethod(QStringLiteral("Banka"));
    QCOMPARE(dialog->methodList()->currentText(), QStringLiteral("Banka"));
    QVERIFY(dialog->run());
    QCOMPARE(w->entry().grid().cell(BookGrid::kBroughtForwardRow, BookGrid::TypeColumn),
             QStringLiteral("SADECE 'Banka' ÖDEME ŞEKLİ"));
    // Only the 7,00 Banka line is loaded for the period.
    QCOMPARE(w->receiptTotalField()->text(), QStringLiteral("7,00"));
    titles.clear();
    m_prompt->clear();
    // With no answer queued, the warning is only shown as a message; print still goes ahead and
    // adds the method to the title.
    QVERIFY(w->print());
    QVERIFY(m_prompt->lastShown());
    QVERIFY(m_prompt->lastText().startsWith(
        QStringLiteral("SADECE 'Banka' ÖDEME ŞEKLİNE AİT RAPOR ALINACAKTIR.")));
    QCOMPARE(titles, QList<QString>{QStringLiteral(
                         "01.02.2025 - 28.02.2025 TARİHLERİ ARASI GELİRLER (Banka)")});
}

void BookEntryWindowTest::expenseStockLineThroughThePicker()
{
    // A stock type for the stock picker, and a second type so the types picker has two rows to
    // choose from.
    insert(m_app->storage().ana(), QStringLiteral("stoktur"),
           {{"stokkodu", QStringLiteral("ELK")}, {"adi", QStringLiteral("Elektrik")}});
    insert(m_app->storage().ana(), QStringLiteral("gelirtur"),
           {{"kodu", "02"}, {"adi", QStringLiteral("Bakım")}});
    BookEntryWindow *w = window(BookSide::Expense);
    w->openNew();
    QVERIFY(w->heading()->text().startsWith(QStringLiteral("Gider Fiş Girişi ")));
    // The stock columns stay hidden on the expense side until the stock box is checked.
    QVERIFY(w->grid()->isColumnHidden(BookGrid::StockCodeColumn));
    w->stockBox()->setChecked(true);
    QVERIFY(!w->grid()->isColumnHidden(BookGrid::StockCodeColumn));
    QCOMPARE(w->grid()->columnWidth(BookGrid::StockNameColumn), 200);
    const QModelIndex supplier = w->model()->index(1, BookGrid::PartyColumn);
    QVERIFY(w->model()->flags(supplier) & Qt::ItemIsEditable);
    QVERIFY(w->model()->flags(w->model()->index(1, BookGrid::DescriptionColumn)) &
            Qt::ItemIsEditable);

    const int row = BookGrid::kFirstDataRow;
    w->setCurrentCell(row, BookGrid::DocumentDateColumn);
    // 02012025 becomes 2 January 2025. With stock on, the nine entries end with the cursor on the
    // stock code column.
    typeCells(w->grid(), {QStringLiteral("02012025"), QStringLiteral("F-9"), QString(),
                          QStringLiteral("Ocak faturası"), QString(), QString(),
                          QStringLiteral("500"), QString(), QString()});
    // With stock the Enter order goes on to the stock columns.
    QCOMPARE(w->currentColumn(), int(BookGrid::StockCodeColumn));

    // "Gider Seç": the types screen as a picker writes the type of the row.
    w->setCurrentCell(row, BookGrid::TypeColumn);
    // The type is emptied first, so the later check shows the value was written by the pick.
    w->entry().grid().setCell(row, BookGrid::TypeColumn, QString());
    w->action(QStringLiteral("Gider Seç"))->trigger();
    auto *types = m_app->screens().screen<TransactionTypesWindow>(TransactionTypesWindow::kName);
    QVERIFY(types && types->isVisible());
    QCOMPARE(types->typeList()->rowCount(), 2);
    // No order is assumed for the types list: the row whose column 1 reads Bakım is the one
    // selected.
    const int bakim = types->typeList()->item(0, 1)->text() == QStringLiteral("Bakım") ? 0 : 1;
    types->typeList()->setCurrentCell(bakim, 0);
    QVERIFY(types->pick());
    QCOMPARE(w->entry().grid().cell(row, BookGrid::TypeColumn), QStringLiteral("Bakım"));
    w->setCurrentCell(row, BookGrid::StockCodeColumn);

    w->action(QStringLiteral("Stok Seç"))->trigger();
    auto *stocks = m_app->screens().screen<StockTypesWindow>(StockTypesWindow::kName);
    QVERIFY(stocks && stocks->isVisible());
    stocks->stockList()->setCurrentCell(0, 0);
    QVERIFY(stocks->pick());
    QCOMPARE(w->entry().grid().cell(row, BookGrid::StockCodeColumn), QStringLiteral("ELK"));
    QCOMPARE(w->entry().grid().cell(row, BookGrid::StockNameColumn), QStringLiteral("Elektrik"));
    // The pick is not pending any more: a second "SEÇ" writes nothing.
    w->entry().grid().setCell(row, BookGrid::StockCodeColumn, QString());
    stocks->open();
    // The earlier pick has already been used, so this pick must leave the emptied stock code as it
    // is.
    stocks->pick();
    QVERIFY(w->entry().grid().cell(row, BookGrid::StockCodeColumn).isEmpty());
    // A lowercase code is typed so the lookup on reaching the name can be seen rewriting it as
    // ELK.
    w->entry().grid().setCell(row, BookGrid::StockCodeColumn, QStringLiteral("elk"));

    // Reaching the stock name looks the typed code up.
    w->setCurrentCell(row, BookGrid::StockNameColumn);
    QCOMPARE(w->entry().grid().cell(row, BookGrid::StockCodeColumn), QStringLiteral("ELK"));

    // The receipt date lies after the 2 January document date, and the stored due date is expected
    // to start with 2025-01-31.
    w->receiptDateField()->setDate(QDate(2025, 1, 31));
    m_prompt->enqueue(Answer::Yes, BookEntry::saveQuestion());
    QVERIFY(w->save());
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM isletgider WHERE stokkodu = 'ELK' AND "
                                  "stokadi = 'Elektrik' AND kurus(toplamtutar) = 50000 AND "
                                  "faturano = 'F-9' AND islem_vadesi LIKE '2025-01-31%'")),
             1);
    // An expense line with no member writes no member movement.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM sicilcarihar")), 0);

    // The payment voucher needs a supplier on the row; a stored line that has one (written by
    // another screen) prints with every line of its document.
    QList<Report> vouchers;
    w->showReport = [&vouchers](const Report &report) { vouchers << report; };
    m_prompt->clear();
    // Clicked while the row has no supplier, the button only shows the refusal message.
    QTest::mouseClick(w->button(QStringLiteral("Tediye Makbuzu")), Qt::LeftButton);
    QVERIFY(m_prompt->lastShown());
    QCOMPARE(m_prompt->lastText(),
             QStringLiteral("Makbuz dökümü için satıcının olduğu satır seçilmelidir!"));
    // Every stored expense line gets a supplier in the table; reopening the receipt brings that
    // into the grid.
    exec(m_app->storage().ana(),
         QStringLiteral("UPDATE isletgider SET cari_kodu = 'S1', cari_adi = 'Işık Elektrik'"));
    QVERIFY(w->openReceipt(w->entry().receiptNumber()));
    w->setCurrentCell(row, BookGrid::DescriptionColumn);
    w->action(QStringLiteral("Tediye Makbuzu Bas"))->trigger();
    QCOMPARE(vouchers.size(), 1);
    const ReportRenderer renderer(vouchers.first());
    // The voucher is expected to fit on its first page.
    QVERIFY(renderer.pageText(0).contains(QStringLiteral("TEDİYE MAKBUZU")));
    QVERIFY(renderer.pageText(0).contains(QStringLiteral("Işık Elektrik")));
    QVERIFY(renderer.pageText(0).contains(QStringLiteral("500,00")));
}

void BookEntryWindowTest::supplierLinesTypedAndPicked()
{
    const QSqlDatabase db = m_app->storage().ana();
    insert(db, QStringLiteral("firma"),
           {{"firma_kodu", "320.04"}, {"firma_adi", QStringLiteral("Yükselen Asansör")}});
    insert(db, QStringLiteral("firma"),
           {{"firma_kodu", "320.06"}, {"firma_adi", QStringLiteral("Ali'nin Temizlik")}});
    const int row = BookGrid::kFirstDataRow;
    // QVERIFY inside the lambda returns only from the lambda, so a failed save is not caught by
    // the caller's control flow.
    const auto save = [this](BookEntryWindow *w) {
        w->receiptDateField()->setDate(QDate(2025, 3, 31));
        m_prompt->enqueue(Answer::Yes, BookEntry::saveQuestion());
        QVERIFY(w->save());
    };

    // Income from a firm on its account: the code typed, looked up on reaching the name.
    BookEntryWindow *in = window(BookSide::Income);
    in->openNew();
    in->setCurrentCell(row, BookGrid::DocumentDateColumn);
    // Only four cells are typed; the marker, amount and code are set directly through the grid.
    typeCells(in->grid(), {QStringLiteral("05032025"), QStringLiteral("S-1"), QString(),
                           QStringLiteral("Hurda satışı")});
    BookGrid &income = in->entry().grid();
    // The supplier marker in the payment method column makes this an account line, so the party
    // cell is read as a firm code.
    QVERIFY(income.setCell(row, BookGrid::PaymentMethodColumn, BookGrid::kSupplierMarker));
    QVERIFY(income.setCell(row, BookGrid::AmountColumn, QStringLiteral("300")));
    QVERIFY(income.setCell(row, BookGrid::PartyColumn, QStringLiteral("320.04")));
    in->setCurrentCell(row, BookGrid::NameColumn);
    QCOMPARE(income.cell(row, BookGrid::NameColumn), QStringLiteral("Yükselen Asansör"));
    QCOMPARE(income.cell(row, BookGrid::MarkerColumn), BookGrid::kSupplierMarker);
    save(in);
    // The income line is linked to its firm movement through bosint1. 300 shows as 30000 in
    // kurus() on the debit side, with no credit and TL at rate 1.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM kasa.carihareket c JOIN isletgelir g ON "
                                  "c.bosint1 = g.idi WHERE c.cari_kodu = '320.04' AND "
                                  "kurus(c.borc_tutari) = 30000 AND c.alacak_tutari IS NULL AND "
                                  "c.doviz_cinsi = 'TL' AND c.doviz_kuru = 1")),
             1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM sicilcarihar")), 0);

    // An expense billed by a firm: "Firma Seç" opens the cards on the row's firm and the pick
    // fills the row.
    BookEntryWindow *out = window(BookSide::Expense);
    out->openNew();
    out->setCurrentCell(row, BookGrid::DocumentDateColumn);
    typeCells(out->grid(),
              {QStringLiteral("06032025"), QStringLiteral("T-77"), QString(),
               QStringLiteral("Mart temizliği"), QString(), QString(), QStringLiteral("450")});
    out->setCurrentCell(row, BookGrid::PartyColumn);
    out->action(QStringLiteral("Firma Seç"))->trigger();
    SupplierCardWindow *cards = supplierCardWindow(*m_app);
    QVERIFY(cards && cards->isVisible());
    // Row 1 is expected to be the second card, Ali'nin Temizlik.
    cards->cardList()->setCurrentCell(1, 0);
    QVERIFY(cards->pick());
    QVERIFY(!cards->isVisible());
    BookGrid &expense = out->entry().grid();
    QCOMPARE(expense.cell(row, BookGrid::PartyColumn), QStringLiteral("320.06"));
    QCOMPARE(expense.cell(row, BookGrid::NameColumn), QStringLiteral("Ali'nin Temizlik"));
    save(out);
    // On the expense side the link goes through bosint2, and 450 appears as the credit, 45000,
    // with the invoice number carried over.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM kasa.carihareket c JOIN isletgider g ON "
                                  "c.bosint2 = g.idi WHERE c.cari_kodu = '320.06' AND "
                                  "g.cari_adi = c.cari_hesap_adi AND kurus(c.alacak_tutari) = "
                                  "45000 AND c.borc_tutari IS NULL AND c.fatura_no = 'T-77'")),
             1);

    // The picker opens searching for the row's firm; a code no card has is refused in the name.
    out->action(QStringLiteral("Firma Seç"))->trigger();
    // On opening again, the picker searches for the row's current firm name.
    QCOMPARE(cards->searchField()->text(), QStringLiteral("Ali'nin Temizlik"));
    cards->hide();
    QVERIFY(expense.setCell(row, BookGrid::PartyColumn, QStringLiteral("X1")));
    out->setCurrentCell(row, BookGrid::NameColumn);
    // An unknown code is reported in the name cell and removed from the party cell.
    QCOMPARE(expense.cell(row, BookGrid::NameColumn), QStringLiteral("X1 BULUNAMADI"));
    QVERIFY(expense.cell(row, BookGrid::PartyColumn).isEmpty());
    // Saved without a firm, the line's movement leaves the firm's account.
    save(out);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM kasa.carihareket WHERE bosint2 > 0")), 0);
    // The expense movement is gone; the one row left is the income movement from earlier in this
    // test.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM kasa.carihareket")), 1);
}

void BookEntryWindowTest::receiptListOpensAReceipt()
{
    // Receipts 1 and 2 fall in March and receipt 3 on 1 April, so a March range shows two
    // receipts.
    storeLine(BookSide::Income, QDate(2025, 3, 1), 10, 1);
    storeLine(BookSide::Income, QDate(2025, 3, 31), 20, 2);
    storeLine(BookSide::Income, QDate(2025, 4, 1), 30, 3);
    BookEntryWindow *w = window(BookSide::Income);
    w->openNew();
    w->showReceiptList();
    ReceiptListWindow *list = receiptListWindow(*m_app, BookSide::Income);
    QVERIFY(list && list->isVisible());
    QCOMPARE(list->windowTitle(), QStringLiteral("Gelir Fişleri Listesi"));

    list->firstField()->setDate(QDate(2025, 3, 1));
    list->lastField()->setDate(QDate(2025, 3, 31));
    QVERIFY(list->refresh());
    QCOMPARE(list->list()->rowCount(), 2);
    QCOMPARE(list->list()->item(0, 0)->text(), QStringLiteral("2"));
    // sortBy on the same column toggles between rising and falling order.
    list->sortBy(0); // by number, rising
    QCOMPARE(list->list()->item(0, 0)->text(), QStringLiteral("1"));
    list->sortBy(0); // and falling
    QCOMPARE(list->list()->item(0, 0)->text(), QStringLiteral("2"));
    // Column 2 holds the receipt amount: 20,00 for receipt 2.
    QCOMPARE(list->list()->item(0, 2)->text(), QStringLiteral("20,00"));

    // "Yazdır" prints the rows shown, with their total.
    int printedRows = -1;
    // The callback checks that the amount column is summed and that its two rows give 10 + 20 =
    // 30,00, that is 3000 kuruş.
    list->showReport = [&printedRows](const Report &report) {
        printedRows = int(report.rows.size());
        QVERIFY(report.columns.at(2).summed);
        QCOMPARE(report.cellAmount(0, 2) + report.cellAmount(1, 2), Money::fromKurus(3000));
    };
    QVERIFY(list->print());
    QCOMPARE(printedRows, 2);

    list->receiptField()->setText(QStringLiteral("3"));
    // The date filter is turned off because receipt 3's date, 1 April, lies outside the March
    // range still set.
    list->dateFilterBox()->setChecked(false);
    QVERIFY(list->refresh());
    QCOMPARE(list->list()->rowCount(), 1);
    list->list()->setCurrentCell(0, 0);
    // Editing opens the receipt in the entry window and hides the list. The heading then reads
    // Gelir Girişi instead of the new-receipt heading.
    QVERIFY(list->editCurrent());
    QVERIFY(!list->isVisible());
    QCOMPARE(w->entry().mode(), BookEntry::Mode::Receipt);
    QCOMPARE(w->receiptField()->text(), QStringLiteral("3"));
    QVERIFY(w->heading()->text().startsWith(QStringLiteral("Gelir Girişi ")));
    QCOMPARE(w->entry().grid().cell(BookGrid::kBroughtForwardRow, BookGrid::TypeColumn),
             QStringLiteral("3 NOLU FİŞ HARİÇ"));
    QCOMPARE(w->receiptDateField()->date(), QDate(2025, 4, 1));

    // The expense list is its own screen, opened the same way.
    openBookReceipt(*m_app, BookSide::Expense, 0);
    QVERIFY(window(BookSide::Expense)->isVisible());
}

// QTEST_MAIN builds the application and runs the slots. The moc include is needed because a
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(BookEntryWindowTest)
#include "tst_bookentrywindow.moc"
