/*
 * Tests generateDemoSite end to end. Each test gets a new temporary program folder and an opened
 * Storage; cleanup clears the SiteDirectory creation hook and drops both, and generateAndDump
 * calls cleanup and init itself so that each generation starts from an empty folder. The tests
 * check that a seed reproduces its data and that the single-entry and batch writing paths agree.
 * They check which site is left open and listed, how bad codes and counts are refused, and that a
 * cancel or a failure injected through the creation hook leaves no site, list row or file. The
 * rest read back the ledgers, books, interest runs and batch sheets. kLastMonth pins every
 * expected date.
 */
#include "TestSupport.h"
#include "common/BatchProgress.h"
#include "demo/DemoGenerator.h"
#include "flats/IdentityNumber.h"
#include "interest/InterestBooking.h"
#include "interest/InterestTable.h"
#include "session/SiteDirectory.h"
#include "session/SiteRecord.h"
#include "storage/ProgramFolder.h"
#include "storage/Sql.h"
#include "storage/Storage.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlRecord>
#include <QtTest>
#include <memory>

using namespace dalvira;

namespace {

// With small()'s 3 years, this end month gives movements from 2021-07-01 to 2024-06-30 and 36
// progress steps.
const QDate kLastMonth(2024, 6, 1);

// Cancels once the generation reaches a given month.
class CancellingProgress : public BatchProgress
{
public:
    // A cancelAt of 0 never cancels, because cancelRequested requires m_cancelAt > 0. The failure
    // test uses that to watch only whether finish was called.
    explicit CancellingProgress(int cancelAt) : m_cancelAt(cancelAt) {}
    void start(const QString &, const QString &, int rows, bool canCancel) override
    {
        total = rows;
        cancellable = canCancel;
    }
    void step(int position, int, int) override { last = position; }
    // The generator asks after each step. With cancelAt 20 the run stops with last == 20, out of a
    // total of 36.
    bool cancelRequested() const override { return m_cancelAt > 0 && last >= m_cancelAt; }
    // endText stays empty unless finish is called. The cancel and failure tests rely on that to
    // prove finish was skipped.
    void finish(const QString &text) override { endText = text; }

    int total = 0;
    int last = 0;
    bool cancellable = false;
    QString endText;

private:
    int m_cancelAt;
};

using Rows = QList<QVariantList>;

using test::readRows;

QVariant one(const QSqlDatabase &db, const QString &sql, const QVariantList &params = {})
{
    return scalar(db, sql, params);
}

// 30 flats over 3 years. The default seed is 3, and lastMonth is pinned so that dates do not
// depend on the day the test runs.
DemoOptions small(quint32 seed = 3)
{
    DemoOptions options;
    options.flats = 30;
    options.years = 3;
    options.seed = seed;
    options.lastMonth = kLastMonth;
    return options;
}

} // namespace

class DemoGeneratorTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void sameSeedGivesSameData();
    void bothEntryPathsWriteTheSameRows();
    void siteIsListedAndStorageLeftAsFound();
    void existingCodeIsRefused_data();
    void existingCodeIsRefused();
    void badCountsAreRefused_data();
    void badCountsAreRefused();
    void cancelRemovesTheSite();
    void codeRefusals_data();
    void codeRefusals();
    void failureMidwayLeavesNothingListed_data();
    void failureMidwayLeavesNothingListed();
    void dataHasWhatTheDemoPromises();
    void batchesAddUpAndPaymentsAreBooked();
    void bookHasMonthlyExpenses();
    void lateInterestAndSheetsAreBooked();
    void defaultDemoSite();

private:
    // Generates into a fresh program folder and returns every table the demo writes.
    QList<Rows> generateAndDump(const DemoOptions &options,
                                DemoEntryPath path = DemoEntryPath::Auto);
    // selectSite changes the site open in the shared m_storage, so later siteCode() checks see the
    // site selected here.
    QSqlDatabase openSite(const QString &code);

    std::unique_ptr<test::TempProgramFolder> m_folder;
    std::unique_ptr<Storage> m_storage;
};

void DemoGeneratorTest::init()
{
    m_folder = std::make_unique<test::TempProgramFolder>();
    QVERIFY(m_folder->isValid());
    setProgramFolder(m_folder->path());
    m_storage = std::make_unique<Storage>();
    QVERIFY(m_storage->open());
}

void DemoGeneratorTest::cleanup()
{
    // The hook is static, so a throwing hook set by the failure test would otherwise hit every
    // later test. The storage is dropped before the folder it works in.
    SiteDirectory::setCreationHook({});
    m_storage.reset();
    m_folder.reset();
}

QSqlDatabase DemoGeneratorTest::openSite(const QString &code)
{
    test::succeeded(m_storage->selectSite(code));
    return m_storage->ana();
}

QList<Rows> DemoGeneratorTest::generateAndDump(const DemoOptions &options, DemoEntryPath path)
{
    // Starts from an empty folder each time, so generating DEMO again never meets an earlier DEMO.
    cleanup();
    init();
    test::succeeded(generateDemoSite(*m_storage, QStringLiteral("DEMO"), options, path));
    const QSqlDatabase db = openSite(QStringLiteral("DEMO"));
    QList<Rows> tables;
    // Each table is ordered by its key so that rows compare position by position. Index 0 holds
    // movements, 1 flats, 2 operating income and 8 the cash rows of the attached kasa database.
    for (const char *sql :
         {"SELECT * FROM sicilcarihar ORDER BY cid", "SELECT * FROM siciltablo ORDER BY hid",
          "SELECT * FROM isletgelir ORDER BY idi", "SELECT * FROM aiadataktar ORDER BY aid",
          "SELECT * FROM gelirtur ORDER BY gidi", "SELECT * FROM isletgider ORDER BY idi",
          "SELECT * FROM stoktur ORDER BY sidi", "SELECT * FROM borcalacak ORDER BY bid",
          "SELECT * FROM kasa.nakit ORDER BY nid"})
        tables.append(readRows(db, QString::fromLatin1(sql)));
    return tables;
}

void DemoGeneratorTest::sameSeedGivesSameData()
{
    const QList<Rows> first = generateAndDump(small(5));
    const QList<Rows> second = generateAndDump(small(5));
    // Guards against two empty dumps comparing equal.
    QVERIFY(!first[0].isEmpty());
    for (qsizetype t = 0; t < first.size(); ++t)
        QCOMPARE(second[t], first[t]);
    // The seed does decide: another one gives another site.
    const QList<Rows> other = generateAndDump(small(6));
    QVERIFY(other[0] != first[0]);
    QVERIFY(other[1] != first[1]);
}

// Large sites write their entries through prepared statements; the rows must be those the
// single entry writes.
void DemoGeneratorTest::bothEntryPathsWriteTheSameRows()
{
    const QList<Rows> single = generateAndDump(small(), DemoEntryPath::SingleEntry);
    const QList<Rows> batch = generateAndDump(small(), DemoEntryPath::Batch);
    // Income lines and cash rows must exist, or equality between the two paths would prove nothing
    // about them.
    QVERIFY(!single[2].isEmpty());
    QVERIFY(!single[8].isEmpty());
    for (qsizetype t = 0; t < single.size(); ++t)
        QCOMPARE(batch[t], single[t]);
}

void DemoGeneratorTest::siteIsListedAndStorageLeftAsFound()
{
    // From the start-up files...
    QVERIFY(generateDemoSite(*m_storage, QStringLiteral("D1"), small()));
    // Generating with no site open leaves none open afterwards.
    QVERIFY(m_storage->siteCode().isEmpty());
    const auto listed = SiteDirectory(*m_storage).findByCode(QStringLiteral("D1"));
    QVERIFY(listed);
    QCOMPARE(listed->name(), QStringLiteral("Yeşilvadi Sitesi Yönetimi"));
    // The demo site's own database carries the site's own record, and the cash file exists beside
    // the data file.
    QVERIFY(SiteDirectory::ownRecord(openSite(QStringLiteral("D1"))));
    QVERIFY(QFileInfo::exists(Storage::siteCashPath(QStringLiteral("D1"))));

    // ...and from an open site, which stays open.
    QVERIFY(generateDemoSite(*m_storage, QStringLiteral("D2"), small()));
    QCOMPARE(m_storage->siteCode(), QStringLiteral("D1"));
    QCOMPARE(SiteDirectory(*m_storage).list().size(), 2);
}

void DemoGeneratorTest::existingCodeIsRefused_data()
{
    QTest::addColumn<bool>("demoFirst");
    QTest::newRow("site made on the screen") << false;
    QTest::newRow("earlier demo") << true;
}

void DemoGeneratorTest::existingCodeIsRefused()
{
    QFETCH(bool, demoFirst);
    const QString code = QStringLiteral("S1");
    // The code is taken either by a site created as the screen would create it or by an earlier
    // demo. The second run uses seed 9, so any overwrite would change the rows compared below.
    if (demoFirst) {
        QVERIFY(generateDemoSite(*m_storage, code, small()));
    } else {
        SiteRecord site;
        site.set("firma_kodu", code);
        site.set("firma_unvani_1", QStringLiteral("Ali'nin Apartmanı"));
        QVERIFY(SiteDirectory(*m_storage).createSite(site));
    }
    // Selecting S1 before the refused run lets the test check that the refusal leaves S1 open,
    // with its movements and flats unchanged.
    const QSqlDatabase before = openSite(code);
    const Rows ledger = readRows(before, QStringLiteral("SELECT * FROM sicilcarihar ORDER BY cid"));
    const Rows flats = readRows(before, QStringLiteral("SELECT * FROM siciltablo ORDER BY hid"));
    const auto listBefore = SiteDirectory(*m_storage).list();

    const Result r = generateDemoSite(*m_storage, code, small(9));
    QVERIFY(!r);
    QCOMPARE(r.message(), QStringLiteral("\"S1\" kodlu site zaten kayıtlı."));
    QCOMPARE(m_storage->siteCode(), code);
    QCOMPARE(readRows(m_storage->ana(), QStringLiteral("SELECT * FROM sicilcarihar ORDER BY cid")),
             ledger);
    QCOMPARE(readRows(m_storage->ana(), QStringLiteral("SELECT * FROM siciltablo ORDER BY hid")),
             flats);
    const auto listAfter = SiteDirectory(*m_storage).list();
    QCOMPARE(listAfter.size(), listBefore.size());
    QCOMPARE(listAfter.first().name(), listBefore.first().name());
}

void DemoGeneratorTest::badCountsAreRefused_data()
{
    QTest::addColumn<int>("flats");
    QTest::addColumn<int>("years");
    QTest::addColumn<QString>("message");
    // Both bounds come from kDemoMaxFlats and kDemoMaxYears, so each row sits one step outside the
    // allowed range.
    QTest::newRow("no flats") << 0 << 2 << demoFlatsRangeMessage();
    QTest::newRow("too many flats") << kDemoMaxFlats + 1 << 2 << demoFlatsRangeMessage();
    QTest::newRow("no years") << 10 << 0 << demoYearsRangeMessage();
    QTest::newRow("too many years") << 10 << kDemoMaxYears + 1 << demoYearsRangeMessage();
}

void DemoGeneratorTest::badCountsAreRefused()
{
    QFETCH(int, flats);
    QFETCH(int, years);
    QFETCH(QString, message);
    DemoOptions options = small();
    options.flats = flats;
    options.years = years;
    const Result r = generateDemoSite(*m_storage, QStringLiteral("BAD"), options);
    QVERIFY(!r);
    QCOMPARE(r.message(), message);
    // A refused count lists nothing and writes no data file.
    QVERIFY(SiteDirectory(*m_storage).list().isEmpty());
    QVERIFY(!QFileInfo::exists(Storage::siteDataPath(QStringLiteral("BAD"))));
}

void DemoGeneratorTest::cancelRemovesTheSite()
{
    // KEEP is made and left open first. After the cancel, the site open before the call must still
    // be open and still listed.
    QVERIFY(generateDemoSite(*m_storage, QStringLiteral("KEEP"), small()));
    QVERIFY(m_storage->selectSite(QStringLiteral("KEEP")));
    CancellingProgress progress(20);
    const Result r = generateDemoSite(*m_storage, QStringLiteral("GONE"), small(), &progress);
    QVERIFY(!r);
    QVERIFY(r.wasCancelled());
    QVERIFY(progress.cancellable);
    // 36 = 3 years × 12 months. The progress counts months, and the run can be cancelled.
    QCOMPARE(progress.total, 36);
    QCOMPARE(progress.last, 20);
    QVERIFY(progress.endText.isEmpty());
    QVERIFY(!SiteDirectory(*m_storage).findByCode(QStringLiteral("GONE")));
    QVERIFY(!QFileInfo::exists(Storage::siteDataPath(QStringLiteral("GONE"))));
    QVERIFY(!QFileInfo::exists(Storage::siteCashPath(QStringLiteral("GONE"))));
    QCOMPARE(m_storage->siteCode(), QStringLiteral("KEEP"));
    QVERIFY(SiteDirectory(*m_storage).findByCode(QStringLiteral("KEEP")));
}

void DemoGeneratorTest::codeRefusals_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("message");
    // Four rows share the same rule message, whether the fault is a letter, a slash or the length.
    const QString rule = invalidSiteCodeMessage();
    QTest::newRow("Turkish letter") << QStringLiteral("SİTE1") << rule;
    QTest::newRow("dotless ı") << QStringLiteral("sıte1") << rule;
    QTest::newRow("not a file name") << QStringLiteral("A/B") << rule;
    QTest::newRow("eleven characters") << QStringLiteral("ABCDEFGHIJK") << rule;
    // An empty code gets its own message instead of the rule.
    QTest::newRow("empty") << QString() << QStringLiteral("Site kodunu boş geçemezsiniz.");
    QTest::newRow("listed in other case")
        << QStringLiteral("s1") << QStringLiteral("\"S1\" kodlu site zaten kayıtlı.");
    // The data file is copied under the lower-case name k1. Asking for K1 is refused with the
    // message built for that file's name as it lies on disk.
    QTest::newRow("unlisted file in other case")
        << QStringLiteral("K1") << demoUnlistedFileMessage("k1");
}

void DemoGeneratorTest::codeRefusals()
{
    QFETCH(QString, code);
    QFETCH(QString, message);
    SiteDirectory directory(*m_storage);
    SiteRecord listed;
    listed.set("firma_kodu", QStringLiteral("S1"));
    listed.set("firma_unvani_1", QStringLiteral("Ekranda Açılmış Site"));
    QVERIFY(directory.createSite(listed));
    // A data file that lost its list row.
    QVERIFY(QFile::copy(Storage::siteDataPath(QStringLiteral("S1")),
                        Storage::siteDataPath(QStringLiteral("k1"))));
    // A snapshot of the Data folder. An unchanged folder afterwards shows that the refusal neither
    // created nor removed a file.
    const QStringList before = QDir(GetPathPath() + QStringLiteral("Data")).entryList(QDir::Files);

    const Result r = generateDemoSite(*m_storage, code, small());
    QVERIFY(!r);
    QCOMPARE(r.message(), message);
    QCOMPARE(directory.list().size(), 1);
    QCOMPARE(QDir(GetPathPath() + QStringLiteral("Data")).entryList(QDir::Files), before);
}

void DemoGeneratorTest::failureMidwayLeavesNothingListed_data()
{
    QTest::addColumn<int>("step");
    // One row for each creation step at which the hook throws. FilePlaced is the latest.
    QTest::newRow("before the flats") << int(SiteDirectory::CreationStep::OwnRowWritten);
    QTest::newRow("data committed") << int(SiteDirectory::CreationStep::DataCommitted);
    QTest::newRow("file in place") << int(SiteDirectory::CreationStep::FilePlaced);
}

void DemoGeneratorTest::failureMidwayLeavesNothingListed()
{
    QFETCH(int, step);
    // The hook receives every step and throws only at the one this row picked, as a full disk
    // would.
    SiteDirectory::setCreationHook([step](SiteDirectory::CreationStep at) {
        if (int(at) == step)
            throw OperationError(QStringLiteral("database or disk is full"));
    });
    CancellingProgress progress(0);
    const Result r = generateDemoSite(*m_storage, QStringLiteral("K1"), small(), &progress);
    QVERIFY(!r);
    // The thrown text is carried in parentheses after the generator's own wording.
    QCOMPARE(r.message(), QStringLiteral("Diskte yer kalmadı (database or disk is full)"));
    QVERIFY(SiteDirectory(*m_storage).list().isEmpty());
    QVERIFY(SiteDirectory(*m_storage).unlistedSites().isEmpty());
    // Unlike a killed CLI run, a failure that is caught leaves no file even after FilePlaced, so
    // there is also nothing unlisted.
    QVERIFY(QDir(GetPathPath() + QStringLiteral("Data")).entryList(QDir::Files).isEmpty());
    QVERIFY(progress.endText.isEmpty());

    // The next run makes the whole site.
    SiteDirectory::setCreationHook({});
    DemoOutcome outcome;
    // With the hook cleared, the same code K1 succeeds, so nothing from the failed run blocks it.
    QVERIFY(generateDemoSite(*m_storage, QStringLiteral("K1"), small(), nullptr, &outcome));
    QCOMPARE(outcome.flats, 30);
    QCOMPARE(one(openSite(QStringLiteral("K1")), QStringLiteral("SELECT COUNT(*) FROM siciltablo"))
                 .toInt(),
             30);
}

void DemoGeneratorTest::dataHasWhatTheDemoPromises()
{
    DemoOutcome outcome;
    QVERIFY(generateDemoSite(*m_storage, QStringLiteral("DEMO"), small(), nullptr, &outcome));
    const QSqlDatabase db = openSite(QStringLiteral("DEMO"));

    QCOMPARE(outcome.flats, 30);
    QCOMPARE(one(db, QStringLiteral("SELECT COUNT(*) FROM siciltablo")).toInt(), 30);
    QCOMPARE(outcome.accrualBatches, 3);
    // outcome.movements counts every movement row. The payment count, on the next check, leaves
    // out the credits tied to batch sheets through nakitid.
    QCOMPARE(outcome.movements,
             one(db, QStringLiteral("SELECT COUNT(*) FROM sicilcarihar")).toInt());
    // The credits of the batch sheets aside.
    QCOMPARE(outcome.payments,
             one(db, QStringLiteral("SELECT COUNT(*) FROM sicilcarihar WHERE alacak > 0 AND "
                                    "COALESCE(nakitid, 0) = 0"))
                 .toInt());

    // Everything lies in the three dues years up to the last month.
    QCOMPARE(one(db, QStringLiteral("SELECT MIN(islem_tarihi) FROM sicilcarihar")).toString(),
             QStringLiteral("2021-07-01"));
    QCOMPARE(one(db, QStringLiteral("SELECT MAX(islem_tarihi) FROM sicilcarihar")).toString(),
             QStringLiteral("2024-06-30"));

    // Blocks, door numbers, areas, registered dues, valid identity numbers.
    QVERIFY(one(db, QStringLiteral("SELECT COUNT(DISTINCT blok) FROM siciltablo")).toInt() >= 1);
    // bos_number3 is read further down as the monthly dues, so it must be positive on every flat.
    QCOMPARE(one(db, QStringLiteral("SELECT COUNT(*) FROM siciltablo WHERE dairesi IS NULL OR "
                                    "bos_number1 < 70 OR bos_number3 <= 0"))
                 .toInt(),
             0);
    // Every generated identity number must pass checkIdentityNumber.
    for (const QVariantList &row : readRows(db, QStringLiteral("SELECT tc_kimlik FROM siciltablo")))
        QCOMPARE(checkIdentityNumber(row[0].toString()), IdentityCheck::Valid);

    // Owners living in their flat, tenants, and former owners and residents.
    QVERIFY(one(db, QStringLiteral("SELECT COUNT(*) FROM siciltablo WHERE adi = oturan_adi AND "
                                   "soyadi = oturan_soyadi"))
                .toInt() > 0);
    QVERIFY(one(db, QStringLiteral("SELECT COUNT(*) FROM siciltablo WHERE adi <> oturan_adi OR "
                                   "soyadi <> oturan_soyadi"))
                .toInt() > 0);
    QVERIFY(one(db, QStringLiteral("SELECT COUNT(*) FROM siciltablo WHERE "
                                   "onceki_ev_sahibi_adi <> ''"))
                .toInt() > 0);
    // People who moved out during the years keep their movements under their own name.
    QVERIFY(one(db, QStringLiteral("SELECT COUNT(*) FROM sicilcarihar m JOIN siciltablo f ON "
                                   "f.sicil_kodu = m.sicil_kodu WHERE m.adi_soyadi = "
                                   "f.onceki_oturan_adi || ' ' || f.onceki_oturan_soyadi"))
                .toInt() > 0);

    // Turkish letters in the names.
    const QString names = readRows(db, QStringLiteral("SELECT group_concat(adi || soyadi || "
                                                      "oturan_adi || oturan_soyadi, '') FROM "
                                                      "siciltablo"))
                              .first()
                              .first()
                              .toString();
    // Each listed letter must occur somewhere in the joined names. A failure prints the missing
    // letter.
    for (const QChar c : QStringLiteral("şğıöüçŞİÖÜÇ"))
        QVERIFY2(names.contains(c), qPrintable(QString(c)));

    // A few flats charged and paying in USD; nothing else is in another currency.
    QVERIFY(one(db, QStringLiteral("SELECT COUNT(*) FROM sicilcarihar WHERE para_cinsi = 'USD' "
                                   "AND borc > 0"))
                .toInt() > 0);
    QVERIFY(one(db, QStringLiteral("SELECT COUNT(*) FROM sicilcarihar WHERE para_cinsi = 'USD' "
                                   "AND alacak > 0"))
                .toInt() > 0);
    QCOMPARE(one(db, QStringLiteral("SELECT COUNT(*) FROM sicilcarihar WHERE para_cinsi NOT IN "
                                    "('TL', 'USD')"))
                 .toInt(),
             0);
    // A USD account never pays more than it was charged.
    QCOMPARE(one(db, QStringLiteral("SELECT COUNT(*) FROM (SELECT sicil_kodu, adi_soyadi FROM "
                                    "sicilcarihar WHERE para_cinsi = 'USD' GROUP BY 1, 2 HAVING "
                                    "SUM(IFNULL(alacak, 0)) > SUM(IFNULL(borc, 0)))"))
                 .toInt(),
             0);

    // Debtors: accounts owing at least three months of the last year's dues.
    const double dues =
        one(db, QStringLiteral("SELECT MAX(bos_number3) FROM siciltablo")).toDouble();
    QVERIFY(one(db,
                QStringLiteral("SELECT COUNT(*) FROM (SELECT sicil_kodu, adi_soyadi FROM "
                               "sicilcarihar WHERE para_cinsi = 'TL' GROUP BY 1, 2 HAVING "
                               "SUM(IFNULL(borc, 0)) - SUM(IFNULL(alacak, 0)) >= ?)"),
                {3 * dues})
                .toInt() > 0);
    // Most accounts are paid up to a month or two.
    const int accounts = one(db, QStringLiteral("SELECT COUNT(*) FROM (SELECT DISTINCT sicil_kodu, "
                                                "adi_soyadi FROM sicilcarihar WHERE para_cinsi = "
                                                "'TL')"))
                             .toInt();
    // Counts TL accounts owing at most two months of the largest dues.
    const int nearlyPaid =
        one(db,
            QStringLiteral("SELECT COUNT(*) FROM (SELECT sicil_kodu, adi_soyadi FROM "
                           "sicilcarihar WHERE para_cinsi = 'TL' GROUP BY 1, 2 HAVING "
                           "SUM(IFNULL(borc, 0)) - SUM(IFNULL(alacak, 0)) <= ?)"),
            {2 * dues})
            .toInt();
    // More than half must pass: 16 of 30 accounts would pass, 15 would not.
    QVERIFY2(nearlyPaid * 2 > accounts,
             qPrintable(QStringLiteral("%1/%2").arg(nearlyPaid).arg(accounts)));
}

void DemoGeneratorTest::batchesAddUpAndPaymentsAreBooked()
{
    QVERIFY(generateDemoSite(*m_storage, QStringLiteral("DEMO"), small()));
    const QSqlDatabase db = openSite(QStringLiteral("DEMO"));

    // Each batch: twelve monthly instalments of the same dues to every flat charged.
    const Rows batches =
        readRows(db, QStringLiteral(
                         "SELECT b.aid, b.toplam_tutar, b.taksitsay, SUM(m.borc), "
                         "COUNT(DISTINCT m.sicil_kodu), COUNT(*), COUNT(DISTINCT m.islem_tarihi), "
                         "b.kayittarihi, MIN(m.islem_tarihi) FROM aiadataktar b JOIN "
                         "sicilcarihar m ON m.aidat1id = b.aid GROUP BY b.aid ORDER BY b.aid"));
    // One batch for each of the 3 years.
    QCOMPARE(batches.size(), 3);
    double previousTotal = 0;
    for (const QVariantList &b : batches) {
        QCOMPARE(b[2].toInt(), 12);
        QCOMPARE(b[4].toInt(), 30);
        QCOMPARE(b[5].toInt(), 12 * 30);
        QCOMPARE(b[6].toInt(), 12);
        // toplam_tutar is the total per flat. With 1200 per flat and 30 flats, the batch's
        // movements must sum to 36000.
        QCOMPARE(b[3].toDouble(), b[1].toDouble() * b[4].toInt());
        QVERIFY(b[1].toDouble() > previousTotal); // dues rise every year
        previousTotal = b[1].toDouble();
        // Recorded on the first day of its dues year, not on the day the demo was made.
        QCOMPARE(b[7].toString().left(10), b[8].toString().left(8) + QStringLiteral("01"));
    }
    // Every TL charge but the batch sheets' and the interest is a dues accrual's.
    QCOMPARE(one(db, QStringLiteral("SELECT COUNT(*) FROM sicilcarihar WHERE borc > 0 AND "
                                    "para_cinsi = 'TL' AND aidat1id IS NULL AND "
                                    "COALESCE(nakitid, 0) = 0 AND COALESCE(faiz_id, 0) <> 2"))
                 .toInt(),
             0);

    // Every TL payment has its income line of the operating book, linked both ways, with its
    // own receipt number; USD payments and charges have none.
    const int tlPayments = one(db, QStringLiteral("SELECT COUNT(*) FROM sicilcarihar WHERE "
                                                  "alacak > 0 AND para_cinsi = 'TL' AND "
                                                  "COALESCE(nakitid, 0) = 0"))
                               .toInt();
    QVERIFY(tlPayments > 0);
    // Transfer lines are left out. Every other income line belongs to exactly one TL payment.
    QCOMPARE(one(db, QStringLiteral("SELECT COUNT(*) FROM isletgelir WHERE geliradi <> 'Virman'"))
                 .toInt(),
             tlPayments);
    // Those taken in through the cash book are linked through their cash row instead (see
    // tst_democash).
    const int cashPayments = one(db, QStringLiteral("SELECT COUNT(*) FROM kasa.nakit WHERE "
                                                    "uye_kodu > 0 AND doviz_cinsi = 'TL'"))
                                 .toInt();
    QVERIFY(cashPayments > 0);
    // Only payments that did not go through the cash book are matched on both links, the amount
    // and the date.
    QCOMPARE(one(db, QStringLiteral("SELECT COUNT(*) FROM isletgelir g JOIN sicilcarihar m ON "
                                    "m.cid = g.sicilhareketid AND m.isletmegelirid = g.idi AND "
                                    "m.alacak = g.toplamtutar AND m.islem_tarihi = g.islem_tarihi "
                                    "AND g.doviz_cinsi = 'TL' AND g.geliradi = 'Aidat' AND "
                                    "g.islemturu IN ('Kasa', 'Banka')"))
                 .toInt(),
             tlPayments - cashPayments);
    // The number of distinct receipt numbers equals the number of payments, so no two payments
    // share a receipt.
    QCOMPARE(one(db, QStringLiteral("SELECT COUNT(DISTINCT mahsupid) FROM isletgelir WHERE "
                                    "geliradi <> 'Virman'"))
                 .toInt(),
             tlPayments);
    QCOMPARE(one(db, QStringLiteral("SELECT COUNT(*) FROM sicilcarihar WHERE para_cinsi = 'USD' "
                                    "AND isletmegelirid IS NOT NULL"))
                 .toInt(),
             0);
    // Receipts are numbered in date order, as a manager typing them would.
    QCOMPARE(one(db, QStringLiteral("SELECT COUNT(*) FROM isletgelir a JOIN isletgelir b ON "
                                    "b.mahsupid = a.mahsupid + 1 WHERE b.islem_tarihi < "
                                    "a.islem_tarihi"))
                 .toInt(),
             0);
    // The types used are in the types list.
    QCOMPARE(one(db, QStringLiteral("SELECT COUNT(*) FROM sicilcarihar WHERE aidat_turu NOT IN "
                                    "(SELECT adi FROM gelirtur)"))
                 .toInt(),
             0);
}

// Every month of the demo has the complex's bills, some buying stock, and the cash taken to
// the bank as a transfer on both sides; the bills are what dues of that size pay for.
void DemoGeneratorTest::bookHasMonthlyExpenses()
{
    QVERIFY(generateDemoSite(*m_storage, QStringLiteral("DEMO"), small()));
    const QSqlDatabase db = openSite(QStringLiteral("DEMO"));
    // 3 years × 12 months under small().
    const int months = 36;

    const QStringList billed{QStringLiteral("Elektrik"), QStringLiteral("Su"),
                             QStringLiteral("Doğalgaz"), QStringLiteral("Personel Maaşı"),
                             QStringLiteral("Temizlik"), QStringLiteral("Asansör Bakımı"),
                             QStringLiteral("Bahçe"),    QStringLiteral("Sigorta")};
    // Each bill type must appear in all 36 months.
    for (const QString &type : billed)
        QVERIFY2(one(db,
                     QStringLiteral("SELECT COUNT(DISTINCT substr(islem_tarihi, 1, 7)) FROM "
                                    "isletgider WHERE masrafadi = ?"),
                     {type})
                         .toInt() == months,
                 qPrintable(type));
    // One receipt a month, numbered in date order (the lines the cash book wrote in its last
    // six months, one receipt each, aside); each bill paid on or after its date, in its month,
    // by bank or from the cash box, with its number.
    QCOMPARE(one(db, QStringLiteral("SELECT COUNT(DISTINCT mahsupid) FROM isletgider WHERE idi "
                                    "NOT IN (SELECT isletme_id FROM kasa.nakit WHERE "
                                    "alacak_tutar > 0)"))
                 .toInt(),
             months);
    QCOMPARE(one(db, QStringLiteral("SELECT COUNT(*) FROM isletgider a JOIN isletgider b ON "
                                    "b.mahsupid > a.mahsupid WHERE b.islem_tarihi < "
                                    "a.islem_tarihi AND NOT EXISTS (SELECT 1 FROM kasa.nakit k "
                                    "WHERE k.alacak_tutar > 0 AND k.isletme_id IN (a.idi, b.idi))"))
                 .toInt(),
             0);
    // The cash book's own rows also run in date order by nid.
    QCOMPARE(one(db, QStringLiteral("SELECT COUNT(*) FROM kasa.nakit a JOIN kasa.nakit b ON "
                                    "b.nid > a.nid WHERE a.alacak_tutar > 0 AND b.alacak_tutar > 0 "
                                    "AND b.islem_tarihi < a.islem_tarihi"))
                 .toInt(),
             0);
    // Each bill is paid on or after its invoice date, within the same month, by Kasa or Banka,
    // with an invoice number and a positive amount.
    QCOMPARE(one(db, QStringLiteral("SELECT COUNT(*) FROM isletgider WHERE faturatarihi > "
                                    "islem_tarihi OR substr(faturatarihi, 1, 7) <> "
                                    "substr(islem_tarihi, 1, 7) OR islemturu NOT IN ('Kasa', "
                                    "'Banka') OR faturano IS NULL OR toplamtutar <= 0"))
                 .toInt(),
             0);
    QCOMPARE(one(db, QStringLiteral("SELECT COUNT(*) FROM isletgider WHERE masrafadi NOT IN "
                                    "(SELECT adi FROM gelirtur)"))
                 .toInt(),
             0);
    // Stock lines name stock types of the site and a quantity (the cash entry books none).
    QVERIFY(one(db, QStringLiteral("SELECT COUNT(*) FROM isletgider WHERE stokkodu IS NOT NULL"))
                .toInt() >= 3 * (months - 6));
    QCOMPARE(one(db, QStringLiteral("SELECT COUNT(*) FROM isletgider g WHERE stokkodu IS NOT "
                                    "NULL AND (miktari IS NULL OR miktari <= 0 OR NOT EXISTS "
                                    "(SELECT 1 FROM stoktur s WHERE s.stokkodu = g.stokkodu AND "
                                    "s.adi = g.stokadi))"))
                 .toInt(),
             0);
    // The cash box's surplus goes to the bank: each transfer leaves the cash box and reaches
    // the bank on the same day, and never takes the box below its float of 20.000,00.
    const int transfers =
        one(db, QStringLiteral("SELECT COUNT(*) FROM isletgider WHERE masrafadi = 'Virman'"))
            .toInt();
    QVERIFY2(transfers >= months / 3, qPrintable(QString::number(transfers)));
    QCOMPARE(
        one(db, QStringLiteral("SELECT COUNT(*) FROM isletgider o JOIN isletgelir i ON "
                               "i.islem_tarihi = o.islem_tarihi AND i.toplamtutar = "
                               "o.toplamtutar AND i.geliradi = 'Virman' AND i.islemturu = "
                               "'Banka' WHERE o.masrafadi = 'Virman' AND o.islemturu = 'Kasa'"))
            .toInt(),
        transfers);
    // Sums the Kasa amounts of table %1 up to and including the day of the transfer t. Income
    // minus expenses is then the cash box balance on that day.
    const QString cashUpTo = QStringLiteral(
        "(SELECT COALESCE(SUM(toplamtutar), 0) FROM %1 x WHERE x.islemturu = 'Kasa' AND "
        "substr(x.islem_tarihi, 1, 10) <= substr(t.islem_tarihi, 1, 10))");
    // 19999.99 allows one cent of rounding below the 20.000,00 float.
    QCOMPARE(one(db, QStringLiteral("SELECT COUNT(*) FROM isletgider t WHERE t.masrafadi = "
                                    "'Virman' AND ") +
                         cashUpTo.arg(QStringLiteral("isletgelir")) + QStringLiteral(" - ") +
                         cashUpTo.arg(QStringLiteral("isletgider")) + QStringLiteral(" < 19999.99"))
                 .toInt(),
             0);
    // A year's bills take most of the dues charged, heating more in winter than in summer.
    const double charged =
        one(db, QStringLiteral("SELECT SUM(borc) FROM sicilcarihar WHERE aidat_turu = 'Aidat'"))
            .toDouble();
    const double spent = one(db, QStringLiteral("SELECT SUM(toplamtutar) FROM isletgider WHERE "
                                                "masrafadi <> 'Virman'"))
                             .toDouble();
    // Bills take between 60% and 100% of the dues charged, transfers left out.
    QVERIFY2(spent > 0.6 * charged && spent < charged,
             qPrintable(QStringLiteral("%1/%2").arg(spent).arg(charged)));
    const auto gas = [&](const char *month) {
        return one(db,
                   QStringLiteral("SELECT SUM(toplamtutar) FROM isletgider WHERE masrafadi = "
                                  "'Doğalgaz' AND substr(islem_tarihi, 1, 7) = ?"),
                   {QLatin1String(month)})
            .toDouble();
    };
    // January gas must cost more than three times July gas.
    QVERIFY(gas("2023-01") > 3 * gas("2023-07"));
}

void DemoGeneratorTest::lateInterestAndSheetsAreBooked()
{
    QVERIFY(generateDemoSite(*m_storage, QStringLiteral("DEMO"), small()));
    const QSqlDatabase db = openSite(QStringLiteral("DEMO"));

    // Two interest runs at month ends of the last months, each charging some of the largest
    // debtors once, never a flat twice, as the interest table books them.
    const Rows runs =
        readRows(db, QStringLiteral(
                         "SELECT substr(islem_tarihi, 1, 10), COUNT(*), COUNT(DISTINCT "
                         "sicil_kodu) FROM sicilcarihar WHERE faiz_id = 2 GROUP BY 1 ORDER BY 1"));
    // The two runs fall on the month ends of March and May 2024.
    QCOMPARE(runs.size(), 2);
    QCOMPARE(runs.at(0).at(0).toString(), QStringLiteral("2024-03-31"));
    QCOMPARE(runs.at(1).at(0).toString(), QStringLiteral("2024-05-31"));
    for (const QVariantList &run : runs) {
        QVERIFY(run.at(1).toInt() >= 1 && run.at(1).toInt() <= 6);
        // Rows equal distinct flats in each run, so no flat is charged twice within a run.
        QCOMPARE(run.at(2), run.at(1));
    }
    QCOMPARE(one(db, QStringLiteral("SELECT COUNT(*) FROM sicilcarihar WHERE faiz_id = 2 AND "
                                    "(aidat_turu <> 'Faiz' OR borc <= 0 OR son_faiz <> borc)"))
                 .toInt(),
             0);
    // The same holds across both runs.
    QCOMPARE(one(db, QStringLiteral("SELECT COUNT(*) - COUNT(DISTINCT sicil_kodu) FROM "
                                    "sicilcarihar WHERE faiz_id = 2"))
                 .toInt(),
             0);
    // The table at the first run's date, built again, is refused for the flats charged then.
    InterestSettings settings;
    settings.reportDate = QDate(2024, 3, 31);
    settings.monthlyRate = 5;
    InterestTable table;
    QVERIFY(buildInterestTable(db, settings, table));
    QList<InterestAccount> charged;
    // Keeps the rebuilt table's accounts that have an interest charge on 2024-03-31 for the same
    // flat and currency.
    for (const InterestAccount &account : table.accounts)
        if (one(db,
                QStringLiteral("SELECT COUNT(*) FROM sicilcarihar WHERE faiz_id = 2 AND "
                               "sicil_kodu = ? AND para_cinsi = ? AND substr(islem_tarihi, 1, "
                               "10) = '2024-03-31'"),
                {account.flatNumber, account.currency})
                .toInt() > 0)
            charged.append(account);
    QCOMPARE(charged.size(), runs.at(0).at(1).toInt());
    // Booking those accounts again must be refused with the already-booked message.
    QVERIFY(bookInterest(db, table, charged).message().endsWith(interestAlreadyBookedMessage()));

    // Two saved batch sheets: a repair share charged and a discount credited, their stored
    // totals those of the movements stamped with their key.
    const Rows sheets = readRows(
        db, QStringLiteral("SELECT b.bid, b.borctoplam, b.alacaktoplam, b.kayitsay, "
                           "SUM(m.borc), SUM(m.alacak), COUNT(m.cid) FROM borcalacak b JOIN "
                           "sicilcarihar m ON m.nakitid = b.bid GROUP BY b.bid ORDER BY b.bid"));
    QCOMPARE(sheets.size(), 2);
    // The first sheet's debit total is 12 × 750 = 9000, and the second sheet's credit total is 5 ×
    // 250 = 1250.
    QCOMPARE(sheets.at(0).at(1).toDouble(), 12 * 750.0);
    QCOMPARE(sheets.at(1).at(2).toDouble(), 5 * 250.0);
    for (const QVariantList &sheet : sheets) {
        // The stored totals and row count of each sheet equal those of the movements stamped with
        // its key.
        QCOMPARE(sheet.at(1).toDouble(), sheet.at(4).toDouble());
        QCOMPARE(sheet.at(2).toDouble(), sheet.at(5).toDouble());
        QCOMPARE(sheet.at(3).toInt(), sheet.at(6).toInt());
    }
}

void DemoGeneratorTest::defaultDemoSite()
{
    QElapsedTimer timer;
    timer.start();
    // Only lastMonth is set, so the counts checked below are the defaults.
    DemoOptions options;
    options.lastMonth = kLastMonth;
    DemoOutcome outcome;
    QVERIFY(generateDemoSite(*m_storage, QStringLiteral("DEMO"), options, nullptr, &outcome));
    // The time is logged, not asserted.
    qInfo() << "120 flats, 2 years:" << timer.elapsed() << "ms," << outcome.movements
            << "movements";
    QCOMPARE(outcome.flats, 120);
    QCOMPARE(outcome.accrualBatches, 2);
    const QSqlDatabase db = openSite(QStringLiteral("DEMO"));
    // 120 flats at no more than 40 door numbers a block need at least 3 blocks.
    QVERIFY(one(db, QStringLiteral("SELECT COUNT(DISTINCT blok) FROM siciltablo")).toInt() >= 3);
    QVERIFY(
        one(db, QStringLiteral("SELECT MAX(CAST(dairesi AS INTEGER)) FROM siciltablo")).toInt() <=
        40);
}

QTEST_GUILESS_MAIN(DemoGeneratorTest)
#include "tst_demogenerator.moc"
