// The flat import screen: opened from the main menu and the flat record with the saved column
// settings, a sheet read into the grid and corrected there, the transfer with its question and
// messages, the settings written back, the digits-only fields and the grid's Enter.
#include "../../engine/flats/import/FlatListFixture.h"
#include "ScreenTestProgram.h"
#include "TestSupport.h"
#include "common/ScriptedPrompt.h"
#include "flats/FlatRecordScreens.h"
#include "flats/FlatRecordWindow.h"
#include "flats/import/FlatImport.h"
#include "flats/import/FlatImportScreens.h"
#include "flats/import/FlatImportSettings.h"
#include "flats/import/FlatImportSheetModel.h"
#include "flats/import/FlatImportWindow.h"
#include "session/AppContext.h"
#include "session/MainMenu.h"
#include "storage/IniFile.h"
#include "storage/Sql.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>
#include <memory>

using namespace dalvira;

namespace {

// Focus is set first. Then each character goes out as its own key click, with Qt::Key_unknown and
// the character as the event text. This way the field's validators and key handlers see the input
// one keystroke at a time, as they would from a user; setText would bypass them.
void typeText(QWidget *w, const QString &text)
{
    w->setFocus();
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// Both the file written in init and the comparison in openedWithTheSavedSettings call this, so the
// two sides always come from the same settings.
FlatImportSettings fixtureSettings()
{
    return test::flatListFixtureSettings(3);
}

} // namespace

class FlatImportWindowTest : public QObject
{
    Q_OBJECT

private:
    // Owns the whole program under test. Resetting it in cleanup destroys the app, the prompt and
    // the windows, so the raw pointers below are only valid between init and cleanup.
    std::unique_ptr<test::ScreenTestProgram> m_program;
    // These pointers do not own anything. They point into m_program and are set again in every
    // init.
    ScriptedPrompt *m_prompt = nullptr;
    AppContext *m_app = nullptr;
    FlatImportWindow *m_window = nullptr;
    // Counts calls of the window's flatsChanged callback. It is reset in init, so a declined or
    // failed transfer must leave it at 0.
    int m_changed = 0;

    // This is the same file that init writes before start and that readCorrectAndTransfer reads
    // back after a transfer.
    QString iniPath() const { return m_program->path() + "ExcelAAyar.ini"; }
    // Row count of siciltablo in the main database, used to show whether a transfer wrote any
    // flats.
    int flatCount() const
    {
        return scalar(m_app->storage().ana(), "SELECT COUNT(*) FROM siciltablo").toInt();
    }
    // Fails when no button has this caption or the button is disabled, with the caption as the
    // message. QVERIFY2 only returns from this helper: the calling test keeps running but is
    // already marked failed.
    void click(const QString &caption)
    {
        QPushButton *b = m_window->button(caption);
        QVERIFY2(b && b->isEnabled(), qPrintable(caption));
        b->click();
    }

private slots:
    // The settings are saved before start so the program reads them when the window first opens.
    // Screens are registered before the window is fetched, and the change counter is hooked up
    // again for every test.
    void init()
    {
        m_program = std::make_unique<test::ScreenTestProgram>();
        QVERIFY(saveFlatImportSettings(m_program->path() + "ExcelAAyar.ini", fixtureSettings()));
        const QString failed = m_program->start();
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        m_app = &m_program->app();
        m_prompt = &m_program->prompt();
        m_app->registerSessionScreens();
        registerFlatRecordScreens(*m_app);
        registerFlatImportScreens(*m_app);
        m_window = flatImportWindow(*m_app);
        QVERIFY(m_window);
        m_changed = 0;
        m_window->flatsChanged = [this] { ++m_changed; };
    }

    // The window pointer is cleared because the window dies with the program. Prompt problems are
    // collected before reset, since reset destroys the prompt; they are checked only afterwards,
    // so a failure still leaves the teardown done.
    void cleanup()
    {
        m_window = nullptr;
        const QString problems = m_program->promptProblems();
        m_program.reset();
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
    }

    void openedWithTheSavedSettings()
    {
        auto *menu = m_app->screens().screen<MainMenu>(AppContext::kMainMenu);
        QVERIFY(menu);
        QVERIFY(menu->isCommandEnabled("Excel'den Daire Aktarma"));
        QVERIFY(menu->runCommand("Excel'den Daire Aktarma"));
        QVERIFY(m_window->isVisible());
        QCOMPARE(m_window->windowTitle(),
                 QString("Tolvek Dalvira Programı Excelden Üye Listesi Aktarma"));
        QCOMPARE(m_window->settings(), fixtureSettings());
        QCOMPARE(m_window->field("Numarası")->text(), QString("1"));
        QVERIFY(m_window->field("Soyadı (Sahibi)")->text().isEmpty());
        QVERIFY(m_window->nameInOneColumnBox()->isChecked());
        // With no sheet read yet, the grid already offers 20 rows and 10 columns.
        QCOMPARE(m_window->model()->rowCount(), 20);
        QCOMPARE(m_window->model()->columnCount(), 10);

        // Only the first opening in a run reads the file.
        m_window->field("Numarası")->setText("7");
        // The field is changed and the window hidden, then the window is reopened through the flat
        // record screen's button. The 7 surviving shows the second opening keeps the window's
        // state instead of loading the file again.
        m_window->hide();
        auto *record = m_app->screens().screen<FlatRecordWindow>(FlatRecordWindow::kScreenName);
        record->openFromMenu();
        QPushButton *fromRecord = record->button("Excelden Veri Al");
        QVERIFY(fromRecord->isEnabled());
        fromRecord->click();
        QVERIFY(m_window->isVisible());
        QCOMPARE(m_window->field("Numarası")->text(), QString("7"));
    }

    void readCorrectAndTransfer()
    {
        openFlatImport(*m_app);
        // chooseFile stands in for the file dialog. The path it returns is the file the read
        // button loads.
        m_window->chooseFile = [] { return test::fixturePath("flats_list.ods"); };
        click("Excel'den Veri Al");
        const SheetGrid &sheet = m_window->model()->sheet();
        QCOMPARE(sheet.cell(3, 2), QString("Şükrü Öztürk"));
        // The model's row count follows the sheet that was read, not the 20 rows shown before
        // reading.
        QCOMPARE(m_window->model()->rowCount(), sheet.rowCount());

        // A one-word name corrected in the grid before the transfer.
        QVERIFY(m_window->model()->setData(m_window->model()->index(5, 1), "Ümit Sarı"));
        // Typed settings are what the transfer takes and saves.
        m_window->field("Bitiş Satırı")->clear();
        // typeText is used rather than setText so the field's input handling runs. The ini check
        // below shows this value is also what gets saved as the last row.
        typeText(m_window->field("Bitiş Satırı"), "6");

        // A No to the confirmation must leave siciltablo empty and flatsChanged uncalled.
        m_prompt->enqueue(Answer::No, "Girmiş olduğunuz değerlere göre excelden aktarım");
        click("Daire Kayıtlarına Aktar");
        QCOMPARE(flatCount(), 0);
        QCOMPARE(m_changed, 0);

        m_prompt->enqueue(Answer::Yes, flatImportQuestion());
        click("Daire Kayıtlarına Aktar");
        // After Yes, the last message shown carries the program caption, and flatsChanged fires
        // exactly once.
        QCOMPARE(m_prompt->shown().last().caption, QString("Tolvek Dalvira Programı"));
        QCOMPARE(m_changed, 1);
        // Rows 3 to 6: flats 1, 2 and the corrected 3; flat 4 lies beyond the last row.
        QCOMPARE(test::readRows(m_app->storage().ana(),
                                "SELECT sicil_kodu, adi, soyadi FROM siciltablo ORDER BY 1"),
                 (QList<QVariantList>{
                     {1, "Şükrü", "Öztürk"}, {2, "Ayşe Nur", "Çağlar"}, {3, "Ümit", "Sarı"}}));
        // Reading the ini file back shows the transfer saved the typed last row. It also saved the
        // one-column name choice, stored as "1".
        IniFile ini(iniPath());
        QVERIFY(ini.load());
        QCOMPARE(ini.value("ExcelAyar", "bitsatirE"), QString("6"));
        QCOMPARE(ini.value("ExcelAyar", "adsoyadCheck"), QString("1"));
    }

    void messages()
    {
        openFlatImport(*m_app);
        // No fixture has this added suffix, so the read fails and a message must have been shown.
        m_window->chooseFile = [] { return test::fixturePath("flats_list.xls") + ".yok"; };
        click("Excel'den Veri Al");
        QVERIFY(m_prompt->lastShown());
        QCOMPARE(m_window->model()->rowCount(), 2); // the grid stays empty
        QCOMPARE(m_window->model()->columnCount(), 2);

        m_window->chooseFile = [] { return QString(); }; // the dialog cancelled
        click("Excel'den Veri Al");
        // A cancelled dialog reads nothing and leaves the grid at the same two rows.
        QCOMPARE(m_window->model()->rowCount(), 2);

        m_window->chooseFile = [] { return test::fixturePath("flats_list.xlsx"); };
        click("Excel'den Veri Al");
        // With the number column field emptied, the confirmed transfer stops with
        // missingNumberColumnMessage. It writes nothing and does not call flatsChanged.
        m_window->field("Numarası")->clear();
        m_prompt->enqueue(Answer::Yes, flatImportQuestion());
        click("Daire Kayıtlarına Aktar");
        QCOMPARE(m_prompt->lastText(), missingNumberColumnMessage());
        QCOMPARE(flatCount(), 0);
        QCOMPARE(m_changed, 0);
    }

    void fieldsTakeDigitsOnly()
    {
        openFlatImport(*m_app);
        QLineEdit *number = m_window->field("Numarası");
        number->clear();
        // Letters and the dash are dropped keystroke by keystroke, so only the four digits remain.
        typeText(number, "a1-2b34");
        QCOMPARE(number->text(), QString("1234"));
        typeText(number, "5");
        QCOMPARE(number->text(), QString("1234")); // at most 4 digits
        QLineEdit *first = m_window->field("Başlama Satırı");
        first->clear();
        typeText(first, "23");
        // The start row field keeps a single character, so "23" leaves "2".
        QCOMPARE(first->text(), QString("2"));
    }

    void gridEnterMovesAlongRows()
    {
        openFlatImport(*m_app);
        // The window must be exposed before focus and key events reach the grid.
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        QTableView *grid = m_window->grid();
        const int lastColumn = m_window->model()->columnCount() - 1;
        const int lastRow = m_window->model()->rowCount() - 1;
        grid->setFocus();
        grid->setCurrentIndex(m_window->model()->index(0, lastColumn));
        // Enter on the last column wraps to column 0 of the next row.
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(grid->currentIndex(), m_window->model()->index(1, 0));
        // Typing into a cell and Enter: the text is in the cell, the cursor one column on.
        // The first key opens the cell's editor, which takes the others.
        for (const QChar ch : QString("Ali"))
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown,
                                QString(ch), Qt::NoModifier);
        // Enter first commits the open editor to the model, then moves one column on. Here the
        // sheet cell is one higher in both coordinates than the model index it came from: model
        // (1,0) maps to sheet (2,1).
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(m_window->model()->sheet().cell(2, 1), QString("Ali"));
        QCOMPARE(grid->currentIndex(), m_window->model()->index(1, 1));
        grid->setCurrentIndex(m_window->model()->index(lastRow, lastColumn));
        // On the last cell Enter has nowhere to go, so the current index stays where it was.
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(grid->currentIndex(), m_window->model()->index(lastRow, lastColumn));
    }
};

// QTEST_MAIN generates main, which creates the application object and runs each private slot
// between init and cleanup. The moc include is needed because the Q_OBJECT class lives in this
// .cpp.
QTEST_MAIN(FlatImportWindowTest)
#include "tst_flatimportwindow.moc"
