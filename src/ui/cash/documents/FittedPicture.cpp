/*
 * Decodes picture bytes into an image and paints it scaled to fit inside a 2-pixel margin,
 * centred, over a framed background in the base colour. setPicture asks for a repaint, and
 * paintEvent asks pictureRect for the target each time, so the drawn size follows any resize.
 */
#include "cash/documents/FittedPicture.h"

#include <QPainter>

namespace dalvira {

FittedPicture::FittedPicture(QWidget *parent) : QWidget(parent)
{
    setMinimumSize(240, 240);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

void FittedPicture::setPicture(const QByteArray &bytes)
{
    // Bytes that do not decode also give a null image, so hasPicture is false and only the frame
    // is drawn.
    m_image = bytes.isEmpty() ? QImage() : QImage::fromData(bytes);
    update();
}

QRect FittedPicture::pictureRect() const
{
    if (m_image.isNull())
        return {};
    const QRect area = rect().adjusted(2, 2, -2, -2);
    // For a 300x300 widget the area is 296x296, so a 400x200 image scales to 296x148 and is placed
    // at y = 2 + (296 - 148) / 2 = 76.
    const QSize size = m_image.size().scaled(area.size(), Qt::KeepAspectRatio);
    return QRect(area.x() + (area.width() - size.width()) / 2,
                 area.y() + (area.height() - size.height()) / 2, size.width(), size.height());
}

void FittedPicture::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (m_image.isNull())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(pictureRect(), m_image);
}

} // namespace dalvira
