/*
 * Builds a fresh site database for each test, fills its income, expense and ledger tables through
 * the add helpers, and then loads collection receipts and payment vouchers and checks both the
 * loaded values and the text of the rendered reports. init creates the FlatTestSite and stores one
 * flat's registry row, and cleanup drops the site, so no test or data row sees another's rows.
 * Each test adds its rows first, then loads with a request from request(), then renders with the
 * letterhead from site(). pagesText joins every rendered page so that counts cover the whole
 * report.
 */
#include "../../flats/FlatTestSite.h"
#include "book/print/BookReceipt.h"
#include "report/ReportRenderer.h"
#include "storage/Sql.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace dalvira;

// Lets QTest data columns carry ReceiptPaper values; addColumn<ReceiptPaper> and QFETCH need it.
Q_DECLARE_METATYPE(ReceiptPaper)

namespace {

// The resident's full name as the income and ledger rows store it; it matches the resident fields
// of the registry row written in init, and it carries an apostrophe and Turkish letters through
// every lookup.
const QString kHolder = QStringLiteral("Ayşe O'Brien");
// The flat of the registry row and of the default request; tests use kFlat + 1 or 99 for rows that
// must not match it.
constexpr int kFlat = 7;

// Renders the report and joins every page's text with a marker line, so one count covers all
// pages; a report of zero pages gives an empty string.
QString pagesText(const Report &report)
{
    const ReportRenderer renderer(report);
    QStringList pages;
    for (int i = 0; i < renderer.pageCount(); ++i)
        pages << renderer.pageText(i);
    return pages.join(QStringLiteral("\n<page>\n"));
}

} // namespace

// QtTest runs the private slots in declaration order, calling init before and cleanup after each
// one and each of its data rows.
class BookReceiptTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void copiesPrintFourLinesTotalCoversAll_data();
    void copiesPrintFourLinesTotalCoversAll();
    void longReceiptRunsOverPages();
    void memberBalanceUpToReceiptDate();
    void receiptTexts();
    void refusals_data();
    void refusals();
    void receiptMatchesDocumentDate();
    void voucherMatchesSupplierAndDocumentDate();
    void layoutsRenderToPdf();

private:
    // Writes one isletgelir row; dates are passed as text so a test can add a time part. The
    // income type is always Aidat and the holder always kHolder, so lines differ only in number,
    // flat, amount and description.
    void addIncome(const char *documentDate, const char *recordDate, const QString &number,
                   int flat, double amount, const QString &description = QStringLiteral("Aidat"));
    // Writes one isletgider row; only number, supplier, amount, description and dates vary, while
    // type, method and cari_kodu stay fixed.
    void addExpense(const char *documentDate, const char *recordDate, const QString &number,
                    const QString &supplier, double amount, const QString &description);
    // Writes one sicilcarihar ledger row in TL for a flat and a holder name; the amounts are
    // doubles, so a test can store a third decimal.
    void addMovement(int flat, const QString &holder, const char *date, double debit,
                     double credit);
    // Gives a request that loadCollectionReceipt accepts; refusals then breaks one field at a
    // time.
    CollectionReceiptRequest request(const QString &number = QStringLiteral("M-1")) const;
    // Logs the loader's message when it refuses, so a test that expected a receipt shows why it
    // got none.
    CollectionReceipt load(const CollectionReceiptRequest &request) const;
    // Fills every letterhead field, so receiptTexts and the voucher test can find each one in the
    // printed text.
    SiteLetterhead site() const;
    // Owned for one test run only: init replaces it and cleanup resets it.
    std::unique_ptr<test::FlatTestSite> m_site;
};

void BookReceiptTest::init()
{
    m_site = std::make_unique<test::FlatTestSite>();
    // A site that fails to open aborts the test before any insert.
    QVERIFY(m_site->ready());
    // Owner and resident names, plus the section, block, door and flat numbers that receiptTexts
    // expects to see on the receipt.
    insert(m_site->db(), QStringLiteral("siciltablo"),
           {{"sicil_kodu", kFlat},
            {"adi", QStringLiteral("Mehmet")},
            {"soyadi", QStringLiteral("Kaya")},
            {"oturan_adi", QStringLiteral("Ayşe")},
            {"oturan_soyadi", QStringLiteral("O'Brien")},
            {"kisim", QStringLiteral("Güney")},
            {"blok", QStringLiteral("B")},
            {"dis_kapi_numarasi", QStringLiteral("14")},
            {"dairesi", QStringLiteral("5")}});
}

void BookReceiptTest::cleanup()
{
    m_site.reset();
}

void BookReceiptTest::addIncome(const char *documentDate, const char *recordDate,
                                const QString &number, int flat, double amount,
                                const QString &description)
{
    insert(m_site->db(), QStringLiteral("isletgelir"),
           {{"faturatarihi", QLatin1String(documentDate)},
            {"islem_tarihi", QLatin1String(recordDate)},
            {"faturano", number},
            {"toplamtutar", amount},
            {"geliradi", QStringLiteral("Aidat")},
            {"aciklama", description},
            {"islemturu", QStringLiteral("Kasa")},
            {"mahsupid", 3},
            {"uye_sicil_kodu", flat},
            {"uye_adi_soyadi", kHolder}});
}

void BookReceiptTest::addExpense(const char *documentDate, const char *recordDate,
                                 const QString &number, const QString &supplier, double amount,
                                 const QString &description)
{
    insert(m_site->db(), QStringLiteral("isletgider"),
           {{"faturatarihi", QLatin1String(documentDate)},
            {"islem_tarihi", QLatin1String(recordDate)},
            {"faturano", number},
            {"toplamtutar", amount},
            {"masrafadi", QStringLiteral("Elektrik")},
            {"aciklama", description},
            {"islemturu", QStringLiteral("Banka")},
            {"mahsupid", 4},
            {"cari_kodu", QStringLiteral("C1")},
            {"cari_adi", supplier}});
}

void BookReceiptTest::addMovement(int flat, const QString &holder, const char *date, double debit,
                                  double credit)
{
    insert(m_site->db(), QStringLiteral("sicilcarihar"),
           {{"sicil_kodu", flat},
            {"adi_soyadi", holder},
            {"islem_tarihi", QLatin1String(date)},
            {"borc", debit},
            {"alacak", credit},
            {"para_cinsi", QStringLiteral("TL")}});
}

CollectionReceiptRequest BookReceiptTest::request(const QString &number) const
{
    CollectionReceiptRequest r;
    // Any nonzero id works here; a 0 is refused as an unsaved receipt.
    r.receipt = 3;
    r.flatNumber = kFlat;
    r.holderName = kHolder;
    r.documentNumber = number;
    // Matches the 2025-03-10 document date that the tests give addIncome.
    r.documentDate = QDate(2025, 3, 10);
    // memberBalanceUpToReceiptDate counts ledger rows up to and including this day.
    r.receiptDate = QDate(2025, 3, 12);
    return r;
}

CollectionReceipt BookReceiptTest::load(const CollectionReceiptRequest &request) const
{
    const auto receipt = loadCollectionReceipt(m_site->db(), request);
    if (!receipt)
        qWarning() << receipt.message();
    return receipt.value();
}

SiteLetterhead BookReceiptTest::site() const
{
    SiteLetterhead s;
    s.name = QStringLiteral("Deneme Sitesi");
    s.address = QStringLiteral("Lale Sok. No: 4");
    s.district = QStringLiteral("Kadıköy");
    s.city = QStringLiteral("İstanbul");
    s.phone = QStringLiteral("0216 555 11 22");
    s.fax = QStringLiteral("0216 555 11 23");
    s.taxOffice = QStringLiteral("Göztepe");
    s.taxNumber = QStringLiteral("1234567890");
    s.officer = QStringLiteral("Selin Aydın");
    s.officerTitle = QStringLiteral("Site Müdürü");
    s.bankName = QStringLiteral("Örnek Bank");
    s.iban = QStringLiteral("TR12 0001 0002 0003 0004 0005 06");
    return s;
}

// Each row gives the copies a paper prints and how many of the six lines each copy shows; A5 and
// A4 print one copy with all six lines.
void BookReceiptTest::copiesPrintFourLinesTotalCoversAll_data()
{
    QTest::addColumn<ReceiptPaper>("paper");
    QTest::addColumn<int>("copies");
    QTest::addColumn<int>("printedLines");
    QTest::newRow("A4-2") << ReceiptPaper::A4TwoCopies << 2 << 4;
    QTest::newRow("A4-2Y") << ReceiptPaper::A4TwoCopiesSideBySide << 2 << 4;
    QTest::newRow("A5") << ReceiptPaper::A5 << 1 << 6;
    QTest::newRow("A4") << ReceiptPaper::A4 << 1 << 6;
}

// Six lines of 101,01 .. 606,06: the two-copy layouts print the first four in each copy,
// and every copy's total is the 2.121,21 of all six.
void BookReceiptTest::copiesPrintFourLinesTotalCoversAll()
{
    QFETCH(ReceiptPaper, paper);
    QFETCH(int, copies);
    QFETCH(int, printedLines);
    // The amounts are 101,01 × i for i = 1..6, which adds up to 101,01 × 21 = 2.121,21, stored as
    // 212121 kuruş.
    for (int i = 1; i <= 6; ++i)
        addIncome("2025-03-10", "2025-03-11", QStringLiteral("M-1"), kFlat, 101.01 * i,
                  QStringLiteral("Satır %1").arg(i));
    const CollectionReceipt receipt = load(request());
    QCOMPARE(receipt.lines.size(), 6);
    QCOMPARE(receipt.total, Money::fromKurus(212121));

    const QString text = pagesText(collectionReceiptReport(receipt, paper, site()));
    for (int i = 1; i <= 6; ++i) {
        // formatAmount gives the printed form of each amount. The first printedLines lines appear
        // once per copy and the rest never appear.
        const QString amount = formatAmount(101.01 * i);
        QCOMPARE(int(text.count(amount)), i <= printedLines ? copies : 0);
        QCOMPARE(int(text.count(QStringLiteral("Satır %1").arg(i))),
                 i <= printedLines ? copies : 0);
    }
    QCOMPARE(int(text.count(QStringLiteral("2.121,21"))), copies);
    // The heading is printed once per copy.
    QCOMPARE(int(text.count(QStringLiteral("TAHSİLAT MAKBUZU"))), copies);
    // SURET appears only when a second copy is printed.
    QCOMPARE(text.contains(QStringLiteral("SURET")), copies == 2);
}

// A5-2 has room for a few lines only: the rest run onto further pages, each with the heading,
// and the total is printed once, on the last page.
void BookReceiptTest::longReceiptRunsOverPages()
{
    // Twenty lines of 11,00 to 30,00 add up to 20 × 10 + 210 = 410,00.
    for (int i = 1; i <= 20; ++i)
        addIncome("2025-03-10", "2025-03-10", QStringLiteral("M-1"), kFlat, 10.0 + i,
                  QStringLiteral("Satır %1").arg(i));
    const CollectionReceipt receipt = load(request());
    const ReportRenderer renderer(collectionReceiptReport(receipt, ReceiptPaper::A5Second, site()));
    // On failure, the message shows the page count that was actually rendered.
    QVERIFY2(renderer.pageCount() >= 2, qPrintable(QString::number(renderer.pageCount())));
    QString all;
    for (int i = 0; i < renderer.pageCount(); ++i) {
        const QString page = renderer.pageText(i);
        QVERIFY(page.contains(QStringLiteral("TAHSİLAT MAKBUZU")));
        // No single line is worth 410,00, so a hit can only be the total, and only the last page
        // may carry it.
        QCOMPARE(page.contains(QStringLiteral("410,00")), i == renderer.pageCount() - 1);
        all += page;
    }
    for (int i = 1; i <= 20; ++i)
        QCOMPARE(int(all.count(QRegularExpression(QStringLiteral("Satır %1\\b").arg(i)))), 1);
}

// The balance counts the holder's movements in this flat up to and including the receipt
// date, each amount in kuruş.
void BookReceiptTest::memberBalanceUpToReceiptDate()
{
    addMovement(kFlat, kHolder, "2025-01-01", 1000.10, 0);
    addMovement(kFlat, kHolder, "2025-02-01", 0.125, 0);           // 0,12 as the ledger reads it
    addMovement(kFlat, kHolder, "2025-03-12 18:30:00", 0, 250.05); // on the receipt date
    addMovement(kFlat, kHolder, "2025-03-13", 5000, 0);            // after it
    addMovement(kFlat, QStringLiteral("Mehmet Kaya"), "2025-01-01", 700, 0); // the owner
    addMovement(kFlat + 1, kHolder, "2025-01-01", 900, 0);                   // another flat
    // The receipt needs an M-1 line to show; its amount stays out of the balance, which the ledger
    // rows alone make up.
    addIncome("2025-03-10", "2025-03-10", QStringLiteral("M-1"), kFlat, 250.05);

    const CollectionReceipt receipt = load(request());
    // Only the three kFlat rows under the holder's name dated up to 12 March count, including the
    // 18:30 one: 100010 + 12 − 25005 = 75017 kuruş.
    QCOMPARE(receipt.balance, Money::fromKurus(100010 + 12 - 25005));
    const QString text = pagesText(collectionReceiptReport(receipt, ReceiptPaper::A5, site()));
    // The 75017 kuruş balance is printed as 750,17.
    QVERIFY(text.contains(QStringLiteral("750,17")));
}

// The member's and the site's texts, and the line dated by its record date.
void BookReceiptTest::receiptTexts()
{
    addIncome("2025-03-10", "2025-03-11", QStringLiteral("M-1"), kFlat, 250);
    const CollectionReceipt receipt = load(request());
    // The resident's and the owner's names from the registry row, joined with " - ".
    QCOMPARE(receipt.nameText, QStringLiteral("Ayşe O'Brien - Mehmet Kaya"));
    // 11 March is the line's record date, not the request's document date (10th) or receipt date
    // (12th).
    QCOMPARE(receipt.date, QDate(2025, 3, 11));
    QCOMPARE(receipt.section, QStringLiteral("Güney"));
    QCOMPARE(receipt.outerDoor, QStringLiteral("14"));
    // A4 prints when the receipt has lines; see the empty case below.
    QVERIFY(receipt.printsOn(ReceiptPaper::A4));

    const QString text = pagesText(collectionReceiptReport(receipt, ReceiptPaper::A4, site()));
    // Letterhead fields from site(), registry fields, the line as income type plus default
    // description (both Aidat), and its 250,00.
    for (const QString &expected : {QStringLiteral("Deneme Sitesi"),
                                    QStringLiteral("TARİH: 11.03.2025"),
                                    QStringLiteral("MAKBUZ NO: M-1"),
                                    QStringLiteral("ÖDEMEYİ YAPAN ÜYENİN"),
                                    QStringLiteral("ADI SOYADI: Ayşe O'Brien - Mehmet Kaya"),
                                    QStringLiteral("KISIM: Güney"),
                                    QStringLiteral("BLOK: B"),
                                    QStringLiteral("DIŞ K.: 14"),
                                    QStringLiteral("DAİRE: 5"),
                                    QStringLiteral("ÜYE NO: 7"),
                                    QStringLiteral("Aidat Aidat"),
                                    QStringLiteral("250,00"),
                                    QStringLiteral("Selin Aydın"),
                                    QStringLiteral("Site Müdürü"),
                                    QStringLiteral("Hesap No: TR12 0001 0002 0003 0004 0005 06"),
                                    QStringLiteral("Lale Sok. No: 4"),
                                    QStringLiteral("Tel: 0216 555 11 22"),
                                    QStringLiteral("Fax: 0216 555 11 23"),
                                    QStringLiteral("Vergi Dairesi: Göztepe"),
                                    QStringLiteral("Vergi No: 1234567890")})
        QVERIFY2(text.contains(expected), qPrintable(expected));

    // A flat deleted since keeps its ledger: the receipt names the row's holder.
    addIncome("2025-03-10", "2025-03-10", QStringLiteral("M-5"), 99, 40);
    CollectionReceiptRequest gone = request(QStringLiteral("M-5"));
    // Flat 99 has no registry row, so only the income row's holder name is left to print.
    gone.flatNumber = 99;
    const CollectionReceipt deleted = load(gone);
    QCOMPARE(deleted.nameText, kHolder);
    // The single 40 TL line, in kuruş.
    QCOMPARE(deleted.total, Money::fromKurus(4000));

    // No line of that document: A4 prints nothing, the other papers still do.
    const CollectionReceipt none = load(request(QStringLiteral("M-9")));
    // No income row has M-9, yet the load succeeds with no lines.
    QVERIFY(none.lines.isEmpty());
    QVERIFY(!none.printsOn(ReceiptPaper::A4));
    QVERIFY(none.printsOn(ReceiptPaper::A5));
}

void BookReceiptTest::refusals_data()
{
    // Each row breaks one field of an otherwise valid request and gives the exact message the
    // loader returns.
    QTest::addColumn<int>("flat");
    QTest::addColumn<QDate>("documentDate");
    QTest::addColumn<qint64>("receipt");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("message");
    const QString memberRow =
        QStringLiteral("Makbuz dökümü için üyenin olduğu satır seçilmelidir!");
    const QDate date(2025, 3, 10);
    // A zero flat and an invalid document date both get the message asking for the member's row.
    QTest::newRow("no flat") << 0 << date << qint64(3) << "M-1" << memberRow;
    QTest::newRow("no document date") << kFlat << QDate() << qint64(3) << "M-1" << memberRow;
    // A receipt id of 0 is refused as not yet saved or opened.
    QTest::newRow("receipt not stored")
        << kFlat << date << qint64(0) << "M-1"
        << "Makbuzu yazdırmak için fiş kayıt edilmeli veya fiş çağırılmalıdır!";
    // A number of a single space counts as no number.
    QTest::newRow("no document number")
        << kFlat << date << qint64(3) << " "
        << "Makbuzu yazdırılacak satırda makbuz numarası girilmiş olmalı!";
}

void BookReceiptTest::refusals()
{
    QFETCH(int, flat);
    QFETCH(QDate, documentDate);
    QFETCH(qint64, receipt);
    QFETCH(QString, number);
    QFETCH(QString, message);
    // A matching line exists, so each refusal comes from the request alone; an empty result is not
    // refused anyway, as the M-9 case shows.
    addIncome("2025-03-10", "2025-03-10", QStringLiteral("M-1"), kFlat, 250);
    CollectionReceiptRequest r = request(number);
    r.flatNumber = flat;
    r.documentDate = documentDate;
    r.receipt = receipt;
    const auto loaded = loadCollectionReceipt(m_site->db(), r);
    QVERIFY(!loaded);
    QCOMPARE(loaded.message(), message);
}

// The receipt takes the lines of its number, its document date and its member, whatever
// their record dates.
void BookReceiptTest::receiptMatchesDocumentDate()
{
    addIncome("2025-03-10", "2025-03-15", QStringLiteral("M-1"), kFlat, 10);          // taken
    addIncome("2025-03-10 09:15:00", "2025-03-10", QStringLiteral("M-1"), kFlat, 20); // taken
    addIncome("2025-03-09", "2025-03-10", QStringLiteral("M-1"), kFlat, 400);         // other day
    addIncome("2025-03-10", "2025-03-10", QStringLiteral("M-2"), kFlat, 800);      // other number
    addIncome("2025-03-10", "2025-03-10", QStringLiteral("M-1"), kFlat + 1, 1600); // other flat
    const CollectionReceipt receipt = load(request());
    // The two taken lines make 10 + 20 = 30 TL; the 09:15 time on the document date still counts
    // as 10 March.
    QCOMPARE(receipt.lines.size(), 2);
    QCOMPARE(receipt.total, Money::fromKurus(3000));
    // The 20 TL line, recorded on the 10th, comes before the 10 TL line recorded on the 15th.
    QCOMPARE(receipt.lines.first().amount, Money::fromKurus(2000)); // record-date order
}

void BookReceiptTest::voucherMatchesSupplierAndDocumentDate()
{
    const QString supplier = QStringLiteral("D'Elektrik A.Ş.");
    // These first two rows are the ones taken: 1.200,50 + 99,50 = 1.300,00, both dated 10 March
    // and recorded on the 20th.
    addExpense("2025-03-10", "2025-03-20", QStringLiteral("F-7"), supplier, 1200.50, "Şubat");
    addExpense("2025-03-10", "2025-03-20", QStringLiteral("F-7"), supplier, 99.50, "Sayaç");
    // Each of the next three rows differs from the taken ones in one field only: document date,
    // supplier or number.
    addExpense("2025-03-09", "2025-03-10", QStringLiteral("F-7"), supplier, 4000, "Önceki gün");
    addExpense("2025-03-10", "2025-03-10", QStringLiteral("F-7"), QStringLiteral("Başka Firma"),
               8000, "Başka");
    addExpense("2025-03-10", "2025-03-10", QStringLiteral("F-8"), supplier, 16000, "Başka no");

    PaymentVoucherRequest r;
    r.supplierName = supplier;
    r.documentNumber = QStringLiteral("F-7");
    r.documentDate = QDate(2025, 3, 10);
    const auto voucher = loadPaymentVoucher(m_site->db(), r);
    QVERIFY2(voucher, qPrintable(voucher.message()));
    QCOMPARE(voucher->lines.size(), 2);
    QCOMPARE(voucher->total, Money::fromKurus(130000));
    // The voucher is dated by its lines' record date, 20 March, not by the requested document
    // date.
    QCOMPARE(voucher->date, QDate(2025, 3, 20));

    const QString text = pagesText(paymentVoucherReport(*voucher, site()));
    for (const QString &expected :
         {QStringLiteral("TEDİYE MAKBUZU"), QStringLiteral("TARİH: 20.03.2025"),
          QStringLiteral("MAKBUZ NO: F-7"), QStringLiteral("ÖDEMEYİ ALAN"),
          QStringLiteral("ADI SOYADI / FİRMA: D'Elektrik A.Ş."), QStringLiteral("Şubat"),
          QStringLiteral("1.200,50"), QStringLiteral("1.300,00"), QStringLiteral("Deneme Sitesi"),
          QStringLiteral("Fax: 0216 555 11 23")})
        QVERIFY2(text.contains(expected), qPrintable(expected));
    // The row from the day before must not reach the printout.
    QVERIFY(!text.contains(QStringLiteral("Önceki gün")));

    r.documentDate = QDate(2025, 3, 20); // the record date: no line has that document date
    // A date with no lines loads without refusal and gives an empty voucher.
    QVERIFY(loadPaymentVoucher(m_site->db(), r)->lines.isEmpty());

    // An empty supplier name and an invalid document date get the same refusal message.
    for (const PaymentVoucherRequest &refused :
         {PaymentVoucherRequest{QString(), QStringLiteral("F-7"), QDate(2025, 3, 10)},
          PaymentVoucherRequest{supplier, QStringLiteral("F-7"), QDate()}}) {
        const auto loaded = loadPaymentVoucher(m_site->db(), refused);
        QVERIFY(!loaded);
        QCOMPARE(loaded.message(),
                 QStringLiteral("Makbuz dökümü için satıcının olduğu satır seçilmelidir!"));
    }
}

// Every paper gives a PDF of its size; the receipt fits one sheet.
void BookReceiptTest::layoutsRenderToPdf()
{
    // Five lines of 100 to 500 TL; the two-copy layouts print four of them, and every layout must
    // still fit on one page.
    for (int i = 1; i <= 5; ++i)
        addIncome("2025-03-10", "2025-03-10", QStringLiteral("M-1"), kFlat, 100 * i);
    const CollectionReceipt receipt = load(request());
    QTemporaryDir dir;
    // Paper sizes in millimetres, width by height; A5Second and the side-by-side layout are
    // landscape.
    const QList<std::pair<ReceiptPaper, QSizeF>> papers{
        {ReceiptPaper::A4, QSizeF(210, 297)},
        {ReceiptPaper::A5, QSizeF(148, 210)},
        {ReceiptPaper::A5Second, QSizeF(210, 148)},
        {ReceiptPaper::A4TwoCopies, QSizeF(210, 297)},
        {ReceiptPaper::A4TwoCopiesSideBySide, QSizeF(297, 210)}};
    for (const auto &[paper, size] : papers) {
        const Report report = collectionReceiptReport(receipt, paper, site());
        // Compared after rounding to whole millimetres.
        QCOMPARE(report.paperSizeMm().toSize(), size.toSize());
        const ReportRenderer renderer(report);
        QCOMPARE(renderer.pageCount(), 1);
        // Every box lies on the paper.
        for (const ReportBox &box : report.boxes) {
            // Checks every box against the paper edges, with the top-left corner at zero.
            QVERIFY(box.rectMm.left() >= 0 && box.rectMm.top() >= 0);
            QVERIFY(box.rectMm.right() <= size.width() && box.rectMm.bottom() <= size.height());
        }
        // int(paper) gives each layout its own file name.
        const QString path = dir.filePath(QStringLiteral("makbuz%1.pdf").arg(int(paper)));
        QVERIFY(test::succeeded(renderer.renderToPdf(path)));
        // The PDF must be written with real content, not just created as a file.
        QVERIFY(QFileInfo(path).size() > 1000);
    }
}

// Generates main for this class; the moc include is needed because the Q_OBJECT class is declared
// in this .cpp.
QTEST_MAIN(BookReceiptTest)
#include "tst_bookreceipt.moc"
