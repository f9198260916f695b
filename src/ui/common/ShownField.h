#pragma once

class QLineEdit;
class QWidget;

namespace dalvira {

// A field that only shows what the screen put there: read-only and skipped by Tab and Enter.
QLineEdit *shownField(QWidget *parent);

} // namespace dalvira
