// The stock types screen through its buttons and keys, its picker handing a choice to the
// expense entry, and the two-date dialog handing a checked period to the screen that opened it.
#include "ScreenTestProgram.h"
#include "TestSupport.h"
#include "book/BookScreens.h"
#include "book/ReferenceScreens.h"
#include "book/StockTypes.h"
#include "book/StockTypesWindow.h"
#include "book/TwoDateDialog.h"
#include "cash/MethodLists.h"
#include "common/DateEdit.h"
#include "common/ScriptedPrompt.h"
#include "common/SiteStatusBar.h"
#include "session/AppContext.h"
#include "session/MainMenu.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>
#include <memory>

using namespace dalvira;

namespace {

void typeText(QWidget *w, const QString &text)
{
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// Clears the field through the keyboard (select all, then Delete) before typing, so the field ends
// up holding only the new text, and holds nothing when the text is empty.
void retype(QLineEdit *field, const QString &text)
{
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    typeText(field, text);
}

// Collects the item texts in index order so that whole lists can be compared with QCOMPARE. An
// empty box gives an empty list.
QStringList entries(const QComboBox *box)
{
    QStringList list;
    for (int i = 0; i < box->count(); ++i)
        list.append(box->itemText(i));
    return list;
}

// Records what the pick callback was handed. The starting values row -2 and calls 0 let a test
// tell a callback that never ran from one that got a real row.
struct Picked
{
    StockTypeRow type;
    int row = -2;
    int calls = 0;
};

} // namespace

// Each test slot runs on a fresh program built in init and torn down in cleanup. The helpers look
// every screen up again through m_app, so no widget pointer outlives a test.
class StockScreensTest : public QObject
{
    Q_OBJECT

private:
    // Owns the whole test program. m_prompt and m_app point into it and are valid only until
    // cleanup resets it.
    std::unique_ptr<test::ScreenTestProgram> m_program;
    ScriptedPrompt *m_prompt = nullptr;
    AppContext *m_app = nullptr;

    StockTypesWindow *window()
    {
        return m_app->screens().screen<StockTypesWindow>(StockTypesWindow::kName);
    }
    MainMenu *menu() { return m_app->screens().screen<MainMenu>(AppContext::kMainMenu); }
    // A missing button fails the test with its caption. QVERIFY2 returns only from this helper, so
    // the calling test goes on to its next step.
    void click(const QString &caption)
    {
        QPushButton *b = window()->button(caption);
        QVERIFY2(b, qPrintable(caption));
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Presses YENİ to start a new row, types code, name and unit into their fields, then stores
    // with SAKLA. An empty unit types nothing into that field.
    void addStock(const QString &code, const QString &name, const QString &unit)
    {
        click(QStringLiteral("YENİ"));
        typeText(window()->codeField(), code);
        typeText(window()->nameField(), name);
        typeText(window()->unitField(), unit);
        click(QStringLiteral("SAKLA"));
    }
    // Reads the rows straight from the ana database through StockTypes, so asserts see what was
    // stored rather than what the grid shows.
    QList<StockTypeRow> storedTypes() { return StockTypes(m_app->storage().ana()).list(); }
    // Text of one grid column for every row, top to bottom. The tests read codes from column 0,
    // names from 1 and units from 2.
    QStringList listed(int column)
    {
        QStringList texts;
        QTableWidget *t = window()->stockList();
        for (int r = 0; r < t->rowCount(); ++r)
            texts.append(t->item(r, column)->text());
        return texts;
    }
    void doubleClickRow(int row)
    {
        QTableWidget *t = window()->stockList();
        // Aims at the centre of the row's name cell, column 1.
        const QPoint at = t->visualItemRect(t->item(row, 1)).center();
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, at); // the view wants a press first
        QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, at);
    }
    TwoDateDialog *dialog() { return twoDateDialog(*m_app); }
    // Made first, then filled as entering the site fills every registered list.
    void fillDialogLists()
    {
        QVERIFY(dialog());
        OdemeSekliAyarla(*m_app);
        ParaBirimiAyarla(*m_app);
        // Each list must hold more than one entry before any test compares first and last entries
        // or opens the dialog with item 0.
        QVERIFY(dialog()->currencyList()->count() > 1);
        QVERIFY(dialog()->methodList()->count() > 1);
    }

private slots:
    void init()
    {
        // Each test gets a new program. start returns an empty string on success, otherwise the
        // reason, which becomes the failure message.
        m_program = std::make_unique<test::ScreenTestProgram>();
        const QString failed = m_program->start();
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        m_app = &m_program->app();
        m_prompt = &m_program->prompt();
        // Session, reference and book screens are registered before any test looks up the menu
        // command or a window by name.
        m_app->registerSessionScreens();
        registerReferenceScreens(*m_app);
        registerBookScreens(*m_app);
    }
    void cleanup()
    {
        // The prompt's problems are read before the reset because the prompt lives inside the
        // program. The check comes after the reset, so the program is torn down even when the
        // check fails.
        const QString problems = m_program->promptProblems();
        m_program.reset();
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
    }

    void addRenameAndDelete()
    {
        QVERIFY(menu()->isCommandEnabled(QStringLiteral("Stok Türleri Girişi")));
        // This test opens the screen through the menu command rather than showStockTypes, so the
        // command must be enabled and must succeed.
        QVERIFY(menu()->runCommand(QStringLiteral("Stok Türleri Girişi")));
        QVERIFY(window()->isVisible());
        QCOMPARE(window()->windowTitle(), QStringLiteral("Tolvek Dalvira Stok Türleri"));
        m_app->screens().showSiteLabel(window());
        // The expected label is the site that the test program starts in, padded with two leading
        // spaces.
        QCOMPARE(SiteStatusBar::of(window())->siteLabel(), QStringLiteral("  S1 - Deneme Sitesi"));

        addStock(QStringLiteral("KUM"), QStringLiteral("Dere Kumu"), QStringLiteral("ton"));
        addStock(QStringLiteral("ÇMT"), QStringLiteral("Çimento"), QStringLiteral("torba"));
        addStock(QStringLiteral("AMP"), QStringLiteral("Ampul"), QStringLiteral("adet"));
        QCOMPARE(listed(0), (QStringList{"KUM", "ÇMT", "AMP"})); // entry order
        QCOMPARE(listed(2), (QStringList{"ton", "torba", "adet"}));
        // After the last SAKLA the newest row, AMP, is the current one.
        QCOMPARE(window()->currentType()->adi, QStringLiteral("Ampul"));

        // Changing the fields and storing changes that row only.
        window()->stockList()->selectRow(1);
        // Selecting a row loads its stored values into the edit fields.
        QCOMPARE(window()->nameField()->text(), QStringLiteral("Çimento"));
        retype(window()->nameField(), QStringLiteral("Beyaz Çimento"));
        click(QStringLiteral("SAKLA"));
        // The count stays at 3: storing an edited row updates that row in place, and its code,
        // which was not retyped, is unchanged.
        QCOMPARE(storedTypes().size(), 3);
        QCOMPARE(storedTypes().at(1).adi, QStringLiteral("Beyaz Çimento"));
        QCOMPARE(storedTypes().at(1).stokkodu, QStringLiteral("ÇMT"));

        // "VAZGEÇ" puts the stored values back.
        retype(window()->unitField(), QStringLiteral("kg"));
        click(QStringLiteral("VAZGEÇ"));
        QCOMPARE(window()->unitField()->text(), QStringLiteral("torba"));
        // After VAZGEÇ nothing is left pending, so a later move or close stores nothing.
        QVERIFY(!window()->hasPendingChange());

        // Deleting asks once, naming code and name; Cancel and No keep the row.
        const QString question = QStringLiteral(
            "\"ÇMT\" kodlu \"Beyaz Çimento\" adlı stok türü silinecektir. Eminmisiniz?");
        for (const Answer answer : {Answer::Cancel, Answer::No}) {
            // Each answer is queued together with the exact question expected. Both Cancel and No
            // leave all three rows stored.
            m_prompt->enqueue(answer, question);
            click(QStringLiteral("SİL"));
            QCOMPARE(storedTypes().size(), 3);
        }
        m_prompt->enqueue(Answer::Yes, question);
        click(QStringLiteral("SİL"));
        // The question is shown under the program's short caption.
        QCOMPARE(m_prompt->lastShown()->caption, QStringLiteral("Tolvek Dalvira"));
        QCOMPARE(m_prompt->lastShown()->text, question);
        QCOMPARE(listed(1), (QStringList{"Dere Kumu", "Ampul"}));
        QCOMPARE(storedTypes().size(), 2);
        // After deleting row 1, the row that moved up into its place becomes current.
        QCOMPARE(window()->currentType()->adi, QStringLiteral("Ampul")); // the next row
    }

    void movingToAnotherRowStoresTheEdit()
    {
        showStockTypes(*m_app);
        addStock(QStringLiteral("A"), QStringLiteral("Birinci"), QString());
        addStock(QStringLiteral("B"), QStringLiteral("İkinci"), QString());
        // After the second addStock, row 1 (code B) is current. Its code is retyped and, without
        // SAKLA, another row is selected.
        retype(window()->codeField(), QStringLiteral("B2"));
        window()->stockList()->selectRow(0);
        // The switch stored the edit first, then loaded row 0 into the fields.
        QCOMPARE(storedTypes().at(1).stokkodu, QStringLiteral("B2"));
        QCOMPARE(window()->codeField()->text(), QStringLiteral("A"));
        QCOMPARE(window()->currentType()->adi, QStringLiteral("Birinci"));
    }

    void closeStoresAHalfTypedRow_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("stored");
        // The expected number of stored rows is one as soon as either the code or the name has
        // text, and zero when both are empty.
        QTest::newRow("name only, empty code") << ""
                                               << "Boya" << 1;
        QTest::newRow("code only") << "B1"
                                   << "" << 1;
        QTest::newRow("nothing typed adds no blank row") << ""
                                                         << "" << 0;
    }
    void closeStoresAHalfTypedRow()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(int, stored);
        showStockTypes(*m_app);
        click(QStringLiteral("YENİ"));
        // Code and name are typed as given. An empty value leaves that field empty, and the unit
        // is never typed.
        typeText(window()->codeField(), code);
        typeText(window()->nameField(), name);
        click(QStringLiteral("KAPAT"));
        // KAPAT hides the window and stores the half-typed row in the same step.
        QVERIFY(!window()->isVisible());
        QCOMPARE(storedTypes().size(), stored);
        // Values are compared only when a row was expected to be stored.
        if (stored) {
            QCOMPARE(storedTypes().first().stokkodu, code);
            QCOMPARE(storedTypes().first().adi, name);
        }
    }

    void tooLongTextIsRefusedAndKept()
    {
        showStockTypes(*m_app);
        click(QStringLiteral("YENİ"));
        // The field stops at its length; text put in by other means is refused at storing.
        window()->nameField()->setMaxLength(60);
        // Raising the field's limit to 60 lets 51 characters in by typing. That is more than the
        // store accepts, as the refusal below shows.
        typeText(window()->nameField(), QString(51, QLatin1Char('x')));
        // The prompt is cleared so that lastShown can only be the message raised by KAPAT.
        m_prompt->clear();
        click(QStringLiteral("KAPAT"));
        // The refused store keeps the window open, stores nothing and leaves all 51 characters in
        // the field.
        QVERIFY(window()->isVisible());
        QVERIFY(m_prompt->lastShown());
        QCOMPARE(m_prompt->lastShown()->text, StockTypes::nameTooLongMessage());
        QCOMPARE(storedTypes().size(), 0);
        QCOMPARE(window()->nameField()->text().size(), 51);
    }

    void pickHandsCodeAndNameToTheCaller()
    {
        Picked picked;
        // The callback records the type and row it is handed and counts its calls. It reports
        // success, so the picker should close.
        setStockPickTarget(*m_app, kExpenseStockCaller, {[&](const StockTypeRow &type, int row) {
            picked.type = type;
            picked.row = row;
            ++picked.calls;
            return Result::success();
        }});
        showStockTypes(*m_app);
        addStock(QStringLiteral("KUM"), QStringLiteral("Dere Kumu"), QStringLiteral("ton"));
        addStock(QStringLiteral("BYA"), QStringLiteral("Boya"), QStringLiteral("kg"));

        // Before the expense entry ever opened the picker "SEÇ" does nothing; the screen stays.
        click(QStringLiteral("SEÇ"));
        QCOMPARE(picked.calls, 0);
        QVERIFY(window()->isVisible());

        // Opens the screen as a picker for the expense entry with row 7. The row is handed back
        // unchanged to the callback.
        showStockPicker(*m_app, kExpenseStockCaller, 7);
        doubleClickRow(0);
        QCOMPARE(picked.calls, 1);
        QCOMPARE(picked.type.stokkodu, QStringLiteral("KUM"));
        QCOMPARE(picked.type.adi, QStringLiteral("Dere Kumu"));
        QCOMPARE(picked.row, 7);
        QVERIFY(!window()->isVisible());
        // A successful pick clears the caller tag and hides the window.
        QVERIFY(m_app->session().stockPickerCaller.isEmpty());

        // Opened again from the main menu, "SEÇ" writes into no expense row.
        showStockPicker(*m_app, kExpenseStockCaller, 3); // opened and left without a pick
        // A picker left without a pick still holds its caller tag until the menu command below
        // clears it.
        window()->hide();
        QVERIFY(menu()->runCommand(QStringLiteral("Stok Türleri Girişi")));
        QVERIFY(m_app->session().stockPickerCaller.isEmpty());
        // Row 1 is BYA, but with no caller tag SEÇ calls nothing, so the call count stays at 1.
        window()->stockList()->selectRow(1);
        click(QStringLiteral("SEÇ"));
        QCOMPARE(picked.calls, 1);
        QVERIFY(window()->isVisible());

        // A pick made on a row still being edited hands over what is stored.
        showStockPicker(*m_app, kExpenseStockCaller, 2);
        retype(window()->codeField(), QStringLiteral("BYA2"));
        // SEÇ stores the pending code before handing the row over, so the callback and the
        // database both see BYA2.
        click(QStringLiteral("SEÇ"));
        QCOMPARE(picked.calls, 2);
        QCOMPARE(picked.type.stokkodu, QStringLiteral("BYA2"));
        QCOMPARE(storedTypes().at(1).stokkodu, QStringLiteral("BYA2"));
    }

    void failedPickKeepsThePickerAndItsTag()
    {
        // The callback always fails with its own message, so the picker must keep both its window
        // and its caller tag.
        setStockPickTarget(*m_app, kExpenseStockCaller, {[](const StockTypeRow &, int) {
            return Result::failure(QStringLiteral("Satır bulunamadı."));
        }});
        showStockTypes(*m_app);
        addStock(QStringLiteral("KUM"), QStringLiteral("Dere Kumu"), QString());
        showStockPicker(*m_app, kExpenseStockCaller, 1);
        // SEÇ with no row chosen by the test acts on the current row, KUM.
        click(QStringLiteral("SEÇ"));
        QVERIFY(m_prompt->lastShown());
        QCOMPARE(m_prompt->lastShown()->text, QStringLiteral("Satır bulunamadı."));
        QVERIFY(window()->isVisible());
        // The tag is kept so that another pick can still reach the same caller.
        QCOMPARE(m_app->session().stockPickerCaller, kExpenseStockCaller);

        // Leaving the site forgets the pending pick.
        QVERIFY(m_app->leaveSiteScreens());
        QVERIFY(!window()->isVisible());
        QVERIFY(m_app->session().stockPickerCaller.isEmpty());
        QCOMPARE(window()->stockList()->rowCount(), 0);
    }

    void enterWalksTheGridAlongRows()
    {
        showStockTypes(*m_app);
        addStock(QStringLiteral("A"), QStringLiteral("Birinci"), QStringLiteral("kg"));
        addStock(QStringLiteral("B"), QStringLiteral("İkinci"), QStringLiteral("lt"));
        QTableWidget *t = window()->stockList();
        // Return moves right along the row. From the last column it wraps to column 0 of the next
        // row, which also makes that row the current type.
        t->setCurrentCell(0, 1);
        QTest::keyClick(t, Qt::Key_Return);
        QCOMPARE(t->currentColumn(), 2);
        QTest::keyClick(t, Qt::Key_Return);
        QCOMPARE(t->currentRow(), 1);
        QCOMPARE(t->currentColumn(), 0);
        QCOMPARE(window()->currentType()->adi, QStringLiteral("İkinci"));
        // Shift+Return walks backwards, wrapping from column 0 to the last column of the previous
        // row.
        QTest::keyClick(t, Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(t->currentRow(), 0);
        QCOMPARE(t->currentColumn(), 2);
        t->setCurrentCell(1, 2);
        QTest::keyClick(t, Qt::Key_Enter); // the last cell stays
        QCOMPARE(t->currentRow(), 1);
        QCOMPARE(t->currentColumn(), 2);
    }

    void dialogStartsWithThisYearAndItsLists()
    {
        fillDialogLists();
        const QDate today = QDate::currentDate();
        // The first field opens on 1 January of the current year and the last field on today.
        QCOMPARE(dialog()->firstField()->date(), QDate(today.year(), 1, 1));
        QCOMPARE(dialog()->lastField()->date(), today);
        const QStringList currencies = entries(dialog()->currencyList());
        // The currency list starts on TL, its first entry, and ends with "Hepsi". The method list
        // also ends with "Hepsi".
        QCOMPARE(currencies.first(), QStringLiteral("TL"));
        QCOMPARE(currencies.last(), QStringLiteral("Hepsi"));
        QCOMPARE(dialog()->currencyList()->currentText(), QStringLiteral("TL"));
        const QStringList methods = entries(dialog()->methodList());
        QCOMPARE(methods.last(), QStringLiteral("Hepsi"));
        QVERIFY(methods.size() > 1);
    }

    void dialogChecksThePeriod_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("message"); // empty: handed over
        QTest::newRow("one day") << "05.03.2024"
                                 << "05.03.2024"
                                 << "";
        // The short entry must become a valid date equal to what the first field then holds.
        QTest::newRow("completed short entry") << "1.1.24"
                                               << "31.12.2024"
                                               << "";
        QTest::newRow("reversed") << "06.03.2024"
                                  << "05.03.2024" << TwoDatePeriod::reversedMessage();
        // An empty first field is refused with the missing-date message before any work runs.
        QTest::newRow("first date missing") << ""
                                            << "05.03.2024" << TwoDatePeriod::missingDateMessage();
    }
    void dialogChecksThePeriod()
    {
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, message);
        fillDialogLists();
        QList<TwoDatePeriod> handed;
        // Registers the work under the expense tag. It collects each period it is handed and
        // reports success.
        dialog()->setWork(TwoDateDialog::kExpenseTag, [&](const TwoDatePeriod &p) {
            handed.append(p);
            return Result::success();
        });
        // Opening with "Hepsi" as the method leaves the handed period without a method filter.
        dialog()->open(TwoDateDialog::kExpenseTag, QStringLiteral("Hepsi"));
        QVERIFY(dialog()->isVisible());
        for (auto [field, text] :
             {std::pair{dialog()->firstField(), first}, std::pair{dialog()->lastField(), last}}) {
            // Each field is cleared, focused and typed into. An empty text leaves it cleared.
            field->clear();
            field->setFocus();
            typeText(field, text);
        }
        // The prompt is cleared so that lastShown reflects only this run.
        m_prompt->clear();
        QTest::mouseClick(dialog()->runButton(), Qt::LeftButton);
        if (message.isEmpty()) {
            QCOMPARE(handed.size(), 1);
            QCOMPARE(handed.first().first, dialog()->firstField()->date());
            QCOMPARE(handed.first().last, dialog()->lastField()->date());
            QVERIFY(handed.first().first.isValid());
            QVERIFY(!handed.first().methodFilter()); // "Hepsi": no filter
            // The currency list stayed on its default, so the period carries TL as its currency
            // filter.
            QCOMPARE(handed.first().currencyFilter(), std::optional<QString>("TL"));
            QVERIFY(!dialog()->isVisible());
            QVERIFY(!m_prompt->lastShown());
        } else {
            QVERIFY(handed.isEmpty());
            QVERIFY(dialog()->isVisible());
            QVERIFY(m_prompt->lastShown());
            QCOMPARE(m_prompt->lastShown()->text, message);
        }
    }

    void dialogRunsOnlyTheWorkOfItsTag()
    {
        fillDialogLists();
        QStringList ran;
        // Two works under two tags. The income work records the method it is handed; the expense
        // work records its run and fails.
        dialog()->setWork(TwoDateDialog::kIncomeTag, [&](const TwoDatePeriod &p) {
            ran.append(QStringLiteral("gelir ") + p.method);
            return Result::success();
        });
        dialog()->setWork(TwoDateDialog::kExpenseTag, [&](const TwoDatePeriod &) {
            ran.append(QStringLiteral("gider"));
            return Result::failure(QStringLiteral("Dönem yüklenemedi."));
        });
        // The first method entry is opened with the income tag and must arrive unchanged in
        // p.method.
        const QString method = dialog()->methodList()->itemText(0);
        dialog()->open(TwoDateDialog::kIncomeTag, method);
        // run returns true only when the work for the open tag succeeded.
        QVERIFY(dialog()->run());
        QCOMPARE(ran, QStringList{QStringLiteral("gelir ") + method});

        // A failed work shows its message and keeps the dialog; the tag stays for a retry.
        dialog()->open(TwoDateDialog::kExpenseTag);
        QVERIFY(!dialog()->run());
        QCOMPARE(m_prompt->lastText(), QStringLiteral("Dönem yüklenemedi."));
        QVERIFY(dialog()->isVisible());
        QCOMPARE(dialog()->tag(), TwoDateDialog::kExpenseTag);

        // A tag nobody registered runs nothing.
        dialog()->open(QStringLiteral("ikitariharasi"));
        QVERIFY(!dialog()->run());
        // The count stays at 2: the income run and the failed expense run.
        QCOMPARE(ran.size(), 2);

        // The dialog keeps its period between uses; leaving the site drops the tag.
        dialog()->setPeriod(QDate(2023, 2, 1), QDate(2023, 2, 28));
        dialog()->open(TwoDateDialog::kIncomeTag);
        // Reopening does not reset a period that was set explicitly.
        QCOMPARE(dialog()->period().last, QDate(2023, 2, 28));
        QVERIFY(m_app->leaveSiteScreens());
        QVERIFY(!dialog()->isVisible());
        QVERIFY(dialog()->tag().isEmpty());
        // Leaving the site hides the dialog and empties its tag, but the period survives.
        QCOMPARE(dialog()->period().first, QDate(2023, 2, 1));
    }
};

// QTEST_MAIN supplies main. The moc include is needed because the Q_OBJECT class is declared in
// this .cpp.
QTEST_MAIN(StockScreensTest)
#include "tst_stockscreens.moc"
