/*
 * Enters a transfer of an amount from one payment method to another. The form gathers the date,
 * description, amount, a source and a target method each with an optional supplier account, and a
 * document number. save builds a PaymentTransfer from the form, checks it through
 * PaymentTransferStore, asks for confirmation and the site's write permission, writes it, and then
 * shows the four record numbers it carries. The account fields are read-only: the supplier picker
 * fills them through the tags registered in the constructor, opened by "Seç" or a double click,
 * and "Sil" empties them. transfer() also reads the shown record numbers back, so a save after a
 * successful one passes those numbers to the store.
 */
#include "book/transfer/PaymentTransferWindow.h"

#include "cash/MethodLists.h"
#include "common/AmountEdit.h"
#include "common/DateEdit.h"
#include "common/EnterMovesFocus.h"
#include "common/Prompt.h"
#include "common/SiteStatusBar.h"
#include "common/WindowPlacement.h"
#include "session/AppContext.h"
#include "suppliers/cards/SupplierCardScreens.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace dalvira {

namespace {

QLabel *fieldLabel(const QString &caption, QWidget *parent)
{
    auto *label = new QLabel(caption, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// Empty or non-numeric text gives 0 from toLongLong, the same value that showNumbers shows as an
// empty field.
qint64 numberIn(const QLineEdit *field)
{
    return field->text().trimmed().toLongLong();
}

} // namespace

QString PaymentTransferWindow::saveQuestion()
{
    return QStringLiteral("Bilgiler kayıt edilecektir. Eminmisiniz?");
}

PaymentTransferWindow::PaymentTransferWindow(AppContext &app, QWidget *parent)
    : QWidget(parent), m_app(app)
{
    setObjectName(kName);
    setWindowTitle(QStringLiteral("Tolvek Dalvira ve İşletme Defteri Programı - Ödeme İşlemleri "
                                  "Arası Virman Fişi Girişi"));

    auto *title =
        new QLabel(QStringLiteral("Ödeme İşlemleri Arası Virman İşlemi (Para Transferi)"), this);
    QFont hf = title->font();
    hf.setBold(true);
    hf.setPointSizeF(hf.pointSizeF() * 1.4);
    title->setFont(hf);

    auto *form = new QGridLayout;
    m_date = new DateEdit(this);
    m_date->setObjectName(QStringLiteral("date"));
    m_date->setDate(QDate::currentDate());
    m_description = new QLineEdit(this);
    m_description->setObjectName(QStringLiteral("description"));
    m_description->setMaxLength(150);
    m_amount = new AmountEdit(this);
    m_amount->setObjectName(QStringLiteral("amount"));
    form->addWidget(fieldLabel(QStringLiteral("Fiş Tarihi"), this), 0, 0);
    form->addWidget(m_date, 0, 1);
    form->addWidget(fieldLabel(QStringLiteral("Açıklama"), this), 1, 0);
    form->addWidget(m_description, 1, 1);
    form->addWidget(fieldLabel(QStringLiteral("Virman YapılacakTutar"), this), 2, 0);
    form->addWidget(m_amount, 2, 1);

    // Builds one side over two grid rows, row and row + 1, so the source takes rows 3 and 4, the
    // target 5 and 6, and "Belge No" goes on row 7.
    const auto sideRow = [this, form](int row, const QString &caption, SideWidgets &side,
                                      TransferSide which) {
        side.method = new QComboBox(this);
        side.method->setObjectName(which == TransferSide::Source ? QStringLiteral("sourceMethod")
                                                                 : QStringLiteral("targetMethod"));
        registerMethodList(m_app, side.method, MethodListKind::Methods);
        fillMethodList(m_app, side.method, MethodListKind::Methods);
        side.code = new QLineEdit(this);
        side.name = new QLineEdit(this);
        // The event filter on both read-only fields lets eventFilter turn a double click into the
        // picker for this side.
        for (QLineEdit *f : {side.code, side.name}) {
            f->setReadOnly(true);
            f->installEventFilter(this);
        }
        side.code->setMaximumWidth(110);
        auto *choose = new QPushButton(QStringLiteral("Seç"), this);
        auto *remove = new QPushButton(QStringLiteral("Sil"), this);
        for (QPushButton *b : {choose, remove}) {
            b->setAutoDefault(false);
            b->setFixedWidth(60);
            // The object name is the side prefix plus the caption, for example "sourceSeç" or
            // "targetSil".
            b->setObjectName((which == TransferSide::Source ? QStringLiteral("source")
                                                            : QStringLiteral("target")) +
                             b->text());
        }
        connect(choose, &QPushButton::clicked, this, [this, which] { chooseAccount(which); });
        connect(remove, &QPushButton::clicked, this, [this, which] { clearAccount(which); });
        form->addWidget(fieldLabel(caption, this), row, 0);
        form->addWidget(side.method, row, 1);
        form->addWidget(fieldLabel(QStringLiteral("Cari"), this), row + 1, 0);
        auto *account = new QHBoxLayout;
        account->addWidget(side.code);
        account->addWidget(side.name, 1);
        account->addWidget(choose);
        account->addWidget(remove);
        form->addLayout(account, row + 1, 1);
    };
    sideRow(3, QStringLiteral("Tutarın Çıkacağı Ödeme Şekli"), m_source, TransferSide::Source);
    sideRow(5, QStringLiteral("Tutarın Gireceği Ödeme Şekli"), m_target, TransferSide::Target);

    m_document = new QLineEdit(this);
    m_document->setObjectName(QStringLiteral("document"));
    m_document->setMaxLength(15);
    form->addWidget(fieldLabel(QStringLiteral("Belge No"), this), 7, 0);
    form->addWidget(m_document, 7, 1);
    form->setColumnStretch(1, 1);
    // The short fields keep their size; the text fields take the width of the window.
    for (QWidget *w :
         QList<QWidget *>{m_date, m_amount, m_source.method, m_target.method, m_document}) {
        w->setMaximumWidth(220);
        form->setAlignment(w, Qt::AlignLeft);
    }

    auto *numbers = new QGroupBox(QStringLiteral("Kayıt Bilgileri"), this);
    auto *numberGrid = new QGridLayout(numbers);
    const QStringList captions{QStringLiteral("Gider Fiş No"), QStringLiteral("Gider Kayıt No"),
                               QStringLiteral("Gelir Fiş No"), QStringLiteral("Gelir Kayıt No")};
    // Each field goes to row i % 2 and to column pair i / 2 * 2; for example, i = 2 ("Gelir Fiş
    // No") puts its label at row 0, column 2 and its field at column 3. m_numbers keeps this order
    // (expense voucher, expense record, income voucher, income record), and transfer() and
    // showNumbers index it by position.
    for (int i = 0; i < captions.size(); ++i) {
        auto *f = new QLineEdit(numbers);
        f->setObjectName(captions[i]);
        f->setReadOnly(true);
        // The numbers are only shown, so the fields cannot be edited and keyboard focus skips
        // them.
        f->setFocusPolicy(Qt::NoFocus);
        f->setAlignment(Qt::AlignRight);
        numberGrid->addWidget(fieldLabel(captions[i], numbers), i % 2, i / 2 * 2);
        numberGrid->addWidget(f, i % 2, i / 2 * 2 + 1);
        m_numbers.append(f);
    }

    auto *commands = new QVBoxLayout;
    // An entry with an empty caption stands for a stretch, which pushes "KAPAT" to the bottom of
    // the column.
    const QList<std::pair<QString, std::function<void()>>> buttons{
        {QStringLiteral("İŞLEMİ KAYDET"), [this] { save(); }},
        {QStringLiteral("YENİ İŞLEM İÇİN BOŞALT"), [this] { clear(); }},
        {QString(), {}},
        {QStringLiteral("KAPAT"), [this] { hide(); }},
    };
    for (const auto &[caption, run] : buttons) {
        if (caption.isEmpty()) {
            commands->addStretch();
            continue;
        }
        auto *b = new QPushButton(caption, this);
        b->setAutoDefault(false);
        b->setMinimumHeight(30);
        b->setMinimumWidth(190);
        connect(b, &QPushButton::clicked, this, run);
        commands->addWidget(b);
        m_buttons.append(b);
    }

    auto *left = new QVBoxLayout;
    left->addWidget(title);
    left->addLayout(form);
    left->addWidget(numbers);
    left->addStretch();
    auto *body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addLayout(commands);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addWidget(new SiteStatusBar(this));

    // Each side registers its own pick target under its own tag, so a choice lands on the side
    // whose picker was opened. The int argument is not used, and the callback always returns
    // success.
    for (const TransferSide side : {TransferSide::Source, TransferSide::Target}) {
        setSupplierPickTarget(app, side == TransferSide::Source ? kSourceTag : kTargetTag,
                              {[this, side](const SupplierChoice &card, int) {
                                  setAccount(side, card);
                                  return Result::success();
                              }});
    }

    installEnterMovesFocus(this);
    resize(860, 470);
}

const PaymentTransferWindow::SideWidgets &PaymentTransferWindow::widgets(TransferSide side) const
{
    return side == TransferSide::Source ? m_source : m_target;
}

QComboBox *PaymentTransferWindow::methodList(TransferSide side) const
{
    return widgets(side).method;
}

QLineEdit *PaymentTransferWindow::accountCodeField(TransferSide side) const
{
    return widgets(side).code;
}

QLineEdit *PaymentTransferWindow::accountNameField(TransferSide side) const
{
    return widgets(side).name;
}

// The number fields are named by their captions, so the match is on object name.
QLineEdit *PaymentTransferWindow::numberField(const QString &caption) const
{
    for (QLineEdit *f : m_numbers) {
        if (f->objectName() == caption)
            return f;
    }
    return nullptr;
}

// These buttons have no object name, so the match is on their visible text; any other caption
// gives nullptr.
QPushButton *PaymentTransferWindow::button(const QString &caption) const
{
    for (QPushButton *b : m_buttons) {
        if (b->text() == caption)
            return b;
    }
    return nullptr;
}

void PaymentTransferWindow::open()
{
    showCentred(this);
}

void PaymentTransferWindow::chooseAccount(TransferSide side)
{
    showSupplierPicker(m_app, side == TransferSide::Source ? kSourceTag : kTargetTag);
}

void PaymentTransferWindow::setAccount(TransferSide side, const SupplierChoice &account)
{
    widgets(side).code->setText(account.code);
    widgets(side).name->setText(account.name);
}

void PaymentTransferWindow::clearAccount(TransferSide side)
{
    setAccount(side, SupplierChoice{});
}

PaymentTransfer PaymentTransferWindow::transfer() const
{
    PaymentTransfer t;
    t.date = m_date->date();
    t.description = m_description->text();
    // The amount edit gives a double, which is converted to Money here.
    t.amount = Money::fromDouble(m_amount->value());
    t.sourceMethod = m_source.method->currentText();
    t.targetMethod = m_target.method->currentText();
    t.source = {m_source.code->text(), m_source.name->text()};
    t.target = {m_target.code->text(), m_target.name->text()};
    t.documentNumber = m_document->text();
    t.expenseVoucher = numberIn(m_numbers[0]);
    t.expenseId = numberIn(m_numbers[1]);
    t.incomeVoucher = numberIn(m_numbers[2]);
    t.incomeId = numberIn(m_numbers[3]);
    return t;
}

void PaymentTransferWindow::showNumbers(const PaymentTransfer &t)
{
    const QList<qint64> values{t.expenseVoucher, t.expenseId, t.incomeVoucher, t.incomeId};
    // A value of zero or below leaves its field empty instead of showing 0.
    for (int i = 0; i < m_numbers.size(); ++i)
        m_numbers[i]->setText(values[i] > 0 ? QString::number(values[i]) : QString());
}

bool PaymentTransferWindow::save()
{
    PaymentTransfer t = transfer();
    // A refused check only warns; the form and the shown numbers stay as they are.
    if (const Result r = PaymentTransferStore::check(t); !r) {
        m_app.prompt().warning(kCaption, r.message());
        return false;
    }
    // The accounts left in t after this call are written back to the fields, so the screen shows
    // what would be saved, even if the question below is then answered with No or Cancel.
    const QStringList dropped = PaymentTransferStore::dropAccountsOffSupplierMethod(t);
    for (const QString &message : dropped)
        m_app.prompt().warning(kCaption, message);
    setAccount(TransferSide::Source, t.source);
    setAccount(TransferSide::Target, t.target);
    // Only Yes goes on; No and Cancel both return false and keep the form.
    if (m_app.prompt().question(kProgramCaption, saveQuestion(), QuestionButtons::YesNoCancel) !=
        Answer::Yes)
        return false;
    // The site's write check comes after the confirmation and before anything is written.
    if (!m_app.checkSiteWrite(this))
        return false;
    if (const Result r = PaymentTransferStore(m_app.storage().ana()).save(t); !r) {
        m_app.prompt().error(kCaption, r.message());
        return false;
    }
    // The record numbers shown are the ones t carries after the store's save, and the next
    // transfer() reads them back.
    showNumbers(t);
    return true;
}

void PaymentTransferWindow::clear()
{
    // The date and both method choices are kept for the next entry.
    m_document->clear();
    m_description->clear();
    m_amount->setValue(0);
    showNumbers(PaymentTransfer{});
    clearAccount(TransferSide::Source);
    clearAccount(TransferSide::Target);
}

void PaymentTransferWindow::dropSiteState()
{
    // The numbers belong to the site's records: another site must not rewrite them.
    clear();
}

bool PaymentTransferWindow::eventFilter(QObject *watched, QEvent *event)
{
    // A double click on either the code field or the name field of a side opens that side's
    // picker, and the event is still passed on to QWidget.
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == m_source.code || watched == m_source.name)
            chooseAccount(TransferSide::Source);
        else if (watched == m_target.code || watched == m_target.name)
            chooseAccount(TransferSide::Target);
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace dalvira
