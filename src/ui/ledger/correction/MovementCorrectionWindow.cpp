/*
 * Edits one stored ledger movement, found by its cid. open loads it through MovementCorrection,
 * refuses movements with a cash row or ones no longer found, and shows the fields. The user then
 * changes the flat (typed and checked by checkFlat, or picked from the flat list), the type
 * through the type picker, and the remaining fields, which save writes before calling saved.
 * m_stored holds the fields as loaded or last saved and m_flat holds the flat part being edited.
 * m_loaded is false until a movement is open, and m_checking stops checks while the code fills
 * fields itself. Hiding puts m_stored back on screen.
 */
#include "ledger/correction/MovementCorrectionWindow.h"

#include "book/TypeLists.h"
#include "cash/MethodLists.h"
#include "common/AmountEdit.h"
#include "common/DateEdit.h"
#include "common/EnterMovesFocus.h"
#include "common/Formats.h"
#include "common/Labels.h"
#include "common/Prompt.h"
#include "common/SiteStatusBar.h"
#include "common/TextHelpers.h"
#include "common/WindowPlacement.h"
#include "flats/FlatListPickCaller.h"
#include "flats/FlatListScreens.h"
#include "session/AppContext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace dalvira {

namespace {

// These fields show the flat's copies only; NoFocus keeps them out of the Tab order.
QLineEdit *readOnlyField(const QString &name, QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::NoFocus);
    return field;
}

} // namespace

MovementCorrectionWindow::MovementCorrectionWindow(AppContext &app, QWidget *parent)
    : QWidget(parent), m_app(app)
{
    setObjectName(kScreenName);
    setWindowTitle(QStringLiteral("Tolvek Dalvira Cari Hareket Değişiklik"));
    build();
    installEnterMovesFocus(this);
}

void MovementCorrectionWindow::build()
{
    auto *grid = new QGridLayout;
    m_number = new QLineEdit(this);
    m_number->setObjectName(QStringLiteral("sicil_kodu"));
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("adi_soyadi"));
    m_name->setMinimumWidth(260);
    m_date = new DateEdit(this);
    m_date->setObjectName(QStringLiteral("islem_tarihi"));
    m_block = readOnlyField(QStringLiteral("blok"), this);
    m_flatField = readOnlyField(QStringLiteral("dairesi"), this);
    m_door = readOnlyField(QStringLiteral("dis_kapi_numarasi"), this);
    m_description = new QLineEdit(this);
    m_description->setObjectName(QStringLiteral("aciklama"));
    m_debit = new AmountEdit(this);
    m_debit->setObjectName(QStringLiteral("borc"));
    m_credit = new AmountEdit(this);
    m_credit->setObjectName(QStringLiteral("alacak"));
    m_currency = new QComboBox(this);
    m_currency->setObjectName(QStringLiteral("para_cinsi"));
    m_type = readOnlyField(QStringLiteral("aidat_turu"), this);
    // The type is read-only text, changed only through the type picker, but unlike the flat copies
    // it can take focus by a click.
    m_type->setFocusPolicy(Qt::ClickFocus);
    m_interest = new QCheckBox(QStringLiteral("İşlem Faiz Tutarıdır"), this);
    m_alsoIncome = new QCheckBox(QStringLiteral("İşletme Gelir'i de Değiştir"), this);
    // Checked by default; its state goes to MovementCorrection::save with the fields.
    m_alsoIncome->setChecked(true);
    m_keepFormer = new QCheckBox(QStringLiteral("Eski Malik Var"), this);

    auto *flatBox = new QHBoxLayout;
    for (QLineEdit *copy : {m_block, m_flatField, m_door}) {
        copy->setMaximumWidth(80);
        flatBox->addWidget(copy);
    }
    auto *memberButton = new QPushButton(QStringLiteral("Üye Değiştir"), this);
    memberButton->setObjectName(QStringLiteral("uyeDegistir"));
    connect(memberButton, &QPushButton::clicked, this, [this] { pickFlat(); });
    flatBox->addWidget(memberButton);
    flatBox->addStretch(1);

    auto *typeBox = new QHBoxLayout;
    typeBox->addWidget(m_type, 1);
    auto *typeButton = new QPushButton(QStringLiteral("Değiştir"), this);
    typeButton->setObjectName(QStringLiteral("turDegistir"));
    connect(typeButton, &QPushButton::clicked, this, [this] { pickType(); });
    typeBox->addWidget(typeButton);

    int row = 0;
    // row is captured by reference and goes up by one per call, so rows follow call order: Kayıt
    // No on 0, Adı Soyadı on 1, the flat line on 2, and so on.
    const auto addRow = [&](const QString &caption, QWidget *field) {
        grid->addWidget(rightLabel(caption, this), row, 0);
        grid->addWidget(field, row++, 1);
    };
    addRow(QStringLiteral("Kayıt No"), m_number);
    addRow(QStringLiteral("Adı Soyadı"), m_name);
    grid->addWidget(rightLabel(QStringLiteral("Blok / Daire / Dış Kapı"), this), row, 0);
    grid->addLayout(flatBox, row++, 1);
    addRow(QStringLiteral("İşlem Tarihi"), m_date);
    addRow(QStringLiteral("Açıklama"), m_description);
    addRow(QStringLiteral("Borç"), m_debit);
    addRow(QStringLiteral("Alacak"), m_credit);
    addRow(QStringLiteral("Para Cinsi"), m_currency);
    grid->addWidget(rightLabel(QStringLiteral("Gelir Türü"), this), row, 0);
    grid->addLayout(typeBox, row++, 1);
    grid->addWidget(m_interest, row++, 1);
    grid->addWidget(m_alsoIncome, row++, 1);
    grid->addWidget(m_keepFormer, row++, 1);

    auto *buttons = new QHBoxLayout;
    auto *saveButton = new QPushButton(QStringLiteral("Değişiklikleri Kaydet"), this);
    saveButton->setObjectName(QStringLiteral("kaydet"));
    connect(saveButton, &QPushButton::clicked, this, [this] { save(); });
    auto *cancelButton = new QPushButton(QStringLiteral("Vazgeç"), this);
    cancelButton->setObjectName(QStringLiteral("vazgec"));
    connect(cancelButton, &QPushButton::clicked, this, [this] { cancel(); });
    buttons->addStretch(1);
    buttons->addWidget(saveButton);
    buttons->addWidget(cancelButton);

    auto *main = new QVBoxLayout(this);
    main->addLayout(grid);
    main->addLayout(buttons);
    main->addWidget(new SiteStatusBar(this));

    connect(m_number, &QLineEdit::editingFinished, this, [this] { checkFlat(); });
    // editingFinished also fires when focus leaves the field, which is why checkFlat tests
    // m_checking and visibility first.
    connect(m_name, &QLineEdit::editingFinished, this, [this] { checkFlat(); });
    // A double click on the flat's fields opens the flat list, on the type the types.
    for (QLineEdit *field : {m_number, m_name, m_block, m_flatField, m_door, m_type})
        field->installEventFilter(this);
    registerCurrencyList(m_app, m_currency, CurrencyListKind::HomeFirst, ListSelection::Keep);
}

// The filter is installed only on the flat fields and m_type. A double click on m_type opens the
// type picker and a double click on any other of them opens the flat picker. Returning true stops
// the field from handling the double click itself.
bool MovementCorrectionWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == m_type)
            pickType();
        else
            pickFlat();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool MovementCorrectionWindow::open(qint64 cid)
{
    MovementCorrection correction(m_app.storage().ana());
    const ResultOf<qint64> cash = correction.cashRowOf(cid);
    if (!cash) {
        m_app.prompt().error(kCaption, cash.message());
        return false;
    }
    // A positive cash row id refuses the edit with an information message, before the movement is
    // loaded at all.
    if (cash.value() > 0) {
        m_app.prompt().information(kCaption, MovementCorrection::cashMovementMessage());
        return false;
    }
    const ResultOf<std::optional<MovementFields>> loaded = correction.load(cid);
    if (!loaded) {
        m_app.prompt().error(kCaption, loaded.message());
        return false;
    }
    // A successful load with no fields means the movement was not found; the user is warned and
    // nothing is shown.
    if (!loaded.value()) {
        m_app.prompt().warning(kCaption, MovementCorrection::vanishedMessage());
        return false;
    }
    // The currency list is filled on the first open only; later opens keep it.
    if (m_currency->count() == 0)
        fillCurrencyList(m_app, m_currency, CurrencyListKind::HomeFirst);
    // m_stored is set before showFields, so hasPendingChanges compares the screen with what was
    // just loaded.
    m_stored = *loaded.value();
    m_loaded = true;
    showFields(m_stored);
    showCentred(this);
    raise();
    activateWindow();
    m_number->setFocus();
    m_number->selectAll();
    return true;
}

void MovementCorrectionWindow::showFields(const MovementFields &fields)
{
    m_checking = true; // filling the fields is no leaving of them
    // The whole record is kept in m_flat; shownFields starts from it, so the cid, flat record and
    // copies survive edits to the other fields.
    m_flat = fields;
    // A flat number of zero or less is shown as an empty field.
    m_number->setText(fields.flatNumber > 0 ? QString::number(fields.flatNumber) : QString());
    m_name->setText(fields.holder);
    m_date->setDate(fields.date);
    showFlatCopies(fields);
    m_description->setText(fields.description);
    m_debit->setValue(fields.debit.toDouble());
    m_credit->setValue(fields.credit.toDouble());
    // A stored currency missing from the list is added first, so setCurrentText has an entry to
    // select.
    if (m_currency->findText(fields.currency) < 0)
        m_currency->addItem(fields.currency);
    m_currency->setCurrentText(fields.currency);
    m_type->setText(fields.type);
    m_interest->setChecked(fields.interest);
    m_checking = false;
}

void MovementCorrectionWindow::showFlatCopies(const MovementFields &fields)
{
    m_block->setText(fields.block);
    m_flatField->setText(fields.flat);
    m_door->setText(fields.outerDoor);
}

MovementFields MovementCorrectionWindow::shownFields() const
{
    MovementFields f = m_flat; // cid, flat record and the flat's copies
    f.flatNumber = int(parseAmount(m_number->text()));
    f.holder = m_name->text();
    f.date = m_date->date();
    f.description = m_description->text();
    f.debit = Money::fromDouble(m_debit->value());
    f.credit = Money::fromDouble(m_credit->value());
    f.currency = m_currency->currentText();
    f.type = m_type->text();
    f.interest = m_interest->isChecked();
    return f;
}

bool MovementCorrectionWindow::hasPendingChanges() const
{
    // Always false before a movement is loaded; after that, any difference in any field counts.
    return m_loaded && shownFields() != m_stored;
}

void MovementCorrectionWindow::checkFlat()
{
    // Skips the check when nothing is loaded, while fields are being filled or a check is already
    // running, or when the window is hidden.
    if (!m_loaded || m_checking || !isVisible())
        return;
    const int number = int(parseAmount(m_number->text()));
    // An empty or non-positive number leaves the fields as typed and runs no check.
    if (number <= 0)
        return;
    m_checking = true;
    const ResultOf<HolderDecision> decided =
        MovementCorrection(m_app.storage().ana())
            .checkFlat(number, m_name->text(), m_keepFormer->isChecked());
    if (!decided) {
        m_checking = false;
        m_app.prompt().error(kCaption, decided.message());
        return;
    }
    const HolderDecision &d = decided.value();
    switch (d.outcome) {
    case HolderDecision::Outcome::NotFound:
        // m_checking is cleared first because showFields sets and clears it itself. The stored
        // fields come back, so every unsaved edit is dropped, not just the flat.
        m_checking = false;
        showFields(m_stored);
        m_app.prompt().warning(kCaption, d.message);
        return;
    case HolderDecision::Outcome::Keep:
        break;
    case HolderDecision::Outcome::Owner:
        m_name->setText(d.flat.owner);
        break;
    case HolderDecision::Outcome::Ask:
        // The question defaults to Yes: Yes or any other answer takes the owner's name, and only
        // No takes the resident's.
        m_name->setText(m_app.prompt().question(kCaption, d.question, QuestionButtons::YesNo,
                                                Answer::Yes) == Answer::No
                            ? d.flat.resident
                            : d.flat.owner);
        break;
    }
    // In every outcome that gets this far, the flat is written into m_flat and the number field is
    // rewritten with the flat's own number.
    MovementCorrection::takeFlat(m_flat, d.flat);
    m_number->setText(QString::number(d.flat.number));
    showFlatCopies(m_flat);
    m_checking = false;
}

void MovementCorrectionWindow::pickFlat()
{
    if (!m_loaded)
        return;
    // The caller is registered once per window, on the first pick; after that the picker delivers
    // to takePick under the same tag.
    if (!m_pickRegistered) {
        FlatPickCaller caller;
        caller.choosesHolder = true;
        caller.deliver = [this](const FlatPick &pick) { takePick(pick); };
        registerFlatPickCaller(m_app, kFlatPickTag, std::move(caller));
        m_pickRegistered = true;
    }
    showFlatPicker(m_app, kFlatPickTag);
}

void MovementCorrectionWindow::takePick(const FlatPick &pick)
{
    if (!m_loaded)
        return;
    // Setting the fields below must not start checkFlat.
    m_checking = true;
    CorrectionFlat flat;
    flat.hid = pick.flat.hid;
    // A flat number text that is not a number gives 0.
    flat.number = pick.flat.flatNumber.toInt();
    flat.block = pick.flat.block;
    flat.flat = pick.flat.flat;
    flat.outerDoor = pick.flat.door;
    flat.section = pick.flat.section;
    MovementCorrection::takeFlat(m_flat, flat);
    m_number->setText(QString::number(flat.number));
    // An empty holder name from the picker falls back to the owner's name.
    m_name->setText(pick.holderName.isEmpty() ? pick.flat.ownerName() : pick.holderName);
    showFlatCopies(m_flat);
    m_checking = false;
    // The window is brought back to the front after the picker, with focus on the date, the next
    // field after the flat.
    show();
    raise();
    activateWindow();
    m_date->setFocus();
}

void MovementCorrectionWindow::pickType()
{
    if (!m_loaded)
        return;
    // The target is set again on every call; the picked name replaces m_type's text and the int is
    // ignored.
    setTypePickTarget(m_app, kTypePickTag,
                      {[this](const QString &name, int) {
                           m_type->setText(name);
                           return Result::success();
                       },
                       {}});
    showTypePicker(m_app, kTypePickTag);
}

bool MovementCorrectionWindow::save()
{
    if (!m_loaded)
        return false;
    // With nothing changed the window just hides and reports success without writing.
    if (!hasPendingChanges()) {
        hide();
        return true;
    }
    // If the site write check fails the window stays open with its edits.
    if (!m_app.checkSiteWrite(this))
        return false;
    const Result r =
        MovementCorrection(m_app.storage().ana()).save(shownFields(), m_alsoIncome->isChecked());
    if (!r) {
        m_app.prompt().warning(kCaption, r.message());
        return false;
    }
    // m_stored takes the saved values before hide, so hideEvent shows what was saved and not the
    // old movement.
    m_stored = shownFields();
    hide();
    if (saved)
        saved();
    return true;
}

void MovementCorrectionWindow::cancel()
{
    hide();
}

void MovementCorrectionWindow::hideEvent(QHideEvent *event)
{
    // Whatever way the screen goes, an edit not saved is dropped.
    if (m_loaded)
        showFields(m_stored);
    QWidget::hideEvent(event);
}

void MovementCorrectionWindow::dropSiteState()
{
    // With m_loaded false, every command and picker here does nothing until the next open, and the
    // fields are emptied.
    m_loaded = false;
    m_stored = {};
    m_flat = {};
    showFields(m_stored);
}

} // namespace dalvira
