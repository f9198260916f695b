#pragma once

#include "common/Result.h"

#include <QByteArray>
#include <QString>

namespace dalvira {

// Reads a picture file that a screen stores in a record, at most maxBytes long. A larger file is
// refused with pictureTooLargeMessage; an unreadable one with a message naming it.
Result readPictureFile(const QString &path, qint64 maxBytes, QByteArray &bytes);

// "Resim Boyutu " + the file's size in KB (two decimals, Turkish) + " KB " + the limit in KB +
// " KB tan büyük resim yüklemesi yapamazsınız!"
QString pictureTooLargeMessage(qint64 sizeBytes, qint64 maxBytes);

} // namespace dalvira
