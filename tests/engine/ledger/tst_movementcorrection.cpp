/*
 * Tests MovementCorrection and the rename functions on a fresh FlatTestSite, which init fills with
 * three flats. Movements are added through appendMovement, and income lines are linked to them by
 * sicilhareketid. The correction tests follow one order: load a movement into MovementFields,
 * change it, optionally run checkFlat and takeFlat, then save it, with or without its income line.
 * The rename tests call renameCandidates, renameMovements and the heading and question texts
 * directly. snapshot dumps the movements and income lines so a refused or failed save can be
 * checked to have written nothing.
 */
#include "../flats/FlatTestSite.h"
#include "ledger/MovementWriter.h"
#include "ledger/SingleEntry.h"
#include "ledger/correction/MovementCorrection.h"
#include "ledger/correction/MovementRename.h"
#include "storage/Sql.h"

#include <QSqlRecord>
#include <QtTest>

using namespace dalvira;

// Registering Outcome as a metatype is what lets holderRules_data use it as a column type and
// holderRules read it back with QFETCH.
Q_DECLARE_METATYPE(dalvira::HolderDecision::Outcome)

namespace {

using Outcome = HolderDecision::Outcome;

// These full names are each flat 1 name pair from init joined by one space; kSolo is the name of
// flat 2's owner and resident.
const QString kOwner = QStringLiteral("Ali Yılmaz");
const QString kResident = QStringLiteral("Ayşe Kaya");
const QString kFormerOwner = QStringLiteral("Mehmet Öz");
const QString kSolo = QStringLiteral("Şükrü'nün Eşi");

} // namespace

// Correcting one movement and moving a statement's movements to another name.
class MovementCorrectionTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void holderRules_data();
    void holderRules();
    void correctionRewritesMovementAndIncomeLine_data();
    void correctionRewritesMovementAndIncomeLine();
    void interestFlagCarriesItsCompanions();
    void flatChangeTakesTheNewFlatsCopies();
    void refusalsChangeNothing_data();
    void refusalsChangeNothing();
    void failedIncomeUpdateRollsBackMovement();
    void foreignBankLineKeepsItsRate();
    void renameCandidatesNeedCompleteNames();
    void renameTouchesOnlyListedMovementsOfTheOldName();
    void failedRenameChangesNothing();

private:
    // Returns the new movement's cid. Every movement gets flat 1's block, flat and door copies,
    // whatever flat number is passed, which flatChangeTakesTheNewFlatsCopies relies on.
    qint64 add(int flat, const QString &holder, double debit, double credit,
               const QString &currency = QStringLiteral("TL"));
    // Returns the new line's idi; a bankList of 0 or less leaves bankaid NULL, which is how a line
    // without a bank list is written.
    qint64 addIncome(qint64 cid, double amount, qint64 bankList = 0);
    // Reads only the first result row and gives an empty list when there is none, so a comparison
    // against a missing row fails.
    QVariantList row(const QString &sql, const QVariantList &params = {});
    QString snapshot();

    std::unique_ptr<test::FlatTestSite> m_site;
};

void MovementCorrectionTest::init()
{
    m_site = std::make_unique<test::FlatTestSite>();
    QVERIFY(m_site->ready());
    const QSqlDatabase db = m_site->db();
    // Flat 1: owner, resident and a former owner; flat 2: the owner lives there, no block;
    // flat 3: the resident has no surname.
    insert(db, QStringLiteral("siciltablo"),
           {{QStringLiteral("sicil_kodu"), 1},
            {QStringLiteral("adi"), QStringLiteral("Ali")},
            {QStringLiteral("soyadi"), QStringLiteral("Yılmaz")},
            {QStringLiteral("oturan_adi"), QStringLiteral("Ayşe")},
            {QStringLiteral("oturan_soyadi"), QStringLiteral("Kaya")},
            {QStringLiteral("onceki_ev_sahibi_adi"), QStringLiteral("Mehmet")},
            {QStringLiteral("onceki_ev_sahibi_soyadi"), QStringLiteral("Öz")},
            {QStringLiteral("blok"), QStringLiteral("A")},
            {QStringLiteral("dairesi"), QStringLiteral("5")},
            {QStringLiteral("dis_kapi_numarasi"), QStringLiteral("12")},
            {QStringLiteral("kisim"), QStringLiteral("K1")}});
    // Flat 2 has the same owner and resident, and no block, street door or section, so a move into
    // it must clear those copies.
    insert(db, QStringLiteral("siciltablo"),
           {{QStringLiteral("sicil_kodu"), 2},
            {QStringLiteral("adi"), QStringLiteral("Şükrü'nün")},
            {QStringLiteral("soyadi"), QStringLiteral("Eşi")},
            {QStringLiteral("oturan_adi"), QStringLiteral("Şükrü'nün")},
            {QStringLiteral("oturan_soyadi"), QStringLiteral("Eşi")},
            {QStringLiteral("dairesi"), QStringLiteral("7")}});
    // The resident's surname is an empty string, which is what makes flat 3's resident an
    // incomplete name for renameCandidates.
    insert(db, QStringLiteral("siciltablo"),
           {{QStringLiteral("sicil_kodu"), 3},
            {QStringLiteral("adi"), QStringLiteral("Can")},
            {QStringLiteral("soyadi"), QStringLiteral("Demir")},
            {QStringLiteral("oturan_adi"), QStringLiteral("Deniz")},
            {QStringLiteral("oturan_soyadi"), QStringLiteral("")}});
}

void MovementCorrectionTest::cleanup()
{
    m_site.reset();
}

qint64 MovementCorrectionTest::add(int flat, const QString &holder, double debit, double credit,
                                   const QString &currency)
{
    LedgerMovement m;
    m.flatNumber = flat;
    m.holder = holder;
    // This date matches the islem_tarihi of addIncome and is the interest date expected in
    // interestFlagCarriesItsCompanions.
    m.date = QDate(2024, 3, 10);
    m.debit = Money::fromDouble(debit);
    m.credit = Money::fromDouble(credit);
    m.currency = currency;
    m.type = QStringLiteral("Aidat");
    m.description = QStringLiteral("Mart aidatı");
    m.block = QStringLiteral("A");
    m.flat = QStringLiteral("5");
    m.outerDoor = QStringLiteral("12");
    return appendMovement(m_site->db(), m);
}

qint64 MovementCorrectionTest::addIncome(qint64 cid, double amount, qint64 bankList)
{
    return insert(m_site->db(), QStringLiteral("isletgelir"),
                  {{QStringLiteral("sicilhareketid"), cid},
                   {QStringLiteral("toplamtutar"), amount},
                   {QStringLiteral("bankaid"), bankList > 0 ? QVariant(bankList) : QVariant()},
                   {QStringLiteral("geliradi"), QStringLiteral("Aidat")},
                   {QStringLiteral("islem_tarihi"), QStringLiteral("2024-03-10")}});
}

QVariantList MovementCorrectionTest::row(const QString &sql, const QVariantList &params)
{
    QSqlQuery q = exec(m_site->db(), sql, params);
    QVariantList values;
    if (q.next())
        for (int i = 0; i < q.record().count(); ++i)
            values << q.value(i);
    return values;
}

// Every movement and income line, to show that a refused or failed save wrote nothing.
QString MovementCorrectionTest::snapshot()
{
    QStringList rows;
    // Both tables are read in key order, so two snapshots of unchanged data give identical text.
    for (const QString &sql : {QStringLiteral("SELECT * FROM sicilcarihar ORDER BY cid"),
                               QStringLiteral("SELECT * FROM isletgelir ORDER BY idi")}) {
        QSqlQuery q = exec(m_site->db(), sql);
        while (q.next()) {
            QStringList values;
            for (int i = 0; i < q.record().count(); ++i)
                values << q.value(i).toString();
            rows << values.join(QLatin1Char('|'));
        }
    }
    return rows.join(QLatin1Char('\n'));
}

void MovementCorrectionTest::holderRules_data()
{
    QTest::addColumn<int>("flat");
    QTest::addColumn<QString>("holder");
    QTest::addColumn<bool>("keepFormer");
    QTest::addColumn<Outcome>("outcome");

    QTest::newRow("owner stays") << 1 << kOwner << false << Outcome::Keep;
    QTest::newRow("resident stays without a question") << 1 << kResident << false << Outcome::Keep;
    QTest::newRow("former owner kept with Eski Malik Var")
        << 1 << kFormerOwner << true << Outcome::Keep;
    QTest::newRow("former owner asked without it") << 1 << kFormerOwner << false << Outcome::Ask;
    QTest::newRow("stranger asked") << 1 << QStringLiteral("Veli Can") << false << Outcome::Ask;
    QTest::newRow("stranger becomes owner with Eski Malik Var")
        << 1 << QStringLiteral("Veli Can") << true << Outcome::Owner;
    // The former resident has no first name: it stands for the resident.
    QTest::newRow("empty former resident is the resident")
        << 1 << kResident << true << Outcome::Keep;
    // The owner of flat 2 also lives there, so even a name that matches nobody is written as the
    // owner without a question.
    QTest::newRow("owner living there is written without a question")
        << 2 << QStringLiteral("Veli Can") << false << Outcome::Owner;
    // Flat 99 does not exist, and flat number 0 is never found either; both give NotFound, not a
    // failure.
    QTest::newRow("unknown flat") << 99 << kOwner << false << Outcome::NotFound;
    QTest::newRow("no number") << 0 << kOwner << false << Outcome::NotFound;
}

void MovementCorrectionTest::holderRules()
{
    QFETCH(int, flat);
    QFETCH(QString, holder);
    QFETCH(bool, keepFormer);
    QFETCH(Outcome, outcome);

    const ResultOf<HolderDecision> d =
        MovementCorrection(m_site->db()).checkFlat(flat, holder, keepFormer);
    // ok() holds for every row, NotFound included: a missing flat is an outcome with a message,
    // not an error.
    QVERIFY2(d.ok(), qPrintable(d.message()));
    QCOMPARE(d.value().outcome, outcome);
    if (outcome == Outcome::NotFound) {
        QCOMPARE(d.value().message, QStringLiteral("\"%1\" Numaralı Kayıt bulunamadı!").arg(flat));
    } else {
        QCOMPARE(d.value().flat.number, flat);
    }
    // The question offers the owner first and then the resident, both with full names built from
    // flat 1.
    if (outcome == Outcome::Ask) {
        QVERIFY(d.value().question.startsWith(QStringLiteral("Daire Sahibi Ali Yılmaz adına")));
        QVERIFY(d.value().question.contains(QStringLiteral("Dairede oturan Ayşe Kaya adına")));
    }
}

void MovementCorrectionTest::correctionRewritesMovementAndIncomeLine_data()
{
    QTest::addColumn<bool>("alsoIncome");
    QTest::newRow("with the income line") << true;
    QTest::newRow("income line left alone") << false;
}

void MovementCorrectionTest::correctionRewritesMovementAndIncomeLine()
{
    QFETCH(bool, alsoIncome);
    // A payment of 150 with an income line of 150, so a saved change can be traced into both
    // tables.
    const qint64 cid = add(1, kOwner, 0, 150);
    const qint64 line = addIncome(cid, 150);
    MovementCorrection correction(m_site->db());
    MovementFields f = *correction.load(cid).value();
    QCOMPARE(f.credit, Money::fromDouble(150));
    f.credit = Money::fromDouble(175.5);
    f.holder = kResident;
    f.date = QDate(2024, 3, 12);
    f.description = QStringLiteral("Düzeltildi");
    f.type = QStringLiteral("Yakıt");
    // alsoIncome decides whether the income line follows the corrected movement; the movement
    // itself is rewritten either way.
    QVERIFY(correction.save(f, alsoIncome));

    // Reloading must give back exactly the saved fields, so every field edited above reaches the
    // stored row.
    QCOMPARE(*correction.load(cid).value(), f);
    const QVariantList income =
        row(QStringLiteral("SELECT toplamtutar, uye_adi_soyadi, islem_tarihi, geliradi, "
                           "aciklama, uye_sicil_kodu, doviz_cinsi FROM isletgelir WHERE idi = ?"),
            {line});
    if (alsoIncome) {
        // The line takes the new amount, holder, date, type, description, flat number 1 and the
        // movement's currency.
        QCOMPARE(income, (QVariantList{175.5, kResident, QStringLiteral("2024-03-12"),
                                       QStringLiteral("Yakıt"), QStringLiteral("Düzeltildi"), 1,
                                       QStringLiteral("TL")}));
    } else {
        // Left alone, the line keeps its 150, and its holder column stays empty because addIncome
        // never sets it.
        QCOMPARE(income.at(0).toDouble(), 150.0);
        QCOMPARE(income.at(1).toString(), QString());
    }
}

void MovementCorrectionTest::interestFlagCarriesItsCompanions()
{
    const qint64 cid = add(1, kOwner, 120, 0);
    MovementCorrection correction(m_site->db());
    MovementFields f = *correction.load(cid).value();
    // Turning interest on must also write faiz_id 2, the movement date as the last interest date
    // and the 120 debit as the last interest amount.
    f.interest = true;
    QVERIFY(correction.save(f, true));
    const QString sql =
        QStringLiteral("SELECT faiz_id, son_faiz_tarih, son_faiz FROM sicilcarihar WHERE cid = ?");
    QCOMPARE(row(sql, {cid}), (QVariantList{2, QStringLiteral("2024-03-10"), 120.0}));

    // Turning it off resets faiz_id to 0 and sets both companions back to NULL.
    f.interest = false;
    QVERIFY(correction.save(f, true));
    const QVariantList cleared = row(sql, {cid});
    QCOMPARE(cleared.at(0).toInt(), 0);
    QVERIFY(cleared.at(1).isNull());
    QVERIFY(cleared.at(2).isNull());
}

void MovementCorrectionTest::flatChangeTakesTheNewFlatsCopies()
{
    const qint64 cid = add(1, kOwner, 100, 0);
    MovementCorrection correction(m_site->db());
    MovementFields f = *correction.load(cid).value();
    // Flat 2's owner lives there, so the current holder is not asked about and the outcome is
    // Owner.
    const ResultOf<HolderDecision> d = correction.checkFlat(2, f.holder, false);
    QVERIFY(d.ok());
    QCOMPARE(d.value().outcome, Outcome::Owner);
    // takeFlat copies the decided flat's details into the fields; the holder is set separately to
    // that flat's owner.
    MovementCorrection::takeFlat(f, d.value().flat);
    f.holder = d.value().flat.owner;
    QVERIFY(correction.save(f, true));

    // Flat 2 has no block and no street door: the old flat's copies must not stay behind.
    QCOMPARE(row(QStringLiteral("SELECT sicil_kodu, adi_soyadi, blok IS NULL, dairesi, "
                                "dis_kapi_numarasi IS NULL, kisim IS NULL, sicil_kayitno_id = "
                                "(SELECT hid FROM siciltablo WHERE sicil_kodu = 2) "
                                "FROM sicilcarihar WHERE cid = ?"),
                 {cid}),
             (QVariantList{2, kSolo, 1, QStringLiteral("7"), 1, 1, 1}));
}

void MovementCorrectionTest::refusalsChangeNothing_data()
{
    QTest::addColumn<double>("debit");
    QTest::addColumn<double>("credit");
    QTest::addColumn<bool>("fromCash");
    QTest::addColumn<QString>("message");

    // Each row has an amount pair or a cash-entry origin that save must refuse with the given
    // message.
    QTest::newRow("charge and payment together")
        << 100.0 << 50.0 << false << SingleEntry::bothAmountsMessage();
    QTest::newRow("negative amount")
        << -5.0 << 0.0 << false << SingleEntry::negativeAmountMessage();
    // Debit 0 and credit 80 are acceptable amounts, so here the refusal comes only from the
    // movement's cash-entry origin.
    QTest::newRow("written by the cash entry")
        << 0.0 << 80.0 << true << MovementCorrection::cashMovementMessage();
}

void MovementCorrectionTest::refusalsChangeNothing()
{
    QFETCH(double, debit);
    QFETCH(double, credit);
    QFETCH(bool, fromCash);
    QFETCH(QString, message);

    const qint64 cid = add(1, kOwner, 0, 150);
    addIncome(cid, 150);
    // A kasa.nakit row whose aidat_id is the movement's cid marks it as written by the cash entry.
    if (fromCash)
        insert(m_site->db(), QStringLiteral("kasa.nakit"), {{QStringLiteral("aidat_id"), cid}});
    const QString before = snapshot();
    MovementCorrection correction(m_site->db());
    if (fromCash)
        QVERIFY(correction.cashRowOf(cid).value() > 0);
    MovementFields f = *correction.load(cid).value();
    f.debit = Money::fromDouble(debit);
    f.credit = Money::fromDouble(credit);
    const Result r = correction.save(f, true);
    QVERIFY(!r);
    QCOMPARE(r.message(), message);
    // A refusal must leave both the movement and its income line exactly as they were.
    QCOMPARE(snapshot(), before);
}

void MovementCorrectionTest::failedIncomeUpdateRollsBackMovement()
{
    const qint64 cid = add(1, kOwner, 0, 150);
    addIncome(cid, 150);
    // The trigger aborts every update of isletgelir, so save fails after it has already changed
    // the movement in the same save.
    exec(m_site->db(), QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON isletgelir "
                                      "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END"));
    const QString before = snapshot();
    MovementCorrection correction(m_site->db());
    MovementFields f = *correction.load(cid).value();
    f.credit = Money::fromDouble(200);
    const Result r = correction.save(f, true);
    QVERIFY(!r);
    // The database's own error text is passed on in the result's message.
    QVERIFY(r.message().contains(QStringLiteral("disk dolu")));
    // An unchanged snapshot shows the movement's update was rolled back together with the failed
    // income update.
    QCOMPARE(snapshot(), before);

    // A movement deleted meanwhile is not written back.
    exec(m_site->db(), QStringLiteral("DROP TRIGGER refuse"));
    // With the trigger gone, the movement is deleted under the open correction; save must then
    // report it vanished rather than write a new row.
    exec(m_site->db(), QStringLiteral("DELETE FROM sicilcarihar WHERE cid = ?"), {cid});
    QCOMPARE(correction.save(f, true).message(), MovementCorrection::vanishedMessage());
}

void MovementCorrectionTest::foreignBankLineKeepsItsRate()
{
    // A USD list posted at 30,5: the book holds the payment in TL.
    const qint64 list =
        insert(m_site->db(), QStringLiteral("bankaaktar"), {{QStringLiteral("bosnumber"), 30.5}});
    const qint64 cid = add(1, kOwner, 0, 10, QStringLiteral("USD"));
    const qint64 line = addIncome(cid, 305, list);
    // A USD payment of the single entry books the bare amount.
    const qint64 bare = add(1, kOwner, 0, 10, QStringLiteral("USD"));
    const qint64 bareLine = addIncome(bare, 10);

    MovementCorrection correction(m_site->db());
    // The same 10.01 correction is saved on both the rated movement and the bare one.
    for (qint64 movement : {cid, bare}) {
        MovementFields f = *correction.load(movement).value();
        f.credit = Money::fromDouble(10.01);
        QVERIFY(correction.save(f, true));
    }
    const QString sql =
        QStringLiteral("SELECT toplamtutar, doviz_cinsi FROM isletgelir WHERE idi = ?");
    // 10,01 × 30,5 = 305,305: halves to even on the kuruş.
    QCOMPARE(row(sql, {line}), (QVariantList{305.30, QStringLiteral("USD")}));
    // Without a bank list there is no rate, so the line takes the new amount as it stands.
    QCOMPARE(row(sql, {bareLine}), (QVariantList{10.01, QStringLiteral("USD")}));

    // Moved into TL, the payment is booked as it stands.
    MovementFields f = *correction.load(cid).value();
    // In TL the rate is no longer applied: the line's amount becomes 10.01 and its currency TL.
    f.currency = QStringLiteral("TL");
    QVERIFY(correction.save(f, true));
    QCOMPARE(row(sql, {line}), (QVariantList{10.01, QStringLiteral("TL")}));
}

void MovementCorrectionTest::renameCandidatesNeedCompleteNames()
{
    // Flat 1 has full names for owner, resident and former owner, so all three are offered and the
    // fourth slot stays empty.
    const auto full = renameCandidates(m_site->db(), 1);
    QVERIFY(full.ok() && full.value());
    QCOMPARE(*full.value(), (RenameCandidates{kOwner, kResident, kFormerOwner, QString()}));
    // Flat 3's resident has no surname, so only the owner is offered.
    const auto noSurname = renameCandidates(m_site->db(), 3);
    QVERIFY(noSurname.ok() && noSurname.value());
    QCOMPARE(*noSurname.value(),
             (RenameCandidates{QStringLiteral("Can Demir"), QString(), QString(), QString()}));
    // A missing flat is not an error: the result is ok, with no value.
    const auto missing = renameCandidates(m_site->db(), 42);
    QVERIFY(missing.ok());
    QVERIFY(!missing.value());

    // The heading and the question quote the names in double quotes; the question breaks its lines
    // with \n\r.
    QCOMPARE(renameHeading(kOwner),
             QStringLiteral("\"Ali Yılmaz\" ADINI AŞAĞIDAKİ İSİMLE DEĞİŞTİRİN."));
    QCOMPARE(renameQuestion(kOwner, kResident),
             QStringLiteral("\"Ali Yılmaz\" ismi,\n\r\"Ayşe Kaya\" isim olarak "
                            "değiştirilecektir.\n\r\n\rBu değişiklik sonrası işlem geri "
                            "alınamayacaktır.\n\r\n\rDEVAM EDİLSİN Mİ?"));
}

void MovementCorrectionTest::renameTouchesOnlyListedMovementsOfTheOldName()
{
    const qint64 owners = add(1, kOwner, 100, 0);
    const qint64 residents = add(1, kResident, 100, 0);
    // A name that differs from the old name only in letter case.
    const qint64 lowerCase = add(1, QStringLiteral("ali yılmaz"), 100, 0);
    // This movement carries the old name but is left out of the list passed below, so it must stay
    // unchanged.
    const qint64 unlisted = add(1, kOwner, 50, 0);
    const qint64 line = addIncome(owners, 100);
    // Every income line gets the old name, so a renamed line can be told from one left as it was.
    exec(m_site->db(), QStringLiteral("UPDATE isletgelir SET uye_adi_soyadi = ?"), {kOwner});
    insert(m_site->db(), QStringLiteral("kasa.nakit"),
           {{QStringLiteral("aidat_id"), owners}, {QStringLiteral("uye_adi_soyadi"), kOwner}});
    int renamed = -1;
    // Only listed movements whose holder equals the old name exactly are renamed. The resident's
    // movement and the lower-case one are listed too, but are left as they are.
    QVERIFY(renameMovements(m_site->db(), {owners, residents, lowerCase}, kOwner, kFormerOwner,
                            &renamed));
    // The books name the new holder with the movement.
    QCOMPARE(row(QStringLiteral("SELECT uye_adi_soyadi FROM isletgelir WHERE idi = ?"), {line})
                 .value(0)
                 .toString(),
             kFormerOwner);
    QCOMPARE(
        row(QStringLiteral("SELECT uye_adi_soyadi FROM kasa.nakit WHERE aidat_id = ?"), {owners})
            .value(0)
            .toString(),
        kFormerOwner);
    // Of three listed movements only one matched, so the count is 1.
    QCOMPARE(renamed, 1);
    const QString sql = QStringLiteral("SELECT adi_soyadi FROM sicilcarihar WHERE cid = ?");
    QCOMPARE(row(sql, {owners}).value(0).toString(), kFormerOwner);
    QCOMPARE(row(sql, {residents}).value(0).toString(), kResident);
    QCOMPARE(row(sql, {lowerCase}).value(0).toString(), QStringLiteral("ali yılmaz"));
    QCOMPARE(row(sql, {unlisted}).value(0).toString(), kOwner);

    // The name the movements already carry: nothing changes.
    const QString before = snapshot();
    // With the same old and new name the call still succeeds but writes nothing.
    QVERIFY(renameMovements(m_site->db(), {residents}, kResident, kResident, &renamed));
    QCOMPARE(snapshot(), before);
}

void MovementCorrectionTest::failedRenameChangesNothing()
{
    const qint64 first = add(1, kOwner, 100, 0);
    const qint64 second = add(1, kOwner, 0, 40);
    // The second update fails: the first must not stay renamed.
    exec(m_site->db(), QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON sicilcarihar "
                                      "WHEN old.borc IS NULL BEGIN SELECT RAISE(ABORT, 'kilitli'); "
                                      "END"));
    const QString before = snapshot();
    // renamed starts at -1 so the check below shows the call set it to 0.
    int renamed = -1;
    const Result r = renameMovements(m_site->db(), {first, second}, kOwner, kResident, &renamed);
    QVERIFY(!r);
    // After the rollback the count reports no renamed movement, not the one update that went
    // through before it.
    QCOMPARE(renamed, 0);
    QCOMPARE(snapshot(), before);
}

QTEST_GUILESS_MAIN(MovementCorrectionTest)
#include "tst_movementcorrection.moc"
