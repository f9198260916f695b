// The daily cash register "kasaRF" driven as a bookkeeper would: the menu command, the day and
// calendar lists, the filters with their per-currency figures, "GİT", deleting a movement with
// its linked ledger movement and book line, the hooks to the screens it opens, the print
// choices and the "Excel" sheet of the day.
#include "ScreenTestProgram.h"
#include "TestSupport.h"
#include "book/BookScreens.h"
#include "book/ChoiceEntries.h"
#include "book/ReferenceScreens.h"
#include "book/TwoDateDialog.h"
#include "cash/MethodLists.h"
#include "cash/entry/CashEntry.h"
#include "cash/register/CashRegisterScreens.h"
#include "cash/register/CashRegisterWindow.h"
#include "common/DateEdit.h"
#include "common/ScriptedPrompt.h"
#include "common/SiteStatusBar.h"
#include "session/AppContext.h"
#include "session/MainMenu.h"
#include "spreadsheet/SheetReader.h"
#include "storage/Sql.h"

#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>
#include <memory>

using namespace dalvira;

namespace {

// The three seeded days fall on a Sunday, a Thursday and a Saturday, and the day and calendar
// texts below are checked against them.
const QDate kFirst(2026, 3, 1);
const QDate kDay(2026, 3, 5);
const QDate kLast(2026, 3, 7);

} // namespace

// Each test slot gets a new program, database and register from init(), and cleanup() tears them
// down again. Only the recording lists on this object carry over between slots, which is why
// init() clears them.
class CashRegisterWindowTest : public QObject
{
    Q_OBJECT

private:
    // Owns the running program; m_prompt, m_app and m_window point into it and are valid only
    // between init() and cleanup().
    std::unique_ptr<test::ScreenTestProgram> m_program;
    ScriptedPrompt *m_prompt = nullptr;
    AppContext *m_app = nullptr;
    CashRegisterWindow *m_window = nullptr;
    // Reports handed to the presenter are collected here instead of being shown, so the print
    // tests can inspect their titles, rows and cells.
    QList<Report> m_reports;
    // Each call of the window's openEntry hook is recorded here, so the tests can check the key,
    // day and filter texts passed to the entry screen.
    QList<CashEntryOpening> m_openings;
    // A tag and a key for each remaining hook call; the type-report hook takes no key, so it is
    // recorded with 0.
    QList<QPair<QString, qint64>> m_calls;
    qint64 m_linked = 0; // a movement of kDay with a ledger movement, a book line and a document

    // The connection used by the helpers and by the entry engine in init(), so rows written here
    // are the ones the register reads.
    QSqlDatabase db() const { return m_app->storage().ana(); }

    // Writes a plain row straight into kasa.nakit with a rate of 1.0. It never goes through the
    // entry engine, so such a movement has no ledger movement or book line. A zero amount is
    // stored as NULL, not 0. The returned key is what the window uses as a movement's nid.
    qint64 movement(const QDate &date, const QString &currency, const QString &method, double in,
                    double out, const QString &description = QStringLiteral("Hareket"))
    {
        return insert(db(), QStringLiteral("kasa.nakit"),
                      {{QStringLiteral("islem_tarihi"), date.toString(Qt::ISODate)},
                       {QStringLiteral("doviz_cinsi"), currency},
                       {QStringLiteral("bankaadi"), method},
                       {QStringLiteral("borc_tutar"), in ? QVariant(in) : QVariant()},
                       {QStringLiteral("alacak_tutar"), out ? QVariant(out) : QVariant()},
                       {QStringLiteral("doviz_kuru"), 1.0},
                       {QStringLiteral("aciklama"), description}});
    }

    // Runs a query with one bound parameter and returns its single value, which is used for the
    // COUNT(*) checks after deleting.
    qint64 count(const QString &sql, qint64 id) { return scalar(db(), sql, {id}).toLongLong(); }

    // A missing button fails the test with its caption. QVERIFY2 returns only from this helper,
    // and the failure is still recorded.
    void click(const QString &caption)
    {
        QPushButton *b = m_window->button(caption);
        QVERIFY2(b, qPrintable(caption));
        QTest::mouseClick(b, Qt::LeftButton);
    }

    // The day texts in list order; the tests expect the newest day first.
    QStringList dayTexts() const
    {
        QStringList texts;
        for (int r = 0; r < m_window->dayList()->count(); ++r)
            texts << m_window->dayList()->item(r)->text();
        return texts;
    }

    // Matches on the date stored in Qt::UserRole rather than the text, and returns -1 when the
    // current filters do not list the day.
    int dayRow(const QDate &day) const
    {
        for (int r = 0; r < m_window->dayList()->count(); ++r)
            if (m_window->dayList()->item(r)->data(Qt::UserRole).toDate() == day)
                return r;
        return -1;
    }

    // Selects the day through a real click on its item, so it takes the same path as a user. The
    // compare confirms the window took the day over.
    void selectDay(const QDate &day)
    {
        const int row = dayRow(day);
        QVERIFY(row >= 0);
        QListWidget *list = m_window->dayList();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
        QCOMPARE(m_window->selectedDay(), day);
    }

    // Column 0 holds the movement's nid in Qt::UserRole; -1 means the visible day does not show
    // that movement.
    int movementRow(qint64 nid) const
    {
        QTableWidget *grid = m_window->movementGrid();
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->item(r, 0)->data(Qt::UserRole).toLongLong() == nid)
                return r;
        return -1;
    }

    // setCurrentText only changes a non-editable combo box when an item has that text, so the
    // compares make sure the filter entry exists.
    void setFilters(const QString &method, const QString &currency)
    {
        m_window->methodFilter()->setCurrentText(method);
        m_window->currencyFilter()->setCurrentText(currency);
        QCOMPARE(m_window->methodFilter()->currentText(), method);
        QCOMPARE(m_window->currencyFilter()->currentText(), currency);
    }

private slots:
    // The register reads the movements seeded here. With the default "Kasa" and TL filters, 5
    // March opens at 1.000,00 and closes at 1000 − 120,25 + 250,50 = 1.130,25.
    void init()
    {
        m_program = std::make_unique<test::ScreenTestProgram>();
        const QString failed = m_program->start();
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        m_app = &m_program->app();
        m_prompt = &m_program->prompt();

        // Only this "Kasa" TL movement comes before 5 March, so it alone makes that day's TL
        // opening.
        movement(kFirst, QStringLiteral("TL"), QStringLiteral("Kasa"), 1000, 0);
        // A "Banka" USD movement, counted only when the method filter admits "Banka"; it gives the
        // 200,00 USD opening under "Hepsi".
        movement(kFirst, QStringLiteral("USD"), QStringLiteral("Banka"), 200, 0);
        movement(kDay, QStringLiteral("TL"), QStringLiteral("Kasa"), 0, 120.25);
        // The only USD "Kasa" movement, so that filter pair lists just 5 March.
        movement(kDay, QStringLiteral("USD"), QStringLiteral("Kasa"), 30, 0);
        // A "Banka" day, so 7 March is missing from the default day list.
        movement(kLast, QStringLiteral("TL"), QStringLiteral("Banka"), 99, 0);
        // A member's payment written by the entry screen's engine: with its ledger movement and
        // book line, and a document attached.
        CashMovement paid;
        paid.date = kDay;
        paid.type = QStringLiteral("Aidat");
        // 25050 kuruş is 250,50 TL.
        paid.moneyIn = Money::fromKurus(25050);
        paid.currency = QStringLiteral("TL");
        paid.paymentMethod = QStringLiteral("Kasa");
        paid.description = QStringLiteral("Mart aidatı");
        paid.flatNumber = 12;
        paid.memberName = QStringLiteral("Ali'nin Kaya");
        // The engine must fill both linked keys; the delete test looks them up and expects them to
        // go away with the movement.
        QVERIFY(CashEntry(db()).save(paid).ok());
        QVERIFY(paid.ledgerMovement > 0 && paid.bookLine > 0);
        m_linked = paid.id;
        // One attached document, which makes deleting this movement ask a second question about
        // documents.
        insert(db(), QStringLiteral("kasa.resimnakit"),
               {{QStringLiteral("nakidid"), m_linked},
                {QStringLiteral("resimadi"), QStringLiteral("Makbuz")}});

        // The screens are registered before cashRegisterWindow() looks the register up and before
        // the menu command runs.
        m_app->registerSessionScreens();
        registerReferenceScreens(*m_app);
        registerBookScreens(*m_app);
        registerCashRegisterScreens(*m_app);
        m_window = cashRegisterWindow(*m_app);
        QVERIFY(m_window);
        OdemeSekliAyarla(*m_app);
        ParaBirimiAyarla(*m_app);
        // This object outlives each slot, so the recordings from the previous test are cleared.
        m_reports.clear();
        m_openings.clear();
        m_calls.clear();
        // The presenter stores reports, and the opener reports success without doing anything.
        // Exports go into a folder under the program's path, so the sheet can be read back.
        m_window->outputs().setPresenter([this](const Report &r) { m_reports << r; });
        m_window->outputs().setOpener([](const QString &) { return Result::success(); });
        m_window->outputs().setFolder(m_program->path() + QStringLiteral("/Raporlar"));
        // These hooks replace the screens the register would open, so each test only sees what was
        // passed.
        m_window->openEntry = [this](const CashEntryOpening &o) { m_openings << o; };
        m_window->openDocuments = [this](qint64 nid) {
            m_calls << qMakePair(QStringLiteral("evrak"), nid);
        };
        m_window->printReceipt = [this](qint64 nid) {
            m_calls << qMakePair(QStringLiteral("makbuz"), nid);
        };
        m_window->openTypeReport = [this] {
            m_calls << qMakePair(QStringLiteral("tur"), qint64(0));
        };

        // The register is opened through the menu command, as a user would open it.
        // QTest::qWaitForWindowExposed makes the later isVisible() checks meaningful.
        auto *menu = m_app->screens().screen<MainMenu>(AppContext::kMainMenu);
        QVERIFY(menu);
        QVERIFY(menu->isCommandEnabled(QStringLiteral("Kasa İşlemleri")));
        QVERIFY(menu->runCommand(QStringLiteral("Kasa İşlemleri")));
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
    }

    // The prompt problems are read before the program is destroyed. The program is still reset
    // when the check then fails.
    void cleanup()
    {
        const QString problems = m_program->promptProblems();
        m_program.reset();
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
    }

    // Opened from the menu: maximised, the filters' first entries, the newest day selected,
    // the site in the third status panel.
    void opensOnNewestDay()
    {
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Günlük Kasa Takip İşlemleri"));
        QVERIFY(m_window->isMaximized());
        QCOMPARE(m_window->currencyFilter()->currentText(), QStringLiteral("TL"));
        QCOMPARE(m_window->methodFilter()->currentText(), QStringLiteral("Kasa"));
        QCOMPARE(m_window->currencyFilter()->itemText(m_window->currencyFilter()->count() - 1),
                 kAllEntry);
        // "Kasa" in TL: 1 March and 5 March; 7 March is a "Banka" day.
        QCOMPARE(dayTexts(), (QStringList{"05.03.2026 Per", "01.03.2026 Paz"}));
        QCOMPARE(m_window->selectedDay(), kDay);
        QCOMPARE(m_window->movementTitle(),
                 QStringLiteral("KASA HAREKETLERİ ( 05.03.2026 Perşembe )"));
        // Opening of 5 March is the 1.000,00 TL from 1 March.
        QCOMPARE(m_window->figureText(CashFigure::Opening), QStringLiteral("1.000,00"));
        QCOMPARE(m_window->figureText(CashFigure::Closing), QStringLiteral("1.130,25"));
        QVERIFY(!m_window->accountGrid()->isVisible()); // neither filter reads "Hepsi"
        const SiteStatusBar *bar = SiteStatusBar::of(m_window);
        QVERIFY(bar);
        QCOMPARE(bar->sitePanel(), 3);
    }

    // The filters rebuild the day list and the figures; with "Hepsi" each currency keeps its
    // own figure and the per-currency panel lists every till.
    void filters()
    {
        // With both filters at "Hepsi" all three seeded days are listed.
        setFilters(kAllEntry, kAllEntry);
        QCOMPARE(dayTexts(), (QStringList{"07.03.2026 Cmt", "05.03.2026 Per", "01.03.2026 Paz"}));
        selectDay(kDay);
        // 5 March has three movements: the TL payout, the USD "Kasa" movement and the member's
        // payment.
        QCOMPARE(m_window->movementGrid()->rowCount(), 3);
        // Under "Hepsi" the Banka USD 200 from 1 March counts as well, and each currency gets its
        // own line.
        QCOMPARE(m_window->figureText(CashFigure::Opening),
                 QStringLiteral("1.000,00 TL\n200,00 USD"));
        // The TL in is the 250,50 payment and the USD in is 30,00. The net for TL is 250,50 −
        // 120,25 = 130,25.
        QCOMPARE(m_window->figureText(CashFigure::In), QStringLiteral("250,50 TL\n30,00 USD"));
        QCOMPARE(m_window->figureText(CashFigure::Net), QStringLiteral("130,25 TL\n30,00 USD"));
        QVERIFY(m_window->accountGrid()->isVisible());
        QCOMPARE(m_window->accountGrid()->rowCount(), 3); // TL Kasa, USD Banka, USD Kasa

        setFilters(QStringLiteral("Kasa"), QStringLiteral("USD"));
        QCOMPARE(dayTexts(), (QStringList{"05.03.2026 Per"}));
        QCOMPARE(m_window->movementGrid()->rowCount(), 1);
        // No earlier USD "Kasa" movement exists, so the closing is just the 30,00 of that day.
        QCOMPARE(m_window->figureText(CashFigure::Closing), QStringLiteral("30,00"));
        QVERIFY(!m_window->accountGrid()->isVisible());

        // A day the filter no longer lists gives way to the nearest older one.
        setFilters(QStringLiteral("Banka"), kAllEntry);
        // 5 March has no "Banka" movement, so it drops out; the selection moves to 1 March, the
        // older day, rather than 7 March.
        QCOMPARE(dayTexts(), (QStringList{"07.03.2026 Cmt", "01.03.2026 Paz"}));
        QCOMPARE(m_window->selectedDay(), kFirst);
        QVERIFY(m_window->accountGrid()->isVisible());
    }

    // Money in is written dark blue, money out orange; the calendar follows the day and paints
    // the weekends.
    void dayAndCalendar()
    {
        QTableWidget *grid = m_window->movementGrid();
        // Under the default filters 5 March shows exactly two rows, the payment and the 120,25
        // payout; that is why 1 - in is the other row.
        const int in = movementRow(m_linked);
        QVERIFY(in >= 0);
        QCOMPARE(grid->item(in, 1)->text(), QStringLiteral("Mart aidatı"));
        QCOMPARE(grid->item(in, 2)->text(), QStringLiteral("250,50"));
        // Money in is expected in RGB 12, 47, 111 and money out in 230, 98, 19.
        QCOMPARE(grid->item(in, 0)->foreground().color(), QColor(12, 47, 111));
        QCOMPARE(grid->item(1 - in, 0)->foreground().color(), QColor(230, 98, 19));

        QListWidget *calendar = m_window->calendarList();
        // 2026 is not a leap year, so the calendar has one entry per day, 365 in all.
        QCOMPARE(calendar->count(), 365);
        QCOMPARE(calendar->currentItem()->text(), QStringLiteral("05.03.2026 Perşembe"));
        QCOMPARE(calendar->item(0)->text(), QStringLiteral("01.01.2026 Perşembe"));
        // Index 2 is 3 January, a Saturday, and index 4 is 5 January, a Monday.
        QCOMPARE(calendar->item(2)->background().color(), QColor(192, 220, 192)); // Saturday
        QCOMPARE(calendar->item(4)->background().style(), Qt::NoBrush);           // Monday

        selectDay(kFirst);
        QCOMPARE(calendar->currentItem()->text(), QStringLiteral("01.03.2026 Pazar"));
        // Nothing comes before 1 March, so its opening is zero.
        QCOMPARE(m_window->figureText(CashFigure::Opening), QStringLiteral("0,00"));
    }

    // "GİT" on a day without movements says so and keeps the day; a double click on the
    // calendar goes to its day.
    void goToDate()
    {
        selectDay(kFirst);
        // 4 March has no movement under any filter.
        m_window->dateField()->setDate(QDate(2026, 3, 4));
        click(QStringLiteral("GİT"));
        QVERIFY(m_prompt->lastShown());
        QCOMPARE(m_prompt->lastText(), QStringLiteral("Bu tarihe ait kasa kaydı mevcut değildir!"));
        QCOMPARE(m_window->selectedDay(), kFirst);

        QListWidget *calendar = m_window->calendarList();
        // Calendar index is the day of the year minus one; for 5 March that is 63.
        QListWidgetItem *fifth = calendar->item(kDay.dayOfYear() - 1);
        // The item is scrolled into view first, so its visual rectangle gives a point on the
        // viewport.
        calendar->scrollToItem(fifth);
        const QPoint at = calendar->visualItemRect(fifth).center();
        QTest::mouseClick(calendar->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(calendar->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(m_window->dateField()->date(), kDay);
        QCOMPARE(m_window->selectedDay(), kDay);
        QCOMPARE(m_window->figureText(CashFigure::In), QStringLiteral("250,50"));
    }

    // "SİL" asks first; Yes removes the movement with its ledger movement and book line in one
    // go and recomputes the day. A movement with documents asks about them too: İptal deletes
    // nothing, Hayır keeps the documents.
    void deleteWithLinkedRows()
    {
        // The stored row carries the keys of the linked ledger movement and book line, so their
        // tables can be checked after the delete.
        const QVariantMap stored =
            test::storedRow(db(), QStringLiteral("kasa.nakit"), QStringLiteral("nid"), m_linked);
        const qint64 ledger = stored.value(QStringLiteral("aidat_id")).toLongLong();
        const qint64 book = stored.value(QStringLiteral("isletme_id")).toLongLong();
        m_window->movementGrid()->setCurrentCell(movementRow(m_linked), 0);

        // Answering No to the first question leaves the movement in place.
        m_prompt->enqueue(Answer::No, QStringLiteral("Kaydı silmek istediğinize eminmisiniz?"));
        click(QStringLiteral("SİL"));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM kasa.nakit WHERE nid = ?"), m_linked),
                 1);

        m_prompt->enqueue(Answer::Yes, QStringLiteral("Kaydı silmek istediğinize eminmisiniz?"));
        // Yes to the first question but İptal to the documents question still deletes nothing, not
        // even the ledger movement.
        m_prompt->enqueue(Answer::Cancel, QStringLiteral("1 evrak var"));
        click(QStringLiteral("SİL"));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM kasa.nakit WHERE nid = ?"), m_linked),
                 1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM sicilcarihar WHERE cid = ?"), ledger),
                 1);

        // The Delete key runs the same path as "SİL".
        m_prompt->enqueue(Answer::Yes, QStringLiteral("Kaydı silmek istediğinize eminmisiniz?"));
        m_prompt->enqueue(Answer::No, QStringLiteral("Evrakları da silinsin mi?"));
        m_window->movementGrid()->setFocus();
        QTest::keyClick(m_window->movementGrid(), Qt::Key_Delete);
        QCOMPARE(m_prompt->shown().last().caption, QStringLiteral("Tolvek Dalvira"));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM kasa.nakit WHERE nid = ?"), m_linked),
                 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM sicilcarihar WHERE cid = ?"), ledger),
                 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM isletgelir WHERE idi = ?"), book), 0);
        // Hayır to the documents question keeps the attached document row, while the movement and
        // its linked rows are gone.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM kasa.resimnakit WHERE nakidid = ?"),
                       m_linked),
                 1);
        QCOMPARE(m_window->movementGrid()->rowCount(), 1);
        QCOMPARE(m_window->figureText(CashFigure::In), QStringLiteral("0,00"));
        // Without the 250,50 payment, 5 March closes at 1000 − 120,25 = 879,75.
        QCOMPARE(m_window->figureText(CashFigure::Closing), QStringLiteral("879,75"));
    }

    // The screens the register opens get what they need: a new movement the day and the
    // filters' texts, the others the movement's key.
    void hooks()
    {
        setFilters(kAllEntry, QStringLiteral("USD"));
        selectDay(kDay);
        // "YENİ" passes key 0 together with the selected day and both filter texts, as they read
        // at that moment.
        click(QStringLiteral("YENİ"));
        QCOMPARE(m_openings.size(), 1);
        QCOMPARE(m_openings.last().nid, 0);
        QCOMPARE(m_openings.last().day, kDay);
        QCOMPARE(m_openings.last().currencyFilter, QStringLiteral("USD"));
        QCOMPARE(m_openings.last().methodFilter, kAllEntry);

        setFilters(QStringLiteral("Kasa"), QStringLiteral("TL"));
        QTableWidget *grid = m_window->movementGrid();
        const int row = movementRow(m_linked);
        grid->setCurrentCell(row, 0);
        click(QStringLiteral("DEĞİŞTİR"));
        QCOMPARE(m_openings.last().nid, m_linked);
        grid->setFocus();
        // Insert also starts a new movement, and now passes the filter texts set just before.
        QTest::keyClick(grid, Qt::Key_Insert);
        QCOMPARE(m_openings.last().nid, 0);
        QCOMPARE(m_openings.last().methodFilter, QStringLiteral("Kasa"));
        const QPoint at = grid->visualItemRect(grid->item(row, 1)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        // Four openings so far: "YENİ", "DEĞİŞTİR", Insert and the double click.
        QCOMPARE(m_openings.size(), 4);
        QCOMPARE(m_openings.last().nid, m_linked);

        // These three buttons call the hooks; the first two get the current movement's key, and
        // the type report gets none.
        click(QStringLiteral("BELGE EKLE"));
        click(QStringLiteral("Tahsilat/Tediye Mkb."));
        click(QStringLiteral("İşlem Türü Raporu"));
        QCOMPARE(m_calls, (QList<QPair<QString, qint64>>{
                              {"evrak", m_linked}, {"makbuz", m_linked}, {"tur", 0}}));
    }

    // The day printouts come from the engine's builder; the period reports open the two-date
    // dialog with their tags.
    void printChoices()
    {
        // Six choices in total: the first two print the selected day, and the other four open the
        // two-date dialog.
        QCOMPARE(m_window->reportList()->count(), 6);
        m_window->reportList()->setCurrentIndex(0);
        click(QStringLiteral("YAZDIR"));
        QCOMPARE(m_reports.size(), 1);
        QCOMPARE(m_reports.last().text(QStringLiteral("Title")),
                 QStringLiteral("05.03.2026 KASA HAREKETLERİ"));
        // Two rows, the movements of 5 March under the default filters.
        QCOMPARE(m_reports.last().rows.size(), 2);
        m_window->reportList()->setCurrentIndex(1);
        click(QStringLiteral("YAZDIR"));
        QCOMPARE(m_reports.size(), 2);
        QVERIFY(m_reports.last().cellText(0, 4).contains(QLatin1Char('\n')));

        TwoDateDialog *dialog = twoDateDialog(*m_app);
        QVERIFY(dialog);
        // These are the tags for choices 2 to 5, in order.
        const QStringList tags{"ikitariharasi", "ikitariharasidetay", "islemturu", "guntoplamlari"};
        for (int i = 0; i < tags.size(); ++i) {
            m_window->reportList()->setCurrentIndex(i + 2);
            click(QStringLiteral("YAZDIR"));
            QCOMPARE(dialog->tag(), tags.at(i));
            QVERIFY(dialog->isVisible());
            // The dialog is hidden so the next pass shows it was opened again.
            dialog->hide();
        }
        // This button opens the same dialog with its own tag.
        click(QStringLiteral("İki Tarih Arası Rapor"));
        QCOMPARE(dialog->tag(), QStringLiteral("ikitarihtablo"));
        dialog->hide();
    }

    void exportDay()
    {
        click(QStringLiteral("Excel"));
        const QString path = m_window->outputs().lastExportPath();
        QVERIFY(QFile::exists(path));
        SheetGrid grid;
        QVERIFY(SheetReader::read(path, grid).ok());
        // Cells are read back by row and column from the saved file.
        QCOMPARE(grid.cell(1, 1), QStringLiteral("Deneme Sitesi"));
        QCOMPARE(grid.cell(5, 6), QStringLiteral("1000"));
        QCOMPARE(grid.cell(9, 4), QStringLiteral("Güne Ait Kasa Toplamları")); // two movements
    }

    // After a save elsewhere the register lists the new day and selects it; a movement is found
    // by its day and key.
    void savedAndShown()
    {
        const QDate later(2026, 3, 10);
        // A day after the newest, written directly, so the register only learns of it through
        // movementSaved().
        const qint64 nid = movement(later, QStringLiteral("TL"), QStringLiteral("Kasa"), 5, 0);
        m_window->movementSaved(later);
        QCOMPARE(m_window->selectedDay(), later);
        // The opening of 10 March is the closing of 5 March, 1.130,25.
        QCOMPARE(m_window->figureText(CashFigure::Opening), QStringLiteral("1.130,25"));
        QVERIFY(m_window->showMovement(kDay, m_linked));
        QCOMPARE(m_window->selectedDay(), kDay);
        QCOMPARE(m_window->currentMovement(), m_linked);
        // The movement exists, but not on the given day, so it is not found.
        QVERIFY(!m_window->showMovement(kDay, nid));
        // A day the list does not contain also gives false.
        QVERIFY(!m_window->showMovement(QDate(2026, 3, 4), nid));
    }

    void listPanels()
    {
        // Triggers every context action on the day list whose text matches the caption.
        const auto trigger = [&](const QString &caption) {
            for (QAction *a : m_window->dayList()->actions())
                if (a->text() == caption)
                    a->trigger();
        };
        trigger(QStringLiteral("Üst Listeyi Gizle"));
        QVERIFY(!m_window->upperList()->isVisible());
        QVERIFY(m_window->lowerList()->isVisible());
        trigger(QStringLiteral("Alt Listeyi Gizle"));
        QVERIFY(m_window->upperList()->isVisible());
        QVERIFY(!m_window->lowerList()->isVisible());
        trigger(QStringLiteral("Tüm Listeyi Göster"));
        QVERIFY(m_window->upperList()->isVisible() && m_window->lowerList()->isVisible());
    }

    // Leaving the site hides the register and forgets its days; opening it again reads them.
    void leavingTheSite()
    {
        // After leaving the site the window is hidden and both lists are emptied until the
        // register is opened again.
        QVERIFY(m_app->leaveSiteScreens());
        QVERIFY(!m_window->isVisible());
        QCOMPARE(m_window->dayList()->count(), 0);
        QCOMPARE(m_window->movementGrid()->rowCount(), 0);
    }
};

QTEST_MAIN(CashRegisterWindowTest)
#include "tst_cashregisterwindow.moc"
