#pragma once

#include <QLineEdit>

namespace dalvira {

// Entry field of an exchange rate: digits with "." groups and up to four decimals after one
// ","; shown "#,###.0000" once left. Right-aligned like the amounts.
class RateEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit RateEdit(QWidget *parent = nullptr);

    double value() const;
    void setValue(double value);

    static constexpr const char *kFormat = "#,###.0000";

protected:
    void focusOutEvent(QFocusEvent *event) override;
};

} // namespace dalvira
