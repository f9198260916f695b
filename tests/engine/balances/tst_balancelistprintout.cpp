// The printed balance list that the screen and the command line share: the list's rows in the
// body, its per-currency total rows closing it, and grand totals that name their one currency.
#include "TestSupport.h"
#include "balances/BalanceList.h"
#include "balances/BalanceListPrintout.h"
#include "ledger/MovementWriter.h"
#include "session/SiteDirectory.h"
#include "session/SiteRecord.h"
#include "storage/ProgramFolder.h"
#include "storage/Sql.h"
#include "storage/Storage.h"

#include <QtTest>

using namespace dalvira;

class BalanceListPrintoutTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void totals_data();
    void totals();

private:
    test::TempProgramFolder m_folder;
    Storage m_storage;
};

void BalanceListPrintoutTest::initTestCase()
{
    QVERIFY(m_folder.isValid());
    setProgramFolder(m_folder.path());
    QVERIFY(m_storage.open().ok());
    SiteRecord site;
    site.set("firma_kodu", QStringLiteral("S1"));
    site.set("firma_unvani_1", QStringLiteral("Deneme Sitesi"));
    QVERIFY(SiteDirectory(m_storage).createSite(site).ok());
    QVERIFY(m_storage.selectSite(QStringLiteral("S1")).ok());
    const QSqlDatabase db = m_storage.ana();
    insert(db, QStringLiteral("siciltablo"),
           {{"sicil_kodu", 1}, {"adi", "Ali"}, {"soyadi", "Yılmaz"}});
    insert(db, QStringLiteral("siciltablo"),
           {{"sicil_kodu", 2}, {"adi", "Ayşe"}, {"soyadi", "Şen"}});
    struct Entry
    {
        int flat;
        const char *holder;
        double debit, credit;
        const char *currency;
    };
    // One amount a movement, as the writers store them.
    const Entry entries[] = {{1, "Ali Yılmaz", 100, 0, "TL"},
                             {1, "Ali Yılmaz", 0, 40, "TL"},
                             {1, "Ali Yılmaz", 30, 0, "USD"},
                             {1, "Ali Yılmaz", 0, 10, "USD"},
                             {2, "Ayşe Şen", 50.25, 0, "TL"}};
    for (const Entry &e : entries) {
        LedgerMovement m;
        m.flatNumber = e.flat;
        m.holder = QString::fromUtf8(e.holder);
        m.date = QDate(2024, 1, 10);
        m.debit = Money::fromDouble(e.debit);
        m.credit = Money::fromDouble(e.credit);
        m.currency = QString::fromLatin1(e.currency);
        m.type = QStringLiteral("Aidat");
        appendMovement(db, m);
    }
}

void BalanceListPrintoutTest::totals_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("currency"); // the "PB" restriction; empty: not ticked
    QTest::addColumn<QString>("line");     // the grand totals; empty: none printed

    const QString tl = QStringLiteral("Toplam (TL)  Borç: 150,25   Alacak: 40,00   Bakiye: 110,25");
    const QString usd = QStringLiteral("Toplam (USD)  Borç: 30,00   Alacak: 10,00   Bakiye: 20,00");
    for (int kind = 1; kind <= 4; ++kind) {
        QTest::addRow("kind %d", kind) << kind << QString() << tl;
        QTest::addRow("kind %d, USD", kind) << kind << QStringLiteral("USD") << usd;
    }
    // The pivots sum each type in its column; they print no grand totals.
    QTest::newRow("kind 5") << 5 << QString() << QString();
    QTest::newRow("kind 6, USD") << 6 << QStringLiteral("USD") << QString();
}

void BalanceListPrintoutTest::totals()
{
    QFETCH(int, kind);
    QFETCH(QString, currency);
    QFETCH(QString, line);
    BalanceListSettings settings;
    settings.reportDate = QDate(2024, 1, 31);
    settings.kind = *balanceKindFromNumber(kind);
    settings.currency = {!currency.isEmpty(), currency};
    BalanceList list;
    QVERIFY(test::succeeded(buildBalanceList(m_storage.ana(), settings, list)));

    SiteLetterhead site;
    site.name = QStringLiteral("Deneme Sitesi");
    const Report report = balanceListReport(list, site, QDateTime(QDate(2024, 2, 1), QTime(9, 30)));
    QCOMPARE(report.summary.lines, line.isEmpty() ? QStringList() : QStringList{line});

    // Every row of the list is printed once: its accounts in the body, in the list's order,
    // and its per-currency total rows after them, bold, where no band sum adds them again.
    int accounts = 0;
    int totals = 0;
    for (const BalanceRow &row : list.rows) {
        const QList<ReportRow> &printed = row.total ? report.summary.rows : report.rows;
        const int at = row.total ? totals++ : accounts++;
        QVERIFY(at < printed.size());
        QCOMPARE(printed.at(at).total, row.total);
        QCOMPARE(printed.at(at).values.size(), report.columns.size());
    }
    QCOMPARE(report.rows.size(), accounts);
    QCOMPARE(report.summary.rows.size(), totals);
    QVERIFY(accounts > 0);
    QCOMPARE(totals > 0, kind <= 4);
    QVERIFY(report.summary.totalsCaption.isEmpty());
}

QTEST_GUILESS_MAIN(BalanceListPrintoutTest)
#include "tst_balancelistprintout.moc"
