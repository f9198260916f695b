/*
 * Tests the report list of the ledger statement against flat 7: a plain notice, interest notices
 * with an optional annex, the interest report hook and screen, and two spreadsheet exports. Init
 * writes an extra currency file and the site's monthly rate, starts the program, and writes owner
 * and resident movements directly. It then replaces the statement's presenter, sheet opener,
 * interest report hook and currency chooser with lambdas that record what they receive. Each test
 * runs entries by number through runReport and checks the captured reports, paths or figures.
 */
#include "ScreenTestProgram.h"
#include "TestSupport.h"
#include "book/ReferenceScreens.h"
#include "common/DateEdit.h"
#include "common/Formats.h"
#include "common/ScriptedPrompt.h"
#include "ledger/MovementWriter.h"
#include "ledger/StatementScreens.h"
#include "ledger/StatementWindow.h"
#include "ledger/notices/NoticeFigures.h"
#include "ledger/notices/NoticeScreens.h"
#include "ledger/notices/StatementInterestReportWindow.h"
#include "ledger/notices/StatementNotices.h"
#include "report/Report.h"
#include "session/AppContext.h"
#include "session/SiteDirectory.h"
#include "spreadsheet/SheetReader.h"
#include "storage/Sql.h"

#include <QComboBox>
#include <QFile>
#include <QtTest>

using namespace dalvira;

namespace {

// The holder names used both when writing movements and in the expected addressee and header
// texts.
const QString kOwner = QStringLiteral("Ali Yılmaz");
const QString kResident = QStringLiteral("Ayşe Kaya");

// Joins the summary lines with newlines, so one contains() can find a sentence in any of them.
QString noticeBody(const Report &report)
{
    return report.summary.lines.join(QLatin1Char('\n'));
}

} // namespace

// The report list's notices and interest entries on the statement of flat 7 (owner Ali
// Yılmaz, resident Ayşe Kaya), 2 % a month: every entry reaches the presenter, the sheet
// opener or the "Faiz Raporu" hook with figures of the statement's own selection.
class StatementNoticesTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void everyEntryProducesItsReport();
    void allCurrenciesAskForOne();
    void wholeFlatNoticeGoesToOwner();
    void interestReportScreen();

private:
    // Writes one movement of flat 7 for the given holder; TL and non-interest by default.
    void add(const QString &holder, QDate date, double debit, double credit,
             const QString &currency = QStringLiteral("TL"), bool interest = false);

    std::unique_ptr<test::ScreenTestProgram> m_program;
    ScriptedPrompt *m_prompt = nullptr;
    AppContext *m_app = nullptr;
    StatementWindow *m_window = nullptr;
    // Filled only by the hooks that init installs, and cleared there, so each test starts with
    // them empty.
    QList<Report> m_reports;
    QStringList m_opened;
    QStringList m_reportHeaders;
    QList<NoticeFigures> m_reportFigures;
};

// Writes straight to the ledger with appendMovement, bypassing the entry screen. The interest flag
// also sets the type to Faiz. Block B, flat 14 and door 3A match the siciltablo row, which gives
// the addressee line "3A B 14".
void StatementNoticesTest::add(const QString &holder, QDate date, double debit, double credit,
                               const QString &currency, bool interest)
{
    LedgerMovement m;
    m.flatNumber = 7;
    m.holder = holder;
    m.date = date;
    m.debit = Money::fromDouble(debit);
    m.credit = Money::fromDouble(credit);
    m.currency = currency;
    m.interest = interest;
    m.type = interest ? QStringLiteral("Faiz") : QStringLiteral("Aidat");
    m.block = QStringLiteral("B");
    m.flat = QStringLiteral("14");
    m.outerDoor = QStringLiteral("3A");
    m.description = QStringLiteral("Aidat %1").arg(date.month());
    appendMovement(m_app->storage().ana(), m);
}

// The currency file must exist in the program folder before start(), so USD is already known when
// the program starts. The site carries the 2 % monthly rate that the notices quote.
void StatementNoticesTest::init()
{
    m_program = std::make_unique<test::ScreenTestProgram>();
    QFile pbr(m_program->path() + QStringLiteral("ParaBirimi.pbr"));
    QVERIFY(pbr.open(QIODevice::WriteOnly));
    pbr.write("USD\n");
    pbr.close();
    SiteRecord site = test::ScreenTestProgram::testSite();
    site.set("firma_adresi_1", QStringLiteral("Gül Sokak No:5"));
    site.set("faiz_aylik", 2.0);
    const QString failed = m_program->start(site, false);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    m_app = &m_program->app();
    m_prompt = &m_program->prompt();
    m_app->registerSessionScreens();
    registerReferenceScreens(*m_app);
    registerStatementScreens(*m_app);
    QVERIFY(m_app->session().enterSite("S1"));

    insert(m_app->storage().ana(), QStringLiteral("siciltablo"),
           {{QStringLiteral("sicil_kodu"), 7},
            {QStringLiteral("adi"), QStringLiteral("Ali")},
            {QStringLiteral("soyadi"), QStringLiteral("Yılmaz")},
            {QStringLiteral("blok"), QStringLiteral("B")},
            {QStringLiteral("dairesi"), QStringLiteral("14")},
            {QStringLiteral("dis_kapi_numarasi"), QStringLiteral("3A")}});
    // Owner TL: 1000 and 30 interest before the period, then 500 charged and 200 paid in January.
    // Balance 1000 + 30 + 500 - 200 = 1330; the USD 40 and the resident's 70 are counted only when
    // their currency or the whole flat is chosen.
    add(kOwner, QDate(2023, 12, 1), 1000, 0);
    add(kOwner, QDate(2023, 12, 20), 30, 0, QStringLiteral("TL"), true);
    add(kOwner, QDate(2024, 1, 11), 500, 0);
    add(kOwner, QDate(2024, 1, 21), 0, 200);
    add(kOwner, QDate(2024, 1, 20), 40, 0, QStringLiteral("USD"));
    add(kResident, QDate(2024, 1, 10), 70, 0);

    m_window = statementWindow(*m_app);
    QVERIFY(m_window);
    m_reports.clear();
    m_opened.clear();
    m_reportHeaders.clear();
    m_reportFigures.clear();
    // These replace the real presenter and opener, so running an entry records its report or path
    // instead of showing it. The opener reports success.
    m_window->setReportPresenter([this](const Report &r) { m_reports << r; });
    m_window->setExportOpener([this](const QString &path) {
        m_opened << path;
        return Result::success();
    });
    m_window->setExportFolder(m_program->path());
    // Entry 8 ends in this hook, which records the figures and the header.
    m_window->notices().openInterestReport = [this](const NoticeFigures &f, const QString &h) {
        m_reportFigures << f;
        m_reportHeaders << h;
    };
    // By default no currency is chosen, so any notice run with every currency selected produces
    // nothing.
    m_window->notices().chooseCurrency = [](const QStringList &, QWidget *) {
        return std::optional<QString>(); // a test that expects the question sets its own
    };
    // The first day is set before the owner's statement is opened and the report date after it,
    // then refresh() builds the statement for 01.01.2024–31.01.2024.
    m_window->firstDayEdit()->setDate(QDate(2024, 1, 1));
    openHolderInFlatStatement(*m_app, kOwner, 7);
    m_window->reportDateEdit()->setDate(QDate(2024, 1, 31));
    QVERIFY(m_window->refresh());
}

void StatementNoticesTest::cleanup()
{
    // The window belongs to the program, so the pointer is dropped before the program is
    // destroyed.
    m_window = nullptr;
    m_program.reset();
}

void StatementNoticesTest::everyEntryProducesItsReport()
{
    const Statement &s = m_window->statement();
    const QString total = formatAmount(s.totals.balance().toDouble(), kAmountFormatNoZero);
    QCOMPARE(total, QStringLiteral("1.330,00"));

    // The plain notices state the statement's own total.
    for (int entry : {2, 3}) {
        m_reports.clear();
        m_window->runReport(entry);
        QCOMPARE(m_reports.size(), 1);
        const Report &r = m_reports.constFirst();
        QCOMPARE(r.text(QStringLiteral("Addressee")),
                 QStringLiteral("MUHATAP : 3A B 14 Kayıt No:7 Ali Yılmaz"));
        QCOMPARE(r.text(QStringLiteral("Subject")), QStringLiteral("KONU : ÖDENMEMİŞ BORÇLARINIZ"));
        QVERIFY(noticeBody(r).contains(QStringLiteral("toplam 1.330,00 TL ödenmemiş borcunuz")));
        QVERIFY(noticeBody(r).contains(QStringLiteral("aylık % 2 gecikme faizi")));
    }
    // The interest notices ask for the annex; only a Yes adds its page.
    for (int entry : {4, 5, 6, 7}) {
        m_reports.clear();
        // Entries 4 and 7 get Yes at the annex question, 5 and 6 get No. A Yes gives at least two
        // pages and a non-empty box list.
        const bool annex = entry == 4 || entry == 7;
        m_prompt->enqueue(annex ? Answer::Yes : Answer::No, QStringLiteral("Faiz Hesap Dökümü"));
        m_window->runReport(entry);
        QCOMPARE(m_reports.size(), 1);
        QCOMPARE(m_reports.constFirst().minimumPageCount, annex ? 2 : 1);
        QCOMPARE(m_reports.constFirst().boxes.isEmpty(), !annex);
        // P = T - CI = 1300 in both forms (no interest booked in the period).
        QVERIFY(noticeBody(m_reports.constFirst())
                    .contains(QStringLiteral("toplam 1.300,00 TL faiz hariç ödenmemiş")));
    }
    // Cancel at the annex question: nothing is printed.
    m_reports.clear();
    // The annex question offers Cancel as well. Answering it stops entry 5 before anything is
    // presented.
    m_prompt->enqueue(Answer::Cancel, QStringLiteral("Faiz Hesap Dökümü"));
    m_window->runReport(5);
    QVERIFY(m_reports.isEmpty());

    // Header pattern: holder, "Faiz Raporu", then the statement's currency. The figures carry the
    // statement's own totals and the site's 2 % rate.
    m_window->runReport(8);
    QCOMPARE(m_reportHeaders, QStringList{QStringLiteral("Ali Yılmaz Faiz Raporu - TL")});
    QCOMPARE(m_reportFigures.constFirst().totals, s.totals);
    QCOMPARE(m_reportFigures.constFirst().request.monthlyRate, 2.0);

    for (int entry : {9, 10}) {
        m_reports.clear();
        m_window->runReport(entry);
        QCOMPARE(m_reports.size(), 1);
        QCOMPARE(m_reports.constFirst().summary.rows.size(), 4);
        // One report row more than the statement has lines, and four summary rows, for both
        // entries.
        QCOMPARE(m_reports.constFirst().rows.size(), s.lines.size() + 1);
    }
    for (int entry : {12, 13}) {
        m_opened.clear();
        m_window->runReport(entry);
        QCOMPARE(m_opened.size(), 1);
        // The opened file is the one the notices just wrote to the export folder.
        QCOMPARE(m_opened.constFirst(), m_window->notices().lastExportPath());
        SheetGrid grid;
        QVERIFY(SheetReader::read(m_opened.constFirst(), grid));
        QCOMPARE(grid.cell(7, 7), QStringLiteral("FAİZSİZ DEVİR TOPLAMI"));
        // 1030 is the carry-over into January: 1000 + 30 interest.
        QCOMPARE(grid.cell(9, 11), QStringLiteral("1030"));
    }
    // Any prompt that was not queued fails the test here.
    QVERIFY2(!m_prompt->unexpected(), qPrintable(m_prompt->problems()));
}

void StatementNoticesTest::allCurrenciesAskForOne()
{
    // With every currency selected, a notice asks for one. The offered list has only the
    // currencies that have movements, so EURO is not among them.
    m_window->currencyList()->setCurrentText(QStringLiteral("Hepsi"));
    QStringList offered;
    m_window->notices().chooseCurrency = [&offered](const QStringList &list, QWidget *) {
        offered = list;
        return std::optional<QString>(QStringLiteral("USD"));
    };
    m_window->runReport(2);
    QCOMPARE(offered, QStringList({QStringLiteral("TL"), QStringLiteral("USD")}));
    QCOMPARE(m_reports.size(), 1);
    // Only the owner's USD 40 is counted in the notice.
    QVERIFY(noticeBody(m_reports.constFirst()).contains(QStringLiteral("toplam 40,00 USD")));
    // The statement itself keeps showing every currency.
    QCOMPARE(m_window->currencyList()->currentText(), QStringLiteral("Hepsi"));

    // No answer, no notice.
    m_reports.clear();
    m_window->notices().chooseCurrency = [](const QStringList &, QWidget *) {
        return std::optional<QString>();
    };
    // With no answer from the chooser, neither the notice nor entry 9 produces a report.
    m_window->runReport(3);
    m_window->runReport(9);
    QVERIFY(m_reports.isEmpty());
}

// Whole-flat total: the owner's 1330 plus the resident's 70 gives 1400, yet it is addressed to the
// owner.
void StatementNoticesTest::wholeFlatNoticeGoesToOwner()
{
    // The resident's movements are in the whole flat's figures, the owner gets the notice.
    openFlatStatement(*m_app, 7);
    m_window->runReport(2);
    QCOMPARE(m_reports.size(), 1);
    QCOMPARE(m_reports.constFirst().text(QStringLiteral("Addressee")),
             QStringLiteral("MUHATAP : 3A B 14 Kayıt No:7 Ali Yılmaz"));
    QVERIFY(noticeBody(m_reports.constFirst())
                .contains(QStringLiteral("toplam 1.400,00 TL ödenmemiş borcunuz")));
}

void StatementNoticesTest::interestReportScreen()
{
    // With the notice screens registered, entry 8 ends with the interest report screen shown.
    registerNoticeScreens(*m_app);
    m_window->runReport(8);
    StatementInterestReportWindow *screen = statementInterestReportWindow(*m_app);
    QVERIFY(screen && screen->isVisible());
    QCOMPARE(screen->windowTitle(), QStringLiteral("Tolvek Dalvira - Faiz Raporu"));
    QCOMPARE(screen->header(), QStringLiteral("Ali Yılmaz Faiz Raporu - TL"));
    QCOMPARE(screen->interestOnInterestLine(),
             QStringLiteral("Hesaplamada Faize Faiz Yürütülmüyor."));
    // Carry-over 1030 (30 of it interest) over 30 days: 19,726; the period's 500 at 20 days
    // 6,58 less the 200 at 10 days 1,32. The whole history: 1500 at 47 days, 200 at 10.
    const QList<QPair<QString, QString>> expected = {
        {QStringLiteral("İlk Tarihi"), QStringLiteral("01.01.2024")},
        {QStringLiteral("Günün Tarihi"), QStringLiteral("31.01.2024")},
        {QStringLiteral("Uygulanan Faiz Oranı"), QStringLiteral("2,00")},
        {QStringLiteral("Önceki Faizsiz Borcu"), QStringLiteral("1.000,00")},
        {QStringLiteral("Önceki Faiz Borcu"), QStringLiteral("30,00")},
        {QStringLiteral("Önceki Top.Borcu"), QStringLiteral("1.030,00")},
        {QStringLiteral("Önceki Top.Borcu tarihi"), QStringLiteral("01.01.2024")},
        {QStringLiteral("Bu Dönem Borcu"), QStringLiteral("500,00")},
        {QStringLiteral("Bu Dönem Borcu tarihi"), QStringLiteral("11.01.2024")},
        {QStringLiteral("Bu Dönem Ödemesi tarihi"), QStringLiteral("21.01.2024")},
        {QStringLiteral("Bu Dönem Faizi"), QStringLiteral("24,99")},
        {QStringLiteral("Faizli Toplam Borcu"), QStringLiteral("1.354,99")},
        {QStringLiteral("Bu Dönem Öd. Faiz"), QStringLiteral(",00")},
        {QStringLiteral("Faizli Net Borcu"), QStringLiteral("1.354,99")},
        {QStringLiteral("Toplam Borcu"), QStringLiteral("1.500,00")},
        {QStringLiteral("Toplam Borcu tarihi"), QStringLiteral("15.12.2023")},
        {QStringLiteral("Toplam Faiz"), QStringLiteral("45,04")},
        {QStringLiteral("Faizli Borcu"), QStringLiteral("1.345,04")},
        {QStringLiteral("Net Faizli Borcu"), QStringLiteral("1.345,04")}};
    for (const auto &[caption, text] : expected)
        QVERIFY2(screen->fieldText(caption) == text,
                 qPrintable(caption + QStringLiteral(": ") + screen->fieldText(caption)));
    QCOMPARE(StatementInterestReportWindow::explanations().size(), 7);

    // A screenshot is saved only when NOTICE_SHOT names a file. The wait lets the exposed window
    // finish painting first.
    const QString shot = qEnvironmentVariable("NOTICE_SHOT");
    if (!shot.isEmpty()) {
        QVERIFY(QTest::qWaitForWindowExposed(screen));
        QTest::qWait(300);
        screen->grab().save(shot);
    }
    // Dropping the site state empties the header and the figure fields.
    screen->dropSiteState();
    QVERIFY(screen->header().isEmpty());
    QVERIFY(screen->fieldText(QStringLiteral("Toplam Faiz")).isEmpty());
}

QTEST_MAIN(StatementNoticesTest)
#include "tst_statementnotices.moc"
