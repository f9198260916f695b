/*
 * Builds every widget of the cash movement screen and stores each field in the member pointer its
 * getter returns, so those pointers stay null until buildLayout has run. Every button is made
 * through addButton, which files it under its caption in m_buttons; button(caption) and the last
 * step of the tab chain find buttons there. The flat number and supplier code fields send their
 * events to this window's eventFilter. The command buttons call the window's own commands through
 * lambdas that capture this.
 */
#include "cash/entry/CashEntryWindow.h"
#include "cash/entry/RateEdit.h"
#include "common/AmountEdit.h"
#include "common/DateEdit.h"
#include "common/Labels.h"
#include "common/ShownField.h"
#include "common/SiteStatusBar.h"
#include "session/AppContext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// How the cash movement screen is laid out: the movement, the member, the supplier, the two
// boxes and the footnote, with the commands in a column at the right.
namespace dalvira {

// Files the button under its caption, so a second button with the same caption would replace the
// first in m_buttons; every caption used here is distinct. Auto-default is off, so focusing a
// button does not make it the default button.
QPushButton *CashEntryWindow::addButton(const QString &caption, std::function<void()> run)
{
    auto *button = new QPushButton(caption, this);
    button->setAutoDefault(false);
    // The command is moved into the lambda, which lives as long as the connection; with this
    // window as the context object, the connection ends when the window is destroyed.
    connect(button, &QPushButton::clicked, this, [run = std::move(run)] { run(); });
    m_buttons.insert(caption, button);
    return button;
}

// Fills a left column top to bottom (heading, three boxes, check boxes, footnote) and a right
// column with the commands. It then sets the tab chain and a starting width of 760 with the height
// the layout asks for.
void CashEntryWindow::buildLayout()
{
    auto *heading = new QLabel(QStringLiteral("KASA HAREKET İŞLEMİ"), this);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.4);
    heading->setFont(headingFont);

    // The movement.
    auto *moveBox = new QGroupBox(QStringLiteral("Kasa Hareketi"), this);
    auto *moveGrid = new QGridLayout(moveBox);
    m_date = new DateEdit(moveBox);
    m_date->setPrompt(&m_app.prompt());
    m_type = new QComboBox(moveBox);
    m_document = new QLineEdit(moveBox);
    m_document->setMaxLength(15);
    m_moneyIn = new AmountEdit(moveBox);
    m_moneyOut = new AmountEdit(moveBox);
    m_currency = new QComboBox(moveBox);
    m_rate = new RateEdit(moveBox);
    m_method = new QComboBox(moveBox);
    m_description = new QLineEdit(moveBox);
    m_description->setMaxLength(200);
    // Made before the rows so addRow can place it beside "Belge No"; adding it to the grid moves
    // it into moveBox.
    QPushButton *find = addButton(QStringLiteral("Bul"), [this] { putNextNumber(); });
    int row = 0;
    // Puts the caption in column 0 and the field in column 1, then moves to the next row. A beside
    // widget goes in column 2, left-aligned. The description alone spans columns 1 to 3, so with
    // column 3 stretching it takes the full width while the other fields keep their own width.
    const auto addRow = [&](const QString &caption, QWidget *field, QWidget *beside = nullptr) {
        moveGrid->addWidget(rightLabel(caption, moveBox), row, 0);
        if (beside) {
            moveGrid->addWidget(field, row, 1);
            moveGrid->addWidget(beside, row, 2, Qt::AlignLeft);
        } else {
            moveGrid->addWidget(field, row, 1, 1, field == m_description ? 3 : 1);
        }
        ++row;
    };
    addRow(QStringLiteral("İşlem Tarihi"), m_date);
    addRow(QStringLiteral("İşlem Türü"), m_type);
    addRow(QStringLiteral("Belge No"), m_document, find);
    addRow(QStringLiteral("Kasaya Giren Tutar"), m_moneyIn);
    addRow(QStringLiteral("Kasadan Çıkan Tutar"), m_moneyOut);
    addRow(QStringLiteral("Para Birimi"), m_currency);
    addRow(QStringLiteral("Döviz Kuru"), m_rate);
    addRow(QStringLiteral("Ödeme Şekli"), m_method);
    addRow(QStringLiteral("Açıklama"), m_description);
    moveGrid->setColumnStretch(3, 1);
    // The type list is at least sixteen widths of "W" wide, whatever its items are.
    m_type->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('W')) * 16);

    // The member: the flat number is typed or picked, the rest comes from the flat record.
    auto *memberBox = new QGroupBox(QStringLiteral("Üye"), this);
    auto *memberGrid = new QGridLayout(memberBox);
    m_flatNumber = new QLineEdit(memberBox);
    // Only whole numbers from 0 to 999999999 are accepted; nine digits stay inside the range of an
    // int.
    m_flatNumber->setValidator(new QIntValidator(0, 999999999, m_flatNumber));
    m_flatNumber->setToolTip(QStringLiteral("Daire listesinden seçmek için çift tıklayın."));
    // The window filters this field's events, which is how a double click on it reaches the
    // window.
    m_flatNumber->installEventFilter(this);
    m_memberName = new QLineEdit(memberBox);
    m_memberName->setMaxLength(50);
    m_flat = shownField(memberBox);
    m_block = shownField(memberBox);
    m_section = shownField(memberBox);
    m_outerDoor = shownField(memberBox);
    auto *memberButtons = new QHBoxLayout;
    memberButtons->addWidget(addButton(QStringLiteral("Üye Bul"), [this] { findMember(); }));
    memberButtons->addWidget(addButton(QStringLiteral("Üye Sil"), [this] { clearMember(); }));
    memberButtons->addWidget(addButton(QStringLiteral("Borcuna Bak"), [this] { showBalance(); }));
    memberButtons->addStretch(1);
    memberGrid->addWidget(rightLabel(QStringLiteral("Üye Kayıt No"), memberBox), 0, 0);
    memberGrid->addWidget(m_flatNumber, 0, 1);
    // The button row spans columns 2 to 4 and the name spans columns 1 to 4. Column 4 stretches,
    // so the name field widens with the window while block and flat keep their width.
    memberGrid->addLayout(memberButtons, 0, 2, 1, 3);
    memberGrid->addWidget(rightLabel(QStringLiteral("Üye Adı"), memberBox), 1, 0);
    memberGrid->addWidget(m_memberName, 1, 1, 1, 4);
    memberGrid->addWidget(rightLabel(QStringLiteral("Blok"), memberBox), 2, 0);
    memberGrid->addWidget(m_block, 2, 1);
    memberGrid->addWidget(rightLabel(QStringLiteral("Dairesi"), memberBox), 2, 2);
    memberGrid->addWidget(m_flat, 2, 3);
    memberGrid->addWidget(rightLabel(QStringLiteral("Kısım"), memberBox), 3, 0);
    memberGrid->addWidget(m_section, 3, 1);
    memberGrid->addWidget(rightLabel(QStringLiteral("Dış Kapı No"), memberBox), 3, 2);
    memberGrid->addWidget(m_outerDoor, 3, 3);
    memberGrid->setColumnStretch(4, 1);

    // The supplier: its code is typed (and looked up when left) or picked from the cards.
    auto *supplierBox = new QGroupBox(QStringLiteral("Firma"), this);
    auto *supplierGrid = new QGridLayout(supplierBox);
    m_supplierCode = new QLineEdit(supplierBox);
    m_supplierCode->setMaxLength(20);
    m_supplierCode->setToolTip(QStringLiteral("Firma kartlarından seçmek için çift tıklayın."));
    // The same filter as on the flat number, for a double click on the firm code.
    m_supplierCode->installEventFilter(this);
    m_supplierName = new QLineEdit(supplierBox);
    m_supplierName->setMaxLength(50);
    auto *supplierButtons = new QHBoxLayout;
    supplierButtons->addWidget(addButton(QStringLiteral("Firma Bul"), [this] { findSupplier(); }));
    supplierButtons->addWidget(addButton(QStringLiteral("Firma Sil"), [this] { clearSupplier(); }));
    supplierButtons->addStretch(1);
    supplierGrid->addWidget(rightLabel(QStringLiteral("Firma Kodu"), supplierBox), 0, 0);
    supplierGrid->addWidget(m_supplierCode, 0, 1);
    supplierGrid->addLayout(supplierButtons, 0, 2);
    supplierGrid->addWidget(rightLabel(QStringLiteral("Firma Adı"), supplierBox), 1, 0);
    supplierGrid->addWidget(m_supplierName, 1, 1, 1, 2);
    supplierGrid->setColumnStretch(2, 1);

    // Every label column starts its fields at the same place.
    const int labelWidth =
        fontMetrics().horizontalAdvance(QStringLiteral("Kasadan Çıkan Tutar")) + 6;
    for (QGridLayout *grid : {moveGrid, memberGrid, supplierGrid})
        grid->setColumnMinimumWidth(0, labelWidth);

    m_book = new QCheckBox(QStringLiteral("İşletme Defterine Kayıt Et"), this);
    m_interest = new QCheckBox(QStringLiteral("İşlem Faiz Tutarıdır"), this);
    auto *boxes = new QHBoxLayout;
    boxes->addWidget(m_book);
    boxes->addSpacing(24);
    boxes->addWidget(m_interest);
    boxes->addStretch(1);
    // Its text is set once from footnoteText(); nothing here changes it later.
    m_footnote = new QLabel(footnoteText(), this);

    auto *fields = new QVBoxLayout;
    fields->addWidget(heading);
    fields->addWidget(moveBox);
    fields->addWidget(memberBox);
    fields->addWidget(supplierBox);
    fields->addLayout(boxes);
    fields->addWidget(m_footnote);
    fields->addStretch(1);

    auto *commands = new QVBoxLayout;
    // The list order is the buttons' order from top to bottom. "KAPAT" only hides the window, so
    // its fields stay as they are and the hide passes through hideEvent.
    const QList<QPair<QString, std::function<void()>>> commandList{
        {QStringLiteral("SAKLA"), [this] { save(); }},
        {QStringLiteral("YENİ"), [this] { startNew(); }},
        {QStringLiteral("VAZGEÇ"), [this] { discardEdit(); }},
        {QStringLiteral("YAZDIR"), [this] { printReceipt(CashReceiptLayout::FullPage); }},
        {QStringLiteral("Yarım Sayfa Yazdır"),
         [this] { printReceipt(CashReceiptLayout::HalfPage); }},
        {QStringLiteral("İşlem Türü Girişi"), [this] { openTypes(); }},
        {QStringLiteral("YARDIM"), [this] { m_app.showHelp(kHelpTopic); }},
        {QStringLiteral("KAPAT"), [this] { hide(); }},
    };
    // Every command button is at least as wide as the "Yarım Sayfa Yazdır" caption plus 30 pixels,
    // so the column has one even width.
    const int commandWidth =
        fontMetrics().horizontalAdvance(QStringLiteral("Yarım Sayfa Yazdır")) + 30;
    for (const auto &[caption, run] : commandList) {
        QPushButton *b = addButton(caption, run);
        b->setMinimumWidth(commandWidth);
        commands->addWidget(b);
    }
    commands->addStretch(1);

    auto *body = new QHBoxLayout;
    body->addLayout(fields, 1);
    body->addLayout(commands);
    auto *outer = new QVBoxLayout(this);
    outer->addLayout(body, 1);
    // The site status bar spans the full width under both columns.
    outer->addWidget(new SiteStatusBar(this));

    // Enter and Tab run down the form, then through the commands.
    const QList<QWidget *> order{m_date,       m_type,       m_document, find,      m_moneyIn,
                                 m_moneyOut,   m_currency,   m_rate,     m_method,  m_description,
                                 m_flatNumber, m_memberName, m_book,     m_interest};
    // Each step links one widget to the next, so the chain follows the list. The step after the
    // loop sends m_interest on to "SAKLA", the first command.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
    setTabOrder(m_interest, m_buttons.value(QStringLiteral("SAKLA")));
    resize(760, sizeHint().height());
}

} // namespace dalvira
