// The SMS list: the message of a debt (threshold, currency, amount, addressee), which flats of
// the "Genel Daire Raporu" list get one, the settings file "SMSAciklama.sms", and the sheet
// with its totals per currency as LibreOffice works them out.
#include "LibreOfficeSheets.h"
#include "TestSiteStorage.h"
#include "balances/sms/SmsList.h"
#include "balances/sms/SmsSettings.h"
#include "balances/sms/SmsSheet.h"
#include "spreadsheet/SheetReader.h"
#include "storage/Sql.h"

#include <QtTest>

using namespace dalvira;

namespace {

// The report date every list here is built for, since build overrides whatever the settings carry,
// and the date message() passes to smsMessage. It prints as "31.05.2024". Flat 5 shows the
// cut-off: a movement dated on it counts, one dated a day later does not.
const QDate kReportDate(2024, 5, 31);

// Fixed texts in three parts, the third left empty. The parts join directly: "Ödemenizi " and
// "bekliyoruz." become "Ödemenizi bekliyoruz." through the first part's trailing space. Threshold
// and minimum stay text, as a user would type them ("1.000,00", "1000" or ""), and are parsed by
// the code under test.
SmsSettings settings(const QString &threshold, const QString &minimum)
{
    SmsSettings s;
    s.generalText = {QStringLiteral("Ödemenizi "), QStringLiteral("bekliyoruz."), QString()};
    s.largeDebtText = {QStringLiteral("Yasal işlem "), QStringLiteral("başlatılacaktır."),
                       QString()};
    s.threshold = threshold;
    s.minimumAmount = minimum;
    return s;
}

// One "flat|message" line per row, in the list's own order, so a single comparison checks which
// flats are messaged, the wording and the order.
QStringList describe(const QList<SmsRow> &rows)
{
    QStringList lines;
    for (const SmsRow &r : rows)
        lines << QString::number(r.balance.flatNumber) + QLatin1Char('|') + r.message;
    return lines;
}

// Writes the bytes exactly as given, so a test can put a settings file on disk with any encoding
// or line ending. A failed open or a short write fails the running test.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

// Every slot works on the same five flats and their movements, written once in initTestCase.
class SmsListTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void message_data();
    void message();
    void rowsOfTheList_data();
    void rowsOfTheList();
    void balanceListSettingsApply();
    void settingsFile();
    void settingsFileShortOrOld();
    void sheetWithTotalsPerCurrency();
    void sheetOfOneCurrency();

private:
    void flat(int number, const QString &owner, const QString &ownerSurname,
              const QString &resident, const QString &residentSurname);
    void move(int flat, const QDate &date, double debit, double credit, const QVariant &currency);
    SmsList build(const SmsOptions &options, const BalanceListSettings &extra = {});

    // Opened by initTestCase; ana() is the database every insert and every buildSmsList call here
    // goes through.
    test::TestSiteStorage m_site;
};

void SmsListTest::initTestCase()
{
    // open() reports failure as a non-empty text, which becomes the failure message.
    const QString failed = m_site.open();
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    flat(1, QStringLiteral("Ali"), QStringLiteral("Veli"), QStringLiteral("Can"),
         QStringLiteral("Işık"));
    // Flat 2 has no resident, so flat() also leaves its resident phone empty. Both the resident
    // list and the sheet then name the owner instead.
    flat(2, QStringLiteral("Ayşe"), QStringLiteral("Öz"), QString(), QString());
    flat(3, QStringLiteral("Mehmet"), QStringLiteral("Kaya"), QStringLiteral("Zeynep"),
         QStringLiteral("Kaya"));
    flat(4, QStringLiteral("Hasan"), QStringLiteral("Demir"), QStringLiteral("Fatma"),
         QStringLiteral("Demir"));
    flat(5, QStringLiteral("Ömer"), QStringLiteral("Çelik"), QStringLiteral("Elif"),
         QStringLiteral("Çelik"));
    // Balances at the report date: flat 1 owes 1.250,00 TL and 300 USD; flat 2 owes nothing in TL
    // but 75 with no currency; flat 3 is 30 ahead; flat 4 owes 49,99; flat 5 owes 50, because its
    // 999 falls after the date.
    const QString tl = QStringLiteral("TL");
    move(1, QDate(2024, 1, 1), 1500, 0, tl);
    move(1, QDate(2024, 2, 1), 0, 250, tl);                    // 1.250,00 TL left
    move(1, QDate(2024, 3, 1), 300, 0, QStringLiteral("USD")); // and 300 USD
    move(2, QDate(2024, 1, 1), 100, 100, tl);                  // paid up
    move(2, QDate(2024, 1, 1), 75, 0, QVariant());             // no currency recorded: TL
    move(3, QDate(2024, 1, 1), 50, 80, tl);                    // paid ahead
    move(4, QDate(2024, 1, 1), 49.99, 0, tl);                  // below a minimum of 50
    move(5, QDate(2024, 5, 31), 50, 0, tl);                    // on the report date
    move(5, QDate(2024, 6, 1), 999, 0, tl);                    // after it
}

// Writes one register row with block "A" and door number "5", and the flat number as its own text.
// The owner's mobile is "0532 000 00 0" followed by the number (flat 1 gives "0532 000 00 01", as
// the sheet shows). A resident mobile is written only when a resident name is given.
void SmsListTest::flat(int number, const QString &owner, const QString &ownerSurname,
                       const QString &resident, const QString &residentSurname)
{
    insert(m_site.ana(), QStringLiteral("siciltablo"),
           {{QStringLiteral("sicil_kodu"), number},
            {QStringLiteral("adi"), owner},
            {QStringLiteral("soyadi"), ownerSurname},
            {QStringLiteral("oturan_adi"), resident},
            {QStringLiteral("oturan_soyadi"), residentSurname},
            {QStringLiteral("blok"), QStringLiteral("A")},
            {QStringLiteral("dairesi"), QString::number(number)},
            {QStringLiteral("dis_kapi_numarasi"), QStringLiteral("5")},
            {QStringLiteral("ceptel"), QStringLiteral("0532 000 00 0") + QString::number(number)},
            {QStringLiteral("oturan_cep1"),
             resident.isEmpty() ? QString()
                                : QStringLiteral("0533 111 11 1") + QString::number(number)}});
}

// Writes one current-account movement with income type "Aidat". The date goes in as ISO text and
// the currency as a QVariant, so an invalid QVariant leaves the currency unrecorded, as flat 2's
// 75 needs.
void SmsListTest::move(int flat, const QDate &date, double debit, double credit,
                       const QVariant &currency)
{
    insert(m_site.ana(), QStringLiteral("sicilcarihar"),
           {{QStringLiteral("sicil_kodu"), flat},
            {QStringLiteral("adi_soyadi"), QStringLiteral("Hesap Sahibi")},
            {QStringLiteral("islem_tarihi"), date.toString(Qt::ISODate)},
            {QStringLiteral("borc"), debit},
            {QStringLiteral("alacak"), credit},
            {QStringLiteral("para_cinsi"), currency},
            {QStringLiteral("aidat_turu"), QStringLiteral("Aidat")}});
}

SmsList SmsListTest::build(const SmsOptions &options, const BalanceListSettings &extra)
{
    // Only the report date and the kind are overridden. Currency and flat restrictions passed by a
    // test reach buildSmsList unchanged.
    BalanceListSettings s = extra;
    s.reportDate = kReportDate;
    // Whatever kind the balance list shows, the SMS list is made of the flats' balances.
    s.kind = BalanceListKind::TypedDetail;
    SmsList list;
    test::succeeded(buildSmsList(m_site.ana(), s, options, list));
    return list;
}

// Each row checks which closing text smsClosingText picks and how the amount and currency print. A
// debt at or above the threshold gets the large-debt text: 999,99 against 1.000,00 stays general,
// while exactly 1000 goes large.
void SmsListTest::message_data()
{
    QTest::addColumn<double>("remaining");
    QTest::addColumn<QString>("threshold");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("expected");

    const QString large = QStringLiteral("Yasal işlem başlatılacaktır.");
    const QString general = QStringLiteral("Ödemenizi bekliyoruz.");
    // "Sn.", the name, then the date as dd.MM.yyyy. The amount and currency follow, then the tail,
    // whose trailing space is the only gap before the closing text.
    const QString head = QStringLiteral("Sn.Can Işık 31.05.2024 tarihli ");
    const QString tail = QStringLiteral(" aidat borcunuz bulunmaktadır. ");
    QTest::newRow("below the threshold") << 999.99 << "1.000,00"
                                         << "TL" << head + "999,99 TL" + tail + general;
    QTest::newRow("exactly the threshold") << 1000.0 << "1.000,00"
                                           << "TL" << head + "1.000,00 TL" + tail + large;
    QTest::newRow("threshold typed without grouping")
        << 1250.0 << "1000"
        << "TL" << head + "1.250,00 TL" + tail + large;
    // With an empty threshold even 0,01 counts as large. The amount prints as ",01", with no
    // leading zero.
    QTest::newRow("no threshold: every debt is large") << 0.01 << ""
                                                       << "TL" << head + ",01 TL" + tail + large;
    // A given currency is printed as it stands; only an empty one becomes "TL", as the next row
    // shows.
    QTest::newRow("the row's own currency") << 1250.0 << "5.000,00"
                                            << "USD" << head + "1.250,00 USD" + tail + general;
    QTest::newRow("no currency recorded is TL") << 75.0 << "5.000,00"
                                                << "" << head + "75,00 TL" + tail + general;
}

void SmsListTest::message()
{
    QFETCH(double, remaining);
    QFETCH(QString, threshold);
    QFETCH(QString, currency);
    QFETCH(QString, expected);
    // Minimum "0" and the resident addressee only complete the options. smsMessage is given the
    // name directly, so neither of them changes the text.
    const SmsOptions options =
        smsOptions(settings(threshold, QStringLiteral("0")), SmsAddressee::Resident);
    const Money debt = Money::fromDouble(remaining);
    QCOMPARE(smsMessage(QStringLiteral("Can Işık"), kReportDate, debt, currency,
                        smsClosingText(debt, options)),
             expected);
}

// Rows come out by flat number and, within a flat, TL before USD. The minimum keeps a debt equal
// to it: 50 stays and 49,99 goes.
void SmsListTest::rowsOfTheList_data()
{
    QTest::addColumn<SmsAddressee>("addressee");
    QTest::addColumn<QString>("minimum");
    QTest::addColumn<QStringList>("expected");

    const QString tail = QStringLiteral(" aidat borcunuz bulunmaktadır. ");
    const QString large = QStringLiteral("Yasal işlem başlatılacaktır.");
    const QString general = QStringLiteral("Ödemenizi bekliyoruz.");
    // Builds one expected describe() line. The threshold is "1.000" for every row, so only flat
    // 1's 1.250,00 TL reaches the large text.
    const auto line = [&](int flat, const QString &name, const QString &amount,
                          const QString &text) {
        return QString::number(flat) + QStringLiteral("|Sn.") + name +
               QStringLiteral(" 31.05.2024 tarihli ") + amount + tail + text;
    };
    // Flats 2 (TL paid up) and 3 (paid ahead) owe nothing; after the report date is not counted.
    QTest::newRow("residents, no minimum")
        << SmsAddressee::Resident << "0"
        << QStringList{line(1, "Can Işık", "1.250,00 TL", large),
                       line(1, "Can Işık", "300,00 USD", general),
                       line(2, "Ayşe Öz", "75,00 TL", general),
                       line(4, "Fatma Demir", "49,99 TL", general),
                       line(5, "Elif Çelik", "50,00 TL", general)};
    // Flat 2 has no resident, so its row reads "Ayşe Öz" under both addressees, while the other
    // flats switch to their owners.
    QTest::newRow("owners, minimum 50: 49,99 left out, 50 kept")
        << SmsAddressee::Owner << "50"
        << QStringList{line(1, "Ali Veli", "1.250,00 TL", large),
                       line(1, "Ali Veli", "300,00 USD", general),
                       line(2, "Ayşe Öz", "75,00 TL", general),
                       line(5, "Ömer Çelik", "50,00 TL", general)};
    // 1.250,01 is one kuruş above the largest debt, flat 1's 1.250,00 TL, so no row remains.
    QTest::newRow("minimum above every debt")
        << SmsAddressee::Resident << "1.250,01" << QStringList{};
}

void SmsListTest::rowsOfTheList()
{
    QFETCH(SmsAddressee, addressee);
    QFETCH(QString, minimum);
    QFETCH(QStringList, expected);
    const SmsList list = build(smsOptions(settings(QStringLiteral("1.000"), minimum), addressee));
    QCOMPARE(describe(list.rows), expected);
    // Whatever the addressee and minimum, every row must be a flat's balance and never a total
    // line.
    for (const SmsRow &r : list.rows)
        QVERIFY(!r.balance.total);
}

void SmsListTest::balanceListSettingsApply()
{
    BalanceListSettings s;
    // The currency restriction, given as a flag plus a code, narrows the list to flat 1's 300 USD.
    // With an empty threshold that debt gets the large text, and the sheet title ends with the
    // currency.
    s.currency = {true, QStringLiteral("USD")};
    const SmsList usd =
        build(smsOptions(settings(QString(), QStringLiteral("0")), SmsAddressee::Resident), s);
    QCOMPARE(describe(usd.rows),
             QStringList{QStringLiteral("1|Sn.Can Işık 31.05.2024 tarihli 300,00 USD aidat "
                                        "borcunuz bulunmaktadır. Yasal işlem başlatılacaktır.")});
    QCOMPARE(smsSheetTitle(usd),
             QStringLiteral("31.05.2024 Tarihi İtibarı İle Tüm Daire Hesap Bakiyeleri - USD"));

    BalanceListSettings flat;
    // A flat restriction, given as the flat number's text, leaves that flat's single row. The
    // title still reads "Tüm Para Birimleri" because no currency was chosen.
    flat.flat = {true, QStringLiteral("4")};
    const SmsList four =
        build(smsOptions(settings(QString(), QStringLiteral("0")), SmsAddressee::Resident), flat);
    QCOMPARE(four.rows.size(), 1);
    QCOMPARE(four.rows.first().balance.flatNumber, 4);
    QCOMPARE(smsSheetTitle(four), QStringLiteral("31.05.2024 Tarihi İtibarı İle Tüm Daire Hesap "
                                                 "Bakiyeleri - Tüm Para Birimleri"));
}

void SmsListTest::settingsFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("SMSAciklama.sms"));
    // A file that does not exist still loads successfully, with the optional inside left empty.
    const auto missing = loadSmsSettings(path);
    QVERIFY(missing);
    QVERIFY(!missing.value().has_value());

    SmsSettings s = settings(QStringLiteral("1.000,00"), QString());
    // A line break inside a part is saved as a space, so what loads back is "İki satır".
    s.generalText[2] = QStringLiteral("İki\nsatır");
    QVERIFY(test::succeeded(saveSmsSettings(s, path)));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Eight lines whatever they hold, empty ones included; a line break inside one is a blank.
    QCOMPARE(file.readAll(), QByteArray("Ödemenizi \r\nbekliyoruz.\r\nİki satır\r\nYasal işlem "
                                        "\r\nbaşlatılacaktır.\r\n\r\n1.000,00\r\n\r\n"));
    file.close();

    const auto loaded = loadSmsSettings(path);
    QVERIFY(loaded && loaded.value().has_value());
    s.generalText[2] = QStringLiteral("İki satır");
    QCOMPARE(*loaded.value(), s);

    // Saving again replaces the whole file.
    QVERIFY(test::succeeded(saveSmsSettings(SmsSettings{}, path)));
    const auto cleared = loadSmsSettings(path);
    QVERIFY(cleared && cleared.value().has_value());
    QCOMPARE(*cleared.value(), SmsSettings{});
    // Seven empty lines (the texts and the threshold), then "0".
    QCOMPARE(QFileInfo(path).size(), 17);
}

void SmsListTest::settingsFileShortOrOld()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("SMSAciklama.sms"));
    // Three lines only: the rest loads empty.
    writeFile(path, QByteArray("Sayın üyemiz\nlütfen\nödeyiniz\n"));
    // Lines ended by LF alone are read too. Parts missing from a short file come back empty rather
    // than defaulted, which is why the expected minimum is cleared from its default "0".
    auto loaded = loadSmsSettings(path);
    QVERIFY(loaded && loaded.value().has_value());
    SmsSettings expected;
    expected.generalText = {QStringLiteral("Sayın üyemiz"), QStringLiteral("lütfen"),
                            QStringLiteral("ödeyiniz")};
    expected.minimumAmount.clear();
    QCOMPARE(*loaded.value(), expected);

    // An older file in the Windows Turkish code page, ended without a line break.
    writeFile(path, QByteArray("\xDE\xFC\x6B\x72\xFC\r\n\r\n\r\n\xDD\x6C\x65\x72\x69\r\n\r\n\r\n"
                               "2.500,00\r\n100"));
    loaded = loadSmsSettings(path);
    QVERIFY(loaded && loaded.value().has_value());
    const SmsSettings old = *loaded.value();
    QCOMPARE(old.generalText.first(), QStringLiteral("Şükrü"));
    QCOMPARE(old.largeDebtText.first(), QStringLiteral("İleri"));
    // The threshold comes back as its text, with grouping and decimals untouched, and the last
    // line still loads as the minimum even without a line break after it.
    QCOMPARE(old.threshold, QStringLiteral("2.500,00"));
    QCOMPARE(old.minimumAmount, QStringLiteral("100"));
}

void SmsListTest::sheetWithTotalsPerCurrency()
{
    const SmsList list = build(
        smsOptions(settings(QStringLiteral("1.000"), QStringLiteral("0")), SmsAddressee::Resident));
    // The data layout: letterhead in rows 1–3, title in row 4, headings in row 6, then data rows
    // 7–11 (flat 1 TL, flat 1 USD, flat 2, flat 4, flat 5), a blank row 12 and total lines from
    // row 13.
    QCOMPARE(list.rows.size(), 5);
    SiteLetterhead site;
    site.name = QStringLiteral("Menekşe Sitesi");
    site.address = QStringLiteral("Gül Sokak 1");
    site.phone = QStringLiteral("0212 555 00 00");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sms.xlsx"));
    QVERIFY(test::succeeded(writeSmsExport(path, list, site)));
    SheetGrid grid;
    QVERIFY(test::succeeded(SheetReader::read(path, grid)));

    QCOMPARE(grid.cell(1, 1), site.name);
    QCOMPARE(grid.cell(2, 1), site.address);
    // The phone is printed with "Tel: " in front.
    QCOMPARE(grid.cell(3, 1), QStringLiteral("Tel: 0212 555 00 00"));
    QCOMPARE(grid.cell(4, 1), QStringLiteral("31.05.2024 Tarihi İtibarı İle Tüm Daire Hesap "
                                             "Bakiyeleri - Tüm Para Birimleri"));
    // Column 11 holds the row's currency under an empty heading; the message in column 14 has no
    // heading at all.
    QCOMPARE(grid.row(6).mid(0, 13),
             (QStringList{"Sıra No", "Üye No", "Dış Kapı", "Blok", "Daire", "Daire Sahibi",
                          "Dairede Oturan", "Borcu", "Ödemesi", "Kalan Borcu", "", "Sahibi Telefon",
                          "Oturan Telefon"}));
    QCOMPARE(grid.cell(6, 14), QString());
    // Amounts read back without grouping or trailing zeros: 1.500,00 reads "1500" and 1.250,00
    // reads "1250".
    QCOMPARE(grid.row(7).mid(0, 14),
             (QStringList{"1", "1", "5", "A", "1", "Ali Veli", "Can Işık", "1500", "250", "1250",
                          "TL", "0532 000 00 01", "0533 111 11 11",
                          "Sn.Can Işık 31.05.2024 tarihli 1.250,00 TL aidat borcunuz "
                          "bulunmaktadır. Yasal işlem başlatılacaktır."}));
    // Flat 2 has no resident: no name in the column, the message names the owner.
    QCOMPARE(grid.cell(9, 7), QString());
    // Row 9 is flat 2's 75 with no currency recorded. Its currency column stays empty even though
    // its message says TL.
    QCOMPARE(grid.cell(9, 11), QString());
    QVERIFY(grid.cell(9, 14).startsWith(QStringLiteral("Sn.Ayşe Öz ")));
    // Sequence number 5 in row 11 shows that the data ends there, two rows above the first total
    // line.
    QCOMPARE(grid.cell(11, 1), QStringLiteral("5"));

    // Two rows below the data, one total line per currency; the row without a currency
    // has its own line.
    QVERIFY(grid.row(12).join(QString()).isEmpty());
    // Reads columns 7–11 of a row: the label (which sits in the resident column), then debit,
    // credit, remaining and currency.
    const auto totals = [&](int row) {
        return QStringList{grid.cell(row, 7), grid.cell(row, 8), grid.cell(row, 9),
                           grid.cell(row, 10), grid.cell(row, 11)};
    };
    // TL debit is 1500 + 49,99 + 50 = 1599,99, with 250 credit, leaving 1349,99. Flat 5's 999
    // after the report date is not included, and the 75 with no currency is kept out of the TL
    // line.
    QCOMPARE(totals(13), (QStringList{"TOPLAM TUTARLAR", "1599,99", "250", "1349,99", "TL"}));
    QCOMPARE(totals(14), (QStringList{"TOPLAM TUTARLAR", "300", "0", "300", "USD"}));
    QCOMPARE(totals(15), (QStringList{"TOPLAM TUTARLAR", "75", "0", "75", ""}));
    // Three currency values give three total lines, with nothing below them.
    QVERIFY(grid.cell(16, 7).isEmpty());

    // The SUMIF formulas themselves, recalculated by LibreOffice, give the same sums.
    if (sheettest::sofficeProgram().isEmpty())
        QSKIP("LibreOffice is not installed");
    QString error;
    QList<QStringList> lines;
    // Has LibreOffice recompute the saved file and fills lines with each row's cells as text, or
    // fills error on failure.
    QVERIFY2(sheettest::recalculatedRows(path, dir.path(), &lines, &error), qPrintable(error));
    QVERIFY(lines.size() >= 15);
    // Row numbers are 1-based as in grid.cell, while lines is 0-based: row 13 is lines.at(12), and
    // column 7 is index 6.
    const auto cells = [&](int row) { return lines.at(row - 1).mid(6, 5); };
    QCOMPARE(cells(13), (QStringList{"TOPLAM TUTARLAR", "1599,99", "250", "1349,99", "TL"}));
    QCOMPARE(cells(14), (QStringList{"TOPLAM TUTARLAR", "300", "0", "300", "USD"}));
    QCOMPARE(cells(15), (QStringList{"TOPLAM TUTARLAR", "75", "0", "75", ""}));
}

void SmsListTest::sheetOfOneCurrency()
{
    // With the currency restricted to TL, flat 2's 75 with no currency is left out, even though
    // messages treat it as TL. Flats 1, 4 and 5 fill rows 7–9.
    BalanceListSettings s;
    s.currency = {true, QStringLiteral("TL")};
    const SmsList list = build(
        smsOptions(settings(QStringLiteral("1.000"), QStringLiteral("0")), SmsAddressee::Owner), s);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sms.xlsx"));
    QVERIFY(test::succeeded(writeSmsExport(path, list, SiteLetterhead{})));
    SheetGrid grid;
    QVERIFY(test::succeeded(SheetReader::read(path, grid)));
    QVERIFY(grid.cell(4, 1).endsWith(QStringLiteral(" - TL")));
    // Flats 1, 4 and 5 in TL; one total line, without a currency beside it.
    QCOMPARE(grid.cell(9, 2), QStringLiteral("5"));
    // The total line sits two rows below the last data row, row 9. Its remaining amount is 1250 +
    // 49,99 + 50 = 1349,99, and with one currency the currency cell stays empty.
    QCOMPARE(grid.cell(11, 7), QStringLiteral("TOPLAM TUTARLAR"));
    QCOMPARE(grid.cell(11, 10), QStringLiteral("1349,99"));
    QVERIFY(grid.cell(11, 11).isEmpty());
    QVERIFY(grid.cell(12, 7).isEmpty());

    // An empty list still has its frame and a zero total line.
    const QString empty = dir.filePath(QStringLiteral("bos.xlsx"));
    // The list is built with the report date and no rows, so the headings stay in row 6 and the
    // total line moves up to row 8, two rows below them, holding 0.
    QVERIFY(test::succeeded(writeSmsExport(empty, SmsList{kReportDate, {}, {}}, SiteLetterhead{})));
    QVERIFY(test::succeeded(SheetReader::read(empty, grid)));
    QCOMPARE(grid.cell(6, 2), QStringLiteral("Üye No"));
    QCOMPARE(grid.cell(8, 7), QStringLiteral("TOPLAM TUTARLAR"));
    QCOMPARE(grid.cell(8, 10), QStringLiteral("0"));
}

QTEST_GUILESS_MAIN(SmsListTest)
#include "tst_smslist.moc"
