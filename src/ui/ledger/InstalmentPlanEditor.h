#pragma once

#include "ledger/InstalmentPlan.h"

#include <QList>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;

namespace dalvira {

class AmountEdit;
class DateEdit;
class Prompt;

// A plan of up to twelve dated instalments as the flat record's payment plan and the bulk
// dues accrual show it: a builder (total, first date, count, month step, month end) that
// fills the twelve date and amount pairs, which the user may then change. Each screen gives
// its own captions and adds its own commands to the two boxes.
class InstalmentPlanEditor : public QWidget
{
    Q_OBJECT
public:
    struct Captions
    {
        QString builderTitle; // the builder's box; empty for none
        QString total;
        QString start;
        QString count;
        QString step;
        QString monthEnd;
        QString rowsTitle; // the twelve pairs' box; empty for none
    };

    InstalmentPlanEditor(Prompt &prompt, const Captions &captions, QWidget *parent = nullptr);

    // Empties the twelve pairs, then fills them from the builder's fields; false after
    // showing why nothing was built (no first date, no total).
    bool build();
    // Empties the twelve pairs.
    void clear();
    // The twelve pairs as typed, an invalid date where none is filled in. False when a filled
    // date is no calendar day (31.02): the refusal is shown and the focus put there.
    [[nodiscard]] bool readInstalments(QList<Instalment> &instalments);
    // What a checked plan will post: its total and count written back into the builder.
    void showSummary(double total, int instalments);

    AmountEdit *totalEdit() const { return m_total; }
    DateEdit *startEdit() const { return m_start; }
    QComboBox *countBox() const { return m_count; }
    QComboBox *stepBox() const { return m_step; }
    QCheckBox *monthEndBox() const { return m_monthEnd; }
    DateEdit *dateEdit(int i) const { return m_dates.value(i); }
    AmountEdit *amountEdit(int i) const { return m_amounts.value(i); }

    // Where a screen adds its own widgets: below the builder's rows (from builderRows() on)
    // and below the twelve pairs (from planRows() on, eight columns wide).
    QGroupBox *builderBox() const { return m_builderBox; }
    QGridLayout *builderGrid() const { return m_builderGrid; }
    static constexpr int builderRows() { return 3; }
    QGroupBox *planBox() const { return m_planBox; }
    QGridLayout *planGrid() const { return m_planGrid; }
    static constexpr int planRows() { return kMaxInstalments / 2; }

private:
    Prompt &m_prompt;
    QGroupBox *m_builderBox = nullptr;
    QGridLayout *m_builderGrid = nullptr;
    QGroupBox *m_planBox = nullptr;
    QGridLayout *m_planGrid = nullptr;
    AmountEdit *m_total = nullptr;
    DateEdit *m_start = nullptr;
    QComboBox *m_count = nullptr;
    QComboBox *m_step = nullptr;
    QCheckBox *m_monthEnd = nullptr;
    QList<DateEdit *> m_dates;
    QList<AmountEdit *> m_amounts;
};

} // namespace dalvira
