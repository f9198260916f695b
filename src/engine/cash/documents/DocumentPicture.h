#pragma once

#include "common/Result.h"
#include "report/Report.h"

#include <QByteArray>
#include <QPageLayout>
#include <QString>

namespace dalvira {

// The picture of a cash document: which files may be loaded, and the JPEG and printed forms
// the picture commands make of it.
class DocumentPicture
{
public:
    // A document's picture file is at most 350 KB.
    static constexpr qint64 kMaxBytes = 350 * 1024;

    // "Evrak Yükle": the bytes of a picture file as they are. A file over 350 KB is refused with
    // tooLargeMessage, a file that cannot be read or holds no picture with a message naming it.
    static ResultOf<QByteArray> readFile(const QString &path);

    // "Resim Boyutu 350,00 KB 350 KB tan büyük resim yüklemesi yapamazsınız!"
    static QString tooLargeMessage(qint64 sizeBytes);
    static QString notAPictureMessage(const QString &path);
    // The picture commands on a document without a picture.
    static QString noPictureMessage();

    // The picture as a JPEG file's bytes: a JPEG is kept as it is, anything else is drawn on
    // white (transparent parts included) and converted.
    static ResultOf<QByteArray> toJpeg(const QByteArray &picture);
    // Writes the JPEG form of the picture to path, whole or not at all.
    static Result writeJpeg(const QByteArray &picture, const QString &path);

    // "JPG Olarak Sakla": the chosen name, with ".jpg" appended unless it already holds ".jpg"
    // (written in small letters).
    static QString jpegFileName(const QString &chosen);
    // "Windows'tan Aç": the copy handed to the desktop, "RaporR.jpg" in the program folder,
    // overwritten each time.
    static QString openedCopyPath();

    // "Dikey Önizle Yazdır" / "Yatay Önizle Yazdır": one A4 page, portrait or landscape, with
    // the picture as large as the margins allow, proportions kept, centred.
    static ResultOf<Report> printReport(const QByteArray &picture,
                                        QPageLayout::Orientation orientation);
};

} // namespace dalvira
