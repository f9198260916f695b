// The spreadsheet debit/credit import screen: opened from the batch sheet, a file read into the
// sheet view and sent to the batch sheet, which checks every line (with its owner-or-resident
// question) and saves it; a missing column or the user's No changes nothing; a sheet cut at the
// row cap says so.
#include "ScreenTestProgram.h"
#include "TestSupport.h"
#include "book/ReferenceScreens.h"
#include "common/DateEdit.h"
#include "common/ScriptedPrompt.h"
#include "flats/FlatListScreens.h"
#include "ledger/batch/BatchSheetImportWindow.h"
#include "ledger/batch/BatchSheetModel.h"
#include "ledger/batch/BatchSheetScreens.h"
#include "ledger/batch/BatchSheetWindow.h"
#include "ledger/batch/SheetRowCheck.h"
#include "session/AppContext.h"
#include "spreadsheet/SheetViewModel.h"
#include "storage/Sql.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QFile>
#include <QFont>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace dalvira;
using Mode = SheetImportSettings::Mode;

// Qt Test runs each private slot as a test, calling init before it and cleanup after it, so every
// test starts from a freshly started program with the same fixture rows and an open batch sheet.
class BatchSheetImportWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensFromTheBatchSheet();
    void importedFileIsCheckedAndSaved_data();
    void importedFileIsCheckedAndSaved();
    void nothingChangesWithoutTheUsersWord();
    void sheetCutAtTheRowCapSaysSo();

private:
    // Looked up again on each call rather than cached, so a test always reaches the window that
    // the current program holds.
    BatchSheetWindow *batch() { return batchSheetWindow(*m_app); }
    BatchSheetImportWindow *importer()
    {
        // Found by its screen name; the tests check the result only after the import screen has
        // been opened.
        return m_app->screens().screen<BatchSheetImportWindow>(BatchSheetImportWindow::kScreenName);
    }
    // The fixture rows are written to this database, and the saved movements are read back from
    // it.
    QSqlDatabase db() { return m_app->storage().ana(); }
    // Reads the display text of one batch sheet cell, so comparisons use the formatted text such
    // as "1.250,50" rather than the stored number.
    QString line(int row, int column)
    {
        return batch()->model()->index(row, column).data().toString();
    }
    // A QVERIFY2 failure inside this void helper only returns from the helper, and the caption is
    // given as the failure message, so a caption with no field is reported by name.
    void setField(const QString &caption, const QString &text)
    {
        QLineEdit *field = importer()->field(caption);
        QVERIFY2(field, qPrintable(caption));
        field->setText(text);
    }
    // The fixture's columns: number, name, date, signed amount, description; rows 1 to 9.
    void mapFixtureColumns();

    // Owns the whole program; m_prompt and m_app point into it and are only valid between init and
    // cleanup.
    std::unique_ptr<test::ScreenTestProgram> m_program;
    ScriptedPrompt *m_prompt = nullptr;
    AppContext *m_app = nullptr;
};

void BatchSheetImportWindowTest::init()
{
    m_program = std::make_unique<test::ScreenTestProgram>();
    // start returns an error text, which is empty when the program came up.
    const QString failed = m_program->start(test::ScreenTestProgram::testSite(), false);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    m_app = &m_program->app();
    m_prompt = &m_program->prompt();
    // Registers the screens before entering the site, so that batchSheetWindow and
    // openBatchSheetImport can find their windows.
    m_app->registerSessionScreens();
    registerReferenceScreens(*m_app);
    registerFlatListScreens(*m_app);
    registerBatchSheetScreens(*m_app);
    QVERIFY(m_app->session().enterSite("S1"));

    // Two types are added; the import test picks index 1 and later expects "Yakıt" both in the
    // type box and in the saved aidat_turu.
    insert(db(), "gelirtur", {{"kodu", "1"}, {"adi", "Aidat"}});
    insert(db(), "gelirtur", {{"kodu", "2"}, {"adi", "Yakıt"}});
    // names.value(i) gives an empty string for a missing entry, so a short or empty list leaves
    // those name columns blank; every flat is in block A with its number as dairesi.
    const auto flat = [this](int number, const QStringList &names) {
        insert(db(), "siciltablo",
               {{"sicil_kodu", number},
                {"adi", names.value(0)},
                {"soyadi", names.value(1)},
                {"oturan_adi", names.value(2)},
                {"oturan_soyadi", names.value(3)},
                {"blok", "A"},
                {"dairesi", QString::number(number)},
                {"dis_kapi_numarasi", "7"}});
    };
    // Flat 1's owner and resident differ; flat 3 has the same person as owner and resident.
    flat(1, {"Ali", "İnce", "Şule", "Ilgaz"});
    // Flat 2 has no names at all, which makes it the vacant flat in the description search.
    flat(2, {});
    flat(3, {"Işıl", "Şahin", "Işıl", "Şahin"});
    // Flat 4 has the same resident as flat 1 but a different owner, so a line for it asks which of
    // the two to use.
    flat(4, {"Can", "Öz", "Şule", "Ilgaz"});
    QVERIFY(batch());
    batch()->open();
}

void BatchSheetImportWindowTest::cleanup()
{
    // The problems are read before reset because the prompt is owned by the program. They are
    // checked afterwards, so the program is torn down even when this check fails.
    const QString problems = m_program->promptProblems();
    m_program.reset();
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

// Column numbers follow the view's numbering, in which the first file column is 1; the end row
// stops the import at row 9.
void BatchSheetImportWindowTest::mapFixtureColumns()
{
    setField(QStringLiteral("Numarası"), QStringLiteral("1"));
    setField(QStringLiteral("Adı"), QStringLiteral("2"));
    setField(QStringLiteral("Tarih"), QStringLiteral("3"));
    setField(QStringLiteral("Borç"), QStringLiteral("4"));
    setField(QStringLiteral("Açıklama"), QStringLiteral("5"));
    setField(QStringLiteral("Bitiş Satırı"), QStringLiteral("9"));
}

void BatchSheetImportWindowTest::opensFromTheBatchSheet()
{
    QPushButton *open = batch()->button(QStringLiteral("EXCELDEN VERİ AL"));
    QVERIFY(open && open->isEnabled());
    QTest::mouseClick(open, Qt::LeftButton);
    QVERIFY(importer());
    QVERIFY(importer()->isVisible());
    QCOMPARE(importer()->windowTitle(),
             QStringLiteral("Tolvek Dalvira Programı Excelden Borç Alacak Aktarma"));

    // The fields take digits only, four for a column and five for a row.
    QLineEdit *number = importer()->field(QStringLiteral("Numarası"));
    QLineEdit *last = importer()->field(QStringLiteral("Bitiş Satırı"));
    QVERIFY(number && last);
    QCOMPARE(number->maxLength(), 4);
    QCOMPARE(last->maxLength(), 5);
    number->clear();
    // The letter is dropped, so "1a2" leaves "12", which shows that the field accepts digits only.
    QTest::keyClicks(number, "1a2");
    QCOMPARE(number->text(), QStringLiteral("12"));
    QVERIFY(importer()->nameInOneColumnBox()->isChecked());
    QVERIFY(importer()->amountInOneColumnBox()->isChecked());
    QVERIFY(importer()->modeButton(Mode::Description)->isChecked());
    QCOMPARE(importer()->modeButton(Mode::NumberFormerResident)->text(),
             QStringLiteral("Üye Numarasından (Eski Oturan) Aktar"));

    // The empty view: 20 rows and 10 columns under their numbers.
    const QAbstractItemModel *view = importer()->sheetView()->model();
    // 20 data rows and 10 data columns, plus row 0 and column 0 for the numbers: index(0, 10) is
    // the header of column 10 and index(20, 0) is the header of row 20.
    QCOMPARE(view->rowCount(), 21);
    QCOMPARE(view->columnCount(), 11);
    QCOMPARE(view->index(0, 10).data().toInt(), 10);
    QCOMPARE(view->index(20, 0).data().toInt(), 20);
    // Only the colours and the bold font are checked here; data rows 1 and 2 have different
    // backgrounds, and both differ from the header row.
    QCOMPARE(view->index(0, 3).data(Qt::BackgroundRole).value<QColor>(), QColor(136, 236, 176));
    QVERIFY(view->index(5, 0).data(Qt::FontRole).value<QFont>().bold());
    QCOMPARE(view->index(1, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(223, 235, 255));
    QCOMPARE(view->index(2, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(249, 255, 225));

    // After KAPAT the window is hidden but is still there, since importer() is called on it again.
    QTest::mouseClick(importer()->button(QStringLiteral("KAPAT")), Qt::LeftButton);
    QVERIFY(!importer()->isVisible());
}

// The same expectations are run for an xlsx file and an ods file holding the same data.
void BatchSheetImportWindowTest::importedFileIsCheckedAndSaved_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("xlsx") << "debitcredit.xlsx";
    QTest::newRow("ods") << "debitcredit.ods";
}

void BatchSheetImportWindowTest::importedFileIsCheckedAndSaved()
{
    QFETCH(QString, file);
    // A sheet left by the interest accrual: its type and currency stay, its accrual mark goes.
    batch()->typeBox()->setCurrentIndex(1);
    batch()->descriptionField()->setText(QStringLiteral("Eski"));
    m_app->session().fromInterestAccrual = true;

    openBatchSheetImport(*m_app);
    // chooseFile is replaced, so the button reads the fixture without opening a file dialog.
    importer()->chooseFile = [file] { return test::fixturePath(file); };
    QTest::mouseClick(importer()->button(QStringLiteral("Excel'den Veri Al")), Qt::LeftButton);
    const QAbstractItemModel *view = importer()->sheetView()->model();
    // Seven rows and five columns, with one more of each empty, under the numbering.
    QCOMPARE(view->rowCount(), 9);
    QCOMPARE(view->columnCount(), 7);
    QCOMPARE(view->index(2, 2).data().toString(), QStringLiteral("Ali İnce"));
    // The amount column is signed: this -250 becomes the 250,00 credit of Işıl Şahin's line, while
    // positive amounts go to the debit column.
    QCOMPARE(view->index(3, 4).data().toString(), QStringLiteral("-250"));

    mapFixtureColumns();
    importer()->modeButton(Mode::Number)->setChecked(true);
    // Flat 4's owner and resident differ and the sheet names neither: the user picks.
    m_prompt->enqueue(Answer::No, QStringLiteral("Daire Sahibi Can Öz adına işlem yapılacaksa"));
    QTest::mouseClick(importer()->button(QStringLiteral("Daire Kayıtlarına Aktar")),
                      Qt::LeftButton);
    // Together these checks show that no other prompt appeared and that the one queued answer was
    // used.
    QVERIFY2(!m_prompt->unexpected(), qPrintable(m_prompt->problems()));
    QCOMPARE(m_prompt->pendingAnswers(), 0);

    QVERIFY(batch()->isVisible());
    // Four filled lines followed by six blank ones make 10 rows in the batch model.
    QCOMPARE(batch()->model()->rowCount(), 10);
    QCOMPARE(batch()->typeBox()->currentText(), QStringLiteral("Yakıt"));
    QCOMPARE(batch()->descriptionField()->text(), QString());
    QCOMPARE(batch()->numberField()->text(), QString());
    QCOMPARE(batch()->dateField()->date(), QDate::currentDate());
    QVERIFY(!m_app->session().fromInterestAccrual);

    using namespace sheetcolumn;
    // Number 99 matches no flat, so its line is kept and marked BULUNAMADI instead of being
    // dropped at import.
    const QList<QStringList> expected = {
        {"1", "Ali İnce", "05.03.2026", "1.250,50", "", "Mart aidatı Ali İnce"},
        {"3", "Işıl Şahin", "06.03.2026", "", "250,00", "Ödeme Işıl Şahin"},
        {"4", "Şule Ilgaz", "08.03.2026", "300,00", "", "Yakıt şule ılgaz"},
        {"99", "BULUNAMADI", "09.03.2026", "", "75,25", "Bilinmeyen ödeme"},
    };
    for (int row = 0; row < expected.size(); ++row) {
        const QStringList cells = {line(row, Number), line(row, Holder), line(row, Date),
                                   line(row, Debit),  line(row, Credit), line(row, Description)};
        QCOMPARE(cells, expected.at(row));
    }
    QCOMPARE(line(0, Block), QStringLiteral("A"));
    QCOMPARE(line(2, Flat), QStringLiteral("4"));
    for (int row = 4; row < 10; ++row)
        QVERIFY(batch()->sheet().lines.at(row).isBlank());
    // The totals still include the unmatched line: debit 1.250,50 + 300,00 = 1.550,50, and credit
    // 250,00 + 75,25 = 325,25.
    QCOMPARE(batch()->debitTotalField()->text(), QStringLiteral("1.550,50"));
    QCOMPARE(batch()->creditTotalField()->text(), QStringLiteral("325,25"));

    // Saved there, the line of the flat that does not exist is left out.
    m_prompt->enqueue(Answer::Yes, BatchSheetWindow::saveQuestion());
    QVERIFY(batch()->save());
    // Ordering by cid gives the lines in the order they were saved: Ali İnce, then Işıl Şahin,
    // then Şule Ilgaz.
    const QList<QVariantList> movements =
        test::readRows(db(), "SELECT sicil_kodu, adi_soyadi, borc, alacak, aidat_turu FROM "
                             "sicilcarihar ORDER BY cid");
    QCOMPARE(movements.size(), 3);
    QCOMPARE(movements.at(1).value(1).toString(), QStringLiteral("Işıl Şahin"));
    QCOMPARE(movements.at(1).value(3).toDouble(), 250.0);
    QCOMPARE(movements.at(2).value(1).toString(), QStringLiteral("Şule Ilgaz"));
    QCOMPARE(movements.at(2).value(4).toString(), QStringLiteral("Yakıt"));
}

void BatchSheetImportWindowTest::nothingChangesWithoutTheUsersWord()
{
    // A line typed on the batch sheet and not saved.
    batch()->descriptionField()->setFocus();
    // Typing into the field, not calling setText, is what marks the sheet as having unsaved lines.
    QTest::keyClicks(batch()->descriptionField(), "Nisan");
    QVERIFY(batch()->hasUnsavedLines());
    // Kept as a copy, so the checks below can compare against the sheet as it was before the
    // transfer.
    const BatchSheet before = batch()->sheet();

    openBatchSheetImport(*m_app);
    importer()->chooseFile = [] { return test::fixturePath(QStringLiteral("debitcredit.xlsx")); };
    // Reads the file directly instead of clicking the button, so the test can check the returned
    // result.
    QVERIFY(importer()->chooseAndRead());
    mapFixtureColumns();

    // Searching the descriptions needs their column.
    setField(QStringLiteral("Açıklama"), QString());
    QVERIFY(!importer()->transfer());
    QVERIFY(m_prompt->lastShown());
    QCOMPARE(m_prompt->lastShown()->kind, MessageKind::Error);
    QCOMPARE(m_prompt->lastShown()->caption, QStringLiteral("Tolvek Dalvira"));
    QCOMPARE(m_prompt->lastText(),
             QStringLiteral("Aktarma için \"Açıklamadan Ara Bul Aktar\" seçtiğiniz için AÇIKLAMA "
                            "sütunu\n\rgirmeniz gerekmektedir. İşlem iptal edilecektir!"));
    QCOMPARE(batch()->sheet().description, before.description);

    // With the column, the batch sheet still keeps its typed lines when the user says No.
    setField(QStringLiteral("Açıklama"), QStringLiteral("5"));
    // With No the transfer returns false, and the typed description and the line count stay as
    // they were.
    m_prompt->enqueue(Answer::No, BatchSheetWindow::dropUnsavedQuestion());
    QVERIFY(!importer()->transfer());
    QCOMPARE(m_prompt->pendingAnswers(), 0);
    QCOMPARE(batch()->sheet().description, QStringLiteral("Nisan"));
    QCOMPARE(batch()->sheet().lines.size(), before.lines.size());

    // Yes: the description search finds the owner in row 2 and none of the vacant flat.
    m_prompt->enqueue(Answer::Yes, BatchSheetWindow::dropUnsavedQuestion());
    QVERIFY(importer()->transfer());
    QCOMPARE(line(0, sheetcolumn::Number), QStringLiteral("1"));
    QCOMPARE(line(0, sheetcolumn::Holder), QStringLiteral("Ali İnce"));
    // "Ödeme Işıl Şahin" holds the owner's name; the other rows name nobody as stored.
    QCOMPARE(line(1, sheetcolumn::Number), QStringLiteral("3"));
    // These rows get no number, but they are still transferred with their description.
    for (int row = 2; row < 4; ++row) {
        QCOMPARE(line(row, sheetcolumn::Number), QString());
        QVERIFY(!line(row, sheetcolumn::Description).isEmpty());
    }
}

void BatchSheetImportWindowTest::sheetCutAtTheRowCapSaysSo()
{
    // The temporary directory and the CSV inside it are removed when dir goes out of scope.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("uzun.csv"));
    QFile csv(path);
    QVERIFY(csv.open(QIODevice::WriteOnly));
    // Writes five rows past the cap, with each row's own number in its first field, so the last
    // row that was kept can be identified.
    for (int row = 1; row <= BatchSheetImportWindow::kMaxRows + 5; ++row)
        csv.write(QStringLiteral("%1;Ali İnce;05.03.2026;10\n").arg(row).toUtf8());
    csv.close();

    openBatchSheetImport(*m_app);
    QVERIFY(importer()->readFile(path));
    QVERIFY(m_prompt->lastShown());
    QCOMPARE(m_prompt->lastText(), BatchSheetImportWindow::truncatedMessage());
    // The two bounds accept a count of either kMaxRows or kMaxRows + 1, whether or not the number
    // row is counted.
    QVERIFY(importer()->sheetModel()->sheet().rowCount() <= BatchSheetImportWindow::kMaxRows + 1);
    QVERIFY(importer()->sheetModel()->sheet().rowCount() >= BatchSheetImportWindow::kMaxRows);
    // Row kMaxRows, column 1 holds the number written for file row kMaxRows, so the rows up to the
    // cap are kept and the rows after it are cut.
    QCOMPARE(importer()->sheetModel()->sheet().cell(BatchSheetImportWindow::kMaxRows, 1),
             QString::number(BatchSheetImportWindow::kMaxRows));
}

// QTEST_MAIN supplies main, and the moc include is needed because the Q_OBJECT class is declared
// in this .cpp file.
QTEST_MAIN(BatchSheetImportWindowTest)
#include "tst_batchsheetimport.moc"
