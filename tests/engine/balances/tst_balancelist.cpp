// The member balance list on a small site: the six kinds with their total rows, the holder
// role, the row filters, the per-type pivot, grand totals, search and the commands a row opens.
#include "TestSupport.h"
#include "balances/BalanceCommands.h"
#include "balances/BalanceList.h"
#include "balances/BalanceListColumns.h"
#include "common/BatchProgress.h"
#include "ledger/MovementWriter.h"
#include "session/Session.h"
#include "session/SiteDirectory.h"
#include "session/SiteRecord.h"
#include "storage/ProgramFolder.h"
#include "storage/Sql.h"
#include "storage/Storage.h"

#include <QtTest>
#include <memory>

using namespace dalvira;

namespace {

// Report date shared by every test; the movements in init fall before, on and after it, so the
// expected sums show that a movement dated on the report date is counted and any later one is not.
const QDate kReportDate(2024, 1, 31);

// One line per row: "flat name type currency debit/credit", total rows as "Toplam ...".
QStringList describe(const BalanceList &list)
{
    // Builds a compact text form of each row so a whole list can be checked with one QCOMPARE
    // against the expected strings in the data functions.
    QStringList lines;
    for (const BalanceRow &r : list.rows) {
        // Holder kinds name the row by the ledger holder, the others by the flat's owner; this is
        // why kind 3 and 4 rows read "Ali Yılmaz" even when the movement was Veli Kaya's.
        const QString name = isHolderKind(list.kind) ? r.holder : r.owner;
        // A total row carries no flat, so its number and name are replaced by the word "Toplam";
        // the two spaces in "2  Demir" come from the holder " Demir" written after the separating
        // space.
        QString line = r.total ? QStringLiteral("Toplam")
                               : QString::number(r.flatNumber) + QLatin1Char(' ') + name;
        // Only kinds that group by type fill the type, so rows of the other kinds stay without it.
        if (!r.type.isEmpty())
            line += QLatin1Char(' ') + r.type;
        line += QLatin1Char(' ') + r.currency;
        // Pivot kinds have one balance per type column, joined by '|' in the order of list.types;
        // for example Ali's TL row in kind 5 reads "60,00|0,00|0,00" for Aidat, Bahçe and Yakıt.
        if (isTypePivotKind(list.kind)) {
            QStringList balances;
            for (const Money &m : r.typeBalances)
                balances << m.toText();
            line += QLatin1Char(' ') + balances.join(QLatin1Char('|'));
        } else {
            // Other kinds show debit and credit side by side; Money::toText writes a decimal
            // comma, as in "100,00/40,00".
            line += QLatin1Char(' ') + r.debit.toText() + QLatin1Char('/') + r.credit.toText();
        }
        lines << line;
    }
    return lines;
}

// Progress sink that logs each call as text so progressSteps can compare the exact order of start,
// steps and finish.
class RecordingProgress : public BatchProgress
{
public:
    QStringList events;
    void start(const QString &status, const QString &counter, int total, bool) override
    {
        // The status and the counter are joined with '|' and the total appended, giving for
        // example "Yapılan güncelleme :4" after the status.
        events << status + QLatin1Char('|') + counter + QString::number(total);
    }
    // Only the position is kept, so the log shows the step numbers in the order they arrive.
    void step(int position, int, int) override { events << QString::number(position); }
    // Never asks to cancel, so a build driven by this sink runs to its end.
    bool cancelRequested() const override { return false; }
    void finish(const QString &endText) override { events << endText; }
};

} // namespace

class BalanceListTest : public QObject
{
    Q_OBJECT

private:
    // Temporary program folder for the storage; it is recreated by init before each test.
    std::unique_ptr<test::TempProgramFolder> m_folder;
    // Storage opened inside m_folder; init resets it before m_folder is replaced.
    std::unique_ptr<Storage> m_storage;

    // Connection of the open storage that the list builder and the inserts run against.
    QSqlDatabase db() const { return m_storage->ana(); }

    // Writes one flat record straight into siciltablo, keyed by sicil_kodu, with the names, block,
    // door and phone fields the lists read.
    void addFlat(const ColumnValues &values) { insert(db(), QStringLiteral("siciltablo"), values); }

    // Appends one ledger movement for a flat; the holder text is stored as given, so " Demir"
    // keeps its leading space.
    void move(int flat, const QString &holder, const QDate &date, double debit, double credit,
              const QString &currency, const QString &type)
    {
        LedgerMovement m;
        m.flatNumber = flat;
        m.holder = holder;
        m.date = date;
        // Amounts pass through Money::fromDouble, so the 0,1 + 0,2 - 0,3 case in init reaches the
        // ledger as separate Money values.
        m.debit = Money::fromDouble(debit);
        m.credit = Money::fromDouble(credit);
        m.currency = currency;
        m.type = type;
        appendMovement(db(), m);
    }

    // Runs buildBalanceList and checks its result through test::succeeded before the list is used.
    BalanceList build(const BalanceListSettings &s)
    {
        BalanceList list;
        test::succeeded(buildBalanceList(db(), s, list));
        return list;
    }

private slots:
    void init();
    void groupedKinds_data();
    void groupedKinds();
    void grandTotals();
    void pivotKinds_data();
    void pivotKinds();
    void pivotKeepsMovementsWithoutType();
    void totalWordColumn_data();
    void totalWordColumn();
    void progressSteps();
    void search_data();
    void search();
    void commandsOfARow();
};

void BalanceListTest::init()
{
    // The old storage is dropped before m_folder is reassigned, so it is closed before the
    // temporary folder it was opened in is released.
    m_storage.reset();
    m_folder = std::make_unique<test::TempProgramFolder>();
    QVERIFY(m_folder->isValid());
    // Points the program at the fresh folder before the Storage is constructed and opened.
    setProgramFolder(m_folder->path());
    m_storage = std::make_unique<Storage>();
    QVERIFY(m_storage->open().ok());
    SiteRecord site;
    site.set("firma_kodu", QStringLiteral("S1"));
    site.set("firma_unvani_1", QStringLiteral("Deneme Sitesi"));
    // A site with code S1 is created and then selected, so the flats and movements below land in
    // its tables.
    QVERIFY(SiteDirectory(*m_storage).createSite(site).ok());
    QVERIFY(m_storage->selectSite(QStringLiteral("S1")).ok());

    // Flat 1 has distinct owner and resident, so its movements split into holder rows for Ali
    // Yılmaz and Veli Kaya.
    addFlat({{"sicil_kodu", 1},
             {"blok", "A"},
             {"dairesi", "1"},
             {"dis_kapi_numarasi", "5"},
             {"adi", "Ali"},
             {"soyadi", "Yılmaz"},
             {"oturan_adi", "Veli"},
             {"oturan_soyadi", "Kaya"},
             {"tc_kimlik", "111"},
             {"oturan_tc_kimlik", "222"},
             {"ceptel", "0532"},
             {"oturan_cep1", "0533"}});
    // Owner known only by surname: the ledger holds " Demir".
    addFlat({{"sicil_kodu", 2},
             {"blok", "B"},
             {"dairesi", "2"},
             {"dis_kapi_numarasi", "7"},
             {"soyadi", "Demir"},
             {"oturan_adi", "Mert"},
             {"oturan_soyadi", "Öz"}});
    // Flat 3 is in block "I" so the Turkish case rules of the block filter can be checked; its
    // owner is also its resident, and a former owner has a movement of their own.
    addFlat({{"sicil_kodu", 3},
             {"blok", "I"},
             {"dairesi", "3"},
             {"adi", "Ayşe"},
             {"soyadi", "Şen"},
             {"oturan_adi", "Ayşe"},
             {"oturan_soyadi", "Şen"},
             {"onceki_ev_sahibi_adi", "Eski"},
             {"onceki_ev_sahibi_soyadi", "Sahip"}});
    // Flat 4 has no resident; its only movements after the report date are of type Bahçe, which
    // still produces a Bahçe column in the pivot kinds.
    addFlat({{"sicil_kodu", 4}, {"blok", "B"}, {"dairesi", "4"}, {"adi", "Can"}, {"soyadi", "Ak"}});

    const QString tl = QStringLiteral("TL"), usd = QStringLiteral("USD");
    const QString dues = QStringLiteral("Aidat"), fuel = QStringLiteral("Yakıt");
    // Ali's TL dues give 100,00 debit and 40,00 credit, a balance of 60,00 that appears in the
    // Aidat pivot column.
    move(1, "Ali Yılmaz", {2024, 1, 10}, 100, 0, tl, dues);
    move(1, "Ali Yılmaz", {2024, 1, 20}, 0, 40, tl, dues);
    move(1, "Veli Kaya", {2024, 1, 15}, 50, 0, tl, fuel);
    // The single USD movement gives each list a second currency with its own total row.
    move(1, "Ali Yılmaz", kReportDate, 10, 0, usd, dues);  // on the report date: counted
    move(1, "Ali Yılmaz", {2024, 2, 1}, 999, 0, tl, dues); // the day after: not counted
    // Demir's debit and credit cancel, so flat 2 has a zero balance and drops out of every
    // only-debtors list.
    move(2, " Demir", {2024, 1, 5}, 30, 0, tl, dues);
    move(2, " Demir", {2024, 1, 6}, 0, 30, tl, dues);
    // Ayşe is the one creditor (0,00/50,00), which gives the -50,00 in the Aidat pivot column.
    move(3, "Ayşe Şen", {2024, 1, 8}, 0, 50, tl, dues);
    move(3, "Eski Sahip", {2024, 1, 9}, 20, 0, tl, fuel);
    // 0,1 + 0,2 - 0,3 is not exactly zero in floating point; the list must see no debt.
    move(4, "Can Ak", {2024, 1, 2}, 0.1, 0, tl, dues);
    // Summed, flat 4 reads 0,30/0,30 and its Aidat balance prints as 0,00, and the only-debtors
    // rows leave it out.
    move(4, "Can Ak", {2024, 1, 3}, 0.2, 0, tl, dues);
    move(4, "Can Ak", {2024, 1, 4}, 0, 0.3, tl, dues);
    move(4, "Can Ak", {2024, 2, 5}, 70, 0, tl, QStringLiteral("Bahçe"));
}

void BalanceListTest::groupedKinds_data()
{
    // The kind is given by its number and turned into a BalanceListKind in groupedKinds.
    QTest::addColumn<int>("kind");
    // The role is passed as its caption, such as "Hepsi" or "Evsahibi", and looked up with
    // holderRoleFromCaption.
    QTest::addColumn<QString>("role");
    QTest::addColumn<bool>("onlyDebtors");
    QTest::addColumn<QString>("restriction"); // "block=a", "flat=2", "door=5", "pb=USD"
    // Expected describe() output, total rows first and then flats in order of flat number.
    QTest::addColumn<QStringList>("rows");

    // TL totals add up as 100 + 50 + 30 + 20 + 0,1 + 0,2 = 200,30 debit and 40 + 30 + 50 + 0,3 =
    // 120,30 credit; the 999 and 70 after the report date are left out.
    const QStringList kind1All = {
        "Toplam TL 200,30/120,30",     "Toplam USD 10,00/0,00",      "1 Ali Yılmaz TL 100,00/40,00",
        "1 Ali Yılmaz USD 10,00/0,00", "1 Veli Kaya TL 50,00/0,00",  "2  Demir TL 30,00/30,00",
        "3 Ayşe Şen TL 0,00/50,00",    "3 Eski Sahip TL 20,00/0,00", "4 Can Ak TL 0,30/0,30"};
    QTest::newRow("kind 1, everything") << 1 << "Hepsi" << false << "" << kind1All;
    QTest::newRow("kind 1, only debtors")
        << 1 << "Hepsi" << true
        << ""
        // The total rows still sum every account of their currency, creditors included.
        << QStringList{"Toplam TL 200,30/120,30",      "Toplam USD 10,00/0,00",
                       "1 Ali Yılmaz TL 100,00/40,00", "1 Ali Yılmaz USD 10,00/0,00",
                       "1 Veli Kaya TL 50,00/0,00",    "3 Eski Sahip TL 20,00/0,00"};
    // The owner role keeps the owners' movements, including those of " Demir", who has only a
    // surname; the TL debit drops to 130,30 because Veli's 50 and Eski Sahip's 20 are gone.
    QTest::newRow("kind 1, owners (one with only a surname)")
        << 1 << "Evsahibi" << false << ""
        << QStringList{"Toplam TL 130,30/120,30",      "Toplam USD 10,00/0,00",
                       "1 Ali Yılmaz TL 100,00/40,00", "1 Ali Yılmaz USD 10,00/0,00",
                       "2  Demir TL 30,00/30,00",      "3 Ayşe Şen TL 0,00/50,00",
                       "4 Can Ak TL 0,30/0,30"};
    QTest::newRow("kind 1, residents")
        << 1 << "Oturan" << false << ""
        << QStringList{"Toplam TL 50,00/50,00", "1 Veli Kaya TL 50,00/0,00",
                       "3 Ayşe Şen TL 0,00/50,00"};
    QTest::newRow("kind 1, former owners")
        << 1 << "Eski Sahibi" << false << ""
        << QStringList{"Toplam TL 20,00/0,00", "3 Eski Sahip TL 20,00/0,00"};
    // No movement in the ledger belongs to a former resident, so this role gives no rows at all,
    // not even totals.
    QTest::newRow("kind 1, former residents") << 1 << "Eski Oturan" << false << "" << QStringList{};
    // Total rows have no block, flat or street door, so those restrictions leave them out.
    QTest::newRow("kind 1, block a matches A")
        << 1 << "Hepsi" << false << "block=a"
        << QStringList{"1 Ali Yılmaz TL 100,00/40,00", "1 Ali Yılmaz USD 10,00/0,00",
                       "1 Veli Kaya TL 50,00/0,00"};
    QTest::newRow("kind 1, block i does not match I")
        << 1 << "Hepsi" << false << "block=i" << QStringList{};
    // Lower dotless "ı" is the Turkish partner of "I", so this finds both flat 3 accounts.
    QTest::newRow("kind 1, block ı matches I")
        << 1 << "Hepsi" << false << "block=ı"
        << QStringList{"3 Ayşe Şen TL 0,00/50,00", "3 Eski Sahip TL 20,00/0,00"};
    QTest::newRow("kind 1, flat 2")
        << 1 << "Hepsi" << false << "flat=2" << QStringList{"2  Demir TL 30,00/30,00"};
    QTest::newRow("kind 1, street door 5")
        << 1 << "Hepsi" << false << "door=5"
        << QStringList{"1 Ali Yılmaz TL 100,00/40,00", "1 Ali Yılmaz USD 10,00/0,00",
                       "1 Veli Kaya TL 50,00/0,00"};
    // The currency filter drops the TL total row too, leaving only the USD total and Ali's USD
    // account.
    QTest::newRow("kind 1, currency USD")
        << 1 << "Hepsi" << false << "pb=USD"
        << QStringList{"Toplam USD 10,00/0,00", "1 Ali Yılmaz USD 10,00/0,00"};
    // Kind 2 splits each holder's account by movement type, so Veli and Eski Sahip appear under
    // Yakıt.
    QTest::newRow("kind 2") << 2 << "Hepsi" << false << ""
                            << QStringList{"Toplam TL 200,30/120,30",
                                           "Toplam USD 10,00/0,00",
                                           "1 Ali Yılmaz Aidat TL 100,00/40,00",
                                           "1 Ali Yılmaz Aidat USD 10,00/0,00",
                                           "1 Veli Kaya Yakıt TL 50,00/0,00",
                                           "2  Demir Aidat TL 30,00/30,00",
                                           "3 Ayşe Şen Aidat TL 0,00/50,00",
                                           "3 Eski Sahip Yakıt TL 20,00/0,00",
                                           "4 Can Ak Aidat TL 0,30/0,30"};
    // Kind 3 groups by flat and type, merging holders under the owner's name: flat 1 Yakıt 50,00
    // is Veli's, flat 3 Yakıt 20,00 is Eski Sahip's.
    QTest::newRow("kind 3") << 3 << "Hepsi" << false << ""
                            << QStringList{"Toplam TL 200,30/120,30",
                                           "Toplam USD 10,00/0,00",
                                           "1 Ali Yılmaz Aidat TL 100,00/40,00",
                                           "1 Ali Yılmaz Yakıt TL 50,00/0,00",
                                           "1 Ali Yılmaz Aidat USD 10,00/0,00",
                                           "2  Demir Aidat TL 30,00/30,00",
                                           "3 Ayşe Şen Aidat TL 0,00/50,00",
                                           "3 Ayşe Şen Yakıt TL 20,00/0,00",
                                           "4 Can Ak Aidat TL 0,30/0,30"};
    // Kind 4 merges all holders and types of a flat per currency: flat 1 TL is 100 + 50 = 150,00
    // debit and flat 3 TL is 20,00/50,00.
    QTest::newRow("kind 4") << 4 << "Hepsi" << false << ""
                            << QStringList{
                                   "Toplam TL 200,30/120,30",      "Toplam USD 10,00/0,00",
                                   "1 Ali Yılmaz TL 150,00/40,00", "1 Ali Yılmaz USD 10,00/0,00",
                                   "2  Demir TL 30,00/30,00",      "3 Ayşe Şen TL 20,00/50,00",
                                   "4 Can Ak TL 0,30/0,30"};
    // With the resident role, flat 1 keeps only Veli's 50,00, yet the row is still named after the
    // owner Ali Yılmaz.
    QTest::newRow("kind 4, residents only count their own movements")
        << 4 << "Oturan" << false << ""
        << QStringList{"Toplam TL 50,00/50,00", "1 Ali Yılmaz TL 50,00/0,00",
                       "3 Ayşe Şen TL 0,00/50,00"};
    // The flat totals make flat 3 (20,00/50,00) a creditor, so it drops out here even though its
    // Yakıt part is a debt in kind 3.
    QTest::newRow("kind 4, only debtors")
        << 4 << "Hepsi" << true << ""
        << QStringList{"Toplam TL 200,30/120,30", "Toplam USD 10,00/0,00",
                       "1 Ali Yılmaz TL 150,00/40,00", "1 Ali Yılmaz USD 10,00/0,00"};
}

// Turns a "key=value" string from the data rows into a ticked restriction on the matching settings
// field; an empty string leaves every restriction untouched.
static void applyRestriction(BalanceListSettings &s, const QString &restriction)
{
    if (restriction.isEmpty())
        return;
    // For "pb=USD" the key is "pb" and section(…, 1) gives "USD", everything after the first '='.
    const QString key = restriction.section(QLatin1Char('='), 0, 0);
    const ListRestriction r{true, restriction.section(QLatin1Char('='), 1)};
    // An unknown key sets nothing, so such a row would run unrestricted.
    if (key == QLatin1String("block"))
        s.block = r;
    else if (key == QLatin1String("flat"))
        s.flat = r;
    else if (key == QLatin1String("door"))
        s.outerDoor = r;
    else if (key == QLatin1String("pb"))
        s.currency = r;
}

void BalanceListTest::groupedKinds()
{
    QFETCH(int, kind);
    QFETCH(QString, role);
    QFETCH(bool, onlyDebtors);
    QFETCH(QString, restriction);
    QFETCH(QStringList, rows);

    BalanceListSettings s;
    s.reportDate = kReportDate;
    // Dereferenced without a check, so the data rows may only hold kind numbers and captions the
    // lookups accept.
    s.kind = *balanceKindFromNumber(kind);
    s.role = *holderRoleFromCaption(role);
    s.onlyDebtors = onlyDebtors;
    applyRestriction(s, restriction);
    // First pass with the default settings otherwise, which these expected rows show include total
    // rows.
    QCOMPARE(describe(build(s)), rows);

    // Without total rows (printouts) the same flats remain.
    s.includeTotals = false;
    // The expected flat rows are the data list with every "Toplam" line removed, in the same
    // order.
    QStringList flatsOnly;
    for (const QString &r : rows)
        if (!r.startsWith(QLatin1String("Toplam")))
            flatsOnly << r;
    QCOMPARE(describe(build(s)), flatsOnly);
}

void BalanceListTest::grandTotals()
{
    BalanceListSettings s;
    s.reportDate = kReportDate;
    // GeneralDetail lists the same rows as kind 1, so the TL sums are those of its total row.
    s.kind = BalanceListKind::GeneralDetail;
    // Only TL is added (USD 10,00 is left out); total rows are not counted twice.
    BalanceList list = build(s);
    QCOMPARE(list.totalsCurrency, QStringLiteral("TL"));
    QCOMPARE(list.debitTotal.toText(), QStringLiteral("200,30"));
    QCOMPARE(list.creditTotal.toText(), QStringLiteral("120,30"));
    // The balance total is debit minus credit: 200,30 - 120,30 = 80,00.
    QCOMPARE(list.balanceTotal().toText(), QStringLiteral("80,00"));

    // Only the shown rows count: the debtors' TL.
    s.onlyDebtors = true;
    list = build(s);
    // Debtor TL rows are Ali 100/40, Veli 50/0 and Eski Sahip 20/0, giving 170,00 and 40,00.
    QCOMPARE(list.debitTotal.toText(), QStringLiteral("170,00"));
    QCOMPARE(list.creditTotal.toText(), QStringLiteral("40,00"));

    // A ticked "PB" names the currency added; unticked, its text does not count.
    s.currency = {false, QStringLiteral("USD")};
    // An unticked restriction falls back to TL even though its text says USD.
    QCOMPARE(build(s).totalsCurrency, QStringLiteral("TL"));
    s.currency.on = true;
    list = build(s);
    QCOMPARE(list.totalsCurrency, QStringLiteral("USD"));
    QCOMPARE(list.debitTotal.toText(), QStringLiteral("10,00"));
    QCOMPARE(list.creditTotal.toText(), QStringLiteral("0,00"));
    // Clears the currency restriction so the next build is not filtered by USD.
    s.currency = {};

    // The pivot kind has no debit and credit sums, so both grand totals stay zero.
    s.kind = BalanceListKind::TypedFlatSummary;
    list = build(s);
    QVERIFY(list.debitTotal.isZero() && list.creditTotal.isZero());
}

void BalanceListTest::pivotKinds_data()
{
    // Same data layout as groupedKinds, without the only-debtors column, which pivotKinds always
    // sets.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("restriction");
    QTest::addColumn<QStringList>("rows");

    // Columns Aidat | Bahçe | Yakıt; Bahçe has movements only after the report date.
    QTest::newRow("kind 5") << 5 << "Hepsi"
                            << "" << QStringList{"1 Ali Yılmaz TL 60,00|0,00|0,00",
                                                 "1 Ali Yılmaz USD 10,00|0,00|0,00",
                                                 "1 Veli Kaya TL 0,00|0,00|50,00",
                                                 "2  Demir TL 0,00|0,00|0,00",
                                                 "3 Ayşe Şen TL -50,00|0,00|0,00",
                                                 "3 Eski Sahip TL 0,00|0,00|20,00",
                                                 "4 Can Ak TL 0,00|0,00|0,00"};
    // Kind 6 sums per flat: flat 1 adds Veli's Yakıt 50,00, flat 3 adds Eski Sahip's Yakıt 20,00;
    // no total rows appear in either pivot kind.
    QTest::newRow("kind 6") << 6 << "Hepsi"
                            << ""
                            << QStringList{
                                   "1 Ali Yılmaz TL 60,00|0,00|50,00",
                                   "1 Ali Yılmaz USD 10,00|0,00|0,00", "2  Demir TL 0,00|0,00|0,00",
                                   "3 Ayşe Şen TL -50,00|0,00|20,00", "4 Can Ak TL 0,00|0,00|0,00"};
    // The owner role drops the resident's and former owner's movements, so both Yakıt cells fall
    // back to 0,00.
    QTest::newRow("kind 6, owners")
        << 6 << "Evsahibi"
        << ""
        << QStringList{"1 Ali Yılmaz TL 60,00|0,00|0,00", "1 Ali Yılmaz USD 10,00|0,00|0,00",
                       "2  Demir TL 0,00|0,00|0,00", "3 Ayşe Şen TL -50,00|0,00|0,00",
                       "4 Can Ak TL 0,00|0,00|0,00"};
    QTest::newRow("kind 5, currency USD")
        << 5 << "Hepsi"
        << "pb=USD" << QStringList{"1 Ali Yılmaz USD 10,00|0,00|0,00"};
    // Unlike the grouped kinds, the pivot block filter compares exactly: "b" does not match block
    // "B".
    QTest::newRow("kind 6, block compared exactly") << 6 << "Hepsi"
                                                    << "block=b" << QStringList{};
    QTest::newRow("kind 6, block B")
        << 6 << "Hepsi"
        << "block=B" << QStringList{"2  Demir TL 0,00|0,00|0,00", "4 Can Ak TL 0,00|0,00|0,00"};
}

void BalanceListTest::pivotKinds()
{
    QFETCH(int, kind);
    QFETCH(QString, role);
    QFETCH(QString, restriction);
    QFETCH(QStringList, rows);

    BalanceListSettings s;
    s.reportDate = kReportDate;
    s.kind = *balanceKindFromNumber(kind);
    s.role = *holderRoleFromCaption(role);
    s.onlyDebtors = true; // has no effect on these kinds
    applyRestriction(s, restriction);
    const BalanceList list = build(s);
    // The type columns are sorted and include Bahçe, whose only movement is after the report date.
    QCOMPARE(list.types, (QStringList{"Aidat", "Bahçe", "Yakıt"}));
    QCOMPARE(describe(list), rows);

    QStringList captions;
    // Column captions come from the kind and the type list: the fixed columns first, one column
    // per type, then the currency.
    for (const BalanceColumn &c : balanceColumns(list.kind, list.types))
        captions << c.caption;
    // Kind 5 has one name column per row, while kind 6 shows the owner and the resident side by
    // side.
    if (kind == 5)
        QCOMPARE(captions, (QStringList{"Kodu", "D.Kapı", "Blok", "Daire", "Adı Soyadı", "Aidat",
                                        "Bahçe", "Yakıt", "PB"}));
    else
        QCOMPARE(captions, (QStringList{"Kodu", "D.Kapı", "Blok", "Daire", "Daire Sahibi",
                                        "Dairede Oturan", "Aidat", "Bahçe", "Yakıt", "PB"}));
}

void BalanceListTest::pivotKeepsMovementsWithoutType()
{
    // A TL debit of 5,00 with an empty type on flat 2, within the report date.
    move(2, " Demir", {2024, 1, 7}, 5, 0, QStringLiteral("TL"), QString());
    BalanceListSettings s;
    s.reportDate = kReportDate;
    s.kind = BalanceListKind::TypedFlatSummary;
    // onlyFlat limits the list to flat 2, so a single row remains.
    s.onlyFlat = 2;
    const BalanceList list = build(s);
    // The empty type gets its own column, sorted before Aidat, and Demir's 5,00 lands in it.
    QCOMPARE(list.types, (QStringList{"", "Aidat", "Bahçe", "Yakıt"}));
    QCOMPARE(describe(list), QStringList{"2  Demir TL 5,00|0,00|0,00|0,00"});
}

void BalanceListTest::totalWordColumn_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("caption");
    QTest::newRow("kind 1") << 1 << "SahibiTCKimlik";
    QTest::newRow("kind 2") << 2 << "Adı Soyadı";
    QTest::newRow("kind 3") << 3 << "Dairede Oturan";
    QTest::newRow("kind 4") << 4 << "Dairede Oturan";
}

// Finds which columns render the word "Toplam" on the first total row and checks that exactly one
// does.
void BalanceListTest::totalWordColumn()
{
    QFETCH(int, kind);
    QFETCH(QString, caption);
    BalanceListSettings s;
    s.reportDate = kReportDate;
    s.kind = *balanceKindFromNumber(kind);
    const BalanceList list = build(s);
    // Guards the rows.first() calls below; kind 1 to 4 lists with default settings start with a
    // total row.
    QVERIFY(!list.rows.isEmpty() && list.rows.first().total);
    QStringList toplam;
    for (const BalanceColumn &c : balanceColumns(list.kind, list.types)) {
        const QString text = balanceCellText(list.kind, list.rows.first(), c);
        if (text == QLatin1String("Toplam"))
            toplam << c.caption;
        // The flat number cell of a total row must be blank, not 0.
        if (c.field == BalanceField::Number)
            QVERIFY(text.isEmpty());
    }
    QCOMPARE(toplam, QStringList{caption});
}

void BalanceListTest::progressSteps()
{
    RecordingProgress progress;
    BalanceListSettings s;
    s.reportDate = kReportDate;
    BalanceList list;
    // Passing the sink makes the builder report progress; the expected log has four steps,
    // matching the four flats added in init.
    QVERIFY(buildBalanceList(db(), s, list, &progress).ok());
    QCOMPARE(progress.events, (QStringList{"Bekleyin güncelleniyor...|Yapılan güncelleme :4", "1",
                                           "2", "3", "4", "Güncelleme bitti."}));
}

void BalanceListTest::search_data()
{
    // The kind picks the row layout; current is the selected row and found the expected index, -1
    // when nothing matches.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("found");

    // Kind 1 rows: 0,1 totals; 2,3 Ali; 4 Veli; 5 Demir; 6 Ayşe; 7 Eski Sahip; 8 Can Ak.
    QTest::newRow("name, Turkish capitals") << 1 << "AYŞE" << -1 << 6;
    // The search starts at the row after the current one: from row 2 it finds Ali's second row, 3.
    QTest::newRow("starts after the current row") << 1 << "ali" << 2 << 3;
    // From row 3 no later row matches, so the search wraps to the top and finds row 2.
    QTest::newRow("wraps to the top") << 1 << "ali" << 3 << 2;
    QTest::newRow("flat number") << 1 << "4" << 0 << 8;
    QTest::newRow("no match") << 1 << "zeki" << 0 << -1;
    // Kind 4 rows: 0,1 totals; 2,3 flat 1; 4 flat 2; 5 flat 3; 6 flat 4. Resident names count.
    QTest::newRow("resident name on a flat list") << 4 << "veli" << 3 << 2;
    // On a flat list the flat number is not matched, so "4" finds nothing even though flat 4 is
    // listed.
    QTest::newRow("flat number is not searched on a flat list") << 4 << "4" << 0 << -1;
}

void BalanceListTest::search()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(int, current);
    QFETCH(int, found);
    BalanceListSettings s;
    s.reportDate = kReportDate;
    s.kind = *balanceKindFromNumber(kind);
    QCOMPARE(findBalanceRow(build(s), text, current), found);
}

void BalanceListTest::commandsOfARow()
{
    BalanceListSettings s;
    s.reportDate = kReportDate;
    s.kind = BalanceListKind::GeneralDetail;
    // GeneralDetail rows: 0 and 1 totals, 2 and 3 Ali TL and USD, 4 Veli.
    BalanceList list = build(s);
    // Total rows open nothing.
    QVERIFY(!statementRequest(list, 0, StatementScope::WholeFlat));
    QVERIFY(!paymentEntryRequest(list, 1));
    // An index past the end gives no request as well.
    QVERIFY(!statementRequest(list, 99, StatementScope::WholeFlat));

    auto req = statementRequest(list, 3, StatementScope::HolderInFlat); // Ali, USD
    QVERIFY(req);
    QCOMPARE(req->flatNumber, 1);
    QCOMPARE(req->holder, QStringLiteral("Ali Yılmaz"));
    QCOMPARE(req->currency, QStringLiteral("USD"));
    // GeneralDetail rows carry no type, so the statement covers every type, "Hepsi".
    QCOMPARE(req->type, QStringLiteral("Hepsi"));
    QCOMPARE(req->reportDate, kReportDate);
    QCOMPARE(req->caption, QStringLiteral("Ali Yılmaz"));

    // Row 4 is Veli Kaya's account, yet the whole-flat scope only needs flat 1 and uses a fixed
    // caption.
    req = statementRequest(list, 4, StatementScope::WholeFlat);
    QCOMPARE(req->flatNumber, 1);
    QCOMPARE(req->caption, QStringLiteral("Tüm Daireye Ait Hareketler"));
    QCOMPARE(req->type, QStringLiteral("Hepsi"));

    s.kind = BalanceListKind::TypedFlat;
    list = build(s);
    // TypedFlat rows: 0 and 1 totals, 2 flat 1 Aidat TL, 3 flat 1 Yakıt TL, 4 flat 1 Aidat USD.
    req = statementRequest(list, 3, StatementScope::HolderInFlat); // flat 1, TL, Yakıt
    QCOMPARE(req->holder, QStringLiteral("Ali Yılmaz"));
    QCOMPARE(req->type, QStringLiteral("Yakıt"));
    // On a flat row the caption joins owner and resident with " - ", while the holder is the
    // owner.
    QCOMPARE(req->caption, QStringLiteral("Ali Yılmaz - Veli Kaya"));
    // The row's type narrows only the account's own statement; the whole flat and the
    // person across flats show every type.
    for (StatementScope scope : {StatementScope::WholeFlat, StatementScope::HolderEverywhere})
        QCOMPARE(statementRequest(list, 3, scope)->type, QStringLiteral("Hepsi"));
    req = statementRequest(list, 3, StatementScope::HolderEverywhere);
    QCOMPARE(req->holder, QStringLiteral("Ali Yılmaz"));
    // Flat number 0 stands for no single flat, so the statement follows the holder across flats.
    QCOMPARE(req->flatNumber, 0);

    // A payment entry opened from a typed row takes that row's flat and type.
    auto pay = paymentEntryRequest(list, 3);
    QVERIFY(pay);
    QCOMPARE(pay->flatNumber, 1);
    QCOMPARE(pay->type, QStringLiteral("Yakıt"));

    s.kind = BalanceListKind::TypedFlatSummary;
    list = build(s);
    // TypedFlatSummary has no total rows, so row 0 is already flat 1.
    req = statementRequest(list, 0, StatementScope::HolderInFlat);
    QCOMPARE(req->caption, QStringLiteral("Ali Yılmaz"));
    QCOMPARE(req->type, QStringLiteral("Hepsi"));
    // A pivot row spans every type, so the statement shows "Hepsi" and the payment entry gets an
    // empty type.
    QCOMPARE(paymentEntryRequest(list, 0)->type, QString());
}

QTEST_GUILESS_MAIN(BalanceListTest)
#include "tst_balancelist.moc"
