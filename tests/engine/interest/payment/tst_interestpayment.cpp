// Splitting a payment over principal and interest, and booking it as one event.
#include "../../flats/FlatTestSite.h"
#include "common/Formats.h"
#include "common/TextHelpers.h"
#include "flats/FlatRegister.h"
#include "interest/payment/InterestPayment.h"
#include "storage/Sql.h"

#include <QtTest>

using namespace dalvira;

namespace {

// "01.03.2024 100,00 1,97; ..." : date, unpaid part and interest of each line, oldest first.
QList<InterestDetailLine> detailLines(const QString &text)
{
    // Walks the text split on ';', so an empty string gives an empty list, which the "no debt" row
    // relies on to reach a total debt of 0,00.
    QList<InterestDetailLine> lines;
    for (const QString &item : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // Each item is trimmed and split on single spaces into date, unpaid part and interest, so
        // the three fields must be separated by exactly one space.
        const QStringList parts = item.trimmed().split(QLatin1Char(' '));
        lines.append({QDate::fromString(parts.at(0), QStringLiteral("dd.MM.yyyy")),
                      Money::fromDouble(parseAmount(parts.at(1))),
                      Money::fromDouble(parseAmount(parts.at(2)))});
    }
    return lines;
}

// Running "Genel Toplam" 101,97 / 203,94 / 254,60.
const QString kThreeDebits =
    QStringLiteral("01.03.2024 100,00 1,97; 01.04.2024 100,00 1,97; 01.05.2024 50,00 0,66");
// The monthly table's example (250,00 over three debits at 2 % to 31 May 2024), oldest first.
const QString kTableExample =
    QStringLiteral("01.03.2024 50,00 2,99; 01.04.2024 100,00 3,95; 01.05.2024 100,00 1,97");

} // namespace

// Each test runs against a fresh FlatTestSite made in init and dropped in cleanup, so row counts
// start at zero and receipt numbers start at 1 in every test.
class InterestPaymentTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void split_data();
    void split();
    void splitRefused_data();
    void splitRefused();
    void checks_data();
    void checks();
    void confirmationText();
    void booking();
    void receiptFollowsTheBook();
    void failureHalfwayLeavesNothing_data();
    void failureHalfwayLeavesNothing();

private:
    InterestPaymentInput input(double total) const;
    InterestPaymentPlan plan(double total, const QString &currency = QStringLiteral("TL")) const;
    int count(const QString &table) const;
    std::unique_ptr<test::FlatTestSite> m_site;
};

void InterestPaymentTest::init()
{
    // A new site per test keeps rows booked by one test from changing another's counts or receipt
    // numbers.
    m_site = std::make_unique<test::FlatTestSite>();
    QVERIFY(m_site->ready());
    // Flat 7 has both an owner (Ayşe Işık) and a resident (Ömer Çelik). The checks expect the
    // resident's name as the holder and the owner's name only in the owner column of the booked
    // movements.
    FlatRecord flat;
    flat.set("sicil_kodu", 7);
    flat.set("adi", QStringLiteral("Ayşe"));
    flat.set("soyadi", QStringLiteral("Işık"));
    flat.set("oturan_adi", QStringLiteral("Ömer"));
    flat.set("oturan_soyadi", QStringLiteral("Çelik"));
    flat.set("blok", QStringLiteral("B"));
    flat.set("dairesi", QStringLiteral("4"));
    // Goes through FlatRegister so that flat 7 is stored with block B and flat 4, which every
    // booked movement is expected to copy.
    QVERIFY(FlatRegister(m_site->db()).save(flat));
    // A flat whose owner has no name.
    insert(m_site->db(), QStringLiteral("siciltablo"),
           {{"sicil_kodu", 8},
            {"oturan_adi", QStringLiteral("Can")},
            {"oturan_soyadi", QStringLiteral("Er")}});
}

void InterestPaymentTest::cleanup()
{
    // Destroys the site and its temporary folder before the next init builds a new one.
    m_site.reset();
}

// A valid input for flat 7, paid on 10.06.2024 in TL; each test overrides only the fields it
// varies.
InterestPaymentInput InterestPaymentTest::input(double total) const
{
    InterestPaymentInput in;
    in.flatNumberText = QStringLiteral("7");
    in.paymentDateText = QStringLiteral("10.06.2024");
    in.total = total;
    in.currency = QStringLiteral("TL");
    in.type = QStringLiteral("Aidat Ödemeleri Genel Gider");
    in.paymentMethod = QStringLiteral("Banka");
    in.description = QStringLiteral("Gecikmiş aidat");
    return in;
}

// Checks the input against kThreeDebits and returns the accepted plan. It is only called with
// totals that pass, so a refusal is a broken fixture and qFatal stops the whole run.
InterestPaymentPlan InterestPaymentTest::plan(double total, const QString &currency) const
{
    InterestPaymentInput in = input(total);
    in.currency = currency;
    const auto checked = InterestPayment(m_site->db()).check(in, detailLines(kThreeDebits));
    // A failed result carries its own message, while a completed check that was refused carries it
    // in refusal, so the message is picked by which of the two happened.
    if (!checked || !checked->ok())
        qFatal("plan refused: %s",
               qPrintable(checked ? checked->refusal.message : checked.message()));
    return *checked->plan;
}

// The table name is pasted into the SQL text and is only ever one of the fixed table names used
// here.
int InterestPaymentTest::count(const QString &table) const
{
    return scalar(m_site->db(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
}

void InterestPaymentTest::split_data()
{
    QTest::addColumn<QString>("lines");
    QTest::addColumn<double>("payment");
    QTest::addColumn<double>("principal");
    QTest::addColumn<double>("interest");
    QTest::addColumn<QString>("interestDate");

    // The interest date is the day before the date of the line the payment ends in. Here 203,94
    // ends exactly on the second line (01.04.2024), giving 31.03.2024.
    QTest::newRow("ends on a running total")
        << kThreeDebits << 203.94 << 200.0 << 3.94 << "31.03.2024";
    // The rest 48,03 after the first line: 100 × 48,03 / 101,97 = 47,102... of it is principal.
    QTest::newRow("ends inside a line") << kThreeDebits << 150.0 << 147.10 << 2.90 << "31.03.2024";
    // 101,97 exactly covers the first line, dated 01.03.2024 in a leap year, so the interest date
    // falls on 29.02.2024.
    QTest::newRow("first line, leap day before")
        << kThreeDebits << 101.97 << 100.0 << 1.97 << "29.02.2024";
    // 100 × 50 / 101,97 = 49,034..., so 49,03 is principal and the other 0,97 is interest.
    QTest::newRow("inside the first line") << kThreeDebits << 50.0 << 49.03 << 0.97 << "29.02.2024";
    // 254,60 is the sum of all three lines. It ends in the May line, so the interest date is
    // 30.04.2024.
    QTest::newRow("the whole debt") << kThreeDebits << 254.60 << 250.0 << 4.60 << "30.04.2024";
    // 52,99 covers March; the rest 47,01 is 45,2236... principal of April.
    QTest::newRow("table example") << kTableExample << 100.0 << 95.22 << 4.78 << "31.03.2024";
    // 52,99 + 103,95 + 101,97 = 258,91 covers every line: 250,00 principal and 8,91 interest.
    QTest::newRow("table example whole")
        << kTableExample << 258.91 << 250.0 << 8.91 << "30.04.2024";
    // Shares of exactly half a kuruş go to the even neighbour: 0,005 -> 0,00; 0,015 -> 0,02.
    QTest::newRow("half down to even")
        << "01.01.2024 1,00 1,00" << 0.01 << 0.0 << 0.01 << "31.12.2023";
    QTest::newRow("half up to even")
        << "01.01.2024 1,00 1,00" << 0.03 << 0.02 << 0.01 << "31.12.2023";
    // A line without interest takes the rest as principal only.
    QTest::newRow("no interest on the line")
        << "01.01.2024 10,00 0,00; 01.02.2024 10,00 0,00" << 15.0 << 15.0 << 0.0 << "31.01.2024";
}

void InterestPaymentTest::split()
{
    QFETCH(QString, lines);
    QFETCH(double, payment);
    QFETCH(double, principal);
    QFETCH(double, interest);
    QFETCH(QString, interestDate);

    const auto split = splitInterestPayment(detailLines(lines), Money::fromDouble(payment));
    QVERIFY2(split, qPrintable(split.message()));
    // Amounts are compared as whole kuruş, so doubles that differ below a kuruş cannot make the
    // test fail.
    QCOMPARE(split->principal.kurus(), Money::fromDouble(principal).kurus());
    QCOMPARE(split->interest.kurus(), Money::fromDouble(interest).kurus());
    // Rounding each share must not lose or add a kuruş: principal and interest always add up to
    // the payment.
    QCOMPARE(split->principal + split->interest, Money::fromDouble(payment));
    QCOMPARE(formatDate(split->interestDate), interestDate);
}

void InterestPaymentTest::splitRefused_data()
{
    QTest::addColumn<QString>("lines");
    QTest::addColumn<double>("payment");
    QTest::addColumn<QString>("message");

    const QString above =
        QStringLiteral("Toplam ödeme, faizi ile birlikte toplam borçtan (254,60) fazla olamaz!");
    // 254,61 is one kuruş above the 254,60 of all unpaid parts plus interest. The limit is exact,
    // with no rounding slack.
    QTest::newRow("a kuruş above the debt") << kThreeDebits << 254.61 << above;
    QTest::newRow("far above the debt") << kThreeDebits << 10000.0 << above;
    // With no lines, the total debt is 0,00, so any positive payment is above it.
    QTest::newRow("no debt") << QString() << 5.0
                             << "Toplam ödeme, faizi ile birlikte toplam borçtan (0,00) fazla "
                                "olamaz!";
    // A zero and a negative payment are both refused with the same "must enter" message.
    QTest::newRow("nothing paid") << kThreeDebits << 0.0 << "Toplam Ödeme Tutarını Girmelisiniz!";
    QTest::newRow("negative") << kThreeDebits << -5.0 << "Toplam Ödeme Tutarını Girmelisiniz!";
    // One line with a negative unpaid part refuses the whole detail, even though the payment of
    // 50,00 is well below the other line.
    QTest::newRow("negative line") << "01.01.2024 -10,00 1,00; 01.02.2024 100,00 1,00" << 50.0
                                   << "Faiz detayında geçersiz bir satır var! İşlem iptal edildi.";
}

void InterestPaymentTest::splitRefused()
{
    QFETCH(QString, lines);
    QFETCH(double, payment);
    QFETCH(QString, message);

    const auto split = splitInterestPayment(detailLines(lines), Money::fromDouble(payment));
    // A refused split is a false result that carries the message shown to the user.
    QVERIFY(!split);
    QCOMPARE(split.message(), message);
}

void InterestPaymentTest::checks_data()
{
    QTest::addColumn<QString>("flat");
    QTest::addColumn<QString>("date");
    QTest::addColumn<double>("total");
    QTest::addColumn<QString>("lines");
    QTest::addColumn<QString>("message"); // empty: accepted

    // The short date "10.6.24" is accepted and read as 10 June 2024, as the checks on the plan
    // confirm.
    QTest::newRow("accepted") << "7"
                              << "10.6.24" << 150.0 << kThreeDebits << "";
    // Flat 99 is not registered, so the lookup of the flat fails.
    QTest::newRow("unknown flat") << "99"
                                  << "10.06.2024" << 150.0 << kThreeDebits
                                  << "Kayıt edilemedi! Daire numarasını kontrol edin!";
    QTest::newRow("owner without a name")
        << "8"
        << "10.06.2024" << 150.0 << kThreeDebits << "Adını Girmelisiniz!";
    QTest::newRow("above the debt")
        << "7"
        << "10.06.2024" << 300.0 << kThreeDebits
        << "Toplam ödeme, faizi ile birlikte toplam borçtan (254,60) fazla olamaz!";
    // The payment ends in a line without interest: there is no interest to book.
    QTest::newRow("no interest") << "7"
                                 << "10.06.2024" << 5.0 << "01.01.2024 10,00 0,00"
                                 << "İşlem Tutarı Girmelisiniz!";
    // 0,01 against 1,00 + 1,00 is all interest (the half kuruş of principal goes to 0).
    QTest::newRow("no principal") << "7"
                                  << "10.06.2024" << 0.01 << "01.01.2024 1,00 1,00"
                                  << "İşlem Tutarı Girmelisiniz!";
    // This is the unfilled date mask, which is treated as no date given.
    QTest::newRow("no payment date")
        << "7"
        << "__.__.____" << 150.0 << kThreeDebits << "İşlem Tarihi Girmelisiniz!";
    // The text has the right shape, but there is no 31 February.
    QTest::newRow("not on the calendar")
        << "7"
        << "31.02.2024" << 150.0 << kThreeDebits << "\"31.02.2024\" tarih girişiniz uygun değil!";
}

void InterestPaymentTest::checks()
{
    QFETCH(QString, flat);
    QFETCH(QString, date);
    QFETCH(double, total);
    QFETCH(QString, lines);
    QFETCH(QString, message);

    InterestPaymentInput in = input(total);
    in.flatNumberText = flat;
    in.paymentDateText = date;
    const auto checked = InterestPayment(m_site->db()).check(in, detailLines(lines));
    // Only a failure of the check itself is a false result. A refusal still completes and reports
    // its reason in refusal.message.
    QVERIFY2(checked, qPrintable(checked.message()));
    QCOMPARE(checked->refusal.message, message);
    // A plan is offered exactly when the refusal message is empty.
    QCOMPARE(checked->ok(), message.isEmpty());
    if (checked->ok()) {
        QCOMPARE(checked->plan->holderName, QStringLiteral("Ömer Çelik"));
        QCOMPARE(checked->plan->paymentDate, QDate(2024, 6, 10));
        // 14710 kuruş is the 147,10 principal of a 150,00 payment, as worked in the split rows.
        QCOMPARE(checked->plan->split.principal.kurus(), 14710);
        QCOMPARE(checked->plan->split.interest.kurus(), 290);
    }
    // The check books nothing, even when it accepts the input.
    QCOMPARE(count(QStringLiteral("sicilcarihar")), 0);
}

void InterestPaymentTest::confirmationText()
{
    // The total is a computed double rather than a literal. It must still be taken as the whole
    // debt of 254,60, split into 250,00 principal and 4,60 interest.
    QCOMPARE(plan(1254.60 - 1000).confirmationText(),
             QStringLiteral("Ömer Çelik\n\r isimli kişiye 250,00 Anapara 4,60 Faiz ödeme kaydı "
                            "yapılacaktır.\n\rDevam edilsinmi?"));
}

void InterestPaymentTest::booking()
{
    const QSqlDatabase db = m_site->db();
    InterestPayment payment(db);
    InterestPaymentSaved keys;
    // The plan is made in USD so that every stored row can be checked for the plan's currency
    // instead of the TL default.
    QVERIFY(test::succeeded(payment.save(plan(150.0, QStringLiteral("USD")), &keys)));
    // On an empty income book the first receipt number is 1.
    QCOMPARE(keys.receipt, 1);
    QCOMPARE(InterestPayment::receiptMessage(keys.receipt),
             QStringLiteral("Kayıt edilen makbuz no: 1"));
    // Three movements: the principal payment, the interest charge and the interest payment. Only
    // the two payments get income rows.
    QCOMPARE(count(QStringLiteral("sicilcarihar")), 3);
    QCOMPARE(count(QStringLiteral("isletgelir")), 2);

    struct Expected
    {
        qint64 cid;
        QDate date;
        double debit;
        double credit;
        int interestId;
        const char *type;
        qint64 income;
    };
    // The interest charge is a debit dated on the split's interest date (31.03.2024 for 150,00)
    // and has no income row (0). The two payments are credits dated on the payment date. Both
    // interest movements carry faiz_id 2.
    const Expected movements[] = {
        {keys.principalMovement, QDate(2024, 6, 10), 0, 147.10, 0, "Aidat Ödemeleri",
         keys.principalIncome},
        {keys.interestCharge, QDate(2024, 3, 31), 2.90, 0, 2, "Faiz", 0},
        {keys.interestPayment, QDate(2024, 6, 10), 0, 2.90, 2, "Faiz", keys.interestIncome},
    };
    for (const Expected &e : movements) {
        const QVariantMap row =
            test::storedRow(db, QStringLiteral("sicilcarihar"), QStringLiteral("cid"), e.cid);
        QCOMPARE(row.value("sicil_kodu").toInt(), 7);
        QCOMPARE(row.value("adi_soyadi").toString(), QStringLiteral("Ömer Çelik"));
        QCOMPARE(row.value("islem_tarihi").toString(), isoDate(e.date));
        QCOMPARE(row.value("borc").toDouble(), e.debit);
        QCOMPARE(row.value("alacak").toDouble(), e.credit);
        QCOMPARE(row.value("faiz_id").toInt(), e.interestId);
        // The principal movement's type is "Aidat Ödemeleri", while its income row below carries
        // the full type given in the input.
        QCOMPARE(row.value("aidat_turu").toString(), QString::fromUtf8(e.type));
        QCOMPARE(row.value("para_cinsi").toString(), QStringLiteral("USD"));
        QCOMPARE(row.value("blok").toString(), QStringLiteral("B"));
        QCOMPARE(row.value("dairesi").toString(), QStringLiteral("4"));
        QCOMPARE(row.value("daire_sahibi_adi_soyadi").toString(), QStringLiteral("Ayşe Işık"));
        QCOMPARE(row.value("oturan_adi_soyadi").toString(), QStringLiteral("Ömer Çelik"));
        QCOMPARE(row.value("aciklama").toString(), QStringLiteral("Gecikmiş aidat"));
        // Links each movement to its income row; the interest charge keeps 0.
        QCOMPARE(row.value("isletmegelirid").toLongLong(), e.income);
    }

    const struct
    {
        qint64 idi;
        qint64 movement;
        double amount;
        QString type;
    } incomes[] = {
        {keys.principalIncome, keys.principalMovement, 147.10,
         QStringLiteral("Aidat Ödemeleri Genel Gider")},
        {keys.interestIncome, keys.interestPayment, 2.90, QStringLiteral("Faiz")},
    };
    for (const auto &e : incomes) {
        const QVariantMap row =
            test::storedRow(db, QStringLiteral("isletgelir"), QStringLiteral("idi"), e.idi);
        QCOMPARE(row.value("sicilhareketid").toLongLong(), e.movement);
        // Both income rows carry the receipt number, once as mahsupid and once as text in
        // faturano.
        QCOMPARE(row.value("mahsupid").toLongLong(), keys.receipt);
        QCOMPARE(row.value("faturano").toString(), QStringLiteral("1"));
        QCOMPARE(row.value("toplamtutar").toDouble(), e.amount);
        QCOMPARE(row.value("geliradi").toString(), e.type);
        // The income date is stored in ISO form, not in the dd.MM.yyyy form of the input.
        QCOMPARE(row.value("islem_tarihi").toString(), QStringLiteral("2024-06-10"));
        QCOMPARE(row.value("doviz_cinsi").toString(), QStringLiteral("USD"));
        // The payment method from the input ends up in islemturu.
        QCOMPARE(row.value("islemturu").toString(), QStringLiteral("Banka"));
        QCOMPARE(row.value("uye_sicil_kodu").toInt(), 7);
    }

    // The interest is charged and paid, so the balance falls by the principal only.
    const double balance =
        scalar(db, QStringLiteral("SELECT SUM(IFNULL(borc, 0) - IFNULL(alacak, 0)) "
                                  "FROM sicilcarihar WHERE sicil_kodu = 7"))
            .toDouble();
    // The interest debit of 2,90 minus the credits of 147,10 and 2,90 gives -147,10.
    QCOMPARE(balance, -147.10);
}

void InterestPaymentTest::receiptFollowsTheBook()
{
    const QSqlDatabase db = m_site->db();
    // An earlier income row with receipt 41 sets the book's highest number, so the next receipt is
    // 42 rather than 1.
    insert(db, QStringLiteral("isletgelir"), {{"mahsupid", 41}, {"toplamtutar", 5.0}});
    InterestPaymentSaved first;
    InterestPaymentSaved second;
    QVERIFY(test::succeeded(InterestPayment(db).save(plan(150.0), &first)));
    QVERIFY(test::succeeded(InterestPayment(db).save(plan(203.94), &second)));
    QCOMPARE(first.receipt, 42);
    QCOMPARE(second.receipt, 43);
    // Both income rows of the second save, for principal and for interest, carry receipt 43 in
    // both columns.
    QCOMPARE(scalar(db, QStringLiteral("SELECT COUNT(*) FROM isletgelir WHERE mahsupid = 43 "
                                       "AND faturano = '43'"))
                 .toInt(),
             2);
}

void InterestPaymentTest::failureHalfwayLeavesNothing_data()
{
    QTest::addColumn<int>("step");
    QTest::newRow("after the principal") << int(InterestPayment::Step::Principal);
    QTest::newRow("after the interest charge") << int(InterestPayment::Step::InterestCharge);
    QTest::newRow("after the interest payment") << int(InterestPayment::Step::InterestPayment);
}

void InterestPaymentTest::failureHalfwayLeavesNothing()
{
    QFETCH(int, step);
    const QSqlDatabase db = m_site->db();
    InterestPayment payment(db);
    // The hook runs after each booking step and throws at the chosen one, so a failure can be
    // forced after the first, second or third step.
    payment.afterStep = [step](InterestPayment::Step at) {
        if (int(at) == step)
            throw OperationError(QStringLiteral("disk dolu"));
    };
    // save turns the thrown OperationError into a failed result that carries its message.
    const Result result = payment.save(plan(150.0));
    QVERIFY(!result);
    QCOMPARE(result.message(), QStringLiteral("disk dolu"));
    // Rows written before the throw are gone too, even when the throw comes after the last step.
    QCOMPARE(count(QStringLiteral("sicilcarihar")), 0);
    QCOMPARE(count(QStringLiteral("isletgelir")), 0);

    // The receipt number was not used up.
    payment.afterStep = nullptr;
    InterestPaymentSaved keys;
    QVERIFY(test::succeeded(payment.save(plan(150.0), &keys)));
    // Receipt 1 again shows that the failed save left no income row behind from which to count the
    // next number.
    QCOMPARE(keys.receipt, 1);
}

// Runs every private slot of the class without creating a GUI application.
QTEST_GUILESS_MAIN(InterestPaymentTest)
#include "tst_interestpayment.moc"
