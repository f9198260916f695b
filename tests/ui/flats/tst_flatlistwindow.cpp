// The flat list screen: finding a flat by a Turkish search and picking it into a caller, the
// modes by caller tag, sorting by a column title, the grid's Enter, closing, printing,
// exporting and the main-menu command.
#include "ScreenTestProgram.h"
#include "TestSupport.h"
#include "common/ScriptedPrompt.h"
#include "flats/FlatListModel.h"
#include "flats/FlatListScreens.h"
#include "flats/FlatListWindow.h"
#include "report/Report.h"
#include "session/AppContext.h"
#include "session/MainMenu.h"
#include "session/SiteDirectory.h"
#include "spreadsheet/SheetReader.h"
#include "storage/ProgramFolder.h"
#include "storage/Sql.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <optional>

using namespace dalvira;

namespace {

// Each character is sent as a separate key click after focusing the widget. This way the name
// edit's capitalisation and the number edit's digit filter act as they would on a user's typing.
void typeText(QWidget *w, const QString &text)
{
    w->setFocus();
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// Collects the flat numbers of the rows the model holds, in shown order. One list can then check
// both filtering and sorting. A flatNumber that is not a number becomes 0 through toLongLong.
QList<qint64> shownNumbers(const FlatListWindow *list)
{
    QList<qint64> numbers;
    for (const FlatListRow &r : list->model()->rows())
        numbers << r.flatNumber.toLongLong();
    return numbers;
}

} // namespace

class FlatListWindowTest : public QObject
{
    Q_OBJECT

private:
    // Owns the program. cleanup resets it, which also ends m_prompt, m_app and m_list.
    std::unique_ptr<test::ScreenTestProgram> m_program;
    ScriptedPrompt *m_prompt = nullptr;
    AppContext *m_app = nullptr;
    FlatListWindow *m_list = nullptr;
    // hid of the third fixture flat. addFixture stores what insert returns, so tests can find that
    // flat with rowOfHid regardless of the order shown.
    qint64 m_hidIsik = 0;

    // Inserts straight into siciltablo in the main database, bypassing the list window, and
    // returns what insert returns.
    qint64 addFlat(const ColumnValues &values)
    {
        return insert(m_app->storage().ana(), "siciltablo", values);
    }

    // Only checks that a button with the caption exists. It does not check whether the button is
    // enabled.
    void click(const QString &caption)
    {
        QPushButton *b = m_list->button(caption);
        QVERIFY2(b, qPrintable(caption));
        b->click();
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
        registerFlatListScreens(*m_app);
        m_list = flatListWindow(*m_app);
        QVERIFY(m_list);
        // Any print preview a test does not expect fails it. printsTheListAsShown installs its own
        // handler instead.
        m_list->setPreviewHandler([](const Report &) { QFAIL("unexpected preview"); });
        // The export opener reports success without opening anything, so exports in other tests
        // finish quietly.
        m_list->setExportOpener([](const QString &) { return Result::success(); });
    }

    void cleanup()
    {
        m_list = nullptr;
        const QString problems = m_program->promptProblems();
        m_program.reset();
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
    }

    // Three flats chosen for the searches. The second has an apostrophe and a door number. The
    // third is all in capitals with dotted and dotless letters, has a lower-case block "a" and a
    // section, has a resident who is not the owner, and has former owner names.
    void addFixture()
    {
        addFlat({{"sicil_kodu", 1},
                 {"adi", "Ahmet"},
                 {"soyadi", "Yılmaz"},
                 {"blok", "A"},
                 {"dairesi", "1"},
                 {"oturan_adi", "Ahmet"},
                 {"oturan_soyadi", "Yılmaz"}});
        addFlat({{"sicil_kodu", 2},
                 {"adi", "Ali'nin"},
                 {"soyadi", "Kaya"},
                 {"blok", "B"},
                 {"dairesi", "2"},
                 {"dis_kapi_numarasi", "7"},
                 {"oturan_adi", "Şahin"},
                 {"oturan_soyadi", "Öztürk"}});
        // The hid is kept because later tests select this flat by hid.
        m_hidIsik = addFlat({{"sicil_kodu", 3},
                             {"adi", "IŞIK"},
                             {"soyadi", "ÇELİK"},
                             {"blok", "a"},
                             {"dairesi", "3"},
                             {"kisim", "K"},
                             {"oturan_adi", "Işıl"},
                             {"oturan_soyadi", "Ağ"},
                             {"onceki_ev_sahibi_adi", "Zeynep"},
                             {"onceki_ev_sahibi_soyadi", "Ak"}});
    }

    void turkishSearchPicksIntoCaller()
    {
        addFixture();
        std::optional<FlatPick> received;
        // The picker delivers its pick to whatever is registered under the tag passed to
        // showFlatPicker. Here that is a lambda storing the pick.
        registerFlatPickCaller(*m_app, "KasaGiris",
                               {.deliver = [&](const FlatPick &p) { received = p; }});
        showFlatPicker(*m_app, "KasaGiris");
        QVERIFY(m_list->isVisible());
        QCOMPARE(m_list->model()->rowCount(), 3);

        // Typed in lower case, the first letter becomes its Turkish capital.
        typeText(m_list->nameEdit(), QStringLiteral("ışık"));
        QCOMPARE(m_list->nameEdit()->text(), QStringLiteral("Işık"));
        click(QStringLiteral("TÜMÜNÜ BUL"));
        // Only the third flat's owner IŞIK matches the lower-case search, so the search must fold
        // Turkish case.
        QCOMPARE(shownNumbers(m_list), QList<qint64>{3});

        // The pick asks exactly one question, answered No. The checks below fix what the caller
        // receives after that answer: the resident as holder name, the owner's full name, and the
        // block, flat and section joined by single spaces with the stored case kept.
        m_prompt->enqueue(Answer::No, QStringLiteral("Dairede oturan Işıl Ağ adına"));
        click(QStringLiteral("SEÇ"));
        QVERIFY(received.has_value());
        QCOMPARE(received->flat.hid, m_hidIsik);
        QCOMPARE(received->holderName, QStringLiteral("Işıl Ağ"));
        QCOMPARE(received->names.owner, QStringLiteral("IŞIK ÇELİK"));
        QCOMPARE(received->flat.blockFlatSection(), QStringLiteral("a 3 K"));
        QCOMPARE(received->mode, FlatPickMode::CurrentHolders);
        QCOMPARE(m_prompt->shown().size(), 1);
        QCOMPARE(m_prompt->shown().first().caption, QStringLiteral("Tolvek Dalvira Programı"));

        // The pick closes the list: tag cleared, fields emptied, query closed.
        QVERIFY(!m_list->isVisible());
        QVERIFY(m_app->session().flatPickerCaller.isEmpty());
        QVERIFY(m_list->nameEdit()->text().isEmpty());
        QVERIFY(!m_list->isOpen());
        QCOMPARE(m_app->session().flatPickMode, FlatPickMode::CurrentHolders);
    }

    // Each row gives what is typed and what the field must show. Every word start gets its Turkish
    // capital, also after two blanks and after digits. Letters inside a word stay as typed, and an
    // apostrophe does not start a new word.
    void nameFieldCapitals_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("dotted i") << "ismail"
                                  << "İsmail";
        QTest::newRow("every word") << "şule çiğdem öz"
                                    << "Şule Çiğdem Öz";
        QTest::newRow("after two blanks") << "ali  ünal"
                                          << "Ali  Ünal";
        QTest::newRow("inside a word untouched") << "xiı"
                                                 << "Xiı";
        QTest::newRow("digits and apostrophe") << "3 ali'nin"
                                               << "3 Ali'nin";
    }

    void nameFieldCapitals()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        // Main-menu mode needs no flats, because only the name edit's behaviour is checked.
        m_list->showForCaller(FlatListWindow::kMainMenuCaller);
        typeText(m_list->nameEdit(), typed);
        QCOMPARE(m_list->nameEdit()->text(), shown);
    }

    void gridCallerByDoubleClickWithoutQuestion()
    {
        addFixture();
        std::optional<FlatPick> received;
        registerFlatPickCaller(*m_app, "BorcAlacak",
                               {.choosesHolder = true,
                                .gridCaller = true,
                                .deliver = [&](const FlatPick &p) { received = p; }});
        // The 7 is the caller's row. It comes back in the pick, and flatPickerRow is back at 0
        // once the pick is made.
        showFlatPicker(*m_app, "BorcAlacak", 7);
        const int row = m_list->model()->rowOfHid(1);
        QVERIFY(row >= 0);
        const QRect cell = m_list->grid()->visualRect(m_list->model()->index(row, 1));
        // A single click makes the cell current first. The double click on the same point then
        // picks that row.
        QTest::mouseClick(m_list->grid()->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(m_list->grid()->viewport(), Qt::LeftButton, {}, cell.center());
        QVERIFY(received.has_value());
        QCOMPARE(received->row, 7);
        QCOMPARE(received->holderName, QStringLiteral("Ahmet Yılmaz")); // owner lives there
        // A grid caller that chooses the holder itself is asked nothing.
        QVERIFY(m_prompt->shown().isEmpty());
        QCOMPARE(m_app->session().flatPickerRow, 0);
    }

    void formerHoldersPick()
    {
        addFixture();
        std::optional<FlatPick> received;
        registerFlatPickCaller(
            *m_app, "cari",
            {.choosesHolder = false, .deliver = [&](const FlatPick &p) { received = p; }});
        showFlatPicker(*m_app, "cari");
        m_list->setCurrentRow(m_list->model()->rowOfHid(m_hidIsik));
        // The former-holders action picks the current row directly. names.owner holds the former
        // owner and names.resident the resident, and the session remembers the mode.
        m_list->action(QStringLiteral("Eski Malik/Oturan Seç"))->trigger();
        QVERIFY(received.has_value());
        QCOMPARE(received->mode, FlatPickMode::FormerHolders);
        QCOMPARE(received->names.owner, QStringLiteral("Zeynep Ak"));
        QCOMPARE(received->names.resident, QStringLiteral("Işıl Ağ"));
        QVERIFY(received->holderName.isEmpty()); // this caller takes all four names, no question
        QCOMPARE(m_app->session().flatPickMode, FlatPickMode::FormerHolders);
    }

    void picksWithoutWaitingCallerDoNothing_data()
    {
        // Three cases where no caller waits for a pick: the main-menu tag, an empty tag, and a tag
        // that was never registered.
        QTest::addColumn<QString>("tag");
        QTest::newRow("main menu") << "anaform";
        QTest::newRow("no tag") << "";
        QTest::newRow("caller not registered") << "BankaAktarYeni";
    }

    void picksWithoutWaitingCallerDoNothing()
    {
        QFETCH(QString, tag);
        addFixture();
        m_list->showForCaller(tag);
        // SEÇ has nowhere to deliver here. The list stays visible with its tag, and its query
        // stays open.
        click(QStringLiteral("SEÇ"));
        QVERIFY(m_list->isVisible());
        QCOMPARE(m_app->session().flatPickerCaller, tag);
        QVERIFY(m_list->isOpen());
    }

    void flatRecordModeShowsTheFlatOnClosing()
    {
        addFixture();
        QList<qint64> shown;
        // In flat record mode the list hands the chosen hid to this handler instead of delivering
        // a FlatPick.
        m_list->setOpenFlatHandler([&](qint64 hid) { shown << hid; });
        m_list->showForCaller(FlatListWindow::kFlatRecordCaller);
        m_list->setCurrentRow(m_list->model()->rowOfHid(m_hidIsik));
        // KAPAT shows the current row's flat through the handler but keeps the query open.
        click(QStringLiteral("KAPAT"));
        QCOMPARE(shown, QList<qint64>{m_hidIsik});
        QVERIFY(m_list->isOpen()); // the record screen's list stays

        // A pick in this mode shows the flat too and clears the tag.
        m_list->showForCaller(FlatListWindow::kFlatRecordCaller);
        m_list->setCurrentRow(m_list->model()->rowOfHid(1));
        // SEÇ in the same mode calls the handler again, then clears the tag and hides the list.
        click(QStringLiteral("SEÇ"));
        QCOMPARE(shown, (QList<qint64>{m_hidIsik, 1}));
        QVERIFY(m_app->session().flatPickerCaller.isEmpty());
        QVERIFY(!m_list->isVisible());
    }

    void searchCommandsAndClosing()
    {
        addFixture();
        m_list->showForCaller(FlatListWindow::kMainMenuCaller);
        // The block restriction "A" keeps flats 1 and 3. Flat 3's block is stored as lower-case
        // "a", so the block comparison ignores case.
        m_list->blockEdit()->setText(QStringLiteral("A"));
        m_list->blockCheck()->setChecked(true);
        click(QStringLiteral("TÜMÜNÜ BUL"));
        QCOMPARE(shownNumbers(m_list), (QList<qint64>{1, 3}));

        typeText(m_list->flatNumberEdit(), QStringLiteral("2x"));
        QCOMPARE(m_list->flatNumberEdit()->text(), QStringLiteral("2")); // digits only
        typeText(m_list->nameEdit(), QStringLiteral("ahmet"));
        click(QStringLiteral("TÜMÜNÜ BUL"));
        QCOMPARE(shownNumbers(m_list), QList<qint64>{2}); // the number decides

        // Yeni Arama clears the typed search fields and switches the filter off. The block box
        // keeps its tick, as the end of this test shows.
        m_list->action(QStringLiteral("Yeni Arama"))->trigger();
        QVERIFY(m_list->flatNumberEdit()->text().isEmpty());
        QVERIFY(m_list->nameEdit()->text().isEmpty());
        QVERIFY(!m_list->isFilterOn());
        QCOMPARE(m_list->model()->rowCount(), 3); // restriction off with the filter

        // YENİLE switches the filter back on, which brings the block restriction back. The order
        // is reset to sicil_kodu.
        click(QStringLiteral("YENİLE"));
        QVERIFY(m_list->isFilterOn());
        QCOMPARE(m_list->currentOrder().field, QStringLiteral("sicil_kodu"));
        QCOMPARE(shownNumbers(m_list), (QList<qint64>{1, 3}));

        typeText(m_list->nameEdit(), QStringLiteral("ö"));
        m_list->setCurrentRow(0);
        // SIRAYLA BUL with no match leaves the current row where it was.
        click(QStringLiteral("SIRAYLA BUL")); // finds nothing in the restricted list
        QCOMPARE(m_list->currentRow(), 0);
        // The Kapat action hides the list, empties the name field and closes the query.
        m_list->action(QStringLiteral("Kapat"))->trigger();
        QVERIFY(!m_list->isVisible());
        QVERIFY(m_list->nameEdit()->text().isEmpty());
        QVERIFY(!m_list->isOpen());

        // The next opening shows every flat: the filter was switched off on closing.
        m_list->showForCaller(FlatListWindow::kMainMenuCaller);
        QCOMPARE(m_list->model()->rowCount(), 3);
        // The block tick survives closing, but the filter does not: all three flats are shown.
        QVERIFY(m_list->blockCheck()->isChecked());
    }

    void sortingByColumnTitleAlternates()
    {
        addFixture();
        m_list->showForCaller(FlatListWindow::kMainMenuCaller);
        QHeaderView *header = m_list->grid()->horizontalHeader();
        const int column = 7; // "Adı (Sahibi)"
        QCOMPARE(m_list->model()->headerData(column, Qt::Horizontal).toString(),
                 QStringLiteral("Adı (Sahibi)"));
        // The click point is 5 pixels into the section and halfway down the header, in viewport
        // coordinates. It therefore lands on column 7's title whatever the column widths are.
        const QPoint at(header->sectionViewportPosition(column) + 5, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(m_list->currentOrder().direction, SortDirection::Ascending);
        QCOMPARE(shownNumbers(m_list), (QList<qint64>{1, 2, 3})); // ahmet, ali'nin, ışık
        // A second click on the same title reverses the order.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(m_list->currentOrder().direction, SortDirection::Descending);
        QCOMPARE(shownNumbers(m_list), (QList<qint64>{3, 2, 1}));
    }

    void gridEnterWalksAlongTheRow()
    {
        addFixture();
        m_list->showForCaller(FlatListWindow::kMainMenuCaller);
        QTableView *grid = m_list->grid();
        const int last = m_list->model()->columnCount() - 1;
        grid->setCurrentIndex(m_list->model()->index(0, last));
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(grid->currentIndex(), m_list->model()->index(1, 0));
        // Shift+Enter on column 0 goes back to the previous row's last column.
        QTest::keyClick(grid, Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(grid->currentIndex(), m_list->model()->index(0, last));
        QVERIFY(m_list->isVisible()); // Enter never picks
    }

    void printsTheListAsShown()
    {
        addFixture();
        std::optional<Report> previewed;
        m_list->setPreviewHandler([&](const Report &r) { previewed = r; });
        m_list->showForCaller(FlatListWindow::kMainMenuCaller);
        // Block "a" with the tick keeps flats 1 and 3. The report therefore has two rows, one for
        // each shown flat.
        m_list->blockEdit()->setText(QStringLiteral("a"));
        m_list->blockCheck()->setChecked(true);
        click(QStringLiteral("TÜMÜNÜ BUL"));
        // The print choice selects which report is previewed. Its name appears in the preview
        // title.
        m_list->printChoice()->setCurrentText(QStringLiteral("Oturanlar Hazirun"));
        m_list->action(QStringLiteral("Yazdır (Önizleme)"))->trigger();
        QVERIFY(previewed.has_value());
        QCOMPARE(previewed->previewTitle,
                 QStringLiteral("Tolvek Rapor Önizleme - Dairede Oturanlar Hazirun Raporu"));
        QCOMPARE(previewed->text(QStringLiteral("SiteName")), QStringLiteral("Deneme Sitesi"));
        QCOMPARE(previewed->rows.size(), 2);
        // Report rows count from 0, so row 1 is flat 3, and column 3 holds its resident's full
        // name.
        QCOMPARE(previewed->cellText(1, 3), QStringLiteral("Işıl Ağ"));
    }

    void exportEmptiesTheSearchAndOrdersByNumber()
    {
        addFixture();
        QTemporaryDir dir;
        QString opened;
        m_list->setExportFolder(dir.path());
        // The opener records the exported path and fails. The list then shows the failure text
        // through the prompt, as the check below shows.
        m_list->setExportOpener([&](const QString &path) {
            opened = path;
            return Result::failure(QStringLiteral("Excel açılamadı. Sistem Mesajı: yok"));
        });
        m_list->showForCaller(FlatListWindow::kMainMenuCaller);
        typeText(m_list->nameEdit(), QStringLiteral("ali"));
        click(QStringLiteral("TÜMÜNÜ BUL"));
        QCOMPARE(m_list->model()->rowCount(), 1);
        click(QStringLiteral("EXCEL'E AKT."));
        // Exporting empties the name search, so all three flats are written, not only the one
        // found.
        QVERIFY(m_list->nameEdit()->text().isEmpty());
        QCOMPARE(opened, m_list->lastExportPath());
        QCOMPARE(m_prompt->lastText(), QStringLiteral("Excel açılamadı. Sistem Mesajı: yok"));
        m_prompt->clear();

        SheetGrid sheet;
        QVERIFY(SheetReader::read(opened, sheet));
        // The site name in the first cell ends with a blank. Flats 1 to 3 follow from row 4 in
        // number order, and column 9 holds the owner's full name.
        QCOMPARE(sheet.cell(1, 1), QStringLiteral("Deneme Sitesi "));
        QCOMPARE(sheet.cell(4, 1), QStringLiteral("1"));
        QCOMPARE(sheet.cell(5, 9), QStringLiteral("Ali'nin Kaya"));
        QCOMPARE(sheet.cell(6, 1), QStringLiteral("3"));
    }

    void menuCommand()
    {
        int flatEntryRuns = 0;
        // Replaces the flat entry menu command with a counter, so a Yes answer can be seen running
        // it.
        m_app->setMenuCommand(QStringLiteral("Daire Girişi"), [&] { ++flatEntryRuns; });
        auto *menu = m_app->screens().screen<MainMenu>(AppContext::kMainMenu);
        QVERIFY(menu);

        // No flat yet: the offer to enter one; No does nothing, Yes runs "Daire Girişi".
        m_prompt->enqueue(Answer::No,
                          QStringLiteral("Daire kaydı mevcut değil! Açmak istermisiniz?"));
        // With no flats, the command only asks whether to open flat entry. No leaves the counter
        // at 0 and the list hidden.
        QVERIFY(menu->runCommand(QStringLiteral("Kayıtlı Daire Listeleri")));
        QCOMPARE(flatEntryRuns, 0);
        m_prompt->enqueue(Answer::Yes, QStringLiteral("Daire kaydı mevcut değil!"));
        menu->runCommand(QStringLiteral("Kayıtlı Daire Listeleri"));
        QCOMPARE(flatEntryRuns, 1);
        const ScriptedPrompt::Shown *last = m_prompt->lastShown();
        QVERIFY2(last, "no message was shown");
        // The question shown before the Yes carries the short program caption.
        QCOMPARE(last->caption, QStringLiteral("Tolvek Dalvira"));
        QVERIFY(!m_list->isVisible());

        // With flats, even when a restriction hides them all, the list opens in main-menu mode.
        addFixture();
        m_list->blockEdit()->setText(QStringLiteral("Z"));
        m_list->blockCheck()->setChecked(true);
        // The Z block hides every flat, yet the list opens in main-menu mode, tagged "anaform".
        menu->runCommand(QStringLiteral("Kayıtlı Daire Listeleri"));
        QVERIFY(m_list->isVisible());
        QCOMPARE(m_app->session().flatPickerCaller, QStringLiteral("anaform"));
    }
};

// QTEST_MAIN builds the application and runs the slots, and the moc include supplies this file's
// Q_OBJECT code.
QTEST_MAIN(FlatListWindowTest)
#include "tst_flatlistwindow.moc"
