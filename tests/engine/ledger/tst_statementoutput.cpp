/*
 * Checks the ledger outputs for one holder on flat 7 against a fixed set of movements. It covers
 * the movement printout and its line numbering, the receipt and headed statement (read back as
 * text through pdftotext), the spreadsheet export read back cell by cell, the mail recipients
 * taken from the flat's register row, and the mail message. Before each test, init writes the
 * movements and fills a letterhead, and load builds a Statement for a selection and period. Each
 * output function is then called on that Statement. Tests that need PDF text are skipped when
 * pdftotext is not on the path.
 */
#include "../flats/FlatTestSite.h"
#include "ledger/MovementWriter.h"
#include "ledger/Statement.h"
#include "ledger/StatementExport.h"
#include "ledger/StatementMail.h"
#include "ledger/StatementPrintouts.h"
#include "report/ReportPagination.h"
#include "report/ReportRenderer.h"
#include "spreadsheet/SheetReader.h"
#include "storage/Sql.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace dalvira;

namespace {

// The owner carries every movement written in init; the resident gets a movement only in
// mailRecipients.
const QString kOwner = QStringLiteral("Ali Yılmaz");
const QString kResident = QStringLiteral("Ayşe Kaya");

} // namespace

// The statement's printouts, sheet and mail on one holder's January: a carry-over of 100,00,
// a charge, a payment and an interest charge, so every figure differs from the others.
class StatementOutputTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void movementPrintout();
    void printoutNumbersLinesOnEveryPage();
    void receiptAndHeadedStatement();
    void exportReadsBack();
    void exportOfEmptyPeriod();
    void mailRecipients_data();
    void mailRecipients();
    void mailMessage();

private:
    void add(const QString &holder, QDate date, double debit, double credit,
             const QString &type = QStringLiteral("Aidat"));
    Statement load(const StatementSelection &selection, QDate first = QDate(2024, 1, 1));
    QString pdfText(const Report &report);

    // Recreated in init and dropped in cleanup, so every test starts from the same four movements.
    std::unique_ptr<test::FlatTestSite> m_site;
    SiteLetterhead m_letterhead;
    // Holds the rendered PDF and the exported sheets; pdfText always writes to the same name, so
    // each call replaces the previous PDF.
    QTemporaryDir m_dir;
};

// Appends a movement on flat number 7 with the same block, flat and outer door texts, which the
// printout shows as one address line; the description names the movement's month.
void StatementOutputTest::add(const QString &holder, QDate date, double debit, double credit,
                              const QString &type)
{
    LedgerMovement m;
    m.flatNumber = 7;
    m.holder = holder;
    m.date = date;
    m.debit = Money::fromDouble(debit);
    m.credit = Money::fromDouble(credit);
    m.type = type;
    m.block = QStringLiteral("B");
    m.flat = QStringLiteral("14");
    m.outerDoor = QStringLiteral("3A");
    m.description = QStringLiteral("Ay %1 aidatı").arg(date.month());
    appendMovement(m_site->db(), m);
}

void StatementOutputTest::init()
{
    m_site = std::make_unique<test::FlatTestSite>();
    QVERIFY(m_site->ready());
    // Worked figures: the December charge becomes a 100,00 carry-over. January then runs 100 + 200
    // = 300, 300 − 150 = 150 and 150 + 12,34 = 162,34, with total debits of 312,34 counting the
    // carry-over and a credit of 150,00.
    add(kOwner, QDate(2023, 12, 1), 100, 0);
    add(kOwner, QDate(2024, 1, 1), 200, 0);
    add(kOwner, QDate(2024, 1, 15), 0, 150);
    add(kOwner, QDate(2024, 1, 20), 12.34, 0, QStringLiteral("Gecikme Faizi"));
    // With found set, the letterhead is printed; its name is later checked as the printout
    // heading, the sheet's first cell and the mail subject.
    m_letterhead.found = true;
    m_letterhead.name = QStringLiteral("Çamlık Sitesi Yönetimi");
    m_letterhead.address = QStringLiteral("Gül Sokak No:5");
    m_letterhead.district = QStringLiteral("Kadıköy");
    m_letterhead.city = QStringLiteral("İstanbul");
    m_letterhead.phone = QStringLiteral("0216 555 11 22");
    m_letterhead.officer = QStringLiteral("Hüseyin Güneş");
    m_letterhead.officerTitle = QStringLiteral("Site Müdürü");
    m_letterhead.bankName = QStringLiteral("Örnek Bankası");
    m_letterhead.iban = QStringLiteral("TR00 0000 0000 0000 0000 0000 00");
    m_letterhead.cashPaymentAddress = QStringLiteral("Yönetim Binası");
}

void StatementOutputTest::cleanup()
{
    m_site.reset();
}

// The period runs from first, by default 1 January, and always ends on 31 January; the load's
// result goes through test::succeeded, and s is returned either way.
Statement StatementOutputTest::load(const StatementSelection &selection, QDate first)
{
    StatementFilter filter;
    filter.firstDay = first;
    filter.reportDate = QDate(2024, 1, 31);
    Statement s;
    test::succeeded(loadStatement(m_site->db(), selection, filter, s));
    return s;
}

// Renders the report to PDF and returns the text pdftotext extracts, or an empty string when the
// tool is missing or rendering fails.
QString StatementOutputTest::pdfText(const Report &report)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty())
        return {};
    const QString pdf = m_dir.filePath(QStringLiteral("out.pdf"));
    if (!test::succeeded(renderToPdf(report, pdf)))
        return {};
    // With STATEMENT_KEEP_PDF set to a folder, a copy is kept there, named after the preview
    // title's text after its first hyphen.
    if (qEnvironmentVariableIsSet("STATEMENT_KEEP_PDF"))
        QFile::copy(pdf, qEnvironmentVariable("STATEMENT_KEEP_PDF") + QStringLiteral("/") +
                             report.previewTitle.section(QLatin1Char('-'), 1).trimmed() +
                             QStringLiteral(".pdf"));
    QProcess p;
    // -layout keeps each printed row on one text line so figures can be matched at the line's end;
    // "-" sends the text to standard output.
    p.start(tool, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}

void StatementOutputTest::movementPrintout()
{
    // Without the tool, pdfText would return an empty string and every check below would fail, so
    // the test is skipped instead.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext is not installed");
    const Statement s = load(StatementSelection::ofHolder(kOwner));
    const QString text = pdfText(statementMovementReport(s, m_letterhead, QDateTime()));
    QVERIFY(text.contains(QStringLiteral("Çamlık Sitesi Yönetimi")));
    QVERIFY(text.contains(
        QStringLiteral("01.01.2024-31.01.2024 Tarihleri Arası TL Hesap Hareketleri")));
    // The carry-over is dated the day before the period's first day.
    QVERIFY(text.contains(QStringLiteral("31.12.2023")));
    QVERIFY(text.contains(QStringLiteral("TARİHLİ DEVİR BAKİYE TUTARI:")));
    QVERIFY(text.contains(QStringLiteral("Dış K.:3A Bl.:B Da.:14 No:7")));
    QVERIFY(text.contains(QStringLiteral("Ay 1 aidatı - Gecikme Faizi")));
    // The running balance line by line, then the totals: T. debit, credit and balance.
    const QStringList lines = text.split(QLatin1Char('\n'));
    // Returns the first line containing a, with its spaces collapsed, or an empty string if no
    // line does.
    auto lineWith = [&](const QString &a) {
        for (const QString &l : lines)
            if (l.simplified().contains(a))
                return l.simplified();
        return QString();
    };
    // After the payment the running balance is 300 − 150 = 150,00.
    QVERIFY2(lineWith(QStringLiteral("15.01.2024")).endsWith(QStringLiteral("150,00")),
             qPrintable(lineWith(QStringLiteral("15.01.2024"))));
    // The prefix with "Dış" picks the movement line rather than the period heading, which starts
    // with the same date; it shows debit 200,00 and balance 100 + 200 = 300,00.
    QVERIFY(lineWith(QStringLiteral("01.01.2024 Dış")).contains(QStringLiteral("200,00")));
    QVERIFY(lineWith(QStringLiteral("01.01.2024 Dış")).endsWith(QStringLiteral("300,00")));
    // 150,00 plus the 12,34 interest charge.
    QVERIFY(lineWith(QStringLiteral("20.01.2024")).endsWith(QStringLiteral("162,34")));
    // The debit total 312,34 = 100 + 200 + 12,34 counts the carry-over; the credit total is 150,00
    // and the balance 162,34.
    QCOMPARE(lineWith(QStringLiteral("TOPLAM")), QStringLiteral("TOPLAM 312,34 150,00 162,34"));
}

void StatementOutputTest::printoutNumbersLinesOnEveryPage()
{
    // Twenty-eight more debits, one a day, bring the period to 3 + 28 = 31 lines.
    for (int day = 1; day <= 28; ++day)
        add(kOwner, QDate(2024, 1, day), day, 0);
    StatementSelection selection = StatementSelection::holderInFlat(kOwner, 7);
    // The caption stands in for the statement title, and the last page-header item must show it.
    selection.caption = kOwner + QStringLiteral(" - ") + kResident;
    const Statement s = load(selection);
    QCOMPARE(s.lines.size(), 31);
    const Report report = statementMovementReport(s, m_letterhead, QDateTime());
    QVERIFY(report.pageHeader.size() > 0);
    QCOMPARE(report.pageHeader.last().text, selection.caption);

    // Small pages: the lines run over several; SN counts on across them and the carry-over
    // and TOPLAM lines get no number.
    const ReportPagination pages = paginate(report, ReportMetrics::uniform(12));
    QVERIFY2(pages.pageCount() >= 3, qPrintable(QString::number(pages.pageCount())));
    QStringList numbers;
    QList<int> firstOfPage;
    for (const ReportPage &page : pages.pages) {
        // Holds the SN that the page's first numbered line should carry: one more than the count
        // so far.
        firstOfPage << int(numbers.size()) + 1;
        for (const PageItem &item : page.items) {
            if (item.kind != BandKind::Detail)
                continue;
            // Column 0 is the SN cell; the carry-over and TOPLAM rows are flagged as total and
            // must leave it empty.
            const QString sn = itemCellText(report, item, 0);
            if (report.rows.at(item.index).total)
                QCOMPARE(sn, QString());
            else
                numbers << sn;
        }
    }
    QStringList expected;
    for (int i = 1; i <= 31; ++i)
        expected << QString::number(i);
    QCOMPARE(numbers, expected);
    QVERIFY(firstOfPage.at(1) > 1);
    QVERIFY(pageText(report, pages, 1).contains(QString::number(firstOfPage.at(1))));
}

void StatementOutputTest::receiptAndHeadedStatement()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext is not installed");
    const Statement s = load(StatementSelection::ofHolder(kOwner));
    // Charges are loaded separately for the receipt. Its collected amount, 212,34 = 200 + 12,34,
    // is the period's charges, without the carry-over or the payment.
    QList<StatementLine> charges;
    QVERIFY(loadStatementCharges(m_site->db(), s.selection, s.filter, charges).ok());
    const QString receipt = pdfText(statementReceiptReport(s, charges, m_letterhead));
    QVERIFY(receipt.contains(QStringLiteral("TAHSİLAT MAKBUZU")));
    QVERIFY(receipt.contains(QStringLiteral("ADI SOYADI : Ali Yılmaz")));
    QVERIFY(receipt.contains(QStringLiteral("TAHSİL EDİLEN TUTAR : 212,34")));
    QVERIFY(receipt.contains(QStringLiteral("Site Müdürü")));

    const QString headed = pdfText(headedStatementReport(s, m_letterhead));
    QVERIFY(headed.contains(QStringLiteral("AİDAT EKTRESİ (01.01.2024 - 31.01.2024)")));
    QVERIFY(headed.contains(QStringLiteral("Son Ödeme Tarihi : 10.02.2024")));
    // The carry-over appears as the previous period's debt, and Toplam Borç as the closing
    // balance.
    QVERIFY(headed.contains(QStringLiteral("Bir Önceki Döneme Ait Borç : 100,00")));
    QVERIFY(headed.contains(QStringLiteral("Toplam Borç : 162,34")));
    QVERIFY(headed.contains(QStringLiteral("*Aidatlar adresimize (Yönetim Binası) elden de")));
}

void StatementOutputTest::exportReadsBack()
{
    const Statement s = load(StatementSelection::ofHolder(kOwner));
    const QString path = m_dir.filePath(QStringLiteral("ekstre.xlsx"));
    const Result written = writeStatementExport(path, s, m_letterhead);
    QVERIFY2(written.ok(), qPrintable(written.message()));
    SheetGrid grid;
    const Result read = SheetReader::read(path, grid);
    QVERIFY2(read.ok(), qPrintable(read.message()));

    // Cells are addressed as (row, column): letterhead rows 1 to 3, the column header on row 6,
    // the carry-over on row 7, and movements from row 8. Whole amounts read back without decimals,
    // fractions with a decimal comma.
    QCOMPARE(grid.cell(1, 1), m_letterhead.name);
    QCOMPARE(grid.cell(2, 1), QStringLiteral("Gül Sokak No:5 Tel: 0216 555 11 22"));
    QCOMPARE(grid.cell(3, 1), kOwner);
    QCOMPARE(grid.cell(6, 1), QStringLiteral("Sıra No"));
    QCOMPARE(grid.cell(6, 11), QStringLiteral("Bakiye"));
    QCOMPARE(grid.cell(7, 7), QStringLiteral("NAKLİ YEKÜN"));
    QCOMPARE(grid.cell(7, 8), QStringLiteral("100"));
    QCOMPARE(grid.cell(7, 11), QStringLiteral("100"));
    QCOMPARE(grid.cell(8, 1), QStringLiteral("1"));
    QCOMPARE(grid.cell(8, 5), QStringLiteral("01.01.2024"));
    QCOMPARE(grid.cell(8, 11), QStringLiteral("300"));
    QCOMPARE(grid.cell(9, 9), QStringLiteral("150"));
    QCOMPARE(grid.cell(10, 11), QStringLiteral("162,34"));
    // The three movement rows sit on 8 to 10 and row 11 stays blank, so the total row is 7 + 3 + 2
    // = 12.
    const int total = statementExportTotalRow(s);
    QCOMPARE(total, 12);
    QCOMPARE(grid.cell(11, 7), QString());
    QCOMPARE(grid.cell(total, 7), QStringLiteral("TOPLAM TUTARLAR"));
    QCOMPARE(grid.cell(total, 8), QStringLiteral("312,34"));
    QCOMPARE(grid.cell(total, 9), QStringLiteral("150"));
    QCOMPARE(grid.cell(total, 10), QStringLiteral("TL"));
    QCOMPARE(grid.cell(total, 11), QStringLiteral("162,34"));
}

void StatementOutputTest::exportOfEmptyPeriod()
{
    // No movement in the period: the totals are the carry-over, summed from its own row.
    const Statement s = load(StatementSelection::ofHolder(kOwner), QDate(2024, 2, 1));
    QVERIFY(s.lines.isEmpty());
    const QString path = m_dir.filePath(QStringLiteral("bos.xlsx"));
    QVERIFY(writeStatementExport(path, s, m_letterhead).ok());
    SheetGrid grid;
    QVERIFY(SheetReader::read(path, grid).ok());
    // With no lines the total row is 7 + 0 + 2 = 9.
    QCOMPARE(statementExportTotalRow(s), 9);
    // 312,34 is every debit before February, and 162,34 the balance carried into it.
    QCOMPARE(grid.cell(9, 8), QStringLiteral("312,34"));
    QCOMPARE(grid.cell(9, 11), QStringLiteral("162,34"));
}

void StatementOutputTest::mailRecipients_data()
{
    // Expected joins the addresses with ';', leaves a trailing ';' when only one is found, and is
    // "@" when none is.
    QTest::addColumn<QString>("ownerMail");
    QTest::addColumn<QString>("residentMail");
    // Empty: whole flat; "holder|title" for a caller's own title line.
    QTest::addColumn<QString>("holder");
    QTest::addColumn<QString>("expected");

    const QString a = QStringLiteral("ali@ornek.com");
    const QString b = QStringLiteral("ayse@ornek.com");
    QTest::newRow("whole flat, both") << a << b << QString() << a + ";" + b;
    QTest::newRow("whole flat, owner only") << a << QString() << QString() << a + ";";
    QTest::newRow("whole flat, resident only") << QString() << b << QString() << b + ";";
    QTest::newRow("no address") << QString() << QString() << QString() << QStringLiteral("@");
    // A holder's own statement goes only to that holder's address, even when the other holder has
    // one.
    QTest::newRow("owner's statement") << a << b << kOwner << a + ";";
    QTest::newRow("resident's statement") << a << b << kResident << b + ";";
    QTest::newRow("resident's statement, resident has none")
        << a << QString() << kResident << QStringLiteral("@");
    // The balance list's flat rows title the owner's account "owner - resident": both read it.
    QTest::newRow("owner's account titled with both")
        << a << b << kOwner + QStringLiteral("|") + kOwner + QStringLiteral(" - ") + kResident
        << a + ";" + b;
}

void StatementOutputTest::mailRecipients()
{
    QFETCH(QString, ownerMail);
    QFETCH(QString, residentMail);
    QFETCH(QString, holder);
    QFETCH(QString, expected);
    // The register row for flat 7 holds both holders' names and one address each; an empty address
    // column counts as none.
    insert(m_site->db(), QStringLiteral("siciltablo"),
           {{QStringLiteral("sicil_kodu"), 7},
            {QStringLiteral("adi"), QStringLiteral("Ali")},
            {QStringLiteral("soyadi"), QStringLiteral("Yılmaz")},
            {QStringLiteral("oturan_adi"), QStringLiteral("Ayşe")},
            {QStringLiteral("oturan_soyadi"), QStringLiteral("Kaya")},
            {QStringLiteral("email"), ownerMail},
            {QStringLiteral("oturan_email"), residentMail}});
    // A resident movement puts a second holder on flat 7, so whole-flat and per-holder selections
    // differ.
    add(kResident, QDate(2024, 1, 5), 40, 0);
    StatementSelection selection =
        holder.isEmpty()
            ? StatementSelection::wholeFlat(7)
            : StatementSelection::holderInFlat(holder.section(QLatin1Char('|'), 0, 0), 7);
    // Without a '|' the caption part is empty, so the statement keeps its own title and the title
    // check below is skipped.
    selection.caption = holder.section(QLatin1Char('|'), 1);
    const Statement s = load(selection);
    QVERIFY(!s.lines.isEmpty());
    if (!selection.caption.isEmpty())
        QCOMPARE(s.title(), selection.caption);
    QString recipients;
    QVERIFY(statementMailRecipients(m_site->db(), s, recipients).ok());
    QCOMPARE(recipients, expected);
}

void StatementOutputTest::mailMessage()
{
    const Statement s = load(StatementSelection::ofHolder(kOwner));
    const StatementMail mail = buildStatementMail(s, m_letterhead, QStringLiteral("ali@ornek.com;"),
                                                  QStringLiteral("/x/Rapor.xlsx"));
    QCOMPARE(mail.subject, m_letterhead.name);
    // The body opens with the letterhead name, the address and a phone line, each on its own line.
    QVERIFY(mail.body.startsWith(m_letterhead.name + QStringLiteral("\nGül Sokak No:5\n Tel: ")));
    QVERIFY(mail.body.contains(
        QStringLiteral("01.01.2024-31.01.2024 Tarihleri Arası Hesap Hareketleri\n\n")));
    QVERIFY(mail.body.contains(QStringLiteral("Toplam Borcunuz : 162,34\n\n")));
    QVERIFY(mail.body.endsWith(QStringLiteral("Hesap hareketleriniz ekteki Excel dosyasındadır.")));
    // In the xdg-email arguments, the recipient loses its trailing ';' and comes last, after the
    // attachment.
    const QStringList args = mail.xdgEmailArguments();
    QCOMPARE(args.mid(args.indexOf(QStringLiteral("--attach"))),
             (QStringList{QStringLiteral("--attach"), QStringLiteral("/x/Rapor.xlsx"),
                          QStringLiteral("ali@ornek.com")}));
}

QTEST_MAIN(StatementOutputTest)
#include "tst_statementoutput.moc"
