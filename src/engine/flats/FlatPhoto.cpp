/*
 * Applies the flat photo limit kMaxPhotoBytes to the shared picture file reader and its too-large
 * message.
 */
#include "flats/FlatPhoto.h"

#include "common/PictureFile.h"

namespace dalvira {

QString photoTooLargeMessage(qint64 sizeBytes)
{
    return pictureTooLargeMessage(sizeBytes, kMaxPhotoBytes);
}

Result readPhotoFile(const QString &path, QByteArray &bytes)
{
    return readPictureFile(path, kMaxPhotoBytes, bytes);
}

} // namespace dalvira
