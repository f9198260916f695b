// The stock types of a site and the period of the two-date dialog, on real site files.
#include "TestSiteStorage.h"
#include "book/StockTypes.h"
#include "book/TwoDatePeriod.h"
#include "storage/Sql.h"

#include <QtTest>
#include <memory>

using namespace dalvira;

// Tests of StockTypes storage and lookup and of TwoDatePeriod's check, start and filters. init
// opens a fresh site for each test function and each data row, and cleanup drops it, so rows never
// carry over from one to the next.
class StockTypesTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<test::TestSiteStorage> m_site;

    QSqlDatabase db() const { return m_site->ana(); }

    // Stores a new row with key 0 and returns it with the key that store wrote back. A refused
    // store stops the whole run with qFatal, because the calling test depends on the row existing.
    StockTypeRow stored(const QString &code, const QString &name, const QString &unit = {})
    {
        StockTypeRow t{0, code, name, unit};
        const Result r = StockTypes(db()).store(t);
        if (!r)
            qFatal("%s", qPrintable(r.message()));
        return t;
    }
    // Counts every row in stoktur, however it was written, so a refused store can be shown to have
    // added nothing.
    int rowCount() { return scalar(db(), QStringLiteral("SELECT COUNT(*) FROM stoktur")).toInt(); }

private slots:
    void init()
    {
        m_site = std::make_unique<test::TestSiteStorage>();
        const QString failed = m_site->open();
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
    }
    void cleanup() { m_site.reset(); }

    void storeChecksLengths_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("message"); // empty: stored
        // 49 ASCII letters plus one Turkish letter make 50 characters, the name limit, although ş
        // takes two bytes in UTF-8. Appending "x" below gives the 51 that must be refused.
        const QString name50 = QString(49, QLatin1Char('a')) + QStringLiteral("ş");
        QTest::newRow("all empty is a stock type") << ""
                                                   << ""
                                                   << ""
                                                   << "";
        // A code of 6 and a unit of 10 letters, each at its limit and using non-ASCII letters, are
        // stored.
        QTest::newRow("full columns, Turkish letters count once")
            << "ÇĞİÖŞÜ" << name50 << "Metreküp12"
            << "";
        QTest::newRow("code of 7") << "ABCDEFG"
                                   << "Boya"
                                   << "kg" << StockTypes::codeTooLongMessage();
        QTest::newRow("name of 51")
            << "B1" << name50 + QStringLiteral("x") << "kg" << StockTypes::nameTooLongMessage();
        QTest::newRow("unit of 11") << "B1"
                                    << "Boya"
                                    << "Metreküp123" << StockTypes::unitTooLongMessage();
    }
    void storeChecksLengths()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, unit);
        QFETCH(QString, message);
        StockTypeRow t{0, code, name, unit};
        const Result r = StockTypes(db()).store(t);
        QCOMPARE(r.message(), message);
        QCOMPARE(r.ok(), message.isEmpty());
        // A refused store writes no row, and an accepted one writes exactly one.
        QCOMPARE(rowCount(), message.isEmpty() ? 1 : 0);
        if (r) {
            QVERIFY(t.sidi > 0);
            // find by the new key gives back every field as stored, compared as a whole row.
            QCOMPARE(StockTypes(db()).find(t.sidi), std::optional<StockTypeRow>(t));
        }
    }

    // list keeps entry order, not code order: entering B, A, B gives b, a, b2. A second row with
    // code B is allowed.
    void listIsInEntryOrderWithDuplicatesKept()
    {
        const StockTypeRow b =
            stored(QStringLiteral("B"), QStringLiteral("Boya"), QStringLiteral("kg"));
        const StockTypeRow a =
            stored(QStringLiteral("A"), QStringLiteral("Ampul"), QStringLiteral("ad"));
        const StockTypeRow b2 = stored(QStringLiteral("B"), QStringLiteral("Boya 2"));
        QCOMPARE(StockTypes(db()).list(), (QList<StockTypeRow>{b, a, b2}));
    }

    void renameKeepsUntouchedColumns()
    {
        StockTypeRow t = stored(QStringLiteral("K1"), QStringLiteral("Kum"), QStringLiteral("ton"));
        // Sets two columns that StockTypeRow does not carry, directly in SQL, so the later store
        // can be shown to leave them unchanged.
        exec(db(),
             QStringLiteral("UPDATE stoktur SET olcubirimi2 = 'kg', kdvoran = 18 WHERE sidi = ?"),
             {t.sidi});
        t.stokkodu = QStringLiteral("K2");
        t.adi = QStringLiteral("Dere Kumu");
        t.olcubirimi1 = QStringLiteral("m3");
        // A row that already has a key is updated in place, so rowCount stays at 1 instead of
        // gaining a second row.
        QVERIFY(StockTypes(db()).store(t));
        QCOMPARE(rowCount(), 1);
        QCOMPARE(StockTypes(db()).find(t.sidi), std::optional<StockTypeRow>(t));
        QSqlQuery q =
            exec(db(), QStringLiteral("SELECT olcubirimi2, kdvoran FROM stoktur WHERE sidi = ?"),
                 {t.sidi});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("kg"));
        QCOMPARE(q.value(1).toInt(), 18);
    }

    void changingARemovedStockTypeFails()
    {
        StockTypeRow t = stored(QStringLiteral("K1"), QStringLiteral("Kum"));
        StockTypeRow other = stored(QStringLiteral("Ç1"), QStringLiteral("Çimento"));
        // remove deletes only the given key, and the other row is then the whole list.
        QVERIFY(StockTypes(db()).remove(t.sidi));
        QCOMPARE(StockTypes(db()).list(), QList<StockTypeRow>{other});
        t.adi = QStringLiteral("Dere Kumu");
        // The row still carries its old key, so store attempts an update, finds no row and returns
        // missingMessage instead of inserting.
        const Result r = StockTypes(db()).store(t);
        QCOMPARE(r.message(), StockTypes::missingMessage());
        QCOMPARE(rowCount(), 1); // not added back under a new key
    }

    void findByCode_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("foundName"); // empty: none
        QTest::newRow("exact") << "ELK1"
                               << "Elektrik Malzemesi";
        QTest::newRow("other case") << "elk1"
                                    << "Elektrik Malzemesi";
        // The stored code is "işç". Typed "İşÇ" matches because Turkish İ pairs with i and Ç with
        // ç.
        QTest::newRow("Turkish dotted i pairs") << "İşÇ"
                                                << "İşçilik";
        QTest::newRow("Turkish lower typed") << "işç"
                                             << "İşçilik";
        // Both BYA and Bya match "bya". The first entered, BYA named Boya, is the one returned.
        QTest::newRow("duplicate code: first entered") << "bya"
                                                       << "Boya";
        QTest::newRow("prefix is not the code") << "EL"
                                                << "";
        // The row stored with an empty code is not matched by an empty search.
        QTest::newRow("empty finds no blank code") << ""
                                                   << "";
    }
    void findByCode()
    {
        QFETCH(QString, typed);
        QFETCH(QString, foundName);
        // Five rows cover every data row above: one with no code and two whose codes differ only
        // in case.
        stored(QString(), QStringLiteral("Kodsuz"));
        stored(QStringLiteral("ELK1"), QStringLiteral("Elektrik Malzemesi"));
        stored(QStringLiteral("işç"), QStringLiteral("İşçilik"));
        stored(QStringLiteral("BYA"), QStringLiteral("Boya"));
        stored(QStringLiteral("Bya"), QStringLiteral("Boya İkinci"));
        const std::optional<StockTypeRow> found = StockTypes(db()).findByCode(typed);
        QCOMPARE(found.has_value(), !foundName.isEmpty());
        if (found)
            QCOMPARE(found->adi, foundName);
    }

    void periodCheck_data()
    {
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<QString>("message");
        QTest::newRow("one day") << QDate(2024, 3, 5) << QDate(2024, 3, 5) << "";
        // Dates one day apart across a year end pass. In these rows only a reversed pair or a
        // missing date is refused.
        QTest::newRow("across a year") << QDate(2023, 12, 31) << QDate(2024, 1, 1) << "";
        QTest::newRow("reversed by a day")
            << QDate(2024, 3, 6) << QDate(2024, 3, 5) << TwoDatePeriod::reversedMessage();
        QTest::newRow("no first date")
            << QDate() << QDate(2024, 3, 5) << TwoDatePeriod::missingDateMessage();
        QTest::newRow("no last date")
            << QDate(2024, 3, 5) << QDate() << TwoDatePeriod::missingDateMessage();
    }
    void periodCheck()
    {
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QFETCH(QString, message);
        TwoDatePeriod p;
        p.first = first;
        p.last = last;
        QCOMPARE(p.check().message(), message);
        QCOMPARE(p.check().ok(), message.isEmpty());
    }

    void periodStartAndFilters()
    {
        // initial uses the given day as last and 1 January of the same year as first. Here
        // 2024-02-29 gives 2024-01-01 to 2024-02-29, with TL and Kasa preselected.
        const TwoDatePeriod p = TwoDatePeriod::initial(QDate(2024, 2, 29));
        QCOMPARE(p.first, QDate(2024, 1, 1));
        QCOMPARE(p.last, QDate(2024, 2, 29));
        QCOMPARE(p.currency, QStringLiteral("TL"));
        QCOMPARE(p.method, QStringLiteral("Kasa"));
        QCOMPARE(p.methodFilter(), std::optional<QString>(QStringLiteral("Kasa")));

        TwoDatePeriod all = p;
        // "Hepsi" in method or currency means no filter, so both filter functions return no value.
        all.method = QStringLiteral("Hepsi");
        all.currency = QStringLiteral("Hepsi");
        QVERIFY(!all.methodFilter());
        QVERIFY(!all.currencyFilter());
        all.method = QStringLiteral("hepsi"); // a method that someone named so is still a method
        QCOMPARE(all.methodFilter(), std::optional<QString>(QStringLiteral("hepsi")));
    }
};

QTEST_MAIN(StockTypesTest)
#include "tst_stocktypes.moc"
