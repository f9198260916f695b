// dalvira-cli balance-list and statement, run as a script would run them, on a small site
// written by the program's own writers. The figures must be those of the screens: the CLI's
// cells are compared with the engine's list and statement built here with the same settings.
#include "TestSupport.h"
#include "balances/BalanceList.h"
#include "balances/BalanceListColumns.h"
#include "book/TransactionTypes.h"
#include "common/Formats.h"
#include "flats/FlatRegister.h"
#include "ledger/BulkAccrual.h"
#include "ledger/MovementWriter.h"
#include "ledger/SingleEntry.h"
#include "ledger/Statement.h"
#include "ledger/StatementExport.h"
#include "session/SiteDirectory.h"
#include "spreadsheet/SheetReader.h"
#include "storage/ProgramFolder.h"
#include "storage/Sql.h"
#include "storage/Storage.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace dalvira;
using namespace dalvira::test;

namespace {

// Runs dalvira-cli's balance-list, statement and backup commands on site S1, which initTestCase
// builds through the writers the screens use. The balance-list and statement tests rebuild the
// same report in process, with buildBalanceList or loadStatement and the same settings, and turn
// it into the CSV cells the CLI must print. parseCsv reads the CLI's standard output back into
// rows, so the quoting of names that hold ";" and quotes is tested as well. Hand-worked figures,
// the xlsx and PDF outputs, site selection and refusals follow. The last two tests switch
// m_storage to site S3, whose amounts are finer than a kuruş, and select S1 again before checking
// anything.
const QDate kReportDate(2024, 1, 31);
const QString kOddName = QStringLiteral("Nur; Can \"Ak\""); // needs quoting in a CSV

using CsvRows = QList<QStringList>;

// Reads ";" separated text the way a spreadsheet program does: quoted fields may hold ";",
// doubled quotes and line breaks.
CsvRows parseCsv(const QString &text)
{
    // Example: the line a;"b;""c"""\n gives the single row ["a", "b;\"c\""].
    CsvRows rows;
    QStringList row;
    QString field;
    bool quoted = false;
    bool pending = false; // a row has started
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Set for every character, so only a line break clears it. Text that does not end in a
        // line break still yields its last row.
        pending = true;
        if (quoted) {
            if (c == QLatin1Char('"')) {
                // Inside quotes a doubled quote is one literal quote, so "a""b" reads as a"b.
                if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(';')) {
            row << field;
            field.clear();
        } else if (c == QLatin1Char('\n')) {
            row << field;
            rows << row;
            row.clear();
            field.clear();
            pending = false;
        } else {
            field += c;
        }
    }
    // Empty text gives no rows, and a final line break adds no empty row. A bare line break inside
    // the text gives a row of one empty field, which is how the statement's blank row reads back.
    if (pending) {
        row << field;
        rows << row;
    }
    return rows;
}

QString hashOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // A hex SHA-1 of the whole file. balanceListFigures compares two of these to show that a
    // report leaves the site's data file unchanged.
    return QString::fromLatin1(
        QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex());
}

} // namespace

class CliReportsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void balanceListMatchesScreen_data();
    void balanceListMatchesScreen();
    void balanceListFigures();
    void statementMatchesScreen_data();
    void statementMatchesScreen();
    void statementFigures();
    void unknownHolderWarns();
    void csvFile();
    void spreadsheets();
    void pdfs_data();
    void pdfs();
    void siteOption_data();
    void siteOption();
    void errors_data();
    void errors();
    void oddAmountsStatement();
    void oddAmountsBalanceLists_data();
    void oddAmountsBalanceLists();

private:
    using Run = test::CliRun;
    Run cli(const QStringList &args);
    // The ana database of whichever site m_storage has selected. That is S1 except inside the
    // odd-amount tests.
    QSqlDatabase db() const { return m_storage->ana(); }
    void saveEntry(int flat, AccountHolder holder, const QDate &date, double debit, double credit,
                   const QString &description, const QString &currency, const QString &type,
                   bool interest = false);

    void enterOddAmountsSite();

    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<Storage> m_storage;
    // Set once S3 has been written, so the data-driven oddAmountsBalanceLists writes it only on
    // its first row.
    bool m_oddAmountsWritten = false;
    QTemporaryDir m_out;
    // Path of the built dalvira-cli, which initTestCase checks is executable.
    QString m_cli;
};

// Enters one movement the way the single-entry form does. check() turns the typed flat number and
// date into either a plan or a refusal, and only a checked plan is saved. addIncome stays false
// for every entry.
void CliReportsTest::saveEntry(int flat, AccountHolder holder, const QDate &date, double debit,
                               double credit, const QString &description, const QString &currency,
                               const QString &type, bool interest)
{
    SingleEntryInput input;
    input.flatNumberText = QString::number(flat);
    // The date goes in as text, in the form formatDate gives, just as the form would receive it.
    input.dateText = formatDate(date);
    input.debit = debit;
    input.credit = credit;
    input.description = description;
    input.currency = currency;
    input.type = type;
    input.holder = holder;
    input.interest = interest;
    input.addIncome = false;
    const SingleEntry entry(db());
    // value() unwraps the check's result. checked.ok() then tells a plan from a refusal, and a
    // refusal's message is shown if the test fails.
    const SingleEntry::Checked checked = entry.check(input).value();
    QVERIFY2(checked.ok(), qPrintable(checked.refusal.message));
    QVERIFY(entry.save(*checked.plan));
}

void CliReportsTest::initTestCase()
{
    m_cli = builtProgramFolder() + QStringLiteral("/dalvira-cli");
    QVERIFY2(QFileInfo(m_cli).isExecutable(), "build the dalvira-cli target first");
    QVERIFY(m_out.isValid());
    m_folder = std::make_unique<TempProgramFolder>();
    QVERIFY(m_folder->isValid());
    setProgramFolder(m_folder->path());
    m_storage = std::make_unique<Storage>();
    QVERIFY(m_storage->open());

    SiteRecord site;
    site.set("firma_kodu", QStringLiteral("S1"));
    site.set("firma_unvani_1", QStringLiteral("Menekşe Sitesi"));
    site.set("firma_adresi_1", QStringLiteral("Lale Sok. No: 3"));
    site.set("adres_semt", QStringLiteral("Kadıköy"));
    site.set("adres_sehir", QStringLiteral("İstanbul"));
    site.set("telefon1_no", QStringLiteral("0216 111 22 33"));
    QVERIFY(SiteDirectory(*m_storage).createSite(site));
    // A listed site that has lost its data file.
    SiteRecord lost;
    lost.set("firma_kodu", QStringLiteral("S2"));
    lost.set("firma_unvani_1", QStringLiteral("Lale Apartmanı"));
    QVERIFY(SiteDirectory(*m_storage).createSite(lost));
    // The listed site S2 loses its data file, so errors_data can expect
    // Storage::siteMissingMessage() for it.
    QVERIFY(QFile::remove(Storage::siteDataPath(QStringLiteral("S2"))));
    // Everything written below goes into S1.
    QVERIFY(m_storage->selectSite(QStringLiteral("S1")));
    // The types the movements carry, so that --type can name them.
    for (const char *name : {"Aidat", "Yakıt"}) {
        // Each code is the first letter of the name: A and Y.
        TransactionType type{0, QString::fromUtf8(name).left(1), QString::fromUtf8(name)};
        QVERIFY(TransactionTypes(db()).store(type));
    }

    FlatRegister flats(db());
    // Each flat's number doubles as its daire number. more adds optional fields such as the
    // resident or the former owner.
    const auto addFlat = [&](int number, const QString &first, const QString &last,
                             const QString &block, const QString &door, const QVariantMap &more) {
        FlatRecord flat;
        flat.set("sicil_kodu", number);
        flat.set("adi", first);
        flat.set("soyadi", last);
        flat.set("blok", block);
        flat.set("dairesi", QString::number(number));
        flat.set("dis_kapi_numarasi", door);
        for (auto it = more.begin(); it != more.end(); ++it)
            flat.set(it.key(), it.value());
        const Result r = flats.save(flat);
        QVERIFY2(r, qPrintable(r.message()));
    };
    // Flat 1: owner Ali Yılmaz, and resident Veli Kaya with a mobile number, which the balance
    // list prints as Oturan Telefon.
    addFlat(1, "Ali", "Yılmaz", "A", "5",
            {{"oturan_adi", "Veli"}, {"oturan_soyadi", "Kaya"}, {"ceptel", "0532 000 00 01"}});
    // No resident: the owner lives in the flat.
    addFlat(2, "Ayşe", "Şen", "B", "7",
            {{"onceki_ev_sahibi_adi", "Eski"}, {"onceki_ev_sahibi_soyadi", "Sahip"}});
    // Flat 3's first and last names hold ";" and quotes, and joined they give kOddName. It has no
    // resident either, so its owner receives the residents' dues.
    addFlat(3, "Nur; Can", "\"Ak\"", "B", "7", {});

    // Two monthly dues of 100,00 to every resident, one before the statements' first day.
    BulkAccrualRequest dues;
    dues.instalments = {{QDate(2023, 12, 31), 100.0}, {QDate(2024, 1, 31), 100.0}};
    dues.firstDate = QDate(2023, 12, 31);
    dues.holder = AccountHolder::Resident;
    dues.type = QStringLiteral("Aidat");
    dues.description = QStringLiteral("Aylık aidat");
    // Written through the bulk accrual writer; a failure fails the test with its message.
    const Result accrued = transferBulkAccrual(db(), dues);
    QVERIFY2(accrued, qPrintable(accrued.message()));

    const QString tl = QStringLiteral("TL"), usd = QStringLiteral("USD");
    const QString aidat = QStringLiteral("Aidat"), fuel = QStringLiteral("Yakıt");
    // Flat 1's resident pays 150,00, which leaves 100 + 100 + 12,34 − 150 = 62,34 by the report
    // date.
    saveEntry(1, AccountHolder::Resident, {2024, 1, 15}, 0, 150, "Ocak ödemesi", tl, aidat);
    // The owner's USD fuel charge. Its description holds ";", and csvFile checks it in quoted
    // form.
    saveEntry(1, AccountHolder::Owner, {2024, 1, 10}, 40, 0, "Yakıt; kalorifer", usd, fuel);
    saveEntry(1, AccountHolder::Resident, kReportDate, 12.34, 0, "Gecikme faizi", tl, aidat, true);
    // Dated after the report date, so every report run to 31.01.2024 must leave this 999,00 out.
    saveEntry(1, AccountHolder::Resident, {2024, 2, 10}, 999, 0, "Şubat", tl, aidat);
    // Flat 2's former owner: 25,00 of fuel, counted only where former owners are listed. In kind 4
    // with no --role the TL total becomes 612,34 + 25 = 637,34.
    saveEntry(2, AccountHolder::FormerOwner, {2024, 1, 5}, 25, 0, "Devreden borç", tl, fuel);
    // Flat 3 pays its 200,00 of dues in full, so --debtors drops its row while the total still
    // counts it.
    saveEntry(3, AccountHolder::Resident, {2024, 1, 20}, 0, 200, "Ödeme", tl, aidat);
}

// Every run gets --folder; the site comes from each test's own arguments.
CliReportsTest::Run CliReportsTest::cli(const QStringList &args)
{
    return test::runCli(QStringList{QStringLiteral("--folder"), m_folder->path()} + args);
}

void CliReportsTest::balanceListMatchesScreen_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("role");
    QTest::addColumn<bool>("onlyDebtors");
    // One row per list kind, with every role and no debtor filter.
    for (BalanceListKind kind : kAllBalanceListKinds) {
        const int k = int(kind);
        QTest::addRow("kind %d", k)
            << QStringList{"--kind", QString::number(k)} << k << "Hepsi" << false;
    }
    // This caption names kind 2, so its list must equal kind 2's.
    QTest::newRow("kind by its caption")
        << QStringList{"--kind", "Gelir Türlü Detay R."} << 2 << "Hepsi" << false;
    QTest::newRow("kind 1, owners")
        << QStringList{"--kind", "1", "--role", "Evsahibi"} << 1 << "Evsahibi" << false;
    QTest::newRow("kind 3, residents, debtors")
        << QStringList{"--kind", "3", "--role", "Oturan", "--debtors"} << 3 << "Oturan" << true;
    QTest::newRow("kind 2, debtors")
        << QStringList{"--debtors", "--kind", "2"} << 2 << "Hepsi" << true;
    QTest::newRow("kind 4, former owners")
        << QStringList{"--kind", "4", "--role", "Eski Sahibi"} << 4 << "Eski Sahibi" << false;
    QTest::newRow("kind 6, former owners")
        << QStringList{"--kind", "6", "--role", "Eski Sahibi"} << 6 << "Eski Sahibi" << false;
}

void CliReportsTest::balanceListMatchesScreen()
{
    QFETCH(QStringList, options);
    QFETCH(int, kind);
    QFETCH(QString, role);
    QFETCH(bool, onlyDebtors);

    const Run run =
        cli(QStringList{"--site", "S1", "balance-list", "--date", "31.01.2024"} + options);
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    // A successful list prints no warning either.
    QVERIFY2(run.err.isEmpty(), qPrintable(run.err));

    BalanceListSettings settings;
    settings.reportDate = kReportDate;
    // Dereferenced without a check, since every number and caption in the rows above is a known
    // one.
    settings.kind = *balanceKindFromNumber(kind);
    settings.role = *holderRoleFromCaption(role);
    settings.onlyDebtors = onlyDebtors;
    BalanceList list;
    QVERIFY(buildBalanceList(db(), settings, list));
    CsvRows expected;
    // A header, then one row per BalanceRow in the engine's order and with its cell text. The
    // CLI's CSV must parse to exactly this.
    const QList<BalanceColumn> columns = balanceColumns(list.kind, list.types);
    QStringList captions;
    for (const BalanceColumn &column : columns)
        captions << column.caption;
    expected << captions;
    for (const BalanceRow &row : list.rows) {
        QStringList cells;
        for (const BalanceColumn &column : columns)
            cells << balanceCellText(list.kind, row, column);
        expected << cells;
    }
    // More than the header, so an empty list on both sides cannot pass.
    QVERIFY(expected.size() > 1);
    QCOMPARE(parseCsv(run.out), expected);
}

// The figures worked out by hand: only the residents' movements up to the report date, only
// the rows still in debt, and the total row of every resident's account, paid up or not.
void CliReportsTest::balanceListFigures()
{
    // Hash of S1's data file before the run, compared with the hash after it below.
    const QString dataFile = Storage::siteDataPath(QStringLiteral("S1"));
    const QString before = hashOf(dataFile);
    const Run run = cli({"--site", "S1", "balance-list", "--kind", "4", "--date", "31.01.2024",
                         "--role", "Oturan", "--debtors"});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    // The total row comes first. The three residents owe 212,34 + 200 + 200 = 612,34 and have paid
    // 150 + 200 = 350,00, leaving 262,34. Flat 3 is paid up and has no row of its own.
    QCOMPARE(run.out,
             QStringLiteral("No;Dış Kapı;Blok;Daire;Daire Sahibi;Dairede Oturan;Borcu;Ödemesi;"
                            "Kalan Borcu;PB;Sahibi Telefon;Oturan Telefon\n"
                            ";;;;;Toplam;612,34;350,00;262,34;TL;;\n"
                            "1;5;A;1;Ali Yılmaz;Veli Kaya;212,34;150,00;62,34;TL;0532 000 00 01;\n"
                            "2;7;B;2;Ayşe Şen;Ayşe Şen;200,00;0,00;200,00;TL;;\n"));
    // A report reads the site; it writes nothing into it.
    QCOMPARE(hashOf(dataFile), before);

    // A name holding ";" and quotes stays one field.
    const Run all = cli({"--site", "S1", "balance-list", "--kind", "1", "--date", "31.01.2024"});
    // The name field is quoted and its quotes are doubled. Flat 3 owes 200,00, has paid 200,00 and
    // shows 0,00 left.
    QVERIFY(all.out.contains(QStringLiteral("\n3;7;B;3;\"Nur; Can \"\"Ak\"\"\";200,00;200,00;0,00;"
                                            "TL;")));
}

void CliReportsTest::statementMatchesScreen_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("flat");       // 0: none
    QTest::addColumn<QString>("holder"); // empty: none
    QTest::addColumn<QDate>("firstDay");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("lineCount");

    const QDate jan1(2024, 1, 1);
    // Flat 1's January in TL has 3 lines: the payment, the report date's dues and the interest.
    // December's dues are carried over, and February's 999 falls after the report date.
    QTest::newRow("whole flat, the screen's TL")
        << QStringList{"--flat", "1", "--from", "01.01.2024"} << 1 << "" << jan1 << "TL"
        << "Hepsi" << 3;
    // Without --from, the first day is 1 January of the report date's year, which gives the same 3
    // lines.
    QTest::newRow("first day left to the year of the report date")
        << QStringList{"--flat", "1"} << 1 << "" << jan1 << "TL"
        << "Hepsi" << 3;
    // Only the owner's 40,00 USD of 10 January.
    QTest::newRow("whole flat, USD")
        << QStringList{"--flat", "1", "--currency", "USD"} << 1 << "" << jan1 << "USD"
        << "Hepsi" << 1;
    // From 15 January, the USD movement of the 10th falls before the first day and is carried
    // over. That leaves the 3 TL lines of the 15th and the 31st.
    QTest::newRow("whole flat, all currencies")
        << QStringList{"--flat", "1", "--currency", "Hepsi", "--from", "15.01.2024"} << 1 << ""
        << QDate(2024, 1, 15) << "Hepsi"
        << "Hepsi" << 3;
    // Within flat 1, Ali Yılmaz holds only the USD charge.
    QTest::newRow("holder in flat")
        << QStringList{"--flat", "1", "--holder", "Ali Yılmaz", "--currency", "Hepsi"} << 1
        << "Ali Yılmaz" << jan1 << "Hepsi"
        << "Hepsi" << 1;
    // With no --flat the holder is looked up across flats, and flat 3's January dues and payment
    // give 2 lines.
    QTest::newRow("holder across flats, name with ; and quotes")
        << QStringList{"--holder", kOddName} << 0 << kOddName << jan1 << "TL"
        << "Hepsi" << 2;
    // The former owner's 25,00 is flat 2's only Yakıt line; the Aidat dues are filtered out.
    QTest::newRow("one type") << QStringList{"--flat", "2", "--type", "Yakıt"} << 2 << "" << jan1
                              << "TL"
                              << "Yakıt" << 1;
}

void CliReportsTest::statementMatchesScreen()
{
    QFETCH(QStringList, options);
    QFETCH(int, flat);
    QFETCH(QString, holder);
    QFETCH(QDate, firstDay);
    QFETCH(QString, currency);
    QFETCH(QString, type);
    QFETCH(int, lineCount);

    const Run run = cli(QStringList{"--site", "S1", "statement", "--to", "31.01.2024"} + options);
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QVERIFY2(run.err.isEmpty(), qPrintable(run.err));

    // The same choice the CLI makes from its options: flat and holder together, the flat alone, or
    // the holder alone.
    const StatementSelection selection = flat && !holder.isEmpty()
                                             ? StatementSelection::holderInFlat(holder, flat)
                                         : flat ? StatementSelection::wholeFlat(flat)
                                                : StatementSelection::ofHolder(holder);
    StatementFilter filter;
    filter.firstDay = firstDay;
    filter.reportDate = kReportDate;
    filter.currency = currency;
    filter.type = type;
    Statement statement;
    QVERIFY(loadStatement(db(), selection, filter, statement));
    // The engine itself must find the expected number of lines, so two matching CSVs cannot both
    // be empty.
    QCOMPARE(statement.lines.size(), lineCount);

    // Zero debit or credit cells are left empty, as the CLI prints them. The balance is always
    // printed, even when it is zero.
    const auto amount = [](Money m) { return m.isZero() ? QString() : m.toText(); };
    CsvRows expected;
    expected << QStringList{"No",         "Dış Kapı", "Blok",  "Daire",   "Tarih",
                            "Adı Soyadı", "Açıklama", "Borcu", "Ödemesi", "PB",
                            "Gelir Türü", "Faiz Mi?", "Bakiye"};
    for (const StatementLine &line : statement.lines)
        expected << QStringList{QString::number(line.flatNumber),
                                line.outerDoor,
                                line.block,
                                line.flat,
                                formatDate(line.date),
                                line.holder,
                                line.description,
                                amount(line.debit),
                                amount(line.credit),
                                line.currency,
                                line.type,
                                line.interest ? "E" : "H",
                                line.balance.toText()};
    // The blank line between the movement rows and the sums reads back as one empty field.
    expected << QStringList{""};
    // One sums row: the caption, then debit, credit and balance in the given amount format.
    const auto figures = [](const char *caption, const LedgerSums &sums, const char *format) {
        return QStringList{caption, formatAmount(sums.debit.toDouble(), format),
                           formatAmount(sums.credit.toDouble(), format),
                           formatAmount(sums.balance().toDouble(), format)};
    };
    // Devir is what came before the first day, T. is everything up to the report date, and D. is
    // the period alone. Only D. uses kAmountFormatNoZero.
    expected << figures("Devir", statement.carryOver, kAmountFormat)
             << figures("T.", statement.totals, kAmountFormat)
             << figures("D.", statement.period(), kAmountFormatNoZero);
    // The CLI's whole CSV, from the header down to D., must equal these rows.
    QCOMPARE(parseCsv(run.out), expected);
}

// The resident's January worked out by hand: December's dues carried over, a payment, the
// dues and interest of the report date; February's charge and the owner's USD are left out.
void CliReportsTest::statementFigures()
{
    const Run run = cli({"--site", "S1", "statement", "--flat", "1", "--holder", "Veli Kaya",
                         "--from", "01.01.2024", "--to", "31.01.2024"});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    const CsvRows rows = parseCsv(run.out);
    // A header, 3 movement rows, the blank row and the 3 sums.
    QCOMPARE(rows.size(), 1 + 3 + 1 + 3);
    // mid(4) skips the flat number, door, block and flat columns. The balance after the payment is
    // 100 − 150 = −50,00.
    QCOMPARE(rows[1].mid(4), (QStringList{"15.01.2024", "Veli Kaya", "Ocak ödemesi", "", "150,00",
                                          "TL", "Aidat", "H", "-50,00"}));
    // The dues between these rows bring the balance to −50 + 100 = 50, and the interest then
    // brings it to 62,34.
    QCOMPARE(rows[3].mid(4), (QStringList{"31.01.2024", "Veli Kaya", "Gecikme faizi", "12,34", "",
                                          "TL", "Aidat", "E", "62,34"}));
    QCOMPARE(rows[5], (QStringList{"Devir", "100,00", "0,00", "100,00"}));
    QCOMPARE(rows[6], (QStringList{"T.", "212,34", "150,00", "62,34"}));
    // D. covers the period only: 100 + 12,34 = 112,34 charged, 150,00 paid, and 112,34 − 150 =
    // −37,66.
    QCOMPARE(rows[7], (QStringList{"D.", "112,34", "150,00", "-37,66"}));
}

// A name nobody has (a typo, or a holder not charged yet) gives an empty statement and a
// warning, not a failure.
void CliReportsTest::unknownHolderWarns()
{
    const Run run =
        cli({"--site", "S1", "statement", "--holder", "Veli Kara", "--to", "31.01.2024"});
    // An unknown holder is not an error: the exit code is 0 and the warning goes to standard
    // error.
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.err.contains(QStringLiteral("\"Veli Kara\" hesabında hiç hareket yok.")),
             qPrintable(run.err));
    const CsvRows rows = parseCsv(run.out);
    // A header, the blank row and the three sums, with no movement rows; Devir is the third row.
    QCOMPARE(rows.size(), 5);
    QCOMPARE(rows[2], (QStringList{"Devir", "0,00", "0,00", "0,00"}));
}

void CliReportsTest::csvFile()
{
    const QString path = m_out.filePath(QStringLiteral("ekstre.csv"));
    const Run run = cli({"--site", "S1", "statement", "--flat", "1", "--currency", "USD", "--to",
                         "31.01.2024", "--out", path});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    // With --out the CLI prints the path of the file it wrote, in the platform's separators,
    // instead of the report.
    QCOMPARE(run.out.trimmed(), QDir::toNativeSeparators(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // The description holding ";" is quoted, the empty credit cell stays empty, and the balance is
    // the USD line's 40,00.
    QVERIFY2(text.contains(QStringLiteral(";\"Yakıt; kalorifer\";40,00;;USD;Yakıt;H;40,00\n")),
             qPrintable(text));
}

void CliReportsTest::spreadsheets()
{
    // The statement: the same sheet as the screen's export.
    const QString statementPath = m_out.filePath(QStringLiteral("ekstre.xlsx"));
    Run run = cli({"--site", "S1", "statement", "--flat", "1", "--holder", "Veli Kaya", "--to",
                   "31.01.2024", "--format", "xlsx", "--out", statementPath});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    SheetGrid grid;
    QVERIFY(SheetReader::read(statementPath, grid));
    // The screen export's row positions, so the CLI's sheet is read at the same cells. A whole
    // amount reads back without decimals, as 100.
    QCOMPARE(grid.cell(kStatementCarryOverRow, 7), QStringLiteral("NAKLİ YEKÜN"));
    QCOMPARE(grid.cell(kStatementCarryOverRow, 11), QStringLiteral("100"));
    QCOMPARE(grid.cell(kStatementFirstLineRow, 7), QStringLiteral("Ocak ödemesi"));
    // The third line, the interest, with a balance of 62,34.
    QCOMPARE(grid.cell(kStatementFirstLineRow + 2, 11), QStringLiteral("62,34"));
    // With the three lines at kStatementFirstLineRow to + 2, the totals caption sits at + 4.
    QCOMPARE(grid.cell(kStatementFirstLineRow + 4, 7), QStringLiteral("TOPLAM TUTARLAR"));

    // The balance list: the screen's export, headings in row 6, one total line per currency.
    const QString listPath = m_out.filePath(QStringLiteral("liste.xlsx"));
    // No --role and no --currency: every account in every currency, so flat 1 has a TL row and a
    // USD row.
    run = cli(
        {"--site", "S1", "balance-list", "--kind", "4", "--date", "31.01.2024", "--out", listPath});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QVERIFY(SheetReader::read(listPath, grid));
    QCOMPARE(grid.cell(1, 1), QStringLiteral("Menekşe Sitesi"));
    QCOMPARE(grid.cell(3, 1), QStringLiteral("Tel: 0216 111 22 33"));
    QCOMPARE(grid.cell(4, 1), QStringLiteral("31.01.2024 Tarihi İtibarı İle Tüm Daire Hesap "
                                             "Bakiyeleri - Tüm Para Birimleri"));
    // Row 6 holds the headings. Column 11 has an empty heading and carries each row's currency.
    const QStringList headings = grid.row(6).mid(0, 13);
    QCOMPARE(headings, (QStringList{"Sıra No", "Üye No", "Dış Kapı", "Blok", "Daire",
                                    "Daire Sahibi", "Dairede Oturan", "Borcu", "Ödemesi",
                                    "Kalan Borcu", "", "Sahibi Telefon", "Oturan Telefon"}));
    QCOMPARE(grid.row(7).mid(0, 11), (QStringList{"1", "1", "5", "A", "1", "Ali Yılmaz",
                                                  "Veli Kaya", "212,34", "150", "62,34", "TL"}));
    // Flat 1's USD row, the owner's fuel charge: 40 owed and 0 paid.
    QCOMPARE(grid.row(8).mid(0, 11), (QStringList{"2", "1", "5", "A", "1", "Ali Yılmaz",
                                                  "Veli Kaya", "40", "0", "40", "USD"}));
    // Row 10 is flat 3's: its number sits in the Üye No column, and its name stays in one cell
    // despite the ";" and quotes.
    QCOMPARE(grid.cell(10, 2), QStringLiteral("3"));
    QCOMPARE(grid.cell(10, 6), kOddName);
    // The TL totals include the former owner's 25,00: 612,34 + 25 = 637,34 and 262,34 + 25 =
    // 287,34.
    QCOMPARE(grid.row(12).mid(6, 5),
             (QStringList{"TOPLAM TUTARLAR", "637,34", "350", "287,34", "TL"}));
    // A second total line, for USD alone.
    QCOMPARE(grid.row(13).mid(6, 5), (QStringList{"TOPLAM TUTARLAR", "40", "0", "40", "USD"}));
}

void CliReportsTest::pdfs_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("texts");
    // Given only --flat, the statement's PDF covers the whole flat in TL, from 1 January to the
    // report date.
    QTest::newRow("statement") << QStringList{"statement", "--flat", "1", "--to", "31.01.2024"}
                               << QStringList{"01.01.2024-31.01.2024 Tarihleri Arası TL Hesap "
                                              "Hareketleri",
                                              "Tüm Daireye Ait Hareketler",
                                              "TARİHLİ DEVİR BAKİYE TUTARI", "Ocak ödemesi - Aidat",
                                              "62,34"};
    // Kind 2 shows the former owner and Yakıt along with the carried, page and grand totals, and
    // the whole list fits on one page.
    QTest::newRow("balance list") << QStringList{"balance-list", "--kind", "2", "--date",
                                                 "31.01.2024"}
                                  << QStringList{"Menekşe Sitesi",
                                                 "31.01.2024 TARİHLİ ÜYE HESAP BAKİYELERİ - "
                                                 "TÜM PB",
                                                 "Eski Sahip",
                                                 "Yakıt",
                                                 "NAKLİ YEKÜN",
                                                 "SAYFA TOPLAMI",
                                                 "GENEL TOPLAM",
                                                 "TOPLAM",
                                                 "637,34",
                                                 "Sayfa 1 / 1"};
}

void CliReportsTest::pdfs()
{
    QFETCH(QStringList, options);
    QFETCH(QStringList, texts);
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // Skipped rather than failed where pdftotext is not installed.
    if (tool.isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    const QString path = m_out.filePath(QStringLiteral("rapor.pdf"));
    // Both rows write the same path, so the file is removed first to keep the other row's PDF from
    // satisfying this one.
    QFile::remove(path);
    // The extension of --out chooses the format.
    const Run run = cli(QStringList{"--site", "S1"} + options + QStringList{"--out", path});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
    QProcess p;
    // -layout keeps the page's columns in place, so captions and figures stay on their printed
    // lines.
    p.start(tool, {"-layout", path, "-"});
    QVERIFY(p.waitForFinished(60000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    for (const QString &expected : texts)
        QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral("\n") + text));
}

void CliReportsTest::siteOption_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("output"); // expected in stdout
    // --site may follow the command name.
    QTest::newRow("after the command name")
        << QStringList{"balance-list", "--site", "S1", "--kind", "4", "--date", "31.01.2024"}
        << "Veli Kaya";
    // The backup prints the name of the file it wrote: the site code, an underscore, today's date
    // as yyyy_MM_dd, and .ydk.
    QTest::newRow("before backup, which has its own")
        << QStringList{"--site", "S1", "backup", "--out", "OUT"}
        << "S1_" + QDate::currentDate().toString("yyyy_MM_dd") + ".ydk";
    QTest::newRow("backup's own after its name")
        << QStringList{"backup", "--site", "S1", "--out", "OUT"}
        << "S1_" + QDate::currentDate().toString("yyyy_MM_dd") + ".ydk";
}

void CliReportsTest::siteOption()
{
    QFETCH(QStringList, args);
    QFETCH(QString, output);
    // A fresh folder for each row, so one row's backup file cannot satisfy the next.
    QTemporaryDir out;
    args.replaceInStrings(QStringLiteral("OUT"), out.path());
    const Run run = cli(args);
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QVERIFY2(run.out.contains(output), qPrintable(run.out));
}

void CliReportsTest::errors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    const QStringList list = {"balance-list", "--kind", "1", "--date", "31.01.2024"};
    const QStringList statement = {"statement", "--flat", "1", "--to", "31.01.2024"};
    const QStringList s1 = {"--site", "S1"};

    // Exit code 1 is for sites, flats and files that cannot be found, and 2 is for options that
    // are wrong, missing or given twice.
    QTest::newRow("site not in the list") << QStringList{"--site", "YOK"} + list << 1
                                          << "\"YOK\" kodlu site, site listesinde bulunamadı.";
    QTest::newRow("listed site without its data file")
        << QStringList{"--site", "S2"} + statement << 1 << Storage::siteMissingMessage();
    // No --site at all is a usage error.
    QTest::newRow("no site") << list << 2 << "Site kodu eksik";
    QTest::newRow("site given twice")
        << s1 + list + QStringList{"--site", "S1"} << 2 << "--site iki kez verildi";
    // 30 February is refused as a date even though its form is right.
    QTest::newRow("date not on the calendar")
        << s1 + QStringList{"balance-list", "--kind", "1", "--date", "30.02.2024"} << 2
        << "Tarih hatalı: --date 30.02.2024";
    // Both the ISO form here and the short 1.1.24 below are refused.
    QTest::newRow("date in another form")
        << s1 + QStringList{"statement", "--flat", "1", "--to", "2024-01-31"} << 2
        << "Tarih hatalı: --to 2024-01-31";
    QTest::newRow("bad first day")
        << s1 + statement + QStringList{"--from", "1.1.24"} << 2 << "Tarih hatalı: --from 1.1.24";
    // The first day may not fall after the report date, and the message names both dates.
    QTest::newRow("first day after the report date")
        << s1 + statement + QStringList{"--from", "01.02.2024"} << 2
        << "İlk tarih (01.02.2024) rapor tarihinden (31.01.2024) sonra olamaz.";
    QTest::newRow("report date missing")
        << s1 + QStringList{"statement", "--flat", "1"} << 2 << "--to seçeneği eksik";
    QTest::newRow("unknown flat") << s1 + QStringList{"statement", "--flat", "99", "--to",
                                                      "31.01.2024"}
                                  << 1 << "99 numaralı daire bulunamadı.";
    QTest::newRow("flat number not a number")
        << s1 + QStringList{"statement", "--flat", "bir", "--to", "31.01.2024"} << 2
        << "Daire numarası hatalı: bir";
    QTest::newRow("no account chosen")
        << s1 + QStringList{"statement", "--to", "31.01.2024"} << 2 << "Hesap seçilmedi";
    QTest::newRow("unknown kind") << s1 + QStringList{"balance-list", "--kind", "7", "--date",
                                                      "31.01.2024"}
                                  << 2 << "Bilinmeyen liste türü: 7";
    QTest::newRow("unknown role") << s1 + list + QStringList{"--role", "Kiracı"} << 2
                                  << "Bilinmeyen hesap sahibi: Kiracı";
    // --debtors is refused for kind 5 and a PDF for kind 6; each message names kinds 1 to 4 as the
    // ones that allow it.
    QTest::newRow("debtors on a pivot")
        << s1 + QStringList{"balance-list", "--kind", "5", "--date", "31.01.2024", "--debtors"} << 2
        << "--debtors yalnız 1, 2, 3 ve 4";
    // The pivots have no printout; the screen prints nothing for them either.
    QTest::newRow("printout of a pivot")
        << s1 + QStringList{"balance-list", "--kind", "6",     "--date",   "31.01.2024",
                            "--format",     "pdf",    "--out", "liste.pdf"}
        << 2 << "--format pdf yalnız 1, 2, 3 ve 4";
    // xlsx has no standard-output form and needs --out.
    QTest::newRow("xlsx without a file") << s1 + list + QStringList{"--format", "xlsx"} << 2
                                         << "xlsx biçimi bir dosyaya yazılır: --out DOSYA verin.";
    QTest::newRow("unknown format")
        << s1 + statement + QStringList{"--format", "html"} << 2 << "Bilinmeyen biçim: html";
    // --debtors is a balance-list option, so on a statement it is an unknown option.
    QTest::newRow("unknown option")
        << s1 + statement + QStringList{"--debtors"} << 2 << "Bilinmeyen seçenek: --debtors";
    // A folder that does not exist gives exit code 1, as any failed write does.
    QTest::newRow("file cannot be written")
        << s1 + list + QStringList{"--out", "/yok/klasor/liste.csv"} << 1 << "dosyası yazılamadı";
}

void CliReportsTest::errors()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    const Run run = cli(args);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    // Every refusal leaves standard output empty.
    QVERIFY2(run.out.isEmpty(), qPrintable(run.out));
}

namespace {

// Site S3, flat 7 of Ece Tan: 41.160,00 charged and 35.460,00 paid in 2023 through the writers,
// then in January 2024 amounts finer than a kuruş as old or imported files hold them. Each
// stored amount counts as its own kuruş (halves to even on the amount as written), so
// 0,125 -> 0,12; 1,015 -> 1,02; 2,675 -> 2,68; 0,005 -> 0,00; 0,335 -> 0,34.
const QString kOddSite = QStringLiteral("S3");
constexpr int kOddFlat = 7;
const QString kOddHolder = QStringLiteral("Ece Tan");

// One January movement: the debit and credit as stored, and the kuruş every report must show for
// them.
struct OddMovement
{
    QDate date;
    // Written into borc as a double, or as NULL when it is zero.
    double debit;
    double credit;
    const char *type;
    qint64 debitKurus; // as every report must show it
    qint64 creditKurus;
};

const QList<OddMovement> &oddMovements()
{
    // Each of the three 0,005 debits counts as 0,00 and adds nothing, whereas summed first they
    // would make 0,015 and round to 0,02.
    static const QList<OddMovement> movements = {
        {{2024, 1, 2}, 0.125, 0, "Aidat", 12, 0},  {{2024, 1, 3}, 1.015, 0, "Yakıt", 102, 0},
        {{2024, 1, 4}, 2.675, 0, "Aidat", 268, 0}, {{2024, 1, 5}, 0.005, 0, "Yakıt", 0, 0},
        {{2024, 1, 6}, 0.005, 0, "Aidat", 0, 0},   {{2024, 1, 7}, 0.005, 0, "Yakıt", 0, 0},
        {{2024, 1, 8}, 0, 0.125, "Aidat", 0, 12},  {{2024, 1, 9}, 0, 0.335, "Yakıt", 0, 34},
    };
    return movements;
}

// Per type, up to 31.01.2024: Aidat 41.162,80 / 35.460,12, Yakıt 1,02 / 0,34; together
// 41.163,82 / 35.460,46 / 5.703,36.
const LedgerSums kOddTotals = {Money::fromKurus(4116382), Money::fromKurus(3546046)};
// Per-type sums up to the report date. Their balances, 5.702,68 and 0,68, are the figures the
// pivot kinds show.
const QMap<QString, LedgerSums> kOddByType = {
    {QStringLiteral("Aidat"), {Money::fromKurus(4116280), Money::fromKurus(3546012)}},
    {QStringLiteral("Yakıt"), {Money::fromKurus(102), Money::fromKurus(34)}},
};

} // namespace

// Selects S3, writing it on first use; selecting S1 again is the caller's.
void CliReportsTest::enterOddAmountsSite()
{
    // Later calls only select S3, since its movements are already written.
    if (m_oddAmountsWritten) {
        QVERIFY(m_storage->selectSite(kOddSite));
        return;
    }
    SiteRecord site;
    site.set("firma_kodu", kOddSite);
    site.set("firma_unvani_1", QStringLiteral("Papatya Sitesi"));
    // S3 is created in the same program folder, so the CLI finds it with --site S3.
    QVERIFY(SiteDirectory(*m_storage).createSite(site));
    QVERIFY(m_storage->selectSite(kOddSite));
    FlatRecord flat;
    flat.set("sicil_kodu", kOddFlat);
    flat.set("adi", QStringLiteral("Ece"));
    flat.set("soyadi", QStringLiteral("Tan"));
    flat.set("blok", QStringLiteral("C"));
    flat.set("dairesi", QStringLiteral("7"));
    flat.set("dis_kapi_numarasi", QStringLiteral("9"));
    const Result saved = FlatRegister(db()).save(flat);
    QVERIFY2(saved, qPrintable(saved.message()));

    LedgerMovement m;
    m.flatNumber = kOddFlat;
    m.holder = kOddHolder;
    m.type = QStringLiteral("Aidat");
    // 2023 goes through the writer: 12 × 3.430,00 = 41.160,00 charged on the 28th of each month,
    // and 6 × 5.910,00 = 35.460,00 paid in the even months.
    for (int month = 1; month <= 12; ++month) {
        m.date = QDate(2023, month, 28);
        m.debit = Money::fromKurus(343000);
        // m is reused, so each charge clears the credit the previous payment set, and each payment
        // clears the debit.
        m.credit = Money();
        appendMovement(db(), m);
        if (month % 2 == 0) {
            m.debit = Money();
            m.credit = Money::fromKurus(591000);
            appendMovement(db(), m);
        }
    }
    // Stored as they are: the writers would keep nothing finer than a kuruş.
    for (const OddMovement &odd : oddMovements()) {
        // Inserted into sicilcarihar directly, with NULL for a zero side and faiz_id 0.
        insert(db(), QStringLiteral("sicilcarihar"),
               {{QStringLiteral("sicil_kodu"), kOddFlat},
                {QStringLiteral("adi_soyadi"), kOddHolder},
                {QStringLiteral("islem_tarihi"), isoDate(odd.date)},
                {QStringLiteral("borc"), odd.debit > 0 ? QVariant(odd.debit) : QVariant()},
                {QStringLiteral("alacak"), odd.credit > 0 ? QVariant(odd.credit) : QVariant()},
                {QStringLiteral("para_cinsi"), QStringLiteral("TL")},
                {QStringLiteral("aidat_turu"), QString::fromUtf8(odd.type)},
                {QStringLiteral("faiz_id"), 0}});
    }
    // Set only after everything is written, so a failed QVERIFY above leaves it false.
    m_oddAmountsWritten = true;
}

// The statement's rows, its running balance and its totals agree to the kuruş, on the engine's
// statement and on the command line's.
void CliReportsTest::oddAmountsStatement()
{
    enterOddAmountsSite();
    StatementFilter filter;
    filter.firstDay = QDate(2024, 1, 1);
    filter.reportDate = kReportDate;
    filter.currency = QStringLiteral("Hepsi");
    Statement statement;
    const Result loaded =
        loadStatement(db(), StatementSelection::wholeFlat(kOddFlat), filter, statement);
    // S1 is selected again before the result is checked, so a failed check still leaves the other
    // tests on S1.
    QVERIFY(m_storage->selectSite(QStringLiteral("S1")));
    QVERIFY2(loaded, qPrintable(loaded.message()));

    // The carryover is exactly 2023: 41.160,00 charged and 35.460,00 paid.
    QCOMPARE(statement.carryOver,
             (LedgerSums{Money::fromKurus(4116000), Money::fromKurus(3546000)}));
    QCOMPARE(statement.lines.size(), oddMovements().size());
    // Running sums that start from the carryover. Each line's balance must equal the carryover
    // plus every rounded amount so far.
    LedgerSums rows = statement.carryOver;
    for (qsizetype i = 0; i < statement.lines.size(); ++i) {
        const StatementLine &line = statement.lines.at(i);
        QCOMPARE(line.debit.kurus(), oddMovements().at(i).debitKurus);
        QCOMPARE(line.credit.kurus(), oddMovements().at(i).creditKurus);
        rows.debit += line.debit;
        rows.credit += line.credit;
        QCOMPARE(line.balance, rows.balance());
    }
    QCOMPARE(rows, statement.totals);
    QCOMPARE(statement.totals, kOddTotals);
    // 41.163,82 − 35.460,46 = 5.703,36.
    QCOMPARE(statement.finalBalance(), Money::fromKurus(570336));

    const Run run = cli({"--site", kOddSite, "statement", "--flat", QString::number(kOddFlat),
                         "--currency", "Hepsi", "--from", "01.01.2024", "--to", "31.01.2024"});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    const CsvRows csv = parseCsv(run.out);
    // A header, the 8 movement rows, the blank row, and the Devir, T. and D. rows.
    QCOMPARE(csv.size(), 1 + oddMovements().size() + 1 + 3);
    QStringList shown;
    for (qsizetype i = 1; i <= oddMovements().size(); ++i)
        shown << csv[i].mid(7, 2).join(QLatin1Char('/'));
    QCOMPARE(shown, (QStringList{"0,12/", "1,02/", "2,68/", "/", "/", "/", "/0,12", "/0,34"}));
    // The balance column of the last movement row.
    QCOMPARE(csv[oddMovements().size()].last(), QStringLiteral("5.703,36"));
    // T. is the second row from the end, just before D.
    QCOMPARE(csv.at(csv.size() - 2), (QStringList{"T.", "41.163,82", "35.460,46", "5.703,36"}));
}

void CliReportsTest::oddAmountsBalanceLists_data()
{
    QTest::addColumn<int>("kind");
    for (BalanceListKind kind : kAllBalanceListKinds)
        QTest::addRow("kind %d", int(kind)) << int(kind);
}

// Every kind of the list, however it groups the movements, gives the statement's figures, and
// the command line prints exactly the engine's list.
void CliReportsTest::oddAmountsBalanceLists()
{
    QFETCH(int, kind);
    enterOddAmountsSite();
    BalanceListSettings settings;
    settings.reportDate = kReportDate;
    settings.kind = *balanceKindFromNumber(kind);
    BalanceList list;
    const Result built = buildBalanceList(db(), settings, list);
    QVERIFY(m_storage->selectSite(QStringLiteral("S1")));
    QVERIFY2(built, qPrintable(built.message()));

    LedgerSums all;
    QMap<QString, LedgerSums> byType;
    // Total rows are skipped. Every other row must belong to flat 7, the site's only flat.
    for (const BalanceRow &row : std::as_const(list.rows)) {
        if (row.total)
            continue;
        QCOMPARE(row.flatNumber, kOddFlat);
        // Pivot kinds carry one balance per type, in list.types order. Those balances are summed
        // into all.debit, which then holds a balance rather than a debit.
        if (isTypePivotKind(settings.kind)) {
            QCOMPARE(row.typeBalances.size(), list.types.size());
            for (qsizetype t = 0; t < list.types.size(); ++t) {
                QCOMPARE(row.typeBalances[t], kOddByType.value(list.types[t]).balance());
                all.debit += row.typeBalances[t];
            }
            continue;
        }
        all.debit += row.debit;
        all.credit += row.credit;
        if (!row.type.isEmpty())
            byType[row.type] = {row.debit, row.credit};
    }
    if (isTypePivotKind(settings.kind)) {
        // 5.702,68 + 0,68 = 5.703,36, the statement's final balance.
        QCOMPARE(all.debit, kOddTotals.balance());
    } else {
        QCOMPARE(all, kOddTotals);
        QCOMPARE(list.debitTotal, kOddTotals.debit);
        QCOMPARE(list.creditTotal, kOddTotals.credit);
        // Each typed row's sums, kept by type, must match Aidat's and Yakıt's own.
        if (settings.kind == BalanceListKind::TypedDetail ||
            settings.kind == BalanceListKind::TypedFlat)
            QCOMPARE(byType, kOddByType);
    }

    // The CLI's list of S3 for this kind, compared cell by cell with the engine's list below.
    const Run run = cli({"--site", kOddSite, "balance-list", "--kind", QString::number(kind),
                         "--date", "31.01.2024"});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    const QList<BalanceColumn> columns = balanceColumns(list.kind, list.types);
    CsvRows expected;
    QStringList captions;
    for (const BalanceColumn &column : columns)
        captions << column.caption;
    expected << captions;
    for (const BalanceRow &row : std::as_const(list.rows)) {
        QStringList cells;
        for (const BalanceColumn &column : columns)
            cells << balanceCellText(list.kind, row, column);
        expected << cells;
    }
    QCOMPARE(parseCsv(run.out), expected);
    // Pivots show the two type balances next to each other, and the general kinds show the grand
    // sums. The other kinds are checked for Aidat's row: 41.162,80 − 35.460,12 = 5.702,68.
    const QString figures = isTypePivotKind(settings.kind) ? QStringLiteral("5.702,68;0,68")
                            : settings.kind == BalanceListKind::GeneralDetail ||
                                    settings.kind == BalanceListKind::GeneralFlat
                                ? QStringLiteral("41.163,82;35.460,46;5.703,36")
                                : QStringLiteral("41.162,80;35.460,12;5.702,68");
    QVERIFY2(run.out.contains(figures), qPrintable(run.out));
}

QTEST_GUILESS_MAIN(CliReportsTest)
#include "tst_clireports.moc"
