/*
 * Provides a plan editor made of two groups: a builder (total, first date, count, step in months,
 * month-end) and a plan of kMaxInstalments date and amount pairs. build() turns the builder's
 * values into an InstalmentPlanRequest and writes the plan it gets back into the pairs.
 * readInstalments reads the pairs back and refuses invalid dates, and showSummary writes a total
 * and count into the builder. The builder and plan grids are exposed so that an owning screen can
 * add widgets below the rows used here.
 */
#include "ledger/InstalmentPlanEditor.h"

#include "common/AmountEdit.h"
#include "common/DateEdit.h"
#include "common/DateText.h"
#include "common/Labels.h"
#include "common/Prompt.h"
#include "common/TextHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace dalvira {

namespace {

// A list 1 to 12 that also takes typed digits, brought into 1 to 12 when left.
QComboBox *oneToTwelve(int initial, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setEditable(true);
    for (int i = 1; i <= 12; ++i)
        box->addItem(QString::number(i));
    box->setCurrentText(QString::number(initial));
    box->lineEdit()->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,2}")), box));
    // Whatever is typed ends up in 1 to 12 when the field is left, e.g. 45 becomes 12 and 0
    // becomes 1.
    QObject::connect(box->lineEdit(), &QLineEdit::editingFinished, box, [box] {
        const int value = std::clamp(int(parseDigits(box->currentText())), 1, 12);
        box->setCurrentText(QString::number(value));
    });
    return box;
}

int boxNumber(const QComboBox *box)
{
    // The same clamp is applied at read time, since the text may still hold a typed value that has
    // not been left yet.
    return std::clamp(int(parseDigits(box->currentText())), 1, 12);
}

// Fields never narrower than what they typically hold: in a crowded grid the layout would
// otherwise squeeze them until the first digits scroll out of sight.
void keepWideEnoughFor(QLineEdit *field, const QString &text)
{
    // The width is the sample text plus one extra digit, plus the frame on both sides and 8 pixels
    // of slack.
    const int width = field->fontMetrics().horizontalAdvance(text + QLatin1Char('0'));
    const int frame = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, field);
    field->setMinimumWidth(width + 2 * frame + 8);
}

DateEdit *planDateEdit(Prompt &prompt, QWidget *parent)
{
    auto *date = new DateEdit(parent);
    date->setResetToDefaultDate(true);
    date->setPrompt(&prompt);
    keepWideEnoughFor(date, QStringLiteral("00.00.0000"));
    return date;
}

AmountEdit *planAmountEdit(QWidget *parent)
{
    auto *amount = new AmountEdit(parent);
    keepWideEnoughFor(amount, QStringLiteral("000.000,00"));
    return amount;
}

} // namespace

InstalmentPlanEditor::InstalmentPlanEditor(Prompt &prompt, const Captions &captions,
                                           QWidget *parent)
    : QWidget(parent), m_prompt(prompt)
{
    m_builderBox = new QGroupBox(captions.builderTitle, this);
    m_builderGrid = new QGridLayout(m_builderBox);
    m_total = new AmountEdit(m_builderBox);
    m_start = planDateEdit(prompt, m_builderBox);
    // The count starts at the full kMaxInstalments and the step at one month.
    m_count = oneToTwelve(kMaxInstalments, m_builderBox);
    m_step = oneToTwelve(1, m_builderBox);
    m_monthEnd = new QCheckBox(captions.monthEnd, m_builderBox);
    m_builderGrid->addWidget(rightLabel(captions.total, m_builderBox), 0, 0);
    m_builderGrid->addWidget(m_total, 0, 1);
    m_builderGrid->addWidget(rightLabel(captions.start, m_builderBox), 0, 2);
    m_builderGrid->addWidget(m_start, 0, 3);
    m_builderGrid->addWidget(rightLabel(captions.count, m_builderBox), 1, 0);
    m_builderGrid->addWidget(m_count, 1, 1);
    m_builderGrid->addWidget(rightLabel(captions.step, m_builderBox), 1, 2);
    m_builderGrid->addWidget(m_step, 1, 3);
    m_builderGrid->addWidget(m_monthEnd, 2, 1, 1, 3);

    m_planBox = new QGroupBox(captions.rowsTitle, this);
    m_planGrid = new QGridLayout(m_planBox);
    for (int i = 0; i < kMaxInstalments; ++i) {
        m_dates.append(planDateEdit(prompt, m_planBox));
        m_amounts.append(planAmountEdit(m_planBox));
        // Two columns of six pairs.
        const int row = i % planRows();
        // If planRows() is 6, instalment i = 7 goes to row 1 and to the second group of four
        // columns, starting at column 4.
        const int column = (i / planRows()) * 4;
        m_planGrid->addWidget(rightLabel(QStringLiteral("%1.Tarihi").arg(i + 1), m_planBox), row,
                              column);
        m_planGrid->addWidget(m_dates.at(i), row, column + 1);
        m_planGrid->addWidget(rightLabel(QStringLiteral("Tutarı"), m_planBox), row, column + 2);
        m_planGrid->addWidget(m_amounts.at(i), row, column + 3);
    }

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_builderBox);
    layout->addWidget(m_planBox);
}

void InstalmentPlanEditor::clear()
{
    for (int i = 0; i < kMaxInstalments; ++i) {
        m_dates.at(i)->clear();
        m_amounts.at(i)->clear();
    }
}

bool InstalmentPlanEditor::build()
{
    // Clearing first means a refused request leaves the pairs empty; plan entries beyond
    // kMaxInstalments are ignored.
    clear();
    InstalmentPlanRequest request;
    request.total = m_total->value();
    request.start = m_start->date();
    request.count = boxNumber(m_count);
    request.stepMonths = boxNumber(m_step);
    request.monthEnd = m_monthEnd->isChecked();
    QList<Instalment> plan;
    if (const Result r = buildInstalmentPlan(request, plan); !r) {
        m_prompt.warning(kCaption, r.message());
        return false;
    }
    for (int i = 0; i < plan.size() && i < kMaxInstalments; ++i) {
        m_dates.at(i)->setDate(plan.at(i).date);
        m_amounts.at(i)->setValue(plan.at(i).amount);
    }
    return true;
}

// On success the list holds exactly kMaxInstalments rows; a blank date keeps the row's date as
// Instalment initialises it, while its amount is still read.
bool InstalmentPlanEditor::readInstalments(QList<Instalment> &instalments)
{
    instalments.clear();
    for (int i = 0; i < kMaxInstalments; ++i) {
        DateEdit *date = m_dates.at(i);
        Instalment row;
        row.amount = m_amounts.at(i)->value();
        if (!date->isBlank()) {
            row.date = date->date();
            // A date the completion let through (31.02) is not a day a debt can fall on.
            if (!row.date.isValid()) {
                m_prompt.warning(kCaption, invalidDateMessage(date->text()));
                date->setFocus();
                // On a refused date the list is emptied and focus goes to the offending field, so
                // callers get no partial plan.
                instalments.clear();
                return false;
            }
        }
        instalments.append(row);
    }
    return true;
}

void InstalmentPlanEditor::showSummary(double total, int instalments)
{
    m_total->setValue(total);
    // The count is clamped to 1 to kMaxInstalments, e.g. 0 instalments shows 1.
    m_count->setCurrentText(QString::number(std::clamp(instalments, 1, kMaxInstalments)));
}

} // namespace dalvira
