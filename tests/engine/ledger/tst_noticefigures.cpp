#include "../flats/FlatTestSite.h"
#include "ledger/MovementWriter.h"
#include "ledger/notices/NoticeFigures.h"
#include "ledger/notices/NoticeTexts.h"
#include "storage/Sql.h"

#include <QtTest>

using namespace dalvira;

Q_DECLARE_METATYPE(dalvira::Money)

namespace QTest {
template <> inline char *toString(const dalvira::Money &m)
{
    return qstrdup(m.toText().toUtf8().constData());
}
} // namespace QTest

namespace {

const QString kAli = QStringLiteral("Ali Yılmaz");
const QDate kFirst(2024, 3, 1);
const QDate kReport(2024, 3, 31);

Money tl(double amount)
{
    return Money::fromDouble(amount);
}

} // namespace

// The notice figures over one small account in March 2024 (F = 01.03, R = 31.03):
//   01.01 charge 1000, 01.02 payment 400, 15.02 booked interest 30   (carry-over)
//   01.03 booked interest 10 (dated F: the period's), 11.03 charge 500 (20 days old at R),
//   21.03 payment 200 (10 days), 25.03 interest paid 5, 31.03 charge 300 and payment 100
//   (dated R: no days), and outside the figures a charge after R and one in USD.
// The period's charges average 12.5 days, which rounds to 12 (halves to even).
class NoticeFiguresTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void figures_data();
    void figures();
    void averageDaysRounding_data();
    void averageDaysRounding();
    void emptyAccountAndAllCurrencies();
    void noticeTexts();

private:
    void add(QDate date, double debit, double credit, bool interest = false,
             const QString &currency = QStringLiteral("TL"));
    NoticeFigures load(bool noInterestOnInterest, const QString &type, double monthlyRate,
                       bool periodInterestAlways = false);

    std::unique_ptr<test::FlatTestSite> m_site;
};

void NoticeFiguresTest::add(QDate date, double debit, double credit, bool interest,
                            const QString &currency)
{
    LedgerMovement m;
    m.flatNumber = 4;
    m.holder = kAli;
    m.date = date;
    m.debit = tl(debit);
    m.credit = tl(credit);
    m.currency = currency;
    m.interest = interest;
    m.type = interest ? QStringLiteral("Faiz") : QStringLiteral("Aidat");
    m.description = QStringLiteral("Hareket");
    appendMovement(m_site->db(), m);
}

NoticeFigures NoticeFiguresTest::load(bool noInterestOnInterest, const QString &type,
                                      double monthlyRate, bool periodInterestAlways)
{
    NoticeRequest request;
    request.selection = StatementSelection::holderInFlat(kAli, 4);
    request.filter.firstDay = kFirst;
    request.filter.reportDate = kReport;
    request.filter.currency = QStringLiteral("TL");
    request.filter.type = type;
    request.noInterestOnInterest = noInterestOnInterest;
    request.monthlyRate = monthlyRate;
    NoticeFigures figures;
    test::succeeded(loadNoticeFigures(m_site->db(), request, figures, periodInterestAlways));
    return figures;
}

void NoticeFiguresTest::init()
{
    m_site = std::make_unique<test::FlatTestSite>();
    QVERIFY(m_site->ready());
    add(QDate(2024, 1, 1), 1000, 0);
    add(QDate(2024, 2, 1), 0, 400);
    add(QDate(2024, 2, 15), 30, 0, true);
    add(kFirst, 10, 0, true);
    add(QDate(2024, 3, 11), 500, 0);
    add(QDate(2024, 3, 21), 0, 200);
    add(QDate(2024, 3, 25), 0, 5, true);
    add(kReport, 300, 0);
    add(kReport, 0, 100);
    add(QDate(2024, 4, 5), 999, 0);
    add(QDate(2024, 3, 5), 50, 0, false, QStringLiteral("USD"));
}

void NoticeFiguresTest::cleanup()
{
    m_site.reset();
}

void NoticeFiguresTest::figures_data()
{
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<QString>("type");
    QTest::addColumn<double>("rate");
    // Sums
    QTest::addColumn<Money>("total");          // T balance
    QTest::addColumn<Money>("carryPrincipal"); // CP balance
    QTest::addColumn<Money>("carryInterest");  // CI balance
    QTest::addColumn<Money>("periodInterest"); // PI balance
    QTest::addColumn<int>("periodDebitDays");  // A
    QTest::addColumn<Money>("periodNet");      // A net interest
    // Derived: with carry-over (P, I), over the whole history (P, I), and the printout's
    // interest after the carry-over date.
    QTest::addColumn<Money>("p");
    QTest::addColumn<Money>("i");
    QTest::addColumn<Money>("historyP");
    QTest::addColumn<Money>("historyI");
    QTest::addColumn<Money>("afterCarry");

    const QString all = QStringLiteral("Hepsi");
    // Ticked, 2 % a month: K = 30 × 600 × 24 / 36500 = 11,8356; A: 800 × 12 days → 6,31,
    // 300 × 7 days → 1,38; AN: 1800 × 56 days → 66,28, 700 × 37 days → 17,03.
    // I = 11,8356 + 4,93 + 30 - 5 = 41,7656; history I = 49,25 - 5.
    QTest::newRow("interest on interest not run")
        << true << all << 2.0 << tl(1135) << tl(600) << tl(30) << tl(5) << 12 << tl(4.93)
        << tl(1100) << tl(41.77) << tl(1100) << tl(44.25) << tl(16.77);
    // Not ticked: the period's booked interest is principal (PI 0, A takes the 10 of 01.03
    // at 30 days and the 5 paid at 6 days), CP = C. K = 30 × 630 × 24 / 36500 = 12,4274;
    // A: 810 × 13 days → 6,92, 305 × 7 days → 1,40. The whole history never runs interest
    // on interest, so its figures stay.
    QTest::newRow("interest on interest run")
        << false << all << 2.0 << tl(1135) << tl(630) << tl(30) << tl(0) << 13 << tl(5.52)
        << tl(1105) << tl(47.95) << tl(1100) << tl(44.25) << tl(17.95);
    // The type narrows T, C, CI, CP, PI and AI, but interest still runs on the whole account.
    QTest::newRow("type filter") << true << QStringLiteral("Aidat") << 2.0 << tl(1100) << tl(600)
                                 << tl(0) << tl(0) << 12 << tl(4.93) << tl(1100) << tl(16.77)
                                 << tl(1100) << tl(49.25) << tl(16.77);
    // No rate, no computed interest: only the booked interest still owed (30 - 5) remains.
    QTest::newRow("rate of 0") << true << all << 0.0 << tl(1135) << tl(600) << tl(30) << tl(5) << 12
                               << tl(0) << tl(1100) << tl(25) << tl(1100) << tl(0) << tl(0);
    // 1,5 % a month: K = 30 × 600 × 18 / 36500 = 8,8767; A: 4,73 - 1,04.
    QTest::newRow("rate 1,5") << true << all << 1.5 << tl(1135) << tl(600) << tl(30) << tl(5) << 12
                              << tl(3.69) << tl(1100) << tl(37.57) << tl(1100) << tl(31.94)
                              << tl(12.57);
}

void NoticeFiguresTest::figures()
{
    QFETCH(bool, ticked);
    QFETCH(QString, type);
    QFETCH(double, rate);
    const NoticeFigures f = load(ticked, type, rate);

    QTEST(f.totals.balance(), "total");
    QTEST(f.carryPrincipal.balance(), "carryPrincipal");
    QTEST(f.carryInterest.balance(), "carryInterest");
    QTEST(f.periodInterest.balance(), "periodInterest");
    QVERIFY(f.period.debitDays.has_value());
    QTEST(*f.period.debitDays, "periodDebitDays");
    QTEST(f.period.netInterest(), "periodNet");
    QCOMPARE(f.carryDays, 30);

    const NoticeAmounts withCarry = f.withCarryOver();
    QTEST(withCarry.principal, "p");
    QTEST(withCarry.interest, "i");
    QCOMPARE(withCarry.total(), withCarry.principal + withCarry.interest);
    const NoticeAmounts history = f.overWholeHistory();
    QTEST(history.principal, "historyP");
    QTEST(history.interest, "historyI");
    QTEST(f.interestAfterCarryOver(), "afterCarry");
    QCOMPARE(f.debtWithInterestAfterCarryOver(),
             f.totals.balance() + f.interestAfterCarryOver() - f.periodInterest.credit);

    // The charge and the payment dated R count in the sums but add no days.
    QCOMPARE(f.history.debit, tl(1800));
    QCOMPARE(f.history.debitWeight, qint64(100000) * 100);
    QCOMPARE(f.history.creditDays, std::optional<int>(37));
    // The interest booked on F is the period's, never the carry-over's.
    QVERIFY(f.carryInterest.debit <= tl(30));
    if (rate == 0) {
        QCOMPARE(f.carryOverInterest(), Money());
        QCOMPARE(f.history.netInterest(), Money());
    }
}

void NoticeFiguresTest::averageDaysRounding_data()
{
    QTest::addColumn<qint64>("weight");
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<int>("days"); // -1: none
    QTest::newRow("half down to even") << qint64(25) << qint64(2) << 12;
    QTest::newRow("half up to even") << qint64(27) << qint64(2) << 14;
    QTest::newRow("below half") << qint64(37) << qint64(3) << 12;
    QTest::newRow("no weight: all dated R") << qint64(0) << qint64(500) << -1;
    QTest::newRow("no amount") << qint64(10) << qint64(0) << -1;
}

void NoticeFiguresTest::averageDaysRounding()
{
    QFETCH(qint64, weight);
    QFETCH(qint64, amount);
    QFETCH(int, days);
    const std::optional<int> got = averageDays(weight, Money::fromKurus(amount));
    QCOMPARE(got.value_or(-1), days);
}

void NoticeFiguresTest::emptyAccountAndAllCurrencies()
{
    NoticeRequest request;
    request.selection = StatementSelection::ofHolder(QStringLiteral("Kimse Yok"));
    request.filter.firstDay = kFirst;
    request.filter.reportDate = kReport;
    request.monthlyRate = 2;
    NoticeFigures f;
    QVERIFY(loadNoticeFigures(m_site->db(), request, f));
    QCOMPARE(f.withCarryOver().total(), Money());
    QCOMPARE(f.overWholeHistory().total(), Money());
    QVERIFY(!f.period.debitDays.has_value());

    // A notice adds no TL to USD.
    request.selection = StatementSelection::holderInFlat(kAli, 4);
    request.filter.currency = QStringLiteral("Hepsi");
    const Result r = loadNoticeFigures(m_site->db(), request, f);
    QVERIFY(!r);
    QCOMPARE(r.message(), noticeCurrencyMessage());

    // In USD only the USD charge counts: 50 charged 26 days before R.
    request.filter.currency = QStringLiteral("USD");
    QVERIFY(loadNoticeFigures(m_site->db(), request, f));
    QCOMPARE(f.totals.balance(), tl(50));
    QCOMPARE(f.period.debitDays, std::optional<int>(26));
}

void NoticeFiguresTest::noticeTexts()
{
    const NoticeFigures f = load(true, QStringLiteral("Hepsi"), 1.5);
    const QString plain = noticeText(NoticeKind::Notice, f, kAli);
    QCOMPARE(plain,
             QStringLiteral(
                 "\n\r\n\r    Sayın Ali Yılmaz 31.03.2024 tarihi itibarı ile toplam 1.135,00 TL "
                 "ödenmemiş borcunuz bulunmaktadır.\n\r    Genel Kurul toplantısında Kat Mülkiyeti "
                 "Kanunu uyarınca ödenmeyen borçlara aylık % 1,5 gecikme faizi uygulanmasına "
                 "karar verilmiştir.\n\r    Sayın Ali Yılmaz işbu yazının tarafınıza tebliğinden "
                 "itibaren 5 (Beş) gün içinde faiz hariç 1.135,00 TL borcunuzu ödemenizi rica "
                 "ederiz."));
    QCOMPARE(noticeParagraphs(plain).size(), 5);

    const QString demand = noticeText(NoticeKind::InterestDemand, f, kAli);
    QVERIFY(demand.contains(QStringLiteral(
        "1- Sayın Ali Yılmaz 31.03.2024 tarihi itibarı ile toplam 1.100,00 TL faiz hariç "
        "ödenmemiş borcunuz bulunmaktadır.")));
    QVERIFY(demand.contains(QStringLiteral(
        "3- Sayın Ali Yılmaz işbu ihtarnamenin tarafınıza tebliğinden itibaren 5 (Beş) gün "
        "içinde 1.100,00 TL anapara 37,57 TL faiz olmak üzere toplam 1.137,57 TL borcunuzu "
        "ödemenizi aksi takdirde aleyhinizde icra takibine geçileceğini ve Kat Mülkiyeti "
        "Kanundan doğan sair hakların kullanılacağını bu uğurda yapılacak her türlü masraf ve "
        "avukatlık ücretinin de tarafınıza ait olacağını ihtar ederiz.\n\rSayın Noter; üç")));
    QVERIFY(demand.contains(QStringLiteral("yöneticiye yetki verilmesine karar verilmiştir.")));
    QCOMPARE(noticeRateText(2), QStringLiteral("2"));

    for (const QString &name : noticeKindNames())
        QCOMPARE(noticeKindName(*noticeKindFromName(name)), name);
    QVERIFY(!noticeKindFromName(QStringLiteral("bildiri")));
}

QTEST_MAIN(NoticeFiguresTest)
#include "tst_noticefigures.moc"
