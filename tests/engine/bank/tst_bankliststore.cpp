// Posting an imported bank list and bringing it back: what each line writes (ledger movement,
// operating-book record, kept line), the list's counters, the currency rate, re-posting a
// reloaded list or its remainder without writing anything twice, likely duplicates of an
// earlier list, the checks before writing, and a failure that leaves nothing behind.
#include "../flats/FlatTestSite.h"
#include "bank/BankListStore.h"
#include "common/Formats.h"
#include "flats/FlatRecord.h"
#include "flats/FlatRegister.h"
#include "storage/Sql.h"

#include <QtTest>

using namespace dalvira;

namespace {

// Builds a line with type "Aidat" so that it passes the type check. A flat number of zero or below
// leaves flatNumber empty, which the tests use for lines that match no registered flat. Amounts
// and dates stay strings in the imported format, with comma decimals and dd.MM.yyyy dates.
BankListLine line(int flat, const QString &name, const QString &date, const QString &income,
                  const QString &expense = {}, const QString &description = {})
{
    BankListLine l;
    if (flat > 0)
        l.flatNumber = QString::number(flat);
    l.name = name;
    l.date = date;
    l.income = income;
    l.expense = expense;
    l.description = description;
    l.type = QStringLiteral("Aidat");
    return l;
}

// Default header: dated 31.03.2024, in TL at rate 1, with bookRecords left at its default. The
// first test's book rows show that default is on. The "after the list date" case relies on this
// date as the upper bound.
BankListHeader header(const QDate &date = QDate(2024, 3, 31))
{
    BankListHeader h;
    h.date = date;
    h.description = QStringLiteral("Mart ödemeleri");
    h.currency = QStringLiteral("TL");
    h.rate = QStringLiteral("1");
    h.paymentMethod = QStringLiteral("Banka");
    return h;
}

} // namespace

// Each slot runs on a fresh database built in init. Stores are built per call on the same
// connection, so steps within a test share state only through the database and through the header
// and lines that post fills in place.
class BankListStoreTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void postWritesLedgerBookAndList();
    void postWithoutBookKeepsIncomeLines();
    void remainderCompletesBookWithoutSecondMovement();
    void foreignCurrencyIsConvertedOnce();
    void repostingReloadedListChangesNothing();
    void clearedOrChangedLineUpdatesItsRecords();
    void duplicatesNeedConfirmation();
    void failureLeavesNothing();
    void check_data();
    void check();
    void deletingListOrLineTakesEverything();

private:
    QSqlDatabase db() const { return m_site->db(); }
    // The two flats added in init live outside the tables dump() reads, so this can be true right
    // after init and after a rolled-back post.
    bool nothingStored() const
    {
        for (const QList<QVariantList> &table : dump())
            if (!table.isEmpty())
                return false;
        return true;
    }
    // Reads one value as an int, so the amounts read through it (110, 80) must be whole numbers;
    // any fraction would be cut off.
    int rows(const QString &sql, const QVariantList &params = {}) const
    {
        return scalar(db(), sql, params).toInt();
    }
    // Every table a posting can touch, by name.
    QMap<QString, QList<QVariantList>> dump() const;
    void addFlat(int number, const QString &name, const QString &surname);
    // Owns the test database; it is reset in cleanup so that every slot starts from an empty store
    // plus the two flats.
    std::unique_ptr<test::FlatTestSite> m_site;
};

// Registers a flat whose sicil_kodu and dairesi both equal number, in block A. Lines refer to
// flats by that number, so flat 99 in the first test has no register entry.
void BankListStoreTest::addFlat(int number, const QString &name, const QString &surname)
{
    FlatRecord flat;
    flat.set("sicil_kodu", number);
    flat.set("adi", name);
    flat.set("soyadi", surname);
    flat.set("blok", QStringLiteral("A"));
    flat.set("dairesi", QString::number(number));
    flat.set("dis_kapi_numarasi", QStringLiteral("7"));
    QVERIFY(FlatRegister(db()).save(flat));
}

void BankListStoreTest::init()
{
    // The two flats 1 and 2 are what line flat numbers 1 and 2 resolve to in every slot.
    m_site = std::make_unique<test::FlatTestSite>();
    QVERIFY(m_site->ready());
    addFlat(1, QStringLiteral("Ayşe"), QStringLiteral("Işık"));
    addFlat(2, QStringLiteral("Şükrü"), QStringLiteral("İnce"));
}

void BankListStoreTest::cleanup()
{
    // Dropping the site releases its database before the next init builds a new one.
    m_site.reset();
}

// Reads only the listed columns of each table, in primary-key order. Two dumps are equal only when
// those columns hold the same rows in the same order; columns not selected here are not compared.
QMap<QString, QList<QVariantList>> BankListStoreTest::dump() const
{
    QMap<QString, QList<QVariantList>> all;
    all[QStringLiteral("sicilcarihar")] =
        test::readRows(db(), QStringLiteral("SELECT cid, sicil_kodu, sicil_kayitno_id, "
                                            "adi_soyadi, islem_tarihi, alacak, borc, "
                                            "para_cinsi, aciklama, bankaid, aidat_turu "
                                            "FROM sicilcarihar ORDER BY cid"));
    all[QStringLiteral("isletgelir")] =
        test::readRows(db(), QStringLiteral("SELECT idi, islem_tarihi, toplamtutar, "
                                            "mahsupid, bankaid, faturano, sicilhareketid, "
                                            "uye_sicil_kodu, geliradi FROM isletgelir "
                                            "ORDER BY idi"));
    all[QStringLiteral("isletgider")] =
        test::readRows(db(), QStringLiteral("SELECT idi, toplamtutar, mahsupid, bankaid, "
                                            "sicilhareketid, uye_no FROM isletgider "
                                            "ORDER BY idi"));
    all[QStringLiteral("bulunmayan")] =
        test::readRows(db(), QStringLiteral("SELECT cid, sicil_kodu, alacak, bankaid, "
                                            "aidat1id FROM bulunmayan ORDER BY cid"));
    all[QStringLiteral("bankaaktar")] =
        test::readRows(db(), QStringLiteral("SELECT bid, islemtarihi, aciklama, toplamkayit, "
                                            "aktarilankayit, toplamtutar, bostekst "
                                            "FROM bankaaktar ORDER BY bid"));
    return all;
}

void BankListStoreTest::postWritesLedgerBookAndList()
{
    BankListHeader h = header();
    // Five lines: a payment and a charge for the registered flats, a payment for unregistered flat
    // 99, an all-zero line, and a blank line. The last two write nothing.
    QList<BankListLine> lines{
        line(1, QStringLiteral("Ayşe Işık"), QStringLiteral("05.03.2024"),
             QStringLiteral("1.250,50"), {}, QStringLiteral(" Mart aidatı ")),
        line(2, QStringLiteral("Şükrü İnce"), QStringLiteral("06.03.2024"), {},
             QStringLiteral("40")),
        line(99, QStringLiteral("BULUNAMADI"), QStringLiteral("07.03.2024"), QStringLiteral("70")),
        line(1, QStringLiteral("Ayşe Işık"), QStringLiteral("08.03.2024"), QStringLiteral("0"),
             QStringLiteral("0")),
        BankListLine{},
    };
    BankListStore store(db());
    // post fills ids back into the header and into each line in place. The false flag is the
    // duplicate confirmation. The timestamp is the posting time that savedLists reports later.
    const auto outcome = store.post(h, lines, false, QDateTime(QDate(2024, 4, 1), QTime(9, 0)));
    QVERIFY2(outcome.ok(), qPrintable(outcome.message()));
    const qint64 bid = outcome.value().list;
    QVERIFY(bid > 0);
    QCOMPARE(h.list, bid);
    // Three lines are written (flats 1 and 2, and flat 99) and one is skipped. The total of 136050
    // kuruş is 1250,50 + 40 + 70, so the charge is counted by its amount alongside the two
    // incomes.
    QCOMPARE(outcome.value().posted, 3);
    QCOMPARE(outcome.value().skipped, 1);
    QCOMPARE(outcome.value().total, Money::fromKurus(136050));

    // Ledger: the two flats of the register, in the list's currency, stamped with the list.
    const QVariantMap paid = test::storedRow(db(), QStringLiteral("sicilcarihar"),
                                             QStringLiteral("cid"), lines[0].movement);
    QCOMPARE(paid.value("sicil_kodu").toInt(), 1);
    QCOMPARE(paid.value("alacak").toDouble(), 1250.50);
    QVERIFY(paid.value("borc").isNull());
    // The spaces around " Mart aidatı " are trimmed before storing.
    QCOMPARE(paid.value("aciklama").toString(), QStringLiteral("Mart aidatı"));
    QCOMPARE(paid.value("bankaid").toLongLong(), bid);
    QCOMPARE(paid.value("para_cinsi").toString(), QStringLiteral("TL"));
    // blok is not on the line; it comes from flat 1's register record.
    QCOMPARE(paid.value("blok").toString(), QStringLiteral("A"));
    const QVariantMap charged = test::storedRow(db(), QStringLiteral("sicilcarihar"),
                                                QStringLiteral("cid"), lines[1].movement);
    QCOMPARE(charged.value("borc").toDouble(), 40.0);
    // Flat 99 is not in the register, so it gets a book record but no ledger movement, and the
    // ledger count stays at two.
    QCOMPARE(lines[2].movement, 0);
    QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM sicilcarihar")), 2);

    // Book: one voucher for the list, the list's number as the document number.
    const QVariantMap income = test::storedRow(db(), QStringLiteral("isletgelir"),
                                               QStringLiteral("idi"), lines[0].bookLine);
    QCOMPARE(income.value("sicilhareketid").toLongLong(), lines[0].movement);
    // The list id doubles as the document number. The due date is the header date in ISO form, not
    // the line's own 05.03.2024.
    QCOMPARE(income.value("faturano").toString(), QString::number(bid));
    QCOMPARE(income.value("islemturu").toString(), QStringLiteral("Banka"));
    QCOMPARE(income.value("islem_vadesi").toString(), QStringLiteral("2024-03-31"));
    // hid is filled on the line by post and stored with the book record.
    QCOMPARE(income.value("uye_kayit_sicil_no").toLongLong(), lines[0].hid);
    const QVariantMap unknown = test::storedRow(db(), QStringLiteral("isletgelir"),
                                                QStringLiteral("idi"), lines[2].bookLine);
    QVERIFY(unknown.value("sicilhareketid").isNull());
    QCOMPARE(unknown.value("toplamtutar").toDouble(), 70.0);
    // The flat's line and the unregistered line share one mahsupid: all book records of a list go
    // under one voucher.
    QCOMPARE(income.value("mahsupid"), unknown.value("mahsupid"));
    // An expense line goes to the Gider side, into isletgider, carrying the flat number in uye_no.
    QCOMPARE(lines[1].bookSide, QStringLiteral("Gider"));
    QCOMPARE(test::storedRow(db(), QStringLiteral("isletgider"), QStringLiteral("idi"),
                             lines[1].bookLine)
                 .value("uye_no")
                 .toInt(),
             2);

    const QVariantMap list =
        test::storedRow(db(), QStringLiteral("bankaaktar"), QStringLiteral("bid"), bid);
    // Both counters are 3 here; the next test shows them differing once kept lines are written.
    QCOMPARE(list.value("aktarilankayit").toInt(), 3);
    QCOMPARE(list.value("toplamkayit").toInt(), 3);
    QCOMPARE(list.value("toplamtutar").toDouble(), 1360.50);
    // "TekTek" marks a list posted with book records, and no bulunmayan rows are kept. With book
    // records off, the next test sees "Yapma" instead.
    QCOMPARE(list.value("bostekst").toString(), QStringLiteral("TekTek"));
    QCOMPARE(list.value("gelir_aktarim_turu").toString(), QStringLiteral("Banka"));
    QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM bulunmayan")), 0);

    // The saved lists show it.
    const auto saved = store.savedLists();
    QVERIFY(saved.ok());
    QCOMPARE(saved.value().size(), 1);
    // postedAt is the time handed to post, kept apart from the header date.
    QCOMPARE(saved.value().first().postedAt, QDateTime(QDate(2024, 4, 1), QTime(9, 0)));
    QCOMPARE(saved.value().first().date, QDate(2024, 3, 31));
}

void BankListStoreTest::postWithoutBookKeepsIncomeLines()
{
    BankListHeader h = header();
    // With book records off, registered lines get only ledger movements, and income lines are also
    // kept in bulunmayan for a later remainder.
    h.bookRecords = false;
    QList<BankListLine> lines;
    // For i from 1 to 10, the flat is 1 + i % 2, which alternates 2, 1, 2, …; all ten are 100
    // income lines dated 1 to 10 March.
    for (int i = 1; i <= 10; ++i)
        lines << line(1 + i % 2, QStringLiteral("Ayşe Işık"), formatDate(QDate(2024, 3, i)),
                      QStringLiteral("100"));
    lines << line(2, QStringLiteral("Şükrü İnce"), QStringLiteral("12.03.2024"), {},
                  QStringLiteral("25"));
    const auto outcome = BankListStore(db()).post(h, lines, false, QDateTime::currentDateTime());
    QVERIFY2(outcome.ok(), qPrintable(outcome.message()));
    // All 11 lines get a movement and there are no book rows. Each of the 10 income lines is kept,
    // but the expense line is not.
    QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM sicilcarihar")), 11);
    QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM isletgelir")), 0);
    QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM isletgider")), 0);
    QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM bulunmayan WHERE bankaid = ?"), {h.list}),
             10);
    const QVariantMap list =
        test::storedRow(db(), QStringLiteral("bankaaktar"), QStringLiteral("bid"), h.list);
    QCOMPARE(list.value("aktarilankayit").toInt(), 11);
    // toplamkayit 21 counts the 11 movements plus the 10 kept lines; aktarilankayit counts only
    // the 11 lines.
    QCOMPARE(list.value("toplamkayit").toInt(), 21);
    QCOMPARE(list.value("bostekst").toString(), QStringLiteral("Yapma"));

    // Reloaded as posted: the movements, each with its kept twin; posting it again keeps one
    // kept line per income line.
    const auto loaded = BankListStore(db()).loadPosted(h.list);
    QVERIFY(loaded.ok());
    // Eleven lines come back with bookRecords still off, each movement joined with its kept line,
    // as kept > 0 on the first shows.
    QCOMPARE(loaded.value().lines.size(), 11);
    QVERIFY(!loaded.value().header.bookRecords);
    QVERIFY(loaded.value().lines.first().kept > 0);
    auto before = dump();
    BankListHeader again = loaded.value().header;
    QList<BankListLine> againLines = loaded.value().lines;
    QVERIFY(BankListStore(db()).post(again, againLines, false, QDateTime::currentDateTime()));
    auto after = dump();
    // Only the list's posting time may change.
    before.remove(QStringLiteral("bankaaktar"));
    after.remove(QStringLiteral("bankaaktar"));
    QCOMPARE(after, before);
}

// Posting the remainder of a list first posted without book records writes the book rows, reuses
// existing movements and uses up the kept lines.
void BankListStoreTest::remainderCompletesBookWithoutSecondMovement()
{
    BankListHeader h = header();
    h.bookRecords = false;
    QList<BankListLine> lines{
        line(1, QStringLiteral("Ayşe Işık"), QStringLiteral("05.03.2024"), QStringLiteral("100")),
        line(0, QStringLiteral("Bilinmeyen Kişi"), QStringLiteral("06.03.2024"),
             QStringLiteral("60")),
    };
    // The first pass writes one movement for flat 1 and keeps both income lines, giving counters 2
    // and 2 and a total of 160.
    QVERIFY(BankListStore(db()).post(h, lines, false, QDateTime::currentDateTime()));
    const qint64 movement = lines[0].movement;

    // loadRemainder returns the header marked as a remainder with book records turned on.
    const auto loaded = BankListStore(db()).loadRemainder(h.list);
    QVERIFY(loaded.ok());
    BankListHeader rest = loaded.value().header;
    QList<BankListLine> restLines = loaded.value().lines;
    QVERIFY(rest.remainder);
    QVERIFY(rest.bookRecords);
    QCOMPARE(restLines.size(), 2);
    QCOMPARE(restLines[0].movement, movement);
    QCOMPARE(restLines[0].type, QStringLiteral("Aidat"));
    // The unregistered line comes back without the type that check needs, so it is set here.
    restLines[1].type = QStringLiteral("Aidat");
    // The amount is corrected before the book takes it: the movement follows.
    restLines[0].income = QStringLiteral("110");

    QVERIFY(BankListStore(db()).post(rest, restLines, false, QDateTime::currentDateTime()));
    // Still one ledger row: the existing movement is rewritten to 110 rather than duplicated. The
    // kept lines are gone and both lines now have book rows.
    QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM sicilcarihar")), 1);
    QCOMPARE(rows(QStringLiteral("SELECT alacak FROM sicilcarihar WHERE cid = ?"), {movement}),
             110);
    QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM bulunmayan")), 0);
    QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM isletgelir WHERE sicilhareketid = ?"),
                  {movement}),
             1);
    QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM isletgelir WHERE bankaid = ?"), {h.list}),
             2);
    const QVariantMap list =
        test::storedRow(db(), QStringLiteral("bankaaktar"), QStringLiteral("bid"), h.list);
    // The counters and total add onto the list's earlier ones: 2 + 2 records, and 160 from the
    // first pass plus 110 + 60 from the remainder.
    QCOMPARE(list.value("aktarilankayit").toInt(), 2 + 2);
    QCOMPARE(list.value("toplamkayit").toInt(), 2 + 2);
    QCOMPARE(list.value("toplamtutar").toDouble(), 160.0 + 170.0);
}

void BankListStoreTest::foreignCurrencyIsConvertedOnce()
{
    BankListHeader h = header();
    h.currency = QStringLiteral("USD");
    h.rate = QStringLiteral("30,5");
    QList<BankListLine> lines{
        line(1, QStringLiteral("Ayşe Işık"), QStringLiteral("05.03.2024"), QStringLiteral("100")),
        line(0, QStringLiteral("Kira geliri"), QStringLiteral("05.03.2024"),
             QStringLiteral("10,01")),
    };
    // The movement keeps USD with the line's own amount, while the book row takes 100 × 30,5 =
    // 3050.
    QVERIFY(BankListStore(db()).post(h, lines, false, QDateTime::currentDateTime()));
    QCOMPARE(test::storedRow(db(), QStringLiteral("sicilcarihar"), QStringLiteral("cid"),
                             lines[0].movement)
                 .value("para_cinsi")
                 .toString(),
             QStringLiteral("USD"));
    QCOMPARE(scalar(db(), QStringLiteral("SELECT toplamtutar FROM isletgelir WHERE idi = ?"),
                    {lines[0].bookLine})
                 .toDouble(),
             3050.0);
    QCOMPARE(scalar(db(), QStringLiteral("SELECT toplamtutar FROM isletgelir WHERE idi = ?"),
                    {lines[1].bookLine})
                 .toDouble(),
             305.30); // 305,305: the half goes to the even kuruş

    // Reloaded lines show list-currency amounts with two decimals, not the converted book amounts.
    // Reposting them must therefore not apply the rate again, which the dump comparison below
    // confirms.
    const auto loaded = BankListStore(db()).loadPosted(h.list);
    QVERIFY(loaded.ok());
    QCOMPARE(loaded.value().header.currency, QStringLiteral("USD"));
    QCOMPARE(loaded.value().header.rate, QStringLiteral("30,5"));
    QCOMPARE(loaded.value().lines[0].income, QStringLiteral("100,00"));
    QCOMPARE(loaded.value().lines[1].income, QStringLiteral("10,01"));
    auto before = dump();
    BankListHeader again = loaded.value().header;
    QList<BankListLine> againLines = loaded.value().lines;
    QVERIFY(BankListStore(db()).post(again, againLines, false, QDateTime::currentDateTime()));
    auto after = dump();
    before.remove(QStringLiteral("bankaaktar"));
    after.remove(QStringLiteral("bankaaktar"));
    QCOMPARE(after, before);
}

void BankListStoreTest::repostingReloadedListChangesNothing()
{
    BankListHeader h = header();
    QList<BankListLine> lines{
        line(1, QStringLiteral("Ayşe Işık"), QStringLiteral("05.03.2024"), QStringLiteral("100")),
        line(2, QStringLiteral("Şükrü İnce"), QStringLiteral("06.03.2024"), {},
             QStringLiteral("40")),
        line(0, QStringLiteral("Faiz geliri"), QStringLiteral("07.03.2024"), QStringLiteral("3")),
    };
    // The fixed posting time is reused on the repost, so the list row holds the same values and
    // the whole dump can be compared.
    QVERIFY(BankListStore(db()).post(h, lines, false, QDateTime(QDate(2024, 4, 1), QTime(9, 0))));
    const auto before = dump();

    const auto loaded = BankListStore(db()).loadPosted(h.list);
    QVERIFY(loaded.ok());
    QCOMPARE(loaded.value().lines.size(), 3);
    BankListHeader again = loaded.value().header;
    QList<BankListLine> againLines = loaded.value().lines;
    const auto outcome = BankListStore(db()).post(again, againLines, false,
                                                  QDateTime(QDate(2024, 4, 1), QTime(9, 0)));
    QVERIFY2(outcome.ok(), qPrintable(outcome.message()));
    // No reloaded line is held back as a duplicate of its own stored records, and the list keeps
    // its id.
    QCOMPARE(outcome.value().skipped, 0);
    QCOMPARE(again.list, h.list);
    QCOMPARE(dump(), before);
}

void BankListStoreTest::clearedOrChangedLineUpdatesItsRecords()
{
    BankListHeader h = header();
    QList<BankListLine> lines{
        line(1, QStringLiteral("Ayşe Işık"), QStringLiteral("05.03.2024"), QStringLiteral("100")),
        line(2, QStringLiteral("Şükrü İnce"), QStringLiteral("06.03.2024"), QStringLiteral("80")),
    };
    // After this post, h carries the list id and the lines carry their record ids, so the second
    // post below rewrites the same list.
    QVERIFY(BankListStore(db()).post(h, lines, false, QDateTime::currentDateTime()));
    const BankListLine cleared = lines[0];
    const BankListLine turned = lines[1];

    lines[0].income.clear(); // the payment was not there after all
    lines[1].income.clear(); // it was a charge, not a payment
    lines[1].expense = QStringLiteral("80");
    QVERIFY(BankListStore(db()).post(h, lines, false, QDateTime::currentDateTime()));
    // The cleared line's movement is deleted and its id reset to 0. With the other line turned
    // into an expense, no isletgelir row is left.
    QCOMPARE(
        rows(QStringLiteral("SELECT count(*) FROM sicilcarihar WHERE cid = ?"), {cleared.movement}),
        0);
    QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM isletgelir")), 0);
    QCOMPARE(lines[0].movement, 0);
    // The turned line keeps its movement id: it is rewritten with borc 80 and a null alacak, and
    // its book row moves to isletgider.
    QCOMPARE(lines[1].movement, turned.movement);
    QCOMPARE(rows(QStringLiteral("SELECT borc FROM sicilcarihar WHERE cid = ?"), {turned.movement}),
             80);
    QVERIFY(scalar(db(), QStringLiteral("SELECT alacak FROM sicilcarihar WHERE cid = ?"),
                   {turned.movement})
                .isNull());
    QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM isletgider WHERE sicilhareketid = ?"),
                  {turned.movement}),
             1);
}

void BankListStoreTest::duplicatesNeedConfirmation()
{
    const QList<BankListLine> file{
        line(1, QStringLiteral("Ayşe Işık"), QStringLiteral("05.03.2024"), QStringLiteral("100"),
             {}, QStringLiteral("AİDAT MART")),
        line(0, QStringLiteral("Bilinmeyen"), QStringLiteral("05.03.2024"), QStringLiteral("60"),
             {}, QStringLiteral("EFT")),
    };
    BankListHeader first = header();
    QList<BankListLine> firstLines = file;
    QVERIFY(BankListStore(db()).post(first, firstLines, false, QDateTime::currentDateTime()));
    const auto before = dump();

    // The same file imported again: every line looks posted; nothing is written unconfirmed.
    BankListHeader second = header();
    QList<BankListLine> secondLines = file;
    secondLines << line(1, QStringLiteral("Ayşe Işık"), QStringLiteral("05.03.2024"),
                        QStringLiteral("100"), {}, QStringLiteral("AİDAT NİSAN"));
    // summarize writes nothing. It flags indices 0 and 1, counts 2 ledger lines for flat 1 and 1
    // book-only line, and totals TL income at 100 + 60 + 100 = 26000 kuruş.
    const auto summary = BankListStore(db()).summarize(second, secondLines);
    QVERIFY(summary.ok());
    QCOMPARE(summary.value().duplicates, (QList<int>{0, 1}));
    QCOMPARE(summary.value().ledgerLines, 2);
    QCOMPARE(summary.value().bookOnlyLines, 1);
    QCOMPARE(summary.value().perCurrency.value(QStringLiteral("TL")).income,
             Money::fromKurus(26000));

    // Without confirmation the flagged lines are skipped and left with movement 0. Only the added
    // line is written, which makes two ledger rows.
    const auto unconfirmed =
        BankListStore(db()).post(second, secondLines, false, QDateTime::currentDateTime());
    QVERIFY(unconfirmed.ok());
    QCOMPARE(unconfirmed.value().posted, 1); // the same day's second payment, described apart
    QCOMPARE(unconfirmed.value().skipped, 2);
    QCOMPARE(secondLines[0].movement, 0);
    QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM sicilcarihar")), 2);

    BankListHeader third = header();
    QList<BankListLine> thirdLines = file;
    // With confirmation the same file writes again: a third ledger row, and isletgelir rises to 5
    // (2 from the first list, 1 from the second, 2 from this one).
    QVERIFY(BankListStore(db()).post(third, thirdLines, true, QDateTime::currentDateTime()));
    QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM sicilcarihar")), 3);
    QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM isletgelir")), 5);
    QVERIFY(dump() != before);
}

void BankListStoreTest::failureLeavesNothing()
{
    BankListHeader h = header();
    QList<BankListLine> lines{
        line(1, QStringLiteral("Ayşe Işık"), QStringLiteral("05.03.2024"), QStringLiteral("100")),
        line(2, QStringLiteral("Şükrü İnce"), QStringLiteral("06.03.2024"), QStringLiteral("80")),
    };
    const QList<BankListLine> unposted = lines;
    BankListStore store(db());
    store.afterLineWritten = [](int index) {
        if (index == 1)
            throw OperationError(QStringLiteral("disk dolu"));
    };
    const auto outcome = store.post(h, lines, false, QDateTime::currentDateTime());
    // The exception text becomes the outcome message. The header gets no list id and the lines'
    // ids are back to their earlier values, on top of the tables being empty.
    QVERIFY(!outcome.ok());
    QCOMPARE(outcome.message(), QStringLiteral("disk dolu"));
    QCOMPARE(h.list, 0);
    QCOMPARE(lines[0].movement, unposted[0].movement);
    QVERIFY(nothingStored());
}

// Each row gives the lines, the list currency and the expected message; an empty message means the
// check passes.
void BankListStoreTest::check_data()
{
    QTest::addColumn<QList<BankListLine>>("lines");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("message");
    const QString ayse = QStringLiteral("Ayşe Işık");
    // Most failure messages end with this suffix; the "no dated line" case does not.
    const QString stop = QStringLiteral("\n\r\n\rİşlem yapılamadı!");
    // "05.03" has no year; the list date supplies 2024.
    QTest::newRow("ok, year taken from the list")
        << QList<BankListLine>{line(1, ayse, QStringLiteral("05.03"), QStringLiteral("100"))}
        << QStringLiteral("TL") << QString();
    // Against the header date 31.03.2024, the second line's 01.04.2024 is too late. Line numbers
    // in messages count from 1.
    QTest::newRow("after the list date")
        << QList<BankListLine>{line(1, ayse, QStringLiteral("05.03.2024"), QStringLiteral("1")),
                               line(1, ayse, QStringLiteral("01.04.2024"), QStringLiteral("1"))}
        << QStringLiteral("TL")
        << QStringLiteral("2 Numaralı satırdaki kayıt tarihi (01.04.2024)\n\r\n\rfiş tarihinden "
                          "(31.03.2024) büyük olamaz!") +
               stop;
    // A line with neither date nor amount gives the nothing-to-save message rather than a date
    // error.
    QTest::newRow("no dated line")
        << QList<BankListLine>{line(1, ayse, QString(), QString())} << QStringLiteral("TL")
        << QStringLiteral("Kayıt edilecek bilgi yok! İşlem yapılamadı!");
    QTest::newRow("not a calendar day")
        << QList<BankListLine>{line(1, ayse, QStringLiteral("30.02.2024"), QStringLiteral("5"))}
        << QStringLiteral("TL")
        << QStringLiteral("1 Numaralı satırdaki kayıt tarihi (30.02.2024) geçerli bir tarih "
                          "değil!") +
               stop;
    // Once a line has an amount, an empty date is reported as invalid and shown as empty
    // parentheses.
    QTest::newRow("amount without a date")
        << QList<BankListLine>{line(1, ayse, QStringLiteral("05.03.2024"), QStringLiteral("5")),
                               line(1, ayse, QString(), QStringLiteral("5"))}
        << QStringLiteral("TL")
        << QStringLiteral("2 Numaralı satırdaki kayıt tarihi () geçerli bir tarih değil!") + stop;
    QTest::newRow("income and expense")
        << QList<BankListLine>{line(1, ayse, QStringLiteral("05.03.2024"), QStringLiteral("5"),
                                    QStringLiteral("3"))}
        << QStringLiteral("TL")
        << QStringLiteral("1 Numaralı satırda hem Gelir hem Gider tutarı var; bir satırda tek "
                          "tutar olmalıdır!") +
               stop;
    BankListLine untyped = line(1, ayse, QStringLiteral("05.03.2024"), QStringLiteral("5"));
    untyped.type.clear();
    QTest::newRow("no type") << QList<BankListLine>{untyped} << QStringLiteral("TL")
                             << QStringLiteral("1 Numaralı satırın işlem türü boş! Türleri "
                                               "\"İşlem Türü Aktar\" ile ya da satırda seçiniz.") +
                                    stop;
    // check() sets rate 0 for any currency other than TL, so this row fails on the rate.
    QTest::newRow("currency without a rate")
        << QList<BankListLine>{line(1, ayse, QStringLiteral("05.03.2024"), QStringLiteral("5"))}
        << QStringLiteral("EURO")
        << QStringLiteral("\"EURO\" para cinsi için kur sıfırdan büyük girilmelidir!") + stop;
}

void BankListStoreTest::check()
{
    QFETCH(QList<BankListLine>, lines);
    QFETCH(QString, currency);
    QFETCH(QString, message);
    BankListHeader h = header();
    h.currency = currency;
    if (currency != QLatin1String("TL"))
        h.rate = QStringLiteral("0");
    // check is static and needs no database.
    const Result checked = BankListStore::check(h, lines);
    QCOMPARE(checked.message(), message);
    QCOMPARE(checked.ok(), message.isEmpty());
    // Each failing row must also fail in post, even with confirmation on, and leave every dumped
    // table empty, so nothing is written before the check.
    if (!message.isEmpty()) {
        QList<BankListLine> posted = lines;
        QVERIFY(!BankListStore(db()).post(h, posted, true, QDateTime::currentDateTime()));
        QVERIFY(nothingStored());
    }
}

void BankListStoreTest::deletingListOrLineTakesEverything()
{
    BankListHeader h = header();
    // Book records off, so each income line is kept in bulunmayan beside its movement.
    h.bookRecords = false;
    QList<BankListLine> lines{
        line(1, QStringLiteral("Ayşe Işık"), QStringLiteral("05.03.2024"), QStringLiteral("100")),
        line(2, QStringLiteral("Şükrü İnce"), QStringLiteral("06.03.2024"), QStringLiteral("80")),
    };
    BankListStore store(db());
    QVERIFY(store.post(h, lines, false, QDateTime::currentDateTime()));

    // A line of the list reloaded as posted takes its kept twin with it.
    const auto loaded = store.loadPosted(h.list);
    QVERIFY(loaded.ok());
    QVERIFY(store.deleteLine(loaded.value().lines[0]));
    QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM sicilcarihar")), 1);
    QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM bulunmayan")), 1);

    // A second list, posted with book records, gives deleteList something it must leave alone.
    BankListHeader other = header();
    QList<BankListLine> otherLines{
        line(1, QStringLiteral("Ayşe Işık"), QStringLiteral("09.03.2024"), QStringLiteral("7"))};
    QVERIFY(store.post(other, otherLines, false, QDateTime::currentDateTime()));

    const auto saved = store.savedLists();
    QVERIFY(saved.ok());
    // The question quotes the list date, id and description; here saved.value().first() is list h.
    QCOMPARE(BankListStore::deleteListQuestion(saved.value().first()),
             QStringLiteral("\"31.03.2024\" tarihli \"%1\" numaralı \"Mart ödemeleri\" "
                            "açıklamalı\n\rbanka işlem kaydını silmek istediğinize eminmisiniz?"
                            "\n\rKaydı tekrar geri almanız mümkün olmayacaktır!")
                 .arg(h.list));
    // This removes h's movements, kept lines and bankaaktar row while the other list's movement
    // and book row remain. A second delete of the same id fails.
    QVERIFY(store.deleteList(h.list));
    QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM sicilcarihar WHERE bankaid = ?"), {h.list}),
             0);
    QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM bulunmayan")), 0);
    QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM bankaaktar")), 1);
    // The other list is untouched.
    QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM sicilcarihar")), 1);
    QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM isletgelir")), 1);
    QVERIFY(!store.deleteList(h.list));
}

QTEST_GUILESS_MAIN(BankListStoreTest)
#include "tst_bankliststore.moc"
