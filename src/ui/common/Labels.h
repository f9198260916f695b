#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace dalvira {

// A caption set against the right edge, beside the field it names.
QLabel *rightLabel(const QString &text, QWidget *parent = nullptr);

} // namespace dalvira
