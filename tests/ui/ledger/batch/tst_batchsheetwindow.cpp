// The batch debit/credit sheet screen: typing lines with the grid's keys and checks, saving them
// as one batch, reloading and saving again, the questions of emptied and deleted lines, the
// sheet filled by another screen saved as interest, and a save that fails halfway.
#include "ScreenTestProgram.h"
#include "TestSupport.h"
#include "book/ReferenceScreens.h"
#include "common/DateEdit.h"
#include "common/FileOpener.h"
#include "common/Result.h"
#include "common/ScriptedPrompt.h"
#include "common/WaitWindow.h"
#include "flats/FlatListModel.h"
#include "flats/FlatListScreens.h"
#include "flats/FlatListWindow.h"
#include "ledger/batch/BatchSheetModel.h"
#include "ledger/batch/BatchSheetScreens.h"
#include "ledger/batch/BatchSheetStore.h"
#include "ledger/batch/BatchSheetWindow.h"
#include "ledger/batch/SheetRowCheck.h"
#include "report/Report.h"
#include "session/AppContext.h"
#include "session/MainMenu.h"
#include "storage/IniFile.h"
#include "storage/Sql.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>
#include <memory>

using namespace dalvira;

namespace {

// Builds a line as another screen hands it over: flat number, holder, date and debit are display
// text, and the description is fixed. No movement key is set here, so the line stays whatever
// SheetLine holds by default.
SheetLine filledLine(int flat, const QString &holder, const QString &date, const QString &debit)
{
    SheetLine line;
    line.flatNumberText = QString::number(flat);
    line.holder = holder;
    line.dateText = date;
    line.debitText = debit;
    line.description = QStringLiteral("Gecikme faizi");
    return line;
}

} // namespace

// QtTest calls init before each slot and cleanup after it, so every slot starts from a freshly
// started program with site S1 entered, two types, two flats and the sheet screen open.
class BatchSheetWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensFromTheMainMenu();
    void typedLinesAreSavedAsOneBatch();
    void keysAndCopies();
    void reloadAndResaveDebitAsCredit();
    void emptiedSavedLineAsksFirst_data();
    void emptiedSavedLineAsksFirst();
    void lineAndSheetDeletion();
    void commandsNeedASavedSheet();
    void filledInterestSheetRecordsTheAccrualDate();
    void failedSaveLeavesNothing_data();
    void failedSaveLeavesNothing();
    void recalculationChecksEveryLine();
    void exportHandsTheFileOver_data();
    void exportHandsTheFileOver();
    void leavingTheSiteAsksForTypedLines();
    void doubleClickPicksTheFlat();
    void filledLineWithAWrongDateStopsTheSave();

private:
    // Looks the screen up through the app context on each call instead of keeping a pointer, so it
    // always asks the current context.
    BatchSheetWindow *window() { return batchSheetWindow(*m_app); }
    QSqlDatabase db() { return m_app->storage().ana(); }
    // Runs a query with positional values and reads its single result as an int, so a NULL result
    // reads as 0.
    int count(const QString &sql, const QVariantList &values = {})
    {
        return scalar(db(), sql, values).toInt();
    }
    // Keys as the user types them: into the open cell editor, or into the grid.
    void type(const QString &text);
    // Finds its target the same way as type, then sends one key click to the visible cell editor,
    // or to the grid when none is open.
    void press(Qt::Key key);
    // Reads the model's display text, so amounts and dates come back formatted, for example
    // "1.500,00" or "05.03.2024".
    QString cell(int row, int column)
    {
        return window()->model()->index(row, column).data().toString();
    }
    // Types two lines: flat 1 for its owner, a debit of 1.500 on 05.03.2024, and flat 2 with a
    // credit of 250 on 10.03.2024; then saves them.
    qint64 typeAndSaveTwoLines();
    // Loads the settings file from disk on each call, so it sees what a save has written. It reads
    // the key under section S1, the site entered in init.
    QString settingsValue(const QString &key)
    {
        IniFile ini(Session::settingsPath());
        ini.load();
        return ini.value(QStringLiteral("S1"), key);
    }

    // The program owns the app context and the prompt; m_prompt and m_app point into it and must
    // not be used after m_program is reset in cleanup.
    std::unique_ptr<test::ScreenTestProgram> m_program;
    ScriptedPrompt *m_prompt = nullptr;
    AppContext *m_app = nullptr;
};

// Screens are registered before S1 is entered and before window() looks the sheet screen up at the
// end; a failed start stops this slot with the program's own message.
void BatchSheetWindowTest::init()
{
    m_program = std::make_unique<test::ScreenTestProgram>();
    const QString failed = m_program->start(test::ScreenTestProgram::testSite(), false);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    m_app = &m_program->app();
    m_prompt = &m_program->prompt();
    m_app->registerSessionScreens();
    registerReferenceScreens(*m_app);
    registerFlatListScreens(*m_app);
    registerBatchSheetScreens(*m_app);
    QVERIFY(m_app->session().enterSite("S1"));

    // Type 1 has a name longer than 15 characters, which the type box shows cut. Type 2 is the one
    // chosen by index 1 in typedLinesAreSavedAsOneBatch, and its name is what gets stored.
    insert(db(), "gelirtur", {{"kodu", "1"}, {"adi", "Aidat Ödemeleri Genel"}});
    insert(db(), "gelirtur", {{"kodu", "2"}, {"adi", "Yakıt"}});
    // Flat 1 has an owner other than its resident, so each look-up of it asks which name to use.
    insert(db(), "siciltablo",
           {{"sicil_kodu", 1},
            {"adi", "Ali"},
            {"soyadi", "Veli"},
            {"oturan_adi", "Ayşe"},
            {"oturan_soyadi", "Kaya"},
            {"blok", "A"},
            {"dairesi", "1"}});
    // Flat 2 has the same owner and resident, so it is looked up without a question, and its outer
    // door number 12 shows up after recalculation.
    insert(db(), "siciltablo",
           {{"sicil_kodu", 2},
            {"adi", "Cem"},
            {"soyadi", "Ak"},
            {"oturan_adi", "Cem"},
            {"oturan_soyadi", "Ak"},
            {"blok", "B"},
            {"dairesi", "2"},
            {"dis_kapi_numarasi", "12"}});
    QVERIFY(window());
    window()->open();
}

// The prompt problems are read while the prompt still exists, and the program is torn down before
// the check, so a failing check cannot leave the program running.
void BatchSheetWindowTest::cleanup()
{
    const QString problems = m_program->promptProblems();
    m_program.reset();
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

// The target is searched again for each character because the first key may open the cell editor;
// the characters after it must go into that editor. The key code is unknown, so only the text of
// the key counts.
void BatchSheetWindowTest::type(const QString &text)
{
    for (const QChar ch : text) {
        QWidget *target = window()->grid();
        for (QWidget *editor : window()->grid()->findChildren<QWidget *>(
                 QLatin1String(BatchSheetDelegate::kEditorName)))
            if (editor->isVisible())
                target = editor;
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

void BatchSheetWindowTest::press(Qt::Key key)
{
    QWidget *target = window()->grid();
    for (QWidget *editor :
         window()->grid()->findChildren<QWidget *>(QLatin1String(BatchSheetDelegate::kEditorName)))
        if (editor->isVisible())
            target = editor;
    QTest::keyClick(target, key);
}

// Trace: 1 then Return looks flat 1 up and takes the queued Yes. Return on the holder goes to the
// date. 05032024 and Return lead to the debit, 1500 and Return to the credit, and an empty Return
// to the description. Mart and Return move to the next row's number, and flat 2 follows the same
// path with 250 in its credit.
qint64 BatchSheetWindowTest::typeAndSaveTwoLines()
{
    window()->setCurrentCell(0, sheetcolumn::Number);
    type("1");
    // Leaving the number looks the flat up; owner and resident differ, so the user is asked.
    m_prompt->enqueue(Answer::Yes, QStringLiteral("Daire Sahibi Ali Veli adına"));
    // This first Return leaves the number cell, and that triggers the look-up which takes the
    // answer queued above.
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    type("05032024");
    press(Qt::Key_Return);
    type("1500");
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    type("Mart");
    press(Qt::Key_Return);
    // Flat 2 asks nothing when it is looked up, so no answer is queued for it.
    type("2");
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    type("10032024");
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    type("250");
    press(Qt::Key_Return);
    press(Qt::Key_Return);

    // The save asks for confirmation first. A failed save gives 0, and that makes each caller's id
    // > 0 check fail.
    m_prompt->enqueue(Answer::Yes, BatchSheetWindow::saveQuestion());
    if (!window()->save())
        return 0;
    return window()->sheet().id;
}

void BatchSheetWindowTest::opensFromTheMainMenu()
{
    // Init already showed the screen; hiding it first makes the visibility check prove that the
    // menu command showed it.
    window()->hide();
    auto *menu = m_app->screens().screen<MainMenu>(AppContext::kMainMenu);
    QVERIFY(menu);
    QVERIFY(menu->isCommandEnabled(QStringLiteral("Borç Alacak Girişi")));
    QVERIFY(menu->runCommand(QStringLiteral("Borç Alacak Girişi")));
    QVERIFY(window()->isVisible());
    QCOMPARE(window()->windowTitle(), QStringLiteral("Tolvek Dalvira Borç Alacak Toplu Giriş"));
    QCOMPARE(window()->currentRow(), 0);
    QCOMPARE(window()->currentColumn(), int(sheetcolumn::Number));
    // The focus sits in the type box even though the grid's current cell is the flat number.
    QCOMPARE(window()->focusWidget(), window()->typeBox());
    // The types in table order, cut to 15 characters, the first one chosen.
    QCOMPARE(window()->typeBox()->itemText(0), QStringLiteral("Aidat Ödemeleri"));
    QCOMPARE(window()->typeBox()->currentIndex(), 0);
    QCOMPARE(window()->model()->rowCount(), BatchSheetWindow::kInitialLines);
    QVERIFY(window()->button(QStringLiteral("EXCELDEN VERİ AL")));
    QVERIFY(window()->button(QStringLiteral("EXCELDEN VERİ AL"))->isEnabled());
    // The save command is bound to Ctrl+K.
    QCOMPARE(window()->action(QStringLiteral("Kaydet"))->shortcut(),
             QKeySequence(Qt::CTRL | Qt::Key_K));
}

void BatchSheetWindowTest::typedLinesAreSavedAsOneBatch()
{
    QVERIFY(window()->typeBox()->count() > 1);
    // Index 1 picks "Yakıt", which is expected later in aidat_turu.
    window()->typeBox()->setCurrentIndex(1);
    window()->descriptionField()->setText(QStringLiteral("Mart girişleri"));
    const qint64 id = typeAndSaveTwoLines();
    // On failure the last prompt text is printed, which is usually why the save stopped.
    QVERIFY2(id > 0, qPrintable(m_prompt->lastText()));

    // What the checks made of the typed cells.
    QCOMPARE(cell(0, sheetcolumn::Holder), QStringLiteral("Ali Veli"));
    QCOMPARE(cell(0, sheetcolumn::Block), QStringLiteral("A"));
    QCOMPARE(cell(0, sheetcolumn::Date), QStringLiteral("05.03.2024"));
    // These cells are read after the save and show two decimals; in keysAndCopies a debit read
    // before any save shows only the thousands dot.
    QCOMPARE(cell(0, sheetcolumn::Debit), QStringLiteral("1.500,00"));
    QCOMPARE(cell(0, sheetcolumn::Description), QStringLiteral("Mart"));
    QCOMPARE(cell(1, sheetcolumn::Holder), QStringLiteral("Cem Ak"));
    QCOMPARE(cell(1, sheetcolumn::Credit), QStringLiteral("250,00"));
    QCOMPARE(window()->debitTotalField()->text(), QStringLiteral("1.500,00"));
    QCOMPARE(window()->creditTotalField()->text(), QStringLiteral("250,00"));
    // Balance 1.500,00 − 250,00 = 1.250,00.
    QCOMPARE(window()->balanceField()->text(), QStringLiteral("1.250,00"));

    // One movement per line, stamped with the sheet's number, which the screen now shows.
    QCOMPARE(window()->numberField()->text(), QString::number(id));
    // Two movements for two filled lines; the empty rows write nothing.
    QCOMPARE(count("SELECT COUNT(*) FROM sicilcarihar"), 2);
    const qint64 first = window()->sheet().lines.at(0).movement;
    QVERIFY(first > 0);
    // The first line's movement key lets its stored row be read back directly.
    const QVariantMap m = test::storedRow(db(), "sicilcarihar", "cid", first);
    QCOMPARE(m.value("nakitid").toLongLong(), id);
    QCOMPARE(m.value("sicil_kodu").toInt(), 1);
    QCOMPARE(m.value("adi_soyadi").toString(), QStringLiteral("Ali Veli"));
    QCOMPARE(m.value("borc").toDouble(), 1500.0);
    // The typed 05.03.2024 is stored as 2024-03-05.
    QCOMPARE(m.value("islem_tarihi").toString(), QStringLiteral("2024-03-05"));
    QCOMPARE(m.value("aidat_turu").toString(), QStringLiteral("Yakıt"));
    // The test chooses no currency, yet the movement is stored with TL.
    QCOMPARE(m.value("para_cinsi").toString(), QStringLiteral("TL"));
    QCOMPARE(m.value("aciklama").toString(), QStringLiteral("Mart"));
    // The second line is found by the sheet key, the credit and flat 2 together.
    QCOMPARE(count("SELECT COUNT(*) FROM sicilcarihar WHERE nakitid = ? AND alacak = 250 "
                   "AND sicil_kodu = 2",
                   {id}),
             1);

    // The saved sheets list shows it with its totals and count.
    QCOMPARE(window()->savedList()->rowCount(), 1);
    // Reads the text of one column of the first saved sheet in the list.
    const auto listed = [&](int column) {
        return window()->savedList()->index(0, column).data().toString();
    };
    QCOMPARE(listed(0), QString::number(id));
    QCOMPARE(listed(2), QStringLiteral("1.500,00"));
    QCOMPARE(listed(3), QStringLiteral("250,00"));
    // Column 5 shows the sheet description typed above, not the line description "Mart".
    QCOMPARE(listed(5), QStringLiteral("Mart girişleri"));
    // Column 7 holds the count of lines that have a movement.
    QCOMPARE(listed(7), QStringLiteral("2"));
    QVERIFY(!window()->hasUnsavedLines());
}

void BatchSheetWindowTest::keysAndCopies()
{
    window()->descriptionField()->setText(QStringLiteral("Başlık"));
    window()->setCurrentCell(0, sheetcolumn::Number);
    // The flat number takes digits only.
    type("x7");
    press(Qt::Key_Return);
    // Flat 7 was never inserted in init, so the look-up finds nothing.
    QCOMPARE(cell(0, sheetcolumn::Number), QStringLiteral("7"));
    // A flat that is not in the register.
    QCOMPARE(cell(0, sheetcolumn::Holder), SheetRowCheck::notFoundName());
    // The name column takes no typing; Enter goes on to the date.
    type("a");
    QCOMPARE(cell(0, sheetcolumn::Holder), SheetRowCheck::notFoundName());
    press(Qt::Key_Return);
    QCOMPARE(window()->currentColumn(), int(sheetcolumn::Date));

    // A debit typed over a credit empties the credit.
    window()->setCurrentCell(0, sheetcolumn::Credit);
    type("40");
    press(Qt::Key_Return);
    window()->setCurrentCell(0, sheetcolumn::Debit);
    type("1234");
    // The credit is already empty while the debit is still being typed, before Return.
    QCOMPARE(cell(0, sheetcolumn::Credit), QString());
    press(Qt::Key_Return);
    // Before any save the amount shows only the thousands dot, with no decimals.
    QCOMPARE(cell(0, sheetcolumn::Debit), QStringLiteral("1.234"));

    // F4 and F5 on the first row take the sheet's description and date; F8 there is nothing.
    window()->setCurrentCell(0, sheetcolumn::Description);
    window()->action(QStringLiteral("Üstteki Açıklamayı Alta Kopyala"))->trigger();
    QCOMPARE(cell(0, sheetcolumn::Description), QStringLiteral("Başlık"));
    // This date also gives the sheet year that completes the short date further down.
    window()->dateField()->setDate(QDate(2024, 4, 2));
    window()->action(QStringLiteral("Üstteki Tarihi Alta Kopyala"))->trigger();
    QCOMPARE(cell(0, sheetcolumn::Date), QStringLiteral("02.04.2024"));
    // F8 on row 0 has no line above it, so the debit stays 1.234.
    window()->action(QStringLiteral("Üstteki Tüm Bilgileri Alta Kopyala"))->trigger();
    QCOMPARE(cell(0, sheetcolumn::Debit), QStringLiteral("1.234"));

    // F8 on the second row copies the whole line but its movement key.
    window()->setCurrentCell(1, sheetcolumn::Number);
    window()->action(QStringLiteral("Üstteki Tüm Bilgileri Alta Kopyala"))->trigger();
    // The loop relies on the column order of sheetcolumn, from Block to OuterDoor.
    for (int c = sheetcolumn::Block; c <= sheetcolumn::OuterDoor; ++c)
        QCOMPARE(cell(1, c), cell(0, c));

    // A date of the sheet's year is completed from day and month.
    window()->setCurrentCell(2, sheetcolumn::Date);
    // 0305 gives day 03 and month 05; the year 2024 comes from the sheet date set above, so the
    // result is 03.05.2024.
    type("0305");
    press(Qt::Key_Return);
    QCOMPARE(cell(2, sheetcolumn::Date), QStringLiteral("03.05.2024"));
    QVERIFY(window()->hasUnsavedLines());
}

void BatchSheetWindowTest::reloadAndResaveDebitAsCredit()
{
    const qint64 id = typeAndSaveTwoLines();
    QVERIFY(id > 0);
    const qint64 first = window()->sheet().lines.at(0).movement;

    // A new sheet is made only after the queued Yes, and then the number field and the grid are
    // empty.
    m_prompt->enqueue(Answer::Yes, BatchSheetWindow::newSheetQuestion());
    QVERIFY(window()->newSheet());
    QVERIFY(window()->numberField()->text().isEmpty());
    QCOMPARE(cell(0, sheetcolumn::Number), QString());

    // Loading works on the selection in the saved list, so the sheet is selected first.
    QVERIFY(window()->selectSaved(id));
    QVERIFY(window()->loadSelected());
    QCOMPARE(window()->numberField()->text(), QString::number(id));
    // Three rows: the two stored lines and one empty row after them.
    QCOMPARE(window()->model()->rowCount(), 3);
    QCOMPARE(cell(0, sheetcolumn::Holder), QStringLiteral("Ali Veli"));
    QCOMPARE(cell(0, sheetcolumn::Debit), QStringLiteral("1.500,00"));
    QCOMPARE(cell(1, sheetcolumn::Credit), QStringLiteral("250,00"));
    QCOMPARE(window()->creditTotalField()->text(), QStringLiteral("250,00"));

    // The first line turns from a debit into a credit.
    window()->setCurrentCell(0, sheetcolumn::Credit);
    type("900");
    press(Qt::Key_Return);
    QCOMPARE(cell(0, sheetcolumn::Debit), QString());
    m_prompt->enqueue(Answer::Yes, BatchSheetWindow::saveQuestion());
    QVERIFY(window()->save());

    // The resave updates the existing movement: its key is unchanged and the count stays at two.
    QCOMPARE(window()->sheet().lines.at(0).movement, first);
    QCOMPARE(count("SELECT COUNT(*) FROM sicilcarihar"), 2);
    const QVariantMap m = test::storedRow(db(), "sicilcarihar", "cid", first);
    QCOMPARE(m.value("borc").toDouble(), 0.0);
    QCOMPARE(m.value("alacak").toDouble(), 900.0);
    const QVariantMap sheet = test::storedRow(db(), "borcalacak", "bid", id);
    QCOMPARE(sheet.value("borctoplam").toDouble(), 0.0);
    // Credit total 900 + 250 = 1150; no debit is left.
    QCOMPARE(sheet.value("alacaktoplam").toDouble(), 1150.0);
    // The saved list shows the new total in column 3.
    QCOMPARE(window()->savedList()->index(0, 3).data().toString(), QStringLiteral("1.150,00"));
}

void BatchSheetWindowTest::emptiedSavedLineAsksFirst_data()
{
    // left is the number of movements the sheet still has after the save.
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<int>("left");
    QTest::newRow("Yes deletes its movement") << Answer::Yes << 1;
    QTest::newRow("No keeps it") << Answer::No << 2;
}

void BatchSheetWindowTest::emptiedSavedLineAsksFirst()
{
    QFETCH(Answer, answer);
    QFETCH(int, left);
    const qint64 id = typeAndSaveTwoLines();
    QVERIFY(id > 0);
    const qint64 second = window()->sheet().lines.at(1).movement;

    // The user clears the second line's amount.
    QVERIFY(window()->model()->setData(window()->model()->index(1, sheetcolumn::Credit), ""));
    m_prompt->enqueue(Answer::Yes, BatchSheetWindow::saveQuestion());
    // Two questions in order: the save confirmation, then the store's question about the emptied
    // line.
    m_prompt->enqueue(answer, BatchSheetStore::deleteEmptiedLineQuestion());
    QVERIFY(window()->save());
    QCOMPARE(count("SELECT COUNT(*) FROM sicilcarihar WHERE nakitid = ?", {id}), left);
    // With Yes, left − 1 is 0 and the second movement is gone; with No it is 1 and the movement
    // stays.
    QCOMPARE(count("SELECT COUNT(*) FROM sicilcarihar WHERE cid = ?", {second}), left - 1);
    // With Yes the line loses its key, so a later save would insert it as a new movement.
    QCOMPARE(window()->sheet().lines.at(1).movement, answer == Answer::Yes ? 0 : second);
}

void BatchSheetWindowTest::lineAndSheetDeletion()
{
    const qint64 id = typeAndSaveTwoLines();
    QVERIFY(id > 0);
    const qint64 first = window()->sheet().lines.at(0).movement;

    // "Satır Sil": No leaves the line and its movement.
    window()->setCurrentCell(0, sheetcolumn::Date);
    m_prompt->enqueue(Answer::No, QStringLiteral("\"1\" numaralı satırı silmek"));
    // Answering No makes deleteCurrentLine return false.
    QVERIFY(!window()->deleteCurrentLine());
    QCOMPARE(count("SELECT COUNT(*) FROM sicilcarihar WHERE cid = ?", {first}), 1);
    // Yes deletes the movement, empties the line, and the stored totals follow.
    m_prompt->enqueue(Answer::Yes, QStringLiteral("\"1\" numaralı satırı silmek"));
    QVERIFY(window()->deleteCurrentLine());
    QCOMPARE(count("SELECT COUNT(*) FROM sicilcarihar WHERE cid = ?", {first}), 0);
    QCOMPARE(cell(0, sheetcolumn::Number), QString());
    // Only the debit line went, so the stored debit total drops to 0 while the 250 credit remains.
    QCOMPARE(test::storedRow(db(), "borcalacak", "bid", id).value("borctoplam").toDouble(), 0.0);
    // The list's line count follows and becomes 1.
    QCOMPARE(window()->savedList()->index(0, 7).data().toString(), QStringLiteral("1"));

    // "TÜMÜNÜ SİL": Cancel and No leave everything.
    QVERIFY(window()->selectSaved(id));
    // No and Cancel both count as refusal, and each leaves the sheet in place.
    for (const Answer no : {Answer::No, Answer::Cancel}) {
        m_prompt->enqueue(no, BatchSheetWindow::deleteSheetQuestion());
        QVERIFY(!window()->deleteSelected());
    }
    // The one movement left is the credit line that survived the line deletion.
    QCOMPARE(count("SELECT COUNT(*) FROM sicilcarihar WHERE nakitid = ?", {id}), 1);
    // Yes deletes the sheet with its movements, and empties the screen that showed it.
    m_prompt->enqueue(Answer::Yes, BatchSheetWindow::deleteSheetQuestion());
    QVERIFY(window()->deleteSelected());
    QCOMPARE(count("SELECT COUNT(*) FROM sicilcarihar"), 0);
    QCOMPARE(count("SELECT COUNT(*) FROM borcalacak"), 0);
    QCOMPARE(window()->savedList()->rowCount(), 0);
    QVERIFY(window()->numberField()->text().isEmpty());
    // The emptied screen has one empty row and today's date.
    QCOMPARE(window()->model()->rowCount(), 1);
    QCOMPARE(window()->dateField()->date(), QDate::currentDate());
}

void BatchSheetWindowTest::commandsNeedASavedSheet()
{
    for (const QString &caption : {QStringLiteral("YAZDIR"), QStringLiteral("GİRİŞİ GÜNCELLE")}) {
        // The prompt is cleared before each click, so lastShown belongs to that click.
        m_prompt->clear();
        QTest::mouseClick(window()->button(caption), Qt::LeftButton);
        QVERIFY(m_prompt->lastShown());
        // The message is shown under the program's title as caption.
        QCOMPARE(m_prompt->lastShown()->caption, QStringLiteral("Tolvek Dalvira"));
        QCOMPARE(m_prompt->lastText(), BatchSheetWindow::noSelectionMessage());
    }

    // With a saved sheet selected the printout is made from its movements.
    const qint64 id = typeAndSaveTwoLines();
    QVERIFY(id > 0);
    QVERIFY(window()->selectSaved(id));
    int shown = 0;
    // The report hook is replaced so that no report window opens; it only counts calls.
    window()->showReport = [&](const Report &) { ++shown; };
    QVERIFY(window()->printSelected());
    QCOMPARE(shown, 1);
}

void BatchSheetWindowTest::filledInterestSheetRecordsTheAccrualDate()
{
    SheetFill fill;
    fill.date = QDate(2024, 5, 31);
    fill.description = QStringLiteral("Faiz tahakkuku");
    fill.currency = QStringLiteral("TL");
    fill.type = QStringLiteral("Yakıt");
    fill.interest = true;
    // The accrual flag is copied to the session when the sheet opens and cleared by a successful
    // save.
    fill.fromInterestAccrual = true;
    fill.lines = {filledLine(1, QStringLiteral("Ali Veli"), QStringLiteral("31.05.2024"),
                             QStringLiteral("8,91")),
                  filledLine(2, QStringLiteral("Cem Ak"), QStringLiteral("31.05.2024"),
                             QStringLiteral("3,95"))};
    // Hidden first, so the visibility check proves that the fill showed the screen.
    window()->hide();
    openFilledBatchSheet(*m_app, fill);
    QVERIFY(window()->isVisible());
    QVERIFY(m_app->session().fromInterestAccrual);
    QVERIFY(window()->interestBox()->isChecked());
    QCOMPARE(window()->typeBox()->currentText(), QStringLiteral("Yakıt"));
    QCOMPARE(window()->dateField()->date(), fill.date);
    QVERIFY(window()->numberField()->text().isEmpty());
    QCOMPARE(cell(0, sheetcolumn::Holder), QStringLiteral("Ali Veli"));
    QCOMPARE(cell(1, sheetcolumn::Debit), QStringLiteral("3,95"));
    // 8,91 + 3,95 = 12,86.
    QCOMPARE(window()->debitTotalField()->text(), QStringLiteral("12,86"));
    QVERIFY(window()->hasUnsavedLines());
    // The accrual date goes into the settings only on save.
    QVERIFY(settingsValue(QStringLiteral("Yil")).isEmpty());

    // A second fill replaces lines not saved yet only with the user's word.
    SheetFill other = fill;
    other.lines = {filledLine(2, QStringLiteral("Cem Ak"), QStringLiteral("31.05.2024"),
                              QStringLiteral("1,00"))};
    m_prompt->enqueue(Answer::No, BatchSheetWindow::dropUnsavedQuestion());
    // After No the fill is refused, and the earlier lines and total stay.
    QVERIFY(!openFilledBatchSheet(*m_app, other));
    QCOMPARE(cell(0, sheetcolumn::Holder), QStringLiteral("Ali Veli"));
    QCOMPARE(window()->debitTotalField()->text(), QStringLiteral("12,86"));

    // The save shows its progress in the wait window, which is gone once it is done.
    QStringList progress;
    // Called after each line is written; it records the wait window's status and counter and
    // checks that the window is visible while the save runs.
    window()->setAfterLineWritten([&](int) {
        progress << m_app->wait()->statusText() + QLatin1Char('|') + m_app->wait()->counterLine();
        QVERIFY(m_app->wait()->isVisible());
    });
    m_prompt->enqueue(Answer::Yes, BatchSheetWindow::saveQuestion());
    QVERIFY(window()->save());
    // Two lines give two calls, and the last one shows 2/2.
    QCOMPARE(progress.size(), 2);
    QCOMPARE(progress.last(),
             QStringLiteral("Borç Alacak kayıtları aktarılıyor...|Aktarılan kayıt :2/2"));
    QVERIFY(!m_app->wait()->isVisible());
    // The fill date 31.05.2024 is written as Yil, Ay and Gun, with the month as 5 and no leading
    // zero.
    QCOMPARE(settingsValue(QStringLiteral("Yil")), QStringLiteral("2024"));
    QCOMPARE(settingsValue(QStringLiteral("Ay")), QStringLiteral("5"));
    QCOMPARE(settingsValue(QStringLiteral("Gun")), QStringLiteral("31"));
    QVERIFY(!m_app->session().fromInterestAccrual);
    // Each of the two lines stores its debit again in son_faiz, with the fill date as
    // son_faiz_tarih.
    QCOMPARE(count("SELECT COUNT(*) FROM sicilcarihar WHERE faiz_id = 2 AND son_faiz = borc "
                   "AND son_faiz_tarih = '2024-05-31'"),
             2);
}

void BatchSheetWindowTest::failedSaveLeavesNothing_data()
{
    // false saves a new filled sheet; true changes a sheet saved once and saves it again.
    QTest::addColumn<bool>("resave");
    QTest::newRow("new sheet") << false;
    QTest::newRow("saved sheet again") << true;
}

void BatchSheetWindowTest::failedSaveLeavesNothing()
{
    QFETCH(bool, resave);
    qint64 id = 0;
    if (resave) {
        id = typeAndSaveTwoLines();
        QVERIFY(id > 0);
        // Both lines change and a third is added.
        QVERIFY(window()->model()->setData(window()->model()->index(0, sheetcolumn::Debit), "7"));
        QVERIFY(window()->model()->setData(window()->model()->index(1, sheetcolumn::Credit), "8"));
        window()->setCurrentCell(2, sheetcolumn::Number);
        // Flat 2 asks nothing when it is looked up, so no answer is queued.
        type("2");
        press(Qt::Key_Return);
        // The date cell is chosen directly, skipping the holder column.
        window()->setCurrentCell(2, sheetcolumn::Date);
        type("11032024");
        press(Qt::Key_Return);
        // After the date's Return the cursor is in the debit, so 99 becomes the third line's
        // debit.
        type("99");
        press(Qt::Key_Return);
    } else {
        SheetFill fill;
        fill.date = QDate(2024, 5, 31);
        fill.type = QStringLiteral("Yakıt");
        fill.interest = true;
        fill.fromInterestAccrual = true;
        fill.lines = {filledLine(1, QStringLiteral("Ali Veli"), QStringLiteral("31.05.2024"), "5"),
                      filledLine(2, QStringLiteral("Cem Ak"), QStringLiteral("31.05.2024"), "6")};
        openFilledBatchSheet(*m_app, fill);
    }
    // Snapshot of the sheet, the movement count and each stored movement as cid:borc:alacak, to
    // compare after the failed save.
    const BatchSheet before = window()->sheet();
    const int movements = count("SELECT COUNT(*) FROM sicilcarihar");
    // IFNULL lets NULL amounts take part in the text as empty, so they can be compared.
    const QString storedBefore =
        scalar(db(), "SELECT group_concat(cid || ':' || IFNULL(borc, '') || ':' || "
                     "IFNULL(alacak, ''), '|') FROM sicilcarihar")
            .toString();

    // The hook throws when the second line is written, so one line has already been written by
    // then, and that write must not remain.
    window()->setAfterLineWritten([](int written) {
        if (written == 2)
            throw OperationError(QStringLiteral("Disk dolu."));
    });
    m_prompt->enqueue(Answer::Yes, BatchSheetWindow::saveQuestion());
    // The save returns false and shows the error text.
    QVERIFY(!window()->save());
    QVERIFY(m_prompt->lastText().contains(QStringLiteral("Disk dolu.")));

    // Nothing of the save is in the files, and the sheet keeps the keys it had.
    QCOMPARE(count("SELECT COUNT(*) FROM sicilcarihar"), movements);
    QCOMPARE(scalar(db(), "SELECT group_concat(cid || ':' || IFNULL(borc, '') || ':' || "
                          "IFNULL(alacak, ''), '|') FROM sicilcarihar")
                 .toString(),
             storedBefore);
    // The header row of the failed save is not kept: one row remains in the resave case, from the
    // first save, and none for the new sheet.
    QCOMPARE(count("SELECT COUNT(*) FROM borcalacak"), resave ? 1 : 0);
    // The sheet id stays 0 for the new sheet and stays the old id on resave.
    QCOMPARE(window()->sheet().id, id);
    QCOMPARE(window()->sheet().lines.size(), before.lines.size());
    // Keys handed out during the failed save are not kept on the lines.
    for (int row = 0; row < before.lines.size(); ++row)
        QCOMPARE(window()->sheet().lines.at(row).movement, before.lines.at(row).movement);
    QCOMPARE(window()->numberField()->text(), resave ? QString::number(id) : QString());
    QVERIFY(window()->hasUnsavedLines());
    if (!resave) {
        // For the new sheet, the failed save wrote no accrual date and left the accrual flag set.
        QVERIFY(settingsValue(QStringLiteral("Yil")).isEmpty());
        QVERIFY(m_app->session().fromInterestAccrual);
    }

    // Once the fault is gone the same sheet saves whole.
    window()->setAfterLineWritten({});
    m_prompt->enqueue(Answer::Yes, BatchSheetWindow::saveQuestion());
    QVERIFY(window()->save());
    // Resave gives three movements, two updated and one new; the new sheet gives two.
    QCOMPARE(count("SELECT COUNT(*) FROM sicilcarihar"), resave ? 3 : 2);
    if (!resave)
        QCOMPARE(settingsValue(QStringLiteral("Yil")), QStringLiteral("2024"));
}

void BatchSheetWindowTest::recalculationChecksEveryLine()
{
    // This sets the sheet year to 2023, which completes the date "5.3." below.
    window()->dateField()->setDate(QDate(2023, 9, 1));
    BatchSheetModel *model = window()->model();
    // Lines put in without passing the checks: a number, a date without its year, an amount.
    QVERIFY(model->setData(model->index(0, sheetcolumn::Number), "2"));
    QVERIFY(model->setData(model->index(0, sheetcolumn::Date), "5.3."));
    QVERIFY(model->setData(model->index(0, sheetcolumn::Debit), "1250,5"));
    QVERIFY(model->setData(model->index(1, sheetcolumn::Number), "1"));
    QVERIFY(model->setData(model->index(1, sheetcolumn::Date), "07.03.2024"));
    QVERIFY(model->setData(model->index(1, sheetcolumn::Credit), "10"));
    QVERIFY(model->setData(model->index(2, sheetcolumn::Number), "9"));
    // Flat 9 does not exist and 31.02.2024 is not a real date.
    QVERIFY(model->setData(model->index(2, sheetcolumn::Date), "31.02.2024"));

    // Only flat 1 has an owner other than its resident, so one question is queued; No takes the
    // resident.
    m_prompt->enqueue(Answer::No, QStringLiteral("Dairede oturan Ayşe Kaya"));
    QVERIFY(window()->recalculate());
    QCOMPARE(cell(0, sheetcolumn::Holder), QStringLiteral("Cem Ak"));
    QCOMPARE(cell(0, sheetcolumn::OuterDoor), QStringLiteral("12"));
    // "5.3." takes the sheet year: 05.03.2023.
    QCOMPARE(cell(0, sheetcolumn::Date), QStringLiteral("05.03.2023"));
    // "1250,5" becomes 1.250,50.
    QCOMPARE(cell(0, sheetcolumn::Debit), QStringLiteral("1.250,50"));
    QCOMPARE(cell(1, sheetcolumn::Holder), QStringLiteral("Ayşe Kaya"));
    QCOMPARE(cell(2, sheetcolumn::Holder), SheetRowCheck::notFoundName());
    // The invalid date is emptied, and a message is shown for it.
    QCOMPARE(cell(2, sheetcolumn::Date), QString());
    QVERIFY(m_prompt->lastText().contains(QStringLiteral("Tarih Girişiniz doğru değil.")));
    QCOMPARE(window()->debitTotalField()->text(), QStringLiteral("1.250,50"));
    QCOMPARE(window()->creditTotalField()->text(), QStringLiteral("10,00"));
    // 1.250,50 − 10,00 = 1.240,50.
    QCOMPARE(window()->balanceField()->text(), QStringLiteral("1.240,50"));
}

void BatchSheetWindowTest::exportHandsTheFileOver_data()
{
    // The outcome goes in as an int column and is turned back into FileOpener::Outcome in the
    // runner.
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("message");
    QTest::newRow("opened") << int(FileOpener::Outcome::Opened) << QString();
    QTest::newRow("no spreadsheet program")
        << int(FileOpener::Outcome::NoHandler) << BatchSheetWindow::missingSpreadsheetMessage();
    QTest::newRow("program failed") << int(FileOpener::Outcome::Failed)
                                    << QStringLiteral("Excel açılamadı. Sistem Mesajı: neden");
}

void BatchSheetWindowTest::exportHandsTheFileOver()
{
    QFETCH(int, outcome);
    QFETCH(QString, message);
    QStringList opened;
    // The runner is replaced so that no program is started; it keeps the arguments and returns the
    // outcome with the reason "neden", which the failure message quotes.
    FileOpener::setRunner([&](const QString &, const QStringList &arguments) {
        opened << arguments;
        return FileOpener::HandOff{FileOpener::Outcome(outcome), QStringLiteral("neden")};
    });
    window()->descriptionField()->setText(QStringLiteral("Dışa aktarılan"));
    const bool done = window()->exportSheet();
    // The runner is restored before any check, so a failing check cannot leave it in place for
    // later slots.
    FileOpener::setRunner({});
    // Only the opened outcome counts as done, and it shows no message.
    QCOMPARE(done, message.isEmpty());
    // The opener gets exactly one argument, the written file.
    QCOMPARE(opened.size(), 1);
    QVERIFY(QFileInfo(opened.first()).isFile());
    QVERIFY(opened.first().endsWith(QStringLiteral(".xlsx")));
    if (!message.isEmpty()) {
        QVERIFY(m_prompt->lastShown());
        // The message first, then where the file is.
        QVERIFY(m_prompt->lastText().startsWith(message + QStringLiteral("\n\r")));
        QVERIFY(m_prompt->lastText().contains(opened.first()));
    }
}

void BatchSheetWindowTest::leavingTheSiteAsksForTypedLines()
{
    const qint64 id = typeAndSaveTwoLines();
    QVERIFY(id > 0);
    // A third row gets a number through the model, so the screen has unsaved lines again.
    QVERIFY(window()->model()->setData(window()->model()->index(2, sheetcolumn::Number), "2"));
    QVERIFY(window()->hasUnsavedLines());

    // No keeps the lines and the site.
    m_prompt->enqueue(Answer::No, BatchSheetWindow::dropUnsavedQuestion());
    // After No, leaving the site screens is refused.
    QVERIFY(!m_app->leaveSiteScreens());
    QCOMPARE(cell(2, sheetcolumn::Number), QStringLiteral("2"));

    // Yes lets them go: the screen is hidden and holds nothing of the site.
    m_prompt->enqueue(Answer::Yes, BatchSheetWindow::dropUnsavedQuestion());
    QVERIFY(m_app->leaveSiteScreens());
    QVERIFY(!window()->isVisible());
    QCOMPARE(window()->sheet().id, 0);
    QVERIFY(window()->numberField()->text().isEmpty());
    // The screen is back at its initial number of empty rows, and the saved list is empty.
    QCOMPARE(window()->model()->rowCount(), BatchSheetWindow::kInitialLines);
    QCOMPARE(cell(0, sheetcolumn::Number), QString());
    QCOMPARE(window()->savedList()->rowCount(), 0);
    QVERIFY(!window()->hasUnsavedLines());
}

void BatchSheetWindowTest::doubleClickPicksTheFlat()
{
    QTableView *grid = window()->grid();
    // The holder cell of row 1, which is still empty.
    const QRect holder = grid->visualRect(window()->model()->index(1, sheetcolumn::Holder));
    // The first click makes the cell current, and the double click opens the flat list.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, holder.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, holder.center());
    FlatListWindow *list = flatListWindow(*m_app);
    QVERIFY(list->isVisible());
    // The session records which screen called the picker.
    QCOMPARE(m_app->session().flatPickerCaller, BatchSheetWindow::kPickerTag);

    // The owner and the resident differ: No takes the resident.
    const qint64 hid = scalar(db(), "SELECT hid FROM siciltablo WHERE sicil_kodu = 1").toLongLong();
    const int row = list->model()->rowOfHid(hid);
    QVERIFY(row >= 0);
    // Clicks column 1 of that list row.
    const QRect picked = list->grid()->visualRect(list->model()->index(row, 1));
    m_prompt->enqueue(Answer::No, QStringLiteral("Dairede oturan Ayşe Kaya"));
    QTest::mouseClick(list->grid()->viewport(), Qt::LeftButton, {}, picked.center());
    QTest::mouseDClick(list->grid()->viewport(), Qt::LeftButton, {}, picked.center());

    QCOMPARE(cell(1, sheetcolumn::Number), QStringLiteral("1"));
    QCOMPARE(cell(1, sheetcolumn::Holder), QStringLiteral("Ayşe Kaya"));
    QCOMPARE(cell(1, sheetcolumn::Block), QStringLiteral("A"));
    QCOMPARE(cell(1, sheetcolumn::Flat), QStringLiteral("1"));
    // The Record column holds the picked flat's hid.
    QCOMPARE(cell(1, sheetcolumn::Record), QString::number(hid));
    // Row 0 is not touched by the pick.
    QCOMPARE(cell(0, sheetcolumn::Holder), QString());
    // Leaving the line keeps the chosen holder: it is one of the flat's names.
    window()->setCurrentCell(2, sheetcolumn::Number);
    QCOMPARE(cell(1, sheetcolumn::Holder), QStringLiteral("Ayşe Kaya"));
}

void BatchSheetWindowTest::filledLineWithAWrongDateStopsTheSave()
{
    // A filled sheet's lines never passed the row check: their dates are checked before anything
    // is written, and before any other question.
    SheetFill fill;
    fill.date = QDate(2024, 2, 29);
    fill.lines = {filledLine(1, QStringLiteral("Ali Veli"), QStringLiteral("28.02.2024"), "5"),
                  filledLine(2, QStringLiteral("Cem Ak"), QStringLiteral("31.02.2024"), "6")};
    openFilledBatchSheet(*m_app, fill);
    m_prompt->enqueue(Answer::Yes, BatchSheetWindow::saveQuestion());
    QVERIFY(!window()->save());
    QVERIFY(m_prompt->lastShown());
    // The message names the line counted from 1 and the date as typed.
    QCOMPARE(m_prompt->lastText(),
             QStringLiteral("2. satır: 31.02.2024 Tarih Girişiniz doğru değil."));
    QCOMPARE(count("SELECT COUNT(*) FROM sicilcarihar"), 0);
    QCOMPARE(count("SELECT COUNT(*) FROM borcalacak"), 0);
    // The first line, whose date was valid, got no movement key either.
    QCOMPARE(window()->sheet().lines.at(0).movement, 0);
    QVERIFY(window()->hasUnsavedLines());
}

QTEST_MAIN(BatchSheetWindowTest)
#include "tst_batchsheetwindow.moc"
