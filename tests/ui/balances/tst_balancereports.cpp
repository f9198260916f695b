// The balance list's "CARİ HESAPLARI YAZDIR" and "EXCEL'E AKTAR" on a generated demo site: both
// enabled, the pivots printing nothing, a printout leaving the list without its total rows, and
// the export bringing them back with the sheet handed to the opener.

#include "ScreenTestProgram.h"
#include "TestSupport.h"
#include "balances/BalanceListModel.h"
#include "balances/BalanceListReports.h"
#include "balances/BalanceListWindow.h"
#include "balances/BalanceScreens.h"
#include "common/ScriptedPrompt.h"
#include "demo/DemoGenerator.h"
#include "report/ReportRenderer.h"
#include "session/AppContext.h"
#include "session/ProgramScreens.h"
#include "spreadsheet/SheetReader.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using namespace dalvira;

namespace {

// The generated site's name; the session enters this site in initTestCase.
const QString kSite = QStringLiteral("DEMO");

// Counts the rows flagged as total rows. The print and export tests use it to tell whether those
// rows were removed or rebuilt.
int totalRows(const BalanceList &list)
{
    int n = 0;
    for (const BalanceRow &row : list.rows)
        n += row.total ? 1 : 0;
    return n;
}

} // namespace

// initTestCase builds one program, site, window and reports object for all slots, and init clears
// only the captured reports and paths. The list state a slot leaves behind carries over, so the
// list tests call choose first.
class BalanceReportsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void bothCommandsEnabled();
    void pivotsPrintNothing_data();
    void pivotsPrintNothing();
    void printoutLeavesTheListWithoutTotalRows();
    void exportBringsTheTotalRowsBack();

private:
    void choose(BalanceListKind kind);
    QStringList totalTexts() const;

    std::unique_ptr<test::ScreenTestProgram> m_program;
    BalanceListWindow *m_window = nullptr;
    BalanceListReports *m_reports = nullptr;
    // Reports passed to showReport, in order; no preview opens.
    QList<Report> m_shown;
    // Paths passed to openExportFile. Exports are written under m_exports, which deletes its
    // folder when it is destroyed.
    QStringList m_opened;
    QTemporaryDir m_exports;
};

void BalanceReportsTest::initTestCase()
{
    // An empty failure text means the program started.
    m_program = std::make_unique<test::ScreenTestProgram>();
    const QString failed = m_program->start();
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    AppContext &app = m_program->app();
    DemoOptions options;
    options.flats = 70; // two printed pages
    options.years = 2;
    // A fixed seed gives the generator the same options on every run.
    options.seed = 7;
    options.lastMonth = QDate(2024, 6, 1);
    const Result made = generateDemoSite(app.storage(), kSite, options);
    QVERIFY2(made, qPrintable(made.message()));
    QVERIFY(app.session().enterSite(kSite));
    registerProgramScreens(app);
    m_window = balanceListWindow(app);
    m_reports = balanceListReports(app);
    QVERIFY(m_window && m_reports);
    // Both hooks record instead of showing or opening anything; the open hook always reports
    // success.
    m_reports->showReport = [this](const Report &report) { m_shown << report; };
    m_reports->openExportFile = [this](const QString &path) {
        m_opened << path;
        return Result::success();
    };
    m_reports->setExportFolder(m_exports.path());
    // The last month of the demo data is June 2024, so this date is the end of that month.
    m_window->setReportDate(QDate(2024, 6, 30));
}

void BalanceReportsTest::cleanupTestCase()
{
    const QString problems = m_program->promptProblems();
    m_program.reset();
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

void BalanceReportsTest::init()
{
    m_shown.clear();
    m_opened.clear();
}

// setChecked on the radio button is followed by an explicit refresh, and the built list must then
// have the chosen kind.
void BalanceReportsTest::choose(BalanceListKind kind)
{
    m_window->kindChoice(kind)->setChecked(true);
    QVERIFY(m_window->refresh());
    QCOMPARE(m_window->list().kind, kind);
}

// Returns the texts of the grand total fields in the order Borç, Alacak, Bakiye, so two calls can
// be compared.
QStringList BalanceReportsTest::totalTexts() const
{
    QStringList texts;
    for (const char *caption : {"Borç", "Alacak", "Bakiye"})
        texts << m_window->totalField(QString::fromUtf8(caption))->text();
    return texts;
}

void BalanceReportsTest::bothCommandsEnabled()
{
    for (const QString &caption :
         {BalanceListReports::kPrintCaption, BalanceListReports::kExportCaption}) {
        QPushButton *button = m_window->button(caption);
        QVERIFY2(button, qPrintable(caption));
        QVERIFY2(button->isEnabled(), qPrintable(caption));
    }
}

// Kinds 5 and 6 are the two pivot kinds.
void BalanceReportsTest::pivotsPrintNothing_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("Gelir Türlü Detay Özet") << 5;
    QTest::newRow("Gelir Türlü Daire Özet") << 6;
}

// Printing a pivot produces no report and leaves the kind and the row count unchanged.
void BalanceReportsTest::pivotsPrintNothing()
{
    QFETCH(int, kind);
    choose(*balanceKindFromNumber(kind));
    const int rows = m_window->model()->rowCount();
    QVERIFY(rows > 0);
    m_window->button(BalanceListReports::kPrintCaption)->click();
    QVERIFY(m_shown.isEmpty());
    QCOMPARE(int(m_window->list().kind), kind);
    QCOMPARE(m_window->model()->rowCount(), rows);
}

void BalanceReportsTest::printoutLeavesTheListWithoutTotalRows()
{
    choose(BalanceListKind::GeneralFlat);
    QVERIFY(totalRows(m_window->list()) > 1); // TL and USD
    const QStringList totals = totalTexts();
    // Row 5 is made current first, so the check after printing shows the print moved the current
    // row to 0.
    m_window->grid()->setCurrentIndex(m_window->model()->index(5, 1));

    m_window->button(BalanceListReports::kPrintCaption)->click();
    QCOMPARE(m_shown.size(), 1);
    const BalanceList &list = m_window->list();
    QCOMPARE(list.kind, BalanceListKind::GeneralFlat);
    QCOMPARE(totalRows(list), 0);
    // The model follows the list without its total rows.
    QCOMPARE(m_window->model()->rowCount(), int(list.rows.size()));
    QCOMPARE(totalTexts(), totals); // the grand totals never counted the total rows
    QCOMPARE(m_window->grid()->currentIndex().row(), 0);

    // What the preview shows: every row of the list, over pages whose last "GENEL TOPLAM"
    // gives each currency's total of the list.
    const Report &report = m_shown.first();
    QCOMPARE(report.rows.size(), list.rows.size());
    QCOMPARE(report.text(QStringLiteral("Title")),
             QStringLiteral("30.06.2024 TARİHLİ ÜYE HESAP BAKİYELERİ - TÜM PB"));
    const ReportRenderer renderer(report);
    QVERIFY(renderer.pageCount() >= 2);
    Money tl;
    Money usd;
    for (const BalanceRow &row : list.rows)
        (row.currency == QStringLiteral("USD") ? usd : tl) += row.debit;
    QVERIFY(!usd.isZero());
    QList<PageItem> lastFoot;
    for (const PageItem &item : renderer.pagination().pages.last().items) {
        if (item.kind == BandKind::Carried)
            lastFoot << item;
    }
    // The last page carries one footer per currency, TL first and then USD.
    QCOMPARE(lastFoot.size(), 2);
    QCOMPARE(lastFoot.at(0).sumKey, QStringLiteral("TL"));
    QCOMPARE(lastFoot.at(0).sums.at(3), tl);
    QCOMPARE(lastFoot.at(1).sumKey, QStringLiteral("USD"));
    QCOMPARE(lastFoot.at(1).sums.at(3), usd);

    // The next rebuild (the refresh button, a kind) brings the total rows back.
    QVERIFY(m_window->refresh());
    QVERIFY(totalRows(m_window->list()) > 0);
}

void BalanceReportsTest::exportBringsTheTotalRowsBack()
{
    // Printing first removes the total rows, so the export is the step that has to bring them
    // back.
    choose(BalanceListKind::GeneralDetail);
    m_window->button(BalanceListReports::kPrintCaption)->click();
    QCOMPARE(totalRows(m_window->list()), 0);
    const QStringList totals = totalTexts();

    m_window->button(BalanceListReports::kExportCaption)->click();
    QCOMPARE(m_opened.size(), 1);
    // The opened file is the one the reports object last wrote, and it sits in the export folder
    // set in initTestCase.
    QCOMPARE(m_opened.first(), m_reports->lastExportPath());
    QVERIFY(QFileInfo(m_opened.first()).absolutePath() == QDir(m_exports.path()).absolutePath());
    const BalanceList &list = m_window->list();
    QVERIFY(totalRows(list) > 0);
    QCOMPARE(totalTexts(), totals);

    SheetGrid grid;
    QVERIFY(test::succeeded(SheetReader::read(m_opened.first(), grid)));
    // Row 4 holds the title and row 6 the column captions.
    QCOMPARE(grid.cell(4, 1), QStringLiteral("30.06.2024 Tarihi İtibarı İle Üye Hesap Bakiyeleri - "
                                             "Tüm Para Birimleri"));
    QCOMPARE(grid.cell(6, 1), QStringLiteral("Sıra No"));
    // One sheet row per account, the total rows left out.
    const int accounts = int(list.rows.size()) - totalRows(list);
    // Accounts are numbered from 1 on the rows after the captions. With 40 accounts, row 46 holds
    // "40", row 47 is empty and row 48 column 6 holds the totals caption.
    QCOMPARE(grid.cell(6 + accounts, 1), QString::number(accounts));
    QVERIFY(grid.cell(7 + accounts, 1).isEmpty());
    QCOMPARE(grid.cell(8 + accounts, 6), QStringLiteral("TOPLAM TUTARLAR"));
}

QTEST_MAIN(BalanceReportsTest)
#include "tst_balancereports.moc"
