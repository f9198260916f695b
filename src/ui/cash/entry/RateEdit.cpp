/*
 * A right-aligned line edit for exchange rates. Its validator takes up to 16 digits and dots, then
 * optionally one comma and up to four digits. Leaving a filled field parses the text and writes it
 * back in kFormat.
 */
#include "cash/entry/RateEdit.h"

#include "common/Formats.h"
#include "common/TextHelpers.h"

#include <QFocusEvent>
#include <QRegularExpressionValidator>

namespace dalvira {

RateEdit::RateEdit(QWidget *parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9.]{0,16}(,[0-9]{0,4})?")), this));
}

double RateEdit::value() const
{
    return parseAmount(text());
}

void RateEdit::setValue(double value)
{
    setText(formatAmount(value, kFormat));
}

void RateEdit::focusOutEvent(QFocusEvent *event)
{
    // An empty field is skipped, so it stays empty instead of being rewritten.
    if (!text().isEmpty())
        setValue(value());
    QLineEdit::focusOutEvent(event);
}

} // namespace dalvira
