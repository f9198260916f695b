// The supplier cards screen driven by its widgets (adding, the locked code, the duplicate
// refusal, search, deletion beside the supplier ledger), the firm picker's caller tags, and
// the payment transfer screen that picks its accounts through it.
#include "ScreenTestProgram.h"
#include "book/ReferenceScreens.h"
#include "book/transfer/PaymentTransferWindow.h"
#include "book/transfer/TransferScreens.h"
#include "common/AmountEdit.h"
#include "common/ScriptedPrompt.h"
#include "session/AppContext.h"
#include "session/MainMenu.h"
#include "storage/Sql.h"
#include "suppliers/cards/SupplierCardScreens.h"
#include "suppliers/cards/SupplierCards.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>
#include <memory>

using namespace dalvira;

namespace {

// Types text key by key, as the user does (Turkish letters included).
void type(QWidget *w, const QString &text)
{
    // Each character goes out as a single key click that carries only its text with
    // Qt::Key_unknown, so letters such as "Ş" or "ı" reach the widget's own key handling, input
    // mask included, just as typed characters would.
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// Selects a combo box entry by its visible text, so the tests name payment methods as the user
// sees them rather than by index.
void choose(QComboBox *list, const QString &text)
{
    const int index = list->findText(text);
    // findText gives -1 for a missing entry; QVERIFY2 then marks the test failed with that text
    // and returns from this helper only, so the calling slot runs on.
    QVERIFY2(index >= 0, qPrintable(text));
    list->setCurrentIndex(index);
}

} // namespace

// Each slot runs against a fresh program built in init and torn down in cleanup, so the database,
// screens and scripted prompt never carry over from one test to the next.
class SupplierCardScreensTest : public QObject
{
    Q_OBJECT

private:
    // Owns the whole program; m_app and m_prompt point into it and are valid only between init and
    // cleanup.
    std::unique_ptr<test::ScreenTestProgram> m_program;
    AppContext *m_app = nullptr;
    ScriptedPrompt *m_prompt = nullptr;

    // These accessors look the screens up through the app on every call instead of caching
    // pointers, so they follow whatever the app holds at that moment.
    SupplierCardWindow *cards() { return supplierCardWindow(*m_app); }
    PaymentTransferWindow *transfer() { return paymentTransferWindow(*m_app); }
    MainMenu *menu() { return m_app->screens().screen<MainMenu>(AppContext::kMainMenu); }
    QSqlDatabase db() { return m_app->storage().ana(); }
    // Fields are found by object names that match the card table's column names, such as
    // firma_kodu.
    QLineEdit *field(const char *name) { return cards()->field(QString::fromLatin1(name)); }
    // The table name is pasted into the SQL text, so it must be a fixed name from the test; a
    // schema-qualified name such as kasa.carihareket works the same way.
    int count(const QString &table)
    {
        return scalar(db(), QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
    }
    // Stores a card through SupplierCards directly, with only code and name set, so the screen
    // finds ready rows when it is opened later.
    void addCard(const QString &code, const QString &name)
    {
        SupplierCard card;
        card.code = code;
        card.name = name;
        QVERIFY(SupplierCards(db()).store(card));
    }
    // The screen from the main menu, with the card list read.
    void openFromMenu()
    {
        QVERIFY(menu()->runCommand(QStringLiteral("Satıcı Firmalar Girişi")));
        QVERIFY(cards()->isVisible());
    }
    // Sets the table's current cell, then checks that the screen's current card follows it, which
    // also proves the table rows keep the order of cards().
    void selectRow(int row)
    {
        cards()->cardList()->setCurrentCell(row, 0);
        QCOMPARE(cards()->currentCard()->code, cards()->cards().at(row).code);
    }

private slots:
    void init()
    {
        m_program = std::make_unique<test::ScreenTestProgram>();
        // The site's payment methods include the supplier account method.
        QFile methods(m_program->path() + QStringLiteral("OdemeSekli.ods"));
        QVERIFY(methods.open(QIODevice::WriteOnly));
        methods.write("Kasa\r\nBanka\r\nCari\r\n");
        methods.close();
        // start() returns an error text, which is empty on success.
        const QString failed = m_program->start();
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        m_app = &m_program->app();
        m_prompt = &m_program->prompt();
        // Screens have to be registered before any menu command or picker call can open them.
        m_app->registerSessionScreens();
        registerReferenceScreens(*m_app);
        registerSupplierCardScreens(*m_app);
        registerTransferScreens(*m_app);
    }
    void cleanup()
    {
        // Fails the test when the scripted prompt reports anything unexpected, for example a
        // question that no enqueued answer was meant for.
        QVERIFY2(!m_prompt->unexpected(), qPrintable(m_prompt->problems()));
        m_program.reset();
    }

    void cardScreenMainPath()
    {
        openFromMenu();
        // Opened from the menu, the card screen carries only the short program title.
        QCOMPARE(cards()->windowTitle(), QStringLiteral("Tolvek Dalvira"));
        // "DÜZELT" on an empty table does nothing.
        QVERIFY(!cards()->editCurrent());

        // Clicking "YENİ CARİ" starts a new card, and in that state the code field is the one
        // field left writable.
        cards()->button(QStringLiteral("YENİ CARİ"))->click();
        QVERIFY(!field("firma_kodu")->isReadOnly());
        type(field("firma_kodu"), QStringLiteral("AHMET"));
        type(field("firma_adi"), QStringLiteral("AHMET YAPI"));
        // home(false) puts the cursor at the start so the masked phone field fills from its first
        // slot; the ten digits come back stored in the mask's shape, "(532) 123 45 67".
        field("telefon1_no")->setFocus();
        field("telefon1_no")->home(false);
        QTest::keyClicks(field("telefon1_no"), QStringLiteral("5321234567"));
        field("vergi_no")->home(false);
        QTest::keyClicks(field("vergi_no"), QStringLiteral("12345678901"));
        type(field("vergi_dairesi"), QStringLiteral("Şişli"));
        // Answers are queued before the click because the save question is shown, and answered,
        // inside the click itself.
        m_prompt->enqueue(Answer::Yes, SupplierCardWindow::saveQuestion());
        cards()->button(QStringLiteral("KAYDET"))->click();
        QVERIFY(!cards()->isEditing());
        // A successful save leaves editing and locks the fields again.
        QVERIFY(field("firma_kodu")->isReadOnly() && field("firma_adi")->isReadOnly());
        const auto rows = test::readRows(db(), QStringLiteral("SELECT firma_kodu, firma_adi, "
                                                              "telefon1_no, vergi_no, "
                                                              "vergi_dairesi FROM firma"));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.at(0),
                 (QVariantList{QStringLiteral("AHMET"), QStringLiteral("AHMET YAPI"),
                               QStringLiteral("(532) 123 45 67"), QStringLiteral("12345678901"),
                               QStringLiteral("Şişli")}));
        QCOMPARE(cards()->cardList()->rowCount(), 1);
        // Column 4 of the list shows the phone exactly as it was stored.
        QCOMPARE(cards()->cardList()->item(0, 4)->text(), QStringLiteral("(532) 123 45 67"));

        // A second card with the same code in other letters is refused and stays in editing.
        cards()->startNew();
        // "ahmet" differs from the stored "AHMET" only in letter case, yet the store still refuses
        // it as a duplicate.
        type(field("firma_kodu"), QStringLiteral("ahmet"));
        type(field("firma_adi"), QStringLiteral("Başka"));
        // The refusal is a message rather than a question, so no answer is queued, and the card
        // stays in editing with its typing.
        QVERIFY(!cards()->save());
        QCOMPARE(m_prompt->lastText(),
                 SupplierCards::duplicateCodeMessage(QStringLiteral("ahmet")));
        QVERIFY(cards()->isEditing());
        QCOMPARE(count(QStringLiteral("firma")), 1);
        // "VAZGEÇ" with No keeps the typing, with Yes drops it.
        m_prompt->enqueue(Answer::No, SupplierCardWindow::discardQuestion());
        // With No, discard returns false and the typed name is kept.
        QVERIFY(!cards()->discard());
        QCOMPARE(field("firma_adi")->text(), QStringLiteral("Başka"));
        m_prompt->enqueue(Answer::Yes, SupplierCardWindow::discardQuestion());
        // With Yes, the fields go back to the stored current card, AHMET.
        QVERIFY(cards()->discard());
        QCOMPARE(field("firma_kodu")->text(), QStringLiteral("AHMET"));

        // "DÜZELT" unlocks everything but the code; No to the save question stores nothing.
        cards()->button(QStringLiteral("DÜZELT"))->click();
        // Editing an existing card keeps its code locked, so a code cannot be changed after it is
        // saved.
        QVERIFY(field("firma_kodu")->isReadOnly());
        QVERIFY(!field("firma_adi")->isReadOnly());
        // The text is appended to the name already there, which gives "AHMET YAPI A.Ş.".
        type(field("firma_adi"), QStringLiteral(" A.Ş."));
        m_prompt->enqueue(Answer::No, SupplierCardWindow::saveQuestion());
        // No to the save question still makes save return true: the edit is thrown away, the
        // stored name comes back and the fields lock again.
        QVERIFY(cards()->save());
        QCOMPARE(field("firma_adi")->text(), QStringLiteral("AHMET YAPI"));
        QVERIFY(field("firma_adi")->isReadOnly());
        cards()->editCurrent();
        type(field("firma_adi"), QStringLiteral(" A.Ş."));
        m_prompt->enqueue(Answer::Yes, SupplierCardWindow::saveQuestion());
        QVERIFY(cards()->save());
        QCOMPARE(scalar(db(), QStringLiteral("SELECT firma_adi FROM firma")).toString(),
                 QStringLiteral("AHMET YAPI A.Ş."));
        // A saved edit updates the existing row and adds none.
        QCOMPARE(count(QStringLiteral("firma")), 1);
    }

    void searchAndDelete()
    {
        // K1 and K3 both contain "ahmet" in some letter case; K2 does not.
        addCard(QStringLiteral("K1"), QStringLiteral("AHMET YAPI"));
        addCard(QStringLiteral("K2"), QStringLiteral("Işık Cam"));
        addCard(QStringLiteral("K3"), QStringLiteral("Ahmet Boya"));
        // One ledger movement belongs to K3, so deleting K3 is asked about with that movement in
        // mind.
        insert(db(), QStringLiteral("kasa.carihareket"),
               {{QStringLiteral("cari_kodu"), QStringLiteral("K3")},
                {QStringLiteral("cari_hesap_adi"), QStringLiteral("Ahmet Boya")},
                {QStringLiteral("alacak_tutari"), 40.0}});
        openFromMenu();
        QCOMPARE(cards()->cardList()->rowCount(), 3);
        QCOMPARE(cards()->currentCard()->code, QStringLiteral("K1"));

        // Starting at K1, the search moves on to the next match, K3, matching without regard to
        // letter case.
        type(cards()->searchField(), QStringLiteral("ahmet"));
        cards()->button(QStringLiteral("CARİ KARTLARDA ARA"))->click();
        QCOMPARE(cards()->currentCard()->code, QStringLiteral("K3"));
        QCOMPARE(field("firma_adi")->text(), QStringLiteral("Ahmet Boya"));
        // A second search wraps round past the end of the list back to K1 and reports success.
        QVERIFY(cards()->search());
        QCOMPARE(cards()->currentCard()->code, QStringLiteral("K1"));
        cards()->searchField()->setText(QStringLiteral("yapi"));
        // "yapi" finds nothing, even though K1 holds "YAPI" in capitals, so here the search does
        // not treat "I" and "i" as the same letter; the current card does not move.
        QVERIFY(!cards()->search());
        QCOMPARE(cards()->currentCard()->code, QStringLiteral("K1"));

        // A No to either question keeps the card; the question tells of the movement.
        selectRow(2);
        // The first question mentions the one ledger movement; Yes to it followed by No to the
        // second question leaves all three cards in place.
        m_prompt->enqueue(Answer::Yes, QStringLiteral("1 cari hareket"));
        m_prompt->enqueue(Answer::No, SupplierCardWindow::deleteSecondQuestion());
        QVERIFY(!cards()->removeCurrent());
        QCOMPARE(count(QStringLiteral("firma")), 3);
        m_prompt->enqueue(Answer::Yes, QStringLiteral("Firma cari kart silinecektir."));
        m_prompt->enqueue(Answer::Yes, SupplierCardWindow::deleteSecondQuestion());
        // The "SİL" button runs the same two-question removal.
        cards()->button(QStringLiteral("SİL"))->click();
        QCOMPARE(count(QStringLiteral("firma")), 2);
        // The card's ledger movement is left in place after the card itself is deleted.
        QCOMPARE(count(QStringLiteral("kasa.carihareket")), 1);
        QCOMPARE(cards()->cardList()->rowCount(), 2);
        // After the last row is removed, the row before it, K2, becomes current.
        QCOMPARE(cards()->currentCard()->code, QStringLiteral("K2"));
    }

    void pickerTags()
    {
        addCard(QStringLiteral("K1"), QStringLiteral("AHMET YAPI"));
        addCard(QStringLiteral("K2"), QStringLiteral("Işık Cam"));
        QList<std::pair<SupplierChoice, int>> ledgerPicks;
        // Registers a pick target for the ledger entry tag; the callback records the chosen card
        // together with the row it was asked for.
        setSupplierPickTarget(*m_app, SupplierCardWindow::kLedgerEntryTag,
                              {[&](const SupplierChoice &card, int row) {
                                  ledgerPicks.append({card, row});
                                  return Result::success();
                              }});

        // From the menu: choosing does nothing and the screen stays.
        openFromMenu();
        // When the screen is opened from the menu, no caller tag is set, so pick fails and the
        // screen stays open.
        QVERIFY(!cards()->pick());
        QVERIFY(cards()->isVisible());
        QVERIFY(ledgerPicks.isEmpty());

        // A tag nobody registered behaves the same.
        showSupplierPicker(*m_app, QStringLiteral("isletmeGider"), {}, 3);
        // A tag with no registered target is handled the same way as no tag at all.
        QVERIFY(!cards()->pick());
        QVERIFY(cards()->isVisible());

        // The ledger entry's tag, with a search run once and a row: the tag stays.
        showSupplierPicker(*m_app, SupplierCardWindow::kLedgerEntryTag, QStringLiteral("ışık"), 7);
        // The picker fills the search field and runs the search once, which lands on K2, "Işık
        // Cam".
        QCOMPARE(cards()->searchField()->text(), QStringLiteral("ışık"));
        QCOMPARE(cards()->currentCard()->code, QStringLiteral("K2"));
        QTableWidget *list = cards()->cardList();
        const QPoint at = list->visualItemRect(list->item(1, 1)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at); // the view wants a press first
        // Double-clicking a row picks its card: the screen closes and the callback receives K2
        // together with the row 7 that showSupplierPicker was given.
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        QVERIFY(!cards()->isVisible());
        QCOMPARE(ledgerPicks.size(), 1);
        QCOMPARE(ledgerPicks.first().first.code, QStringLiteral("K2"));
        QCOMPARE(ledgerPicks.first().first.name, QStringLiteral("Işık Cam"));
        QCOMPARE(ledgerPicks.first().second, 7);
        // After a ledger pick the caller tag is left in the session.
        QCOMPARE(m_app->session().firmPickerCaller, SupplierCardWindow::kLedgerEntryTag);

        // The transfer's tags: the pick fills the side and the tag is cleared.
        QVERIFY(menu()->runCommand(QStringLiteral("Virman (Ödemeler Arası)")));
        QVERIFY(transfer()->isVisible());
        // Choosing the target account opens the card screen as a picker under the transfer's
        // target tag.
        transfer()->chooseAccount(TransferSide::Target);
        QVERIFY(cards()->isVisible());
        QCOMPARE(m_app->session().firmPickerCaller, PaymentTransferWindow::kTargetTag);
        selectRow(0);
        cards()->button(QStringLiteral("SEÇ"))->click();
        QVERIFY(!cards()->isVisible());
        // Only the target side is filled, and the transfer's tag is cleared afterwards, unlike the
        // ledger tag.
        QCOMPARE(transfer()->accountCodeField(TransferSide::Target)->text(), QStringLiteral("K1"));
        QCOMPARE(transfer()->accountNameField(TransferSide::Target)->text(),
                 QStringLiteral("AHMET YAPI"));
        QVERIFY(transfer()->accountCodeField(TransferSide::Source)->text().isEmpty());
        QVERIFY(m_app->session().firmPickerCaller.isEmpty());
        // A later choice from the menu does not write into the transfer again.
        openFromMenu();
        selectRow(1);
        // Because the tag is now empty, a pick from a menu-opened screen fails and the transfer
        // keeps K1.
        QVERIFY(!cards()->pick());
        QCOMPARE(transfer()->accountCodeField(TransferSide::Target)->text(), QStringLiteral("K1"));
    }

    void transferScreenSavesAndSavesAgain()
    {
        addCard(QStringLiteral("K1"), QStringLiteral("Ali'nin Demir"));
        QVERIFY(menu()->runCommand(QStringLiteral("Virman (Ödemeler Arası)")));
        PaymentTransferWindow *w = transfer();
        QCOMPARE(w->windowTitle(), QStringLiteral("Tolvek Dalvira ve İşletme Defteri Programı - "
                                                  "Ödeme İşlemleri Arası Virman Fişi Girişi"));
        // The source method defaults to the first entry in the methods file.
        QCOMPARE(w->methodList(TransferSide::Source)->currentText(), QStringLiteral("Kasa"));

        // Kasa to Kasa is refused before anything is asked.
        w->amountField()->setValue(1000);
        // The target also defaults to "Kasa", so the same-method check refuses the save before any
        // question is asked, which is why nothing is queued here.
        QVERIFY(!w->save());
        QCOMPARE(m_prompt->lastText(), PaymentTransferStore::sameMethodMessage());

        // An account on the "Banka" side is emptied with the message; the transfer is saved.
        choose(w->methodList(TransferSide::Target), QStringLiteral("Banka"));
        // An account is set while the target method is "Banka", which is not the supplier method.
        w->setAccount(TransferSide::Target,
                      {QStringLiteral("K1"), QStringLiteral("Ali'nin Demir")});
        m_prompt->enqueue(Answer::Yes, PaymentTransferWindow::saveQuestion());
        w->button(QStringLiteral("İŞLEMİ KAYDET"))->click();
        // The account message is the second-to-last prompt shown; the last one carries the
        // program's caption.
        QVERIFY(m_prompt->shown().size() >= 2);
        QCOMPARE(m_prompt->shown().at(m_prompt->shown().size() - 2).text,
                 PaymentTransferStore::accountNeedsSupplierMethodMessage());
        QCOMPARE(m_prompt->lastShown()->caption, kProgramCaption);
        // The account is cleared and no ledger movement is written.
        QVERIFY(w->accountCodeField(TransferSide::Target)->text().isEmpty());
        QCOMPARE(count(QStringLiteral("kasa.carihareket")), 0);
        // The expense record number is kept to show that saving again reuses the same record.
        const QString expenseId = w->numberField(QStringLiteral("Gider Kayıt No"))->text();
        QCOMPARE(w->numberField(QStringLiteral("Gider Fiş No"))->text(), QStringLiteral("1"));
        QCOMPARE(w->numberField(QStringLiteral("Gelir Fiş No"))->text(), QStringLiteral("1"));
        QVERIFY(expenseId.toLongLong() > 0);

        // Saved again as a payment to the supplier: the same two lines, now with its movement.
        choose(w->methodList(TransferSide::Target), QStringLiteral("Cari"));
        w->setAccount(TransferSide::Target,
                      {QStringLiteral("K1"), QStringLiteral("Ali'nin Demir")});
        // Cancel on the save question stops the save and writes nothing.
        m_prompt->enqueue(Answer::Cancel, PaymentTransferWindow::saveQuestion());
        QVERIFY(!w->save());
        QCOMPARE(count(QStringLiteral("kasa.carihareket")), 0);
        m_prompt->enqueue(Answer::Yes, PaymentTransferWindow::saveQuestion());
        QVERIFY(w->save());
        // Saving again keeps the record number and leaves a single expense line and a single
        // income line, now joined by the supplier movement.
        QCOMPARE(w->numberField(QStringLiteral("Gider Kayıt No"))->text(), expenseId);
        QCOMPARE(count(QStringLiteral("isletgider")), 1);
        QCOMPARE(count(QStringLiteral("isletgelir")), 1);
        QCOMPARE(count(QStringLiteral("kasa.carihareket")), 1);

        // "YENİ İŞLEM İÇİN BOŞALT" starts a new transfer; date and methods stay.
        w->button(QStringLiteral("YENİ İŞLEM İÇİN BOŞALT"))->click();
        // Clearing the screen empties the record number, the account and the amount, while the
        // chosen methods stay as they were.
        QVERIFY(w->numberField(QStringLiteral("Gider Kayıt No"))->text().isEmpty());
        QVERIFY(w->accountCodeField(TransferSide::Target)->text().isEmpty());
        QCOMPARE(w->amountField()->value(), 0.0);
        QCOMPARE(w->methodList(TransferSide::Target)->currentText(), QStringLiteral("Cari"));
    }
};

// QTEST_MAIN creates the application and runs every private slot; the moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(SupplierCardScreensTest)
#include "tst_suppliercardscreens.moc"
