/*
 * Tests the batch entry sheet: a grid of debit and credit lines for flats that is typed, checked
 * against the flat register, saved to the ledger and read back. The editing helpers (amountTyped,
 * copyFromAbove, sheetAcceptsKey, keepSpareLine) work on a BatchSheet in memory only.
 * SheetRowCheck fills lines from the register rows that init makes. BatchSheetStore writes one
 * borcalacak row per sheet, holding its totals, and one sicilcarihar movement for each line it
 * writes, linked back through nakitid and recorded in the line's movement key. Later saves, line
 * and sheet deletion, the printout and loading all work from those keys and stored totals, so many
 * tests save first and then act on the saved sheet.
 */
#include "../../flats/FlatTestSite.h"
#include "flats/FlatRegister.h"
#include "ledger/batch/BatchSheet.h"
#include "ledger/batch/BatchSheetExport.h"
#include "ledger/batch/BatchSheetPrintout.h"
#include "ledger/batch/BatchSheetStore.h"
#include "ledger/batch/SheetRowCheck.h"
#include "spreadsheet/SheetReader.h"
#include "spreadsheet/ZipPackage.h"
#include "storage/IniFile.h"
#include "storage/Sql.h"

#include <QtTest>

using namespace dalvira;

namespace {

// Every line gets the same holder, the name init gives flats 1 and 2.
SheetLine line(const QString &number, const QString &date, const QString &debit,
               const QString &credit, const QString &description = {})
{
    SheetLine l;
    l.flatNumberText = number;
    l.holder = QStringLiteral("Ayşe Işık");
    l.dateText = date;
    l.debitText = debit;
    l.creditText = credit;
    l.description = description;
    return l;
}

} // namespace

class BatchSheetTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void amountTyping_data();
    void amountTyping();
    void copies_data();
    void copies();
    void filledSheetIsUnsaved();
    void keys_data();
    void keys();
    void rowCheckFlat_data();
    void rowCheckFlat();
    void rowCheckDate_data();
    void rowCheckDate();
    void recalculate();

    void saveWritesOneBatch();
    void resaveRewritesBothAmounts();
    void emptiedSavedLine_data();
    void emptiedSavedLine();
    void movementDeletedElsewhereIsWrittenAgain();
    void forcedFailureLeavesNothing_data();
    void forcedFailureLeavesNothing();
    void datesCheckedBeforeWriting_data();
    void datesCheckedBeforeWriting();
    void interestSheet_data();
    void interestSheet();
    void lineDeletionUpdatesTotals();
    void sheetDeletion();
    void printoutTotalsFollowDeletion();
    void spreadsheetExport();
    void loadsInDateOrder();

private:
    QSqlDatabase db() const { return m_site->db(); }
    // Counts the rows of a whole table; the tests use it on sicilcarihar and borcalacak.
    int count(const QString &table) const
    {
        return scalar(db(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
    }
    // An empty map means the movement no longer exists, which the deletion tests rely on.
    QVariantMap movement(qint64 cid) const
    {
        return test::storedRow(db(), QStringLiteral("sicilcarihar"), QStringLiteral("cid"), cid);
    }
    // The sheet's stored row, with its totals borctoplam and alacaktoplam and its count kayitsay.
    QVariantMap sheetRow(qint64 bid) const
    {
        return test::storedRow(db(), QStringLiteral("borcalacak"), QStringLiteral("bid"), bid);
    }
    // The settings file that interest sheets write their accrual date into.
    QString settingsPath() const { return m_site->folder() + QStringLiteral("SiteAyar.ini"); }
    BatchSheet threeLines() const;
    // Every save names site section S1; interestSheet clears it to test a save without one.
    SheetSaveOptions options() const
    {
        SheetSaveOptions o;
        o.settingsPath = settingsPath();
        o.siteSection = QStringLiteral("S1");
        return o;
    }

    std::unique_ptr<test::FlatTestSite> m_site;
};

void BatchSheetTest::init()
{
    m_site = std::make_unique<test::FlatTestSite>();
    QVERIFY(m_site->ready());
    for (int number : {1, 2}) {
        FlatRecord flat;
        flat.set("sicil_kodu", number);
        flat.set("adi", QStringLiteral("Ayşe"));
        flat.set("soyadi", QStringLiteral("Işık"));
        flat.set("oturan_adi", QStringLiteral("Ayşe"));
        flat.set("oturan_soyadi", QStringLiteral("Işık"));
        flat.set("blok", QStringLiteral("A"));
        flat.set("dairesi", QString::number(number));
        flat.set("dis_kapi_numarasi", QStringLiteral("12/%1").arg(number));
        // The door numbers 12/1 and 12/2 come back on these flats' lines as outerDoor.
        QVERIFY(FlatRegister(db()).save(flat));
    }
}

void BatchSheetTest::cleanup()
{
    m_site.reset();
}

// Four lines: flat 1 debit 100,00, unknown flat 99 debit 70,00, flat 2 credit 50,50 and a spare
// empty line. Saving writes two movements, because flat 99 is skipped and the spare line is not
// written.
BatchSheet BatchSheetTest::threeLines() const
{
    BatchSheet sheet;
    sheet.date = QDate(2024, 5, 31);
    sheet.description = QStringLiteral("Mayıs girişleri");
    sheet.type = QStringLiteral("Aidat Ödemeleri Yıllık"); // longer than the ledger keeps
    sheet.lines = {
        line(QStringLiteral("1"), QStringLiteral("01.05.2024"), QStringLiteral("100,00"), {},
             QStringLiteral("  mayıs aidatı ")),
        line(QStringLiteral("99"), QStringLiteral("02.05.2024"), QStringLiteral("70,00"), {}),
        line(QStringLiteral("2"), QStringLiteral("03.05.2024"), {}, QStringLiteral("50,50")),
        SheetLine()};
    return sheet;
}

void BatchSheetTest::amountTyping_data()
{
    QTest::addColumn<QString>("debit");
    QTest::addColumn<QString>("credit");
    QTest::addColumn<bool>("typedDebit");
    QTest::addColumn<QString>("debitAfter");
    QTest::addColumn<QString>("creditAfter");

    // The test itself sets the expected debit to empty whenever a credit is typed.
    QTest::newRow("credit empties debit") << "100,00"
                                          << "40" << false << "100,00"
                                          << "40";
    // Typed in the debit, 1500 is reformatted as "1.500" and the credit is cleared.
    QTest::newRow("debit empties credit") << "1500"
                                          << "40,00" << true << "1.500"
                                          << "";
    // A zero does not empty the other side, which keeps its 40,00.
    QTest::newRow("zero keeps the other") << "0"
                                          << "40,00" << true << "0"
                                          << "40,00";
    // With a decimal comma, the text is left as typed, without a thousands point.
    QTest::newRow("decimals stay as typed") << "1234,5"
                                            << "" << true << "1234,5"
                                            << "";
}

void BatchSheetTest::amountTyping()
{
    QFETCH(QString, debit);
    QFETCH(QString, credit);
    QFETCH(bool, typedDebit);
    QFETCH(QString, debitAfter);
    QFETCH(QString, creditAfter);

    SheetLine l;
    l.debitText = debit;
    l.creditText = credit;
    // The second argument tells which side was just typed.
    amountTyped(l, typedDebit ? SheetAmount::Debit : SheetAmount::Credit);
    if (!typedDebit)
        debitAfter.clear(); // the typed credit was positive
    QCOMPARE(l.debitText, debitAfter);
    QCOMPARE(l.creditText, creditAfter);
}

void BatchSheetTest::copies_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("what");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("debit");
    QTest::addColumn<QString>("description");

    // The copy kinds match the keys in the row names: F4 description, F5 date, F6 member, F7
    // general, F8 all.
    const int d = int(SheetCopy::Description), t = int(SheetCopy::Date), m = int(SheetCopy::Member),
              g = int(SheetCopy::General), a = int(SheetCopy::All);
    // Row 0 has no line above it, so the description comes from the sheet's header and the date
    // from the sheet's date.
    QTest::newRow("F4 row 1 takes the header") << 0 << d << ""
                                               << ""
                                               << ""
                                               << "Başlık";
    QTest::newRow("F5 row 1 takes the sheet date") << 0 << t << ""
                                                   << "31.05.2024"
                                                   << ""
                                                   << "";
    // Copying everything onto row 0 leaves the line empty.
    QTest::newRow("F8 row 1 changes nothing") << 0 << a << ""
                                              << ""
                                              << ""
                                              << "";
    QTest::newRow("F6 the member only") << 1 << m << "7"
                                        << ""
                                        << ""
                                        << "";
    // General copies the number, date and description, but not the amount.
    QTest::newRow("F7 member, date, text") << 1 << g << "7"
                                           << "01.05.2024"
                                           << ""
                                           << "üst";
    QTest::newRow("F8 everything") << 1 << a << "7"
                                   << "01.05.2024"
                                   << "12,00"
                                   << "üst";
}

void BatchSheetTest::copies()
{
    QFETCH(int, row);
    QFETCH(int, what);
    BatchSheet sheet;
    sheet.date = QDate(2024, 5, 31);
    sheet.description = QStringLiteral("Başlık");
    SheetLine above = line(QStringLiteral("7"), QStringLiteral("01.05.2024"),
                           QStringLiteral("12,00"), {}, QStringLiteral("üst"));
    above.movement = 55;
    // For row 1, the line above is fully typed and has movement key 55.
    sheet.lines = {row == 0 ? SheetLine() : above, SheetLine()};

    copyFromAbove(sheet, row, SheetCopy(what));
    const SheetLine &l = sheet.lines.at(row);
    QTEST(l.flatNumberText, "number");
    QTEST(l.dateText, "date");
    QTEST(l.debitText, "debit");
    QTEST(l.description, "description");
    QCOMPARE(l.movement, 0); // the movement key is never copied
}

void BatchSheetTest::filledSheetIsUnsaved()
{
    SheetFill fill;
    fill.date = QDate(2024, 5, 31);
    fill.currency = QStringLiteral("USD");
    fill.interest = true;
    fill.fromInterestAccrual = true;
    SheetLine l =
        line(QStringLiteral("1"), QStringLiteral("31.05.2024"), QStringLiteral("8,91"), {});
    l.movement = 12;
    fill.lines = {l};
    // filledSheet returns an unsaved sheet, with id 0 and every movement key cleared, so saving it
    // writes new movements; the interest flags and currency carry through.
    const BatchSheet sheet = filledSheet(fill);
    QCOMPARE(sheet.id, 0);
    QCOMPARE(sheet.lines.at(0).movement, 0);
    QVERIFY(sheet.fromInterestAccrual && sheet.interest);
    QCOMPARE(sheet.currency, QStringLiteral("USD"));
}

void BatchSheetTest::keys_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("accepted");
    QTest::addColumn<QString>("refused");

    // The number column takes digits only.
    QTest::newRow("flat number") << int(sheetcolumn::Number) << "0123456789"
                                 << ",.aA-";
    QTest::newRow("name") << int(sheetcolumn::Holder) << ""
                          << "a1,";
    // The amount columns take digits and the decimal comma, but not the thousands point or a
    // minus.
    QTest::newRow("debit") << int(sheetcolumn::Debit) << "09,"
                           << "a.-";
    QTest::newRow("credit") << int(sheetcolumn::Credit) << "09,"
                            << "a.-";
    QTest::newRow("description") << int(sheetcolumn::Description) << "aZ9,.-"
                                 << "";
    // Columns from Record onward take no key.
    QTest::newRow("beyond the last column") << int(sheetcolumn::Record) << ""
                                            << "a1";
}

void BatchSheetTest::keys()
{
    QFETCH(int, column);
    QFETCH(QString, accepted);
    QFETCH(QString, refused);
    for (QChar key : accepted)
        QVERIFY2(sheetAcceptsKey(column, key), qPrintable(QString(key)));
    for (QChar key : refused)
        QVERIFY2(!sheetAcceptsKey(column, key), qPrintable(QString(key)));

    // Enter in the number column moves to the holder on the same row; in the description column it
    // moves to the number of the next row.
    QCOMPARE(sheetEnterTarget(2, sheetcolumn::Number), qMakePair(2, int(sheetcolumn::Holder)));
    QCOMPARE(sheetEnterTarget(2, sheetcolumn::Description), qMakePair(3, int(sheetcolumn::Number)));

    BatchSheet sheet;
    sheet.lines = {SheetLine()};
    // A date of "01.05.2" adds no spare line.
    sheet.lines[0].dateText = QStringLiteral("01.05.2");
    QVERIFY(!keepSpareLine(sheet, 0, sheetcolumn::Debit));
    sheet.lines[0].dateText = QStringLiteral("01.05.20");
    // Even with "01.05.20" typed, leaving the credit column adds nothing, while the debit column
    // adds a spare line, making two.
    QVERIFY(!keepSpareLine(sheet, 0, sheetcolumn::Credit));
    QVERIFY(keepSpareLine(sheet, 0, sheetcolumn::Debit));
    QCOMPARE(sheet.lines.size(), 2);
}

void BatchSheetTest::rowCheckFlat_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("holder");
    QTest::addColumn<QString>("holderAfter");
    QTest::addColumn<bool>("ask");
    QTest::addColumn<QString>("block");

    // Flat 1, as made in init, has its owner living there, so an empty holder is filled without a
    // question.
    QTest::newRow("owner lives there") << "1"
                                       << ""
                                       << "Ayşe Işık" << false << "A";
    // Flat 3's owner (Ali Veli) and resident (Can Er) differ, so the holder stays empty and the
    // check asks which one to take.
    QTest::newRow("owner and resident differ") << "3"
                                               << ""
                                               << "" << true << "B";
    QTest::newRow("the resident kept") << "3"
                                       << "Can Er"
                                       << "Can Er" << false << "B";
    // The former owner's name is kept as typed too.
    QTest::newRow("former owner kept") << "3"
                                       << "Eski Sahip"
                                       << "Eski Sahip" << false << "B";
    // An unknown flat sets the holder to "BULUNAMADI" and empties the block.
    QTest::newRow("no such flat") << "99"
                                  << "Ali"
                                  << "BULUNAMADI" << false << "";
}

void BatchSheetTest::rowCheckFlat()
{
    QFETCH(QString, number);
    QFETCH(QString, holder);
    FlatRecord flat;
    flat.set("sicil_kodu", 3);
    flat.set("adi", QStringLiteral("Ali"));
    flat.set("soyadi", QStringLiteral("Veli"));
    flat.set("oturan_adi", QStringLiteral("Can"));
    flat.set("oturan_soyadi", QStringLiteral("Er"));
    flat.set("onceki_ev_sahibi_adi", QStringLiteral("Eski"));
    flat.set("onceki_ev_sahibi_soyadi", QStringLiteral("Sahip"));
    flat.set("blok", QStringLiteral("B"));
    QVERIFY(FlatRegister(db()).save(flat));

    BatchSheet sheet;
    sheet.lines = {SheetLine()};
    sheet.lines[0].flatNumberText = number;
    sheet.lines[0].holder = holder;
    // The stale block and record id show that the check overwrites both.
    sheet.lines[0].block = QStringLiteral("eski");
    sheet.lines[0].flatRecord = 77;
    const ResultOf<SheetRowOutcome> outcome =
        SheetRowCheck(db()).check(sheet, 0, sheetcolumn::Holder);
    QVERIFY2(outcome.ok(), qPrintable(outcome.message()));
    const SheetLine &l = sheet.lines.at(0);
    QTEST(l.holder, "holderAfter");
    QTEST(outcome->askHolder, "ask");
    QTEST(l.block, "block");
    // A found flat gets a positive register id; the unknown flat does not.
    QCOMPARE(l.flatRecord > 0, number != QLatin1String("99"));
    QVERIFY(l.flatRecord != 77);
    if (outcome->askHolder) {
        QVERIFY(outcome->holderQuestion().startsWith(QStringLiteral("Daire Sahibi Ali Veli ")));
        // Answering false takes the resident, Can Er.
        outcome->chooseHolder(sheet.lines[0], false);
        QCOMPARE(sheet.lines.at(0).holder, QStringLiteral("Can Er"));
    }
}

void BatchSheetTest::rowCheckDate_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("dateAfter");
    QTest::addColumn<QString>("debitAfter");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<bool>("totals");

    // A valid whole date is kept, the debit is reformatted as "1.500,00" and the totals change.
    QTest::newRow("whole date") << "05.03.2023"
                                << "05.03.2023"
                                << "1.500,00" << false << true;
    // The blank year of the mask takes the sheet's year, 2024.
    QTest::newRow("year from the sheet") << "05.03.    "
                                         << "05.03.2024"
                                         << "1.500,00" << false << true;
    // An impossible date is cleared and reported, and the debit keeps its raw text.
    QTest::newRow("not on the calendar") << "31.02.2024"
                                         << ""
                                         << "1500" << true << false;
    QTest::newRow("day only") << "05.  .    "
                              << ""
                              << "1500" << true << false;
    // An empty date is neither refused nor counted.
    QTest::newRow("nothing typed") << ""
                                   << ""
                                   << "1500" << false << false;
}

void BatchSheetTest::rowCheckDate()
{
    QFETCH(QString, date);
    BatchSheet sheet;
    sheet.date = QDate(2024, 6, 1);
    sheet.lines = {SheetLine()};
    sheet.lines[0].dateText = date;
    sheet.lines[0].debitText = QStringLiteral("1500");
    const ResultOf<SheetRowOutcome> outcome =
        SheetRowCheck(db()).check(sheet, 0, sheetcolumn::Date);
    QVERIFY2(outcome.ok(), qPrintable(outcome.message()));
    QTEST(sheet.lines.at(0).dateText, "dateAfter");
    QTEST(sheet.lines.at(0).debitText, "debitAfter");
    QTEST(!outcome->message.isEmpty(), "refused");
    QTEST(outcome->totalsChanged, "totals");
}

void BatchSheetTest::recalculate()
{
    BatchSheet sheet = threeLines();
    // The holder is cleared so the recalculation has to fill it again from the register.
    sheet.lines[0].holder.clear();
    // The short date "3.5." is expanded with the sheet's year.
    sheet.lines[2].dateText = QStringLiteral("3.5.");
    sheet.lines[3].flatNumberText = QStringLiteral("1"); // the spare line is left alone
    const ResultOf<QList<SheetRowOutcome>> outcomes = SheetRowCheck(db()).recalculate(sheet);
    QVERIFY2(outcomes.ok(), qPrintable(outcomes.message()));
    // There is one outcome for each of the three typed lines; the spare line is not checked.
    QCOMPARE(outcomes->size(), 3);
    QCOMPARE(sheet.lines.at(0).holder, QStringLiteral("Ayşe Işık"));
    QCOMPARE(sheet.lines.at(0).outerDoor, QStringLiteral("12/1"));
    QCOMPARE(sheet.lines.at(1).holder, QStringLiteral("BULUNAMADI"));
    QCOMPARE(sheet.lines.at(2).dateText, QStringLiteral("03.05.2024"));
    QCOMPARE(sheet.lines.at(2).creditText, QStringLiteral("50,50"));
    QCOMPARE(sheet.lines.at(3).holder, QString());
    const SheetTotals totals = sheetTotals(sheet.lines);
    // The totals take every line, including the unknown flat: 100,00 + 70,00 − 50,50 = 119,50,
    // that is 11950 kuruş.
    QCOMPARE(totals.balance(), Money::fromKurus(11950));
}

void BatchSheetTest::saveWritesOneBatch()
{
    BatchSheet sheet = threeLines();
    BatchSheetStore store(db());
    const ResultOf<SheetSaved> saved = store.save(sheet, options());
    QVERIFY2(saved.ok(), qPrintable(saved.message()));
    // Two of the three lines are written; flat 99 has no register row.
    QCOMPARE(saved->written, 2);
    QVERIFY(sheet.id > 0);

    // The unknown flat is skipped and keeps no key; the others point at their movements.
    QVERIFY(sheet.lines.at(0).movement > 0);
    QCOMPARE(sheet.lines.at(1).movement, 0);
    QVERIFY(sheet.lines.at(2).movement > 0);
    QCOMPARE(count(QStringLiteral("sicilcarihar")), 2);

    // The first movement carries the sheet id in nakitid and a NULL credit, along with the type
    // shortened to "Aidat Ödemeleri", the trimmed description and the flat's door number.
    const QVariantMap first = movement(sheet.lines.at(0).movement);
    QCOMPARE(first.value("nakitid").toLongLong(), sheet.id);
    QCOMPARE(first.value("borc").toDouble(), 100.0);
    QVERIFY(first.value("alacak").isNull());
    QCOMPARE(first.value("para_cinsi").toString(), QStringLiteral("TL"));
    QCOMPARE(first.value("aidat_turu").toString(), QStringLiteral("Aidat Ödemeleri"));
    QCOMPARE(first.value("aciklama").toString(), QStringLiteral("mayıs aidatı"));
    QCOMPARE(first.value("dis_kapi_numarasi").toString(), QStringLiteral("12/1"));
    QCOMPARE(first.value("faiz_id").toInt(), 0);
    QCOMPARE(movement(sheet.lines.at(2).movement).value("alacak").toDouble(), 50.5);

    // The stored totals are those of the movements written, not of the skipped line.
    const QVariantMap row = sheetRow(sheet.id);
    // The totals are 100,00 and 50,50, without the 70,00 of the skipped line.
    QCOMPARE(row.value("borctoplam").toDouble(), 100.0);
    QCOMPARE(row.value("alacaktoplam").toDouble(), 50.5);
    QCOMPARE(row.value("kayitsay").toInt(), 2);
    QCOMPARE(row.value("aciklama").toString(), sheet.description);
}

void BatchSheetTest::resaveRewritesBothAmounts()
{
    BatchSheet sheet = threeLines();
    BatchSheetStore store(db());
    QVERIFY(store.save(sheet, options()).ok());
    const qint64 bid = sheet.id;
    const qint64 first = sheet.lines.at(0).movement;

    // Debit 100 becomes a credit of 40; a new line is added.
    sheet.lines[0].creditText = QStringLiteral("40");
    // Typing the credit empties the line's debit before the sheet is saved again.
    amountTyped(sheet.lines[0], SheetAmount::Credit);
    sheet.lines[3] =
        line(QStringLiteral("2"), QStringLiteral("04.05.2024"), QStringLiteral("25,25"), {});
    const ResultOf<SheetSaved> saved = store.save(sheet, options());
    QVERIFY2(saved.ok(), qPrintable(saved.message()));

    // The sheet keeps its id, and no second sheet row is made.
    QCOMPARE(sheet.id, bid);
    QCOMPARE(count(QStringLiteral("borcalacak")), 1);
    QCOMPARE(sheet.lines.at(0).movement, first); // rewritten in place
    // Two movements rewritten plus one new one.
    QCOMPARE(count(QStringLiteral("sicilcarihar")), 3);
    const QVariantMap changed = movement(first);
    QVERIFY2(changed.value("borc").isNull(), "the old debit stayed beside the new credit");
    QCOMPARE(changed.value("alacak").toDouble(), 40.0);

    const QVariantMap row = sheetRow(bid);
    // The debit total is now only the new 25,25; the credit total is 40,00 + 50,50 = 90,50.
    QCOMPARE(row.value("borctoplam").toDouble(), 25.25);
    QCOMPARE(row.value("alacaktoplam").toDouble(), 90.5);
    QCOMPARE(row.value("kayitsay").toInt(), 3);
}

void BatchSheetTest::emptiedSavedLine_data()
{
    QTest::addColumn<bool>("agree");
    QTest::newRow("yes deletes the movement") << true;
    QTest::newRow("no keeps it with the sheet") << false;
}

void BatchSheetTest::emptiedSavedLine()
{
    QFETCH(bool, agree);
    BatchSheet sheet = threeLines();
    BatchSheetStore store(db());
    QVERIFY(store.save(sheet, options()).ok());
    const qint64 cid = sheet.lines.at(0).movement;

    sheet.lines[0].debitText.clear();
    // A saved line that now has no amount is listed, for the caller to ask about.
    QCOMPARE(BatchSheetStore::emptiedSavedLines(sheet), QList<int>{0});
    SheetSaveOptions o = options();
    // Only rows named in deleteMovementsOfRows lose their movement; otherwise the movement is kept
    // as it was.
    if (agree)
        o.deleteMovementsOfRows = BatchSheetStore::emptiedSavedLines(sheet);
    const ResultOf<SheetSaved> saved = store.save(sheet, o);
    QVERIFY2(saved.ok(), qPrintable(saved.message()));

    QCOMPARE(movement(cid).isEmpty(), agree);
    QCOMPARE(sheet.lines.at(0).movement, agree ? 0 : cid);
    QCOMPARE(sheetRow(sheet.id).value("borctoplam").toDouble(), agree ? 0.0 : 100.0);
    QCOMPARE(sheetRow(sheet.id).value("kayitsay").toInt(), agree ? 1 : 2);
}

void BatchSheetTest::movementDeletedElsewhereIsWrittenAgain()
{
    BatchSheet sheet = threeLines();
    BatchSheetStore store(db());
    QVERIFY(store.save(sheet, options()).ok());
    const qint64 old = sheet.lines.at(0).movement;
    exec(db(), QStringLiteral("DELETE FROM sicilcarihar WHERE cid = ?"), {old});

    // A key that now names a movement of another writer leaves that movement alone.
    const qint64 foreign =
        insert(db(), QStringLiteral("sicilcarihar"),
               {{"sicil_kodu", 2}, {"alacak", 5.0}, {"islem_tarihi", QDate(2024, 1, 1)}});
    sheet.lines[2].movement = foreign;

    QVERIFY(store.save(sheet, options()).ok());
    QVERIFY(sheet.lines.at(0).movement > 0);
    QVERIFY(sheet.lines.at(0).movement != old);
    QCOMPARE(movement(sheet.lines.at(0).movement).value("borc").toDouble(), 100.0);
    // The foreign movement keeps its 5,00 credit and stays without nakitid.
    QVERIFY(sheet.lines.at(2).movement != foreign);
    const QVariantMap untouched = movement(foreign);
    QCOMPARE(untouched.value("alacak").toDouble(), 5.0);
    QVERIFY(untouched.value("nakitid").isNull());
    // Line 3 gets a new movement; its earlier one stays with the sheet.
    QCOMPARE(count(QStringLiteral("sicilcarihar")), 4);
}

void BatchSheetTest::forcedFailureLeavesNothing_data()
{
    QTest::addColumn<bool>("resave");
    QTest::newRow("first save") << false;
    QTest::newRow("save again") << true;
}

void BatchSheetTest::forcedFailureLeavesNothing()
{
    QFETCH(bool, resave);
    BatchSheet sheet = threeLines();
    sheet.interest = true;
    BatchSheetStore store(db());
    // On a second save, an existing line and a new line both change, so the failed save must also
    // leave the updated movement and the sheet row as they were.
    if (resave) {
        QVERIFY(store.save(sheet, options()).ok());
        sheet.lines[0].debitText = QStringLiteral("300,00");
        sheet.lines[3] =
            line(QStringLiteral("1"), QStringLiteral("05.05.2024"), QStringLiteral("1,00"), {});
    }
    // The marker is set after any first save, because a successful interest save clears it, as
    // interestSheet shows.
    sheet.fromInterestAccrual = true;
    const BatchSheet before = sheet;
    const int movements = count(QStringLiteral("sicilcarihar"));
    const QVariantMap rowBefore = sheetRow(sheet.id);
    const QVariantMap firstBefore = movement(sheet.lines.at(0).movement);

    // The hook runs after each written line; throwing at the second line leaves a half-written
    // save to be undone.
    store.setAfterLineWritten([](int written) {
        if (written == 2)
            throw OperationError(QStringLiteral("forced"));
    });
    const ResultOf<SheetSaved> saved = store.save(sheet, options());
    QVERIFY(!saved.ok());
    QCOMPARE(saved.message(), QStringLiteral("forced"));

    QCOMPARE(count(QStringLiteral("sicilcarihar")), movements);
    // A failed first save leaves no sheet row; a failed re-save keeps only the row from before.
    QCOMPARE(count(QStringLiteral("borcalacak")), resave ? 1 : 0);
    QCOMPARE(sheetRow(before.id), rowBefore);
    QCOMPARE(movement(before.lines.at(0).movement), firstBefore);
    QCOMPARE(sheet.id, before.id);
    // In memory, the id and movement keys are left as before the save, even for lines written
    // before the failure.
    for (int row = 0; row < sheet.lines.size(); ++row)
        QCOMPARE(sheet.lines.at(row).movement, before.lines.at(row).movement);
    // The accrual date is not recorded and the marker stays for the next try.
    QVERIFY(!QFile::exists(settingsPath()) || [this] {
        IniFile ini(settingsPath());
        ini.load();
        return !ini.contains(QStringLiteral("S1"), QStringLiteral("Yil"));
    }());
    // The marker stays set, so a later attempt still records the accrual date.
    QVERIFY(sheet.fromInterestAccrual);
}

void BatchSheetTest::datesCheckedBeforeWriting_data()
{
    QTest::addColumn<QString>("date");
    QTest::newRow("not on the calendar") << "31.02.2024";
    QTest::newRow("month 13") << "01.13.2024";
    QTest::newRow("short text") << "1.5.2024";
    QTest::newRow("missing") << "";
    QTest::newRow("blanks of the mask") << "  .  .    ";
}

void BatchSheetTest::datesCheckedBeforeWriting()
{
    QFETCH(QString, date);
    BatchSheet sheet = threeLines();
    sheet.lines[2].dateText = date; // the last written line: the first two would be written
    const ResultOf<SheetSaved> saved = BatchSheetStore(db()).save(sheet, options());
    QVERIFY(!saved.ok());
    // The message names the line by its 1-based number and quotes the text typed.
    QCOMPARE(saved.message(),
             QStringLiteral("3. satır: ") + date + QStringLiteral(" Tarih Girişiniz doğru değil."));
    // Nothing at all is written: no movement and no sheet row.
    QCOMPARE(count(QStringLiteral("sicilcarihar")), 0);
    QCOMPARE(count(QStringLiteral("borcalacak")), 0);
    QCOMPARE(sheet.lines.at(0).movement, 0);
}

void BatchSheetTest::interestSheet_data()
{
    QTest::addColumn<bool>("fromAccrual");
    QTest::newRow("filled by the interest report") << true;
    QTest::newRow("typed by hand") << false;
}

void BatchSheetTest::interestSheet()
{
    QFETCH(bool, fromAccrual);
    BatchSheet sheet = threeLines();
    sheet.interest = true;
    sheet.currency = QStringLiteral("USD");
    sheet.fromInterestAccrual = fromAccrual;
    BatchSheetStore store(db());
    QVERIFY(store.save(sheet, options()).ok());

    // A successful save clears the accrual marker.
    QVERIFY(!sheet.fromInterestAccrual);
    const QVariantMap charge = movement(sheet.lines.at(0).movement);
    // An interest line is written with faiz_id 2, its debit in son_faiz and its own line date, 1
    // May, in son_faiz_tarih.
    QCOMPARE(charge.value("faiz_id").toInt(), 2);
    QCOMPARE(charge.value("son_faiz").toDouble(), 100.0);
    QCOMPARE(charge.value("son_faiz_tarih").toDate(), QDate(2024, 5, 1));
    QCOMPARE(charge.value("para_cinsi").toString(), QStringLiteral("USD"));

    IniFile ini(settingsPath());
    ini.load();
    // Only a sheet filled from the accrual stores its date, 31.05.2024, as year, month and day
    // under S1.
    QCOMPARE(ini.value(QStringLiteral("S1"), QStringLiteral("Yil")),
             fromAccrual ? QStringLiteral("2024") : QString());
    QCOMPARE(ini.value(QStringLiteral("S1"), QStringLiteral("Ay")),
             fromAccrual ? QStringLiteral("5") : QString());
    QCOMPARE(ini.value(QStringLiteral("S1"), QStringLiteral("Gun")),
             fromAccrual ? QStringLiteral("31") : QString());

    // Without an open site there is no section to take the date: said, never written blind.
    BatchSheet unplaced = threeLines();
    unplaced.interest = true;
    unplaced.fromInterestAccrual = true;
    unplaced.date = QDate(2025, 1, 2);
    SheetSaveOptions noSite = options();
    noSite.siteSection.clear();
    // Without a section the save still succeeds and returns a message about the settings.
    const ResultOf<SheetSaved> unplacedSave = store.save(unplaced, noSite);
    QVERIFY(unplacedSave.ok());
    QVERIFY(!unplacedSave->settingsMessage.isEmpty());
    ini.load();
    // Nothing was written outside a section, and S1 did not take the year 2025.
    QVERIFY(!ini.contains(QString(), QStringLiteral("Yil")));
    QVERIFY(ini.value(QStringLiteral("S1"), QStringLiteral("Yil")) != QStringLiteral("2025"));

    // Saved again without the box, the lines are plain movements once more.
    sheet.interest = false;
    // The same movements are rewritten without the interest marks: faiz_id goes back to 0 and the
    // son_faiz fields become NULL.
    QVERIFY(store.save(sheet, options()).ok());
    const QVariantMap plain = movement(sheet.lines.at(0).movement);
    QCOMPARE(plain.value("faiz_id").toInt(), 0);
    QVERIFY(plain.value("son_faiz").isNull());
    QVERIFY(plain.value("son_faiz_tarih").isNull());
}

void BatchSheetTest::lineDeletionUpdatesTotals()
{
    BatchSheet sheet = threeLines();
    BatchSheetStore store(db());
    QVERIFY(store.save(sheet, options()).ok());
    const qint64 cid = sheet.lines.at(2).movement;

    // Deleting a saved line removes its movement, blanks the line and clears its key.
    QVERIFY(store.deleteLine(sheet, 2));
    QVERIFY(movement(cid).isEmpty());
    QVERIFY(sheet.lines.at(2).isBlank());
    QCOMPARE(sheet.lines.at(2).movement, 0);
    const QVariantMap row = sheetRow(sheet.id);
    // The stored totals drop the 50,50 credit and count one movement.
    QCOMPARE(row.value("borctoplam").toDouble(), 100.0);
    QCOMPARE(row.value("alacaktoplam").toDouble(), 0.0);
    QCOMPARE(row.value("kayitsay").toInt(), 1);

    // A line never saved is just emptied.
    QVERIFY(store.deleteLine(sheet, 1));
    QVERIFY(sheet.lines.at(1).isBlank());
    // Only flat 1's movement remains.
    QCOMPARE(count(QStringLiteral("sicilcarihar")), 1);
}

void BatchSheetTest::printoutTotalsFollowDeletion()
{
    BatchSheet sheet = threeLines();
    BatchSheetStore store(db());
    QVERIFY(store.save(sheet, options()).ok());
    QVERIFY(store.deleteLine(sheet, 0));

    const QDateTime printed(QDate(2024, 6, 1), QTime(10, 30));
    const ResultOf<Report> report =
        batchSheetPrintout(db(), sheet.id, QStringLiteral("S1"), printed);
    QVERIFY2(report.ok(), qPrintable(report.message()));
    QCOMPARE(report->text(QStringLiteral("title")),
             QStringLiteral("31.05.2024 TARİHLİ %1 NOLU BORÇ ALACAK GİRİŞ RAPORU").arg(sheet.id));
    QCOMPARE(report->text(QStringLiteral("description")),
             QStringLiteral("AÇIKLAMA: Mayıs girişleri"));
    // Only flat 2's credit line is left, with its flat in column 2 and 50,50 in column 6.
    QCOMPARE(report->rows.size(), 1);
    QCOMPARE(report->cellText(0, 2), QStringLiteral("2"));
    QCOMPARE(report->cellText(0, 6), QStringLiteral("50,50"));
    // "TOPLAM" reads the stored totals, which no longer count the deleted line.
    QCOMPARE(report->summary.rows.size(), 1);
    const ReportRow &total = report->summary.rows.at(0);
    // The summary debit is 0 and the credit 50,50, both read from the stored totals.
    QCOMPARE(total.values.at(5).amount(), Money());
    QCOMPARE(total.values.at(6).amount(), Money::fromKurus(5050));

    // A sheet id with no row fails.
    QVERIFY(!batchSheetPrintout(db(), sheet.id + 1, QStringLiteral("S1"), printed).ok());
}

void BatchSheetTest::spreadsheetExport()
{
    BatchSheet sheet = threeLines();
    const QString path = m_site->folder() + QStringLiteral("borcalacak.xlsx");
    // The sheet is exported straight from memory, without being saved.
    QVERIFY(exportBatchSheet(path, sheet));
    SheetGrid grid;
    QVERIFY(SheetReader::read(path, grid));

    // Row 1 holds the description and row 3 the headers; lines start at row 4, one per row, and
    // flat 99 is on row 5.
    QCOMPARE(grid.cell(1, 1), sheet.description);
    QCOMPARE(grid.cell(3, 7), QStringLiteral("Borç Tutarı"));
    QCOMPARE(grid.cell(4, 1), QStringLiteral("1"));
    QCOMPARE(grid.cell(4, 4), QStringLiteral("1"));
    QCOMPARE(grid.cell(4, 7), QStringLiteral("100"));
    QCOMPARE(grid.cell(4, 8), QString()); // no credit: the cell stays empty
    // Amounts are written as numbers, so they read back without a thousands point or trailing
    // zeros: 100 and 50,5.
    QCOMPARE(grid.cell(6, 8), QStringLiteral("50,5"));
    QCOMPARE(grid.cell(6, 9), QString());
    // The spare last line is not exported; the total row follows the last line and counts it.
    QCOMPARE(grid.cell(7, 3), QStringLiteral("Toplam"));
    // 100 + 70 = 170: the export's total counts flat 99, unlike the stored totals.
    QCOMPARE(grid.cell(7, 7), QStringLiteral("170"));
    QCOMPARE(grid.cell(7, 8), QStringLiteral("50,5"));
    QCOMPARE(grid.cell(8, 1), QString());

    QByteArray xml;
    QCOMPARE(sheetio::ZipPackage(path).readSmall(QStringLiteral("xl/worksheets/sheet1.xml"), xml),
             sheetio::ZipPackage::PartStatus::Ok);
    // The total cells are formulas over the line rows 4 to 6 in columns G and H.
    QVERIFY2(xml.contains("SUM(G4:G6)"), xml.constData());
    QVERIFY(xml.contains("SUM(H4:H6)"));
}

void BatchSheetTest::sheetDeletion()
{
    BatchSheetStore store(db());
    // A second sheet shows that deleting one sheet leaves the other's row and movements.
    BatchSheet kept = threeLines();
    QVERIFY(store.save(kept, options()).ok());
    BatchSheet sheet = threeLines();
    QVERIFY(store.save(sheet, options()).ok());
    // A movement of another writer is never taken for the sheet's.
    insert(db(), QStringLiteral("sicilcarihar"),
           {{"sicil_kodu", 1}, {"borc", 5.0}, {"islem_tarihi", QDate(2024, 5, 1)}});
    const qint64 bid = sheet.id;

    // Deleting removes the sheet row and every movement whose nakitid is its id; the pointer lets
    // the sheet in memory be reset too.
    QVERIFY(store.deleteSheet(bid, &sheet));
    QVERIFY(sheetRow(bid).isEmpty());
    QCOMPARE(
        scalar(db(), QStringLiteral("SELECT COUNT(*) FROM sicilcarihar WHERE nakitid = ?"), {bid})
            .toInt(),
        0);
    // What is left: the kept sheet's two movements and the one from another writer.
    QCOMPARE(count(QStringLiteral("sicilcarihar")), 3);
    // The sheet in memory becomes a new empty sheet: id 0, one blank line and today's date.
    QCOMPARE(sheet.id, 0);
    QCOMPARE(sheet.lines.size(), 1);
    QVERIFY(sheet.lines.at(0).isBlank());
    QCOMPARE(sheet.date, QDate::currentDate());

    const ResultOf<QList<SavedSheet>> list = store.list();
    QVERIFY(list.ok());
    QCOMPARE(list->size(), 1);
    QCOMPARE(list->at(0).id, kept.id);
    // The kept sheet's stored balance is 100,00 − 50,50 = 49,50.
    QCOMPARE(list->at(0).balance(), Money::fromKurus(4950));
}

void BatchSheetTest::loadsInDateOrder()
{
    BatchSheet sheet = threeLines();
    sheet.interest = true;
    sheet.currency = QStringLiteral("EURO");
    // After the swap, flat 2's credit line comes first and flat 1's debit last.
    std::swap(sheet.lines[0], sheet.lines[2]); // typed out of date order
    BatchSheetStore store(db());
    QVERIFY(store.save(sheet, options()).ok());

    // Lines come back in date order, whatever order they were typed in.
    const ResultOf<BatchSheet> loaded = store.load(sheet.id);
    QVERIFY2(loaded.ok(), qPrintable(loaded.message()));
    QCOMPARE(loaded->id, sheet.id);
    QCOMPARE(loaded->date, QDate(2024, 5, 31));
    QCOMPARE(loaded->description, sheet.description);
    QVERIFY(loaded->interest);
    QCOMPARE(loaded->currency, QStringLiteral("EURO"));
    // The type comes back as stored, shortened to "Aidat Ödemeleri".
    QCOMPARE(loaded->type, QStringLiteral("Aidat Ödemeleri"));
    // An empty line to type into follows the loaded lines.
    QCOMPARE(loaded->lines.size(), 3); // two movements and an empty line
    const SheetLine &first = loaded->lines.at(0);
    QCOMPARE(first.dateText, QStringLiteral("01.05.2024"));
    QCOMPARE(first.debitText, QStringLiteral("100,00"));
    QCOMPARE(first.creditText, QString());
    QVERIFY(first.flatRecord > 0);
    // The loaded line's register id is the one stored on its movement.
    QCOMPARE(first.flatRecord, movement(first.movement).value("sicil_kayitno_id").toLongLong());
    QCOMPARE(first.outerDoor, QStringLiteral("12/1"));
    // The first loaded line is the one typed last.
    QCOMPARE(first.movement, sheet.lines.at(2).movement);
    QCOMPARE(loaded->lines.at(1).creditText, QStringLiteral("50,50"));
    QVERIFY(loaded->lines.at(2).isBlank());

    // Saved straight back, the ledger is unchanged in size.
    BatchSheet again = *loaded;
    // The loaded lines keep their movement keys, so saving straight back rewrites the two
    // movements in place.
    QVERIFY(store.save(again, options()).ok());
    QCOMPARE(count(QStringLiteral("sicilcarihar")), 2);
    QCOMPARE(sheetRow(sheet.id).value("kayitsay").toInt(), 2);
}

QTEST_GUILESS_MAIN(BatchSheetTest)
#include "tst_batchsheet.moc"
