// The cash report screens on a small cash book: the two-date table filled through the dialog's
// tag (labels, row colours, opening a movement, preparing again), the dialog's previews, the
// type report with its currency filter and its details, and a detail's delete with its
// question and linked ledger movement.
#include "ScreenTestProgram.h"
#include "TestSupport.h"
#include "book/BookScreens.h"
#include "book/ReferenceScreens.h"
#include "book/TwoDateDialog.h"
#include "cash/MethodLists.h"
#include "cash/register/CashDay.h"
#include "cash/reports/CashReportScreens.h"
#include "cash/reports/CashTwoDateTableWindow.h"
#include "cash/reports/CashTypeDetailWindow.h"
#include "cash/reports/CashTypeReportWindow.h"
#include "common/DateEdit.h"
#include "common/ScriptedPrompt.h"
#include "session/AppContext.h"
#include "storage/Sql.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>
#include <memory>

using namespace dalvira;

// Tests the cash report screens against a small March 2024 cash book that init builds into a fresh
// program before every test. The two-date table and the type report are reached either through the
// shared two-date dialog, whose tag picks the target, or directly. Both windows send their
// previews to a presenter that only collects them in m_reports, so previews are checked as data
// rather than shown. Confirmation questions are answered in advance through the scripted prompt,
// and cleanup fails a test that left an expected question unasked or met an unexpected one.
class CashReportScreensTest : public QObject
{
    Q_OBJECT

private:
    // Rebuilt in init for every test, so no window state or stored row carries over from one test
    // to the next.
    std::unique_ptr<test::ScreenTestProgram> m_program;
    // Points into m_program; valid only while m_program lives.
    ScriptedPrompt *m_prompt = nullptr;
    AppContext *m_app = nullptr;
    // Collects every report the two windows present, in order, because init installs presenters
    // that append here.
    QList<Report> m_reports;

    QSqlDatabase db() const { return m_app->storage().ana(); }

    // Adds one cash row: in is stored as the debit, out as the credit, and the rate is fixed at
    // 1.0 so totals equal the raw amounts. A ledger of 0 leaves aidat_id NULL. The return value is
    // the new row's id, which the delete test later looks up as nid.
    qint64 movement(const char *date, const char *currency, double in, double out,
                    const QVariant &type, const char *description, qint64 ledger = 0)
    {
        return insert(db(), QStringLiteral("kasa.nakit"),
                      {{QStringLiteral("islem_tarihi"), QString::fromLatin1(date)},
                       {QStringLiteral("doviz_cinsi"), QString::fromLatin1(currency)},
                       {QStringLiteral("bankaadi"), QStringLiteral("Kasa")},
                       {QStringLiteral("borc_tutar"), in},
                       {QStringLiteral("alacak_tutar"), out},
                       {QStringLiteral("neden"), type},
                       {QStringLiteral("aciklama"), QString::fromUtf8(description)},
                       {QStringLiteral("doviz_kuru"), 1.0},
                       {QStringLiteral("aidat_id"), ledger ? QVariant(ledger) : QVariant()}});
    }

    void click(QWidget *window, const QString &caption)
    {
        // A QVERIFY2 failure here returns only from this helper, so the calling test goes on after
        // it.
        QPushButton *button = window->findChild<QPushButton *>(caption);
        QVERIFY2(button, qPrintable(caption));
        QTest::mouseClick(button, Qt::LeftButton);
    }

    void doubleClick(QTableWidget *grid, int row)
    {
        QTableWidgetItem *item = grid->item(row, 0);
        QVERIFY(item);
        // Making the item current first means the handler that reads the current row opens this
        // row.
        grid->setCurrentItem(item);
        const QPoint at = grid->visualItemRect(item).center();
        // A real double-click follows a single click, so the press and release are sent before the
        // double-click event.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    }

    // Runs a context action attached to the grid itself, found by its visible caption, and fails
    // if no action has that caption.
    void trigger(QTableWidget *grid, const QString &caption)
    {
        for (QAction *action : grid->actions())
            if (action->text() == caption) {
                action->trigger();
                return;
            }
        QFAIL(qPrintable(caption));
    }

    QString text(CashTwoDateTableWindow *table, const char *name)
    {
        QLabel *label = table->label(QString::fromLatin1(name));
        return label ? label->text() : QStringLiteral("<none>");
    }

    // Runs the dialog with March 2024, the currency given and every payment method.
    bool runDialog(const QString &tag, const QString &currency)
    {
        // Each call reuses the one registered dialog and resets all of its inputs, so a second run
        // with other values replaces the first.
        TwoDateDialog *dialog = twoDateDialog(*m_app);
        dialog->setPeriod(QDate(2024, 3, 1), QDate(2024, 3, 31));
        dialog->setCurrency(currency);
        dialog->setMethod(QStringLiteral("Hepsi"));
        dialog->open(tag);
        return dialog->run();
    }

private slots:
    void init()
    {
        // Each test gets a new program; the test fails at once if it cannot start, and the text
        // returned explains why.
        m_program = std::make_unique<test::ScreenTestProgram>();
        const QString failed = m_program->start();
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        m_app = &m_program->app();
        m_prompt = &m_program->prompt();

        // Falls on 28 February, before the March period, so it only feeds the opening balance of
        // 1.500,50.
        movement("2024-02-28", "TL", 1500.50, 0, QStringLiteral("Aidat"), "Şubat aidatı");
        movement("2024-03-04", "TL", 0, 250.25, QStringLiteral("Temizlik"), "Deterjan");
        movement("2024-03-04", "USD", 100, 0, QStringLiteral("Aidat"), "Dövizle aidat");
        movement("2024-03-09", "TL", 1000, 0, QStringLiteral("Aidat"), "Mart aidatı");
        // Two rows without a type, one NULL and one empty string; the type report is expected to
        // group them as the same empty type.
        movement("2024-03-10", "TL", 40, 0, QVariant(), "Türsüz");
        movement("2024-03-11", "TL", 60, 0, QStringLiteral(""), "Boş türlü");

        // Screens are registered before any window is looked up below. The two list calls then
        // refill the method and currency lists, so "Hepsi" and "TL" can be chosen.
        m_app->registerSessionScreens();
        registerReferenceScreens(*m_app);
        registerBookScreens(*m_app);
        registerCashReportScreens(*m_app);
        OdemeSekliAyarla(*m_app);
        ParaBirimiAyarla(*m_app);
        m_reports.clear();
        CashTwoDateTableWindow *table = cashTwoDateTableWindow(*m_app);
        QVERIFY(table);
        // Replaces the real output, so previews land in m_reports instead of being shown.
        table->outputs().setPresenter([this](const Report &r) { m_reports << r; });
        CashTypeReportWindow *types = cashTypeReportWindow(*m_app);
        QVERIFY(types);
        types->outputs().setPresenter([this](const Report &r) { m_reports << r; });
    }

    void cleanup()
    {
        // Read before the reset, because the reset destroys the prompt. The check comes after it
        // so the program is torn down even when the check fails.
        const QString problems = m_program->promptProblems();
        m_program.reset();
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
    }

    void tableThroughTheDialog()
    {
        // In March the TL totals are 1000 + 40 + 60 = 1.100,00 in and 250,25 out, so net is
        // 849,75. The closing is the opening 1.500,50 plus 849,75, which gives 2.350,25.
        QVERIFY(runDialog(CashTwoDateTableWindow::kTag, QStringLiteral("TL")));
        CashTwoDateTableWindow *table = cashTwoDateTableWindow(*m_app);
        QVERIFY(table->isVisible());
        QVERIFY(!twoDateDialog(*m_app)->isVisible());
        QCOMPARE(table->windowTitle(), QStringLiteral("Kasa İki Tarih Arası Rapor"));
        QCOMPARE(text(table, "title"),
                 QStringLiteral("01.03.2024 - 31.03.2024 TARİHLERİ ARASI TL KASA HAREKETLERİ"));
        QCOMPARE(text(table, "openingCaption"), QStringLiteral("01.03.2024 GÜN BAŞI KASA MEVCUDU"));
        QCOMPARE(text(table, "opening"), QStringLiteral("1.500,50"));
        QCOMPARE(text(table, "in"), QStringLiteral("1.100,00"));
        QCOMPARE(text(table, "out"), QStringLiteral("250,25"));
        QCOMPARE(text(table, "net"), QStringLiteral("849,75"));
        QCOMPARE(text(table, "closing"), QStringLiteral("2.350,25"));
        QCOMPARE(text(table, "closingDate"), QStringLiteral("( 31.03.2024 )"));

        QTableWidget *grid = table->grid();
        // There are four TL rows in March, sorted by date: the 4th, 9th, 10th and 11th. The
        // February row and the USD row are left out.
        QCOMPARE(grid->rowCount(), 4);
        QCOMPARE(grid->item(0, 2)->text(), QStringLiteral("Deterjan"));
        // Money out only: light blue in dark blue; money in: orange on the normal background.
        QCOMPARE(grid->item(0, 2)->background().color(), QColor(223, 235, 255));
        QCOMPARE(grid->item(0, 2)->foreground().color(), QColor(12, 47, 111));
        QCOMPARE(grid->item(1, 3)->text(), QStringLiteral("1.000,00"));
        QCOMPARE(grid->item(1, 3)->foreground().color(), QColor(230, 98, 19));
        QCOMPARE(grid->item(1, 3)->background().style(), Qt::NoBrush);

        // With "Hepsi" each balance is one figure per currency.
        QVERIFY(runDialog(CashTwoDateTableWindow::kTag, QStringLiteral("Hepsi")));
        // Adds the USD row, making five. USD has no earlier row, so its closing equals its 100,00
        // in.
        QCOMPARE(grid->rowCount(), 5);
        QCOMPARE(text(table, "in"), QStringLiteral("1.100,00 TL\n100,00 USD"));
        QCOMPARE(text(table, "closing"), QStringLiteral("2.350,25 TL\n100,00 USD"));
    }

    void tableOpensMovementsAndPreparesAgain()
    {
        // Row 1 is the 9 March payment, as the check on the day below confirms.
        QVERIFY(runDialog(CashTwoDateTableWindow::kTag, QStringLiteral("TL")));
        CashTwoDateTableWindow *table = cashTwoDateTableWindow(*m_app);
        QList<CashEntryOpening> opened;
        table->openEntry = [&](const CashEntryOpening &o) { opened << o; };
        doubleClick(table->grid(), 1);
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.first().nid, table->movements().rows.at(1).nid);
        QVERIFY(opened.first().nid > 0);
        QVERIFY(opened.first().fromTwoDateTable);
        QCOMPARE(opened.first().day, QDate(2024, 3, 9));
        // The menu action opens whichever row is current, here row 0.
        table->grid()->setCurrentCell(0, 0);
        trigger(table->grid(), QStringLiteral("İşlemi Düzeltt"));
        QCOMPARE(opened.size(), 2);
        QCOMPARE(opened.last().nid, table->movements().rows.at(0).nid);

        // A save made from here runs the table again with the dialog's values.
        movement("2024-03-20", "TL", 5, 0, QStringLiteral("Aidat"), "Yeni");
        // Reruns with the period, currency and method of the last dialog run, so the new 20 March
        // row adds 5 to the in total: 1.105,00.
        table->prepareAgain();
        QCOMPARE(table->grid()->rowCount(), 5);
        QCOMPARE(text(table, "in"), QStringLiteral("1.105,00"));

        bool hidden = false;
        // Closing the window must fire this hook as well as hide the table.
        table->tableHidden = [&] { hidden = true; };
        click(table, QStringLiteral("KAPAT"));
        QVERIFY(!table->isVisible());
        QVERIFY(hidden);
    }

    // Each tag sends the dialog to a preview. With "Hepsi" no currency name appears in the title,
    // unlike the TL title checked in the table.
    void dialogPreviews_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("title");
        QTest::newRow("ikitariharasi")
            << "ikitariharasi"
            << "01.03.2024 - 31.03.2024 TARİHLERİ ARASI KASA HAREKETLERİ";
        QTest::newRow("ikitariharasidetay")
            << "ikitariharasidetay"
            << "01.03.2024 - 31.03.2024 TARİHLERİ ARASI DETAY KASA HAREKETLERİ";
        QTest::newRow("islemturu") << "islemturu"
                                   << "01.03.2024 - 31.03.2024 TARİHLERİ ARASI İŞLEM TÜRLERİNE "
                                      "GÖRE KASA TOPLAMLARI";
        QTest::newRow("guntoplamlari")
            << "guntoplamlari"
            << "01.03.2024 - 31.03.2024 TARİHLERİ ARASI GÜNLÜK KASA TOPLAMLARI";
    }
    void dialogPreviews()
    {
        QFETCH(QString, tag);
        QFETCH(QString, title);
        // Exactly one report is expected, so each tag must produce a single preview and nothing
        // else.
        QVERIFY(runDialog(tag, QStringLiteral("Hepsi")));
        QCOMPARE(m_reports.size(), 1);
        QCOMPARE(m_reports.first().text(QStringLiteral("Title")), title);
        QCOMPARE(m_reports.first().text(QStringLiteral("SiteName")),
                 QStringLiteral("Deneme Sitesi"));
    }

    void typeReportAndCurrency()
    {
        // The window opens with "Hepsi" already chosen, so the first preparation covers every
        // currency.
        CashTypeReportWindow *window = cashTypeReportWindow(*m_app);
        QCOMPARE(window->windowTitle(), QStringLiteral("Günlük Kasa İşlem Türü Raporlama"));
        QCOMPARE(window->currencyList()->currentText(), QStringLiteral("Hepsi"));
        window->setPeriod(QDate(2024, 3, 1), QDate(2024, 3, 31));
        window->show();
        click(window, QStringLiteral("Raporu Hazırla"));
        QTableWidget *collections = window->grid(CashSide::Collections);
        // Rows are the empty type, holding 40 + 60 = 100,00 in row 0, then Aidat. Filtering on TL
        // drops to two rows, so one of the three comes from the USD row alone.
        QCOMPARE(collections->rowCount(), 3);
        QCOMPARE(collections->item(0, 0)->text(), QString());
        QCOMPARE(collections->item(0, 1)->text(), QStringLiteral("100,00"));
        QCOMPARE(window->result(QStringLiteral("Dönem Tahsilat Tutarı"))->text(),
                 QStringLiteral("1.100,00 TL\n100,00 USD"));
        // The period balance is in minus out, without the opening balance: 1.100,00 − 250,25 =
        // 849,75 TL.
        QCOMPARE(window->result(QStringLiteral("Dönem Kasa Bakiye"))->text(),
                 QStringLiteral("849,75 TL\n100,00 USD"));

        // Choosing a currency prepares the report again at once.
        QComboBox *currency = window->currencyList();
        const int tl = currency->findText(QStringLiteral("TL"));
        QVERIFY(tl >= 0);
        currency->setCurrentIndex(tl);
        // The signal is emitted by hand because setCurrentIndex alone does not emit activated; the
        // report must be prepared again from that signal alone.
        emit currency->activated(tl);
        QCOMPARE(collections->rowCount(), 2);
        QCOMPARE(window->result(QStringLiteral("Dönem Tahsilat Tutarı"))->text(),
                 QStringLiteral("1.100,00"));
        QCOMPARE(window->result(QStringLiteral("Dönem Ödeme Tutarı"))->text(),
                 QStringLiteral("250,25"));

        // The detail of the empty type holds the NULL and the empty one.
        collections->setCurrentCell(0, 0);
        click(window, QStringLiteral("Tahsilat Detay"));
        CashTypeDetailWindow *detail = cashTypeDetailWindow(*m_app, CashSide::Collections);
        QVERIFY(detail->isVisible());
        QCOMPARE(detail->windowTitle(), QStringLiteral("Tahsilat Detay"));
        // The empty type's detail lists both the NULL row and the empty-string row, with a total
        // of 40 + 60 = 100,00.
        QCOMPARE(detail->grid()->rowCount(), 2);
        QCOMPARE(detail->totalLabel()->text(), QStringLiteral("Toplam Tutar: 100,00"));
        QCOMPARE(detail->periodLabel()->text(),
                 QStringLiteral("Rapor Tarihi: 1/3/2024 - 31/3/2024"));

        // The print choices: a summary and the payment detail.
        window->printChoice()->setCurrentIndex(int(CashTypePrint::CollectionsSummary));
        // The summary print and the payment detail print are each expected to present one report.
        // The detail of row 0, the only payment type (Temizlik), carries the type name in its
        // Period field.
        click(window, QStringLiteral("Yazdır"));
        window->grid(CashSide::Payments)->setCurrentCell(0, 0);
        trigger(window->grid(CashSide::Payments), QStringLiteral("Detay Yazdır"));
        QCOMPARE(m_reports.size(), 2);
        QCOMPARE(m_reports.at(0).text(QStringLiteral("Title")), QStringLiteral("TAHSİLATLAR"));
        QCOMPARE(m_reports.at(1).text(QStringLiteral("Title")), QStringLiteral("YAPILAN ÖDEMELER"));
        QCOMPARE(m_reports.at(1).text(QStringLiteral("Period")), QStringLiteral("Temizlik"));

        // Closing the detail clears its labels back to their empty forms, so a later opening
        // cannot show stale totals.
        click(detail, QStringLiteral("Kapat"));
        QVERIFY(!detail->isVisible());
        QCOMPARE(detail->totalLabel()->text(), QStringLiteral("Toplam Tutar: 0.00"));
        QCOMPARE(detail->periodLabel()->text(), QStringLiteral("Rapor Tarihi:"));
    }

    // The detail's delete asks first, then removes the movement with its ledger movement.
    void detailDeleteTakesLinkedLedgerMovement()
    {
        // A ledger row that the cash row below links to through aidat_id, so deleting the cash row
        // must also remove it.
        const qint64 cid = insert(db(), QStringLiteral("sicilcarihar"),
                                  {{QStringLiteral("sicil_kodu"), 1},
                                   {QStringLiteral("alacak"), 75.0},
                                   {QStringLiteral("islem_tarihi"), QDate(2024, 3, 15)}});
        const qint64 nid =
            movement("2024-03-15", "TL", 75, 0, QStringLiteral("Bağış"), "Bağış", cid);
        CashTypeReportWindow *window = cashTypeReportWindow(*m_app);
        window->setPeriod(QDate(2024, 3, 1), QDate(2024, 3, 31));
        QVERIFY(window->prepare());
        QTableWidget *collections = window->grid(CashSide::Collections);
        // Selects the Bağış row by its name, because its position depends on how the report sorts
        // the types.
        for (int r = 0; r < collections->rowCount(); ++r)
            if (collections->item(r, 0)->text() == QStringLiteral("Bağış"))
                collections->setCurrentCell(r, 0);
        QVERIFY(window->showDetail(CashSide::Collections));
        CashTypeDetailWindow *detail = cashTypeDetailWindow(*m_app, CashSide::Collections);
        QCOMPARE(detail->rows().size(), 1);
        int changed = 0;
        detail->cashChanged = [&] { ++changed; };

        // Answering No must leave the detail row in place and fire no change notice.
        m_prompt->enqueue(Answer::No, cashDeleteQuestion());
        trigger(detail->grid(), QStringLiteral("Kaydı Sil"));
        QCOMPARE(detail->rows().size(), 1);
        QCOMPARE(changed, 0);

        // Answering Yes removes the cash row and its linked ledger row from storage and fires
        // cashChanged exactly once.
        m_prompt->enqueue(Answer::Yes, cashDeleteQuestion());
        trigger(detail->grid(), QStringLiteral("Kaydı Sil"));
        QCOMPARE(m_prompt->lastShown()->caption, QStringLiteral("Tolvek Dalvira"));
        QCOMPARE(detail->rows().size(), 0);
        QCOMPARE(changed, 1);
        QVERIFY(test::storedRow(db(), QStringLiteral("kasa.nakit"), QStringLiteral("nid"), nid)
                    .isEmpty());
        QVERIFY(test::storedRow(db(), QStringLiteral("sicilcarihar"), QStringLiteral("cid"), cid)
                    .isEmpty());
    }

    void openForYear()
    {
        // Opening this way sets the period to the whole of the current year, both in the date
        // fields and in the report's own state.
        openCashTypeReport(*m_app);
        CashTypeReportWindow *window = cashTypeReportWindow(*m_app);
        QVERIFY(window->isVisible());
        const int year = QDate::currentDate().year();
        QCOMPARE(window->firstField()->date(), QDate(year, 1, 1));
        QCOMPARE(window->lastField()->date(), QDate(year, 12, 31));
        QCOMPARE(window->report().from, QDate(year, 1, 1));
    }
};

QTEST_MAIN(CashReportScreensTest)
#include "tst_cashreportscreens.moc"
