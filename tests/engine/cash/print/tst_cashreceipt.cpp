/*
 * Checks the till receipt that cashReceiptReport lays out as a Report of positioned text boxes. A
 * movement with money in prints a collection receipt and one with money out prints a payment
 * voucher. A movement with neither amount gives no report. The FullPage layout prints one copy.
 * The HalfPage layout prints the same texts twice, marked "ASIL" above and "SURET" below the
 * middle of the sheet. The tests count boxes by their exact text, find who signs under "İMZA", and
 * render each layout to a one-page A4 PDF.
 */
#include "TestSupport.h"
#include "cash/print/CashReceipt.h"
#include "report/ReportRenderer.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace dalvira;

// Needed so CashReceiptLayout can be used as a QTest data column in formTexts_data.
Q_DECLARE_METATYPE(CashReceiptLayout)

namespace {

// The printing moment. The receipt's date comes from the movement (8 March), but its time comes
// from here, which is why formTexts expects "SAAT: 14:05".
const QDateTime kPrinted(QDate(2024, 3, 10), QTime(14, 5));

SiteLetterhead site()
{
    SiteLetterhead s;
    s.found = true;
    s.name = QStringLiteral("Çamlık Sitesi");
    s.address = QStringLiteral("Gül Sok. 4");
    s.city = QStringLiteral("İzmir");
    s.phone = QStringLiteral("0232 111 22 33");
    s.officer = QStringLiteral("Mehmet Yılmaz");
    s.officerTitle = QStringLiteral("Site Müdürü");
    return s;
}

// Only the two amounts vary between tests; the USD currency, the member, the block, the flat, the
// section and the outer door are what formTexts expects to see printed.
CashMovement movement(double in, double out)
{
    CashMovement m;
    m.id = 3;
    m.date = QDate(2024, 3, 8);
    m.type = QStringLiteral("Aidat");
    m.documentNumber = QStringLiteral("57");
    m.moneyIn = Money::fromDouble(in);
    m.moneyOut = Money::fromDouble(out);
    m.currency = QStringLiteral("USD");
    m.rate = 30;
    m.paymentMethod = QStringLiteral("Kasa");
    m.description = QStringLiteral("Mart aidatı");
    m.flatNumber = 12;
    m.memberName = QStringLiteral("Ayşe Işık");
    m.block = QStringLiteral("B");
    m.flat = QStringLiteral("12");
    m.section = QStringLiteral("Kuzey");
    m.outerDoor = QStringLiteral("5");
    return m;
}

// How many boxes print exactly this text.
int boxCount(const Report &report, const QString &text)
{
    int n = 0;
    for (const ReportBox &box : report.boxes)
        n += box.text == text ? 1 : 0;
    return n;
}

} // namespace

class CashReceiptTest : public QObject
{
    Q_OBJECT

private slots:
    void whichFormPrints_data();
    void whichFormPrints();
    void formTexts_data();
    void formTexts();
    void payeeSigns_data();
    void payeeSigns();
    void layoutsRenderOnOneA4();
};

void CashReceiptTest::whichFormPrints_data()
{
    QTest::addColumn<double>("in");
    QTest::addColumn<double>("out");
    QTest::addColumn<QString>("title"); // empty: nothing prints
    QTest::newRow("money in") << 100.0 << 0.0 << "TAHSİLAT MAKBUZU";
    // Even the smallest amount out, 0.01, is enough for the payment form.
    QTest::newRow("money out") << 0.0 << 0.01 << "TEDİYE MAKBUZU";
    QTest::newRow("no amount") << 0.0 << 0.0 << "";
}

void CashReceiptTest::whichFormPrints()
{
    QFETCH(double, in);
    QFETCH(double, out);
    QFETCH(QString, title);
    for (const CashReceiptLayout layout :
         {CashReceiptLayout::FullPage, CashReceiptLayout::HalfPage}) {
        const std::optional<Report> report =
            cashReceiptReport(movement(in, out), layout, site(), kPrinted);
        // A report exists exactly when the row has a title, so the row with both amounts at zero
        // expects none in both layouts.
        QCOMPARE(report.has_value(), !title.isEmpty());
        if (report)
            QCOMPARE(boxCount(*report, title), layout == CashReceiptLayout::FullPage ? 1 : 2);
    }
}

void CashReceiptTest::formTexts_data()
{
    QTest::addColumn<double>("in");
    QTest::addColumn<double>("out");
    QTest::addColumn<CashReceiptLayout>("layout");
    QTest::addColumn<QStringList>("printed"); // each on every copy
    QTest::addColumn<QStringList>("absent");

    // Texts every receipt shows whatever its direction: the address and city are joined by a
    // space, and the date is the movement's date in dd.MM.yyyy.
    const QStringList common{QStringLiteral("Çamlık Sitesi"),
                             QStringLiteral("Gül Sok. 4 İzmir"),
                             QStringLiteral("Tel: 0232 111 22 33"),
                             QStringLiteral("TARİH: 08.03.2024"),
                             QStringLiteral("SAAT: 14:05"),
                             QStringLiteral("MAKBUZ NO: 57"),
                             QStringLiteral("PARA B."),
                             QStringLiteral("USD"),
                             QStringLiteral("AÇIKLAMA"),
                             QStringLiteral("Mart aidatı"),
                             QStringLiteral("Aidat")};
    // Amounts print with a dot between thousands and a comma before the two decimals, so 1250.5
    // reads "1.250,50".
    const QStringList collection =
        common +
        QStringList{QStringLiteral("TAHSİLAT MAKBUZU"),      QStringLiteral("ÖDEMEYİ YAPAN ÜYENİN"),
                    QStringLiteral("ADI SOYADI: Ayşe Işık"), QStringLiteral("BLOK: B"),
                    QStringLiteral("DAİRESİ: 12"),           QStringLiteral("GELİR TÜRÜ"),
                    QStringLiteral("TAHSİL EDİLEN TUTAR :"), QStringLiteral("1.250,50"),
                    QStringLiteral("Mehmet Yılmaz"),         QStringLiteral("Site Müdürü")};
    // Section and outer door appear only on the full page; the half-page collection row lists them
    // as absent.
    const QStringList fullOnly{QStringLiteral("KISIM: Kuzey"), QStringLiteral("DIŞ KAPI: 5")};
    const QStringList payment =
        common +
        QStringList{
            QStringLiteral("TEDİYE MAKBUZU"), QStringLiteral("ÖDEMEYİ ALAN FİRMA / ÜYE"),
            QStringLiteral("GİDER TÜRÜ"),     QStringLiteral("ÖDEME YAPILAN TUTAR :"),
            QStringLiteral("80,25"),          QStringLiteral("Yukarıdaki Tutarı Nakten Aldım.")};

    QTest::newRow("collection, full page")
        << 1250.5 << 0.0 << CashReceiptLayout::FullPage << collection + fullOnly
        << QStringList{QStringLiteral("ASIL"), QStringLiteral("SURET"),
                       QStringLiteral("GİDER TÜRÜ")};
    QTest::newRow("collection, half page")
        << 1250.5 << 0.0 << CashReceiptLayout::HalfPage << collection
        << fullOnly + QStringList{QStringLiteral("TEDİYE MAKBUZU")};
    // The payment voucher on a full page has an "İMZA" place and no officer's name. On the half
    // page it has "TAHSİL EDEN" and no "İMZA".
    QTest::newRow("payment, full page")
        << 0.0 << 80.25 << CashReceiptLayout::FullPage
        << payment + QStringList{QStringLiteral("İMZA")}
        << QStringList{QStringLiteral("TAHSİL EDEN"), QStringLiteral("Mehmet Yılmaz"),
                       QStringLiteral("GELİR TÜRÜ"), QStringLiteral("TAHSİL EDİLEN TUTAR :")};
    QTest::newRow("payment, half page")
        << 0.0 << 80.25 << CashReceiptLayout::HalfPage
        << payment + QStringList{QStringLiteral("TAHSİL EDEN")}
        << QStringList{QStringLiteral("İMZA"), QStringLiteral("Mehmet Yılmaz")};
}

void CashReceiptTest::formTexts()
{
    QFETCH(double, in);
    QFETCH(double, out);
    QFETCH(CashReceiptLayout, layout);
    QFETCH(QStringList, printed);
    QFETCH(QStringList, absent);

    const std::optional<Report> report =
        cashReceiptReport(movement(in, out), layout, site(), kPrinted);
    QVERIFY(report);
    const bool half = layout == CashReceiptLayout::HalfPage;
    // On the half page each expected text must appear once on each copy, so twice.
    for (const QString &text : printed)
        QVERIFY2(boxCount(*report, text) == (half ? 2 : 1), qPrintable(text));
    for (const QString &text : absent)
        QVERIFY2(boxCount(*report, text) == 0, qPrintable(text));
    // The half page holds the original above and the copy below the cut.
    QCOMPARE(boxCount(*report, QStringLiteral("ASIL")), half ? 1 : 0);
    QCOMPARE(boxCount(*report, QStringLiteral("SURET")), half ? 1 : 0);
    if (half) {
        double asil = 0;
        double suret = 0;
        for (const ReportBox &box : report->boxes) {
            if (box.text == QLatin1String("ASIL"))
                asil = box.rectMm.top();
            if (box.text == QLatin1String("SURET"))
                suret = box.rectMm.top();
        }
        // The A4 sheet is 297 mm high, so 148.5 mm is the cut: the original's mark must start
        // above it and the copy's below it.
        QVERIFY(asil < 297.0 / 2 && suret > 297.0 / 2);
    }
}

void CashReceiptTest::payeeSigns_data()
{
    QTest::addColumn<QString>("member");
    QTest::addColumn<QString>("firm");
    QTest::addColumn<QString>("signs");
    QTest::newRow("firm") << "Ayşe Işık"
                          << "Akın Elektrik"
                          << "Akın Elektrik";
    // With no firm, the member who took the money is the one who signs.
    QTest::newRow("member only") << "Ayşe Işık"
                                 << ""
                                 << "Ayşe Işık";
}

// The one who took the money signs under the voucher; both names head it.
void CashReceiptTest::payeeSigns()
{
    QFETCH(QString, member);
    QFETCH(QString, firm);
    QFETCH(QString, signs);
    CashMovement m = movement(0, 50);
    m.memberName = member;
    m.supplierName = firm;
    const std::optional<Report> report =
        cashReceiptReport(m, CashReceiptLayout::FullPage, site(), kPrinted);
    QVERIFY(report);
    const QList<ReportBox> &boxes = report->boxes;
    // The loop keeps the last "İMZA" box, and the signer is expected in the box right after it.
    qsizetype sign = -1;
    for (qsizetype i = 0; i < boxes.size(); ++i) {
        if (boxes.at(i).text == QStringLiteral("İMZA"))
            sign = i;
    }
    QVERIFY(sign >= 0 && sign + 1 < boxes.size());
    QCOMPARE(boxes.at(sign + 1).text, signs);
    // The signer's name must sit lower on the page than the "İMZA" caption.
    QVERIFY(boxes.at(sign + 1).rectMm.top() > boxes.at(sign).rectMm.top());
    // The member is printed once in the heading, plus once more when the member is also the
    // signer. A firm is always printed twice, in the heading and under the signature.
    QCOMPARE(boxCount(*report, member), member == signs ? 2 : 1);
    if (!firm.isEmpty())
        QCOMPARE(boxCount(*report, firm), 2);
}

// Both layouts fit one A4 sheet with every box on the paper, and print their texts.
void CashReceiptTest::layoutsRenderOnOneA4()
{
    // The temporary folder and its PDFs are removed when the test ends, unless DALVIRA_KEEP_PDF
    // sends them elsewhere.
    QTemporaryDir dir;
    // DALVIRA_KEEP_PDF names a folder to keep the PDFs in, to look at them.
    const QString folder = qEnvironmentVariableIsSet("DALVIRA_KEEP_PDF")
                               ? qEnvironmentVariable("DALVIRA_KEEP_PDF")
                               : dir.path();
    int n = 0;
    // A collection and a payment, each in both layouts, give four PDFs named kasamakbuz1 to
    // kasamakbuz4.
    for (const auto &[in, out] : QList<std::pair<double, double>>{{1250.5, 0}, {0, 80.25}}) {
        for (const CashReceiptLayout layout :
             {CashReceiptLayout::FullPage, CashReceiptLayout::HalfPage}) {
            const std::optional<Report> report =
                cashReceiptReport(movement(in, out), layout, site(), kPrinted);
            QVERIFY(report);
            // 210 by 297 mm is A4; no box may reach past these edges or above or left of zero.
            QCOMPARE(report->paperSizeMm().toSize(), QSize(210, 297));
            for (const ReportBox &box : report->boxes) {
                QVERIFY(box.rectMm.left() >= 0 && box.rectMm.top() >= 0);
                QVERIFY(box.rectMm.right() <= 210 && box.rectMm.bottom() <= 297);
            }
            const ReportRenderer renderer(*report);
            // Both layouts must fit on one page, including the half page with its two copies.
            QCOMPARE(renderer.pageCount(), 1);
            QVERIFY(renderer.pageText(0).contains(in > 0 ? QStringLiteral("TAHSİLAT MAKBUZU")
                                                         : QStringLiteral("TEDİYE MAKBUZU")));
            const QString path = QDir(folder).filePath(QStringLiteral("kasamakbuz%1.pdf").arg(++n));
            QVERIFY(test::succeeded(renderer.renderToPdf(path)));
            // A size over 1000 bytes is taken as a sign that the PDF has real content, not just an
            // empty file.
            QVERIFY(QFileInfo(path).size() > 1000);
        }
    }
}

QTEST_MAIN(CashReceiptTest)
#include "tst_cashreceipt.moc"
