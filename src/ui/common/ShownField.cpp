/*
 * Creates a read-only line edit, owned by parent, that never takes focus.
 */
#include "common/ShownField.h"

#include <QLineEdit>

namespace dalvira {

QLineEdit *shownField(QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::NoFocus);
    return field;
}

} // namespace dalvira
