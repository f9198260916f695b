/*
 * Checks the flat record rules that need no database, using table-driven QtTest rows for each
 * input. Identity numbers give a check result and warning texts. Typed letters are capitalized at
 * word starts, including the Turkish letters. applyBeforeStoreRules trims names and copies owner
 * and resident fields between each other. A photo file is accepted only up to a size limit, and
 * the grid column layout is written to and read back from an ini file. The tests share no state;
 * each builds its own record or temporary directory.
 */
#include "flats/FlatGridLayout.h"
#include "flats/FlatPhoto.h"
#include "flats/FlatRecord.h"
#include "flats/IdentityNumber.h"
#include "flats/TurkishCapitals.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace dalvira;

// The flat record's rules that need no database: identity check, capitals while typing, the
// before-store copies, the photo limit and the column layout file.
class FlatRecordRulesTest : public QObject
{
    Q_OBJECT

private slots:
    void identityNumber_data();
    void identityNumber();
    void identityWarnings();
    void capitals_data();
    void capitals();
    void beforeStoreCopies();
    void residentKeepsOwnData();
    void duesParametersAreNotWiped();
    void photoLimit_data();
    void photoLimit();
    void layoutRoundTrip();
    void layoutMissingKeysFallBack();
    void columnKinds_data();
    void columnKinds();
};

void FlatRecordRulesTest::identityNumber_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("check");
    // Both valid rows pass both digit rules; changing only the last digit breaks the rule that the
    // final digit must match the sum of the first ten.
    QTest::newRow("valid") << "10000000146" << int(IdentityCheck::Valid);
    QTest::newRow("another valid") << "12345678950" << int(IdentityCheck::Valid);
    QTest::newRow("last digit changed") << "10000000147" << int(IdentityCheck::Wrong);
    // The sum of the first ten digits includes d10, so this fails the first rule already.
    QTest::newRow("tenth digit changed") << "10000000156" << int(IdentityCheck::Wrong);
    // Here the first ten digits still sum to the last one, so only the other rule can reject the
    // number.
    QTest::newRow("second rule only") << "10000000236" << int(IdentityCheck::Wrong);
    QTest::newRow("letter inside") << "1000000014a" << int(IdentityCheck::Wrong);
    // Input that is empty, too short or all zeros is reported as NotChecked rather than Wrong, so
    // it draws no warning.
    QTest::newRow("empty") << "" << int(IdentityCheck::NotChecked);
    QTest::newRow("ten digits") << "1000000014" << int(IdentityCheck::NotChecked);
    QTest::newRow("all zeros") << "00000000000" << int(IdentityCheck::NotChecked);
}

void FlatRecordRulesTest::identityNumber()
{
    QFETCH(QString, number);
    QFETCH(int, check);
    QCOMPARE(int(checkIdentityNumber(number)), check);
}

void FlatRecordRulesTest::identityWarnings()
{
    // The owner's number is checked first and the resident's second; a valid pair gives an empty
    // list and an empty resident number adds nothing.
    QCOMPARE(TCNoKontrol(QStringLiteral("10000000146"), QStringLiteral("10000000146")),
             QStringList());
    // An invalid owner number with an empty resident number gives only the owner warning.
    QCOMPARE(TCNoKontrol(QStringLiteral("10000000147"), QString()),
             QStringList{QStringLiteral("Daire Sahibi TC Kimlik Numarası Hatalıdır.")});
    // Two invalid numbers give two warnings in owner-then-resident order.
    QCOMPARE(TCNoKontrol(QStringLiteral("10000000147"), QStringLiteral("10000000156")),
             (QStringList{QStringLiteral("Daire Sahibi TC Kimlik Numarası Hatalıdır."),
                          QStringLiteral("Dairede Oturan TC Kimlik Numarası Hatalıdır.")}));
}

void FlatRecordRulesTest::capitals_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("inserted");
    // Each row gives the text already in the field, the cursor position, the typed character and
    // the expected inserted text; the character before the cursor decides whether to capitalize.
    QTest::newRow("i at start") << "" << 0 << "i"
                                << "İ";
    QTest::newRow("dotless i") << "" << 0 << "ı"
                               << "I";
    QTest::newRow("after blank") << "Ali " << 4 << "ş"
                                 << "Ş";
    QTest::newRow("ç") << "" << 0 << "ç"
                       << "Ç";
    QTest::newRow("ğ") << "x " << 2 << "ğ"
                       << "Ğ";
    QTest::newRow("ö") << "" << 0 << "ö"
                       << "Ö";
    QTest::newRow("ü") << "" << 0 << "ü"
                       << "Ü";
    QTest::newRow("ascii") << "" << 0 << "z"
                           << "Z";
    // The cursor follows "l", not a blank, so the letter stays lower-case.
    QTest::newRow("inside a word stays") << "Al" << 2 << "i"
                                         << "i";
    QTest::newRow("digit") << "" << 0 << "5"
                           << "5";
    // A letter outside the Turkish and ASCII sets is passed through unchanged even at a word
    // start.
    QTest::newRow("other letter") << "" << 0 << "ä"
                                  << "ä";
    // Only the character before the cursor counts: position 4 follows the blank in "Ali Veli", so
    // k becomes K even with text after it.
    QTest::newRow("in the middle after blank") << "Ali Veli" << 4 << "k"
                                               << "K";
}

void FlatRecordRulesTest::capitals()
{
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(QString, typed);
    QFETCH(QString, inserted);
    QCOMPARE(capitalizedInput(text, cursor, typed), inserted);
}

void FlatRecordRulesTest::beforeStoreCopies()
{
    FlatRecord flat;
    flat.set("adi", QStringLiteral("  Şule "));
    flat.set("soyadi", QStringLiteral(" Işık"));
    flat.set("dairesi", QStringLiteral(" 4 "));
    flat.set("baba_adi", QStringLiteral(" Can "));
    flat.set("anne_adi", QStringLiteral(" Gül "));
    flat.set("tc_kimlik", QStringLiteral("10000000146"));
    flat.set("tel1", QStringLiteral("(212) 555 11 22"));
    flat.set("ceptel", QStringLiteral("(532) 111 22 33"));
    flat.set("ceptel2", QStringLiteral("(533) 111 22 33"));
    flat.set("giris_tarihi", QDate(2020, 5, 1));
    flat.set("fax", QStringLiteral("(212) 555 11 23"));
    flat.set("email", QStringLiteral("sule@example.com"));
    // The resident's name is blank and its surname is null, so the resident is treated as empty
    // and takes the owner's details.
    flat.set("oturan_adi", QStringLiteral("  "));
    flat.set("oturan_soyadi", QVariant());
    // Resident dues values are set here with different owner values, to show the resident side
    // overwrites the owner's: 10 replaces 5, 120 replaces 100, 250 replaces 200.
    flat.set("aidat2indirim", 10.0);
    flat.set("bos_number2", 120.0);
    flat.set("bos_number4", 250.0);
    flat.set("aidat1indirim", 5.0);
    flat.set("bos_number1", 100.0);
    flat.set("bos_number3", 200.0);
    applyBeforeStoreRules(flat);

    // Owner name fields lose leading and trailing blanks; dairesi is trimmed here too.
    QCOMPARE(flat.text("adi"), QStringLiteral("Şule"));
    QCOMPARE(flat.text("soyadi"), QStringLiteral("Işık"));
    QCOMPARE(flat.text("dairesi"), QStringLiteral("4"));
    QCOMPARE(flat.text("baba_adi"), QStringLiteral("Can"));
    QCOMPARE(flat.text("anne_adi"), QStringLiteral("Gül"));
    QCOMPARE(flat.text("oturan_adi"), QStringLiteral("Şule"));
    QCOMPARE(flat.text("oturan_soyadi"), QStringLiteral("Işık"));
    QCOMPARE(flat.text("oturan_tc_kimlik"), QStringLiteral("10000000146"));
    // Owner phones map onto resident fields with other names: ceptel to oturan_cep1, ceptel2 to
    // oturan_cep2, email to oturan_mail.
    QCOMPARE(flat.text("oturan_tel1"), QStringLiteral("(212) 555 11 22"));
    QCOMPARE(flat.text("oturan_cep1"), QStringLiteral("(532) 111 22 33"));
    QCOMPARE(flat.text("oturan_cep2"), QStringLiteral("(533) 111 22 33"));
    QCOMPARE(flat.value("oturan_giris_tarihi").toDate(), QDate(2020, 5, 1));
    QCOMPARE(flat.text("oturan_fax"), QStringLiteral("(212) 555 11 23"));
    QCOMPARE(flat.text("oturan_mail"), QStringLiteral("sule@example.com"));
    QVERIFY(flat.value("oturan_email").isNull()); // the resident's own e-mail is not touched
    // Dues parameters go the other way: resident to owner.
    QCOMPARE(flat.value("aidat1indirim").toDouble(), 10.0);
    QCOMPARE(flat.value("bos_number1").toDouble(), 120.0);
    QCOMPARE(flat.value("bos_number3").toDouble(), 250.0);
    QCOMPARE(flat.value("aidat2indirim").toDouble(), 10.0);
}

void FlatRecordRulesTest::residentKeepsOwnData()
{
    // The resident has a surname of its own, so no owner field is copied into the resident
    // columns.
    FlatRecord flat;
    flat.set("adi", QStringLiteral("Ali"));
    flat.set("tel1", QStringLiteral("(212) 555 11 22"));
    flat.set("oturan_soyadi", QStringLiteral("Kiracı"));
    flat.set("bos_number2", 80.0);
    // With a separate resident, the resident's dues value 80 is not copied over the owner's 100.
    flat.set("bos_number1", 100.0);
    applyBeforeStoreRules(flat);
    QVERIFY(flat.value("oturan_adi").isNull());
    QVERIFY(flat.value("oturan_tel1").isNull());
    QCOMPARE(flat.value("bos_number1").toDouble(), 100.0);
}

void FlatRecordRulesTest::duesParametersAreNotWiped()
{
    // Typed in the owner's column only: kept, and the resident (the owner himself) gets it.
    FlatRecord flat;
    flat.set("adi", QStringLiteral("Ali"));
    flat.set("bos_number1", 120.0);
    // A null or zero resident value does not overwrite the owner's; the owner's 120 and 15 are
    // instead copied down to the resident side.
    flat.set("bos_number2", QVariant());
    flat.set("aidat1indirim", 15.0);
    flat.set("aidat2indirim", 0.0);
    applyBeforeStoreRules(flat);
    QCOMPARE(flat.value("bos_number1").toDouble(), 120.0);
    QCOMPARE(flat.value("bos_number2").toDouble(), 120.0);
    QCOMPARE(flat.value("aidat1indirim").toDouble(), 15.0);
    QCOMPARE(flat.value("aidat2indirim").toDouble(), 15.0);
    // When both sides are null the pair stays null instead of becoming zero.
    QVERIFY(flat.value("bos_number3").isNull());
}

void FlatRecordRulesTest::photoLimit_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("message");
    // The limit is 120 × 1024 = 122880 bytes inclusive. The message shows size/1024 with two
    // decimals and a decimal comma: 122881/1024 = 120.0009 prints as 120,00, and 154112/1024 =
    // 150.5 prints as 150,50.
    QTest::newRow("exactly 120 KB") << 122880 << QString();
    QTest::newRow("one byte more")
        << 122881 << "Resim Boyutu 120,00 KB 120 KB tan büyük resim yüklemesi yapamazsınız!";
    QTest::newRow("150 KB and a half")
        << 154112 << "Resim Boyutu 150,50 KB 120 KB tan büyük resim yüklemesi yapamazsınız!";
    QTest::newRow("small") << 10 << QString();
}

void FlatRecordRulesTest::photoLimit()
{
    QFETCH(int, size);
    QFETCH(QString, message);
    // Each row writes a file of the given size in its own temporary directory, removed when dir
    // goes out of scope.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("foto.jpg"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QByteArray data(size, 'x');
    data[0] = 'J';
    f.write(data);
    f.close();
    QByteArray bytes;
    const Result r = readPhotoFile(path, bytes);
    // An accepted file must come back byte for byte. A rejected one must leave the output buffer
    // empty and carry the exact message.
    QCOMPARE(r.ok(), message.isEmpty());
    if (message.isEmpty()) {
        QCOMPARE(bytes, data);
    } else {
        QCOMPARE(r.message(), message);
        QVERIFY(bytes.isEmpty());
    }
}

void FlatRecordRulesTest::layoutRoundTrip()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("OzlukAyar.ini"));
    // Defaults give the field list and fallback values. shown reorders them, widens two and hides
    // blok.
    const QList<GridColumnLayout> defaults{{QStringLiteral("sicil_kodu"), 0, 40, true},
                                           {QStringLiteral("blok"), 1, 50, true},
                                           {QStringLiteral("adsoyad"), 2, 150, true}};
    QList<GridColumnLayout> shown{{QStringLiteral("adsoyad"), 0, 200, true},
                                  {QStringLiteral("sicil_kodu"), 1, 45, true},
                                  {QStringLiteral("blok"), 2, 60, false}};
    QVERIFY(writeFlatGridLayout(path, shown).ok());

    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    // Keys are the field name plus one letter: a for the name, i for the position, w for the width
    // and v for visible written as True or False. For example adsoyad at position 0 gives
    // adsoyadi=0.
    QVERIFY(text.contains(QStringLiteral("[OzlukTablo]")));
    for (const char *line :
         {"bloka=blok", "bloki=2", "blokw=60", "blokv=False", "adsoyadi=0", "sicil_koduv=True"})
        QVERIFY2(text.contains(QLatin1String(line)), line);

    // Reading sorts the columns by their stored position, so the result matches the order of
    // shown, not of defaults.
    const QList<GridColumnLayout> read = readFlatGridLayout(path, defaults);
    QCOMPARE(read.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(read.at(i).field, shown.at(i).field);
        QCOMPARE(read.at(i).position, i);
        QCOMPARE(read.at(i).width, shown.at(i).width);
        QCOMPARE(read.at(i).visible, shown.at(i).visible);
    }
}

void FlatRecordRulesTest::layoutMissingKeysFallBack()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("OzlukAyar.ini"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // blok has no width and a width that is no number; the new column ceptel is not in the file.
    f.write("[OzlukTablo]\r\nsicil_kodui=1\r\nsicil_koduw=44\r\nsicil_koduv=False\r\n"
            "bloki=0\r\nblokw=abc\r\n");
    f.close();
    const QList<GridColumnLayout> defaults{{QStringLiteral("sicil_kodu"), 0, 40, true},
                                           {QStringLiteral("blok"), 1, 50, true},
                                           {QStringLiteral("ceptel"), 2, 90, true}};
    const QList<GridColumnLayout> read = readFlatGridLayout(path, defaults);
    QCOMPARE(read.size(), 3);
    // blok comes first from its stored position 0. Its unreadable width falls back to the default
    // 50 and its missing visibility to true.
    QCOMPARE(read.at(0).field, QStringLiteral("blok"));
    QCOMPARE(read.at(0).width, 50);
    QVERIFY(read.at(0).visible);
    QCOMPARE(read.at(1).field, QStringLiteral("sicil_kodu"));
    QCOMPARE(read.at(1).width, 44);
    QVERIFY(!read.at(1).visible);
    // A column that is in the defaults but not in the file is appended after the stored ones with
    // its default width.
    QCOMPARE(read.at(2).field, QStringLiteral("ceptel"));
    QCOMPARE(read.at(2).width, 90);

    // No file at all: the defaults.
    const QList<GridColumnLayout> none =
        readFlatGridLayout(dir.filePath(QStringLiteral("yok.ini")), defaults);
    QCOMPARE(none.size(), 3);
    QCOMPARE(none.at(0).field, QStringLiteral("sicil_kodu"));
}

void FlatRecordRulesTest::columnKinds_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("clearsInvalidDate");
    using K = FlatColumnKind;
    // Both the owner's and the resident's dues columns are amounts.
    QTest::newRow("owner's discount") << "aidat1indirim" << int(K::Amount) << false;
    QTest::newRow("resident's fixed dues") << "bos_number4" << int(K::Amount) << false;
    // Only the resident's birth date is cleared when invalid; the owner's entry date is a date
    // that is kept as typed.
    QTest::newRow("owner's entry date") << "giris_tarihi" << int(K::Date) << false;
    QTest::newRow("resident's birth date") << "oturan_dogumtarihi" << int(K::Date) << true;
    QTest::newRow("flat number") << "sicil_kodu" << int(K::Number) << false;
    QTest::newRow("children") << "oturan_cocuk_sayisi" << int(K::Number) << false;
    QTest::newRow("former owner's photo") << "eski_sahibi_foto" << int(K::Picture) << false;
    // Digits that are no numbers: an identity number keeps its leading zero, the owner's
    // birth date its mask.
    QTest::newRow("identity number") << "tc_kimlik" << int(K::Text) << false;
    QTest::newRow("owner's birth date") << "bos_text2" << int(K::Text) << false;
    QTest::newRow("name") << "adi" << int(K::Text) << false;
}

void FlatRecordRulesTest::columnKinds()
{
    QFETCH(QString, column);
    QFETCH(int, kind);
    QFETCH(bool, clearsInvalidDate);
    QCOMPARE(int(flatColumnKind(column)), kind);
    QCOMPARE(flatDateClearsWhenInvalid(column), clearsInvalidDate);
}

QTEST_GUILESS_MAIN(FlatRecordRulesTest)
#include "tst_flatrecordrules.moc"
