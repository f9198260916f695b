/*
 * Drives the flat record window inside the test program. Flats are saved straight through
 * FlatRegister, and the window is opened from its menu entry. Keys are typed one at a time, so
 * capitals, digit-only fields and Enter navigation run as they would for a user. Each test checks
 * the window's Insert, Edit and Browse states against what is stored, while ScriptedPrompt answers
 * the discard, transfer and identity questions in order and cleanup fails on any prompt problem.
 * Further tests cover duplicate and empty numbers, namesake searches, the photo size limit, the
 * payment plan page and dropping a change when another window takes focus.
 */
#include "ScreenTestProgram.h"
#include "TestSupport.h"
#include "common/AmountEdit.h"
#include "common/DateEdit.h"
#include "common/ScriptedPrompt.h"
#include "flats/FlatPaymentPlanPage.h"
#include "flats/FlatRecordGridModel.h"
#include "flats/FlatRecordScreens.h"
#include "flats/FlatRecordWindow.h"
#include "flats/FlatRegister.h"
#include "session/AppContext.h"
#include "session/SiteDirectory.h"
#include "storage/ProgramFolder.h"
#include "storage/Sql.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

using namespace dalvira;

namespace {

// Types text key by key, as the user does (Turkish letters included).
void type(QWidget *w, const QString &text)
{
    // No focus is set. Each click is sent straight to w, so the events reach it whichever widget
    // holds the focus.
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

} // namespace

class FlatRecordWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void typeSaveAndFind();
    void capitalsOffKeepsLetters();
    void duplicateNumberStaysPending();
    void findShowsTheRowsOwnFlat();
    void navigationAsksBeforeDropping();
    void photoLimit();
    void paymentPlanPage();
    void identityWarningsDoNotStopSaving();
    void enterGoesDownEachColumn_data();
    void enterGoesDownEachColumn();
    void leavingForAnotherWindowDropsTheChange_data();
    void leavingForAnotherWindowDropsTheChange();

private:
    // Opens the window from its menu entry only when it is hidden. A second call within a test
    // therefore keeps the current flat and state.
    FlatRecordWindow *window();
    // Saves through FlatRegister, which sets flat.hid. Returns that hid, or 0 when the save fails.
    qint64 addFlat(int number, const QString &first, const QString &last);

    // Owns the program and so also the app, the prompt and the window. The pointers below are only
    // valid until cleanup.
    std::unique_ptr<test::ScreenTestProgram> m_program;
    ScriptedPrompt *m_prompt = nullptr;
    AppContext *m_app = nullptr;
};

// Only the flat record screens are registered here, because these tests never go through the main
// menu.
void FlatRecordWindowTest::init()
{
    m_program = std::make_unique<test::ScreenTestProgram>();
    const QString failed = m_program->start();
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    m_app = &m_program->app();
    m_prompt = &m_program->prompt();
    registerFlatRecordScreens(*m_app);
}

// Prompt problems are read before reset destroys the prompt. They are checked afterwards so the
// teardown always finishes.
void FlatRecordWindowTest::cleanup()
{
    const QString problems = m_program->promptProblems();
    m_program.reset();
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

FlatRecordWindow *FlatRecordWindowTest::window()
{
    auto *w = m_app->screens().screen<FlatRecordWindow>(FlatRecordWindow::kScreenName);
    if (w && !w->isVisible())
        w->openFromMenu();
    return w;
}

qint64 FlatRecordWindowTest::addFlat(int number, const QString &first, const QString &last)
{
    FlatRecord flat;
    flat.set("sicil_kodu", number);
    flat.set("adi", first);
    flat.set("soyadi", last);
    return FlatRegister(m_app->storage().ana()).save(flat) ? flat.hid : 0;
}

void FlatRecordWindowTest::typeSaveAndFind()
{
    addFlat(1, QStringLiteral("Ahmet"), QStringLiteral("Kaya"));
    FlatRecordWindow *w = window();
    QVERIFY(w);
    QCOMPARE(w->pages()->currentIndex(), 0);

    // One flat with number 1 exists, so a new flat proposes the next number, 2.
    w->button(QStringLiteral("Yeni Daire"))->click();
    QCOMPARE(w->state(), FlatRecordWindow::State::Insert);
    QCOMPARE(w->lineField(QStringLiteral("sicil_kodu"))->text(), QStringLiteral("2"));

    type(w->lineField(QStringLiteral("adi")), QStringLiteral("ismail ışık"));
    type(w->lineField(QStringLiteral("soyadi")), QStringLiteral("çağlar-öz"));
    type(w->lineField(QStringLiteral("blok")), QStringLiteral("ğ blok"));
    type(w->lineField(QStringLiteral("bos_text1")), QStringLiteral("34 şüt 12"));
    // Every word start gets its Turkish capital: i becomes İ and ı becomes I. A letter after a
    // hyphen is not a word start, so "öz" stays lower case. A word after digits is capitalised.
    QCOMPARE(w->lineField(QStringLiteral("adi"))->text(), QStringLiteral("İsmail Işık"));
    QCOMPARE(w->lineField(QStringLiteral("soyadi"))->text(), QStringLiteral("Çağlar-öz"));
    QCOMPARE(w->lineField(QStringLiteral("blok"))->text(), QStringLiteral("Ğ Blok"));
    QCOMPARE(w->lineField(QStringLiteral("bos_text1"))->text(), QStringLiteral("34 Şüt 12"));
    // The second page shows the same number and block.
    QCOMPARE(w->findChild<QLineEdit *>(QStringLiteral("blok_2"))->text(), QStringLiteral("Ğ Blok"));

    // Saving goes back to Browse and assigns the hid used for the checks and the search below.
    w->button(QStringLiteral("Kaydet"))->click();
    QCOMPARE(w->state(), FlatRecordWindow::State::Browse);
    const qint64 hid = w->currentFlat().hid;
    QVERIFY(hid > 0);
    const FlatRecord stored = *FlatRegister(m_app->storage().ana()).load(hid).value();
    QCOMPARE(stored.text("adi"), QStringLiteral("İsmail Işık"));
    QCOMPARE(stored.number(), 2);
    // Nobody typed a resident: the owner lives there.
    QCOMPARE(stored.text("oturan_adi"), QStringLiteral("İsmail Işık"));
    QCOMPARE(w->lineField(QStringLiteral("oturan_soyadi"))->text(), QStringLiteral("Çağlar-öz"));
    // The grid lists both flats.
    QCOMPARE(w->gridModel()->rowCount(), 2);

    // Away to the other flat, then found again by a lower-case search.
    w->button(QStringLiteral("İlk Kayıt"))->click();
    QCOMPARE(w->currentFlat().number(), 1);
    // The lower-case search finds the saved flat, and the grid's current row moves to that same
    // flat.
    type(w->searchEdit(), QStringLiteral("ışık"));
    w->button(QStringLiteral("ÜYE ARA"))->click();
    QCOMPARE(w->currentFlat().hid, hid);
    QCOMPARE(w->gridModel()->hidAt(w->grid()->currentIndex().row()), hid);
}

void FlatRecordWindowTest::capitalsOffKeepsLetters()
{
    FlatRecordWindow *w = window();
    w->newFlat();
    // With capitals switched off, typed letters stay exactly as typed.
    w->capitalsBox()->setChecked(false);
    type(w->lineField(QStringLiteral("adi")), QStringLiteral("ilk"));
    QCOMPARE(w->lineField(QStringLiteral("adi"))->text(), QStringLiteral("ilk"));
    // Digits only in the identity numbers and counts.
    type(w->lineField(QStringLiteral("tc_kimlik")), QStringLiteral("1a2b"));
    QCOMPARE(w->lineField(QStringLiteral("tc_kimlik"))->text(), QStringLiteral("12"));
    type(w->lineField(QStringLiteral("oturan_kisi_sayisi")), QStringLiteral("123"));
    // The count field takes two characters at most, so "123" leaves "12".
    QCOMPARE(w->lineField(QStringLiteral("oturan_kisi_sayisi"))->text(), QStringLiteral("12"));
    // Cancelling a pending new flat asks the discard question. Yes returns to Browse.
    m_prompt->enqueue(Answer::Yes, FlatRecordWindow::discardQuestion());
    w->cancelChange();
    QCOMPARE(w->state(), FlatRecordWindow::State::Browse);
}

void FlatRecordWindowTest::duplicateNumberStaysPending()
{
    addFlat(1, QStringLiteral("Ahmet"), QStringLiteral("Kaya"));
    FlatRecordWindow *w = window();
    w->newFlat();
    w->lineField(QStringLiteral("sicil_kodu"))->setText(QStringLiteral("1"));
    type(w->lineField(QStringLiteral("adi")), QStringLiteral("veli"));
    // The save is refused with the number in the message. The window stays in Insert with the
    // typed, capitalised name kept.
    QVERIFY(!w->save());
    QCOMPARE(m_prompt->lastText(), QStringLiteral("1\n\r numarasında kayıt mevcut!"));
    QCOMPARE(w->state(), FlatRecordWindow::State::Insert);
    QCOMPARE(w->lineField(QStringLiteral("adi"))->text(), QStringLiteral("Veli"));

    // An empty number gets its own message, and the register still holds only the first flat.
    w->lineField(QStringLiteral("sicil_kodu"))->setText(QString());
    QVERIFY(!w->save());
    QCOMPARE(m_prompt->lastText(), QStringLiteral("Kayıt no ve Adı kısımlarını boş geçemezsiniz!"));
    QCOMPARE(FlatRegister(m_app->storage().ana()).count().value(), 1);
}

void FlatRecordWindowTest::findShowsTheRowsOwnFlat()
{
    // Two namesakes: the search must show the flat of the row it stopped at, not the first
    // flat whose names begin the same way.
    const qint64 first = addFlat(1, QStringLiteral("Ali"), QStringLiteral("Kaya"));
    const qint64 second = addFlat(2, QStringLiteral("Ali"), QStringLiteral("Kaya"));
    FlatRecordWindow *w = window();
    w->searchEdit()->setText(QStringLiteral("ali kaya"));
    w->findMember();
    const qint64 found = w->currentFlat().hid;
    // Either namesake may come first. The second search must move on to the other one, and the
    // grid's current row must always be the shown flat.
    QVERIFY(found == first || found == second);
    w->findMember();
    QVERIFY(w->currentFlat().hid != found);
    QCOMPARE(w->gridModel()->hidAt(w->grid()->currentIndex().row()), w->currentFlat().hid);
}

void FlatRecordWindowTest::navigationAsksBeforeDropping()
{
    addFlat(1, QStringLiteral("Ahmet"), QStringLiteral("Kaya"));
    addFlat(2, QStringLiteral("Bora"), QStringLiteral("Er"));
    FlatRecordWindow *w = window();
    w->navigate(FlatRegister::Move::First);
    // Typing into a shown flat switches the window to Edit.
    type(w->lineField(QStringLiteral("soyadi")), QStringLiteral("x"));
    QCOMPARE(w->state(), FlatRecordWindow::State::Edit);

    // No keeps the change and stays on flat 1 with the typed text.
    m_prompt->enqueue(Answer::No, FlatRecordWindow::discardQuestion());
    w->button(QStringLiteral("Sonraki"))->click();
    QCOMPARE(w->currentFlat().number(), 1);
    QCOMPARE(w->lineField(QStringLiteral("soyadi"))->text(),
             QStringLiteral("Kayax")); // not a word start: no capital

    // Yes drops the change and moves on. The stored surname is untouched.
    m_prompt->enqueue(Answer::Yes, FlatRecordWindow::discardQuestion());
    w->button(QStringLiteral("Sonraki"))->click();
    QCOMPARE(w->currentFlat().number(), 2);
    QCOMPARE(FlatRegister(m_app->storage().ana())
                 .load(FlatRegister(m_app->storage().ana()).findByNumber(1).value())
                 .value()
                 ->text("soyadi"),
             QStringLiteral("Kaya"));
    w->button(QStringLiteral("Önceki"))->click(); // nothing pending: no question
    QCOMPARE(w->currentFlat().number(), 1);
}

void FlatRecordWindowTest::photoLimit()
{
    addFlat(1, QStringLiteral("Ahmet"), QStringLiteral("Kaya"));
    FlatRecordWindow *w = window();
    QTemporaryDir dir;
    const QString ok = dir.filePath(QStringLiteral("ok.jpg"));
    const QString big = dir.filePath(QStringLiteral("big.jpg"));
    // 122880 bytes is 120 × 1024, exactly the limit. The second file is one byte larger.
    for (const auto &[path, size] : {std::pair{ok, 122880}, std::pair{big, 122881}}) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(size, 'p'));
    }
    // The refused file is reported as 122881 / 1024 = 120.00098, shown with two decimals and a
    // comma as "120,00". The window stays in Browse.
    QVERIFY(!w->loadPhoto(QStringLiteral("oturan_foto"), big));
    QCOMPARE(m_prompt->lastText(),
             QStringLiteral("Resim Boyutu 120,00 KB 120 KB tan büyük resim yüklemesi "
                            "yapamazsınız!"));
    QCOMPARE(w->state(), FlatRecordWindow::State::Browse);
    // An accepted photo puts the window into Edit. After saving, all 122880 bytes are stored.
    QVERIFY(w->loadPhoto(QStringLiteral("oturan_foto"), ok));
    QCOMPARE(w->state(), FlatRecordWindow::State::Edit);
    QVERIFY(w->save());
    const FlatRecord stored =
        *FlatRegister(m_app->storage().ana()).load(w->currentFlat().hid).value();
    QCOMPARE(stored.value("oturan_foto").toByteArray().size(), 122880);
}

void FlatRecordWindowTest::paymentPlanPage()
{
    const qint64 hid = addFlat(5, QStringLiteral("Şule"), QStringLiteral("Öz"));
    FlatRecordWindow *w = window();
    QVERIFY(w->showFlat(hid));
    FlatPaymentPlanPage *page = w->paymentPlanPage();

    // Start date first, then the total.
    page->buildPlan();
    QCOMPARE(m_prompt->lastText(), QStringLiteral("Başlama Tarihi Girmelisiniz!"));
    page->startEdit()->setText(QStringLiteral("31.01.2024"));
    page->buildPlan();
    QCOMPARE(m_prompt->lastText(), QStringLiteral("İşlem Tutarı Girmelisiniz!"));

    page->totalEdit()->setValue(1000);
    page->countBox()->setCurrentText(QStringLiteral("3"));
    page->stepBox()->setCurrentText(QStringLiteral("1"));
    // 1000 is split over 3 instalments one month apart. Each date is counted from the start date
    // and clamped to the month's last day: 31.01, then 29.02 in the leap year 2024, then 31.03
    // again. Each amount is 1000 / 3 rounded to 333,33, and the unused fourth slot stays blank.
    page->buildPlan();
    QCOMPARE(page->dateEdit(0)->text(), QStringLiteral("31.01.2024"));
    QCOMPARE(page->dateEdit(1)->text(), QStringLiteral("29.02.2024"));
    QCOMPARE(page->dateEdit(2)->text(), QStringLiteral("31.03.2024"));
    QVERIFY(page->dateEdit(3)->isBlank());
    QCOMPARE(page->amountEdit(2)->text(), QStringLiteral("333,33"));
    QVERIFY(page->amountEdit(3)->text().isEmpty());

    page->descriptionEdit()->setText(QStringLiteral("Taksitli borç"));
    page->holderButton(AccountHolder::Owner)->setChecked(true);
    // Cancel posts nothing. The total field then shows 999,99, which is 3 × 333,33.
    m_prompt->enqueue(Answer::Cancel, QStringLiteral("Aidat aktarım işlemi yapılacaktır."));
    QVERIFY(!page->postPlan());
    QCOMPARE(page->totalEdit()->text(), QStringLiteral("999,99"));
    QCOMPARE(
        scalar(m_app->storage().ana(), QStringLiteral("SELECT COUNT(*) FROM aiadataktar")).toInt(),
        0);

    // Yes posts three entries in sicilcarihar. Each is tied to the single aiadataktar row and
    // carries the owner's name, the description and a debt of 333.33.
    m_prompt->enqueue(Answer::Yes, QStringLiteral("Aidat aktarım işlemi yapılacaktır."));
    QVERIFY(page->postPlan());
    QCOMPARE(m_prompt->lastText(), QStringLiteral("Aktarım işlemi tamamlanmıştır."));
    QCOMPARE(scalar(m_app->storage().ana(),
                    QStringLiteral("SELECT COUNT(*) FROM sicilcarihar WHERE aidat1id = "
                                   "(SELECT aid FROM aiadataktar) AND adi_soyadi = ? AND "
                                   "aciklama = ? AND borc = 333.33"),
                    {QStringLiteral("Şule Öz"), QStringLiteral("Taksitli borç")})
                 .toInt(),
             3);
}

void FlatRecordWindowTest::identityWarningsDoNotStopSaving()
{
    FlatRecordWindow *w = window();
    w->newFlat();
    // With the identity check on, only the owner's number draws a warning. The resident's number
    // passes, and the save still succeeds with number 1.
    w->identityCheckBox()->setChecked(true);
    type(w->lineField(QStringLiteral("adi")), QStringLiteral("can"));
    type(w->lineField(QStringLiteral("tc_kimlik")), QStringLiteral("10000000147"));
    type(w->lineField(QStringLiteral("oturan_adi")), QStringLiteral("ece"));
    type(w->lineField(QStringLiteral("oturan_tc_kimlik")), QStringLiteral("10000000146"));
    QVERIFY(w->save());
    QStringList warnings;
    for (const ScriptedPrompt::Shown &s : m_prompt->shown())
        warnings.append(s.text);
    QCOMPARE(warnings, QStringList{QStringLiteral("Daire Sahibi TC Kimlik Numarası Hatalıdır.")});
    QCOMPARE(w->currentFlat().number(), 1);
}

void FlatRecordWindowTest::enterGoesDownEachColumn_data()
{
    // Each row gives a page index, the expected focus order from its first field, and whether the
    // window should end in Edit.
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<bool>("edited");
    // The owner's column to its end, then the resident's from its top.
    const QStringList current{"adi",
                              "soyadi",
                              "tc_kimlik",
                              "tel1",
                              "ceptel",
                              "ceptel2",
                              "giris_tarihi",
                              "fax",
                              "email",
                              "aidat1indirim",
                              "bos_number1",
                              "bos_number3",
                              "bos_text2",
                              "bos_text3",
                              "oturan_adi",
                              "oturan_soyadi",
                              "oturan_tc_kimlik",
                              "oturan_tel1",
                              "oturan_cep1",
                              "oturan_cep2",
                              "oturan_giris_tarihi",
                              "oturan_fax",
                              "oturan_email",
                              "aidat2indirim",
                              "bos_number2",
                              "bos_number4",
                              "oturan_dogumtarihi",
                              "bos_text4",
                              "oturan_kisi_sayisi",
                              "oturan_cocuk_sayisi",
                              "bos_text1",
                              "anne_adi",
                              "baba_adi",
                              "ev_adresi"};
    // Enter only moves the focus, so the window stays in Browse.
    QTest::newRow("current holders") << 0 << current << false;
    // A remarks field keeps its Enter: a new line, typed into the flat.
    const QStringList former{"onceki_ev_sahibi_adi", "onceki_ev_sahibi_soyadi",
                             "onceki_ev_sahibi_tel", "eski_sahibi_aciklama",
                             "eski_sahibi_aciklama"};
    QTest::newRow("former holders") << 1 << former << true;
}

void FlatRecordWindowTest::enterGoesDownEachColumn()
{
    QFETCH(int, page);
    QFETCH(QStringList, order);
    QFETCH(bool, edited);
    addFlat(1, QStringLiteral("Ahmet"), QStringLiteral("Kaya"));
    FlatRecordWindow *w = window();
    // The window must be active before focus and key events reach its fields.
    QVERIFY(QTest::qWaitForWindowActive(w));
    w->pages()->setCurrentIndex(page);
    auto *first = w->findChild<QWidget *>(order.first());
    first->setFocus();
    // Each Enter is sent to whichever widget holds the focus, and the new focus is recorded. A
    // list of n names therefore takes n − 1 Enters.
    QStringList visited{QApplication::focusWidget()->objectName()};
    for (int i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        visited.append(QApplication::focusWidget()->objectName());
    }
    QCOMPARE(visited, order);
    QCOMPARE(w->state(), edited ? FlatRecordWindow::State::Edit : FlatRecordWindow::State::Browse);
}

void FlatRecordWindowTest::leavingForAnotherWindowDropsTheChange_data()
{
    QTest::addColumn<bool>("messageBox");
    QTest::addColumn<QString>("surname");
    // The program's own message box (an identity warning while saving) is part of the work
    // on the flat; any other window of the program is leaving it.
    QTest::newRow("message box keeps it") << true << QStringLiteral("Kayax");
    QTest::newRow("another window drops it") << false << QStringLiteral("Kaya");
}

void FlatRecordWindowTest::leavingForAnotherWindowDropsTheChange()
{
    QFETCH(bool, messageBox);
    QFETCH(QString, surname);
    addFlat(1, QStringLiteral("Ahmet"), QStringLiteral("Kaya"));
    FlatRecordWindow *w = window();
    QVERIFY(QTest::qWaitForWindowActive(w));
    // Appending one letter puts the window into Edit.
    type(w->lineField(QStringLiteral("soyadi")), QStringLiteral("x"));
    QCOMPARE(w->state(), FlatRecordWindow::State::Edit);

    std::unique_ptr<QWidget> other;
    if (messageBox)
        other = std::make_unique<QMessageBox>(QMessageBox::Warning, kCaption,
                                              QStringLiteral("Daire Sahibi TC Kimlik Numarası "
                                                             "Hatalıdır."));
    else
        other = std::make_unique<QWidget>();
    other->show();
    other->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(other.get()));
    QTest::qWait(20); // the rule runs once the switch is complete
    QCOMPARE(w->lineField(QStringLiteral("soyadi"))->text(), surname);
    QCOMPARE(w->state(),
             messageBox ? FlatRecordWindow::State::Edit : FlatRecordWindow::State::Browse);
    if (messageBox) {
        // The message box is closed first; saving then shows that the kept change can still be
        // stored.
        other.reset();
        QVERIFY(w->save());
    }
}

// QTEST_MAIN supplies main and the application object, and the moc include provides this file's
// Q_OBJECT code.
QTEST_MAIN(FlatRecordWindowTest)
#include "tst_flatrecordwindow.moc"
