// The supplier cards of a site on real site files: the code rules of a save, deletion beside
// the supplier ledger, the card search and the stored forms of phone and tax numbers.
#include "TestSiteStorage.h"
#include "storage/Sql.h"
#include "suppliers/cards/SupplierCardText.h"
#include "suppliers/cards/SupplierCards.h"

#include <QtTest>
#include <memory>

using namespace dalvira;

class SupplierCardsTest : public QObject
{
    Q_OBJECT

private:
    // Made fresh in init, so every test starts on new site files.
    std::unique_ptr<test::TestSiteStorage> m_site;

    QSqlDatabase db() const { return m_site->ana(); }
    // A new SupplierCards is made on each call over the site's main connection. The tests only
    // rely on what it stores in the database.
    SupplierCards cards() const { return SupplierCards(db()); }

    // The card is stored or the run stops, because callers need the firma_ind that store fills in.
    SupplierCard stored(const QString &code, const QString &name)
    {
        SupplierCard c;
        c.code = code;
        c.name = name;
        const Result r = cards().store(c);
        if (!r)
            qFatal("%s", qPrintable(r.message()));
        return c;
    }
    // A TL credit movement dated 2024-03-01, written under the given code and name into the
    // attached ledger table.
    void addMovement(const QString &code, const QString &name, double credit)
    {
        insert(db(), QStringLiteral("kasa.carihareket"),
               {{QStringLiteral("cari_kodu"), code},
                {QStringLiteral("cari_hesap_adi"), name},
                {QStringLiteral("alacak_tutari"), credit},
                {QStringLiteral("doviz_cinsi"), QStringLiteral("TL")},
                {QStringLiteral("islem_tarihi"), QStringLiteral("2024-03-01")}});
    }
    int cardCount() { return scalar(db(), QStringLiteral("SELECT COUNT(*) FROM firma")).toInt(); }

private slots:
    void init()
    {
        m_site = std::make_unique<test::TestSiteStorage>();
        const QString failed = m_site->open();
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
    }
    void cleanup() { m_site.reset(); }

    void storeAndLoadInTableOrder()
    {
        SupplierCard c;
        c.code = QStringLiteral("Z1");
        c.name = QStringLiteral("Zeki'nin Boya");
        c.contact = QStringLiteral("Şükrü");
        c.address = QStringLiteral("Çarşı Cad. 5");
        // The phone is kept in its masked form and the tax number as bare digits (see
        // storedForms).
        c.phone = phoneMaskText(QStringLiteral("2161234567"));
        c.fax = QString();
        c.taxOffice = QStringLiteral("Kadıköy");
        c.taxNumber = taxNumberDigits(QStringLiteral("123 456 78901"));
        c.note = QStringLiteral("satır 1\nsatır 2");
        QVERIFY(cards().store(c));
        // store assigns firma_ind to a new card.
        QVERIFY(c.firma_ind > 0);
        stored(QStringLiteral("A1"), QStringLiteral("Ahmet Yapı"));

        const auto list = cards().list();
        QVERIFY(list);
        QCOMPARE(list->size(), 2);
        // Z1 was stored before A1 and comes first, so list follows insert order. The whole card
        // compares equal, so every field survives a round trip.
        QCOMPARE(list->at(0), c); // the table's own order, not the code's
        QCOMPARE(list->at(1).code, QStringLiteral("A1"));
        QCOMPARE(list->at(0).phone, QStringLiteral("(216) 123 45 67"));
        QCOMPARE(list->at(0).taxNumber, QStringLiteral("12345678901"));

        // Changing a stored card rewrites the same row.
        c.name = QStringLiteral("Zeki Boya");
        // A card that already has a firma_ind is updated in place: the count stays 2.
        QVERIFY(cards().store(c));
        QCOMPARE(cardCount(), 2);
        QCOMPARE(cards().find(c.firma_ind)->value().name, QStringLiteral("Zeki Boya"));
    }

    void codeRules_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("editExisting"); // change the stored "AHMET" card instead
        QTest::addColumn<QString>("message");   // empty: stored
        QTest::newRow("the card itself saved again") << "AHMET" << true << "";
        QTest::newRow("same code on a new card")
            << "AHMET" << false << SupplierCards::duplicateCodeMessage("AHMET");
        QTest::newRow("same code in other Turkish case")
            << "ahmet" << false << SupplierCards::duplicateCodeMessage("ahmet");
        // The stored code is "İŞ", so codes are compared under Turkish case rules, where İ lowers
        // to i. Dotless ı is a different letter.
        QTest::newRow("dotted capital İ matches i")
            << "iŞ" << false << SupplierCards::duplicateCodeMessage("iŞ");
        QTest::newRow("dotless ı is another code") << "ıŞ" << false << "";
        QTest::newRow("empty code") << "  " << false << SupplierCards::emptyCodeMessage();
        // 21 characters is refused, so the limit is 20.
        QTest::newRow("code of 21")
            << QString(21, QLatin1Char('K')) << false << SupplierCards::codeTooLongMessage();
        QTest::newRow("code of a stored card changed")
            << "AHMET2" << true << SupplierCards::codeChangeMessage();
        // "eski" collides with the two movements stored under "ESKİ", which has no card. The
        // message carries that count, 2.
        QTest::newRow("code of a deleted card with movements")
            << "eski" << false << SupplierCards::codeOfDeletedCardMessage("eski", 2);
    }
    void codeRules()
    {
        QFETCH(QString, code);
        QFETCH(bool, editExisting);
        QFETCH(QString, message);
        // Every row starts from the same state: the cards AHMET and İŞ, plus two ESKİ movements
        // without a card.
        SupplierCard ahmet = stored(QStringLiteral("AHMET"), QStringLiteral("Ahmet Yapı"));
        stored(QStringLiteral("İŞ"), QStringLiteral("İş Makine"));
        addMovement(QStringLiteral("ESKİ"), QStringLiteral("Eski Firma"), 10);
        addMovement(QStringLiteral("ESKİ"), QStringLiteral("Eski Firma"), 20);
        const int before = cardCount();

        SupplierCard card = editExisting ? ahmet : SupplierCard{};
        card.code = code;
        card.name = QStringLiteral("Yeni Ad");
        // checkCode and store must give the same message for the same card.
        const Result checked = cards().checkCode(card);
        const Result r = cards().store(card);
        QCOMPARE(checked.message(), message);
        QCOMPARE(r.message(), message);
        QCOMPARE(bool(r), message.isEmpty());
        // The card count grows only when a new card is stored successfully.
        QCOMPARE(cardCount(), before + (r && !editExisting ? 1 : 0));
        // AHMET's code never changes. Its name changes only when editing it succeeded.
        const auto first = cards().find(ahmet.firma_ind);
        QCOMPARE(first->value().code, QStringLiteral("AHMET"));
        QCOMPARE(first->value().name,
                 r && editExisting ? QStringLiteral("Yeni Ad") : QStringLiteral("Ahmet Yapı"));
    }

    void deleteKeepsMovementsUnderCopiedName()
    {
        const SupplierCard card = stored(QStringLiteral("B7"), QStringLiteral("Beton A.Ş."));
        stored(QStringLiteral("C1"), QStringLiteral("Cam Ltd."));
        addMovement(QStringLiteral("B7"), QStringLiteral("Beton Eski Ad"), 100);
        addMovement(QStringLiteral("b7"), QStringLiteral("Beton A.Ş."), 50);
        addMovement(QStringLiteral("C1"), QStringLiteral("Cam Ltd."), 5);

        // The movement under "b7" counts too, so movement codes match regardless of case: 2, not
        // 1.
        QCOMPARE(cards().movementCount(card.code).value(), 2);
        QVERIFY(SupplierCards::deleteQuestion(2).contains(QStringLiteral(" 2 cari hareket")));
        QVERIFY(SupplierCards::deleteQuestion(2).endsWith(
            QStringLiteral("Firma cari kart silinecektir. Devam edilsin mi?")));
        QCOMPARE(SupplierCards::deleteQuestion(0),
                 QStringLiteral("Firma cari kart silinecektir. Devam edilsin mi?"));

        // Removing the card leaves all three movements, and each keeps the name it was stored with
        // ("Beton Eski Ad" is not rewritten).
        QVERIFY(cards().remove(card.firma_ind));
        QCOMPARE(cardCount(), 1);
        const auto rows = test::readRows(db(), QStringLiteral("SELECT cari_kodu, cari_hesap_adi "
                                                              "FROM kasa.carihareket ORDER BY "
                                                              "chid"));
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows.at(0).at(1).toString(), QStringLiteral("Beton Eski Ad"));
        QCOMPARE(rows.at(1).at(1).toString(), QStringLiteral("Beton A.Ş."));

        // The code stays taken by those movements.
        SupplierCard again;
        again.code = QStringLiteral("B7");
        again.name = QStringLiteral("Başka Firma");
        QCOMPARE(cards().store(again).message(), SupplierCards::codeOfDeletedCardMessage("B7", 2));
        QCOMPARE(cardCount(), 1);
    }

    void search_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("searched");
        QTest::addColumn<int>("found"); // -1: none
        // 0 AHMET YAPI/K1, 1 Işık Cam/K2, 2 Ahmet Boya/K3, 3 İnci Ltd/K4
        QTest::newRow("lower text finds capitals") << -1 << "ahmet" << 0;
        // The search starts after the current card. It wraps to the start and reaches the current
        // card last.
        QTest::newRow("starts after the current card") << 0 << "ahmet" << 2;
        QTest::newRow("wraps to the first card") << 2 << "ahmet" << 0;
        QTest::newRow("the current card is found last") << 1 << "ışık" << 1;
        // Lowering "AHMET YAPI" with Turkish rules gives "yapı", so "yapi" finds nothing.
        QTest::newRow("capital I lowers to dotless ı") << -1 << "yapi" << -1;
        QTest::newRow("capital İ lowers to i") << -1 << "inci" << 3;
        QTest::newRow("searched text lowered too") << 3 << "IŞIK" << 1;
        QTest::newRow("the code is searched") << 0 << "k3" << 2;
        // Each card is searched as its name, a blank, then its code, so "yapı k1" matches across
        // the two.
        QTest::newRow("name and code joined by a blank") << -1 << "yapı k1" << 0;
        QTest::newRow("surrounding blanks trimmed") << -1 << "  cam " << 1;
        QTest::newRow("nothing matches") << 1 << "demir" << -1;
    }
    void search()
    {
        QFETCH(int, current);
        QFETCH(QString, searched);
        QFETCH(int, found);
        QList<SupplierCard> list;
        for (const auto &[code, name] :
             {std::pair{"K1", "AHMET YAPI"}, std::pair{"K2", "Işık Cam"},
              std::pair{"K3", "Ahmet Boya"}, std::pair{"K4", "İnci Ltd"}}) {
            SupplierCard card;
            card.code = QString::fromUtf8(code);
            card.name = QString::fromUtf8(name);
            list.append(card);
        }
        const std::optional<int> index = findNextCard(list, current, searched);
        QCOMPARE(index.value_or(-1), found);
        // An empty list gives no index.
        QVERIFY(!findNextCard({}, -1, searched));
    }

    void storedForms_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("taxNumber");
        // The phone mask is "(ddd) ddd dd dd" and takes up to 10 digits. The tax number keeps up
        // to 11 digits.
        QTest::newRow("ten digits") << "5321234567"
                                    << "(532) 123 45 67"
                                    << "5321234567";
        QTest::newRow("typed with the mask") << "(532) 123 45 67"
                                             << "(532) 123 45 67"
                                             << "5321234567";
        // Missing digits stay blank: 5 digits fill "(216) 12", and the rest of the 15-character
        // mask is blanks.
        QTest::newRow("short number leaves blanks") << "21612"
                                                    << "(216) 12       "
                                                    << "21612";
        // An empty mask gives an empty string for both.
        QTest::newRow("nothing typed") << "(   )         "
                                       << ""
                                       << "";
        // 12 digits: the phone keeps the first 10 and the tax number the first 11.
        QTest::newRow("extra digits dropped") << "123456789012"
                                              << "(123) 456 78 90"
                                              << "12345678901";
    }
    void storedForms()
    {
        QFETCH(QString, typed);
        QFETCH(QString, phone);
        QFETCH(QString, taxNumber);
        QCOMPARE(phoneMaskText(typed), phone);
        QCOMPARE(taxNumberDigits(typed), taxNumber);
    }
};

QTEST_GUILESS_MAIN(SupplierCardsTest)
#include "tst_suppliercards.moc"
