// The documents of cash movements: adding, listing by movement, renaming and deleting, each in
// its own transaction; the 350 KB limit on picture files; the JPEG and printed forms.
#include "TestSiteStorage.h"
#include "cash/documents/CashDocuments.h"
#include "cash/documents/DocumentPicture.h"
#include "report/ReportRenderer.h"
#include "storage/Sql.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>
#include <stdexcept>

using namespace dalvira;

namespace {

// A small picture file's bytes in the given format.
QByteArray pictureBytes(const char *format, bool transparent = false, QSize size = {40, 20})
{
    // ARGB32 lets the transparent fill keep its alpha, which the PNG then carries.
    QImage image(size, QImage::Format_ARGB32);
    image.fill(transparent ? Qt::transparent : QColor(Qt::darkBlue));
    {
        // Scoped so that the painter ends before the image is saved below.
        QPainter painter(&image);
        // Paints the top-left quarter red, which for the default 40×20 image is x 0–19 and y 0–9.
        // Later tests look for red there and for the fill colour elsewhere.
        painter.fillRect(QRect(0, 0, size.width() / 2, size.height() / 2), Qt::red);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Every byte value, zeros included: what a blob must give back unchanged.
QByteArray everyByte()
{
    QByteArray bytes;
    // Three rounds of 0..255 give 768 bytes, with each value three times, including zero and 0xFF.
    for (int round = 0; round < 3; ++round)
        for (int b = 0; b < 256; ++b)
            bytes.append(char(b));
    return bytes;
}

} // namespace

// Tests CashDocuments and DocumentPicture on a fresh site for each test function. m_dir holds the
// files written by writeFile and lasts as long as the test object.
class CashDocumentsTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void addListRenameDelete();
    void documentsOfOneMovementOnly();
    void refusedWritesLeaveEverythingAsItWas();
    void pictureFileLimit_data();
    void pictureFileLimit();
    void unreadableOrNotAPicture();
    void jpegForms();
    void jpegFileName_data();
    void jpegFileName();
    void printReportFitsThePage_data();
    void printReportFitsThePage();

private:
    qint64 addMovement(const QString &description);
    int documentCount() const
    {
        // Counts the document rows of every movement, so a refused or rolled-back write can be
        // shown to leave the count unchanged.
        return scalar(m_site->ana(), QStringLiteral("SELECT COUNT(*) FROM kasa.resimnakit"))
            .toInt();
    }
    QString writeFile(const QString &name, const QByteArray &bytes);

    std::unique_ptr<test::TestSiteStorage> m_site;
    QTemporaryDir m_dir;
};

void CashDocumentsTest::init()
{
    m_site = std::make_unique<test::TestSiteStorage>();
    const QString failed = m_site->open();
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
}

void CashDocumentsTest::cleanup()
{
    m_site.reset();
}

qint64 CashDocumentsTest::addMovement(const QString &description)
{
    // Inserts a cash movement with a fixed date and a debit of 150 TL. The returned key is the
    // movement id that documents refer to.
    return insert(m_site->ana(), QStringLiteral("kasa.nakit"),
                  {{QStringLiteral("islem_tarihi"), QDate(2024, 3, 10)},
                   {QStringLiteral("borc_tutar"), 150.0},
                   {QStringLiteral("doviz_cinsi"), QStringLiteral("TL")},
                   {QStringLiteral("aciklama"), description}});
}

QString CashDocumentsTest::writeFile(const QString &name, const QByteArray &bytes)
{
    // Returns an empty path if the file cannot be opened or is written short, and callers check
    // for that before use.
    const QString path = m_dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return {};
    return path;
}

// Takes one document through save, list, load, rename, a second save and remove, checking the
// stored state after each step.
void CashDocumentsTest::addListRenameDelete()
{
    const qint64 nid = addMovement(QStringLiteral("Elektrik"));
    CashDocuments documents(m_site->ana());

    // An apostrophe in the name and a blob holding every byte value test quoting and byte-exact
    // storage.
    CashDocument invoice{0, nid, QStringLiteral("Fatura Ali'nin"), everyByte(), 0};
    QVERIFY(documents.save(invoice));
    // save of a document with id 0 inserts it and writes the new key back into it.
    QVERIFY(invoice.id > 0);
    CashDocument receipt{0, nid, QStringLiteral("Dekont"), pictureBytes("PNG"), 0};
    QVERIFY(documents.save(receipt));

    const ResultOf<QList<CashDocumentEntry>> listed = documents.list(nid);
    QVERIFY(listed);
    QCOMPARE(listed->size(), 2);
    // list returns entries in the order they were saved.
    QCOMPARE(listed->at(0).id, invoice.id);
    QCOMPARE(listed->at(0).name, QStringLiteral("Fatura Ali'nin"));
    QCOMPARE(listed->at(1).name, QStringLiteral("Dekont"));

    // The blob comes back byte for byte.
    ResultOf<std::optional<CashDocument>> loaded = documents.load(invoice.id);
    QVERIFY(loaded && loaded->has_value());
    QCOMPARE((*loaded)->picture, everyByte());
    QCOMPARE((*loaded)->movement, nid);

    // Rename keeps the picture; saving a stored document rewrites name and picture.
    QVERIFY(documents.rename(invoice.id, QStringLiteral("Şubat Faturası")));
    loaded = documents.load(invoice.id);
    QCOMPARE((*loaded)->name, QStringLiteral("Şubat Faturası"));
    QCOMPARE((*loaded)->picture, everyByte());
    // A loaded document carries its id, so saving it updates the row. The cleared picture is then
    // stored as an empty blob, and the count stays at 2.
    invoice = **loaded;
    invoice.picture.clear();
    QVERIFY(documents.save(invoice));
    loaded = documents.load(invoice.id);
    QVERIFY((*loaded)->picture.isEmpty());
    QCOMPARE(documentCount(), 2);

    QVERIFY(documents.remove(invoice.id));
    loaded = documents.load(invoice.id);
    // load of a removed id succeeds and holds an empty optional, rather than returning an error.
    QVERIFY(loaded && !loaded->has_value());
    QCOMPARE(documents.list(nid)->size(), 1);
    QCOMPARE(documents.list(nid)->first().id, receipt.id);
}

void CashDocumentsTest::documentsOfOneMovementOnly()
{
    const qint64 first = addMovement(QStringLiteral("Birinci"));
    const qint64 second = addMovement(QStringLiteral("İkinci"));
    const qint64 empty = addMovement(QStringLiteral("Evraksız"));
    CashDocuments documents(m_site->ana());
    // Saves alternate between the two movements, so the check shows that list filters by movement
    // rather than returning rows that sit together in entry order.
    for (const auto &[nid, name] : {std::pair{first, "A1"}, std::pair{second, "B1"},
                                    std::pair{first, "A2"}, std::pair{second, "B2"}}) {
        CashDocument d{0, nid, QString::fromUtf8(name), pictureBytes("PNG"), 0};
        QVERIFY(documents.save(d));
    }
    const auto names = [&](qint64 nid) {
        QStringList list;
        const QList<CashDocumentEntry> entries = documents.list(nid).value();
        for (const CashDocumentEntry &e : entries)
            list << e.name;
        return list;
    };
    QCOMPARE(names(first), (QStringList{QStringLiteral("A1"), QStringLiteral("A2")}));
    QCOMPARE(names(second), (QStringList{QStringLiteral("B1"), QStringLiteral("B2")}));
    QVERIFY(names(empty).isEmpty());
}

// Every refused or failed write must leave the document table exactly as it was.
void CashDocumentsTest::refusedWritesLeaveEverythingAsItWas()
{
    const qint64 nid = addMovement(QStringLiteral("Su"));
    CashDocuments documents(m_site->ana());
    CashDocument stored{0, nid, QStringLiteral("Makbuz"), pictureBytes("PNG"), 0};
    QVERIFY(documents.save(stored));

    // A document for a movement that is gone is not added.
    CashDocument orphan{0, nid + 100, QStringLiteral("Yetim"), pictureBytes("PNG"), 0};
    Result r = documents.save(orphan);
    QCOMPARE(r.message(), CashDocuments::noMovementMessage());
    QCOMPARE(orphan.id, qint64(0));

    // A name longer than the column's 30 letters.
    CashDocument longName{0, nid, QString(31, QLatin1Char('x')), {}, 0};
    QCOMPARE(documents.save(longName).message(), CashDocuments::nameTooLongMessage());
    QCOMPARE(documents.rename(stored.id, QString(31, QLatin1Char('x'))).message(),
             CashDocuments::nameTooLongMessage());

    // A document deleted meanwhile is not written back.
    CashDocument gone{stored.id + 100, nid, QStringLiteral("Yok"), {}, 0};
    QCOMPARE(documents.save(gone).message(), CashDocuments::notFoundMessage());
    QCOMPARE(documents.rename(stored.id + 100, QStringLiteral("Yok")).message(),
             CashDocuments::notFoundMessage());
    // None of the refused calls above wrote a row.
    QCOMPARE(documentCount(), 1);

    // A failure after the row is written rolls every write back.
    documents.afterWrite = [] { throw std::runtime_error("disk full"); };
    CashDocument added{0, nid, QStringLiteral("Yeni"), pictureBytes("PNG"), 0};
    // The insert is undone, so the document's id stays at 0.
    QVERIFY(!documents.save(added));
    QCOMPARE(added.id, qint64(0));
    CashDocument changed = stored;
    changed.name = QStringLiteral("Değişti");
    changed.picture.clear();
    QVERIFY(!documents.save(changed));
    QVERIFY(!documents.rename(stored.id, QStringLiteral("Değişti")));
    QVERIFY(!documents.remove(stored.id));
    // Cleared so that load and the count below run without the throwing hook.
    documents.afterWrite = {};
    QCOMPARE(documentCount(), 1);
    // The stored document keeps its name and picture after the failed update, rename and remove.
    const std::optional<CashDocument> kept = documents.load(stored.id).value();
    QVERIFY(kept);
    QCOMPARE(kept->name, QStringLiteral("Makbuz"));
    QCOMPARE(kept->picture, stored.picture);
}

void CashDocumentsTest::pictureFileLimit_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("message");
    // The message gives the size in KB with two decimals in Turkish form, using a comma for
    // decimals and a dot for thousands.
    const QString tail = QStringLiteral(" KB 350 KB tan büyük resim yüklemesi yapamazsınız!");
    QTest::newRow("small") << 0 << QString();
    // 350 × 1024 = 358400 bytes is still allowed. One byte more is refused and shown as 350,00,
    // since 358401 / 1024 rounds to 350,00.
    QTest::newRow("exactly 350 KB") << 358400 << QString();
    QTest::newRow("one byte more") << 358401 << QStringLiteral("Resim Boyutu 350,00") + tail;
    // 410112 = 400.5 × 1024, shown as 400,50.
    QTest::newRow("400 KB and a half") << 410112 << QStringLiteral("Resim Boyutu 400,50") + tail;
    // 1049088 = 1024.5 × 1024, shown as 1.024,50 with a dot for thousands.
    QTest::newRow("over a thousand KB")
        << 1049088 << QStringLiteral("Resim Boyutu 1.024,50") + tail;
}

void CashDocumentsTest::pictureFileLimit()
{
    QFETCH(int, size);
    QFETCH(QString, message);
    // A real picture, padded behind its end to the size wanted.
    QByteArray bytes = pictureBytes("PNG");
    // Size 0 keeps the unpadded picture. Every other size is larger than the picture and is
    // reached with zero bytes.
    if (size > 0)
        bytes.append(QByteArray(size - bytes.size(), '\0'));
    const QString path = writeFile(QStringLiteral("evrak.png"), bytes);
    QVERIFY(!path.isEmpty());

    const ResultOf<QByteArray> read = DocumentPicture::readFile(path);
    // An accepted file comes back unchanged, padding included.
    QCOMPARE(read.ok(), message.isEmpty());
    if (read)
        QCOMPARE(*read, bytes);
    else
        QCOMPARE(read.message(), message);
}

void CashDocumentsTest::unreadableOrNotAPicture()
{
    const QString missing = m_dir.filePath(QStringLiteral("yok.jpg"));
    ResultOf<QByteArray> read = DocumentPicture::readFile(missing);
    QVERIFY(!read);
    // A missing file gives the read message with its path, not notAPictureMessage.
    QCOMPARE(read.message(), QStringLiteral("Resim dosyası okunamadı: ") + missing);

    const QString text = writeFile(QStringLiteral("not.jpg"), "Bu bir resim değil");
    read = DocumentPicture::readFile(text);
    QVERIFY(!read);
    QCOMPARE(read.message(), DocumentPicture::notAPictureMessage(text));

    // A JPEG cut short still shows what it holds; one with no picture data at all does not.
    const QString empty = writeFile(QStringLiteral("bos.jpg"), QByteArray());
    QCOMPARE(DocumentPicture::readFile(empty).message(),
             DocumentPicture::notAPictureMessage(empty));
}

// Covers three cases: toJpeg of JPEG input, writeJpeg of a transparent PNG, and writeJpeg of no
// picture.
void CashDocumentsTest::jpegForms()
{
    // A JPEG is written as it was loaded, not compressed once more.
    const QByteArray jpeg = pictureBytes("JPG");
    // toJpeg returns JPEG input byte for byte.
    QCOMPARE(DocumentPicture::toJpeg(jpeg).value(), jpeg);

    // A transparent PNG becomes a JPEG of the same size, white where it was transparent.
    const QByteArray png = pictureBytes("PNG", true);
    const QString path = m_dir.filePath(QStringLiteral("kayit.jpg"));
    QVERIFY(DocumentPicture::writeJpeg(png, path));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray written = f.readAll();
    // Checks that the written file starts with the JPEG start-of-image marker.
    QVERIFY(written.startsWith("\xFF\xD8"));
    const QImage image = QImage::fromData(written, "JPG");
    QCOMPARE(image.size(), QSize(40, 20));
    // Pixel (5,5) lies in the red quarter. Pixel (35,15) was transparent and must now be near
    // white, not black.
    QVERIFY(qRed(image.pixel(5, 5)) > 200 && qGreen(image.pixel(5, 5)) < 60);
    QVERIFY(qGray(image.pixel(35, 15)) > 230);

    // No picture: nothing written.
    const QString none = m_dir.filePath(QStringLiteral("resimsiz.jpg"));
    // An empty picture gives noPictureMessage and creates no file.
    QCOMPARE(DocumentPicture::writeJpeg({}, none).message(), DocumentPicture::noPictureMessage());
    QVERIFY(!QFile::exists(none));
}

void CashDocumentsTest::jpegFileName_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::newRow("no extension") << "/tmp/fatura"
                                  << "/tmp/fatura.jpg";
    QTest::newRow("small letters") << "/tmp/fatura.jpg"
                                   << "/tmp/fatura.jpg";
    // Only a lowercase ".jpg" ending is kept. ".JPG" and any other ending get ".jpg" appended.
    QTest::newRow("capitals") << "/tmp/fatura.JPG"
                              << "/tmp/fatura.JPG.jpg";
    QTest::newRow("other extension") << "/tmp/fatura.png"
                                     << "/tmp/fatura.png.jpg";
}

void CashDocumentsTest::jpegFileName()
{
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    QCOMPARE(DocumentPicture::jpegFileName(chosen), written);
}

void CashDocumentsTest::printReportFitsThePage_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QSize>("pictureSize");
    // Uses a wide 2:1 and a tall 1:4 picture in each orientation.
    QTest::newRow("portrait, wide picture") << int(QPageLayout::Portrait) << QSize(400, 200);
    QTest::newRow("portrait, tall picture") << int(QPageLayout::Portrait) << QSize(100, 400);
    QTest::newRow("landscape, wide picture") << int(QPageLayout::Landscape) << QSize(400, 200);
    QTest::newRow("landscape, tall picture") << int(QPageLayout::Landscape) << QSize(100, 400);
}

void CashDocumentsTest::printReportFitsThePage()
{
    QFETCH(int, orientation);
    QFETCH(QSize, pictureSize);
    const ResultOf<Report> report = DocumentPicture::printReport(
        pictureBytes("PNG", false, pictureSize), QPageLayout::Orientation(orientation));
    QVERIFY(report);
    QCOMPARE(int(report->orientation), orientation);
    QCOMPARE(report->pictures.size(), 1);
    const QRectF place = report->pictures.first().rectMm;
    const QSizeF paper = report->paperSizeMm();
    // The printable area in millimetres: the paper less 10 mm on each side.
    const QRectF area(10, 10, paper.width() - 20, paper.height() - 20);
    // Inside the margins, touching two opposite ones, centred, proportions kept.
    QVERIFY(area.adjusted(-0.01, -0.01, 0.01, 0.01).contains(place));
    // The picture is scaled to fit, so either its width or its height equals the area's and it
    // touches two opposite margins.
    QVERIFY(qAbs(place.width() - area.width()) < 0.01 ||
            qAbs(place.height() - area.height()) < 0.01);
    QVERIFY(qAbs(place.center().x() - area.center().x()) < 0.01);
    QVERIFY(qAbs(place.center().y() - area.center().y()) < 0.01);
    // Checks the proportions: for 400×200 the placed rectangle's width divided by its height must
    // be 2, within 0.001.
    QVERIFY(qAbs(place.width() / place.height() -
                 double(pictureSize.width()) / pictureSize.height()) < 0.001);

    const ReportRenderer renderer(*report);
    QCOMPARE(renderer.pageCount(), 1);
    // The page shows the picture: its red corner is on the paper.
    const QImage page = renderer.pageImage(0, 30);
    // Converts millimetres to pixels at 30 per inch, the value passed to pageImage. The point 1 mm
    // inside the placed top-left corner falls in the picture's red quarter.
    const QPointF corner = (place.topLeft() + QPointF(1, 1)) / 25.4 * 30;
    const QRgb pixel = page.pixel(corner.toPoint());
    QVERIFY2(qRed(pixel) > 200 && qGreen(pixel) < 80, qPrintable(QString::number(pixel, 16)));

    // Printing with no picture is refused with noPictureMessage.
    QCOMPARE(DocumentPicture::printReport({}, QPageLayout::Portrait).message(),
             DocumentPicture::noPictureMessage());
}

QTEST_MAIN(CashDocumentsTest)
#include "tst_cashdocuments.moc"
