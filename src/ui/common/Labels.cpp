/*
 * Makes a QLabel aligned right and vertically centred, for captions set beside their fields.
 */
#include "common/Labels.h"

#include <QLabel>

namespace dalvira {

QLabel *rightLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace dalvira
