/*
 * Drives the cash movement entry screen the way a user does: fields typed key by key and left with
 * a focus-out event, buttons clicked, and questions answered from a script queued before the step
 * that asks. Each test starts a fresh program with two income types and two flats, 12 with a
 * different owner and resident and 7 where they are one person. It registers the screens the entry
 * window calls, runs OdemeSekliAyarla and ParaBirimiAyarla, and records saved movements through
 * movementSaved. Checks count rows in kasa.nakit and in the linked sicilcarihar, isletgelir,
 * isletgider and kasa.carihareket rows.
 */
#include "ScreenTestProgram.h"
#include "TestSupport.h"
#include "book/ReferenceScreens.h"
#include "book/TransactionTypesWindow.h"
#include "book/TypeLists.h"
#include "cash/MethodLists.h"
#include "cash/entry/CashEntryScreens.h"
#include "cash/entry/RateEdit.h"
#include "common/AmountEdit.h"
#include "common/DateEdit.h"
#include "common/ScriptedPrompt.h"
#include "flats/FlatListScreens.h"
#include "flats/FlatListWindow.h"
#include "flats/FlatRegister.h"
#include "ledger/StatementScreens.h"
#include "session/AppContext.h"
#include "storage/Sql.h"
#include "suppliers/cards/SupplierCardScreens.h"
#include "suppliers/cards/SupplierCardWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace dalvira;

namespace {

// Every new movement in these tests is opened on this day.
const QDate kDay(2024, 3, 10);

// Types text key by key, as the user does (Turkish letters included).
void type(QWidget *w, const QString &text)
{
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// The user leaves a field with Tab.
void leave(QWidget *w)
{
    // Only a FocusOut event is sent; focus does not move. This is enough to run the window's
    // leave-field handling, such as the flat lookup.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w, &out);
}

// An opening for a new movement. Empty filters are passed as they are; screenAndLists shows
// "Hepsi" as the currency filter giving TL and "Banka" as the method filter becoming the chosen
// method.
CashEntryOpening newOn(const QDate &day, const QString &currency = {}, const QString &method = {})
{
    CashEntryOpening opening;
    opening.day = day;
    opening.currencyFilter = currency;
    opening.methodFilter = method;
    return opening;
}

// An opening for a stored movement by key. With fromTwoDateTable set, a save hides the window, as
// savedFromTwoDateTableHides checks.
CashEntryOpening stored(qint64 nid, bool fromTwoDateTable = false)
{
    CashEntryOpening opening;
    opening.nid = nid;
    opening.fromTwoDateTable = fromTwoDateTable;
    return opening;
}

void choose(QComboBox *list, const QString &text)
{
    // Exact text match; a missing item fails the test with the text named.
    const int index = list->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    list->setCurrentIndex(index);
}

void saveFlat(const QSqlDatabase &db, int number, const QString &owner, const QString &resident)
{
    // Names split at spaces, for example "Ayşe Işık" into "Ayşe" and "Işık", so each name needs at
    // least two words.
    const QStringList o = owner.split(QLatin1Char(' '));
    const QStringList r = resident.split(QLatin1Char(' '));
    FlatRecord flat;
    flat.set("sicil_kodu", number);
    flat.set("adi", o.at(0));
    flat.set("soyadi", o.at(1));
    flat.set("oturan_adi", r.at(0));
    flat.set("oturan_soyadi", r.at(1));
    // Block B, flat number equal to the register number, section Kuzey and door 5; these values
    // later appear in the entry window's fields.
    flat.set("blok", QStringLiteral("B"));
    flat.set("dairesi", QString::number(number));
    flat.set("kisim", QStringLiteral("Kuzey"));
    flat.set("dis_kapi_numarasi", QStringLiteral("5"));
    QVERIFY(FlatRegister(db).save(flat));
}

} // namespace

class CashEntryWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void screenAndLists();
    void foreignMovementWithMember();
    void refusedSaveStoresNothing_data();
    void refusedSaveStoresNothing();
    void missingFlatNumber();
    void holderQuestion_data();
    void holderQuestion();
    void memberPickedFromFlatList();
    void clearedMemberLeavesLedger();
    void supplierTypedPickedAndCleared();
    void documentNumbersPerDirection();
    void discardDropsUnsavedEdit();
    void savedFromTwoDateTableHides();
    void receiptsOfStoredMovementOnly();
    void balanceAndTypesScreens();
    void enterMovesDownTheForm();

private:
    CashEntryWindow *window() const { return cashEntryWindow(*m_app); }
    // Reads the first column as an int; used with COUNT(*) queries, optionally with bound
    // parameters.
    int count(const QString &sql, const QVariantList &params = {}) const
    {
        return scalar(m_app->storage().ana(), sql, params).toInt();
    }
    // A new movement of money in on the test day, typed into the screen.
    CashEntryWindow *typeMovement(const QString &amount, bool out = false);
    void pressSave(const QString &expectedMessage);

    std::unique_ptr<test::ScreenTestProgram> m_program;
    ScriptedPrompt *m_prompt = nullptr;
    AppContext *m_app = nullptr;
    // Every movement reported through movementSaved since init, in order; tests take ids from it.
    QList<CashMovement> m_saved;
};

void CashEntryWindowTest::init()
{
    m_program = std::make_unique<test::ScreenTestProgram>();
    const QString failed = m_program->start();
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    m_app = &m_program->app();
    m_prompt = &m_program->prompt();

    const QSqlDatabase db = m_app->storage().ana();
    // Two income types. The type list sorts them as Aidat before Yakıt, with Virman added last.
    insert(db, QStringLiteral("gelirtur"), {{"kodu", "01"}, {"adi", QStringLiteral("Yakıt")}});
    insert(db, QStringLiteral("gelirtur"), {{"kodu", "02"}, {"adi", QStringLiteral("Aidat")}});
    // Flat 12 has an owner and a different resident, so leaving its number asks which one; flat 7
    // has one person for both.
    saveFlat(db, 12, QStringLiteral("Ayşe Işık"), QStringLiteral("Ömer Çelik"));
    saveFlat(db, 7, QStringLiteral("Ali Can"), QStringLiteral("Ali Can"));

    // The entry window opens the flat list, statement, supplier cards and type screens, so all are
    // registered before window() is looked up.
    registerReferenceScreens(*m_app);
    registerFlatListScreens(*m_app);
    registerStatementScreens(*m_app);
    registerCashEntryScreens(*m_app);
    registerSupplierCardScreens(*m_app);
    QVERIFY(window());
    OdemeSekliAyarla(*m_app);
    ParaBirimiAyarla(*m_app);
    m_saved.clear();
    // Replaced on every init, since the window belongs to the new program.
    window()->movementSaved = [this](const CashMovement &m) { m_saved << m; };
}

void CashEntryWindowTest::cleanup()
{
    // Read before reset, because the prompt belongs to the program being destroyed.
    const QString problems = m_program->promptProblems();
    m_program.reset();
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

CashEntryWindow *CashEntryWindowTest::typeMovement(const QString &amount, bool out)
{
    // Type Aidat, the amount keyed into the in or out field, and a description. Nothing is saved
    // yet.
    openCashEntry(*m_app, newOn(kDay));
    CashEntryWindow *w = window();
    choose(w->typeList(), QStringLiteral("Aidat"));
    QTest::keyClicks(out ? w->moneyOutField() : w->moneyInField(), amount);
    type(w->descriptionField(), QStringLiteral("Mart aidatı"));
    return w;
}

void CashEntryWindowTest::pressSave(const QString &expectedMessage)
{
    // Cleared first so that lastText is this save's message, not an earlier one.
    m_prompt->clear();
    // A real mouse click on SAKLA, going through the button's click handling.
    QTest::mouseClick(window()->button(QStringLiteral("SAKLA")), Qt::LeftButton);
    QCOMPARE(m_prompt->lastText(), expectedMessage);
}

void CashEntryWindowTest::screenAndLists()
{
    // Currency filter "Hepsi" and method filter "Banka".
    openCashEntry(*m_app, newOn(kDay, QStringLiteral("Hepsi"), QStringLiteral("Banka")));
    CashEntryWindow *w = window();
    QVERIFY(w->isVisible());
    QCOMPARE(w->windowTitle(), QStringLiteral("KASA HAREKET İŞLEMİ"));
    QCOMPARE(w->dateField()->date(), kDay);
    // The "Hepsi" currency filter does not carry over, so the list shows TL.
    QCOMPARE(w->currencyList()->currentText(), QStringLiteral("TL"));
    QCOMPARE(w->methodList()->currentText(), QStringLiteral("Banka"));
    // The book box starts checked and the interest box unchecked.
    QVERIFY(w->bookBox()->isChecked());
    QVERIFY(!w->interestBox()->isChecked());
    QCOMPARE(w->footnote()->text(),
             QStringLiteral("*\"Virman\" işlem türü parasal 'Ödeme Şekilleri' arası harekettir."));
    // Types sorted, "Virman" last; "TL" and the currencies; the methods without "Hepsi".
    QStringList types;
    for (int i = 0; i < w->typeList()->count(); ++i)
        types << w->typeList()->itemText(i);
    QCOMPARE(types, (QStringList{"Aidat", "Yakıt", "Virman"}));
    QCOMPARE(w->currencyList()->itemText(0), QStringLiteral("TL"));
    QVERIFY(w->currencyList()->findText(QStringLiteral("USD")) > 0);
    // "Hepsi" is left out of the methods, though it is used as a filter elsewhere.
    QCOMPARE(w->methodList()->findText(QStringLiteral("Hepsi")), -1);
    // Each command's button must exist under its exact caption.
    for (const char *caption :
         {"SAKLA", "YENİ", "VAZGEÇ", "KAPAT", "Üye Bul", "Üye Sil", "Firma Bul", "Firma Sil", "Bul",
          "Borcuna Bak", "İşlem Türü Girişi", "YAZDIR", "Yarım Sayfa Yazdır", "YARDIM"})
        QVERIFY2(w->button(QString::fromUtf8(caption)), caption);

    // A negative key opens nothing; an unknown one is reported.
    w->hide();
    // The window was hidden just before, so visibility afterwards shows whether the open happened.
    // Key -1 opens nothing without a message.
    openCashEntry(*m_app, stored(-1));
    QVERIFY(!w->isVisible());
    openCashEntry(*m_app, stored(999));
    QVERIFY(!w->isVisible());
    // An unknown key of 999 shows the not-found message and leaves the window hidden.
    QCOMPARE(m_prompt->lastText(), CashEntry::notFoundMessage());
}

// A USD payment of a flat's resident: the cash row, the ledger payment in USD and the book
// line in TL, linked; saving again and re-opening update the same rows.
void CashEntryWindowTest::foreignMovementWithMember()
{
    CashEntryWindow *w = typeMovement(QStringLiteral("100"));
    choose(w->currencyList(), QStringLiteral("USD"));
    w->rateField()->clear();
    // The rate field is cleared first, so "30" replaces any rate the currency choice filled in.
    QTest::keyClicks(w->rateField(), QStringLiteral("30"));
    choose(w->methodList(), QStringLiteral("Kasa"));
    QTest::keyClicks(w->documentField(), QStringLiteral("15"));
    QTest::keyClicks(w->flatNumberField(), QStringLiteral("12"));
    // No to the holder question picks the resident of flat 12. The answer matches the question by
    // this text.
    m_prompt->enqueue(Answer::No, QStringLiteral("Dairede oturan Ömer Çelik"));
    leave(w->flatNumberField());
    QCOMPARE(w->memberNameField()->text(), QStringLiteral("Ömer Çelik"));
    // Section and outer door come from the flat record written by saveFlat.
    QCOMPARE(w->sectionField()->text(), QStringLiteral("Kuzey"));
    QCOMPARE(w->outerDoorField()->text(), QStringLiteral("5"));

    pressSave(QStringLiteral("İşlem başarıyla kayıt edildi"));
    QCOMPARE(m_saved.size(), 1);
    const qint64 nid = m_saved.first().id;
    QVERIFY(nid > 0);
    // One joined row proves three links. aidat_id points to the ledger row, isletme_id to the book
    // row, and the book row's sicilhareketid points back to the ledger. Amounts follow 100 USD x
    // 30 = 3000 in doviz_borc and the book total, while the ledger keeps 100 USD as alacak.
    QCOMPARE(
        count(QStringLiteral(
                  "SELECT COUNT(*) FROM kasa.nakit n JOIN sicilcarihar s ON s.cid = n.aidat_id "
                  "JOIN isletgelir g ON g.idi = n.isletme_id AND g.sicilhareketid = s.cid "
                  "WHERE n.nid = ? AND n.borc_tutar = 100 AND n.doviz_borc = 3000 AND "
                  "n.doviz_kuru = 30 AND n.doviz_cinsi = 'USD' AND n.bankaadi = 'Kasa' AND "
                  "n.fatura_no = '15' AND n.uye_kodu = 12 AND n.uye_adi_soyadi = ? AND "
                  "n.kisim = 'Kuzey' AND n.isletme_var = 'E' AND n.neden = 'Aidat' AND "
                  "s.alacak = 100 AND s.borc IS NULL AND s.para_cinsi = 'USD' AND s.aciklama = ? "
                  "AND s.sicil_kodu = 12 AND g.toplamtutar = 3000 AND g.aciklama = ?"),
              {nid, QStringLiteral("Ömer Çelik"), QStringLiteral("Mart aidatı Kasa Fişi"),
               QStringLiteral("100 X 30 USD Mart aidatı")}),
        1);
    // A successful save leaves no unsaved edit.
    QVERIFY(!w->hasUnsavedEdit());

    // Saving again, and changing the re-opened movement, rewrite the same three rows.
    pressSave(QStringLiteral("İşlem başarıyla kayıt edildi"));
    // KAPAT hides the window; reopening by key must load every stored field back.
    QTest::mouseClick(w->button(QStringLiteral("KAPAT")), Qt::LeftButton);
    QVERIFY(!w->isVisible());
    openCashEntry(*m_app, stored(nid));
    QVERIFY(w->isVisible());
    QCOMPARE(w->currencyList()->currentText(), QStringLiteral("USD"));
    QCOMPARE(w->rateField()->value(), 30.0);
    QCOMPARE(w->moneyInField()->value(), 100.0);
    QCOMPARE(w->memberNameField()->text(), QStringLiteral("Ömer Çelik"));
    QCOMPARE(w->typeList()->currentText(), QStringLiteral("Aidat"));
    // 120 x 30 = 3600. The same three rows are rewritten and none is added.
    w->moneyInField()->setValue(120);
    pressSave(QStringLiteral("İşlem başarıyla kayıt edildi"));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM kasa.nakit")), 1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM sicilcarihar")), 1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM isletgelir")), 1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM kasa.nakit n JOIN sicilcarihar s ON "
                                  "s.cid = n.aidat_id JOIN isletgelir g ON g.idi = n.isletme_id "
                                  "WHERE n.borc_tutar = 120 AND s.alacak = 120 AND "
                                  "g.toplamtutar = 3600")),
             1);
    // Three saves were made and each was reported: first save, saving again, and the save after
    // reopening.
    QCOMPARE(m_saved.size(), 3);
    QVERIFY(w->isVisible()); // not opened from the two-date table
}

void CashEntryWindowTest::refusedSaveStoresNothing_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("message");
    // Both amounts filled is refused.
    QTest::newRow("both amounts") << "100"
                                  << "50" << CashEntry::bothAmountsMessage();
    // Neither amount filled is refused.
    QTest::newRow("no amount") << ""
                               << "" << CashEntry::noAmountMessage();
}

void CashEntryWindowTest::refusedSaveStoresNothing()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    QFETCH(QString, message);
    openCashEntry(*m_app, newOn(kDay));
    CashEntryWindow *w = window();
    QTest::keyClicks(w->moneyInField(), in);
    QTest::keyClicks(w->moneyOutField(), out);
    QTest::keyClicks(w->flatNumberField(), QStringLiteral("7"));
    // Flat 7's owner and resident are one person, so no question is queued or asked.
    leave(w->flatNumberField()); // owner and resident are one: no question
    QCOMPARE(w->memberNameField()->text(), QStringLiteral("Ali Can"));
    pressSave(message);
    // Refusals are shown as warnings.
    QCOMPARE(m_prompt->lastShown()->kind, MessageKind::Warning);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM kasa.nakit")), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM sicilcarihar")), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM isletgelir")), 0);
    QVERIFY(m_saved.isEmpty());
    // What was typed stays for the correction.
    QCOMPARE(w->moneyInField()->value(), in.isEmpty() ? 0.0 : in.toDouble());
    // The flat number typed before the refused save stays in its field.
    QCOMPARE(w->flatNumberField()->text(), QStringLiteral("7"));
}

// A number without a flat says so in the name field and writes no ledger movement.
void CashEntryWindowTest::missingFlatNumber()
{
    CashEntryWindow *w = typeMovement(QStringLiteral("40"));
    QTest::keyClicks(w->flatNumberField(), QStringLiteral("99"));
    leave(w->flatNumberField());
    // Flat 99 is not found, so the name field says so and the number and block are emptied.
    QCOMPARE(w->memberNameField()->text(), QStringLiteral("99 KAYIT BULUNAMADI"));
    QVERIFY(w->flatNumberField()->text().isEmpty());
    QVERIFY(w->blockField()->text().isEmpty());
    // The save still goes through, as a movement with no member and no ledger row.
    pressSave(QStringLiteral("İşlem başarıyla kayıt edildi"));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM kasa.nakit WHERE uye_kodu IS NULL AND "
                                  "aidat_id IS NULL AND borc_tutar = 40")),
             1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM sicilcarihar")), 0);
}

void CashEntryWindowTest::holderQuestion_data()
{
    QTest::addColumn<int>("flat");
    QTest::addColumn<QString>("typedName");
    // -1 means no question is expected, so no answer is queued.
    QTest::addColumn<int>("answer"); // -1: no question
    QTest::addColumn<QString>("name");
    QTest::newRow("Yes: the owner") << 12 << "" << int(Answer::Yes) << "Ayşe Işık";
    QTest::newRow("No: the resident") << 12 << "" << int(Answer::No) << "Ömer Çelik";
    QTest::newRow("a holder's name typed stays") << 12 << "Ömer Çelik" << -1 << "Ömer Çelik";
    // "Veli" matches neither holder, so the question is still asked.
    QTest::newRow("a stranger's name is asked about")
        << 12 << "Veli" << int(Answer::Yes) << "Ayşe Işık";
    QTest::newRow("owner living there") << 7 << "" << -1 << "Ali Can";
}

void CashEntryWindowTest::holderQuestion()
{
    QFETCH(int, flat);
    QFETCH(QString, typedName);
    QFETCH(int, answer);
    QFETCH(QString, name);
    openCashEntry(*m_app, newOn(kDay));
    CashEntryWindow *w = window();
    // The name is typed before the flat number, so leaving the number compares it with the flat's
    // holders.
    type(w->memberNameField(), typedName);
    QTest::keyClicks(w->flatNumberField(), QString::number(flat));
    // The full question names the owner for Yes and the resident for No, with "\n\r" between the
    // two lines.
    if (answer >= 0)
        m_prompt->enqueue(Answer(answer),
                          QStringLiteral("Daire Sahibi Ayşe Işık adına işlem yapılacaksa EVET "
                                         "(YES)\n\rDairede oturan Ömer Çelik adına işlem "
                                         "yapılacaksa HAYIR (NO) tuşunu tıklayın."));
    leave(w->flatNumberField());
    // No queued answer is left over, so the question was asked exactly when one was queued.
    QCOMPARE(m_prompt->pendingAnswers(), 0);
    QCOMPARE(w->memberNameField()->text(), name);
    // The flat field takes the dairesi value, which saveFlat set to the flat number.
    QCOMPARE(w->flatField()->text(), QString::number(flat));
    // Leaving the field again asks nothing more.
    leave(w->flatNumberField());
    // Leaving the field a second time asks nothing, and the name chosen the first time stays.
    QCOMPARE(w->memberNameField()->text(), name);
}

void CashEntryWindowTest::memberPickedFromFlatList()
{
    CashEntryWindow *w = typeMovement(QStringLiteral("75"));
    QTest::keyClicks(w->flatNumberField(), QStringLiteral("12"));
    // "Üye Bul" opens the flat list and records KasaGiris as its caller.
    QTest::mouseClick(w->button(QStringLiteral("Üye Bul")), Qt::LeftButton);
    FlatListWindow *list = flatListWindow(*m_app);
    QVERIFY(list->isVisible());
    QCOMPARE(m_app->session().flatPickerCaller, QStringLiteral("KasaGiris"));
    // The list is searched for the typed flat.
    QCOMPARE(list->grid()->model()->rowCount(), 1);
    // The list was searched for the typed number 12, leaving one row.
    list->setCurrentRow(0);
    m_prompt->enqueue(Answer::Yes, QStringLiteral("Daire Sahibi Ayşe Işık"));
    // Picking the current holders of flat 12 asks the owner question; Yes fills the owner.
    list->pick(FlatPickMode::CurrentHolders);
    QVERIFY(!list->isVisible());
    QCOMPARE(w->memberNameField()->text(), QStringLiteral("Ayşe Işık"));
    QCOMPARE(w->flatNumberField()->text(), QStringLiteral("12"));
    QCOMPARE(w->sectionField()->text(), QStringLiteral("Kuzey"));
    pressSave(QStringLiteral("İşlem başarıyla kayıt edildi"));
    // uye_kayit_no links the movement to the flat's siciltablo row, and the outer door 5 is stored
    // with it.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM kasa.nakit n JOIN siciltablo t ON "
                                  "t.hid = n.uye_kayit_no WHERE n.uye_kodu = 12 AND "
                                  "n.uye_adi_soyadi = ? AND n.dis_kapi_no = '5'"),
                   {QStringLiteral("Ayşe Işık")}),
             1);
}

// "Üye Sil" on a stored movement: the ledger movement goes with the member on saving.
void CashEntryWindowTest::clearedMemberLeavesLedger()
{
    CashEntryWindow *w = typeMovement(QStringLiteral("75"));
    QTest::keyClicks(w->flatNumberField(), QStringLiteral("7"));
    leave(w->flatNumberField());
    pressSave(QStringLiteral("İşlem başarıyla kayıt edildi"));
    // Flat 7 gives the saved movement one ledger row.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM sicilcarihar")), 1);

    m_prompt->enqueue(Answer::No, CashEntryWindow::clearMemberQuestion());
    // clearMember returns false on No and leaves the member fields as they were.
    QVERIFY(!w->clearMember());
    QCOMPARE(w->memberNameField()->text(), QStringLiteral("Ali Can"));
    m_prompt->enqueue(Answer::Yes, CashEntryWindow::clearMemberQuestion());
    QTest::mouseClick(w->button(QStringLiteral("Üye Sil")), Qt::LeftButton);
    // Yes empties every member field.
    for (QLineEdit *field : {w->flatNumberField(), w->memberNameField(), w->blockField(),
                             w->flatField(), w->sectionField(), w->outerDoorField()})
        QVERIFY(field->text().isEmpty());
    pressSave(QStringLiteral("İşlem başarıyla kayıt edildi"));
    // Saving without the member removes its ledger row and clears the movement's link and code.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM sicilcarihar")), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM kasa.nakit WHERE aidat_id IS NULL AND "
                                  "uye_kodu IS NULL")),
             1);
}

// The firm paid out of the till: typed and looked up, or picked from the cards; its account
// gets the payment, and loses it when the firm is taken off the movement.
void CashEntryWindowTest::supplierTypedPickedAndCleared()
{
    const QSqlDatabase db = m_app->storage().ana();
    // Two firms. The money-out amount 640,50 uses the Turkish decimal comma.
    insert(db, QStringLiteral("firma"),
           {{"firma_kodu", "320.04"}, {"firma_adi", QStringLiteral("Yükselen Asansör")}});
    insert(db, QStringLiteral("firma"),
           {{"firma_kodu", "AS2"}, {"firma_adi", QStringLiteral("Ali'nin Asansörü")}});
    CashEntryWindow *w = typeMovement(QStringLiteral("640,50"), true);

    // A code typed in other letters is the card's; an unknown one stays as typed.
    type(w->supplierCodeField(), QStringLiteral("as2"));
    // The code "as2" is matched to the card "AS2", and the field is rewritten in the card's
    // letters.
    leave(w->supplierCodeField());
    QCOMPARE(w->supplierCodeField()->text(), QStringLiteral("AS2"));
    QCOMPARE(w->supplierNameField()->text(), QStringLiteral("Ali'nin Asansörü"));

    // "Firma Bul" opens the cards; the pick replaces the firm.
    QTest::mouseClick(w->button(QStringLiteral("Firma Bul")), Qt::LeftButton);
    SupplierCardWindow *cards = supplierCardWindow(*m_app);
    QVERIFY(cards && cards->isVisible());
    // Row 0 of the card list is expected to hold 320.04; pick writes it into the entry window.
    cards->cardList()->setCurrentCell(0, 0);
    QVERIFY(cards->pick());
    QCOMPARE(w->supplierCodeField()->text(), QStringLiteral("320.04"));
    QCOMPARE(w->supplierNameField()->text(), QStringLiteral("Yükselen Asansör"));
    pressSave(QStringLiteral("İşlem başarıyla kayıt edildi"));
    // One ÖDEME row in the firm's account, with 640,50 stored as 64050 in kurus(). Its cek_id
    // equals the movement's book row id.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM kasa.carihareket c JOIN kasa.nakit n ON "
                                  "c.nakit_id = n.nid WHERE c.cari_kodu = '320.04' AND "
                                  "c.islemturu = ? AND kurus(c.borc_tutari) = 64050 AND "
                                  "c.cek_id = n.isletme_id"),
                   {QStringLiteral("ÖDEME")}),
             1);
    // The payment also gives the firm one expense book row.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM isletgider WHERE cari_kodu = '320.04'")),
             1);

    // "Firma Sil": No keeps the firm, Yes empties it; saved, the payment leaves its account.
    m_prompt->enqueue(Answer::No, CashEntryWindow::clearSupplierQuestion());
    // clearSupplier returns false on No, and the firm stays.
    QVERIFY(!w->clearSupplier());
    QCOMPARE(w->supplierCodeField()->text(), QStringLiteral("320.04"));
    m_prompt->enqueue(Answer::Yes, CashEntryWindow::clearSupplierQuestion());
    QTest::mouseClick(w->button(QStringLiteral("Firma Sil")), Qt::LeftButton);
    QVERIFY(w->supplierCodeField()->text().isEmpty());
    QVERIFY(w->supplierNameField()->text().isEmpty());
    pressSave(QStringLiteral("İşlem başarıyla kayıt edildi"));
    // Saved without the firm, the payment leaves the firm's account.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM kasa.carihareket")), 0);
}

// "Bul": receipts (money in) and vouchers (money out) are numbered apart.
void CashEntryWindowTest::documentNumbersPerDirection()
{
    CashEntry entry(m_app->storage().ana());
    // Stored through CashEntry directly. Receipts 5 and 6 are money in, and voucher 41 is money
    // out.
    for (const auto &[number, in] :
         QList<std::pair<const char *, bool>>{{"5", true}, {"41", false}, {"6", true}}) {
        CashMovement m = CashEntry::newMovement(kDay, kDay, {}, {}, {"TL"}, {"Kasa"});
        (in ? m.moneyIn : m.moneyOut) = Money::fromDouble(10);
        m.documentNumber = QString::fromLatin1(number);
        QVERIFY(test::succeeded(entry.save(m)));
    }
    openCashEntry(*m_app, newOn(kDay));
    CashEntryWindow *w = window();
    QTest::keyClicks(w->moneyInField(), QStringLiteral("10"));
    QTest::mouseClick(w->button(QStringLiteral("Bul")), Qt::LeftButton);
    // With money in, "Bul" gives the highest receipt number plus one: 6 + 1 = 7.
    QCOMPARE(w->documentField()->text(), QStringLiteral("7"));
    w->moneyInField()->clear();
    QTest::keyClicks(w->moneyOutField(), QStringLiteral("10"));
    QTest::mouseClick(w->button(QStringLiteral("Bul")), Qt::LeftButton);
    // With money out, it gives 41 + 1 = 42; the receipt numbers are not counted.
    QCOMPARE(w->documentField()->text(), QStringLiteral("42"));
}

// "VAZGEÇ" and "KAPAT" drop what was typed; nothing reaches the files.
void CashEntryWindowTest::discardDropsUnsavedEdit()
{
    CashEntryWindow *w = typeMovement(QStringLiteral("75"));
    // On a new movement, VAZGEÇ empties the typed fields but keeps the date.
    QTest::mouseClick(w->button(QStringLiteral("VAZGEÇ")), Qt::LeftButton);
    QCOMPARE(w->moneyInField()->value(), 0.0);
    QVERIFY(w->descriptionField()->text().isEmpty());
    QCOMPARE(w->dateField()->date(), kDay);

    w = typeMovement(QStringLiteral("75"));
    // KAPAT stores nothing and empties the form for the next opening.
    QTest::mouseClick(w->button(QStringLiteral("KAPAT")), Qt::LeftButton);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM kasa.nakit")), 0);
    QCOMPARE(w->moneyInField()->value(), 0.0);

    w = typeMovement(QStringLiteral("75"));
    pressSave(QStringLiteral("İşlem başarıyla kayıt edildi"));
    const qint64 nid = m_saved.last().id;
    // For a stored movement, each command restores the stored values. The window is reopened after
    // each one, because KAPAT hides it.
    for (const char *command : {"VAZGEÇ", "KAPAT"}) {
        w->moneyInField()->setValue(999);
        w->descriptionField()->setText(QStringLiteral("değişti"));
        QVERIFY(w->hasUnsavedEdit());
        QTest::mouseClick(w->button(QString::fromUtf8(command)), Qt::LeftButton);
        QVERIFY(!w->hasUnsavedEdit());
        QCOMPARE(w->moneyInField()->value(), 75.0);
        QCOMPARE(w->descriptionField()->text(), QStringLiteral("Mart aidatı"));
        openCashEntry(*m_app, stored(nid));
    }
    // Neither command wrote the 999 edit.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM kasa.nakit WHERE borc_tutar = 75 AND "
                                  "aciklama = ?"),
                   {QStringLiteral("Mart aidatı")}),
             1);

    // "YENİ" starts an empty movement on the same day, currency and method.
    choose(w->currencyList(), QStringLiteral("EURO"));
    // YENİ keeps the chosen currency and the book box, then starts an empty movement; saving it
    // adds a second row.
    QTest::mouseClick(w->button(QStringLiteral("YENİ")), Qt::LeftButton);
    QCOMPARE(w->moneyInField()->value(), 0.0);
    QCOMPARE(w->currencyList()->currentText(), QStringLiteral("EURO"));
    QVERIFY(w->bookBox()->isChecked());
    QTest::keyClicks(w->moneyInField(), QStringLiteral("5"));
    pressSave(QStringLiteral("İşlem başarıyla kayıt edildi"));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM kasa.nakit")), 2);
}

void CashEntryWindowTest::savedFromTwoDateTableHides()
{
    CashEntryWindow *w = typeMovement(QStringLiteral("75"));
    pressSave(QStringLiteral("İşlem başarıyla kayıt edildi"));
    QVERIFY(w->isVisible());
    // Reopened from the two-date table.
    openCashEntry(*m_app, stored(m_saved.last().id, true));
    QVERIFY(w->isVisible());
    w->moneyInField()->setValue(80);
    pressSave(QStringLiteral("İşlem başarıyla kayıt edildi"));
    // The save hides the window, unlike the earlier save at 1010.
    QVERIFY(!w->isVisible());
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM kasa.nakit WHERE borc_tutar = 80")), 1);
}

void CashEntryWindowTest::receiptsOfStoredMovementOnly()
{
    QList<Report> shown;
    // Set before typeMovement opens the window; it is the same instance.
    window()->showReport = [&shown](const Report &report) { shown << report; };
    CashEntryWindow *w = typeMovement(QStringLiteral("75"));
    m_prompt->clear();
    // printReceipt refuses a movement not yet saved, returns false and shows the message.
    QVERIFY(!w->printReceipt(CashReceiptLayout::FullPage));
    QCOMPARE(m_prompt->lastText(), unsavedReceiptMessage());
    pressSave(QStringLiteral("İşlem başarıyla kayıt edildi"));

    QTest::mouseClick(w->button(QStringLiteral("YAZDIR")), Qt::LeftButton);
    QTest::mouseClick(w->button(QStringLiteral("Yarım Sayfa Yazdır")), Qt::LeftButton);
    QCOMPARE(shown.size(), 2);
    const auto texts = [](const Report &r) {
        QStringList t;
        for (const ReportBox &box : r.boxes)
            t << box.text;
        return t;
    };
    // The full page holds one receipt heading and the site's name.
    QCOMPARE(texts(shown.at(0)).count(QStringLiteral("TAHSİLAT MAKBUZU")), 1);
    QVERIFY(texts(shown.at(0)).contains(QStringLiteral("Deneme Sitesi")));
    // The half page holds two copies of the heading, one marked ASIL.
    QCOMPARE(texts(shown.at(1)).count(QStringLiteral("TAHSİLAT MAKBUZU")), 2);
    QVERIFY(texts(shown.at(1)).contains(QStringLiteral("ASIL")));

    // An edit not saved yet is not handed out as a receipt.
    w->moneyInField()->setValue(90);
    // After an unsaved change the receipt is refused again, and no third report is made.
    QVERIFY(!w->printReceipt(CashReceiptLayout::HalfPage));
    QCOMPARE(shown.size(), 2);
}

void CashEntryWindowTest::balanceAndTypesScreens()
{
    openCashEntry(*m_app, newOn(kDay));
    CashEntryWindow *w = window();
    // Without a flat number there is no statement to show.
    QTest::mouseClick(w->button(QStringLiteral("Borcuna Bak")), Qt::LeftButton);
    // Without a flat number there is no statement to show.
    QVERIFY(!statementWindow(*m_app)->isVisible());
    QTest::keyClicks(w->flatNumberField(), QStringLiteral("7"));
    leave(w->flatNumberField());
    QTest::mouseClick(w->button(QStringLiteral("Borcuna Bak")), Qt::LeftButton);
    QVERIFY(statementWindow(*m_app)->isVisible());
    // With flat 7, the statement opens on all of the flat's movements.
    QCOMPARE(statementWindow(*m_app)->titleLine(), QStringLiteral("Tüm Daireye Ait Hareketler"));

    choose(w->typeList(), QStringLiteral("Yakıt"));
    QTest::mouseClick(w->button(QStringLiteral("İşlem Türü Girişi")), Qt::LeftButton);
    auto *types = m_app->screens().screen<TransactionTypesWindow>(TransactionTypesWindow::kName);
    QVERIFY(types->isVisible());
    // The types screen opens with "Kasa" recorded as its caller.
    QCOMPARE(m_app->session().typePickerCaller, QStringLiteral("Kasa"));
    // A type added there reaches the list, which keeps the chosen one.
    insert(m_app->storage().ana(), QStringLiteral("gelirtur"),
           {{"kodu", "03"}, {"adi", QStringLiteral("Bahçe")}});
    // IslemTuruAyarla reloads the list. "Bahçe" sorts between Aidat and Yakıt at index 1, and
    // Yakıt stays chosen.
    QVERIFY(test::succeeded(IslemTuruAyarla(*m_app)));
    QCOMPARE(w->typeList()->itemText(1), QStringLiteral("Bahçe"));
    QCOMPARE(w->typeList()->currentText(), QStringLiteral("Yakıt"));
}

void CashEntryWindowTest::enterMovesDownTheForm()
{
    openCashEntry(*m_app, newOn(kDay));
    CashEntryWindow *w = window();
    // Key navigation needs real focus, so the window is made active. QTRY_VERIFY spins the event
    // loop until focus arrives.
    QApplication::setActiveWindow(w);
    w->moneyInField()->setFocus();
    QTRY_VERIFY(w->moneyInField()->hasFocus());
    QTest::keyClick(w->moneyInField(), Qt::Key_Return);
    // Return in the money-in field moves focus to the money-out field.
    QTRY_VERIFY(w->moneyOutField()->hasFocus());
    w->descriptionField()->setFocus();
    QTest::keyClick(w->descriptionField(), Qt::Key_Return);
    // Return in the description field moves focus to the flat number field.
    QTRY_VERIFY(w->flatNumberField()->hasFocus());
    // No movement was reported, so Enter triggered no save.
    QVERIFY(m_saved.isEmpty()); // Enter pressed no button
}

// Creates the application and runs each private slot, with init before and cleanup after every
// one, including each data row.
QTEST_MAIN(CashEntryWindowTest)
#include "tst_cashentrywindow.moc"
