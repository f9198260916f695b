// The four repairs of the balance list's popup menu on real ledger rows: what each changes and
// leaves, the count it returns, the refusal of an empty currency, the wait window's texts, and
// that a failure part-way leaves every movement as it was.
#include "TestSiteStorage.h"
#include "balances/maintenance/BalanceMaintenance.h"
#include "common/BatchProgress.h"
#include "storage/Sql.h"

#include <QtTest>

using namespace dalvira;

namespace {

// What the wait window would have shown.
class RecordedProgress : public BatchProgress
{
public:
    // Records both texts and the total; the last flag is not recorded.
    void start(const QString &statusText, const QString &counterText, int total, bool) override
    {
        events << QStringLiteral("start|%1|%2|%3").arg(statusText, counterText).arg(total);
    }
    // Only the position is recorded; the other two step arguments are ignored.
    void step(int position, int, int) override
    {
        events << QStringLiteral("step|%1").arg(position);
    }
    // Never asks to cancel, so every command runs to its end.
    bool cancelRequested() const override { return false; }
    void finish(const QString &endText) override { events << QStringLiteral("finish|") + endText; }
    QStringList events;
};

} // namespace

class BalanceMaintenanceTest : public QObject
{
    Q_OBJECT

private slots:
    // A new site storage for each test, so every test starts with an empty ledger.
    void init();
    void cleanup();
    void tidyNameBlanks_data();
    void tidyNameBlanks();
    void tidyWritesOnlyWhatChanges();
    void markNonInterest();
    void fillMissingCurrency();
    void emptyCurrencyIsRefused_data();
    void emptyCurrencyIsRefused();
    void allCurrenciesToTl();
    void progressTexts();
    void failureChangesNothing_data();
    void failureChangesNothing();

private:
    qint64 movement(const QVariant &currency, const QVariant &interest = 0,
                    const QVariant &holder = QStringLiteral("Ali Veli"),
                    const QVariant &resident = QVariant(), const QVariant &owner = QVariant());
    QVariant stored(qint64 cid, const QString &column) const;
    // Every movement's columns that the commands touch, to compare before and after.
    QList<QVariantList> snapshot() const;

    std::unique_ptr<test::TestSiteStorage> m_site;
};

void BalanceMaintenanceTest::init()
{
    m_site = std::make_unique<test::TestSiteStorage>();
    const QString failed = m_site->open();
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
}

void BalanceMaintenanceTest::cleanup()
{
    // Drops the storage after each test so the next init() opens a fresh one.
    m_site.reset();
}

// Inserts one movement for registry 1 with fixed date and amounts; passing QVariant() stores NULL
// and QString() empty text, which the tests tell apart. The returned value is used as the row's
// cid.
qint64 BalanceMaintenanceTest::movement(const QVariant &currency, const QVariant &interest,
                                        const QVariant &holder, const QVariant &resident,
                                        const QVariant &owner)
{
    return insert(m_site->ana(), QStringLiteral("sicilcarihar"),
                  {{QStringLiteral("sicil_kodu"), 1},
                   {QStringLiteral("adi_soyadi"), holder},
                   {QStringLiteral("oturan_adi_soyadi"), resident},
                   {QStringLiteral("daire_sahibi_adi_soyadi"), owner},
                   {QStringLiteral("islem_tarihi"), QStringLiteral("2024-05-01")},
                   {QStringLiteral("borc"), 100.0},
                   {QStringLiteral("alacak"), 0.0},
                   {QStringLiteral("para_cinsi"), currency},
                   {QStringLiteral("faiz_id"), interest}});
}

// One stored column of the movement with the given cid, read straight from the table.
QVariant BalanceMaintenanceTest::stored(qint64 cid, const QString &column) const
{
    return test::storedRow(m_site->ana(), QStringLiteral("sicilcarihar"), QStringLiteral("cid"),
                           cid)
        .value(column);
}

// Ordered by cid, so two snapshots of the same rows compare equal.
QList<QVariantList> BalanceMaintenanceTest::snapshot() const
{
    return test::readRows(m_site->ana(),
                          QStringLiteral("SELECT cid, adi_soyadi, oturan_adi_soyadi, "
                                         "daire_sahibi_adi_soyadi, para_cinsi, faiz_id "
                                         "FROM sicilcarihar ORDER BY cid"));
}

// A name and what each of its columns holds after one and after two runs of the tidy command.
void BalanceMaintenanceTest::tidyNameBlanks_data()
{
    QTest::addColumn<QVariant>("name");
    QTest::addColumn<QVariant>("afterOne");
    QTest::addColumn<QVariant>("afterTwo");

    // One run trims both ends and turns the three inner blanks into two; the second run brings
    // them down to one.
    QTest::newRow("blanks at both ends, three between")
        << QVariant(QStringLiteral("  Ali   Veli  ")) << QVariant(QStringLiteral("Ali  Veli"))
        << QVariant(QStringLiteral("Ali Veli"));
    // Each run merges only the first pair of blanks in each run of blanks, so two double gaps need
    // two runs.
    QTest::newRow("only the first pair per run")
        << QVariant(QStringLiteral("Ali  Can  Veli")) << QVariant(QStringLiteral("Ali Can  Veli"))
        << QVariant(QStringLiteral("Ali Can Veli"));
    QTest::newRow("Turkish letters and an apostrophe")
        << QVariant(QStringLiteral(" Şükrü  Işık'ın ")) << QVariant(QStringLiteral("Şükrü Işık'ın"))
        << QVariant(QStringLiteral("Şükrü Işık'ın"));
    // A name of blanks only ends up as empty text.
    QTest::newRow("only blanks") << QVariant(QStringLiteral("   ")) << QVariant(QString())
                                 << QVariant(QString());
    QTest::newRow("tidy already") << QVariant(QStringLiteral("Ayşe Öz"))
                                  << QVariant(QStringLiteral("Ayşe Öz"))
                                  << QVariant(QStringLiteral("Ayşe Öz"));
    // A NULL name stays NULL through both runs.
    QTest::newRow("no name") << QVariant() << QVariant() << QVariant();
}

// Runs the command twice on the same row, checking afterOne after the first run and afterTwo after
// the second.
void BalanceMaintenanceTest::tidyNameBlanks()
{
    QFETCH(QVariant, name);
    QFETCH(QVariant, afterOne);
    QFETCH(QVariant, afterTwo);
    // The same name in all three columns: each is tidied on its own.
    const qint64 cid = movement(QStringLiteral("TL"), 0, name, name, name);
    BalanceMaintenance maintenance(m_site->ana());
    const auto columns = {QStringLiteral("adi_soyadi"), QStringLiteral("oturan_adi_soyadi"),
                          QStringLiteral("daire_sahibi_adi_soyadi")};
    for (const QVariant &expected : {afterOne, afterTwo}) {
        const ResultOf<int> changed = maintenance.tidyNameBlanks();
        // The result converts to false on failure, and its message is shown then.
        QVERIFY2(changed, qPrintable(changed.message()));
        for (const QString &column : columns) {
            const QVariant value = stored(cid, column);
            QCOMPARE(value.isNull(), expected.isNull());
            QCOMPARE(value.toString(), expected.toString());
        }
    }
}

// The first movement is already tidy; the second has a trailing blank in the resident, the third a
// double blank in the owner and a NULL resident.
void BalanceMaintenanceTest::tidyWritesOnlyWhatChanges()
{
    movement(QStringLiteral("TL"), 0, QStringLiteral("Ali Veli"), QStringLiteral("Can Öz"),
             QStringLiteral("Ali Veli"));
    const qint64 resident = movement(QStringLiteral("TL"), 0, QStringLiteral("Ali Veli"),
                                     QStringLiteral("Can Öz "), QStringLiteral("Ali Veli"));
    const qint64 owner = movement(QStringLiteral("TL"), 0, QStringLiteral("Ali Veli"), QVariant(),
                                  QStringLiteral("Ali  Veli"));
    BalanceMaintenance maintenance(m_site->ana());
    // Only the second and third movements change, so the count is 2.
    QCOMPARE(maintenance.tidyNameBlanks().value(), 2);
    QCOMPARE(stored(resident, QStringLiteral("oturan_adi_soyadi")).toString(),
             QStringLiteral("Can Öz"));
    QCOMPARE(stored(owner, QStringLiteral("daire_sahibi_adi_soyadi")).toString(),
             QStringLiteral("Ali Veli"));
    // A NULL resident is left NULL, not turned into empty text.
    QVERIFY(stored(owner, QStringLiteral("oturan_adi_soyadi")).isNull());
    // Nothing is left to tidy, so a second run changes nothing.
    QCOMPARE(maintenance.tidyNameBlanks().value(), 0);
}

// Interest ids NULL, 1, empty text and 0 are all tested; only 2 stays as it is.
void BalanceMaintenanceTest::markNonInterest()
{
    const qint64 interest = movement(QStringLiteral("TL"), 2);
    const qint64 empty = movement(QStringLiteral("TL"), QVariant());
    const qint64 other = movement(QStringLiteral("TL"), 1);
    const qint64 blank = movement(QStringLiteral("TL"), QString());
    const qint64 ordinary = movement(QStringLiteral("TL"), 0);
    BalanceMaintenance maintenance(m_site->ana());
    // NULL, 1 and empty text are set to 0; the row already at 0 is not counted, giving 3.
    QCOMPARE(maintenance.markNonInterest().value(), 3);
    QCOMPARE(stored(interest, QStringLiteral("faiz_id")), QVariant(2));
    for (qint64 cid : {empty, other, blank, ordinary}) {
        const QVariant value = stored(cid, QStringLiteral("faiz_id"));
        QVERIFY(!value.isNull());
        QCOMPARE(value.toInt(), 0);
        // Both the number and its text form must be 0, so empty text left in place would fail
        // here.
        QCOMPARE(value.toString(), QStringLiteral("0"));
    }
    QCOMPARE(maintenance.markNonInterest().value(), 0);
}

void BalanceMaintenanceTest::fillMissingCurrency()
{
    const qint64 none = movement(QVariant());
    const qint64 empty = movement(QString());
    const qint64 blanks = movement(QStringLiteral("  "));
    const qint64 tl = movement(QStringLiteral("TL"));
    const qint64 usd = movement(QStringLiteral("USD"));
    BalanceMaintenance maintenance(m_site->ana());
    // A currency is taken as a value, apostrophe and blanks around it included.
    QCOMPARE(maintenance.fillMissingCurrency(QStringLiteral(" EUR'O ")).value(), 3);
    for (qint64 cid : {none, empty, blanks})
        QCOMPARE(stored(cid, QStringLiteral("para_cinsi")).toString(), QStringLiteral("EUR'O"));
    QCOMPARE(stored(tl, QStringLiteral("para_cinsi")).toString(), QStringLiteral("TL"));
    QCOMPARE(stored(usd, QStringLiteral("para_cinsi")).toString(), QStringLiteral("USD"));
    // No movement is missing a currency any more, so the count is 0.
    QCOMPARE(maintenance.fillMissingCurrency(QStringLiteral("USD")).value(), 0);
}

void BalanceMaintenanceTest::emptyCurrencyIsRefused_data()
{
    QTest::addColumn<QString>("currency");
    QTest::newRow("empty") << QString();
    QTest::newRow("blanks") << QStringLiteral("   ");
}

// An empty or blank currency must fail with the fixed message before any row is touched or the
// wait window opens.
void BalanceMaintenanceTest::emptyCurrencyIsRefused()
{
    QFETCH(QString, currency);
    movement(QVariant());
    movement(QString());
    const auto before = snapshot();
    BalanceMaintenance maintenance(m_site->ana());
    RecordedProgress progress;
    const ResultOf<int> r = maintenance.fillMissingCurrency(currency, &progress);
    QVERIFY(!r);
    QCOMPARE(r.message(), BalanceMaintenance::emptyCurrencyMessage());
    QCOMPARE(snapshot(), before);
    QVERIFY(progress.events.isEmpty());
}

// NULL, USD and lowercase tl are rewritten; only the exact text TL is left alone, so 3.
void BalanceMaintenanceTest::allCurrenciesToTl()
{
    const qint64 none = movement(QVariant());
    const qint64 usd = movement(QStringLiteral("USD"));
    const qint64 tl = movement(QStringLiteral("TL"));
    const qint64 lower = movement(QStringLiteral("tl"));
    BalanceMaintenance maintenance(m_site->ana());
    QCOMPARE(maintenance.setAllCurrenciesToTl().value(), 3);
    for (qint64 cid : {none, usd, tl, lower})
        QCOMPARE(stored(cid, QStringLiteral("para_cinsi")).toString(), QStringLiteral("TL"));
    QCOMPARE(maintenance.setAllCurrenciesToTl().value(), 0);
}

// Three movements, one already TL: the count is 2, but the window starts with a total of 3 and
// steps to 3, so it counts every movement gone through.
void BalanceMaintenanceTest::progressTexts()
{
    movement(QVariant());
    movement(QStringLiteral("TL"));
    movement(QStringLiteral("USD"));
    BalanceMaintenance maintenance(m_site->ana());
    RecordedProgress progress;
    QCOMPARE(maintenance.setAllCurrenciesToTl(&progress).value(), 2);
    QCOMPARE(progress.events,
             (QStringList{QStringLiteral("start|Bekleyin aktarılıyor...|Yapılan güncelleme :|3"),
                          QStringLiteral("step|3"), QStringLiteral("finish|Güncelleme bitti.")}));
}

void BalanceMaintenanceTest::failureChangesNothing_data()
{
    // Index of the command, as the switch below uses it.
    QTest::addColumn<int>("command");
    // Counts the movements the command has still to repair.
    QTest::addColumn<QString>("left");
    QTest::newRow("Eksik Para Birimi Aktar")
        << 0 << QStringLiteral("SELECT COUNT(*) FROM sicilcarihar WHERE para_cinsi IS NULL");
    // In SQLite IS NOT also matches NULL, so rows without a currency count as not TL.
    QTest::newRow("Hareketlerin Para Birimini TL Olarak Aktar")
        << 1 << QStringLiteral("SELECT COUNT(*) FROM sicilcarihar WHERE para_cinsi IS NOT 'TL'");
    QTest::newRow("Faiz Olmayanları Ayarla")
        << 2 << QStringLiteral("SELECT COUNT(*) FROM sicilcarihar WHERE faiz_id IS NULL");
    // Each name column is checked for the fault the fixture gives it: a leading blank, a double
    // blank, a trailing blank.
    QTest::newRow("Fazla Boşluk Sil")
        << 3
        << QStringLiteral("SELECT COUNT(*) FROM sicilcarihar WHERE adi_soyadi LIKE ' %' "
                          "OR oturan_adi_soyadi LIKE '%  %' OR daire_sahibi_adi_soyadi LIKE '% '");
}

// Five faulty movements and one sound USD movement with interest 2; only the TL command also
// counts the USD one, hence 6.
void BalanceMaintenanceTest::failureChangesNothing()
{
    QFETCH(int, command);
    QFETCH(QString, left);
    for (int i = 0; i < 5; ++i)
        movement(QVariant(), QVariant(), QStringLiteral(" Ali  Veli"), QStringLiteral("Can  Öz"),
                 QStringLiteral("Ali Veli "));
    movement(QStringLiteral("USD"), 2);
    const auto before = snapshot();
    QCOMPARE(scalar(m_site->ana(), left).toInt(), command == 1 ? 6 : 5);

    BalanceMaintenance maintenance(m_site->ana());
    int leftBeforeFailure = -1;
    // The hook runs after the command's statement and before commit; throwing there must roll back
    // the whole transaction.
    maintenance.setBeforeCommit([&] {
        // The statement did its work inside the transaction; then the event fails.
        leftBeforeFailure = scalar(m_site->ana(), left).toInt();
        throw OperationError(QStringLiteral("disk I/O error"));
    });
    RecordedProgress progress;
    // Placeholder result; every case of the switch replaces it.
    ResultOf<int> r = ResultOf<int>::failure(QString());
    switch (command) {
    case 0:
        r = maintenance.fillMissingCurrency(QStringLiteral("TL"), &progress);
        break;
    case 1:
        r = maintenance.setAllCurrenciesToTl(&progress);
        break;
    case 2:
        r = maintenance.markNonInterest(&progress);
        break;
    default:
        r = maintenance.tidyNameBlanks(&progress);
        break;
    }
    QVERIFY(!r);
    // The exception's text becomes the result's message.
    QCOMPARE(r.message(), QStringLiteral("disk I/O error"));
    // 0 proves the statement had repaired every row inside the transaction before the failure.
    QCOMPARE(leftBeforeFailure, 0);
    // Equal snapshots prove the rollback undid those changes.
    QCOMPARE(snapshot(), before);
    // The wait window is closed whatever happened.
    QCOMPARE(progress.events.last(), QStringLiteral("finish|Güncelleme bitti."));
}

QTEST_GUILESS_MAIN(BalanceMaintenanceTest)
#include "tst_balancemaintenance.moc"
