/*
 * Adds or changes one supplier current-account movement through a form of labelled fields and a
 * column of command buttons. show() copies a SupplierMovement into the fields and shownMovement()
 * reads them back, so the two must stay in step field by field. m_editing gates both saving and
 * picker results: openNew, openStored and startNew set it, while discardEdit, dropSiteState and a
 * non-spontaneous hide clear it. m_chid travels from show() through shownMovement() into
 * saveSupplierMovement, which ties the form to a stored row. The read-only firm code and name are
 * filled only through takeSupplier, which the picker target registered in pickSupplier calls.
 */
#include "suppliers/ledger/SupplierMovementWindow.h"

#include "cash/MethodLists.h"
#include "cash/entry/RateEdit.h"
#include "common/AmountEdit.h"
#include "common/DateEdit.h"
#include "common/EnterMovesFocus.h"
#include "common/FailureMessage.h"
#include "common/Labels.h"
#include "common/Prompt.h"
#include "common/SiteStatusBar.h"
#include "common/WindowPlacement.h"
#include "session/AppContext.h"
#include "suppliers/cards/SupplierCardScreens.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace dalvira {

SupplierMovementWindow::SupplierMovementWindow(AppContext &app, QWidget *parent)
    : QWidget(parent), m_app(app)
{
    setObjectName(kScreenName);
    setWindowTitle(QStringLiteral("Tolvek Dalvira Programı - Firma Cari Hareket Girişi"));

    auto *heading = new QLabel(QStringLiteral("CARİ HAREKET İŞLEMİ"), this);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    // The default font is scaled rather than given a fixed size, so the heading follows the system
    // font; a 9 pt default becomes 12.6 pt.
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.4);
    heading->setFont(headingFont);

    auto *box = new QGroupBox(this);
    auto *grid = new QGridLayout(box);
    m_date = new DateEdit(box);
    m_date->setObjectName(QStringLiteral("islemTarihi"));
    m_date->setPrompt(&m_app.prompt());
    m_dueDate = new DateEdit(box);
    m_dueDate->setObjectName(QStringLiteral("islemVadesi"));
    m_dueDate->setPrompt(&m_app.prompt());
    m_currency = new QComboBox(box);
    m_currency->setObjectName(QStringLiteral("paraCinsi"));
    m_code = new QLineEdit(box);
    m_code->setObjectName(QStringLiteral("firmaCariKodu"));
    m_code->setReadOnly(true);
    m_name = new QLineEdit(box);
    m_name->setObjectName(QStringLiteral("firmaCariAdi"));
    m_name->setReadOnly(true);
    m_type = new QComboBox(box);
    m_type->setObjectName(QStringLiteral("islemTuru"));
    // A blank first entry means a movement with an empty type selects it in show() instead of
    // having another empty item appended.
    m_type->addItem(QString());
    m_type->addItems(supplierMovementTypes());
    m_document = new QLineEdit(box);
    m_document->setObjectName(QStringLiteral("belgeNo"));
    m_document->setMaxLength(15);
    m_debit = new AmountEdit(box);
    m_debit->setObjectName(QStringLiteral("firmaBorcTutar"));
    m_credit = new AmountEdit(box);
    m_credit->setObjectName(QStringLiteral("firmaAlacakTutar"));
    m_rate = new RateEdit(box);
    m_rate->setObjectName(QStringLiteral("dovizKuru"));
    m_description = new QLineEdit(box);
    m_description->setObjectName(QStringLiteral("aciklama"));
    m_description->setMaxLength(150);
    m_description->setMinimumWidth(320);

    int row = 0;
    // row is captured by reference, so each call puts its caption and field on the next grid row,
    // in the order of the calls below.
    const auto addRow = [&](const QString &caption, QWidget *field) {
        grid->addWidget(rightLabel(caption, box), row, 0);
        grid->addWidget(field, row, 1);
        ++row;
    };
    addRow(QStringLiteral("İşlem Tarihi"), m_date);
    addRow(QStringLiteral("İşlem Vadesi"), m_dueDate);
    addRow(QStringLiteral("Para Cinsi"), m_currency);
    addRow(QStringLiteral("Firma Cari Kodu"), m_code);
    addRow(QStringLiteral("Firma Cari Adı"), m_name);
    addRow(QStringLiteral("İşlem Türü"), m_type);
    addRow(QStringLiteral("Belge No"), m_document);
    addRow(QStringLiteral("Firma Borç Tutar"), m_debit);
    addRow(QStringLiteral("Firma Alacak Tutar"), m_credit);
    addRow(QStringLiteral("Döviz Kuru"), m_rate);
    addRow(QStringLiteral("Açıklama"), m_description);
    grid->setColumnStretch(1, 1);

    auto *commands = new QVBoxLayout;
    const auto addButton = [&](const QString &caption, std::function<void()> run) {
        auto *button = new QPushButton(caption, this);
        // The caption is also the key in m_buttons, so button() needs the exact caption text,
        // Turkish letters included.
        button->setObjectName(caption);
        // Without this, Enter in a field could be taken as a click on a focused button instead of
        // moving focus.
        button->setAutoDefault(false);
        button->setMinimumWidth(140);
        // The action is moved into the connection, which keeps it alive as long as the button.
        connect(button, &QPushButton::clicked, this, [run = std::move(run)] { run(); });
        m_buttons.insert(caption, button);
        commands->addWidget(button);
        return button;
    };
    addButton(QStringLiteral("SAKLA"), [this] { save(); });
    addButton(QStringLiteral("YENİ HAREKET"), [this] { startNew(); });
    addButton(QStringLiteral("VAZGEÇ"), [this] { discardEdit(); });
    commands->addStretch(1);
    // Only hides; hideEvent then drops an unsaved edit, because a programmatic hide is not
    // spontaneous.
    addButton(QStringLiteral("KAPAT"), [this] { hide(); });

    auto *body = new QHBoxLayout;
    body->addWidget(box, 1);
    body->addLayout(commands);
    auto *main = new QVBoxLayout(this);
    main->addWidget(heading);
    main->addLayout(body, 1);
    main->addWidget(new SiteStatusBar(this));

    // The firm comes from the picker: a double click on either field or "Cari Hesap Ekle ".
    for (QLineEdit *field : {m_code, m_name}) {
        // The double click on these read-only fields is handled in eventFilter.
        field->installEventFilter(this);
        auto *pick = new QAction(QStringLiteral("Cari Hesap Ekle "), field);
        pick->setObjectName(QStringLiteral("Cari Hesap Ekle "));
        pick->setShortcut(QKeySequence(Qt::Key_Insert));
        // With WidgetShortcut, Insert opens the picker only while this field has focus, not from
        // elsewhere in the form.
        pick->setShortcutContext(Qt::WidgetShortcut);
        connect(pick, &QAction::triggered, this, [this] { pickSupplier(); });
        field->addAction(pick);
        field->setContextMenuPolicy(Qt::ActionsContextMenu);
    }
    // Leaving the transaction date may move the due date forward (see dateLeft).
    connect(m_date, &QLineEdit::editingFinished, this, [this] { dateLeft(); });
    installEnterMovesFocus(this);

    // The entry list has no "Hepsi": a movement is always in one currency, "TL" preset.
    registerCurrencyList(m_app, m_currency, CurrencyListKind::HomeFirst, ListSelection::Keep);
    // m_editing stays false here, so this first blank form cannot be saved until a movement is
    // opened or started.
    show(freshMovement());
    resize(640, 460);
}

// Today as both dates and "TL" as currency; every other field keeps SupplierMovement's defaults.
SupplierMovement SupplierMovementWindow::freshMovement() const
{
    SupplierMovement m;
    m.date = QDate::currentDate();
    m.dueDate = m.date;
    m.currency = QStringLiteral("TL");
    return m;
}

void SupplierMovementWindow::show(const SupplierMovement &m)
{
    m_chid = m.chid;
    m_date->setDate(m.date);
    // A movement with no valid due date shows its transaction date as due.
    m_dueDate->setDate(m.dueDate.isValid() ? m.dueDate : m.date);
    // An empty currency leaves whatever the list already shows selected.
    if (!m.currency.isEmpty()) {
        if (m_currency->findText(m.currency) < 0)
            m_currency->addItem(m.currency); // a currency since taken out of the list
        m_currency->setCurrentText(m.currency);
    }
    m_code->setText(m.code);
    m_name->setText(m.name);
    // findText matches exactly; an unknown type is appended once and is then found by later calls
    // instead of being added again.
    const int type = m_type->findText(m.type);
    if (type >= 0) {
        m_type->setCurrentIndex(type);
    } else {
        // Other screens write their own kinds ("Aidat", a book type): kept as they are.
        m_type->addItem(m.type);
        m_type->setCurrentIndex(m_type->count() - 1);
    }
    m_document->setText(m.document);
    // Amounts pass through double into the edits; shownMovement turns them back with
    // Money::fromDouble.
    m_debit->setValue(m.debit.toDouble());
    m_credit->setValue(m.credit.toDouble());
    m_rate->setValue(m.typedRate);
    m_description->setText(m.description);
}

SupplierMovement SupplierMovementWindow::shownMovement() const
{
    SupplierMovement m;
    // m_chid, last set by show(), is what ties the movement read back here to a stored row.
    m.chid = m_chid;
    m.code = m_code->text();
    m.name = m_name->text();
    m.date = m_date->date();
    m.dueDate = m_dueDate->date();
    m.currency = m_currency->currentText();
    m.type = m_type->currentText();
    m.document = m_document->text();
    m.description = m_description->text();
    m.debit = Money::fromDouble(m_debit->value());
    m.credit = Money::fromDouble(m_credit->value());
    m.typedRate = m_rate->value();
    return m;
}

void SupplierMovementWindow::showCentred()
{
    dalvira::showCentred(this);
    raise();
    activateWindow();
    // Focus goes to the transaction date so typing starts at the first field.
    m_date->setFocus();
}

void SupplierMovementWindow::openNew(const SupplierChoice &firm)
{
    SupplierMovement m = freshMovement();
    // The currency and dates the screen shows stay for the next movement.
    if (!m_currency->currentText().isEmpty())
        m.currency = m_currency->currentText();
    // With the default choice the code and name stay empty, ready for the picker.
    m.code = firm.code;
    m.name = firm.name;
    show(m);
    m_editing = true;
    showCentred();
}

bool SupplierMovementWindow::openStored(qint64 chid)
{
    const auto loaded = loadSupplierMovement(m_app.storage().ana(), chid);
    // A storage failure is reported by showIfFailed; a successful load with no row gets the
    // not-found warning below.
    if (showIfFailed(m_app.prompt(), kCaption, loaded))
        return false;
    if (!loaded.value()) {
        m_app.prompt().warning(kCaption, supplierMovementNotFoundMessage());
        return false;
    }
    show(*loaded.value());
    m_editing = true;
    showCentred();
    return true;
}

void SupplierMovementWindow::takeSupplier(const SupplierChoice &firm)
{
    m_code->setText(firm.code);
    m_name->setText(firm.name);
}

void SupplierMovementWindow::pickSupplier()
{
    // The target is registered once per window; later calls reuse it.
    if (!m_pickRegistered) {
        setSupplierPickTarget(m_app, kPickTag, {[this](const SupplierChoice &firm, int) {
                                  // Refusing here keeps a pick that arrives after VAZGEÇ or a
                                  // close from changing a form that is no longer being edited.
                                  if (!m_editing)
                                      return Result::cancelled();
                                  takeSupplier(firm);
                                  return Result::success();
                              }});
        m_pickRegistered = true;
    }
    // Trimmed name first, else trimmed code: name "  Acar " searches "Acar"; a blank name with
    // code "F001" searches "F001".
    const QString search =
        !m_name->text().trimmed().isEmpty() ? m_name->text().trimmed() : m_code->text().trimmed();
    showSupplierPicker(m_app, kPickTag, search);
}

bool SupplierMovementWindow::save()
{
    // Checks run in order: editing, site write permission, then both dates complete; any failure
    // returns without writing.
    if (!m_editing)
        return false;
    if (!m_app.checkSiteWrite(this))
        return false;
    if (!m_date->complete() || !m_dueDate->complete())
        return false;
    SupplierMovement m = shownMovement();
    const Result result = saveSupplierMovement(m_app.storage().ana(), m);
    // On failure the form keeps everything typed, so the user can correct it and press SAKLA
    // again.
    if (!result) {
        m_app.prompt().warning(kCaption, result.message());
        return false;
    }
    // Still editing the stored row: a further "SAKLA" changes it rather than adding another.
    show(m);
    // movementSaved runs only after a successful write, before the confirmation message.
    if (movementSaved)
        movementSaved(m);
    m_app.prompt().information(kCaption, supplierSavedMessage());
    return true;
}

void SupplierMovementWindow::startNew()
{
    // On a list that is not editable, setCurrentText changes the selection only when a "TL" item
    // exists.
    if (m_currency->currentText().isEmpty() && m_currency->count() > 0)
        m_currency->setCurrentText(QStringLiteral("TL"));
    SupplierMovement m = freshMovement();
    m.currency = m_currency->currentText();
    // The last valid transaction date is kept for the next movement, with the due date reset to
    // it.
    m.date = m_date->date().isValid() ? m_date->date() : m.date;
    m.dueDate = m.date;
    show(m);
    m_editing = true;
    // A new movement goes straight to the picker for its firm.
    pickSupplier();
}

void SupplierMovementWindow::discardEdit()
{
    // Cleared first, so a picker result arriving afterwards is refused.
    m_editing = false;
    // A stored movement is reloaded from storage; if the load fails or the row is gone, the form
    // falls through to a blank movement without a message.
    if (m_chid > 0) {
        const auto loaded = loadSupplierMovement(m_app.storage().ana(), m_chid);
        if (loaded.ok() && loaded.value()) {
            show(*loaded.value());
            return;
        }
    }
    SupplierMovement m = freshMovement();
    // The blank form keeps the currency already chosen.
    m.currency = m_currency->currentText().isEmpty() ? m.currency : m_currency->currentText();
    show(m);
}

void SupplierMovementWindow::dateLeft()
{
    const QDate date = m_date->date();
    // The due date never ends up before the transaction date: date 10 March with due 5 March makes
    // due 10 March; due 20 March is kept.
    if (date.isValid() && (!m_dueDate->date().isValid() || date > m_dueDate->date()))
        m_dueDate->setDate(date);
}

void SupplierMovementWindow::dropSiteState()
{
    // Leaves a blank form that is not being edited, so nothing from the previous movement stays
    // behind.
    m_editing = false;
    show(freshMovement());
}

void SupplierMovementWindow::hideEvent(QHideEvent *event)
{
    // Closing drops a movement still being added or changed; minimising is no closing.
    if (!event->spontaneous() && m_editing)
        discardEdit();
    QWidget::hideEvent(event);
}

bool SupplierMovementWindow::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == m_code || watched == m_name) && event->type() == QEvent::MouseButtonDblClick) {
        pickSupplier();
        // Returning true consumes the double click, so the line edit does not also act on it.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace dalvira
