// The demo's cash book: written through the cash entry over the site's last months, it adds up
// from day to day as the register shows it, each movement has the ledger payment and book line
// its save wrote, and it takes the place of the payments and bills it records instead of adding
// to them.

#include "TestSupport.h"
#include "cash/entry/CashEntry.h"
#include "cash/register/CashRegister.h"
#include "demo/DemoGenerator.h"
#include "storage/FileCopy.h"
#include "storage/ProgramFolder.h"
#include "storage/ScopedConnection.h"
#include "storage/Sql.h"
#include "storage/Storage.h"
#include "suppliers/ledger/SupplierLedger.h"

#include <QHash>
#include <QtTest>
#include <memory>

using namespace dalvira;
using test::readRows;

namespace {

// Three dues years up to June 2024: the cash book runs from 1 January to the end of June.
const QDate kCashFrom(2024, 1, 1);
const QDate kCashTo(2024, 6, 30);

DemoOptions small(int cashMonths)
{
    DemoOptions options;
    options.flats = 30;
    options.years = 3;
    options.seed = 3;
    options.lastMonth = QDate(2024, 6, 1);
    options.cashMonths = cashMonths;
    return options;
}

QString lineKey(const QDate &day, const QString &currency, const QString &method)
{
    return day.toString(Qt::ISODate) + QLatin1Char('|') + currency + QLatin1Char('|') + method;
}

} // namespace

class DemoCashTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void closingIsNextOpening();
    void movementsHaveTheirLedgerAndBookRows();
    void numbersRunPerDirection();
    void takesThePlaceOfPaymentsAndBills();
    void keptCashFileIsLeftAlone();
    void supplierAccountsAddUp();

private:
    QSqlDatabase site(const QString &code);

    std::unique_ptr<test::TempProgramFolder> m_folder;
    std::unique_ptr<Storage> m_storage;
    DemoOutcome m_outcome;
};

void DemoCashTest::initTestCase()
{
    m_folder = std::make_unique<test::TempProgramFolder>();
    QVERIFY(m_folder->isValid());
    setProgramFolder(m_folder->path());
    m_storage = std::make_unique<Storage>();
    QVERIFY(m_storage->open());
    QVERIFY(generateDemoSite(*m_storage, QStringLiteral("DEMO"), small(6), nullptr, &m_outcome));
    QVERIFY(generateDemoSite(*m_storage, QStringLiteral("NOCASH"), small(0)));
}

void DemoCashTest::cleanupTestCase()
{
    m_storage.reset();
    m_folder.reset();
}

QSqlDatabase DemoCashTest::site(const QString &code)
{
    test::succeeded(m_storage->selectSite(code));
    return m_storage->ana();
}

// What the cash is counted against every evening: each day's closing per currency and method is
// the next listed day's opening, the first day opens at nothing, each day's money in and out are
// the sums of its movements, and a register started later opens with what the longer one
// carried. The till's TL is what the book holds on "Kasa" at the end of every day.
void DemoCashTest::closingIsNextOpening()
{
    const QSqlDatabase db = site(QStringLiteral("DEMO"));
    const ResultOf<CashRegister> built = buildCashRegister(db, kCashFrom, kCashTo, {});
    QVERIFY(built.ok());
    const CashRegister &full = built.value();
    QVERIFY2(full.days().size() > 30, qPrintable(QString::number(full.days().size())));

    QHash<QString, QPair<qint64, qint64>> sums;
    for (const QVariantList &row :
         readRows(db, QStringLiteral("SELECT substr(islem_tarihi, 1, 10), doviz_cinsi, bankaadi, "
                                     "COALESCE(SUM(kurus(borc_tutar)), 0), "
                                     "COALESCE(SUM(kurus(alacak_tutar)), 0) FROM kasa.nakit "
                                     "GROUP BY 1, 2, 3")))
        sums.insert(lineKey(row[0].toDate(), row[1].toString(), row[2].toString()),
                    {row[3].toLongLong(), row[4].toLongLong()});

    QHash<QString, Money> closing; // per currency and method, as of the last line seen
    QHash<QString, Money> closingBeforeMarch;
    int checked = 0;
    for (const CashRegisterLine &line : full.lines) {
        const QString key = line.currency + QLatin1Char('|') + line.method;
        QCOMPARE(line.opening, closing.value(key));
        const auto dayly = sums.value(lineKey(line.date, line.currency, line.method));
        QCOMPARE(line.in.kurus(), dayly.first);
        QCOMPARE(line.out.kurus(), dayly.second);
        closing[key] = line.closing();
        if (line.date < QDate(2024, 3, 1))
            closingBeforeMarch[key] = line.closing();
        if (line.currency == QLatin1String("TL") && line.method == QLatin1String("Kasa")) {
            const qint64 book =
                scalar(db,
                       QStringLiteral(
                           "SELECT (SELECT COALESCE(SUM(kurus(toplamtutar)), 0) FROM isletgelir "
                           "WHERE islemturu = 'Kasa' AND substr(islem_tarihi, 1, 10) <= ?) - "
                           "(SELECT COALESCE(SUM(kurus(toplamtutar)), 0) FROM isletgider WHERE "
                           "islemturu = 'Kasa' AND substr(islem_tarihi, 1, 10) <= ?)"),
                       {line.date, line.date})
                    .toLongLong();
            QCOMPARE(line.closing().kurus(), book);
            ++checked;
        }
    }
    QCOMPARE(checked, full.days().size());
    QVERIFY(closing.size() >= 3); // TL in the till and at the bank, USD in the till

    const ResultOf<CashRegister> later = buildCashRegister(db, QDate(2024, 3, 1), kCashTo, {});
    QVERIFY(later.ok());
    const QDate firstDay = later.value().days().first();
    for (const CashRegisterLine &line : later.value().lines) {
        if (line.date == firstDay)
            QCOMPARE(line.opening,
                     closingBeforeMarch.value(line.currency + QLatin1Char('|') + line.method));
    }
}

// Every kind of movement the demo promises is there, and each has the rows its save wrote, in
// agreement with it: the member's ledger payment (in the movement's currency), the income line
// of a TL payment, none for a USD rent, and the expense line of money out.
void DemoCashTest::movementsHaveTheirLedgerAndBookRows()
{
    const QSqlDatabase db = site(QStringLiteral("DEMO"));
    QCOMPARE(scalar(db, QStringLiteral("SELECT COUNT(*) FROM kasa.nakit")).toInt(),
             m_outcome.cashMovements);
    QCOMPARE(scalar(db,
                    QStringLiteral("SELECT COUNT(*) FROM kasa.nakit WHERE islem_tarihi < ? "
                                   "OR islem_tarihi > ?"),
                    {kCashFrom, kCashTo})
                 .toInt(),
             0);

    const char *kinds[] = {
        "SELECT COUNT(*) FROM kasa.nakit WHERE doviz_cinsi = 'TL' AND bankaadi = 'Kasa' AND "
        "uye_kodu > 0",
        "SELECT COUNT(*) FROM kasa.nakit WHERE doviz_cinsi = 'USD' AND bankaadi = 'Kasa' AND "
        "uye_kodu > 0",
        "SELECT COUNT(*) FROM kasa.nakit WHERE doviz_cinsi = 'TL' AND bankaadi = 'Banka' AND "
        "uye_kodu > 0",
        "SELECT COUNT(*) FROM kasa.nakit WHERE neden = 'Virman' AND bankaadi = 'Kasa' AND "
        "alacak_tutar > 0",
        "SELECT COUNT(*) FROM kasa.nakit WHERE neden = 'Virman' AND bankaadi = 'Banka' AND "
        "borc_tutar > 0",
        "SELECT COUNT(*) FROM kasa.nakit WHERE neden = 'Temizlik' AND alacak_tutar > 0",
        "SELECT COUNT(*) FROM kasa.nakit WHERE neden = 'Tamirat ve Tadilat' AND alacak_tutar > 0",
        "SELECT COUNT(*) FROM kasa.nakit WHERE neden = 'Kasa Devri' AND nid = 1 AND isletme_var = "
        "'H'",
    };
    for (const char *kind : kinds)
        QVERIFY2(scalar(db, QString::fromUtf8(kind)).toInt() > 0, kind);

    const struct
    {
        const char *what;
        const char *sql;
    } mismatches[] = {
        {"member movement without its ledger payment",
         "SELECT COUNT(*) FROM kasa.nakit k LEFT JOIN sicilcarihar m ON m.cid = k.aidat_id "
         "WHERE k.uye_kodu > 0 AND (m.cid IS NULL OR m.sicil_kodu <> k.uye_kodu OR "
         "kurus(m.alacak) <> kurus(k.borc_tutar) OR COALESCE(m.borc, 0) <> 0 OR m.para_cinsi <> "
         "k.doviz_cinsi OR substr(m.islem_tarihi, 1, 10) <> substr(k.islem_tarihi, 1, 10) OR "
         "m.adi_soyadi <> k.uye_adi_soyadi OR m.aidat_turu <> k.neden OR m.aciklama <> "
         "k.aciklama || ' Kasa Fişi')"},
        {"TL payment without its income line",
         "SELECT COUNT(*) FROM kasa.nakit k LEFT JOIN isletgelir g ON g.idi = k.isletme_id "
         "WHERE k.uye_kodu > 0 AND k.doviz_cinsi = 'TL' AND (k.isletme_var <> 'E' OR g.idi IS "
         "NULL OR kurus(g.toplamtutar) <> kurus(k.borc_tutar) OR g.sicilhareketid <> "
         "k.aidat_id OR g.islemturu <> k.bankaadi OR g.geliradi <> k.neden OR "
         "g.uye_sicil_kodu <> k.uye_kodu OR g.islem_tarihi <> k.islem_tarihi)"},
        {"USD rent in the book or at no rate",
         "SELECT COUNT(*) FROM kasa.nakit k WHERE k.doviz_cinsi = 'USD' AND (k.isletme_var <> "
         "'H' OR k.isletme_id IS NOT NULL OR k.doviz_kuru <= 1 OR EXISTS (SELECT 1 FROM "
         "isletgelir g WHERE g.sicilhareketid = k.aidat_id))"},
        {"money out without its expense line",
         "SELECT COUNT(*) FROM kasa.nakit k LEFT JOIN isletgider d ON d.idi = k.isletme_id "
         "WHERE k.alacak_tutar > 0 AND (k.isletme_var <> 'E' OR d.idi IS NULL OR "
         "kurus(d.toplamtutar) <> kurus(k.alacak_tutar) OR d.masrafadi <> k.neden OR "
         "d.islemturu <> k.bankaadi OR d.islem_tarihi <> k.islem_tarihi)"},
        {"transfer into the bank without its income line",
         "SELECT COUNT(*) FROM kasa.nakit k LEFT JOIN isletgelir g ON g.idi = k.isletme_id "
         "WHERE k.uye_kodu IS NULL AND k.borc_tutar > 0 AND k.neden = 'Virman' AND (g.idi IS "
         "NULL OR kurus(g.toplamtutar) <> kurus(k.borc_tutar) OR g.islemturu <> 'Banka')"},
        {"ledger or book row written twice for the cash book",
         "SELECT (SELECT COUNT(*) - COUNT(DISTINCT aidat_id) FROM kasa.nakit WHERE aidat_id "
         "IS NOT NULL) + (SELECT COUNT(*) FROM isletgelir g WHERE g.sicilhareketid IN (SELECT "
         "aidat_id FROM kasa.nakit) AND g.idi NOT IN (SELECT isletme_id FROM kasa.nakit WHERE "
         "borc_tutar > 0 AND isletme_id IS NOT NULL))"},
    };
    for (const auto &m : mismatches)
        QVERIFY2(scalar(db, QString::fromUtf8(m.sql)).toInt() == 0, m.what);
}

// Receipts (money in) and vouchers (money out) each run 1, 2, 3, ... in the order of the days,
// so the entry's "Bul" goes on from the last of each.
void DemoCashTest::numbersRunPerDirection()
{
    const QSqlDatabase db = site(QStringLiteral("DEMO"));
    for (const bool moneyOut : {false, true}) {
        const QList<QVariantList> numbers =
            readRows(db, moneyOut ? QStringLiteral("SELECT fatura_no FROM kasa.nakit WHERE "
                                                   "alacak_tutar > 0 ORDER BY islem_tarihi, nid")
                                  : QStringLiteral("SELECT fatura_no FROM kasa.nakit WHERE "
                                                   "borc_tutar > 0 ORDER BY islem_tarihi, nid"));
        QVERIFY(numbers.size() > 10);
        for (qsizetype i = 0; i < numbers.size(); ++i)
            QCOMPARE(numbers[i][0].toString(), QString::number(i + 1));
        const ResultOf<QString> next = CashEntry(db).nextDocumentNumber(moneyOut);
        QVERIFY(next.ok());
        QCOMPARE(next.value(), QString::number(numbers.size() + 1));
    }
}

// The same site without a cash book has the same ledger and the same book, line for line per
// month, method and type: the cash book records the payments and bills once, in their place.
void DemoCashTest::takesThePlaceOfPaymentsAndBills()
{
    const char *statements[] = {
        "SELECT sicil_kodu, adi_soyadi, substr(islem_tarihi, 1, 10), kurus(borc), "
        "kurus(alacak), para_cinsi, aidat_turu, faiz_id FROM sicilcarihar ORDER BY 1, 3, 4, 5, "
        "2, 6, 7",
        "SELECT substr(islem_tarihi, 1, 7), islemturu, geliradi, COUNT(*), "
        "SUM(kurus(toplamtutar)) FROM isletgelir GROUP BY 1, 2, 3 ORDER BY 1, 2, 3",
        "SELECT substr(islem_tarihi, 1, 7), islemturu, masrafadi, COUNT(*), "
        "SUM(kurus(toplamtutar)) FROM isletgider GROUP BY 1, 2, 3 ORDER BY 1, 2, 3",
    };
    QList<QList<QVariantList>> withCash, without;
    const QSqlDatabase db = site(QStringLiteral("DEMO"));
    for (const char *sql : statements)
        withCash << readRows(db, QString::fromLatin1(sql));
    const QSqlDatabase plain = site(QStringLiteral("NOCASH"));
    for (const char *sql : statements)
        without << readRows(plain, QString::fromLatin1(sql));
    QCOMPARE(scalar(plain, QStringLiteral("SELECT COUNT(*) FROM kasa.nakit")).toInt(), 0);
    for (qsizetype i = 0; i < withCash.size(); ++i) {
        QVERIFY(!withCash[i].isEmpty());
        QCOMPARE(withCash[i].size(), without[i].size());
        for (qsizetype r = 0; r < withCash[i].size(); ++r)
            QCOMPARE(withCash[i][r], without[i][r]);
    }
}

// A cash file kept from a deleted site of the same code is the user's: the demo site takes it as
// it is and keeps no cash book of its own.
void DemoCashTest::keptCashFileIsLeftAlone()
{
    const QString code = QStringLiteral("K1");
    QVERIFY(copyFileIfMissing(Storage::cashTemplatePath(), Storage::siteCashPath(code)));
    {
        ScopedConnection kept;
        QVERIFY(kept.open(Storage::siteCashPath(code)));
        insert(kept.database(), QStringLiteral("nakit"),
               {{QStringLiteral("islem_tarihi"), QDate(2020, 5, 4)},
                {QStringLiteral("borc_tutar"), 123.45},
                {QStringLiteral("doviz_cinsi"), QStringLiteral("TL")},
                {QStringLiteral("aciklama"), QStringLiteral("Eski kasa")}});
    }
    DemoOutcome outcome;
    QVERIFY(generateDemoSite(*m_storage, code, small(6), nullptr, &outcome));
    QCOMPARE(outcome.cashMovements, 0);
    const QSqlDatabase db = site(code);
    QCOMPARE(readRows(db, QStringLiteral("SELECT borc_tutar, aciklama FROM kasa.nakit")),
             (QList<QVariantList>{{123.45, QStringLiteral("Eski kasa")}}));
    QCOMPARE(scalar(db, QStringLiteral("SELECT COUNT(*) FROM sicilcarihar WHERE aciklama LIKE "
                                       "'% Kasa Fişi'"))
                 .toInt(),
             0);
}

// The firms that bill the site: a card for each, their accounts add up in the supplier ledger as
// an independent sum does, the bills paid by bank leave nothing open, the till's payments are
// the cash book's, and the last month's extra work is still owed.
void DemoCashTest::supplierAccountsAddUp()
{
    const QSqlDatabase db = site(QStringLiteral("DEMO"));
    const int cards = scalar(db, QStringLiteral("SELECT COUNT(*) FROM firma")).toInt();
    QVERIFY2(cards >= 8 && cards <= 15, qPrintable(QString::number(cards)));
    QCOMPARE(scalar(db, QStringLiteral("SELECT COUNT(*) FROM firma WHERE firma_kodu NOT IN "
                                       "(SELECT cari_kodu FROM kasa.carihareket)"))
                 .toInt(),
             0);

    SupplierBalanceQuery query;
    query.reportDate = kCashTo;
    const ResultOf<SupplierBalances> balances = loadSupplierBalances(db, query);
    QVERIFY(balances.ok());
    QCOMPARE(int(balances->rows.size()), cards);
    const QList<QVariantList> independent =
        readRows(db,
                 QStringLiteral("SELECT doviz_cinsi, COALESCE(SUM(kurus(borc_tutari)), 0), "
                                "COALESCE(SUM(kurus(alacak_tutari)), 0) FROM kasa.carihareket "
                                "WHERE islem_tarihi < ? GROUP BY doviz_cinsi ORDER BY doviz_cinsi"),
                 {kCashTo.addDays(1)});
    QCOMPARE(balances->totals.size(), independent.size());
    for (qsizetype i = 0; i < independent.size(); ++i) {
        QCOMPARE(balances->totals[i].currency, independent[i][0].toString());
        QCOMPARE(balances->totals[i].debit.kurus(), independent[i][1].toLongLong());
        QCOMPARE(balances->totals[i].credit.kurus(), independent[i][2].toLongLong());
    }
    QHash<QString, Money> owed;
    for (const SupplierBalanceRow &row : balances->rows)
        owed.insert(row.code, row.sums.balance());
    // Electricity (by bank): every bill paid. The gardener and the repair firm: their extra
    // work of June is owed (the site is in their debt, a credit balance).
    QCOMPARE(owed.value(QStringLiteral("320.01")), Money());
    QVERIFY(owed.value(QStringLiteral("320.07")) < Money());
    QVERIFY(owed.value(QStringLiteral("320.08")) < Money());

    // Each payment made at the till is one debit "ÖDEME" on the firm's account, of the same
    // amount, pointing at the book line the cash entry wrote.
    QCOMPARE(scalar(db, QStringLiteral("SELECT COUNT(*) FROM kasa.nakit WHERE firmakodu IS NOT "
                                       "NULL"))
                 .toInt(),
             scalar(db,
                    QStringLiteral("SELECT COUNT(*) FROM kasa.carihareket c JOIN kasa.nakit "
                                   "n ON c.nakit_id = n.nid WHERE c.cari_kodu = n.firmakodu "
                                   "AND kurus(c.borc_tutari) = kurus(n.alacak_tutar) AND "
                                   "c.islemturu = ? AND c.cek_id = n.isletme_id"),
                    {QStringLiteral("ÖDEME")})
                 .toInt());
    QVERIFY(scalar(db, QStringLiteral("SELECT COUNT(*) FROM kasa.nakit WHERE firmakodu IS NOT "
                                      "NULL"))
                .toInt() > 10);
}

QTEST_GUILESS_MAIN(DemoCashTest)
#include "tst_democash.moc"
