/*
 * Edits one cash movement. show copies a CashMovement into the fields and keeps it in m_edit,
 * which supplies what no field reads back (id, flat number and record), and in m_loaded.
 * shownMovement reads the fields back over m_edit. openNew and openStored both refresh the type
 * list before show. save validates through CashEntry, shows the saved movement again and calls
 * movementSaved. Member and supplier values come from storage lookups or from picker screens whose
 * callbacks are registered once per window. A non-spontaneous hide drops unsaved edits through
 * discardEdit.
 */
#include "cash/entry/CashEntryWindow.h"

#include "book/TypeLists.h"
#include "cash/MethodLists.h"
#include "cash/entry/CashMember.h"
#include "cash/entry/RateEdit.h"
#include "common/AmountEdit.h"
#include "common/DateEdit.h"
#include "common/EnterMovesFocus.h"
#include "common/FailureMessage.h"
#include "common/Prompt.h"
#include "common/TextHelpers.h"
#include "common/WindowPlacement.h"
#include "flats/FlatListScreens.h"
#include "flats/FlatListWindow.h"
#include "ledger/StatementScreens.h"
#include "session/AppContext.h"
#include "suppliers/cards/SupplierCardScreens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace dalvira {

namespace {

// The item texts in list order, handed to CashEntry::newMovement together with the filters.
QStringList entriesOf(const QComboBox *list)
{
    QStringList entries;
    for (int i = 0; i < list->count(); ++i)
        entries << list->itemText(i);
    return entries;
}

// The side a movement does not use stays empty, as it is stored.
void showAmount(AmountEdit *field, Money amount)
{
    if (amount.isZero())
        field->clear();
    else
        field->setValue(amount.toDouble());
}

QString numberText(int number)
{
    // Zero or a negative number shows as an empty field.
    return number > 0 ? QString::number(number) : QString();
}

} // namespace

CashEntryWindow::CashEntryWindow(AppContext &app, QWidget *parent) : QWidget(parent), m_app(app)
{
    setWindowTitle(QStringLiteral("KASA HAREKET İŞLEMİ"));
    buildLayout();
    installEnterMovesFocus(this);

    fillCurrencyList(m_app, m_currency, CurrencyListKind::HomeFirst);
    registerCurrencyList(m_app, m_currency, CurrencyListKind::HomeFirst, ListSelection::Keep);
    fillMethodList(m_app, m_method, MethodListKind::Methods);
    registerMethodList(m_app, m_method, MethodListKind::Methods, ListSelection::Keep);
    // The type list is only registered here; refreshTypes fills it each time a movement is opened.
    registerTypeList(m_app, m_type, TypeListKind::SortedWithTransfer, ListSelection::Keep);
    // This first show runs after the currency and method lists are filled, so freshMovement reads
    // their current texts.
    show(freshMovement());
}

QString CashEntryWindow::savedMessage()
{
    return QStringLiteral("İşlem başarıyla kayıt edildi");
}

QString CashEntryWindow::clearMemberQuestion()
{
    return QStringLiteral("Üye kayıt girişini temizlemek istediğinize eminmisiniz?");
}

QString CashEntryWindow::footnoteText()
{
    return QStringLiteral("*\"Virman\" işlem türü parasal 'Ödeme Şekilleri' arası harekettir.");
}

CashMovement CashEntryWindow::freshMovement(const QDate &day, const QString &currencyFilter,
                                            const QString &methodFilter) const
{
    return CashEntry::newMovement(day, QDate::currentDate(), currencyFilter, methodFilter,
                                  entriesOf(m_currency), entriesOf(m_method));
}

CashMovement CashEntryWindow::freshMovement() const
{
    // The date, currency and method are no part of the movement: they stay as they are.
    return freshMovement(m_date->date(), m_currency->currentText(), m_method->currentText());
}

void CashEntryWindow::refreshTypes()
{
    // A failed read has shown its message; the list stays as it was.
    static_cast<void>(
        fillTypeList(m_app, m_type, TypeListKind::SortedWithTransfer, ListSelection::Keep));
}

void CashEntryWindow::selectType(const QString &type)
{
    // An empty type leaves no item selected rather than the first one.
    if (type.isEmpty()) {
        m_type->setCurrentIndex(-1);
        return;
    }
    // A type deleted since the movement was stored is still shown as stored.
    int index = m_type->findText(type);
    if (index < 0) {
        // Added so that shownMovement reads the stored type back unchanged.
        m_type->addItem(type);
        index = m_type->count() - 1;
    }
    m_type->setCurrentIndex(index);
}

void CashEntryWindow::show(const CashMovement &m)
{
    // m_edit is set first because showMember and shownMovement build on it.
    m_edit = m;
    m_date->setDate(m.date);
    selectType(m.type);
    m_document->setText(m.documentNumber);
    showAmount(m_moneyIn, m.moneyIn);
    showAmount(m_moneyOut, m.moneyOut);
    // An empty currency falls back to the list's first entry. With an empty list the text is
    // empty, nothing is added and index -1 leaves no selection.
    const QString currency = m.currency.isEmpty() ? m_currency->itemText(0) : m.currency;
    int index = m_currency->findText(currency);
    if (index < 0 && !currency.isEmpty()) {
        // A currency removed from the list since: never shown (and stored again) as TL.
        m_currency->addItem(currency);
        index = m_currency->count() - 1;
    }
    m_currency->setCurrentIndex(index);
    m_rate->setValue(m.rate);
    // A missing method is added like the type. An empty method that is not in the list keeps
    // whatever method is already selected.
    if (const int method = m_method->findText(m.paymentMethod); method >= 0)
        m_method->setCurrentIndex(method);
    else if (!m.paymentMethod.isEmpty()) {
        m_method->addItem(m.paymentMethod);
        m_method->setCurrentIndex(m_method->count() - 1);
    }
    m_description->setText(m.description);
    showMember(m);
    m_supplierCode->setText(m.supplierCode);
    m_supplierName->setText(m.supplierName);
    m_book->setChecked(m.recordInBook);
    m_interest->setChecked(m.interest);
    // Read back through the widgets, so m_loaded holds the values as the fields give them, not m
    // as passed. discardEdit shows it again when the stored row cannot be read.
    m_loaded = shownMovement();
}

void CashEntryWindow::showMember(const CashMovement &m)
{
    // Only the flat number and record go into m_edit, because shownMovement reads the other member
    // fields from their widgets.
    m_edit.flatNumber = m.flatNumber;
    m_edit.flatRecord = m.flatRecord;
    m_flatNumber->setText(numberText(m.flatNumber));
    m_memberName->setText(m.memberName);
    m_flat->setText(m.flat);
    m_block->setText(m.block);
    m_section->setText(m.section);
    m_outerDoor->setText(m.outerDoor);
}

int CashEntryWindow::typedFlatNumber() const
{
    // Compared with m_edit.flatNumber to tell whether a typed number still needs a lookup.
    return int(parseDigits(m_flatNumber->text()));
}

CashMovement CashEntryWindow::shownMovement() const
{
    // The flat number is taken from m_edit, not from its field. A typed number counts only once
    // lookUpMember or a pick has put it there, which is why save looks it up first.
    CashMovement m = m_edit;
    m.date = m_date->date();
    m.type = m_type->currentText();
    m.documentNumber = m_document->text();
    m.moneyIn = Money::fromDouble(m_moneyIn->value());
    m.moneyOut = Money::fromDouble(m_moneyOut->value());
    m.currency = m_currency->currentText();
    m.rate = m_rate->value();
    m.paymentMethod = m_method->currentText();
    m.description = m_description->text();
    m.memberName = m_memberName->text();
    m.flat = m_flat->text();
    m.block = m_block->text();
    m.section = m_section->text();
    m.outerDoor = m_outerDoor->text();
    m.supplierCode = m_supplierCode->text();
    m.supplierName = m_supplierName->text();
    m.recordInBook = m_book->isChecked();
    m.interest = m_interest->isChecked();
    return m;
}

void CashEntryWindow::openNew(const CashEntryOpening &opening)
{
    // Decides whether a successful save hides the window.
    m_fromTwoDateTable = opening.fromTwoDateTable;
    refreshTypes();
    show(freshMovement(opening.day, opening.currencyFilter, opening.methodFilter));
    m_date->setFocus();
}

bool CashEntryWindow::openStored(qint64 nid, bool fromTwoDateTable)
{
    // A failed read (reported by showIfFailed), no such row (a warning), or the movement.
    const ResultOf<std::optional<CashMovement>> stored = CashEntry(m_app.storage().ana()).load(nid);
    if (showIfFailed(m_app.prompt(), kCaption, stored))
        return false;
    if (!*stored) {
        m_app.prompt().warning(kCaption, CashEntry::notFoundMessage());
        return false;
    }
    // The screen changes only once the movement is found, so a failed open leaves the previous
    // movement shown.
    m_fromTwoDateTable = fromTwoDateTable;
    refreshTypes();
    show(**stored);
    m_date->setFocus();
    return true;
}

bool CashEntryWindow::save()
{
    if (!m_app.checkSiteWrite(this))
        return false;
    // An incomplete date stops the save without a message from this method.
    if (!m_date->complete())
        return false;
    // A number typed but not looked up yet (a shortcut saves without leaving the field).
    if (typedFlatNumber() != m_edit.flatNumber)
        lookUpMember();
    CashMovement movement = shownMovement();
    const Result result = CashEntry(m_app.storage().ana()).save(movement);
    if (!result) {
        const QString &message = result.message();
        // The four input messages come as warnings for the user to correct. Any other failure is
        // shown as an error.
        if (message == CashEntry::noAmountMessage() || message == CashEntry::bothAmountsMessage() ||
            message == CashEntry::invalidAmountMessage() ||
            message == CashEntry::missingDateMessage())
            m_app.prompt().warning(kCaption, message);
        else
            m_app.prompt().error(kCaption, message);
        return false;
    }
    // Showing the saved movement also resets m_loaded to the saved values.
    show(movement);
    if (movementSaved)
        movementSaved(movement);
    m_app.prompt().information(kCaption, savedMessage());
    // Opened from the two-date table, the window closes after a save. The non-spontaneous hide
    // then runs discardEdit.
    if (m_fromTwoDateTable)
        hide();
    return true;
}

void CashEntryWindow::startNew()
{
    // With no currency selected, the first one is selected before freshMovement reads currentText,
    // so a new movement does not start with an empty currency.
    if (m_currency->currentIndex() < 0 && m_currency->count() > 0)
        m_currency->setCurrentIndex(0);
    show(freshMovement());
    m_date->setFocus();
}

void CashEntryWindow::discardEdit()
{
    // A stored movement is read again so the fields show its stored values. A new one is replaced
    // by a fresh movement.
    if (m_edit.id > 0) {
        const ResultOf<std::optional<CashMovement>> stored =
            CashEntry(m_app.storage().ana()).load(m_edit.id);
        if (stored && *stored) {
            show(**stored);
            return;
        }
        // Deleted meanwhile (or unreadable): what was loaded is shown again.
        show(m_loaded);
        return;
    }
    show(freshMovement());
}

void CashEntryWindow::lookUpMember()
{
    // Guards against a re-entrant call, for example from a focus change while the holder question
    // is open.
    if (m_lookingUp)
        return;
    m_lookingUp = true;
    CashMovement m = shownMovement();
    // The typed number goes in before the lookup. The result reaches m_edit only through
    // showMember, so a failed read leaves both the fields and m_edit unchanged.
    m.flatNumber = typedFlatNumber();
    const ResultOf<CashMemberLookup> lookup = dalvira::lookUpMember(m_app.storage().ana(), m);
    if (!showIfFailed(m_app.prompt(), kCaption, lookup)) {
        if (lookup->outcome == CashMemberLookup::Outcome::AskHolder) {
            const Answer answer = m_app.prompt().question(kProgramCaption, lookup->question,
                                                          QuestionButtons::YesNo, Answer::Yes);
            // answerHolder adjusts m from the lookup and the answer. Yes is the default button.
            answerHolder(m, *lookup, answer == Answer::Yes);
        }
        showMember(m);
    }
    m_lookingUp = false;
}

QString CashEntryWindow::clearSupplierQuestion()
{
    return QStringLiteral("Firma girişini temizlemek istediğinize eminmisiniz?");
}

void CashEntryWindow::findSupplier()
{
    if (!m_supplierPickRegistered) {
        // Registered once per window. The callback fills the supplier fields and always reports
        // success.
        setSupplierPickTarget(m_app, kPickTag, {[this](const SupplierChoice &card, int) {
                                  takeSupplier(card);
                                  return Result::success();
                              }});
        m_supplierPickRegistered = true;
    }
    showSupplierPicker(m_app, kPickTag);
}

bool CashEntryWindow::clearSupplier()
{
    // Any answer but Yes leaves the fields as they are and returns false.
    if (m_app.prompt().question(kProgramCaption, clearSupplierQuestion(), QuestionButtons::YesNo,
                                Answer::Yes) != Answer::Yes)
        return false;
    m_supplierCode->clear();
    m_supplierName->clear();
    return true;
}

void CashEntryWindow::lookUpSupplier()
{
    const ResultOf<std::optional<SupplierChoice>> found =
        findSupplierByCode(m_app.storage().ana(), m_supplierCode->text());
    // An unknown code leaves both fields as typed. A found one replaces the code with the code as
    // found.
    if (showIfFailed(m_app.prompt(), kCaption, found) || !*found)
        return;
    m_supplierCode->setText((*found)->code);
    m_supplierName->setText((*found)->name);
}

void CashEntryWindow::takeSupplier(const SupplierChoice &supplier)
{
    m_supplierCode->setText(supplier.code);
    m_supplierName->setText(supplier.name);
    showCentred(this);
    m_supplierName->setFocus();
}

bool CashEntryWindow::clearMember()
{
    if (m_app.prompt().question(kProgramCaption, clearMemberQuestion(), QuestionButtons::YesNo,
                                Answer::Yes) != Answer::Yes)
        return false;
    CashMovement m = shownMovement();
    dalvira::clearMember(m);
    // showMember writes the cleared flat number and record into m_edit as well as into the fields.
    showMember(m);
    return true;
}

void CashEntryWindow::findMember()
{
    FlatListWindow *list = flatListWindow(m_app);
    // Without the flat list screen there is nothing to pick from.
    if (!list)
        return;
    if (!m_pickRegistered) {
        FlatPickCaller caller;
        caller.choosesHolder = true;
        caller.deliver = [this](const FlatPick &pick) { takePick(pick); };
        registerFlatPickCaller(m_app, kPickTag, std::move(caller));
        m_pickRegistered = true;
    }
    // The list opens on the typed flat, or else on the typed name.
    const int number = typedFlatNumber();
    const QString name = m_memberName->text().trimmed();
    // Decided before the fields are set. findAll runs only after the picker is shown, and only
    // when a number or a name was typed.
    const bool search = number > 0 || !name.isEmpty();
    if (number > 0)
        list->flatNumberEdit()->setText(QString::number(number));
    else if (!name.isEmpty())
        list->nameEdit()->setText(name);
    showFlatPicker(m_app, kPickTag);
    if (search)
        list->findAll();
}

void CashEntryWindow::takePick(const FlatPick &pick)
{
    CashMovement m = shownMovement();
    // toInt gives 0 for a non-numeric flat number, which numberText shows as an empty field.
    m.flatNumber = pick.flat.flatNumber.toInt();
    m.flatRecord = pick.flat.hid;
    m.memberName = pick.holderName;
    m.block = pick.flat.block;
    m.flat = pick.flat.flat;
    m.section = pick.flat.section;
    m.outerDoor = pick.flat.door;
    showMember(m);
    showCentred(this);
    m_memberName->setFocus();
}

bool CashEntryWindow::putNextNumber()
{
    // The side is chosen as "out" only when the money-out field holds an amount above zero.
    const ResultOf<QString> next =
        CashEntry(m_app.storage().ana()).nextDocumentNumber(m_moneyOut->value() > 0);
    if (showIfFailed(m_app.prompt(), kCaption, next))
        return false;
    m_document->setText(*next);
    return true;
}

void CashEntryWindow::showBalance()
{
    const int number = typedFlatNumber();
    // The typed number is used even before it has been looked up. Without a positive number no
    // statement opens.
    if (number > 0)
        openFlatStatement(m_app, number);
}

void CashEntryWindow::openTypes()
{
    showTypePicker(m_app, kTypesTag);
}

bool CashEntryWindow::printReceipt(CashReceiptLayout layout)
{
    // A receipt is handed over for money on record: what the fields show must be stored.
    if (m_edit.id < 1 || hasUnsavedEdit()) {
        m_app.prompt().warning(kCaption, unsavedReceiptMessage());
        return false;
    }
    // The receipt is built from the fields, which the check above ties to the stored movement.
    return previewCashReceipt(m_app, shownMovement(), layout, this, showReport);
}

void CashEntryWindow::dropSiteState()
{
    // Clearing the type list makes the next openNew or openStored refill it for the new site.
    m_fromTwoDateTable = false;
    m_type->clear();
    show(freshMovement());
}

void CashEntryWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        m_app.showHelp(kHelpTopic);
        return;
    }
    // Escape must not lose what was typed.
    if (event->key() == Qt::Key_Escape)
        return;
    QWidget::keyPressEvent(event);
}

void CashEntryWindow::hideEvent(QHideEvent *event)
{
    // Closing drops an unsaved edit; minimising is no closing.
    if (!event->spontaneous())
        discardEdit();
    QWidget::hideEvent(event);
}

bool CashEntryWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_flatNumber) {
        // A double-click opens the flat picker and is consumed.
        if (event->type() == QEvent::MouseButtonDblClick) {
            findMember();
            return true;
        }
        if (event->type() == QEvent::FocusOut) {
            // Leaving the field, not a message box or another window taking the focus.
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                lookUpMember();
        }
    }
    if (watched == m_supplierCode) {
        if (event->type() == QEvent::MouseButtonDblClick) {
            findSupplier();
            return true;
        }
        if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                lookUpSupplier();
        }
    }
    // Only the double-clicks are consumed; focus-out still reaches the field after any lookup.
    return QWidget::eventFilter(watched, event);
}

} // namespace dalvira
