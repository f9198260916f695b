/*
 * Reads a picture file under a byte limit and words the refusal of one that is too large. The size
 * is checked twice, from the file's info before opening and from the bytes actually read.
 */
#include "common/PictureFile.h"

#include "common/Formats.h"
#include "common/Rounding.h"

#include <QFile>
#include <QFileInfo>

namespace dalvira {

QString pictureTooLargeMessage(qint64 sizeBytes, qint64 maxBytes)
{
    // KB rounded half-even to two decimals: 1536000 bytes print "1.500,00"; the limit shows in
    // whole KB, 524288 giving 512.
    const double kb = roundHalfEven(double(sizeBytes) / 1024.0, 2);
    return QStringLiteral("Resim Boyutu ") + formatAmount(kb) + QStringLiteral(" KB") +
           QLatin1Char(' ') + QString::number(maxBytes / 1024) +
           QStringLiteral(" KB tan büyük resim yüklemesi yapamazsınız!");
}

Result readPictureFile(const QString &path, qint64 maxBytes, QByteArray &bytes)
{
    // Cleared first, so any failure leaves bytes empty.
    bytes.clear();
    const QFileInfo info(path);
    if (info.size() > maxBytes)
        return Result::failure(pictureTooLargeMessage(info.size(), maxBytes));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Result::failure(QStringLiteral("Resim dosyası okunamadı: ") + path);
    QByteArray data = file.readAll();
    // The file may have grown since it was measured.
    if (data.size() > maxBytes)
        return Result::failure(pictureTooLargeMessage(data.size(), maxBytes));
    bytes = std::move(data);
    return Result::success();
}

} // namespace dalvira
