#pragma once

#include <QByteArray>
#include <QImage>
#include <QWidget>

namespace dalvira {

// A picture shown as large as the widget allows, proportions kept, centred; it follows the
// widget's size. Without a picture (or with bytes that hold none) the area stays empty.
class FittedPicture : public QWidget
{
    Q_OBJECT
public:
    explicit FittedPicture(QWidget *parent = nullptr);

    void setPicture(const QByteArray &bytes);
    void clear() { setPicture({}); }
    bool hasPicture() const { return !m_image.isNull(); }
    QSize pictureSize() const { return m_image.size(); }
    // Where the picture is drawn now, in the widget's coordinates (empty without one).
    QRect pictureRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_image;
};

} // namespace dalvira
