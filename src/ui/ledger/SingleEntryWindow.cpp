/*
 * Builds and runs the screen that posts one debit or credit for one holder of one flat. The
 * constructor lays out the fields, then fills the currency, method and type lists and registers
 * the first two so later list updates reach them while keeping the current choice. Flat data
 * arrive three ways: fetchFlat reads the flat by the typed number, a double click on the number
 * field opens the flat picker and takePick copies the chosen flat back, and open() prefills
 * everything for another screen. save() turns the fields into a SingleEntryInput, lets SingleEntry
 * check it, asks for confirmation and writes it, then clearAfterSave empties the per-entry fields.
 */
#include "ledger/SingleEntryWindow.h"

#include "book/TypeLists.h"
#include "cash/MethodLists.h"
#include "common/AmountEdit.h"
#include "common/DateEdit.h"
#include "common/EnterMovesFocus.h"
#include "common/FailureMessage.h"
#include "common/Formats.h"
#include "common/Labels.h"
#include "common/Prompt.h"
#include "common/SiteStatusBar.h"
#include "common/WindowPlacement.h"
#include "flats/FlatListScreens.h"
#include "ledger/EntryChoices.h"
#include "ledger/FlatFieldsBox.h"
#include "session/AppContext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace dalvira {

namespace {

// Preselected in the payment method list by its exact text when the filled list contains it;
// otherwise the selection stays as the fill left it.
const QString kMethodCash = QStringLiteral("Kasa");

} // namespace

SingleEntryWindow::SingleEntryWindow(AppContext &app, QWidget *parent) : QWidget(parent), m_app(app)
{
    setWindowTitle(QStringLiteral("Tolvek Dalvira - Üye Borç-Alacak Girişi"));
    buildLayout();
    installEnterMovesFocus(this);

    // Each list is filled before it is registered, and the cash method is chosen between the two
    // method calls, so the Keep registration holds that choice when the lists are later refilled.
    fillCurrencyList(m_app, m_currency, CurrencyListKind::HomeFirst);
    registerCurrencyList(m_app, m_currency, CurrencyListKind::HomeFirst, ListSelection::Keep);
    fillMethodList(m_app, m_method, MethodListKind::Methods);
    if (const int cash = m_method->findText(kMethodCash); cash >= 0)
        m_method->setCurrentIndex(cash);
    registerMethodList(m_app, m_method, MethodListKind::Methods, ListSelection::Keep);
    // Loads the type list once at construction; open() refreshes it again each time a caller
    // prepares the screen.
    m_types->refresh();
}

void SingleEntryWindow::buildLayout()
{
    auto *heading = new QLabel(QStringLiteral("Üye Borç-Ödeme Girişi"), this);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.4);
    heading->setFont(headingFont);

    // The flat and its people.
    m_fetch = new QPushButton(QStringLiteral("Getir"), this);
    m_fetch->setAutoDefault(false);
    connect(m_fetch, &QPushButton::clicked, this, [this] { fetchFlat(); });
    m_flatBox = new FlatFieldsBox(this, m_fetch);
    m_flatNumber = m_flatBox->numberField();
    m_flatNumber->setToolTip(QStringLiteral("Daire listesinden seçmek için çift tıklayın."));
    // The window watches the number field's events so that eventFilter can turn a double click
    // into the flat picker.
    m_flatNumber->installEventFilter(this);
    m_block = m_flatBox->blockField();
    m_flat = m_flatBox->flatField();
    m_outerDoor = m_flatBox->outerDoorField();
    // Both groups start their fields at the same place.
    const int labelWidth = fontMetrics().horizontalAdvance(QStringLiteral("Ödeme Tutarı")) + 4;
    m_flatBox->grid()->setColumnMinimumWidth(0, labelWidth);

    // The movement.
    auto *moveBox = new QGroupBox(this);
    auto *moveGrid = new QGridLayout(moveBox);
    m_date = new DateEdit(moveBox);
    m_date->setPrompt(&m_app.prompt());
    m_debit = new AmountEdit(moveBox);
    m_credit = new AmountEdit(moveBox);
    m_description = new QLineEdit(moveBox);
    // The description is limited to 50 characters as it is typed.
    m_description->setMaxLength(50);
    m_currency = new QComboBox(moveBox);
    // The types come in table order; "Sırala" only changes how they are shown.
    m_types = new TypeChoice(m_app, moveBox);
    m_method = new QComboBox(moveBox);
    // The type list takes all spare width (stretch 1) with its sort box beside it; the row spans
    // columns 1 to 3 like the description.
    auto *typeRow = new QHBoxLayout;
    typeRow->addWidget(m_types->list(), 1);
    typeRow->addWidget(m_types->sortBox());
    // row is increased after each field, so every caption and field pair gets its own grid row in
    // the order written; a pair inserted here shifts the rows below it.
    int row = 0;
    moveGrid->addWidget(rightLabel(QStringLiteral("Tarihi"), moveBox), row, 0);
    moveGrid->addWidget(m_date, row++, 1);
    moveGrid->addWidget(rightLabel(QStringLiteral("Borç Tutarı"), moveBox), row, 0);
    moveGrid->addWidget(m_debit, row++, 1);
    moveGrid->addWidget(rightLabel(QStringLiteral("Ödeme Tutarı"), moveBox), row, 0);
    moveGrid->addWidget(m_credit, row++, 1);
    moveGrid->addWidget(rightLabel(QStringLiteral("Açıklama"), moveBox), row, 0);
    moveGrid->addWidget(m_description, row++, 1, 1, 3);
    moveGrid->addWidget(rightLabel(QStringLiteral("Para Cinsi"), moveBox), row, 0);
    moveGrid->addWidget(m_currency, row++, 1);
    moveGrid->addWidget(rightLabel(QStringLiteral("Gelir Türü"), moveBox), row, 0);
    moveGrid->addLayout(typeRow, row++, 1, 1, 3);
    moveGrid->addWidget(rightLabel(QStringLiteral("Ödeme Şekli"), moveBox), row, 0);
    moveGrid->addWidget(m_method, row++, 1);
    // Column 2 holds nothing and takes the stretch, so the single-column fields keep their size
    // while the description and type rows, which span to column 3, widen with the window.
    moveGrid->setColumnStretch(2, 1);
    moveGrid->setColumnMinimumWidth(0, labelWidth);

    m_holders = new HolderChoiceBox(this);

    m_interest = new QCheckBox(QStringLiteral("İşlem Faiz Tutarıdır"), this);
    m_income = new QCheckBox(QStringLiteral("İşletme Gelir'e de Ekle"), this);
    // Starts checked and clearAfterSave leaves it as it is, so a payment is also booked as income
    // unless the box is unticked.
    m_income->setChecked(true);
    auto *boxes = new QHBoxLayout;
    boxes->addWidget(m_interest);
    boxes->addSpacing(24);
    boxes->addWidget(m_income);
    boxes->addStretch(1);

    auto *fields = new QVBoxLayout;
    fields->addWidget(heading);
    fields->addWidget(m_flatBox);
    fields->addWidget(moveBox);
    fields->addWidget(m_holders);
    fields->addLayout(boxes);
    fields->addStretch(1);

    m_save = new QPushButton(QStringLiteral("Kaydet"), this);
    m_close = new QPushButton(QStringLiteral("KAPAT"), this);
    auto *commands = new QVBoxLayout;
    for (QPushButton *button : {m_save, m_close}) {
        button->setAutoDefault(false);
        button->setMinimumWidth(110);
        commands->addWidget(button);
    }
    commands->addStretch(1);
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    // KAPAT only hides the window; the object and whatever was typed stay for the next time it is
    // shown.
    connect(m_close, &QPushButton::clicked, this, &QWidget::hide);

    auto *body = new QHBoxLayout;
    body->addLayout(fields, 1);
    body->addLayout(commands);

    auto *outer = new QVBoxLayout(this);
    outer->addLayout(body, 1);
    outer->addWidget(new SiteStatusBar(this));

    // The tab chain runs through the flat number, Getir and the movement fields in the order they
    // appear on screen.
    setTabOrder(m_flatNumber, m_fetch);
    setTabOrder(m_fetch, m_date);
    setTabOrder(m_date, m_debit);
    setTabOrder(m_debit, m_credit);
    setTabOrder(m_credit, m_description);
    setTabOrder(m_description, m_currency);
    setTabOrder(m_currency, m_types->list());
    setTabOrder(m_types->list(), m_types->sortBox());
    setTabOrder(m_types->sortBox(), m_method);
    // The width is set to 620 pixels; the height comes from the laid-out contents.
    resize(620, sizeHint().height());
}

QLineEdit *SingleEntryWindow::nameField(AccountHolder holder) const
{
    return m_flatBox->nameField(holder);
}

QComboBox *SingleEntryWindow::typeList() const
{
    return m_types->list();
}

QCheckBox *SingleEntryWindow::sortTypes() const
{
    return m_types->sortBox();
}

AccountHolder SingleEntryWindow::holder() const
{
    return m_holders->holder();
}

void SingleEntryWindow::setHolder(AccountHolder holder)
{
    m_holders->setHolder(holder);
}

void SingleEntryWindow::showFlat(const SingleEntryFlat &flat)
{
    m_flatBox->showFlat(flat);
}

// Loads the flat from the number text as typed; a failure is shown as a warning and leaves the
// shown flat fields unchanged.
bool SingleEntryWindow::fetchFlat()
{
    const ResultOf<SingleEntryFlat> flat =
        SingleEntry(m_app.storage().ana()).loadFlat(m_flatNumber->text());
    if (!flat) {
        m_app.prompt().warning(kCaption, flat.message());
        return false;
    }
    showFlat(*flat);
    return true;
}

void SingleEntryWindow::pickFlat()
{
    // The picker caller is registered only on the first double click and reused afterwards under
    // kPickTag; choosesHolder is false, so the pick brings only the flat and the holder is still
    // chosen on this screen.
    if (!m_pickRegistered) {
        FlatPickCaller caller;
        caller.choosesHolder = false;
        caller.deliver = [this](const FlatPick &pick) { takePick(pick); };
        registerFlatPickCaller(m_app, kPickTag, std::move(caller));
        m_pickRegistered = true;
    }
    showFlatPicker(m_app, kPickTag);
}

// Fills the number, the four holder names and the block, flat and door straight from the pick
// without reading the database, then brings the window forward with the cursor on the date, the
// next field to fill.
void SingleEntryWindow::takePick(const FlatPick &pick)
{
    m_flatNumber->setText(pick.flat.flatNumberText());
    nameField(AccountHolder::Owner)->setText(pick.flat.ownerName());
    nameField(AccountHolder::Resident)->setText(pick.flat.residentName());
    nameField(AccountHolder::FormerOwner)->setText(pick.flat.formerOwnerName());
    nameField(AccountHolder::FormerResident)->setText(pick.flat.formerResidentName());
    m_block->setText(pick.flat.block);
    m_flat->setText(pick.flat.flat);
    m_outerDoor->setText(pick.flat.door);
    show();
    raise();
    activateWindow();
    m_date->setFocus();
}

// Gathers the raw field values; nothing is checked here, SingleEntry::check does that in save().
SingleEntryInput SingleEntryWindow::input() const
{
    SingleEntryInput in;
    in.flatNumberText = m_flatNumber->text();
    in.dateText = m_date->text();
    in.debit = m_debit->value();
    in.credit = m_credit->value();
    in.description = m_description->text();
    in.currency = m_currency->currentText();
    in.type = typeList()->currentText();
    in.paymentMethod = m_method->currentText();
    in.holder = holder();
    in.interest = m_interest->isChecked();
    in.addIncome = m_income->isChecked();
    return in;
}

// Steps in order: site write permission, check, show the flat's current names, confirmation,
// write. Any step that fails returns false and keeps the typed entry.
bool SingleEntryWindow::save()
{
    if (!m_app.checkSiteWrite(this))
        return false;
    const SingleEntry entry(m_app.storage().ana());
    const ResultOf<SingleEntry::Checked> outcome = entry.check(input());
    // showIfFailed handles a check that could not run; a refused input comes back as a successful
    // outcome whose ok() is false and is handled below.
    if (showIfFailed(m_app.prompt(), kCaption, outcome))
        return false;
    const SingleEntry::Checked &checked = *outcome;
    // The names shown are the flat's current ones, whatever the outcome.
    if (checked.ok())
        showFlat(checked.plan->flat);
    else if (checked.refusal.flat)
        showFlat(*checked.refusal.flat);

    if (!checked.ok()) {
        // A refused date is emptied so that it must be typed again.
        if (checked.refusal.field == SingleEntryRefusal::Field::Date)
            m_date->clear();
        m_app.prompt().warning(kCaption, checked.refusal.message);
        return false;
    }
    const SingleEntryPlan &plan = *checked.plan;
    // The date field shows the date as the plan will store it before the user is asked to confirm.
    m_date->setText(plan.dateText);
    // Only an explicit Yes writes; Yes is also the default button.
    if (m_app.prompt().question(kCaption, plan.confirmationText(), QuestionButtons::YesNo,
                                Answer::Yes) != Answer::Yes)
        return false;

    const Result result = entry.save(plan);
    if (!result) {
        m_app.prompt().error(kCaption, result.message());
        return false;
    }
    // The fields are emptied only after a successful write; on a write error they keep the entry
    // so it can be tried again.
    clearAfterSave();
    return true;
}

void SingleEntryWindow::clearAfterSave()
{
    // Currency, type, method, holder choice and the income box stay for the next entry.
    m_flatBox->clear();
    m_date->clear();
    m_description->clear();
    m_debit->clear();
    m_credit->clear();
    // The interest box is unticked for every new entry, unlike the income box.
    m_interest->setChecked(false);
    m_flatNumber->setFocus();
}

// The order matters: the holder is matched by name against the name fields that fetchFlat has just
// filled; with flatNumber 0 the names already shown are searched.
void SingleEntryWindow::open(const Prefill &prefill)
{
    if (prefill.flatNumber != 0) {
        m_flatNumber->setText(QString::number(prefill.flatNumber));
        fetchFlat();
    }
    if (prefill.holder) {
        setHolder(*prefill.holder);
    } else if (!prefill.holderName.isEmpty()) {
        // The first holder in HolderChoiceBox::order() whose name field equals the name exactly is
        // selected; no match leaves the holder choice as it was.
        for (AccountHolder h : HolderChoiceBox::order()) {
            if (nameField(h)->text() == prefill.holderName) {
                setHolder(h);
                break;
            }
        }
    }
    if (prefill.debit)
        m_debit->setValue(*prefill.debit);
    if (prefill.credit)
        m_credit->setValue(*prefill.credit);
    // A default QDate is invalid and leaves the date field untouched.
    if (prefill.date.isValid())
        m_date->setDate(prefill.date);
    if (prefill.description)
        m_description->setText(*prefill.description);
    if (prefill.interest)
        m_interest->setChecked(*prefill.interest);
    // An empty currency text is ignored. A currency the list lacks is appended and selected: in a
    // list of 3 it is added as item 3, so index becomes count() - 1 = 3.
    if (prefill.currency && !prefill.currency->isEmpty()) {
        int index = m_currency->findText(*prefill.currency);
        if (index < 0) {
            m_currency->addItem(*prefill.currency);
            index = m_currency->count() - 1;
        }
        m_currency->setCurrentIndex(index);
    }

    m_types->refresh(); // the first type is selected
    if (!prefill.type.isEmpty()) {
        // Types from the ledger arrive cut to its length; they select their full name.
        const int index = typeList()->findText(typeForStoredName(m_types->entries(), prefill.type));
        // A type not found leaves selected the first type, the one the refresh chose.
        if (index >= 0)
            typeList()->setCurrentIndex(index);
    }

    // Focus goes to the field the caller named only after the window is shown and centred.
    showCentred(this);
    switch (prefill.focus) {
    case Focus::Type:
        typeList()->setFocus();
        break;
    case Focus::Debit:
        m_debit->setFocus();
        break;
    case Focus::Credit:
        m_credit->setFocus();
        break;
    }
}

// Only the flat, the holder's name and the focus are filled; every optional field stays unset, so
// the others keep their values.
void SingleEntryWindow::openFor(int flatNumber, const QString &holderName, Focus focus)
{
    Prefill prefill;
    prefill.flatNumber = flatNumber;
    prefill.holderName = holderName;
    prefill.focus = focus;
    open(prefill);
}

void SingleEntryWindow::keyPressEvent(QKeyEvent *event)
{
    // F1 opens this screen's help topic and is not passed on.
    if (event->key() == Qt::Key_F1) {
        m_app.showHelp(kHelpTopic);
        return;
    }
    // Escape must not lose what was typed.
    if (event->key() == Qt::Key_Escape)
        return;
    // Every other key goes to the normal QWidget handling.
    QWidget::keyPressEvent(event);
}

bool SingleEntryWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The double click is consumed (true), so the line edit does not also handle it as a word
    // selection.
    if (watched == m_flatNumber && event->type() == QEvent::MouseButtonDblClick) {
        pickFlat();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace dalvira
