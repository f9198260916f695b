// The supplier ledger's screens: the firm list and movement panel as shown, the entry screen's
// refusals and save, the firm picker hook, and the two delete questions (deleted only when the
// second one, which asks whether to stop, is answered No).
#include "GridTable.h"
#include "ScreenTestProgram.h"
#include "TestSupport.h"
#include "book/ReferenceScreens.h"
#include "cash/MethodLists.h"
#include "cash/entry/RateEdit.h"
#include "common/AmountEdit.h"
#include "common/DateEdit.h"
#include "common/ScriptedPrompt.h"
#include "session/AppContext.h"
#include "storage/Sql.h"
#include "suppliers/cards/SupplierCardScreens.h"
#include "suppliers/cards/SupplierCardWindow.h"
#include "suppliers/ledger/SupplierLedgerScreens.h"
#include "suppliers/ledger/SupplierLedgerWindow.h"
#include "suppliers/ledger/SupplierMovementWindow.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace dalvira;

namespace {

// Taken once when the test program loads; the seeded dates and the due-date check are all measured
// from this value.
const QDate kToday = QDate::currentDate();

// Selects the entry whose text matches exactly. If it is missing, QVERIFY2 records the failure and
// returns from this helper only, so the calling test goes on running.
void choose(QComboBox *list, const QString &text)
{
    const int index = list->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    list->setCurrentIndex(index);
}

} // namespace

class SupplierLedgerScreensTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test with a fresh program, so every test sees the same four seeded
    // movements and the same count of 4.
    void init()
    {
        m_program = std::make_unique<test::ScreenTestProgram>();
        // start() returns an empty string on success and an error text otherwise.
        const QString failed = m_program->start();
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        m_app = &m_program->app();
        m_prompt = &m_program->prompt();
        // The first seed is 400 days back, which is always before 1 January of this year. It
        // therefore counts only in the carried-over balance, never in this year's panel.
        movement("F1", "Ali'nin Yapı", kToday.addDays(-400), "TL", 0, 1000);
        movement("F1", "Ali'nin Yapı", QDate(kToday.year(), 1, 1), "TL", 250, 0);
        movement("F1", "Ali'nin Yapı", kToday, "USD", 0, 40);
        movement("F2", "Işık Elektrik", kToday, "TL", 60, 0);
        registerReferenceScreens(*m_app);
        registerSupplierLedgerScreens(*m_app);
        registerSupplierCardScreens(*m_app);
        // Both windows must exist once the screens are registered; later steps dereference them
        // without checking.
        QVERIFY(ledger() && entry());
        ParaBirimiAyarla(*m_app);
    }

    void cleanup()
    {
        // Read before reset, because m_prompt points into m_program and is gone once the program
        // is destroyed.
        const QString problems = m_program->promptProblems();
        m_program.reset();
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
    }

    void ledgerShowsFirmsAndPanel()
    {
        SupplierLedgerWindow *w = ledger();
        QCOMPARE(w->windowTitle(),
                 QStringLiteral("Tolvek Dalvira Programı - Firma/Cari Borç Alacak ve Bakiye "
                                "Listesi"));
        QCOMPARE(w->listCurrency()->currentText(), QStringLiteral("Hepsi"));
        QCOMPARE(w->movementCurrency()->currentText(), QStringLiteral("Hepsi"));
        openSupplierLedger(*m_app);
        QVERIFY(w->isVisible());
        QCOMPARE(w->listCaption(), QStringLiteral("Cari Hesaplar (Hepsi)"));
        const test::Table firms = test::shown(w->firmGrid()->model());
        // The firm grid has three firm/currency rows (F1 TL, F1 USD, F2 TL), as the row count
        // after sorting confirms; the shown table holds four rows.
        QCOMPARE(firms.size(), 4);
        // F1's TL row: debit 250, credit 1000, balance 250 - 1000 = -750.
        QCOMPARE(firms.at(1),
                 (QStringList{"F1", "Ali'nin Yapı", "TL", "250,00", "1.000,00", "-750,00", "A"}));
        QCOMPARE(w->totalsGrid()->rowCount(), 2);
        // The totals grid is sized to show every row.
        QTableWidget *totals = w->totalsGrid();
        QVERIFY(totals->rowViewportPosition(1) + totals->rowHeight(1) <=
                totals->viewport()->height());

        // The first firm is current: its movements of this year, both currencies.
        QCOMPARE(w->panelCaption(), QStringLiteral("Ali'nin Yapı (Hepsi) Hesap Hareketleri"));
        // This year's F1 movements are the 1 January TL debit and today's USD credit; the
        // 400-day-old credit is left out.
        QCOMPARE(w->movementGrid()->rowCount(), 2);
        // The carried balance is that old movement: 0 debit - 1000 credit = -1000.
        QCOMPARE(w->figureText(QStringLiteral("devirBakiye")), QStringLiteral("-1.000,00"));
        choose(w->movementCurrency(), QStringLiteral("TL"));
        QCOMPARE(w->movementGrid()->rowCount(), 1);
        // Column 7 is the running balance: the carried -1000 plus the 250 debit gives -750.
        QCOMPARE(w->movementGrid()->item(0, 7)->text(), QStringLiteral("-750,00"));

        // "Ara" finds the next firm without rebuilding the panel.
        w->searchField()->setText(QStringLiteral("ışık"));
        w->search();
        // The lowercase "ışık" matches "Işık Elektrik", which is grid row 2.
        QCOMPARE(w->currentFirmRow(), 2);
        QCOMPARE(w->panelCaption(), QStringLiteral("Ali'nin Yapı (TL) Hesap Hareketleri"));
        // Only this explicit call rebuilds the panel for the found firm. The TL filter chosen
        // earlier carries over into the new caption.
        w->showFirmMovements();
        QCOMPARE(w->panelCaption(), QStringLiteral("Işık Elektrik (TL) Hesap Hareketleri"));

        // A click on the currency title sorts by it, the same firm staying current.
        w->sortBy(SupplierSortColumn::Currency);
        // The second click reverses the order, so USD, which sorts after TL, comes first.
        w->sortBy(SupplierSortColumn::Currency);
        QCOMPARE(w->firmGrid()->item(0, 2)->text(), QStringLiteral("USD"));
        QCOMPARE(w->firmGrid()->rowCount(), 3);
        // The current row now points at a different grid position, yet it still resolves to F2.
        QCOMPARE(w->balances().rows.at(w->currentFirmRow()).code, QStringLiteral("F2"));
    }

    void entryRefusesThenSaves()
    {
        // Firm cards are seeded here so the picker has rows to choose from; row 1 is F2.
        insert(m_app->storage().ana(), QStringLiteral("firma"),
               {{"firma_kodu", "F1"}, {"firma_adi", QStringLiteral("Ali'nin Yapı")}});
        insert(m_app->storage().ana(), QStringLiteral("firma"),
               {{"firma_kodu", "F2"}, {"firma_adi", QStringLiteral("Işık Elektrik")}});
        SupplierMovementWindow *e = entry();
        SupplierCardWindow *cards = supplierCardWindow(*m_app);
        QVERIFY(cards);
        QCOMPARE(e->windowTitle(),
                 QStringLiteral("Tolvek Dalvira Programı - Firma Cari Hareket Girişi"));
        QCOMPARE(e->currencyList()->currentText(), QStringLiteral("TL"));
        QCOMPARE(e->currencyList()->findText(QStringLiteral("Hepsi")), -1);

        e->openNew();
        QVERIFY(e->isEditing());
        e->debitField()->setValue(100);
        // A debit alone is not enough: without a firm, the save is refused with the missing-firm
        // message.
        QVERIFY(!e->save());
        QCOMPARE(m_prompt->lastText(), supplierMissingFirmMessage());

        // "YENİ HAREKET" opens the cards as the picker; the chosen card goes into the movement.
        e->startNew();
        QVERIFY(cards->isVisible());
        QVERIFY(cards->searchField()->text().isEmpty());
        // The session records which screen asked for a firm, so that pick() can hand the choice
        // back to the entry screen.
        QCOMPARE(m_app->session().firmPickerCaller, QStringLiteral("firmacarihareketD"));
        cards->cardList()->setCurrentCell(1, 0);
        QVERIFY(cards->pick());
        QCOMPARE(e->codeField()->text(), QStringLiteral("F2"));
        QCOMPARE(e->nameField()->text(), QStringLiteral("Işık Elektrik"));
        // Opened again, the cards search for the movement's firm.
        e->pickSupplier();
        QCOMPARE(cards->searchField()->text(), QStringLiteral("Işık Elektrik"));
        cards->hide();

        e->debitField()->setValue(100);
        e->creditField()->setValue(50);
        // Checks run in order: both amounts set is refused first, then neither amount set. Neither
        // refusal writes a row, as count() == 4 confirms.
        QVERIFY(!e->save());
        QCOMPARE(m_prompt->lastText(), supplierBothAmountsMessage());
        e->debitField()->setValue(0);
        e->creditField()->setValue(0);
        QVERIFY(!e->save());
        QCOMPARE(m_prompt->lastText(), supplierNoAmountMessage());
        QCOMPARE(count(), 4);

        // A due date before the date is raised to it when the date is left.
        e->dueDateField()->setDate(kToday.addDays(-3));
        // The signal is emitted by hand to stand in for the user leaving the date field; the due
        // date three days back is raised to today.
        emit e->dateField()->editingFinished();
        QCOMPARE(e->dueDateField()->date(), kToday);

        bool refreshed = false;
        openSupplierLedger(*m_app);
        const int firmRows = ledger()->firmGrid()->rowCount();
        e->creditField()->setValue(80);
        e->rateField()->setValue(2);
        // The first save inserts a TL credit of 80 for F2, giving 5 rows.
        QVERIFY(e->save());
        QCOMPARE(m_prompt->lastText(), supplierSavedMessage());
        QCOMPARE(count(), 5);
        // The ledger's first total row is TL: the seeded 1000 credit plus 80 equals 1080. This
        // shows the open ledger was refreshed by the save.
        refreshed =
            ledger()->balances().totals.first().credit.toText() == QStringLiteral("1.080,00");
        QVERIFY(refreshed);
        // F2 already had a TL row, so the new movement adds no firm row.
        QCOMPARE(ledger()->firmGrid()->rowCount(), firmRows);
        // A second save changes the same row rather than adding one.
        e->creditField()->setValue(90);
        QVERIFY(e->save());
        QCOMPARE(count(), 5);
        // The stored rate for this TL movement is 1, even though 2 was typed before the first
        // save.
        QCOMPARE(
            scalar(m_app->storage().ana(), QStringLiteral("SELECT doviz_kuru FROM kasa.carihareket "
                                                          "WHERE alacak_tutari = 90"))
                .toDouble(),
            1.0);
    }

    void deleteAsksTwice_data()
    {
        QTest::addColumn<int>("first");  // Answer
        QTest::addColumn<int>("second"); // Answer, when asked
        QTest::addColumn<bool>("deleted");
        // -1 marks "second question not asked": after a No to the first question, nothing more is
        // queued.
        QTest::newRow("No") << int(Answer::No) << -1 << false;
        // Yes to "stop?" cancels the delete.
        QTest::newRow("Yes, then Yes: stop") << int(Answer::Yes) << int(Answer::Yes) << false;
        QTest::newRow("Yes, then No: delete") << int(Answer::Yes) << int(Answer::No) << true;
    }

    void deleteAsksTwice()
    {
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(bool, deleted);
        SupplierLedgerWindow *w = ledger();
        openSupplierLedger(*m_app);
        QCOMPARE(w->movementGrid()->rowCount(), 2);
        // Answers are queued in the order the questions are expected, each paired with the text
        // the question should show.
        m_prompt->enqueue(Answer(first), supplierDeleteQuestion());
        if (second >= 0)
            m_prompt->enqueue(Answer(second), QStringLiteral("kesmek istermisiniz"));
        // The movement deleted is the first row of the current firm's panel, F1 this year. A
        // delete leaves 3 rows in the table and 1 in the panel.
        QCOMPARE(w->deleteMovement(), deleted);
        QCOMPARE(count(), deleted ? 3 : 4);
        QCOMPARE(w->movementGrid()->rowCount(), deleted ? 1 : 2);
    }

    // "YAZDIR" and "EXCEL" build the chosen report from what the screen shows.
    void reportsFromScreen()
    {
        SupplierLedgerWindow *w = ledger();
        QList<Report> presented;
        QStringList opened;
        // The presenter and opener are replaced by recorders, so print and export capture their
        // output instead of showing or opening anything.
        w->outputs().setPresenter([&](const Report &r) { presented << r; });
        w->outputs().setOpener([&](const QString &path) {
            opened << path;
            return Result::success();
        });
        QTemporaryDir dir;
        // Exported files go to a temporary folder that is removed when the test ends.
        w->outputs().setFolder(dir.path());
        openSupplierLedger(*m_app);
        // Report choice 0 is the balances list and 1 is the current firm's movements; choice 2 is
        // checked only for its six columns.
        for (int choice = 0; choice < 3; ++choice) {
            w->reportList()->setCurrentIndex(choice);
            w->print();
            QVERIFY(w->exportSheet());
        }
        QCOMPARE(presented.size(), 3);
        QCOMPARE(presented.at(0).text(QStringLiteral("Title")),
                 QStringLiteral("CARİ HESAP BAKİYELERİ"));
        // Three balance rows, one for each firm/currency pair.
        QCOMPARE(presented.at(0).rows.size(), 3);
        QCOMPARE(presented.at(1).text(QStringLiteral("Title")),
                 QStringLiteral("Ali'nin Yapı CARİ HESAP HAREKETLERİ"));
        QCOMPARE(presented.at(1).columns.size(), 8);
        QCOMPARE(presented.at(2).columns.size(), 6);
        QCOMPARE(opened.size(), 3);
        for (const QString &path : opened)
            QVERIFY(QFileInfo(path).size() > 0);
        QVERIFY(QFileInfo(opened.at(0)).fileName().startsWith(QStringLiteral("CariHesapMizani")));
        QVERIFY(QFileInfo(opened.at(1)).fileName().startsWith(QStringLiteral("CariHesapMuavin")));
    }

    // No seeded movement uses EURO, so the panel is empty. Deleting then fails with a message and
    // asks no question.
    void nothingToDelete()
    {
        SupplierLedgerWindow *w = ledger();
        openSupplierLedger(*m_app);
        choose(w->movementCurrency(), QStringLiteral("EURO"));
        QCOMPARE(w->movementGrid()->rowCount(), 0);
        QVERIFY(!w->deleteMovement());
        QCOMPARE(m_prompt->lastText(), supplierNothingToDeleteMessage());
    }

private:
    // Looked up through the context on every call rather than cached.
    SupplierLedgerWindow *ledger() const { return supplierLedgerWindow(*m_app); }
    SupplierMovementWindow *entry() const { return supplierMovementWindow(*m_app); }
    // Counts every movement row, whatever its firm or currency.
    int count() const
    {
        return scalar(m_app->storage().ana(),
                      QStringLiteral("SELECT COUNT(*) FROM kasa.carihareket"))
            .toInt();
    }
    // Writes one movement straight into the table, bypassing the entry screen. Names are UTF-8
    // because they hold Turkish letters.
    void movement(const char *code, const char *name, const QDate &date, const char *currency,
                  double debit, double credit)
    {
        insert(m_app->storage().ana(), QStringLiteral("kasa.carihareket"),
               {{QStringLiteral("cari_kodu"), QString::fromLatin1(code)},
                {QStringLiteral("cari_hesap_adi"), QString::fromUtf8(name)},
                {QStringLiteral("islem_tarihi"), date},
                {QStringLiteral("doviz_cinsi"), QString::fromLatin1(currency)},
                {QStringLiteral("borc_tutari"), debit},
                {QStringLiteral("alacak_tutari"), credit}});
    }

    std::unique_ptr<test::ScreenTestProgram> m_program;
    ScriptedPrompt *m_prompt = nullptr;
    AppContext *m_app = nullptr;
};

QTEST_MAIN(SupplierLedgerScreensTest)
#include "tst_supplierledgerscreens.moc"
