// "Üye Anapara/Faiz Ödeme Girişi" driven as the user does: opened from the interest table for a
// flat with three unpaid dues, the split following the typed total, the booking of three
// movements and two income lines under one receipt, the detail read again at "Kaydet", and
// refusals and failures that leave the ledger and the book as they were.
#include "ScreenTestProgram.h"
#include "TestSupport.h"
#include "book/ReferenceScreens.h"
#include "cash/MethodLists.h"
#include "common/AmountEdit.h"
#include "common/DateEdit.h"
#include "common/ScriptedPrompt.h"
#include "common/TextHelpers.h"
#include "flats/FlatRegister.h"
#include "interest/InterestTable.h"
#include "interest/payment/InterestPaymentScreens.h"
#include "interest/payment/InterestPaymentWindow.h"
#include "ledger/MovementWriter.h"
#include "session/AppContext.h"
#include "storage/Sql.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace dalvira;

namespace {

const QDate kReportDate(2024, 5, 31);
const QDate kPaymentDate = kReportDate; // paid on the day the table was made for

// The question for these amounts on the resident's account.
QString question(const QString &principal, const QString &interest,
                 const QString &holder = QStringLiteral("Ömer Çelik"))
{
    return holder + QStringLiteral("\n\r isimli kişiye ") + principal +
           QStringLiteral(" Anapara ") + interest +
           QStringLiteral(" Faiz ödeme kaydı yapılacaktır.\n\rDevam edilsinmi?");
}

} // namespace

class InterestPaymentWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void openingFillsTheScreen();
    void splitFollowsTheTypedTotal_data();
    void splitFollowsTheTypedTotal();
    void paymentBookedUnderOneReceipt();
    void staleDetailReadAgainAtSave();
    void refusalsWriteNothing_data();
    void refusalsWriteNothing();
    void failedBookingWritesNothing_data();
    void failedBookingWritesNothing();

private:
    InterestPaymentWindow *window() const { return interestPaymentWindow(*m_app); }
    QSqlDatabase db() const { return m_app->storage().ana(); }
    int count(const QString &sql, const QVariantList &params = {}) const
    {
        return scalar(db(), sql, params).toInt();
    }
    void move(const QDate &date, double debit, double credit)
    {
        LedgerMovement m;
        m.flatNumber = 7;
        m.holder = QStringLiteral("Ömer Çelik");
        m.date = date;
        m.debit = Money::fromDouble(debit);
        m.credit = Money::fromDouble(credit);
        m.type = QStringLiteral("Aidat");
        appendMovement(db(), m);
    }
    // What the interest table hands over for flat 7 on the report date at 2 % a month.
    InterestPaymentOpening opening(double rate = 2) const
    {
        InterestSettings s;
        s.reportDate = kReportDate;
        s.monthlyRate = rate;
        InterestAccount account;
        if (!buildInterestAccount(db(), s, 7, QStringLiteral("TL"), account))
            return {};
        InterestPaymentOpening o;
        o.flatNumber = 7;
        o.currency = QStringLiteral("TL");
        o.owner = account.owner;
        o.resident = account.resident;
        o.reportDate = kReportDate;
        o.monthlyRate = rate;
        o.decimals = 2;
        for (const InterestLine &l : account.lines)
            o.detail << InterestDetailLine{l.date, l.principal, l.interest};
        return o;
    }
    // Opens the screen for flat 7 and types the payment date and the total.
    InterestPaymentWindow *openAndType(const QString &total)
    {
        openInterestPayment(*m_app, opening(), [this] { ++m_saves; });
        InterestPaymentWindow *w = window();
        w->paymentDateField()->setDate(kPaymentDate);
        QTest::keyClicks(w->totalField(), total);
        return w;
    }
    QStringList split() const
    {
        return {window()->principalField()->text(), window()->interestField()->text(),
                window()->interestDateField()->text()};
    }

    std::unique_ptr<test::ScreenTestProgram> m_program;
    ScriptedPrompt *m_prompt = nullptr;
    AppContext *m_app = nullptr;
    int m_saves = 0;
};

void InterestPaymentWindowTest::init()
{
    m_program = std::make_unique<test::ScreenTestProgram>();
    const QString failed = m_program->start();
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    m_app = &m_program->app();
    m_prompt = &m_program->prompt();
    m_saves = 0;

    insert(db(), QStringLiteral("gelirtur"), {{"kodu", "01"}, {"adi", QStringLiteral("Aidat")}});
    insert(db(), QStringLiteral("gelirtur"), {{"kodu", "02"}, {"adi", QStringLiteral("Yakıt")}});
    FlatRecord flat;
    flat.set("sicil_kodu", 7);
    flat.set("adi", QStringLiteral("Ayşe"));
    flat.set("soyadi", QStringLiteral("Işık"));
    flat.set("oturan_adi", QStringLiteral("Ömer"));
    flat.set("oturan_soyadi", QStringLiteral("Çelik"));
    flat.set("blok", QStringLiteral("B"));
    flat.set("dairesi", QStringLiteral("12"));
    flat.set("dis_kapi_numarasi", QStringLiteral("4"));
    QVERIFY(FlatRegister(db()).save(flat));
    // 300,00 owed at 31.05.2024 at 2 %: 01.03 100,00 + 5,98, 01.04 100,00 + 3,95, 01.05 100,00
    // + 1,97; running totals 105,98, 209,93, 311,90.
    move(QDate(2024, 3, 1), 100, 0);
    move(QDate(2024, 4, 1), 100, 0);
    move(QDate(2024, 5, 1), 100, 0);

    registerReferenceScreens(*m_app);
    registerInterestPaymentScreens(*m_app);
    QVERIFY(window());
}

void InterestPaymentWindowTest::cleanup()
{
    const QString problems = m_program->promptProblems();
    m_program.reset();
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

void InterestPaymentWindowTest::openingFillsTheScreen()
{
    openInterestPayment(*m_app, opening());
    InterestPaymentWindow *w = window();
    QVERIFY(w->isVisible());
    QCOMPARE(w->detail().size(), 3);
    QCOMPARE(w->flatNumberField()->text(), QStringLiteral("7"));
    QCOMPARE(w->nameField(AccountHolder::Owner)->text(), QStringLiteral("Ayşe Işık"));
    QCOMPARE(w->nameField(AccountHolder::Resident)->text(), QStringLiteral("Ömer Çelik"));
    QCOMPARE(w->blockField()->text(), QStringLiteral("B"));
    QCOMPARE(w->flatField()->text(), QStringLiteral("12"));
    QCOMPARE(w->outerDoorField()->text(), QStringLiteral("4"));
    QCOMPARE(w->currencyField()->text(), QStringLiteral("TL"));
    QVERIFY(w->currencyField()->isReadOnly());
    QCOMPARE(w->typeList()->currentText(), QStringLiteral("Aidat"));
    QCOMPARE(w->typeList()->count(), 2);
    QCOMPARE(w->methodList()->currentText(), QStringLiteral("Kasa"));
    QCOMPARE(w->holder(), AccountHolder::Resident);
    QCOMPARE(w->focusWidget(), w->typeList());
    QVERIFY(w->rateWarningLabel()->isHidden());

    // The payment methods come from their list screen, and its refill reaches this list too.
    QCOMPARE(w->methodList()->count(), 6);
    w->methodList()->setCurrentIndex(1);
    OdemeSekliAyarla(*m_app);
    QCOMPARE(w->methodList()->count(), 6);
    QCOMPARE(w->methodList()->currentText(), QStringLiteral("Kasa"));

    // Enter goes on from the total to the type of the payment, as a bookkeeper types.
    QApplication::setActiveWindow(w);
    w->totalField()->setFocus();
    QTest::keyClick(w->totalField(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w->typeList());

    // Opening again for another row empties what was typed and shows that row's currency.
    w->typeList()->setCurrentIndex(1);
    w->descriptionField()->setText(QStringLiteral("eski"));
    w->totalField()->setValue(50);
    InterestPaymentOpening usd = opening(6);
    usd.currency = QStringLiteral("USD");
    openInterestPayment(*m_app, usd);
    QVERIFY(w->descriptionField()->text().isEmpty());
    QCOMPARE(w->totalField()->value(), 0.0);
    QVERIFY(w->principalField()->text().isEmpty());
    QCOMPARE(w->typeList()->currentText(), QStringLiteral("Aidat"));
    QCOMPARE(w->currencyField()->text(), QStringLiteral("USD"));
    QVERIFY(!w->rateWarningLabel()->isHidden());
    QCOMPARE(w->rateWarningLabel()->text(),
             QStringLiteral("Aylık faiz oranı yasal üst sınır olan %5'i aşıyor."));

    w->dropSiteState(); // leaving the site forgets the flat and its detail
    QVERIFY(w->flatNumberField()->text().isEmpty());
    QVERIFY(w->detail().isEmpty());
}

void InterestPaymentWindowTest::splitFollowsTheTypedTotal_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("shown"); // principal, interest, interest date

    QTest::newRow("the first line exactly")
        << QStringLiteral("105,98")
        << QStringList{QStringLiteral("100,00"), QStringLiteral("5,98"),
                       QStringLiteral("29.02.2024")};
    // 44,02 into the second line: 100 × 44,02 / 103,95 = 42,347… of principal
    QTest::newRow("ends inside the second line")
        << QStringLiteral("150")
        << QStringList{QStringLiteral("142,35"), QStringLiteral("7,65"),
                       QStringLiteral("31.03.2024")};
    QTest::newRow("the whole debt")
        << QStringLiteral("311,9")
        << QStringList{QStringLiteral("300,00"), QStringLiteral("11,90"),
                       QStringLiteral("30.04.2024")};
    QTest::newRow("above the whole debt") << QStringLiteral("311,91") << QStringList{"", "", ""};
}

void InterestPaymentWindowTest::splitFollowsTheTypedTotal()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, shown);
    InterestPaymentWindow *w = openAndType(typed);
    QCOMPARE(split(), shown);

    // Typing on changes the split with the total; "Anapara/Faiz Bul" gives the same split, or
    // says why there is none.
    QTest::keyClick(w->totalField(), Qt::Key_Backspace);
    QVERIFY(split() != shown || shown.first().isEmpty());
    QTest::keyClicks(w->totalField(), typed.right(1));
    QCOMPARE(split(), shown);
    m_prompt->clear();
    QCOMPARE(w->findSplit(), !shown.first().isEmpty());
    QCOMPARE(split(), shown);
    if (shown.first().isEmpty())
        QCOMPARE(m_prompt->lastText(), interestPaymentAboveDebtMessage(Money::fromDouble(311.90)));
}

void InterestPaymentWindowTest::paymentBookedUnderOneReceipt()
{
    // An earlier receipt of the book: this booking takes the next number.
    insert(db(), QStringLiteral("isletgelir"), {{"mahsupid", 4}, {"toplamtutar", 10.0}});
    InterestPaymentWindow *w = openAndType(QStringLiteral("150"));
    w->setHolder(AccountHolder::Owner);
    w->methodList()->setCurrentIndex(w->methodList()->findText(QStringLiteral("Banka")));
    w->typeList()->setCurrentIndex(w->typeList()->findText(QStringLiteral("Yakıt")));
    w->descriptionField()->setText(QStringLiteral("Haziran tahsilatı"));

    m_prompt->enqueue(Answer::Yes, question(QStringLiteral("142,35"), QStringLiteral("7,65"),
                                            QStringLiteral("Ayşe Işık")));
    QTest::mouseClick(w->saveButton(), Qt::LeftButton);
    QCOMPARE(m_prompt->pendingAnswers(), 0);
    QCOMPARE(m_saves, 1);
    QCOMPARE(w->receiptLabel()->text(), QStringLiteral("Kayıt edilen makbuz no: 5"));

    const QString holder = QStringLiteral("Ayşe Işık");
    const QString description = QStringLiteral("Haziran tahsilatı");
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM sicilcarihar")), 6);
    // The principal paid on the payment date, the interest charged the day before the debit
    // the payment ends in and paid on the payment date.
    const QString movement = QStringLiteral(
        "SELECT COUNT(*) FROM sicilcarihar WHERE sicil_kodu = 7 AND adi_soyadi = ? AND "
        "aciklama = ? AND para_cinsi = 'TL' AND blok = 'B' AND dairesi = '12' AND "
        "daire_sahibi_adi_soyadi = 'Ayşe Işık' AND oturan_adi_soyadi = 'Ömer Çelik' AND ");
    QCOMPARE(count(movement + QStringLiteral("islem_tarihi = '2024-05-31' AND alacak = 142.35 "
                                             "AND IFNULL(borc, 0) = 0 AND faiz_id = 0 AND "
                                             "aidat_turu = 'Yakıt'"),
                   {holder, description}),
             1);
    QCOMPARE(count(movement + QStringLiteral("islem_tarihi = '2024-03-31' AND borc = 7.65 AND "
                                             "IFNULL(alacak, 0) = 0 AND faiz_id = 2 AND "
                                             "aidat_turu = 'Faiz'"),
                   {holder, description}),
             1);
    QCOMPARE(count(movement + QStringLiteral("islem_tarihi = '2024-05-31' AND alacak = 7.65 AND "
                                             "IFNULL(borc, 0) = 0 AND faiz_id = 2 AND "
                                             "aidat_turu = 'Faiz'"),
                   {holder, description}),
             1);
    // Two income lines, each linked both ways to its payment, under receipt 5.
    const QString income = QStringLiteral(
        "SELECT COUNT(*) FROM isletgelir g JOIN sicilcarihar m ON g.sicilhareketid = m.cid AND "
        "m.isletmegelirid = g.idi WHERE g.mahsupid = 5 AND g.faturano = '5' AND "
        "g.islemturu = 'Banka' AND g.doviz_cinsi = 'TL' AND g.uye_sicil_kodu = 7 AND "
        "g.uye_adi_soyadi = ? AND g.islem_tarihi = '2024-05-31' AND ");
    QCOMPARE(count(income + QStringLiteral("g.toplamtutar = 142.35 AND g.geliradi = 'Yakıt' "
                                           "AND m.alacak = 142.35"),
                   {holder}),
             1);
    QCOMPARE(count(income + QStringLiteral("g.toplamtutar = 7.65 AND g.geliradi = 'Faiz' AND "
                                           "m.alacak = 7.65 AND m.faiz_id = 2"),
                   {holder}),
             1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM isletgelir")), 3);

    // Ready for the next payment: the flat, amounts and split gone; date and choices kept.
    QVERIFY(w->flatNumberField()->text().isEmpty());
    QVERIFY(w->nameField(AccountHolder::Owner)->text().isEmpty());
    QVERIFY(w->blockField()->text().isEmpty());
    QCOMPARE(w->totalField()->value(), 0.0);
    QCOMPARE(split(), (QStringList{"", "", ""}));
    QVERIFY(w->descriptionField()->text().isEmpty());
    QCOMPARE(w->paymentDateField()->date(), kPaymentDate);
    QCOMPARE(w->methodList()->currentText(), QStringLiteral("Banka"));

    // The flat typed again: its detail is read as the ledger has it after the payment, the
    // interest charge (dated before April's due) included.
    QApplication::setActiveWindow(w);
    w->flatNumberField()->setFocus();
    QTest::keyClicks(w->flatNumberField(), QStringLiteral("7"));
    QTest::keyClick(w->flatNumberField(), Qt::Key_Tab);
    QCOMPARE(w->nameField(AccountHolder::Resident)->text(), QStringLiteral("Ömer Çelik"));
    QCOMPARE(w->detail().size(), 2); // 157,65 owed: 100,00 of May, 57,65 of April
    QCOMPARE(w->detail().first().unpaid, Money::fromDouble(57.65));
}

void InterestPaymentWindowTest::staleDetailReadAgainAtSave()
{
    // The table was opened before a payment of 100,00 on 15.05 was booked elsewhere: 200,00 is
    // owed now, over April (100,00 + 3,95) and May (100,00 + 1,97).
    InterestPaymentWindow *w = openAndType(QStringLiteral("105,98"));
    QCOMPARE(split(), (QStringList{"100,00", "5,98", "29.02.2024"}));
    move(QDate(2024, 5, 15), 0, 100);

    // 2,03 into May's line: 100 × 2,03 / 101,97 = 1,99 of principal; the interest is charged
    // the day before May's due.
    m_prompt->enqueue(Answer::No, question(QStringLiteral("101,99"), QStringLiteral("3,99")));
    QVERIFY(!w->save());
    QCOMPARE(split(), (QStringList{"101,99", "3,99", "30.04.2024"}));
    QCOMPARE(w->detail().size(), 2);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM sicilcarihar")), 4);

    // A total the old detail took but the current debt does not is refused.
    w->totalField()->clear();
    QTest::keyClicks(w->totalField(), QStringLiteral("311,9"));
    QCOMPARE(split(), (QStringList{"", "", ""})); // the screen follows the current detail now
    m_prompt->clear();
    QVERIFY(!w->save());
    QCOMPARE(m_prompt->lastText(), interestPaymentAboveDebtMessage(Money::fromDouble(205.92)));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM sicilcarihar")), 4);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM isletgelir")), 0);
    QCOMPARE(m_saves, 0);
}

void InterestPaymentWindowTest::refusalsWriteNothing_data()
{
    QTest::addColumn<QString>("flatNumber");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("message");
    QTest::newRow("above the whole debt")
        << "7"
        << "400" << interestPaymentAboveDebtMessage(Money::fromDouble(311.90));
    QTest::newRow("no total") << "7"
                              << "" << interestPaymentMissingMessage();
    QTest::newRow("no flat of that number") << "99"
                                            << "100" << SingleEntry::flatMissingMessage();
}

void InterestPaymentWindowTest::refusalsWriteNothing()
{
    QFETCH(QString, flatNumber);
    QFETCH(QString, total);
    QFETCH(QString, message);
    InterestPaymentWindow *w = openAndType(total);
    w->flatNumberField()->setText(flatNumber);
    m_prompt->clear();
    QTest::mouseClick(w->saveButton(), Qt::LeftButton);
    QCOMPARE(m_prompt->lastText(), message);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM sicilcarihar")), 3);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM isletgelir")), 0);
    QCOMPARE(w->totalField()->value(), parseAmount(total));
    QVERIFY(w->receiptLabel()->text().isEmpty());
}

void InterestPaymentWindowTest::failedBookingWritesNothing_data()
{
    QTest::addColumn<int>("step");
    QTest::newRow("after the principal") << int(InterestPayment::Step::Principal);
    QTest::newRow("after the interest charge") << int(InterestPayment::Step::InterestCharge);
    QTest::newRow("after the interest payment") << int(InterestPayment::Step::InterestPayment);
}

void InterestPaymentWindowTest::failedBookingWritesNothing()
{
    QFETCH(int, step);
    InterestPaymentWindow *w = openAndType(QStringLiteral("150"));
    w->afterStep = [step](InterestPayment::Step at) {
        if (int(at) == step)
            throw OperationError(QStringLiteral("disk dolu"));
    };
    m_prompt->enqueue(Answer::Yes, question(QStringLiteral("142,35"), QStringLiteral("7,65")));
    QVERIFY(!w->save());
    QCOMPARE(m_prompt->lastText(), QStringLiteral("disk dolu"));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM sicilcarihar")), 3);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM isletgelir")), 0);
    QCOMPARE(m_saves, 0);
    // Nothing of the payment is lost: saving again once the fault is gone books it.
    QCOMPARE(w->totalField()->value(), 150.0);
    QVERIFY(w->receiptLabel()->text().isEmpty());
    w->afterStep = nullptr;
    m_prompt->enqueue(Answer::Yes, question(QStringLiteral("142,35"), QStringLiteral("7,65")));
    QVERIFY(w->save());
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM sicilcarihar")), 6);
    QCOMPARE(w->receiptLabel()->text(), QStringLiteral("Kayıt edilen makbuz no: 1"));
}

QTEST_MAIN(InterestPaymentWindowTest)
#include "tst_interestpaymentwindow.moc"
