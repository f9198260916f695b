// The bank list screens driven as the user drives them: a bank's file read through the import
// screen into the review list, the row check with its owner-or-resident question, posting with
// the summary and the confirmations, a second import of the same file, and a saved list loaded
// back and deleted.
#include "ScreenTestProgram.h"
#include "TestSupport.h"
#include "bank/BankImportWindow.h"
#include "bank/BankListWindow.h"
#include "bank/BankPostingSummaryDialog.h"
#include "bank/BankScreens.h"
#include "book/ReferenceScreens.h"
#include "cash/MethodLists.h"
#include "common/DateEdit.h"
#include "common/HelpWindow.h"
#include "common/ScriptedPrompt.h"
#include "common/TextHelpers.h"
#include "flats/FlatListScreens.h"
#include "flats/FlatListWindow.h"
#include "flats/FlatRegister.h"
#include "session/AppContext.h"
#include "session/MainMenu.h"
#include "spreadsheet/SheetViewModel.h"
#include "storage/Sql.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTableView>
#include <QTableWidget>
#include <QTextBrowser>
#include <QtTest>

using namespace dalvira;
using G = BankReviewGrid;

namespace {

void saveFlat(const QSqlDatabase &db, int number, const QString &owner, const QString &resident)
{
    const QStringList o = owner.split(QLatin1Char(' '));
    const QStringList r = resident.split(QLatin1Char(' '));
    FlatRecord flat;
    flat.set("sicil_kodu", number);
    flat.set("adi", o.at(0));
    flat.set("soyadi", o.at(1));
    flat.set("oturan_adi", r.at(0));
    flat.set("oturan_soyadi", r.at(1));
    flat.set("blok", QStringLiteral("B"));
    flat.set("dairesi", QString::number(number));
    flat.set("dis_kapi_numarasi", QStringLiteral("5"));
    QVERIFY(FlatRegister(db).save(flat));
}

// What a screenshot run keeps: set BANK_SCREENSHOTS to a folder to look at the screens.
void screenshot(QWidget *w, const QString &name)
{
    const QString folder = qEnvironmentVariable("BANK_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    if (!qobject_cast<QDialog *>(w))
        w->resize(1366, 740);
    w->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

} // namespace

class BankScreensTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void importThroughScreen();
    void missingColumnsBuildNothing();
    void rowCheckAsksOwnerOrResident();
    void postingWithSummaryAndDuplicates();
    void savedListLoadedAndDeleted();
    void keptLinesComeBackAsRemainder();
    void flatPickedOnDoubleClick();
    void menuOpensAndLeavingTheSiteDrops();
    void summaryDialogListsDuplicates();

private:
    BankImportWindow *importer() const { return bankImportWindow(*m_app); }
    BankListWindow *list() const { return bankListWindow(*m_app); }
    int count(const QString &sql, const QVariantList &params = {}) const
    {
        return scalar(m_app->storage().ana(), sql, params).toInt();
    }
    // The fixture read and built by description search: columns "Tarih" 1, "Açıklama" 2,
    // "Tutar" 3, rows 3 to 6.
    void importFixture();
    // "Kayıtlara Aktar" on a list dated 31.03.2024 with the type "Aidat"; confirm answers the
    // summary.
    bool post(std::optional<bool> confirm);

    std::unique_ptr<test::ScreenTestProgram> m_program;
    ScriptedPrompt *m_prompt = nullptr;
    AppContext *m_app = nullptr;
    QList<BankPostingSummary> m_summaries;
};

void BankScreensTest::init()
{
    m_program = std::make_unique<test::ScreenTestProgram>();
    const QString failed = m_program->start();
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    m_app = &m_program->app();
    m_prompt = &m_program->prompt();

    const QSqlDatabase db = m_app->storage().ana();
    insert(db, QStringLiteral("gelirtur"), {{"kodu", "01"}, {"adi", QStringLiteral("Aidat")}});
    saveFlat(db, 12, QStringLiteral("Ayşe Işık"), QStringLiteral("Ömer Çelik"));
    saveFlat(db, 7, QStringLiteral("Ali Can"), QStringLiteral("Ali Can"));

    registerReferenceScreens(*m_app);
    registerFlatListScreens(*m_app);
    registerBankScreens(*m_app);
    OdemeSekliAyarla(*m_app);
    ParaBirimiAyarla(*m_app);
    QVERIFY(importer() && list());
    m_summaries.clear();
}

void BankScreensTest::cleanup()
{
    const QString problems = m_program->promptProblems();
    m_program.reset();
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

void BankScreensTest::importFixture()
{
    openBankImport(*m_app);
    BankImportWindow *w = importer();
    w->chooseFile = [] { return test::fixturePath(QStringLiteral("bank_statement.xlsx")); };
    QTest::mouseClick(w->button(QStringLiteral("Excel Dosyası Aç")), Qt::LeftButton);
    const QStringList values{"", "2", "3", "", "1", "", "", "3", "6"};
    for (int i = 0; i < values.size(); ++i)
        w->field(i)->setText(values.at(i));
    w->modeButton(0)->setChecked(true);
    w->amountInOneBox()->setChecked(true); // the bank signs its amounts in one column
    QTest::mouseClick(w->button(QStringLiteral("Aktarma Tablosu Oluştur")), Qt::LeftButton);
}

bool BankScreensTest::post(std::optional<bool> confirm)
{
    BankListWindow *w = list();
    w->dateField()->setDate(QDate(2024, 3, 31));
    w->descriptionField()->setText(QStringLiteral("Mart ekstresi"));
    w->typeList()->setCurrentText(QStringLiteral("Aidat"));
    m_prompt->enqueue(Answer::Yes, QStringLiteral("İşlem türü tüm hareketlere"));
    if (!w->applyType())
        return false;
    w->confirmPosting = [this, confirm](const BankPostingSummary &summary,
                                        const QList<BankListLine> &) {
        m_summaries << summary;
        return confirm;
    };
    if (confirm)
        m_prompt->enqueue(Answer::Yes, BankListStore::postQuestion());
    return w->post();
}

void BankScreensTest::importThroughScreen()
{
    importFixture();
    BankImportWindow *w = importer();
    QCOMPARE(w->windowTitle(),
             QStringLiteral("Tolvek Dalvira Programı Excelden Aidat Banka Ödeme Listesi Aktarma"));
    // The sheet as the file holds it, under the numbering row and beside the numbering column.
    const SheetViewModel *sheet = w->sheetModel();
    QCOMPARE(sheet->index(0, 3).data().toString(), QStringLiteral("3"));
    QCOMPARE(sheet->index(3, 0).data().toString(), QStringLiteral("3"));
    QCOMPARE(sheet->index(3, 2).data().toString(), QStringLiteral("HAVALE AYŞE IŞIK MART AİDAT"));
    QCOMPARE(sheet->index(3, 1).data().toString(), QStringLiteral("05.03.2024"));
    QCOMPARE(sheet->index(0, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(136, 236, 176));
    screenshot(w, QStringLiteral("bank-import"));

    // The text search turns the one-column name on, and the settings are saved with it.
    QVERIFY(w->nameInOneBox()->isChecked());
    QSettings ini(QDir(m_program->path()).filePath(QStringLiteral("BankaAyar.ini")),
                  QSettings::IniFormat);
    QCOMPARE(ini.value(QStringLiteral("ExcelAyar/aciklama")).toString(), QStringLiteral("2"));
    QCOMPARE(ini.value(QStringLiteral("ExcelAyar/adsoyadCheck")).toString(), QStringLiteral("1"));

    BankListWindow *l = list();
    QVERIFY(l->isVisible());
    QCOMPARE(l->windowTitle(),
             QStringLiteral("Tolvek Dalvira Programı Excelden Aktarılacak Liste"));
    const QList<BankListLine> lines = l->grid().lines();
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines.at(0).flatNumber, QStringLiteral("12"));
    QCOMPARE(lines.at(0).name, QStringLiteral("Ayşe Işık"));
    QCOMPARE(lines.at(0).date, QStringLiteral("05.03.2024"));
    QCOMPARE(lines.at(0).incomeAmount(), Money::fromDouble(1500));
    QCOMPARE(lines.at(1).flatNumber, QStringLiteral("7"));
    QCOMPARE(lines.at(2).flatNumber, QString());
    QCOMPARE(lines.at(2).expense, QStringLiteral("12,5"));
    QCOMPARE(lines.at(2).expenseAmount(), Money::fromDouble(12.5));
    QCOMPARE(lines.at(3).name, QStringLiteral("EFT KİMSE YOK"));
    QCOMPARE(l->currentRow(), 0);
    QCOMPARE(l->currentColumn(), int(G::FlatNumberColumn));
    QVERIFY(l->reviewView()->isColumnHidden(G::FlatRecordColumn));
    QVERIFY(!l->reviewView()->isColumnHidden(G::TypeColumn));

    // A settings file read at the first opening of a run: a fresh screen shows what was saved.
    BankImportSettings saved =
        loadBankImportSettings(QDir(m_program->path()).filePath(QStringLiteral("BankaAyar.ini")));
    QCOMPARE(saved.lastRow, 6);
    QVERIFY(saved.nameInOneColumn);
}

void BankScreensTest::missingColumnsBuildNothing()
{
    importFixture();
    BankImportWindow *w = importer();
    QCOMPARE(list()->grid().lines().size(), 4);
    // No description and no name column: the text search cannot run, the list stays empty.
    w->field(1)->clear();
    m_prompt->clear();
    QVERIFY(!w->build());
    QVERIFY(m_prompt->lastShown());
    QCOMPARE(m_prompt->lastText(), bankMissingDescriptionMessage());
    QVERIFY(list()->grid().lines().isEmpty());
}

void BankScreensTest::rowCheckAsksOwnerOrResident()
{
    openBankList(*m_app);
    BankListWindow *w = list();
    w->dateField()->setDate(QDate(2024, 3, 31));
    QAbstractItemModel *model = w->reviewView()->model();
    auto typeInto = [&](int row, int column, const QString &text) {
        w->setCurrentCell(row, column);
        QVERIFY(model->setData(model->index(row, column), text));
    };

    // A number whose holders differ and a name that is neither: the user is asked on arriving
    // in the name, No is the resident.
    typeInto(0, G::FlatNumberColumn, QStringLiteral("12"));
    m_prompt->enqueue(Answer::No, QStringLiteral("Daire Sahibi Ayşe Işık adına işlem yapılacaksa"));
    w->setCurrentCell(0, G::NameColumn);
    QCOMPARE(m_prompt->pendingAnswers(), 0);
    QCOMPARE(w->grid().cell(0, G::NameColumn), QStringLiteral("Ömer Çelik"));
    QCOMPARE(w->grid().cell(0, G::BlockColumn), QStringLiteral("B"));
    QVERIFY(w->grid().line(0).hid > 0);

    // A date without its year takes the list's; "Gelir" regrouped once the row is checked.
    typeInto(0, G::DateColumn, QStringLiteral("05.03.    "));
    typeInto(0, G::IncomeColumn, QStringLiteral("1500"));
    w->setCurrentCell(1, G::FlatNumberColumn);
    QCOMPARE(w->grid().cell(0, G::DateColumn), QStringLiteral("05.03.2024"));
    QCOMPARE(w->grid().cell(0, G::IncomeColumn), QStringLiteral("1.500,00"));

    // A number not in the register; no question.
    typeInto(1, G::FlatNumberColumn, QStringLiteral("99"));
    w->setCurrentCell(1, G::NameColumn);
    QCOMPARE(w->grid().cell(1, G::NameColumn), QStringLiteral("BULUNAMADI"));

    // A day that is not in the calendar is refused with its message.
    typeInto(1, G::DateColumn, QStringLiteral("30.02.2024"));
    m_prompt->clear();
    w->setCurrentCell(2, G::FlatNumberColumn);
    QCOMPARE(m_prompt->lastText(), QStringLiteral("30.02.2024 Tarih Girişiniz doğru değil."));
    QCOMPARE(w->grid().cell(1, G::DateColumn), QString());

    // Enter walks the entered columns and wraps to "Kayıt No" of the next row.
    w->setCurrentCell(2, G::DescriptionColumn);
    QTest::keyClick(w->reviewView(), Qt::Key_Return);
    QCOMPARE(w->currentColumn(), int(G::TypeColumn));
    QApplication::processEvents();
    w->setCurrentCell(2, G::TypeColumn);
    w->reviewView()->setFocus();
    QTest::keyClick(w->reviewView(), Qt::Key_Return);
    QCOMPARE(w->currentRow(), 3);
    QCOMPARE(w->currentColumn(), int(G::FlatNumberColumn));

    // F5 on the first row writes the list date.
    w->setCurrentCell(2, G::DateColumn);
    w->copyFromAbove(G::Copy::Date);
    QCOMPARE(w->grid().cell(2, G::DateColumn), QString());
    screenshot(w, QStringLiteral("bank-list-typed"));
}

void BankScreensTest::postingWithSummaryAndDuplicates()
{
    importFixture();
    QVERIFY(post(false));
    QCOMPARE(m_summaries.size(), 1);
    const BankPostingSummary &first = m_summaries.first();
    QCOMPARE(first.ledgerLines, 2);
    QCOMPARE(first.bookOnlyLines, 2);
    QVERIFY(first.duplicates.isEmpty());
    QVERIFY(BankPostingSummaryDialog::summaryLines(first)
                .join(QLatin1Char('\n'))
                .contains(QStringLiteral("Üye cari hesaplarına işlenecek satır: 2")));

    BankListWindow *w = list();
    const qint64 bid = qint64(parseDigits(w->listField()->text()));
    QVERIFY(bid > 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM sicilcarihar WHERE bankaid = ?"), {bid}),
             2);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM isletgelir WHERE bankaid = ?"), {bid}), 3);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM isletgider WHERE bankaid = ?"), {bid}), 1);
    // The references went back into the rows.
    QVERIFY(w->grid().line(0).movement > 0);
    QCOMPARE(w->grid().cell(0, G::ListColumn), QString::number(bid));
    QCOMPARE(w->savedLists().size(), 1);
    QCOMPARE(w->savedView()->item(0, 0)->text(), QString::number(bid));
    screenshot(w, QStringLiteral("bank-list-posted"));

    // The same file again: every line looks posted; left out, nothing is written.
    importFixture();
    QVERIFY(post(false));
    QCOMPARE(m_summaries.size(), 2);
    QCOMPARE(m_summaries.last().duplicates.size(), 4);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM sicilcarihar WHERE bankaid > 0")), 2);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM isletgelir WHERE bankaid > 0")), 3);

    // Stopped at the summary: nothing written, not even the list.
    importFixture();
    const int lists = count(QStringLiteral("SELECT COUNT(*) FROM bankaaktar"));
    QVERIFY(!post(std::nullopt));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM bankaaktar")), lists);
}

void BankScreensTest::savedListLoadedAndDeleted()
{
    importFixture();
    QVERIFY(post(false));
    BankListWindow *w = list();
    const qint64 bid = qint64(parseDigits(w->listField()->text()));

    m_prompt->enqueue(Answer::Yes, BankListWindow::newListQuestion());
    QVERIFY(w->newList());
    QVERIFY(w->grid().lines().isEmpty());
    QVERIFY(w->listField()->text().isEmpty());

    w->selectSavedList(0);
    QVERIFY(w->loadPosted());
    QCOMPARE(w->listField()->text(), QString::number(bid));
    QCOMPARE(w->descriptionField()->text(), QStringLiteral("Mart ekstresi"));
    QCOMPARE(w->grid().lines().size(), 4);

    // "Satır Sil" of a posted line removes its records and brings the list back.
    w->setCurrentCell(0, G::FlatNumberColumn);
    m_prompt->enqueue(Answer::Yes, BankListStore::deleteLineQuestion(1));
    QVERIFY(w->deleteRow());
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM sicilcarihar WHERE bankaid = ?"), {bid}),
             1);
    QCOMPARE(w->grid().lines().size(), 3);

    m_prompt->enqueue(Answer::Yes, QStringLiteral("banka işlem kaydını silmek"));
    QVERIFY(w->deleteList());
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM sicilcarihar WHERE bankaid = ?"), {bid}),
             0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM isletgelir WHERE bankaid = ?"), {bid}), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM isletgider WHERE bankaid = ?"), {bid}), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM bankaaktar")), 0);
    QVERIFY(w->savedLists().isEmpty());
    QVERIFY(w->listField()->text().isEmpty());
}

void BankScreensTest::keptLinesComeBackAsRemainder()
{
    // Posted without book records: the ledger gets its movements, the income lines are kept.
    importFixture();
    BankListWindow *w = list();
    w->bookChoice()->setCurrentText(BankListWindow::kNoBookRecords);
    QVERIFY(post(false));
    const qint64 bid = qint64(parseDigits(w->listField()->text()));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM sicilcarihar WHERE bankaid = ?"), {bid}),
             2);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM bulunmayan WHERE bankaid = ?"), {bid}), 3);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM isletgelir WHERE bankaid = ?"), {bid}), 0);

    // The remainder on the screen, posted with book records: the book lines only.
    w->selectSavedList(0);
    QVERIFY(w->loadRemainder());
    QVERIFY(w->remainderOnScreen());
    QCOMPARE(w->bookChoice()->currentText(), BankListWindow::kBookRecords);
    QCOMPARE(w->grid().lines().size(), 3);
    QVERIFY(post(false));
    QVERIFY(m_summaries.last().duplicates.isEmpty());
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM sicilcarihar WHERE bankaid = ?"), {bid}),
             2);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM bulunmayan WHERE bankaid = ?"), {bid}), 0);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM isletgelir WHERE bankaid = ?"), {bid}), 3);
}

void BankScreensTest::flatPickedOnDoubleClick()
{
    openBankList(*m_app);
    BankListWindow *w = list();
    w->setCurrentCell(1, G::NameColumn);
    QTableView *view = w->reviewView();
    const QRect cell = view->visualRect(view->model()->index(1, G::NameColumn));
    // A double click as the mouse gives it: the first click, then the second.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    FlatListWindow *flats = flatListWindow(*m_app);
    QVERIFY(flats->isVisible());
    QCOMPARE(m_app->session().flatPickerCaller, BankListWindow::kPickTag);

    // Flat 12: owner and resident differ, the user says Yes for the owner.
    const QAbstractItemModel *model = flats->grid()->model();
    int at = -1;
    for (int r = 0; r < model->rowCount() && at < 0; ++r)
        for (int c = 0; c < model->columnCount(); ++c)
            if (model->index(r, c).data().toString() == QLatin1String("12"))
                at = r;
    QVERIFY(at >= 0);
    flats->setCurrentRow(at);
    m_prompt->enqueue(Answer::Yes, QStringLiteral("Daire Sahibi Ayşe Işık"));
    flats->pick(FlatPickMode::CurrentHolders);
    QVERIFY(!flats->isVisible());
    const BankListLine line = w->grid().line(1);
    QCOMPARE(line.flatNumber, QStringLiteral("12"));
    QCOMPARE(line.name, QStringLiteral("Ayşe Işık"));
    QCOMPARE(line.block, QStringLiteral("B"));
    QCOMPARE(line.outerDoor, QStringLiteral("5"));
    QVERIFY(line.hid > 0);
}

void BankScreensTest::menuOpensAndLeavingTheSiteDrops()
{
    // Both menu commands are live; the large button follows the list screen's command.
    m_app->registerSessionScreens();
    auto *menu = m_app->screens().screen<MainMenu>(AppContext::kMainMenu);
    QVERIFY(menu);
    QPushButton *large = menu->bigButton(QStringLiteral("Excel/Banka Aktarılmış Listeler"));
    QVERIFY(large && large->isEnabled());
    QCOMPARE(large->text(), QStringLiteral("VERİ AKTARMA(Excel'den)"));
    large->click();
    QVERIFY(list()->isVisible());
    QVERIFY(menu->runCommand(QStringLiteral("Excel/Banka Listesi Aktar")));
    QVERIFY(importer()->isVisible());

    // Each screen's help topic.
    QTest::mouseClick(list()->button(QStringLiteral("YARDIM")), Qt::LeftButton);
    QVERIFY(m_app->help()->textArea()->toPlainText().contains(
        QStringLiteral("Excelden Aktarılacak Liste")));
    QTest::mouseClick(importer()->button(QStringLiteral("YARDIM")), Qt::LeftButton);
    QVERIFY(m_app->help()->textArea()->toPlainText().contains(
        QStringLiteral("Excelden Banka Ödeme Listesi Aktarma")));

    // "Excel'den Veri Al" opens the import screen from the list.
    importer()->hide();
    QTest::mouseClick(list()->button(QStringLiteral("Excel'den Veri Al")), Qt::LeftButton);
    QVERIFY(importer()->isVisible());

    // Imported lines not posted: leaving the site asks, and Yes lets them go.
    importFixture();
    QCOMPARE(list()->grid().lines().size(), 4);
    m_prompt->enqueue(Answer::Yes, BankListWindow::dropUnsavedQuestion());
    QVERIFY(m_app->leaveSiteScreens());
    QVERIFY(!list()->isVisible());
    QVERIFY(list()->grid().lines().isEmpty());
}

void BankScreensTest::summaryDialogListsDuplicates()
{
    BankPostingSummary summary;
    summary.perCurrency[QStringLiteral("TL")] = {3, Money::fromDouble(2250.5),
                                                 Money::fromDouble(12.5)};
    summary.ledgerLines = 2;
    summary.bookOnlyLines = 1;
    summary.duplicates = {1};
    QList<BankListLine> lines(3);
    lines[1].flatNumber = QStringLiteral("7");
    lines[1].name = QStringLiteral("Ali Can");
    lines[1].date = QStringLiteral("06.03.2024");
    lines[1].income = QStringLiteral("750,5");

    BankPostingSummaryDialog dialog(summary, lines);
    const QString text = dialog.summaryLabel()->text();
    QVERIFY2(text.contains(QStringLiteral("TL: 3 satır, Gelir 2.250,50, Gider 12,50")),
             qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Daha önce aktarılmış görünen satır: 1")));
    // The duplicate by its row number, with its amount; left out unless ticked.
    QCOMPARE(dialog.duplicatesView()->rowCount(), 1);
    QCOMPARE(dialog.duplicatesView()->item(0, 0)->text(), QStringLiteral("2"));
    QCOMPARE(dialog.duplicatesView()->item(0, 4)->text(), QStringLiteral("750,50"));
    QVERIFY(!dialog.postDuplicates());
    dialog.duplicatesBox()->setChecked(true);
    QVERIFY(dialog.postDuplicates());
    screenshot(&dialog, QStringLiteral("bank-summary"));
}

QTEST_MAIN(BankScreensTest)
#include "tst_bankscreens.moc"
