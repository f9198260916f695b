/*
 * Stores, loads and lists flat records against a database fixture rebuilt for each test by init
 * and dropped by cleanup. FlatRegister saves with the before-store rules and refuses duplicate or
 * missing numbers and names. It also hands out the next number, steps through records in number
 * order, removes flats and trims name blanks with progress reporting. RecordingProgress stands in
 * for the wait window and can request a stop after a given number of steps. FlatRecordGridModel is
 * loaded from the same database to check searching, block restrictions and sort order.
 */
#include "FlatTestSite.h"
#include "common/BatchProgress.h"
#include "flats/FlatRecordGridModel.h"
#include "flats/FlatRegister.h"
#include "storage/Sql.h"

#include <QtTest>

using namespace dalvira;

namespace {

// Records what the clean-up reports, and can ask it to stop part-way.
class RecordingProgress : public BatchProgress
{
public:
    void start(const QString &status, const QString &counter, int rows, bool) override
    {
        startText = status;
        counterText = counter;
        total = rows;
    }
    void step(int position, int, int) override { positions.append(position); }
    // cancelAt of 0 never cancels; with n > 0 a stop is requested once n steps have been reported.
    bool cancelRequested() const override { return cancelAt > 0 && positions.size() >= cancelAt; }
    void finish(const QString &text) override
    {
        endText = text;
        finished = true;
    }

    QString startText, counterText, endText;
    int total = 0;
    int cancelAt = 0;
    bool finished = false;
    QList<int> positions;
};

} // namespace

class FlatRecordStoreTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void numbering();
    void newFlatIsStoredWithTheRules();
    void duplicateNumbers();
    void requiredFields_data();
    void requiredFields();
    void navigationInNumberOrder();
    void removeKeepsMovements();
    void extraBlanks();
    void extraBlanksCancelled();
    void gridSearchAndRestrictions();

private:
    // Saves a flat with the given number and names through a fresh FlatRegister. Returns its new
    // hid, or 0 when the save fails. A resident name is set only when one is given.
    qint64 add(int number, const QString &first, const QString &last,
               const QString &residentFirst = {}, const QString &block = {});
    std::unique_ptr<test::FlatTestSite> m_site;
};

void FlatRecordStoreTest::init()
{
    // A new site per test keeps stored flats and sicilcarihar rows from leaking between tests.
    m_site = std::make_unique<test::FlatTestSite>();
    QVERIFY(m_site->ready());
}

void FlatRecordStoreTest::cleanup()
{
    m_site.reset();
}

qint64 FlatRecordStoreTest::add(int number, const QString &first, const QString &last,
                                const QString &residentFirst, const QString &block)
{
    FlatRecord flat;
    flat.set("sicil_kodu", number);
    flat.set("adi", first);
    flat.set("soyadi", last);
    flat.set("blok", block);
    if (!residentFirst.isEmpty())
        flat.set("oturan_adi", residentFirst);
    const Result r = FlatRegister(m_site->db()).save(flat);
    return r ? flat.hid : 0;
}

void FlatRecordStoreTest::numbering()
{
    FlatRegister reg(m_site->db());
    // With no flats the next number is 1; otherwise it is the highest stored number plus one (12 +
    // 1 = 13), whatever order the flats were added in.
    QCOMPARE(reg.nextFlatNumber().value(), 1);
    add(5, QStringLiteral("Ali"), QStringLiteral("Kaya"));
    add(12, QStringLiteral("Veli"), QStringLiteral("Er"));
    add(3, QStringLiteral("Can"), QStringLiteral("Ak"));
    QCOMPARE(reg.nextFlatNumber().value(), 13);
}

void FlatRecordStoreTest::newFlatIsStoredWithTheRules()
{
    FlatRegister reg(m_site->db());
    FlatRecord flat;
    flat.set("sicil_kodu", 1);
    flat.set("adi", QStringLiteral(" İsmail "));
    flat.set("soyadi", QStringLiteral("Çağlar "));
    flat.set("tel1", QStringLiteral("(212) 555 11 22"));
    flat.set("bos_number2", 95.5);
    flat.set("sahibi_foto", QByteArray("\x89PNG\0\1", 6));
    // A key that is no table column is dropped without failing the save.
    flat.set("not_a_column", QStringLiteral("ignored"));
    const Result r = reg.save(flat);
    QVERIFY2(r.ok(), qPrintable(r.message()));
    QVERIFY(flat.hid > 0);
    // save writes the trimmed values back into the caller's record as well as the database.
    QCOMPARE(flat.text("adi"), QStringLiteral("İsmail")); // the caller sees what was stored

    const std::optional<FlatRecord> back = reg.load(flat.hid).value();
    QVERIFY(back);
    QCOMPARE(back->text("adi"), QStringLiteral("İsmail"));
    QCOMPARE(back->text("oturan_adi"), QStringLiteral("İsmail"));
    QCOMPARE(back->text("oturan_soyadi"), QStringLiteral("Çağlar"));
    QCOMPARE(back->text("oturan_tel1"), QStringLiteral("(212) 555 11 22"));
    // The before-store rules ran during save: the resident's 95.5 was copied into the owner's
    // bos_number1.
    QCOMPARE(back->value("bos_number1").toDouble(), 95.5);
    // The photo bytes include a NUL and survive the round trip as a byte array.
    QCOMPARE(back->value("sahibi_foto").toByteArray(), QByteArray("\x89PNG\0\1", 6));
    QCOMPARE(back->number(), 1);
}

void FlatRecordStoreTest::duplicateNumbers()
{
    FlatRegister reg(m_site->db());
    const qint64 first = add(7, QStringLiteral("Ali"), QStringLiteral("Kaya"));
    const qint64 second = add(8, QStringLiteral("Veli"), QStringLiteral("Er"));
    QVERIFY(first && second);

    FlatRecord again;
    again.set("sicil_kodu", 7);
    again.set("adi", QStringLiteral("Başka"));
    Result r = reg.save(again);
    QVERIFY(!r.ok());
    // The message puts the number before a "\n\r" pair and the text; the refused record keeps hid
    // 0 and the count stays 2.
    QCOMPARE(r.message(), QStringLiteral("7\n\r numarasında kayıt mevcut!"));
    QCOMPARE(again.hid, 0); // still pending as a new flat
    QCOMPARE(reg.count().value(), 2);

    // Saving a stored flat with its own number is accepted...
    FlatRecord own = *reg.load(first).value();
    own.set("soyadi", QStringLiteral("Kayalı"));
    QVERIFY(reg.save(own).ok());
    QCOMPARE(reg.load(first).value()->text("soyadi"), QStringLiteral("Kayalı"));
    // ...but taking another flat's number would merge two ledgers: refused.
    FlatRecord moved = *reg.load(second).value();
    moved.set("sicil_kodu", 7);
    r = reg.save(moved);
    QVERIFY(!r.ok());
    QCOMPARE(r.message(), QStringLiteral("7\n\r numarasında kayıt mevcut!"));
    // A refused renumbering leaves the stored flat at its old number 8.
    QCOMPARE(reg.load(second).value()->number(), 8);
}

void FlatRecordStoreTest::requiredFields_data()
{
    QTest::addColumn<QVariant>("number");
    QTest::addColumn<QVariant>("name");
    // A null number, a null name and a name of only blanks all get the same message, and nothing
    // is stored.
    QTest::newRow("no number") << QVariant() << QVariant(QStringLiteral("Ali"));
    QTest::newRow("no name") << QVariant(3) << QVariant();
    QTest::newRow("blank name") << QVariant(3) << QVariant(QStringLiteral("   "));
}

void FlatRecordStoreTest::requiredFields()
{
    QFETCH(QVariant, number);
    QFETCH(QVariant, name);
    FlatRecord flat;
    flat.set("sicil_kodu", number);
    flat.set("adi", name);
    const Result r = FlatRegister(m_site->db()).save(flat);
    QVERIFY(!r.ok());
    QCOMPARE(r.message(), QStringLiteral("Kayıt no ve Adı kısımlarını boş geçemezsiniz!"));
    QCOMPARE(FlatRegister(m_site->db()).count().value(), 0);
}

void FlatRecordStoreTest::navigationInNumberOrder()
{
    FlatRegister reg(m_site->db());
    // Numbers are added out of order, so the moves follow sicil_kodu, not hid or insertion order.
    const qint64 h20 = add(20, QStringLiteral("A"), QString());
    const qint64 h3 = add(3, QStringLiteral("B"), QString());
    const qint64 h11 = add(11, QStringLiteral("C"), QString());
    using M = FlatRegister::Move;
    // First and Last ignore the given hid, so 0 is used.
    QCOMPARE(reg.neighbour(0, M::First).value(), h3);
    QCOMPARE(reg.neighbour(0, M::Last).value(), h20);
    QCOMPARE(reg.neighbour(h3, M::Next).value(), h11);
    QCOMPARE(reg.neighbour(h11, M::Next).value(), h20);
    // Moving past either end returns 0 rather than wrapping.
    QCOMPARE(reg.neighbour(h20, M::Next).value(), qint64(0));
    QCOMPARE(reg.neighbour(h20, M::Previous).value(), h11);
    QCOMPARE(reg.neighbour(h3, M::Previous).value(), qint64(0));
}

void FlatRecordStoreTest::removeKeepsMovements()
{
    FlatRegister reg(m_site->db());
    const qint64 hid = add(4, QStringLiteral("Ali"), QStringLiteral("Kaya"));
    // A ledger movement for flat number 4 is inserted directly with SQL, bypassing the register.
    exec(m_site->db(), QStringLiteral("INSERT INTO sicilcarihar (sicil_kodu, adi_soyadi, borc) "
                                      "VALUES (4, 'Ali Kaya', 10)"));
    QVERIFY(reg.remove(hid).ok());
    QVERIFY(!reg.load(hid).value());
    // Removing the flat leaves its sicilcarihar row in place.
    QCOMPARE(scalar(m_site->db(), QStringLiteral("SELECT COUNT(*) FROM sicilcarihar")).toInt(), 1);
}

void FlatRecordStoreTest::extraBlanks()
{
    FlatRegister reg(m_site->db());
    add(1, QStringLiteral("Ali"), QStringLiteral("Kaya"));
    add(2, QStringLiteral("Veli"), QStringLiteral("Er"));
    // Blanks are put back directly in SQL, since save would trim them.
    exec(m_site->db(), QStringLiteral("UPDATE siciltablo SET adi = '  Ali ', oturan_soyadi = "
                                      "'Kaya  ', dairesi = ' 5 ' WHERE sicil_kodu = 1"));
    RecordingProgress progress;
    QVERIFY(reg.removeExtraBlanks(&progress).ok());
    QCOMPARE(progress.startText, QStringLiteral("Bekleyin aktarılıyor..."));
    QCOMPARE(progress.counterText, QStringLiteral("Yapılan güncelleme :"));
    // start gets the row count, each flat reports a one-based position (1 then 2) and finish is
    // called once the run completes.
    QCOMPARE(progress.total, 2);
    QCOMPARE(progress.positions, (QList<int>{1, 2}));
    QCOMPARE(progress.endText, QStringLiteral("Güncelleme bitti."));
    const FlatRecord flat = *reg.load(reg.findByNumber(1).value()).value();
    QCOMPARE(flat.text("adi"), QStringLiteral("Ali"));
    QCOMPARE(flat.text("oturan_soyadi"), QStringLiteral("Kaya"));
    // dairesi keeps its blanks because the clean-up touches only the name fields.
    QCOMPARE(flat.text("dairesi"), QStringLiteral(" 5 ")); // only the four name fields
}

void FlatRecordStoreTest::extraBlanksCancelled()
{
    FlatRegister reg(m_site->db());
    add(1, QStringLiteral("Ali"), QString());
    add(2, QStringLiteral("Veli"), QString());
    exec(m_site->db(), QStringLiteral("UPDATE siciltablo SET adi = ' ' || adi || ' '"));
    RecordingProgress progress;
    // Stops as soon as the first step has been reported.
    progress.cancelAt = 1;
    const Result r = reg.removeExtraBlanks(&progress);
    // The run reports cancellation instead of a plain failure, and finish is still called.
    QVERIFY(r.wasCancelled());
    QVERIFY(progress.finished); // the wait window does not stay up
    // After the cancelled run the first flat still has the blanks added by the SQL above.
    QCOMPARE(reg.load(reg.findByNumber(1).value()).value()->text("adi"), QStringLiteral(" Ali "));
}

void FlatRecordStoreTest::gridSearchAndRestrictions()
{
    // Blocks A and a differ only in case and flat 4 has an empty block, so the restrictions below
    // can be checked against both cases.
    add(1, QStringLiteral("Ahmet"), QStringLiteral("Işık"), QStringLiteral("Zeynep"),
        QStringLiteral("A"));
    add(2, QStringLiteral("Şükrü"), QStringLiteral("Ilgaz"), QString(), QStringLiteral("a"));
    add(3, QStringLiteral("İsmail"), QStringLiteral("Öz"), QString(), QStringLiteral("B"));
    add(4, QStringLiteral("Zeynep"), QStringLiteral("Can"), QString(), QString());

    FlatRecordGridModel model;
    model.setOrder(QStringLiteral("sicil_kodu"), SortDirection::Ascending);
    QVERIFY(model.reload(m_site->db()).ok());
    QCOMPARE(model.rowCount(), 4);
    // Row 1 was stored without a resident, so column 4 and column 5 read the same joined first
    // name and surname.
    QCOMPARE(model.data(model.index(1, 4)).toString(), QStringLiteral("Şükrü Ilgaz"));
    QCOMPARE(model.data(model.index(1, 5)).toString(), QStringLiteral("Şükrü Ilgaz"));

    // Turkish folding on both sides; "ışık" matches "Işık" but not "Ilgaz".
    QCOMPARE(model.findNextMember(-1, QStringLiteral("IŞIK")), 0);
    // Row 0 has Zeynep as resident, row 3 as owner: the search starts after the current row
    // and wraps round.
    QCOMPARE(model.findNextMember(0, QStringLiteral("zeynep")), 3);
    // The search starts after the current row: from row 3 it wraps to row 0, whose resident is
    // Zeynep.
    QCOMPARE(model.findNextMember(3, QStringLiteral("zeynep")), 0);
    QCOMPARE(model.findNextMember(0, QStringLiteral("ismail")), 2);
    // No match anywhere returns -1.
    QCOMPARE(model.findNextMember(1, QStringLiteral("yok")), -1);
    // The owner's first name and surname are searched as one text.
    QCOMPARE(model.findNextMember(-1, QStringLiteral("ail öz")), 2);

    FlatRecordGridModel::Restrictions restrictions;
    // Block matching ignores case, so "a" keeps both the A and the a flat.
    restrictions.block = {true, QStringLiteral("a")};
    model.setRestrictions(restrictions);
    QVERIFY(model.reload(m_site->db()).ok());
    QCOMPARE(model.rowCount(), 2);
    // An enabled restriction with an empty block keeps only flats without a block, here flat 4 in
    // column 0.
    restrictions.block = {true, QString()};
    model.setRestrictions(restrictions);
    QVERIFY(model.reload(m_site->db()).ok());
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.data(model.index(0, 0)).toString(), QStringLiteral("4"));

    // Restrictions must be cleared and the order set before reload, since both take effect only
    // when the rows are read again.
    model.setRestrictions({});
    model.setOrder(QStringLiteral("adi"), SortDirection::Descending);
    QVERIFY(model.reload(m_site->db()).ok());
    // In descending order Zeynep comes before Şükrü, so Ş sorts below Z as in the Turkish
    // alphabet, not by code point.
    QCOMPARE(model.data(model.index(0, 4)).toString(), QStringLiteral("Zeynep Can"));
    QCOMPARE(model.data(model.index(1, 4)).toString(), QStringLiteral("Şükrü Ilgaz"));
}

QTEST_GUILESS_MAIN(FlatRecordStoreTest)
#include "tst_flatrecordstore.moc"
