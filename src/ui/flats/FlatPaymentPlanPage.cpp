/*
 * Builds a page for setting up an instalment plan for the current flat and posting it. An
 * InstalmentPlanEditor holds the plan's total, start date, instalment count and rows. The page
 * adds a type list, a currency list, a description and four radio buttons that pick which person's
 * account is charged. The build and clear buttons only reset the description and pass the call on
 * to the editor. postPlan reads the editor's rows, summarizes them and shows the summary, then
 * checks write permission and asks for confirmation. Only after that does it fill in the plan's
 * header fields and post the plan for the flat id that m_currentFlat returns at that moment.
 */
#include "flats/FlatPaymentPlanPage.h"

#include "book/TypeLists.h"
#include "cash/MethodLists.h"
#include "common/AmountEdit.h"
#include "common/DateEdit.h"
#include "common/Labels.h"
#include "common/Prompt.h"
#include "ledger/InstalmentPlan.h"
#include "ledger/InstalmentPlanEditor.h"
#include "ledger/PaymentPlan.h"
#include "session/AppContext.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace dalvira {

FlatPaymentPlanPage::FlatPaymentPlanPage(AppContext &app, std::function<qint64()> currentFlat,
                                         QWidget *parent)
    : QWidget(parent), m_app(app), m_currentFlat(std::move(currentFlat))
{
    auto *heading = new QLabel(QStringLiteral("ÖDEME PLANI OLUŞTURMA"), this);
    QFont hf = heading->font();
    hf.setBold(true);
    // Scales the font's own point size, so a 10 pt default becomes 12 pt.
    hf.setPointSizeF(hf.pointSizeF() * 1.2);
    heading->setFont(hf);

    // The two title captions are left empty; the other captions label the editor's fields.
    m_plan = new InstalmentPlanEditor(app.prompt(),
                                      {.builderTitle = {},
                                       .total = QStringLiteral("Toplam Tutar"),
                                       .start = QStringLiteral("Başlangıç Tarihi"),
                                       .count = QStringLiteral("Taksit Sayısı"),
                                       .step = QStringLiteral("Taksit Ay Sayısı"),
                                       .monthEnd = QStringLiteral("Günü Ay Sonu Olsun"),
                                       .rowsTitle = {}},
                                      this);

    auto *details = new QGroupBox(this);
    auto *dg = new QGridLayout(details);
    m_type = new QComboBox(details);
    m_currency = new QComboBox(details);
    m_description = new QLineEdit(details);
    m_description->setMaxLength(50);
    dg->addWidget(rightLabel(QStringLiteral("İşlem Türü"), details), 0, 0);
    dg->addWidget(m_type, 0, 1);
    dg->addWidget(rightLabel(QStringLiteral("Para Cinsi"), details), 0, 2);
    dg->addWidget(m_currency, 0, 3);
    dg->addWidget(rightLabel(QStringLiteral("Açıklama"), details), 1, 0);
    dg->addWidget(m_description, 1, 1, 1, 3);
    dg->setColumnStretch(1, 2);
    dg->setColumnStretch(3, 1);
    auto *holderRow = new QHBoxLayout;
    // The buttons are made in AccountHolder order, so an index into m_holders is an AccountHolder
    // value; holderButton and chosenHolder both rely on this. Because the buttons share a parent,
    // Qt keeps at most one of them checked.
    for (const QString &caption :
         {QStringLiteral("Daire Sahibine Aktar"), QStringLiteral("Oturana Aktar"),
          QStringLiteral("Eski Daire Sahibine Aktar"), QStringLiteral("Eski Oturana Aktar")}) {
        auto *b = new QRadioButton(caption, details);
        m_holders.append(b);
        holderRow->addWidget(b);
    }
    // The first button starts checked, so a choice exists before the user touches the row.
    m_holders.first()->setChecked(true);
    dg->addLayout(holderRow, 2, 0, 1, 4);

    auto makeButton = [this](const QString &text) {
        auto *b = new QPushButton(text, this);
        // With autoDefault off, a focused button does not become the default button that Enter
        // presses.
        b->setAutoDefault(false);
        b->setMinimumHeight(30);
        return b;
    };
    m_build = makeButton(QStringLiteral("TAKSİTLERİ OLUŞTUR"));
    m_clear = makeButton(QStringLiteral("TEMİZLE"));
    m_post = makeButton(QStringLiteral("ÖDEME PLANINI KAYDET"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_build);
    buttons->addWidget(m_clear);
    buttons->addStretch(1);
    buttons->addWidget(m_post);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(m_plan);
    layout->addWidget(details);
    layout->addLayout(buttons);
    layout->addStretch(1);

    connect(m_build, &QPushButton::clicked, this, &FlatPaymentPlanPage::buildPlan);
    connect(m_clear, &QPushButton::clicked, this, &FlatPaymentPlanPage::clearPlan);
    // Wrapped in a lambda because the click only triggers the post; the bool result is for direct
    // callers.
    connect(m_post, &QPushButton::clicked, this, [this] { postPlan(); });

    registerTypeList(app, m_type, TypeListKind::Plain, ListSelection::Keep);
    registerCurrencyList(app, m_currency, CurrencyListKind::HomeFirst, ListSelection::Keep);
}

AmountEdit *FlatPaymentPlanPage::totalEdit() const
{
    return m_plan->totalEdit();
}

DateEdit *FlatPaymentPlanPage::startEdit() const
{
    return m_plan->startEdit();
}

QComboBox *FlatPaymentPlanPage::countBox() const
{
    return m_plan->countBox();
}

QComboBox *FlatPaymentPlanPage::stepBox() const
{
    return m_plan->stepBox();
}

QCheckBox *FlatPaymentPlanPage::monthEndBox() const
{
    return m_plan->monthEndBox();
}

DateEdit *FlatPaymentPlanPage::dateEdit(int row) const
{
    return m_plan->dateEdit(row);
}

AmountEdit *FlatPaymentPlanPage::amountEdit(int row) const
{
    return m_plan->amountEdit(row);
}

QRadioButton *FlatPaymentPlanPage::holderButton(AccountHolder holder) const
{
    // QList::value gives nullptr for an index outside the four buttons instead of failing.
    return m_holders.value(int(holder));
}

AccountHolder FlatPaymentPlanPage::chosenHolder() const
{
    // Returns the index of the first checked button as an AccountHolder, and falls back to Owner
    // when none is checked.
    for (int i = 0; i < m_holders.size(); ++i) {
        if (m_holders.at(i)->isChecked())
            return AccountHolder(i);
    }
    return AccountHolder::Owner;
}

void FlatPaymentPlanPage::clearPlan()
{
    m_plan->clear();
    m_description->clear();
}

void FlatPaymentPlanPage::buildPlan()
{
    // A new build starts with an empty description, just as clearing does.
    m_description->clear();
    m_plan->build();
}

bool FlatPaymentPlanPage::postPlan()
{
    QList<Instalment> instalments;
    if (!m_plan->readInstalments(instalments))
        return false;
    PaymentPlan plan;
    // Only the date and amount of each instalment go into the plan rows.
    for (const Instalment &i : instalments)
        plan.rows.append({i.date, i.amount});
    PaymentPlanSummary summary;
    // If the plan cannot be summarized, a warning is shown and nothing is posted.
    if (const Result r = summarizePaymentPlan(plan, summary); !r) {
        m_app.prompt().warning(kCaption, r.message());
        return false;
    }
    // The summary is shown before the permission check and the question, so the totals are on
    // screen when the user answers.
    m_plan->showSummary(summary.total, summary.instalments);
    if (!m_app.checkSiteWrite(this))
        return false;
    // Only Yes goes on; both No and Cancel leave the plan unposted.
    if (m_app.prompt().question(kProgramCaption, paymentPlanQuestion(),
                                QuestionButtons::YesNoCancel) != Answer::Yes)
        return false;

    // The header fields are read only after confirmation. The start date comes from the editor's
    // start field, not from the first row.
    plan.start = m_plan->startEdit()->date();
    plan.holder = chosenHolder();
    plan.type = m_type->currentText();
    plan.currency = m_currency->currentText();
    plan.description = m_description->text();
    // The wait cursor is restored before the result is checked, so an error dialog is not shown
    // under it.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Result r = postPaymentPlan(m_app.storage().ana(), m_currentFlat(), plan);
    QApplication::restoreOverrideCursor();
    if (!r) {
        m_app.prompt().error(kCaption, r.message());
        return false;
    }
    m_app.prompt().information(kCaption, paymentPlanDoneMessage());
    return true;
}

} // namespace dalvira
