// The transaction types of a site: the choice lists built from them, storing and removing
// types, and the fill of untyped ledger movements, on real site files.
#include "TestSiteStorage.h"
#include "book/TransactionTypes.h"
#include "book/TypeChoices.h"
#include "common/BatchProgress.h"
#include "storage/Sql.h"

#include <QtTest>
#include <memory>

using namespace dalvira;

namespace {

// A progress sink that only records what the fill reports: its texts, the row total and the last
// position reached. cancelRequested always returns false, so a fill runs to its end.
class RecordingProgress : public BatchProgress
{
public:
    QString status, counter, end;
    int total = -1;
    int lastPosition = 0;
    void start(const QString &statusText, const QString &counterText, int rows, bool) override
    {
        status = statusText;
        counter = counterText;
        total = rows;
    }
    void step(int position, int, int) override { lastPosition = position; }
    bool cancelRequested() const override { return false; }
    void finish(const QString &endText) override { end = endText; }
};

// At 34 characters this name is longer than both the 30 and the 15 cut of the choice lists, yet
// within the 50-letter name limit, so it is stored whole.
const QString k31 = QStringLiteral("Çok Uzun Bir İşlem Türü Adı Örneği"); // 34 characters

} // namespace

// Needed so that TypeListKind can be a data column in choices_data.
Q_DECLARE_METATYPE(TypeListKind)

class TransactionTypesTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<test::TestSiteStorage> m_site;

    QSqlDatabase db() const { return m_site->ana(); }

    // Stores a new type and returns it with its assigned key. A refused store ends the run with
    // qFatal.
    TransactionType stored(const QString &code, const QString &name)
    {
        TransactionType t{0, code, name};
        const Result r = TransactionTypes(db()).store(t);
        if (!r)
            qFatal("%s", qPrintable(r.message()));
        return t;
    }
    // Adds a ledger movement for account 1 with a debit of 100 and the given type; a null QVariant
    // stores NULL in aidat_turu. Returns the new row's cid.
    qint64 movement(const QVariant &type)
    {
        return insert(db(), QStringLiteral("sicilcarihar"),
                      {{QStringLiteral("sicil_kodu"), 1},
                       {QStringLiteral("borc"), 100.0},
                       {QStringLiteral("aidat_turu"), type}});
    }
    // Reads the type back as stored, so a NULL value can still be told apart from an empty string
    // through isNull.
    QVariant movementType(qint64 cid)
    {
        return scalar(db(), QStringLiteral("SELECT aidat_turu FROM sicilcarihar WHERE cid = ?"),
                      {cid});
    }

private slots:
    void init()
    {
        m_site = std::make_unique<test::TestSiteStorage>();
        const QString failed = m_site->open();
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
    }
    void cleanup() { m_site.reset(); }

    void choices_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<TypeListKind>("kind");
        QTest::addColumn<QStringList>("expected");
        // The expected forms of k31 after each cut. The other names are short enough to pass
        // whole.
        const QString cut30 = k31.left(30);
        const QString cut15 = k31.left(15);
        const QStringList names{QStringLiteral("Yakıt"), k31, QStringLiteral("Aidat")};
        // Plain cuts each name to 30, keeps the original order and adds nothing.
        QTest::newRow("flat record: cut to 30, no Virman")
            << names << TypeListKind::Plain << QStringList{"Yakıt", cut30, "Aidat"};
        QTest::newRow("book grid: Virman last") << names << TypeListKind::WithTransfer
                                                << QStringList{"Yakıt", cut30, "Aidat", "Virman"};
        // A stored "Virman" is not merged with the fixed entry, so the list holds Virman twice.
        QTest::newRow("stored Virman stays, fixed Virman still last")
            << QStringList{"Virman", "Aidat"} << TypeListKind::WithTransfer
            << QStringList{"Virman", "Aidat", "Virman"};
        // Sorted by the Turkish alphabet without regard to case: C comes before Ç, dotless Işık
        // before İnşaat, and lowercase aidat first. The fixed Virman still follows after the
        // stored one.
        QTest::newRow("cash reasons: Turkish order, Virman last")
            << QStringList{"Yakıt", "Çöp", "Virman", "Ceza", "Işık", "İnşaat", "aidat"}
            << TypeListKind::SortedWithTransfer
            << QStringList{"aidat", "Ceza", "Çöp", "Işık", "İnşaat", "Virman", "Yakıt", "Virman"};
        QTest::newRow("accrual: cut to 15")
            << names << TypeListKind::Short << QStringList{"Yakıt", cut15, "Aidat"};
        // ShortWithAll puts Hepsi ahead of the names cut to 15.
        QTest::newRow("filter: Hepsi first, cut to 15")
            << names << TypeListKind::ShortWithAll << QStringList{"Hepsi", "Yakıt", cut15, "Aidat"};
        // A name of exactly 30 stays as it is; only longer names are cut.
        QTest::newRow("exactly 30 kept whole")
            << QStringList{k31.left(30)} << TypeListKind::Plain << QStringList{k31.left(30)};
        QTest::newRow("no types: only the fixed entries")
            << QStringList{} << TypeListKind::WithTransfer << QStringList{"Virman"};
        QTest::newRow("no types in a filter")
            << QStringList{} << TypeListKind::ShortWithAll << QStringList{"Hepsi"};
    }
    void choices()
    {
        QFETCH(QStringList, names);
        QFETCH(TypeListKind, kind);
        QFETCH(QStringList, expected);
        QCOMPARE(typeChoices(names, kind), expected);
    }

    // Codes 20, 10 and 15 are stored in that order. names returns them in code order 10, 15, 20,
    // keeping k31 whole and the quote characters unchanged.
    void storeListsInCodeOrderAndKeepsFullNames()
    {
        stored(QStringLiteral("20"), QStringLiteral("Yakıt"));
        const TransactionType longName = stored(QStringLiteral("10"), k31);
        stored(QStringLiteral("15"), QStringLiteral("Ali'nin \"Özel\" Aidatı"));
        TransactionTypes types(db());
        QCOMPARE(types.names(),
                 (QStringList{k31, QStringLiteral("Ali'nin \"Özel\" Aidatı"), "Yakıt"}));
        QCOMPARE(types.find(longName.gidi)->adi, k31);

        // A change of an existing type keeps its key.
        TransactionType changed = *types.find(longName.gidi);
        // Code 30 moves the changed type after code 20, so it becomes last in list. The list size
        // stays 3 and gidi stays the same.
        changed.kodu = QStringLiteral("30");
        changed.adi = QStringLiteral("Isınma");
        QVERIFY(types.store(changed));
        QCOMPARE(changed.gidi, longName.gidi);
        QCOMPARE(types.list().size(), 3);
        QCOMPARE(types.list().last(), changed);
    }

    void storeRefusesTooLongFields_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("code of 7") << "1234567"
                                   << "Aidat" << TransactionTypes::codeTooLongMessage();
        QTest::newRow("name of 51")
            << "1" << QString(51, QChar(u'Ş')) << TransactionTypes::nameTooLongMessage();
    }
    void storeRefusesTooLongFields()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, message);
        TransactionType t{0, code, name};
        const Result r = TransactionTypes(db()).store(t);
        QVERIFY(!r);
        QCOMPARE(r.message(), message);
        // A refused store leaves the key at 0 and writes no row.
        QCOMPARE(t.gidi, qint64(0));
        QVERIFY(TransactionTypes(db()).list().isEmpty());
        // The longest allowed values are stored whole.
        TransactionType fits{0, QString(6, QChar(u'Ğ')), QString(50, QChar(u'İ'))};
        QVERIFY(TransactionTypes(db()).store(fits));
        QCOMPARE(TransactionTypes(db()).find(fits.gidi)->adi, fits.adi);
    }

    void storeOfAVanishedTypeFails()
    {
        TransactionType t = stored(QStringLiteral("1"), QStringLiteral("Aidat"));
        QVERIFY(TransactionTypes(db()).remove(t.gidi));
        t.adi = QStringLiteral("Aidat 2");
        // A store of a removed key fails instead of inserting a new row.
        QVERIFY(!TransactionTypes(db()).store(t));
        QVERIFY(TransactionTypes(db()).list().isEmpty()); // not stored again as a new row
    }

    void removeLeavesRecordsCarryingTheName()
    {
        const TransactionType aidat = stored(QStringLiteral("1"), QStringLiteral("Aidat"));
        stored(QStringLiteral("2"), QStringLiteral("Yakıt"));
        const qint64 cid = movement(QStringLiteral("Aidat"));
        // The same name is also written in the income, expense and cash tables. The lowercase cash
        // entry is the fifth record.
        insert(db(), QStringLiteral("isletgelir"), {{QStringLiteral("geliradi"), "Aidat"}});
        insert(db(), QStringLiteral("isletgider"), {{QStringLiteral("masrafadi"), "Aidat"}});
        insert(db(), QStringLiteral("kasa.nakit"), {{QStringLiteral("neden"), "Aidat"}});
        insert(db(), QStringLiteral("kasa.nakit"), {{QStringLiteral("neden"), "aidat"}});
        TransactionTypes types(db());
        // Only four of the five records count: usageCount needs the exact name, so the lowercase
        // "aidat" is not counted.
        QCOMPARE(types.usageCount(QStringLiteral("Aidat")), 4);
        QCOMPARE(types.usageCount(QStringLiteral("Yakıt")), 0);

        // Removing the type changes only the type list. The records keep the name, so the count is
        // still 4.
        QVERIFY(types.remove(aidat.gidi));
        QCOMPARE(types.names(), QStringList{QStringLiteral("Yakıt")});
        QCOMPARE(movementType(cid).toString(), QStringLiteral("Aidat"));
        QCOMPARE(types.usageCount(QStringLiteral("Aidat")), 4);
    }

    void fillUntypedMovements()
    {
        struct Row
        {
            QVariant type;
            bool untyped;
        };
        // Only NULL, an empty string, and exactly "Evsahibi" or "Oturan" count as untyped. A
        // different case, surrounding spaces or another name leaves the row unchanged.
        const QList<Row> rows{{QVariant(), true},
                              {QString(""), true},
                              {QStringLiteral("Evsahibi"), true},
                              {QStringLiteral("Oturan"), true},
                              {QStringLiteral("evsahibi"), false},
                              {QStringLiteral(" Oturan"), false},
                              {QStringLiteral("Oturan "), false},
                              {QStringLiteral("Yakıt"), false}};
        QList<qint64> keys;
        for (const Row &row : rows)
            keys.append(movement(row.type));
        const QString type = QStringLiteral("Ali'nin Aidatı");
        RecordingProgress progress;
        // Starts at -1 so that a fill which never sets it fails the count check.
        int changed = -1;
        QVERIFY(TransactionTypes(db()).fillUntypedMovements(type, &progress, &changed));
        // The four rows marked untyped above are the four that change.
        QCOMPARE(changed, 4);
        for (int i = 0; i < rows.size(); ++i) {
            const QVariant now = movementType(keys[i]);
            if (rows[i].untyped)
                QCOMPARE(now.toString(), type);
            else
                QCOMPARE(now.toString(), rows[i].type.toString());
        }
        QCOMPARE(progress.status, QStringLiteral("Bekleyin aktarılıyor..."));
        QCOMPARE(progress.counter, QStringLiteral("Yapılan güncelleme :"));
        // The total and the final position cover all 8 movements, not only the 4 that were
        // rewritten.
        QCOMPARE(progress.total, rows.size());
        QCOMPARE(progress.lastPosition, rows.size());
        QCOMPARE(progress.end, QStringLiteral("Güncelleme bitti."));
    }

    void fillIsAllOrNothing()
    {
        const qint64 cid = movement(QVariant());
        // A trigger that fails on the second row: nothing of the fill may stay.
        movement(QStringLiteral("Oturan"));
        // Both rows are untyped and would be filled. Updating the "Oturan" row raises "durdu", so
        // finding the NULL row still NULL shows that the whole fill was undone. The TEMP trigger
        // exists only on this connection.
        exec(db(), QStringLiteral("CREATE TEMP TRIGGER stop_fill BEFORE UPDATE ON main.sicilcarihar"
                                  " WHEN OLD.aidat_turu = 'Oturan'"
                                  " BEGIN SELECT RAISE(ABORT, 'durdu'); END"));
        RecordingProgress progress;
        const Result r =
            TransactionTypes(db()).fillUntypedMovements(QStringLiteral("Aidat"), &progress);
        QVERIFY(!r);
        // The text given to RAISE reaches the result message.
        QVERIFY(r.message().contains(QStringLiteral("durdu")));
        QVERIFY(movementType(cid).isNull());
        QCOMPARE(progress.end, QStringLiteral("Güncelleme bitti.")); // the wait window closes
    }
};

QTEST_GUILESS_MAIN(TransactionTypesTest)
#include "tst_transactiontypes.moc"
