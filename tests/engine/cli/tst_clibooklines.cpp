/*
 * Runs the built dalvira-cli program's book-lines command against a flat test site and checks its
 * CSV output for January 2025, the text of a PDF it writes, and how it refuses bad command lines.
 * initTestCase checks that the program exists, creates the site and inserts seven income rows from
 * December 2024 to February 2025. Every slot goes through cli(), which puts the folder, the site
 * and the command word before its own arguments. The December rows set the carried total (NAKLİ
 * YEKÜN), so the seeded dates, amounts and payment methods decide every expected number.
 */
#include "../flats/FlatTestSite.h"
#include "TestSupport.h"
#include "storage/Sql.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace dalvira;

class CliBookLinesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void csv_data();
    void csv();
    void pdf();
    void errors_data();
    void errors();

private:
    test::CliRun cli(const QStringList &args) const;
    std::unique_ptr<test::FlatTestSite> m_site;
};

void CliBookLinesTest::initTestCase()
{
    // Stops with a hint when the program has not been built, instead of letting every slot fail on
    // a missing executable.
    QVERIFY2(QFileInfo(test::builtProgramFolder() + QStringLiteral("/dalvira-cli")).isExecutable(),
             "build the dalvira-cli target first");
    m_site = std::make_unique<test::FlatTestSite>();
    QVERIFY(m_site->ready());
    // Each row uses the same date for the transaction and the invoice, and invoice number "7".
    // Passing QVariant() as the type stores NULL.
    const auto add = [&](const char *date, double amount, const QVariant &type, const char *method,
                         const char *description) {
        insert(m_site->db(), QStringLiteral("isletgelir"),
               {{"islem_tarihi", QLatin1String(date)},
                {"faturatarihi", QLatin1String(date)},
                {"faturano", QStringLiteral("7")},
                {"toplamtutar", amount},
                {"geliradi", type},
                {"islemturu", QLatin1String(method)},
                {"aciklama", QString::fromUtf8(description)}});
    };
    // Before January: 100,00 Kasa and 25,00 Banka without a type; a transfer is not counted.
    add("2024-12-30", 100, QStringLiteral("Aidat"), "Kasa", "Aralık");
    // 25,00 by Banka with a NULL type still counts toward the carried total.
    add("2024-12-31", 25, QVariant(), "Banka", "Faiz geliri");
    // The 500,00 Virman transfer is left out of every carried total below.
    add("2024-12-31", 500, QStringLiteral("Virman"), "Kasa", "Aktarım");
    // The ';' in the description tests CSV quoting: the output wraps this field in double quotes.
    add("2025-01-05", 10, QStringLiteral("Aidat"), "Kasa", "Ocak; aidat");
    add("2025-01-06", 20, QVariant(), "Banka", "Kira");
    // This January Virman transfer is also missing from the expected rows.
    add("2025-01-07", 300, QStringLiteral("Virman"), "Banka", "Aktarım");
    // Falls after the period, so no expected output includes it.
    add("2025-02-01", 40, QStringLiteral("Aidat"), "Kasa", "Şubat");
}

void CliBookLinesTest::cleanupTestCase()
{
    // Destroys the site here, before QtTest tears down the test object.
    m_site.reset();
}

test::CliRun CliBookLinesTest::cli(const QStringList &args) const
{
    // The slot's arguments follow the command word.
    return test::runCli(QStringList{"--folder", m_site->folder(), "--site", "S1", "book-lines"} +
                        args);
}

void CliBookLinesTest::csv_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("lines");
    const QString head = QStringLiteral("Sıra No;Belge Tar.;Belge No;Kayıt Tar.;Açıklama;Ödeme "
                                        "Şekli;Gelir Türü;Belge Tutarı;Kayıt No;Adı ve "
                                        "Soyadı;Blok;Daire;Daire Sahibi");
    // Carried total: 100,00 Kasa + 25,00 Banka = 125,00, with the 500,00 Virman left out. The
    // period adds 10,00 + 20,00, so TOPLAM TUTARLAR = 125,00 + 30,00 = 155,00. The untyped Kira
    // row has an empty type column.
    QTest::newRow("every method")
        << QStringList{}
        << QStringList{head, ";;;31.12.2024;;;NAKLİ YEKÜN;125,00;;;;;",
                       "1;05.01.2025;7;05.01.2025;\"Ocak; aidat\";Kasa;Aidat;10,00;;;;;",
                       "2;06.01.2025;7;06.01.2025;Kira;Banka;;20,00;;;;;",
                       ";;;;TOPLAM TUTARLAR;;;155,00;;;;;"};
    // With --yearly-carry the carry starts again at the new year, so NAKLİ YEKÜN is 0,00 and the
    // total is just the 10,00 January Kasa row.
    QTest::newRow("carried within the year")
        << QStringList{"--yearly-carry", "--method", "Kasa"}
        << QStringList{head, ";;;31.12.2024;;;NAKLİ YEKÜN;0,00;;;;;",
                       "1;05.01.2025;7;05.01.2025;\"Ocak; aidat\";Kasa;Aidat;10,00;;;;;",
                       ";;;;TOPLAM TUTARLAR;;;10,00;;;;;"};
    // Only Kasa rows count: a carried 100,00 plus the 10,00 January row gives 110,00.
    QTest::newRow("one method")
        << QStringList{"--method", "Kasa"}
        << QStringList{head, ";;;31.12.2024;;;NAKLİ YEKÜN;100,00;;;;;",
                       "1;05.01.2025;7;05.01.2025;\"Ocak; aidat\";Kasa;Aidat;10,00;;;;;",
                       ";;;;TOPLAM TUTARLAR;;;110,00;;;;;"};
}

void CliBookLinesTest::csv()
{
    QFETCH(QStringList, options);
    QFETCH(QStringList, lines);
    const test::CliRun run =
        cli(QStringList{"--side", "gelir", "--from", "01.01.2025", "--to", "31.01.2025"} + options);
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    // SkipEmptyParts drops the empty piece after the final newline, so the output must match the
    // expected lines exactly.
    QCOMPARE(run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts), lines);
}

void CliBookLinesTest::pdf()
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("gelir.pdf"));
    // This is the Kasa-only selection with the genis layout, so the PDF's GENEL TOPLAM should read
    // 110,00, as in the "one method" CSV row.
    const test::CliRun run = cli({"--side", "gelir", "--from", "01.01.2025", "--to", "31.01.2025",
                                  "--method", "Kasa", "--layout", "genis", "--out", path});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QProcess p;
    p.start(tool, {"-layout", path, "-"});
    QVERIFY(p.waitForFinished(60000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    for (const char *expected :
         {"Deneme Sitesi", "01.01.2025 - 31.01.2025 TARİHLERİ ARASI GELİRLER (Kasa)", "GELİR TÜRÜ",
          "AÇIKLAMA", "NAKLİ YEKÜN", "SAYFA TOPLAMI", "SAYFA NAKLİ YEKÜNÜ", "GENEL TOPLAM",
          "110,00", "Sayfa 1 / 1"})
        QVERIFY2(text.contains(QString::fromUtf8(expected)), qPrintable(text));
}

void CliBookLinesTest::errors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    // A valid period added to most rows, so that each case fails only on the option it is testing.
    const QStringList period = {"--from", "01.01.2025", "--to", "31.01.2025"};
    QTest::newRow("no side") << period << "--side gelir ya da --side gider";
    QTest::newRow("unknown side") << QStringList{"--side", "kasa"} + period
                                  << "--side gelir ya da --side gider";
    // --to is left out here.
    QTest::newRow("no end") << QStringList{"--side", "gider", "--from", "01.01.2025"}
                            << "--to seçeneği eksik";
    QTest::newRow("start after end")
        << QStringList{"--side", "gider", "--from", "01.02.2025", "--to", "31.01.2025"}
        << "--to tarihi --from tarihinden önce olamaz.";
    // An unknown --layout value is named in the message.
    QTest::newRow("unknown layout") << QStringList{"--side", "gider", "--layout", "dar"} + period
                                    << "Bilinmeyen liste düzeni: dar";
    // turlu2 is refused with --side gider, and the message is the same as for an unknown layout.
    QTest::newRow("owner layout of expenses")
        << QStringList{"--side", "gider", "--layout", "turlu2"} + period
        << "Bilinmeyen liste düzeni: turlu2";
    // 31.02.2024 is not a real date, so --start is refused with the value echoed back.
    QTest::newRow("bad book start")
        << QStringList{"--side", "gelir", "--start", "31.02.2024"} + period
        << "Tarih hatalı: --start 31.02.2024";
}

void CliBookLinesTest::errors()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    const test::CliRun run = cli(args);
    // Each of these refusals must exit with 2, print nothing on stdout, and name its message on
    // stderr.
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    QVERIFY(run.out.isEmpty());
}

QTEST_GUILESS_MAIN(CliBookLinesTest)
#include "tst_clibooklines.moc"
