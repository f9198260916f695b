/*
 * Books a principal-and-interest payment for one flat. open keeps the monthly interest table's
 * InterestPaymentOpening, and the detail lines the table sent go into m_detail with their flat in
 * m_detailFlat. Typing a total re-splits it with splitInterestPayment, but only while the typed
 * flat number matches m_detailFlat. Leaving the flat number field or pressing "Anapara/Faiz Bul"
 * reads another flat's detail through readDetail, using the opening's settings. save reads the
 * detail again, checks the input with InterestPayment::check, asks for confirmation, books the
 * payment, shows the receipt, clears the entry and runs afterSave. Until open has set m_opening,
 * readDetail yields an empty detail and leaving the flat number does nothing.
 */
#include "interest/payment/InterestPaymentWindow.h"

#include "book/ChoiceEntries.h"
#include "cash/MethodLists.h"
#include "common/AmountEdit.h"
#include "common/DateEdit.h"
#include "common/EnterMovesFocus.h"
#include "common/FailureMessage.h"
#include "common/Formats.h"
#include "common/Labels.h"
#include "common/Prompt.h"
#include "common/SiteStatusBar.h"
#include "common/TextHelpers.h"
#include "common/WindowPlacement.h"
#include "interest/InterestRate.h"
#include "interest/InterestTable.h"
#include "ledger/EntryChoices.h"
#include "ledger/FlatFieldsBox.h"
#include "session/AppContext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace dalvira {

namespace {

// Preselected in the method list when the list contains it.
const QString kMethodCash = QStringLiteral("Kasa");

// Shown fields are read-only and take no focus, so Tab and the Enter focus moves skip them; their
// text is set only by the code.
QLineEdit *shownField(QWidget *parent, Qt::Alignment alignment = Qt::AlignLeft)
{
    auto *field = new QLineEdit(parent);
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::NoFocus);
    field->setAlignment(alignment | Qt::AlignVCenter);
    return field;
}

QString amountText(Money amount)
{
    return formatAmount(amount.toDouble(), kAmountFormatNoZero);
}

// Numbers below 1 or above 999,999,999 give 0, which means "no flat" everywhere here; the upper
// limit also keeps the int conversion within range. For example, "12" gives 12.
int flatNumberOf(const QString &text)
{
    const double number = parseDigits(text);
    return number >= 1 && number <= 999'999'999 ? int(number) : 0;
}

} // namespace

// The method list is filled, "Kasa" is chosen when present, and the list is then registered with
// the app.
InterestPaymentWindow::InterestPaymentWindow(AppContext &app, QWidget *parent)
    : QWidget(parent), m_app(app)
{
    setWindowTitle(QStringLiteral("Tolvek Dalvira Üye Anapara/Faiz Ödeme Girişi"));
    buildLayout();
    installEnterMovesFocus(this);

    fillMethodList(m_app, m_method, MethodListKind::Methods);
    if (const int cash = m_method->findText(kMethodCash); cash >= 0)
        m_method->setCurrentIndex(cash);
    registerMethodList(m_app, m_method, MethodListKind::Methods);
}

void InterestPaymentWindow::buildLayout()
{
    auto *heading = new QLabel(QStringLiteral("Üye Anapara/Faiz Ödeme Girişi"), this);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.4);
    heading->setFont(headingFont);

    m_rateWarning = new QLabel(this);
    m_rateWarning->setWordWrap(true);
    QFont warningFont = m_rateWarning->font();
    warningFont.setBold(true);
    m_rateWarning->setFont(warningFont);
    m_rateWarning->hide();

    // The width of the widest caption plus 8 is used as the label column of both the flat box and
    // the payment box, so their labels line up.
    const int labelWidth = fontMetrics().horizontalAdvance(QStringLiteral("Anapara Tutarı")) + 8;

    // The flat and its people.
    m_flatBox = new FlatFieldsBox(this);
    m_flatBox->grid()->setColumnMinimumWidth(0, labelWidth);
    m_flatNumber = m_flatBox->numberField();
    // Leaving the flat number field loads that flat's people and detail.
    connect(m_flatNumber, &QLineEdit::editingFinished, this,
            &InterestPaymentWindow::flatNumberLeft);

    m_holders = new HolderChoiceBox(this);

    // The payment and its split.
    auto *payBox = new QGroupBox(this);
    auto *payGrid = new QGridLayout(payBox);
    m_paymentDate = new DateEdit(payBox);
    m_paymentDate->setPrompt(&m_app.prompt());
    m_paymentDate->setDate(QDate::currentDate());
    m_total = new AmountEdit(payBox);
    // Connected to textChanged, so the split is worked out again on every keystroke.
    connect(m_total, &QLineEdit::textChanged, this, &InterestPaymentWindow::totalEdited);
    m_principal = shownField(payBox, Qt::AlignRight);
    m_interest = shownField(payBox, Qt::AlignRight);
    m_interestDate = shownField(payBox);
    m_currency = shownField(payBox);
    m_currency->setToolTip(QStringLiteral("Faiz tablosundaki satırın para cinsi."));
    // The types come in table order; "Sırala" only changes how they are shown.
    m_types = new TypeChoice(m_app, payBox);
    m_method = new QComboBox(payBox);
    m_description = new QLineEdit(payBox);
    m_description->setMaxLength(50);
    auto *typeRow = new QHBoxLayout;
    typeRow->addWidget(m_types->list(), 1);
    typeRow->addWidget(m_types->sortBox());
    int row = 0;
    const auto addRow = [&](const QString &caption, QWidget *field) {
        payGrid->addWidget(rightLabel(caption, payBox), row, 0);
        payGrid->addWidget(field, row++, 1);
    };
    addRow(QStringLiteral("Ödeme Tarihi"), m_paymentDate);
    addRow(QStringLiteral("Toplam Ödeme"), m_total);
    addRow(QStringLiteral("Anapara Tutarı"), m_principal);
    addRow(QStringLiteral("Faiz Tutarı"), m_interest);
    addRow(QStringLiteral("Faiz Tarihi"), m_interestDate);
    addRow(QStringLiteral("Para Cinsi"), m_currency);
    payGrid->addWidget(rightLabel(QStringLiteral("Gelir Türü"), payBox), row, 0);
    payGrid->addLayout(typeRow, row++, 1, 1, 2);
    addRow(QStringLiteral("Ödeme Şekli"), m_method);
    payGrid->addWidget(rightLabel(QStringLiteral("Açıklama"), payBox), row, 0);
    payGrid->addWidget(m_description, row++, 1, 1, 2);
    payGrid->setColumnStretch(2, 1);
    payGrid->setColumnMinimumWidth(0, labelWidth);

    auto *fields = new QVBoxLayout;
    fields->addWidget(heading);
    fields->addWidget(m_rateWarning);
    fields->addWidget(m_flatBox);
    fields->addWidget(m_holders);
    fields->addWidget(payBox);
    fields->addStretch(1);

    m_find = new QPushButton(QStringLiteral("Anapara/Faiz Bul"), this);
    m_save = new QPushButton(QStringLiteral("Kaydet"), this);
    m_close = new QPushButton(QStringLiteral("KAPAT"), this);
    auto *commands = new QVBoxLayout;
    for (QPushButton *button : {m_find, m_save, m_close}) {
        button->setAutoDefault(false);
        button->setMinimumWidth(130);
        commands->addWidget(button);
    }
    m_receipt = new QLabel(this);
    m_receipt->setWordWrap(true);
    m_receipt->setMaximumWidth(160);
    commands->addWidget(m_receipt);
    commands->addStretch(1);
    connect(m_find, &QPushButton::clicked, this, [this] { findSplit(); });
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    connect(m_close, &QPushButton::clicked, this, &QWidget::hide);

    auto *body = new QHBoxLayout;
    body->addLayout(fields, 1);
    body->addLayout(commands);

    auto *outer = new QVBoxLayout(this);
    outer->addLayout(body, 1);
    outer->addWidget(new SiteStatusBar(this));

    // Focus order: flat number, resident choice, date, total, type list with its sort box, method,
    // description, then the buttons. The read-only amount fields are left out.
    setTabOrder(m_flatNumber, m_holders->choice(AccountHolder::Resident));
    setTabOrder(m_holders->choice(AccountHolder::Resident), m_paymentDate);
    setTabOrder(m_paymentDate, m_total);
    setTabOrder(m_total, typeList());
    setTabOrder(typeList(), sortTypes());
    setTabOrder(sortTypes(), m_method);
    setTabOrder(m_method, m_description);
    setTabOrder(m_description, m_find);
    setTabOrder(m_find, m_save);
    setTabOrder(m_save, m_close);
    resize(640, sizeHint().height());
}

QLineEdit *InterestPaymentWindow::nameField(AccountHolder holder) const
{
    return m_flatBox->nameField(holder);
}

QLineEdit *InterestPaymentWindow::blockField() const
{
    return m_flatBox->blockField();
}

QLineEdit *InterestPaymentWindow::flatField() const
{
    return m_flatBox->flatField();
}

QLineEdit *InterestPaymentWindow::outerDoorField() const
{
    return m_flatBox->outerDoorField();
}

QComboBox *InterestPaymentWindow::typeList() const
{
    return m_types->list();
}

QCheckBox *InterestPaymentWindow::sortTypes() const
{
    return m_types->sortBox();
}

AccountHolder InterestPaymentWindow::holder() const
{
    return m_holders->holder();
}

void InterestPaymentWindow::setHolder(AccountHolder holder)
{
    m_holders->setHolder(holder);
}

// The table's detail becomes the working detail, so a split can be shown without reading the
// ledger. When the table row has no currency, kHomeCurrency is used. If the flat lookup fails, the
// message is shown and the screen still opens; if the flat is not found, its fields stay cleared.
void InterestPaymentWindow::open(const InterestPaymentOpening &opening,
                                 std::function<void()> afterSave)
{
    m_opening = opening;
    m_afterSave = std::move(afterSave);
    m_detail = opening.detail;
    m_detailFlat = opening.flatNumber;
    clearEntry();
    m_receipt->clear();
    m_currency->setText(opening.currency.isEmpty() ? kHomeCurrency : opening.currency);
    const QString warning = interestRateWarning(opening.monthlyRate);
    m_rateWarning->setText(warning);
    m_rateWarning->setVisible(!warning.isEmpty());

    m_types->refresh(); // the first is selected

    const ResultOf<std::optional<SingleEntryFlat>> flat =
        SingleEntry(m_app.storage().ana()).findFlat(opening.flatNumber);
    if (!showIfFailed(m_app.prompt(), kCaption, flat) && flat->has_value())
        showFlat(**flat);

    showCentred(this);
    typeList()->setFocus();
}

// Clearing m_opening as well means readDetail returns an empty detail and flatNumberLeft does
// nothing until the next open.
void InterestPaymentWindow::dropSiteState()
{
    clearEntry();
    m_receipt->clear();
    m_currency->clear();
    m_rateWarning->clear();
    m_rateWarning->hide();
    m_opening.reset();
    m_afterSave = {};
    m_detail.clear();
    m_detailFlat = 0;
}

void InterestPaymentWindow::showFlat(const SingleEntryFlat &flat)
{
    m_flatBox->showFlat(flat);
}

// Clearing the total also fires textChanged when it held text, so totalEdited runs; the showSplit
// call clears the split in any case.
void InterestPaymentWindow::clearEntry()
{
    // The payment date, holder, type, method and currency stay for the next payment.
    m_flatBox->clear();
    m_description->clear();
    m_total->clear();
    showSplit(std::nullopt);
}

void InterestPaymentWindow::showSplit(const std::optional<InterestPaymentSplit> &split)
{
    if (!split) {
        m_principal->clear();
        m_interest->clear();
        m_interestDate->clear();
        return;
    }
    m_principal->setText(amountText(split->principal));
    m_interest->setText(amountText(split->interest));
    m_interestDate->setText(formatDate(split->interestDate));
}

// The split is shown only for the flat the detail belongs to. For example, if the screen was
// opened for flat 12 and the user types 15, no split appears until flatNumberLeft has read flat
// 15's detail.
void InterestPaymentWindow::totalEdited()
{
    // The split follows the total as it is typed; a total the detail cannot take (nothing,
    // or more than the whole debt) shows none rather than one for another total.
    std::optional<InterestPaymentSplit> split;
    if (m_detailFlat > 0 && flatNumberOf(m_flatNumber->text()) == m_detailFlat) {
        const ResultOf<InterestPaymentSplit> found =
            splitInterestPayment(m_detail, Money::fromDouble(m_total->value()));
        if (found)
            split = *found;
    }
    showSplit(split);
}

// A flat number of 0 reads an empty detail. A failed split clears the amounts shown and warns with
// the split's own message.
bool InterestPaymentWindow::findSplit()
{
    const int flatNumber = flatNumberOf(m_flatNumber->text());
    if (flatNumber != m_detailFlat) {
        // Another flat was typed: its own detail, never the one of the flat opened with.
        const ResultOf<QList<InterestDetailLine>> detail = readDetail(flatNumber);
        if (showIfFailed(m_app.prompt(), kCaption, detail))
            return false;
        m_detail = *detail;
        m_detailFlat = flatNumber;
    }
    const ResultOf<InterestPaymentSplit> split =
        splitInterestPayment(m_detail, Money::fromDouble(m_total->value()));
    if (!split) {
        showSplit(std::nullopt);
        m_app.prompt().warning(kCaption, split.message());
        return false;
    }
    showSplit(*split);
    return true;
}

// Does nothing for no flat, for the flat already loaded, or before open. When the flat is not
// found, the fields keep what they held, but the detail is still read; the split then follows the
// new detail.
void InterestPaymentWindow::flatNumberLeft()
{
    const int flatNumber = flatNumberOf(m_flatNumber->text());
    if (flatNumber == 0 || flatNumber == m_detailFlat || !m_opening)
        return;
    const SingleEntry entry(m_app.storage().ana());
    const ResultOf<std::optional<SingleEntryFlat>> flat = entry.findFlat(flatNumber);
    if (showIfFailed(m_app.prompt(), kCaption, flat))
        return;
    if (flat->has_value())
        showFlat(**flat);
    const ResultOf<QList<InterestDetailLine>> detail = readDetail(flatNumber);
    if (showIfFailed(m_app.prompt(), kCaption, detail))
        return;
    m_detail = *detail;
    m_detailFlat = flatNumber;
    totalEdited();
}

// The settings are copied from the opening, so another flat's detail uses the same report date,
// rate and decimals as the table. The currency comes from the screen. Lines are copied in
// account.lines order, and a flat below 1 or a missing opening gives an empty list without
// failing.
ResultOf<QList<InterestDetailLine>> InterestPaymentWindow::readDetail(int flatNumber) const
{
    QList<InterestDetailLine> lines;
    if (flatNumber < 1 || !m_opening)
        return lines;
    InterestSettings settings;
    settings.reportDate = m_opening->reportDate;
    settings.monthlyRate = m_opening->monthlyRate;
    settings.decimals = m_opening->decimals;
    InterestAccount account;
    if (const Result r = buildInterestAccount(m_app.storage().ana(), settings, flatNumber,
                                              m_currency->text(), account);
        !r)
        return ResultOf<QList<InterestDetailLine>>::failure(r.message());
    for (const InterestLine &line : std::as_const(account.lines))
        lines << InterestDetailLine{line.date, line.principal, line.interest};
    return lines;
}

// Collects the raw texts and choices; parsing and checking them is left to InterestPayment::check.
InterestPaymentInput InterestPaymentWindow::input() const
{
    InterestPaymentInput in;
    in.flatNumberText = m_flatNumber->text();
    in.paymentDateText = m_paymentDate->text();
    in.total = m_total->value();
    in.currency = m_currency->text();
    in.type = typeList()->currentText();
    in.paymentMethod = m_method->currentText();
    in.description = m_description->text();
    in.holder = holder();
    return in;
}

// The steps run in order: write check, fresh detail, check, confirmation, booking. A refusal shows
// the flat it names, empties the date when the date was refused, recomputes the shown split and
// warns.
bool InterestPaymentWindow::save()
{
    if (!m_app.checkSiteWrite(this))
        return false;
    // The split is made again from the ledger as it is now: the detail the screen was opened
    // with may be out of date, and its amounts are never booked as they stood.
    const int flatNumber = flatNumberOf(m_flatNumber->text());
    const ResultOf<QList<InterestDetailLine>> detail = readDetail(flatNumber);
    if (showIfFailed(m_app.prompt(), kCaption, detail))
        return false;
    m_detail = *detail;
    m_detailFlat = flatNumber;

    InterestPayment payment(m_app.storage().ana());
    const ResultOf<InterestPayment::Checked> outcome = payment.check(input(), m_detail);
    if (showIfFailed(m_app.prompt(), kCaption, outcome))
        return false;
    const InterestPayment::Checked &checked = *outcome;
    if (!checked.ok()) {
        if (checked.refusal.flat)
            showFlat(*checked.refusal.flat);
        if (checked.refusal.field == SingleEntryRefusal::Field::Date)
            m_paymentDate->clear();
        totalEdited();
        m_app.prompt().warning(kCaption, checked.refusal.message);
        return false;
    }
    const InterestPaymentPlan &plan = *checked.plan;
    // What is asked about and booked is on the screen.
    showFlat(plan.flat);
    m_paymentDate->setDate(plan.paymentDate);
    showSplit(plan.split);
    // Yes is the default answer of the confirmation.
    if (m_app.prompt().question(kCaption, plan.confirmationText(), QuestionButtons::YesNo,
                                Answer::Yes) != Answer::Yes)
        return false;

    payment.afterStep = afterStep;
    InterestPaymentSaved saved;
    // A failed booking is shown as an error, not as a warning like the refusals.
    if (const Result result = payment.save(plan, &saved); !result) {
        m_app.prompt().error(kCaption, result.message());
        return false;
    }
    // With m_detailFlat set to 0, the next total shows no split until a flat's detail has been
    // read. m_opening is kept, so those reads still work.
    clearEntry();
    m_receipt->setText(InterestPayment::receiptMessage(saved.receipt));
    // The detail shown is out of date now; it is read again for the next flat typed.
    m_detail.clear();
    m_detailFlat = 0;
    m_flatNumber->setFocus();
    // Runs after every booked payment, so the table can refresh.
    if (m_afterSave)
        m_afterSave();
    return true;
}

void InterestPaymentWindow::keyPressEvent(QKeyEvent *event)
{
    // F1 opens this screen's help topic.
    if (event->key() == Qt::Key_F1) {
        m_app.showHelp(kHelpTopic);
        return;
    }
    // Escape must not lose what was typed.
    if (event->key() == Qt::Key_Escape)
        return;
    QWidget::keyPressEvent(event);
}

} // namespace dalvira
