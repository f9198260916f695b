/*
 * Checks, converts and lays out the picture bytes of a cash document. readFile reads a file within
 * the size cap and refuses bytes that do not decode. toJpeg passes JPEG bytes through and flattens
 * any other decodable picture onto white at quality 90. writeJpeg sends that result through an
 * OutputFile in the order start, write, commit. printReport centres the decoded picture on one A4
 * page, and an empty or undecodable picture gives noPictureMessage in toJpeg and printReport.
 */
#include "cash/documents/DocumentPicture.h"

#include "common/PictureFile.h"
#include "storage/OutputFile.h"
#include "storage/ProgramFolder.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPainter>

namespace dalvira {

namespace {

// The picture, or a null image when the bytes hold none.
QImage decoded(const QByteArray &picture)
{
    // Empty bytes skip the decoder and give a null image, so callers only test isNull.
    return picture.isEmpty() ? QImage() : QImage::fromData(picture);
}

// The format is read from the bytes' header, not from a file name; only the answer "jpeg" lets
// toJpeg return the bytes unchanged.
bool isJpeg(const QByteArray &picture)
{
    QBuffer buffer;
    buffer.setData(picture);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader::imageFormat(&buffer) == "jpeg";
}

} // namespace

QString DocumentPicture::tooLargeMessage(qint64 sizeBytes)
{
    return pictureTooLargeMessage(sizeBytes, kMaxBytes);
}

QString DocumentPicture::notAPictureMessage(const QString &path)
{
    return QStringLiteral("Seçilen dosya bir resim değil (JPG, BMP, PNG veya GIF olmalı): ") + path;
}

QString DocumentPicture::noPictureMessage()
{
    return QStringLiteral("Bu evraka ait resim yok. Önce \"Evrak Yükle\" ile resmi yükleyin.");
}

ResultOf<QByteArray> DocumentPicture::readFile(const QString &path)
{
    QByteArray bytes;
    // readPictureFile is given the cap of 358,400 bytes (350 × 1024), and its failure message is
    // passed on unchanged.
    if (const Result r = readPictureFile(path, kMaxBytes, bytes); !r)
        return ResultOf<QByteArray>::failure(r.message());
    // A file that is small enough but does not decode is refused here, so every accepted result
    // can later be decoded.
    if (decoded(bytes).isNull())
        return ResultOf<QByteArray>::failure(notAPictureMessage(path));
    return bytes;
}

ResultOf<QByteArray> DocumentPicture::toJpeg(const QByteArray &picture)
{
    const QImage image = decoded(picture);
    if (image.isNull())
        return ResultOf<QByteArray>::failure(noPictureMessage());
    // JPEG input is returned untouched, so it is not encoded a second time with more loss.
    if (isJpeg(picture))
        return picture;
    // JPEG has no transparency: what shows through is white, as on paper.
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    {
        QPainter painter(&flat);
        painter.drawImage(0, 0, image);
    }
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    if (!flat.save(&buffer, "JPG", 90))
        return ResultOf<QByteArray>::failure(QStringLiteral("Resim JPG biçimine dönüştürülemedi."));
    return jpeg;
}

Result DocumentPicture::writeJpeg(const QByteArray &picture, const QString &path)
{
    const ResultOf<QByteArray> jpeg = toJpeg(picture);
    if (!jpeg)
        return jpeg.result();
    OutputFile file(path);
    if (const Result r = file.start(); !r)
        return r;
    file.write(*jpeg);
    return file.commit();
}

QString DocumentPicture::jpegFileName(const QString &chosen)
{
    // The check is contains and is case-sensitive: "scan" becomes "scan.jpg", "a.jpg.bak" stays as
    // it is, and "SCAN.JPG" becomes "SCAN.JPG.jpg".
    if (chosen.contains(QLatin1String(".jpg")))
        return chosen;
    return chosen + QStringLiteral(".jpg");
}

QString DocumentPicture::openedCopyPath()
{
    // Every call gives the same path, so each open overwrites the previous copy.
    return GetPathPath() + QStringLiteral("RaporR.jpg");
}

ResultOf<Report> DocumentPicture::printReport(const QByteArray &picture,
                                              QPageLayout::Orientation orientation)
{
    const QImage image = decoded(picture);
    if (image.isNull())
        return ResultOf<Report>::failure(noPictureMessage());
    Report report;
    report.pageSize = QPageSize::A4;
    report.orientation = orientation;
    report.pageFooter = false;
    const QSizeF paper = report.paperSizeMm();
    const QRectF area(report.marginsMm.left(), report.marginsMm.top(),
                      paper.width() - report.marginsMm.left() - report.marginsMm.right(),
                      paper.height() - report.marginsMm.top() - report.marginsMm.bottom());
    // With proportions kept, a 1000×500 picture in a 190×277 mm area becomes 190×95 mm.
    const QSizeF size = QSizeF(image.size()).scaled(area.size(), Qt::KeepAspectRatio);
    // The space left over is split evenly: in the example, (277 − 95) / 2 = 91 mm above the
    // picture and 91 mm below it.
    const QRectF place(area.x() + (area.width() - size.width()) / 2,
                       area.y() + (area.height() - size.height()) / 2, size.width(), size.height());
    report.pictures.append(ReportPicture{image, place, 0});
    return report;
}

} // namespace dalvira
