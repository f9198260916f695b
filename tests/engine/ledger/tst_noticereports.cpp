/*
 * Tests the printed outputs built over flat 4's account: the addressee line of a notice, the
 * notice PDF with its interest annex, page counts by notice kind, the interest movement printout
 * and the xlsx interest export. init registers flat 4 in siciltablo with an owner and a resident,
 * and books seven movements held by the resident. It also fills a letterhead. statement() and
 * figures() both load through filterOf, so every output sees the same period, currency and 2 %
 * monthly rate. pdfText renders a report into the temporary directory and reads it back with
 * pdftotext. It returns empty text when that tool is missing, and the PDF checks then skip or are
 * passed over.
 */
#include "../flats/FlatTestSite.h"
#include "common/Formats.h"
#include "ledger/MovementWriter.h"
#include "ledger/notices/InterestExports.h"
#include "ledger/notices/NoticeReports.h"
#include "report/ReportRenderer.h"
#include "spreadsheet/SheetReader.h"
#include "storage/Sql.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace dalvira;

namespace {

// The holder written on every movement by add().
const QString kResident = QStringLiteral("Ayşe Kaya");
const QString kOwner = QStringLiteral("Hasan Öztürk");
// F, the first day of the period.
const QDate kFirst(2024, 3, 1);
// R, the report date.
const QDate kReport(2024, 3, 31);

} // namespace

// The notices, the interest printouts and sheets of flat 4, owned by Hasan Öztürk, whose
// resident Ayşe Kaya holds the account: a carry-over of 600 with 30 of booked interest, a
// period with a charge, a payment, interest booked on F and interest paid.
class NoticeReportsTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void noticeGoesToOwnerOfWholeFlat();
    void noticePdfWithAnnex();
    void annexOnlyForInterestNotices();
    void interestMovementPrintouts();
    void interestSheets_data();
    void interestSheets();

private:
    // Every movement goes to flat 4 with door 12, block A and flat 8, matching the siciltablo row.
    // The interest flag picks both the type and the description.
    void add(QDate date, double debit, double credit, bool interest = false);
    Statement statement(const StatementSelection &selection);
    NoticeFigures figures(const StatementSelection &selection, bool periodInterestAlways = false);
    QString pdfText(const Report &report, const QString &name);

    std::unique_ptr<test::FlatTestSite> m_site;
    SiteLetterhead m_letterhead;
    QTemporaryDir m_dir;
};

void NoticeReportsTest::add(QDate date, double debit, double credit, bool interest)
{
    LedgerMovement m;
    m.flatNumber = 4;
    m.holder = kResident;
    m.date = date;
    m.debit = Money::fromDouble(debit);
    m.credit = Money::fromDouble(credit);
    m.interest = interest;
    m.type = interest ? QStringLiteral("Faiz") : QStringLiteral("Aidat");
    m.description = interest ? QStringLiteral("Gecikme faizi") : QStringLiteral("Mart aidatı");
    m.outerDoor = QStringLiteral("12");
    m.block = QStringLiteral("A");
    m.flat = QStringLiteral("8");
    appendMovement(m_site->db(), m);
}

// One filter shared by statements and figures: F to R, in TL, with the type left at its default.
StatementFilter filterOf()
{
    StatementFilter f;
    f.firstDay = kFirst;
    f.reportDate = kReport;
    f.currency = QStringLiteral("TL");
    return f;
}

Statement NoticeReportsTest::statement(const StatementSelection &selection)
{
    Statement s;
    test::succeeded(loadStatement(m_site->db(), selection, filterOf(), s));
    return s;
}

NoticeFigures NoticeReportsTest::figures(const StatementSelection &selection,
                                         bool periodInterestAlways)
{
    NoticeRequest request;
    request.selection = selection;
    request.filter = filterOf();
    // This rate shows up in the printed captions as "(Aylık % 2 )".
    request.monthlyRate = 2;
    NoticeFigures f;
    // A failed load is reported by test::succeeded; the figures are returned either way.
    test::succeeded(loadNoticeFigures(m_site->db(), request, f, periodInterestAlways));
    return f;
}

QString NoticeReportsTest::pdfText(const Report &report, const QString &name)
{
    // Without pdftotext an empty string comes back, which callers treat as "cannot check".
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty())
        return {};
    const QString pdf = m_dir.filePath(name + QStringLiteral(".pdf"));
    // A failed render also yields empty text.
    if (!test::succeeded(renderToPdf(report, pdf)))
        return {};
    // When NOTICE_KEEP_PDF names a directory, a copy of the PDF is kept there for inspection.
    if (qEnvironmentVariableIsSet("NOTICE_KEEP_PDF"))
        QFile::copy(pdf, qEnvironmentVariable("NOTICE_KEEP_PDF") + QLatin1Char('/') + name +
                             QStringLiteral(".pdf"));
    QProcess p;
    // The "-" argument makes pdftotext write the text to standard output.
    p.start(tool, {pdf, QStringLiteral("-")});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}

void NoticeReportsTest::init()
{
    m_site = std::make_unique<test::FlatTestSite>();
    QVERIFY(m_site->ready());
    // The owner fills adi/soyadi and the resident fills oturan_adi/oturan_soyadi; the addressee
    // line depends on which of them the selection picks.
    insert(m_site->db(), QStringLiteral("siciltablo"),
           {{QStringLiteral("sicil_kodu"), 4},
            {QStringLiteral("adi"), QStringLiteral("Hasan")},
            {QStringLiteral("soyadi"), QStringLiteral("Öztürk")},
            {QStringLiteral("oturan_adi"), QStringLiteral("Ayşe")},
            {QStringLiteral("oturan_soyadi"), QStringLiteral("Kaya")},
            {QStringLiteral("dis_kapi_numarasi"), QStringLiteral("12")},
            {QStringLiteral("blok"), QStringLiteral("A")},
            {QStringLiteral("dairesi"), QStringLiteral("8")}});
    // Movements before F form the carry-over: 1000 charged, 400 paid and 30 of booked interest, so
    // the carry-over balance is 630.
    add(QDate(2024, 1, 1), 1000, 0);
    add(QDate(2024, 2, 1), 0, 400);
    add(QDate(2024, 2, 15), 30, 0, true);
    // Movements in the period: interest booked on F, a charge, a payment and 5 of interest paid.
    // Debits total 1540 and credits 605, so the balance is 935.
    add(kFirst, 10, 0, true);
    add(QDate(2024, 3, 11), 500, 0);
    add(QDate(2024, 3, 21), 0, 200);
    add(QDate(2024, 3, 25), 0, 5, true);

    // Marks the letterhead as found, so its lines are printed at the top.
    m_letterhead.found = true;
    m_letterhead.name = QStringLiteral("Çamlık Sitesi Yönetimi");
    m_letterhead.address = QStringLiteral("Gül Sokak No:5");
    m_letterhead.district = QStringLiteral("Kadıköy");
    m_letterhead.city = QStringLiteral("İstanbul");
    m_letterhead.phone = QStringLiteral("(216) 555 11 22");
    m_letterhead.fax = QStringLiteral("(216) 555 11 23");
}

void NoticeReportsTest::cleanup()
{
    m_site.reset();
}

void NoticeReportsTest::noticeGoesToOwnerOfWholeFlat()
{
    NoticeAddressee a;
    // For the whole flat the notice goes to the owner. The line reads door, block, flat, "Kayıt
    // No:" with the record number, then the name.
    QVERIFY(loadNoticeAddressee(m_site->db(), statement(StatementSelection::wholeFlat(4)), a));
    QCOMPARE(a.line(), QStringLiteral("12 A 8 Kayıt No:4 Hasan Öztürk"));
    // The holder's own statement goes to the holder.
    QVERIFY(loadNoticeAddressee(m_site->db(),
                                statement(StatementSelection::holderInFlat(kResident, 4)), a));
    QCOMPARE(a.line(), QStringLiteral("12 A 8 Kayıt No:4 Ayşe Kaya"));
    QVERIFY(
        loadNoticeAddressee(m_site->db(), statement(StatementSelection::ofHolder(kResident)), a));
    QCOMPARE(a.line(), QStringLiteral("12 A 8 Kayıt No:4 Ayşe Kaya"));
}

void NoticeReportsTest::noticePdfWithAnnex()
{
    const StatementSelection whole = StatementSelection::wholeFlat(4);
    NoticeAddressee a;
    QVERIFY(loadNoticeAddressee(m_site->db(), statement(whole), a));
    const NoticeFigures f = figures(whole);
    // An interest demand with its annex included fills two pages; the given time is printed as
    // 02.04.2024 10:30.
    const Report report = noticeReport(NoticeKind::InterestDemand, f, a, m_letterhead,
                                       QDateTime(QDate(2024, 4, 2), QTime(10, 30)), true);
    const ReportRenderer renderer(report);
    QCOMPARE(renderer.pageCount(), 2);

    const QString text = pdfText(report, QStringLiteral("ihtarname"));
    if (text.isEmpty())
        QSKIP("pdftotext is not installed");
    // Collapsing whitespace lets phrases that wrap across lines still match.
    const QString flat = QString(text).simplified();
    // Covers the letterhead, the addressee, the page numbering, the print time and the annex
    // heading with its carry-over days.
    for (const QString &expected :
         {QStringLiteral("Çamlık Sitesi Yönetimi"), QStringLiteral("Kadıköy İstanbul"),
          QStringLiteral("Tel:(216) 555 11 22 Fax: (216) 555 11 23"),
          QStringLiteral("DÜZENLEYEN : Çamlık Sitesi Yönetimi"),
          QStringLiteral("MUHATAP : 12 A 8 Kayıt No:4 Hasan Öztürk"),
          QStringLiteral("KONU : ÖDENMEMİŞ BORÇLARINIZ"), QStringLiteral("AÇIKLAMA :"),
          // P = 1135 - 30 - 5 = 1100, I = 11,84 + 4,93 ... as the figures test works out,
          // here without the charge and payment dated R.
          QStringLiteral("1- Sayın Hasan Öztürk 31.03.2024 tarihi itibarı ile toplam"),
          QStringLiteral("Sayın Noter;"), QStringLiteral("Sayfa 1 / 2"),
          QStringLiteral("Sayfa 2 / 2"), QStringLiteral("02.04.2024 10:30"),
          QStringLiteral("Faiz Hesap Dökümü"), QStringLiteral("Devir faizi K = 30 gün")})
        QVERIFY2(flat.contains(expected), qPrintable(expected));
    // The long paragraphs wrap inside the page: the notary paragraph spans lines.
    QVERIFY(!text.contains(QStringLiteral("Sayın Noter; üç nüshadan ibaret işbu ihtarnamenin bir "
                                          "nüshasının muhataba tebliğini bir nüshasının "
                                          "dairenizde saklanmasını")));
    // The annex's total is the notice's.
    const NoticeAmounts amounts = f.withCarryOver();
    // The notice prints the total with formatAmount, while the annex prints it with Money::toText;
    // both must show the same withCarryOver total.
    QVERIFY(flat.contains(QStringLiteral("toplam ") +
                          formatAmount(amounts.total().toDouble(), kAmountFormatNoZero) +
                          QStringLiteral(" TL borcunuzu")));
    QVERIFY(flat.contains(QStringLiteral("= ") + amounts.total().toText() + QStringLiteral(" TL")));
}

void NoticeReportsTest::annexOnlyForInterestNotices()
{
    const StatementSelection sel = StatementSelection::holderInFlat(kResident, 4);
    NoticeAddressee a;
    QVERIFY(loadNoticeAddressee(m_site->db(), statement(sel), a));
    const NoticeFigures f = figures(sel);
    const QDateTime at(QDate(2024, 4, 2), QTime(9, 0));
    // Passing true for the annex still gives one page for a plain notice, because only the
    // interest kinds carry an annex.
    QCOMPARE(
        ReportRenderer(noticeReport(NoticeKind::Notice, f, a, m_letterhead, at, true)).pageCount(),
        1);
    QCOMPARE(ReportRenderer(
                 noticeReport(NoticeKind::HistoryInterestNotice, f, a, m_letterhead, at, false))
                 .pageCount(),
             1);
    // The history kind's working ends with the whole-history total, while a plain demand has no
    // working lines at all.
    const QStringList history = interestWorkingLines(NoticeKind::HistoryInterestNotice, f);
    QVERIFY(history.join(QLatin1Char('\n'))
                .contains(QStringLiteral("= ") + f.overWholeHistory().total().toText()));
    QVERIFY(interestWorkingLines(NoticeKind::Demand, f).isEmpty());
}

void NoticeReportsTest::interestMovementPrintouts()
{
    const StatementSelection sel = StatementSelection::holderInFlat(kResident, 4);
    const Statement s = statement(sel);
    const QDateTime at(QDate(2024, 4, 2), QTime(9, 0));

    const NoticeFigures f = figures(sel);
    const Report withCarry = interestMovementReport(s, f, false, m_letterhead, at);
    // Carry-over line, then the movements with their description alone.
    QCOMPARE(withCarry.rows.size(), s.lines.size() + 1);
    // Row 1 is the interest booked on F, shown with its description alone.
    QCOMPARE(withCarry.cellText(1, 5), QStringLiteral("Gecikme faizi"));
    // The carry-over row's balance is 1000 - 400 + 30 = 630.
    QCOMPARE(withCarry.rows.at(0).values.at(6).amount(), Money::fromDouble(630));
    QStringList captions;
    for (const ReportRow &row : withCarry.summary.rows)
        captions << row.values.at(2).text();
    QCOMPARE(
        captions,
        QStringList({QStringLiteral("FAİZSİZ DEVİR TOPLAMI"), QStringLiteral("DEVİR FAİZ TOPLAMI"),
                     QStringLiteral("FAİZ HARİÇ TOPLAM"), QStringLiteral("KALAN BORCU")}));
    // Carry-over principal is 1000 - 400 = 600; the next row holds the 30 of carry-over interest.
    QCOMPARE(withCarry.summary.rows.at(0).values.at(6).amount(), Money::fromDouble(600));
    QCOMPARE(withCarry.summary.rows.at(1).values.at(6).amount(), Money::fromDouble(30));
    // T = 1540 / 605; without CI (30) and PI (10 / 5): 1500 / 600, leaving 900.
    QCOMPARE(withCarry.summary.rows.at(2).values.at(3).amount(), Money::fromDouble(1500));
    QCOMPARE(withCarry.summary.rows.at(2).values.at(4).amount(), Money::fromDouble(600));
    // The row without interest leaves its balance column empty.
    QVERIFY(withCarry.summary.rows.at(2).values.at(6).isEmpty());
    QCOMPARE(withCarry.summary.rows.at(3).values.at(6).amount(), Money::fromDouble(900));
    const QString lines = withCarry.summary.lines.join(QLatin1Char('\n'));
    // Without pdftotext the text is empty and the printed check is passed over.
    const QString printed = pdfText(withCarry, QStringLiteral("faizli-hareket")).simplified();
    if (!printed.isEmpty())
        QVERIFY(printed.contains(QStringLiteral("KALAN BORCU")));
    QVERIFY(lines.contains(
        QStringLiteral("DEVİR TARİHİNDEN SONRASINA HESAPLANAN FAİZ TOPLAMI (Aylık % 2 ) : ") +
        f.interestAfterCarryOver().toText()));
    // The 5 of interest paid on 25.03 is the only interest paid after the carry-over date.
    QVERIFY(lines.contains(QStringLiteral("DEVİR TARİHİNDEN SONRASI ÖDENEN FAİZ TOPLAMI : 5,00")));
    QVERIFY(lines.contains(QStringLiteral("FAİZ DAHİL TOPLAM BORCU : ") +
                           f.debtWithInterestAfterCarryOver().toText()));

    // Over the whole history the period's interest counts whatever the box says.
    NoticeRequest request = f.request;
    request.noInterestOnInterest = false;
    NoticeFigures unticked;
    QVERIFY(loadNoticeFigures(m_site->db(), request, unticked, true));
    QCOMPARE(unticked.periodInterest.credit, Money::fromDouble(5));
    const Report history = interestMovementReport(s, unticked, true, m_letterhead, at);
    const QString historyLines = history.summary.lines.join(QLatin1Char('\n'));
    QVERIFY(historyLines.contains(
        QStringLiteral("DEVİR TARİHİ ÖNCESİ DAHİL HESAPLANAN FAİZ TOPLAMI (Aylık % 2 ) : ") +
        unticked.interestOverHistory().toText()));
    QVERIFY(historyLines.contains(QStringLiteral("FAİZ DAHİL TOPLAM BORCU : ") +
                                  (s.totals.balance() + unticked.interestOverHistory()).toText()));
}

void NoticeReportsTest::interestSheets_data()
{
    // Each row chooses between the sheet scoped after the carry-over and the one over the whole
    // history, along with the summary captions that sheet must print.
    QTest::addColumn<bool>("overHistory");
    QTest::addColumn<QStringList>("captions");
    QTest::newRow("after carry-over")
        << false
        << QStringList({QStringLiteral("DEVİRDEN SONRASI FAİZ TOPLAMI (Aylık % 2 )"),
                        QStringLiteral("DEVİR TARİHİNDEN SONRASI ÖDENEN FAİZ TOPLAMI"),
                        QStringLiteral("FAİZ DAHİL TOPLAM BORCU")});
    QTest::newRow("whole history")
        << true
        << QStringList({QStringLiteral("DEVİR TARİHİ ÖNCESİ DAHİL FAİZ (Aylık % 2 )"),
                        QStringLiteral("ÖDENEN FAİZ TOPLAMI"),
                        QStringLiteral("FAİZ DAHİL TOPLAM BORÇ")});
}

void NoticeReportsTest::interestSheets()
{
    QFETCH(bool, overHistory);
    QFETCH(QStringList, captions);
    const StatementSelection sel = StatementSelection::holderInFlat(kResident, 4);
    const Statement s = statement(sel);
    // The whole-history sheet needs figures that keep the period's interest apart.
    const NoticeFigures f = figures(sel, overHistory);
    const QString path = m_dir.filePath(QStringLiteral("faizli.xlsx"));
    QVERIFY(writeInterestExport(path, s, f, overHistory, m_letterhead));
    SheetGrid grid;
    QVERIFY(SheetReader::read(path, grid));

    // Rows 7 to 9 hold the carry-over block, with its caption in column 7 and its amount in column
    // 11: 600 + 30 = 630.
    QCOMPARE(grid.cell(7, 7), QStringLiteral("FAİZSİZ DEVİR TOPLAMI"));
    QCOMPARE(grid.cell(7, 11), QStringLiteral("600"));
    QCOMPARE(grid.cell(8, 7), QStringLiteral("DEVİR FAİZ TOPLAMI"));
    QCOMPARE(grid.cell(8, 11), QStringLiteral("30"));
    QCOMPARE(grid.cell(9, 7), QStringLiteral("FAİZ DAHİL DEVİR TOPLAMI"));
    QCOMPARE(grid.cell(9, 11), QStringLiteral("630"));
    // Row 10 is the first movement, numbered 1, with running balance 630 + 10 = 640.
    QCOMPARE(grid.cell(10, 1), QStringLiteral("1"));
    QCOMPARE(grid.cell(10, 7), QStringLiteral("Gecikme faizi"));
    QCOMPARE(grid.cell(10, 11), QStringLiteral("640"));
    // Movements fill rows 10 to 9 + n, so the total row is 11 + n. Its debit 1540, credit 605 and
    // balance 935 are checked next.
    const int total = interestExportTotalRow(s);
    QCOMPARE(total, 10 + int(s.lines.size()) + 1);
    QCOMPARE(grid.cell(total, 7), QStringLiteral("TOPLAM TUTARLAR"));
    QCOMPARE(grid.cell(total, 8), QStringLiteral("1540"));
    QCOMPARE(grid.cell(total, 9), QStringLiteral("605"));
    QCOMPARE(grid.cell(total, 11), QStringLiteral("935"));
    QCOMPARE(grid.cell(total + 1, 7), QStringLiteral("FAİZ HARİÇ TOPLAM TUTARLAR"));
    for (int i = 0; i < captions.size(); ++i)
        QCOMPARE(grid.cell(total + 2 + i, 7), captions.at(i));
    const Money debt =
        overHistory ? f.debtWithInterestOverHistory() : f.debtWithInterestAfterCarryOver();
    // The sheet writes a decimal comma, which is turned into a point before the text is parsed.
    QCOMPARE(Money::fromDouble(QString(grid.cell(total + 4, 11))
                                   .replace(QLatin1Char(','), QLatin1Char('.'))
                                   .toDouble()),
             debt);

    // The formulas themselves, as the file stores them.
    const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
    // Without unzip the formula checks are skipped.
    if (unzip.isEmpty())
        QSKIP("unzip is not installed");
    QProcess p;
    // The -p flag prints the sheet's XML member to standard output.
    p.start(unzip, {QStringLiteral("-p"), path, QStringLiteral("xl/worksheets/sheet1.xml")});
    p.waitForFinished();
    const QString xml = QString::fromUtf8(p.readAllStandardOutput());
    const QString last = QString::number(total - 2);
    const QString at = QString::number(total);
    QVERIFY(xml.contains(QStringLiteral("SUM(H9:H") + last + QLatin1Char(')')));
    QVERIFY(xml.contains(QStringLiteral("SUM(I9:I") + last + QLatin1Char(')')));
    // The balance in the total row is computed as its debit minus its credit.
    QVERIFY(xml.contains(QStringLiteral("(H") + at + QStringLiteral("-I") + at + QLatin1Char(')')));
}

QTEST_MAIN(NoticeReportsTest)
#include "tst_noticereports.moc"
