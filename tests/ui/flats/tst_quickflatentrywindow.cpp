// The quick flat entry screen: opened from the main menu and the flat record on the flat shown
// there, typing a row and leaving it stores it, a taken number keeps the cursor on the row with
// the message, the identity number warning, Enter, Down, Insert and Ctrl+Delete, and the way
// back to the flat record.
#include "ScreenTestProgram.h"
#include "TestSupport.h"
#include "common/ScriptedPrompt.h"
#include "flats/FlatRecordScreens.h"
#include "flats/FlatRecordWindow.h"
#include "flats/FlatRegister.h"
#include "flats/IdentityNumber.h"
#include "flats/import/FlatImportScreens.h"
#include "flats/import/QuickFlatEntryModel.h"
#include "flats/import/QuickFlatEntryWindow.h"
#include "session/AppContext.h"
#include "session/MainMenu.h"
#include "storage/Sql.h"

#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QtTest>
#include <memory>

using namespace dalvira;

class QuickFlatEntryWindowTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<test::ScreenTestProgram> m_program;
    ScriptedPrompt *m_prompt = nullptr;
    AppContext *m_app = nullptr;
    QuickFlatEntryWindow *m_window = nullptr;
    qint64 m_hidTwo = 0;

    QSqlDatabase db() const { return m_app->storage().ana(); }
    int flatCount() const { return scalar(db(), "SELECT COUNT(*) FROM siciltablo").toInt(); }
    QTableView *grid() const { return m_window->grid(); }
    QModelIndex cell(int row, const QString &field) const
    {
        const auto &columns = QuickFlatEntryModel::gridColumns();
        for (int c = 0; c < columns.size(); ++c)
            if (columns[c].field == field)
                return m_window->model()->index(row, c);
        return {};
    }
    // Types into the grid's current cell as a user does, then Enter.
    void typeAndEnter(const QString &text)
    {
        for (const QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown,
                                QString(ch), Qt::NoModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    void openOn(qint64 hid)
    {
        openQuickFlatEntry(*m_app, hid);
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        grid()->setFocus();
    }

private slots:
    void init()
    {
        m_program = std::make_unique<test::ScreenTestProgram>();
        const QString failed = m_program->start();
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        m_app = &m_program->app();
        m_prompt = &m_program->prompt();
        m_app->registerSessionScreens();
        registerFlatRecordScreens(*m_app);
        registerFlatImportScreens(*m_app);
        m_window = quickFlatEntryWindow(*m_app);
        QVERIFY(m_window);
        insert(db(), "siciltablo",
               {{"sicil_kodu", 3},
                {"adi", "Üç"},
                {"soyadi", "Ad"},
                {"oturan_adi", "Üç"},
                {"oturan_soyadi", "Ad"}});
        m_hidTwo = insert(db(), "siciltablo",
                          {{"sicil_kodu", 2},
                           {"adi", "İki"},
                           {"soyadi", "Ad"},
                           {"oturan_adi", "İki"},
                           {"oturan_soyadi", "Ad"}});
    }

    void cleanup()
    {
        m_window = nullptr;
        const QString problems = m_program->promptProblems();
        m_program.reset();
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
    }

    void openedFromMenuAndRecord()
    {
        auto *menu = m_app->screens().screen<MainMenu>(AppContext::kMainMenu);
        QVERIFY(menu->runCommand("Hızlı Daire Girişi"));
        QVERIFY(m_window->isVisible());
        QCOMPARE(m_window->windowTitle(), QString("Tolvek Dalvira Programı  Üye Hızlı Giriş"));
        QCOMPARE(m_window->model()->rowCount(), 2);
        QCOMPARE(m_window->model()->data(cell(0, "sicil_kodu")).toString(), QString("2"));
        QCOMPARE(m_window->model()->headerData(15, Qt::Horizontal).toString(),
                 QString("Cep Tel  (Sahibi)"));
        m_window->hide();

        // From the flat record, on the flat it shows.
        auto *record = m_app->screens().screen<FlatRecordWindow>(FlatRecordWindow::kScreenName);
        record->openFromMenu();
        record->button("Son Kayıt")->click();
        QPushButton *quick = record->button("Hızlı Giriş");
        QVERIFY(quick->isEnabled());
        quick->click();
        QVERIFY(m_window->isVisible());
        QCOMPARE(m_window->model()->hidAt(grid()->currentIndex().row()), record->currentFlat().hid);
        QCOMPARE(record->currentFlat().number(), 3);

        // "Detaylı Giriş" goes back with the flat of the cursor.
        grid()->setCurrentIndex(cell(0, "adi"));
        m_window->button("Detaylı Giriş")->click();
        QVERIFY(!m_window->isVisible());
        QVERIFY(record->isVisible());
        QCOMPARE(record->currentFlat().hid, m_hidTwo);
    }

    // Down from the last row opens a new row; what is typed there is stored as the cursor
    // leaves it, with the owner's data copied to the empty resident.
    void newRowTypedAndStored()
    {
        openOn(0);
        grid()->setCurrentIndex(cell(1, "sicil_kodu"));
        QTest::keyClick(grid(), Qt::Key_Down);
        QCOMPARE(m_window->model()->rowCount(), 3);
        QCOMPARE(grid()->currentIndex(), cell(2, "sicil_kodu"));
        QTest::keyClick(grid(), Qt::Key_Down); // an untouched new row gets no second one
        QCOMPARE(m_window->model()->rowCount(), 3);

        typeAndEnter("7");
        QCOMPARE(grid()->currentIndex(), cell(2, "dis_kapi_numarasi"));
        QTest::keyClick(grid(), Qt::Key_Return);
        QTest::keyClick(grid(), Qt::Key_Return);
        QTest::keyClick(grid(), Qt::Key_Return);
        QCOMPARE(grid()->currentIndex(), cell(2, "adi"));
        typeAndEnter("Şule");
        typeAndEnter("Işık");
        QCOMPARE(flatCount(), 2); // still on the row: nothing stored yet
        QTest::keyClick(grid(), Qt::Key_Up);
        QCOMPARE(flatCount(), 3);
        QCOMPARE(test::readRows(db(), "SELECT adi, soyadi, oturan_adi, oturan_soyadi FROM "
                                      "siciltablo WHERE sicil_kodu = 7"),
                 (QList<QVariantList>{{"Şule", "Işık", "Şule", "Işık"}}));
        QCOMPARE(m_window->model()->data(cell(2, "oturan_adi")).toString(), QString("Şule"));

        // The last cell of the last row: Enter goes to the first column of that row.
        grid()->setCurrentIndex(m_window->model()->index(2, m_window->model()->columnCount() - 1));
        QTest::keyClick(grid(), Qt::Key_Return);
        QCOMPARE(grid()->currentIndex(), cell(2, "sicil_kodu"));
        QTest::keyClick(grid(), Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(grid()->currentIndex(),
                 m_window->model()->index(1, m_window->model()->columnCount() - 1));
    }

    void takenNumberKeepsTheRow()
    {
        openOn(0);
        grid()->setCurrentIndex(cell(0, "sicil_kodu"));
        QTest::keyClick(grid(), Qt::Key_Insert);
        QCOMPARE(m_window->model()->rowCount(), 3);
        QVERIFY(m_window->model()->isNew(0));
        typeAndEnter("3");
        grid()->setCurrentIndex(cell(0, "adi"));
        typeAndEnter("Yeni");
        QTest::keyClick(grid(), Qt::Key_Down);
        QCOMPARE(m_prompt->lastText(), FlatRegister::duplicateNumberMessage(3));
        QTRY_COMPARE(grid()->currentIndex().row(), 0);
        QVERIFY(m_window->model()->isPending(0));
        QCOMPARE(flatCount(), 2);

        // Closing with a refused row keeps the screen and the row.
        m_window->button("KAPAT")->click();
        QVERIFY(m_window->isVisible());
        QCOMPARE(m_prompt->lastText(), FlatRegister::duplicateNumberMessage(3));
        // Opened again from the menu: the refused row is neither lost nor reread away.
        openQuickFlatEntry(*m_app);
        QCOMPARE(m_prompt->shown().size(), 3);
        QVERIFY(m_window->model()->isPending(0));
        QCOMPARE(m_window->model()->data(cell(0, "adi")).toString(), QString("Yeni"));

        QVERIFY(m_window->model()->setData(cell(0, "sicil_kodu"), "4"));
        m_window->button("KAPAT")->click();
        QVERIFY(!m_window->isVisible());
        QCOMPARE(flatCount(), 3);
    }

    void identityWarningStoresAnyway()
    {
        openOn(m_hidTwo);
        grid()->setCurrentIndex(cell(0, "tc_kimlik"));
        typeAndEnter("10000000147x");
        QCOMPARE(m_window->model()->data(cell(0, "tc_kimlik")).toString(), QString("10000000147"));
        QTest::keyClick(grid(), Qt::Key_Down);
        QVERIFY(m_prompt->lastShown());
        QCOMPARE(m_prompt->lastShown()->kind, MessageKind::Warning);
        QCOMPARE(m_prompt->lastText(), wrongOwnerIdentityMessage());
        QCOMPARE(
            scalar(db(), "SELECT tc_kimlik FROM siciltablo WHERE hid = ?", {m_hidTwo}).toString(),
            QString("10000000147"));
    }

    void deleteAsks()
    {
        insert(db(), "sicilcarihar", {{"sicil_kodu", 2}, {"adi_soyadi", "İki Ad"}, {"borc", 5.0}});
        openOn(m_hidTwo);
        m_prompt->enqueue(Answer::No, QuickFlatEntryWindow::kDeleteQuestion);
        QTest::keyClick(grid(), Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(flatCount(), 2);
        m_prompt->enqueue(Answer::Yes, QuickFlatEntryWindow::kDeleteQuestion);
        QTest::keyClick(grid(), Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(flatCount(), 1);
        QCOMPARE(m_window->model()->rowCount(), 1);
        QCOMPARE(scalar(db(), "SELECT COUNT(*) FROM sicilcarihar").toInt(), 1);
    }
};

QTEST_MAIN(QuickFlatEntryWindowTest)
#include "tst_quickflatentrywindow.moc"
