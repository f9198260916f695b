/*
 * Builds the bank list screen's widgets and connects them to the window's command methods.
 * buildLayout creates the header fields, the review table over a BankReviewModel that reads
 * m_grid, the saved-lists table and the command column. Each button is filed in m_buttons under
 * its caption, which is how button() finds it. buildActions then hangs the shortcut and
 * context-menu actions on the two tables and files them in m_actions the same way, so it needs
 * m_view and m_savedView and must run after buildLayout. Cell moves in the review table reach
 * cellChanged, model edits set m_dirty, and Enter inside an editor goes to moveOnEnter.
 */
#include "bank/BankListWindow.h"
#include "bank/BankReviewModel.h"
#include "common/DateEdit.h"
#include "common/EnterMovesFocus.h"
#include "common/GridStyle.h"
#include "common/Labels.h"
#include "common/SiteStatusBar.h"
#include "session/AppContext.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace dalvira {

using G = BankReviewGrid;

void BankListWindow::buildLayout()
{
    auto *heading = new QLabel(QStringLiteral("Excelden Aktarılacak Liste"), this);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    // Scales the default size by 1.4, so a 10-point label font gives a 14-point heading.
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.4);
    heading->setFont(headingFont);

    // The list's header fields.
    auto *headerBox = new QGroupBox(this);
    auto *form = new QGridLayout(headerBox);
    m_date = new DateEdit(headerBox);
    m_date->setPrompt(&m_app.prompt());
    m_list = new QLineEdit(headerBox);
    // The list number is only displayed, and with NoFocus both Tab and clicks pass over it.
    m_list->setReadOnly(true);
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setMaximumWidth(90);
    m_description = new QLineEdit(headerBox);
    m_description->setMaxLength(100);
    m_currency = new QComboBox(headerBox);
    m_currency->addItems({QStringLiteral("TL"), QStringLiteral("USD"), QStringLiteral("EURO")});
    // The rate starts at 1. The validator takes any run of digits and commas, including an empty
    // field, so "32,50" can be typed but "32.50" cannot.
    m_rate = new QLineEdit(QStringLiteral("1"), headerBox);
    m_rate->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_rate->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*")), m_rate));
    m_rate->setMaximumWidth(100);
    m_method = new QComboBox(headerBox);
    m_method->addItems({QStringLiteral("Kasa"), QStringLiteral("Banka"),
                        QStringLiteral("Kredi Kartı"), QStringLiteral("Diğer")});
    m_book = new QComboBox(headerBox);
    // The entries are exactly kBookRecords and then kNoBookRecords, so index 0 is the choice that
    // writes income and expense records.
    m_book->addItems({kBookRecords, kNoBookRecords});
    // The type list belongs to the command column and is placed there later, not in this form.
    m_type = new QComboBox(headerBox);
    m_type->addItems({QStringLiteral("Aidat"), QStringLiteral("Yakıt"), QStringLiteral("Diğer")});
    m_type->setMinimumWidth(200);

    form->addWidget(rightLabel(QStringLiteral("İşlem Tarihi"), headerBox), 0, 0);
    form->addWidget(m_date, 0, 1);
    form->addWidget(rightLabel(QStringLiteral("Banka Kayıt No"), headerBox), 0, 2);
    form->addWidget(m_list, 0, 3);
    form->addWidget(rightLabel(QStringLiteral("Açıklama"), headerBox), 0, 4);
    form->addWidget(m_description, 0, 5, 1, 3);
    form->addWidget(rightLabel(QStringLiteral("Para Cinsi"), headerBox), 1, 0);
    form->addWidget(m_currency, 1, 1);
    form->addWidget(rightLabel(QStringLiteral("Kuru"), headerBox), 1, 2);
    form->addWidget(m_rate, 1, 3);
    form->addWidget(rightLabel(QStringLiteral("Ödeme Şekli"), headerBox), 1, 4);
    form->addWidget(m_method, 1, 5);
    form->addWidget(rightLabel(QStringLiteral("Gelir Kaydı İşlemi"), headerBox), 1, 6);
    form->addWidget(m_book, 1, 7);
    // Column 5, which holds the description and the payment method, takes any spare width.
    form->setColumnStretch(5, 1);

    // The review list.
    m_model = new BankReviewModel(m_grid, this);
    // Every edit made through the model marks the list as changed.
    m_model->edited = [this] { m_dirty = true; };
    m_delegate = new BankReviewDelegate(this);
    m_delegate->onEnter = [this] { moveOnEnter(); };
    // The delegate reads the type list's current text each time it asks, so a later change of type
    // is seen without rewiring anything.
    m_delegate->selectedType = [this] { return m_type->currentText(); };
    m_view = new QTableView(this);
    m_view->setModel(m_model);
    m_view->setItemDelegate(m_delegate);
    m_view->verticalHeader()->hide();
    // Row height is the font's line height plus 8 pixels, so a 16-pixel font gives 24-pixel rows.
    m_view->verticalHeader()->setDefaultSectionSize(m_view->fontMetrics().height() + 8);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Editing starts on typing or the platform edit key. Double click is not a trigger because it
    // is connected to pickFlat below.
    m_view->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    // Right-clicking shows the actions that buildActions adds to this view.
    m_view->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_view->installEventFilter(this);
    connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current, const QModelIndex &previous) {
                // With no previous cell the row passed is -1, so the first focus on row 0 arrives
                // as (-1, 0, column).
                cellChanged(previous.isValid() ? previous.row() : -1,
                            current.isValid() ? current.row() : -1, current.column());
            });
    connect(m_view, &QTableView::doubleClicked, this, [this] { pickFlat(); });

    // The saved lists.
    m_savedView = new QTableWidget(0, 9, this);
    m_savedView->setHorizontalHeaderLabels(
        {QStringLiteral("SN"), QStringLiteral("Tarih"), QStringLiteral("İşlem Tarihi"),
         QStringLiteral("Açıklama"), QStringLiteral("Toplam Kayıt"),
         QStringLiteral("Aktarılan Kayıt"), QStringLiteral("Toplam Tutar"), QStringLiteral("Kur"),
         QStringLiteral("Ödeme Şekli")});
    m_savedView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_savedView->verticalHeader()->hide();
    applyGridStyle(m_savedView);
    m_savedView->setSelectionMode(QAbstractItemView::SingleSelection);
    installEnterMovesAlongRows(m_savedView);
    m_savedView->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_savedView->setMaximumHeight(200);

    // The commands.
    auto *commands = new QVBoxLayout;
    // autoDefault is off so that Enter in a field does not press a button. A repeated caption
    // would replace the earlier entry in m_buttons, so button() would return only the last one.
    auto button = [this](const QString &caption, std::function<void()> run) {
        auto *b = new QPushButton(caption, this);
        b->setAutoDefault(false);
        b->setMinimumWidth(170);
        connect(b, &QPushButton::clicked, this, [run] { run(); });
        m_buttons.insert(caption, b);
        return b;
    };
    commands->addWidget(button(QStringLiteral("Kayıtlara Aktar"), [this] { post(); }));
    commands->addWidget(button(QStringLiteral("Yeni Boş Tablo"), [this] { newList(); }));
    commands->addSpacing(8);
    commands->addWidget(new QLabel(QStringLiteral("İşlem Türü"), this));
    commands->addWidget(m_type);
    commands->addWidget(button(QStringLiteral("İşlem Türü Aktar"), [this] { applyType(); }));
    commands->addSpacing(8);
    commands->addWidget(button(QStringLiteral("Excel'den Veri Al"), [this] {
        // The import hook may not be set, and in that case the button does nothing.
        if (openImport)
            openImport();
    }));
    commands->addWidget(button(QStringLiteral("YARDIM"),
                               [this] { m_app.showHelp(QStringLiteral("ybankaliste")); }));
    commands->addStretch(1);
    // Closing only hides the window, so its grid and fields stay as they are for the next open.
    commands->addWidget(button(QStringLiteral("KAPAT"), [this] { hide(); }));

    auto *savedCommands = new QVBoxLayout;
    savedCommands->addWidget(
        button(QStringLiteral("AKTARILMIŞ LİSTEYİ EKRANA GETİR"), [this] { loadPosted(); }));
    savedCommands->addWidget(
        button(QStringLiteral("AKTARILMAMIŞ LİSTEYİ EKRANA GETİR"), [this] { loadRemainder(); }));
    savedCommands->addWidget(
        button(QStringLiteral("SEÇİLİ AKTARIMI SİL"), [this] { deleteList(); }));
    savedCommands->addStretch(1);
    auto *savedRow = new QHBoxLayout;
    savedRow->addWidget(m_savedView, 1);
    savedRow->addLayout(savedCommands);

    auto *left = new QVBoxLayout;
    left->addWidget(heading);
    left->addWidget(headerBox);
    left->addWidget(m_view, 1);
    left->addWidget(new QLabel(QStringLiteral("Aktarılmış Listeler"), this));
    left->addLayout(savedRow);

    auto *body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addLayout(commands);
    auto *outer = new QVBoxLayout(this);
    outer->addLayout(body, 1);
    outer->addWidget(new SiteStatusBar(this));
    resize(1300, 720);
    // Runs last because it needs m_view and its header, both created above.
    applyWidths();
}

void BankListWindow::buildActions()
{
    // Each action is parented to its view and listed in its context menu.
    // WidgetWithChildrenShortcut makes a key fire only while focus is inside that view, so
    // Ctrl+Delete in a header field does not delete a row.
    auto add = [this](QWidget *view, const QString &caption, const QKeySequence &keys,
                      std::function<void()> run) {
        auto *a = new QAction(caption, view);
        if (!keys.isEmpty()) {
            a->setShortcut(keys);
            a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        }
        connect(a, &QAction::triggered, this, [run] { run(); });
        view->addAction(a);
        m_actions.insert(caption, a);
    };
    add(m_view, QStringLiteral("Satır Sil"), QKeySequence(Qt::CTRL | Qt::Key_Delete),
        [this] { deleteRow(); });
    add(m_view, QStringLiteral("Üste Satır Ekle"), QKeySequence(Qt::CTRL | Qt::Key_Insert),
        [this] { insertRow(); });
    add(m_view, QStringLiteral("Üye Giriş Bilgisi Sil"), QKeySequence(Qt::SHIFT | Qt::Key_Delete),
        [this] { clearMember(); });
    add(m_view, QStringLiteral("Üstteki Açıklamayı Alta Gir"), QKeySequence(Qt::Key_F4),
        [this] { copyFromAbove(G::Copy::Description); });
    add(m_view, QStringLiteral("Üstteki Tarihi Alta Kopyala"), QKeySequence(Qt::Key_F5),
        [this] { copyFromAbove(G::Copy::Date); });
    add(m_view, QStringLiteral("Üstteki Üyeyi Alta Kopyala"), QKeySequence(Qt::Key_F6),
        [this] { copyFromAbove(G::Copy::Member); });
    add(m_view, QStringLiteral("Üstteki Genel Bilgileri Alta Kopyala"), QKeySequence(Qt::Key_F7),
        [this] { copyFromAbove(G::Copy::General); });
    add(m_view, QStringLiteral("Üstteki Tüm Bilgileri Alta Kopyala"), QKeySequence(Qt::Key_F8),
        [this] { copyFromAbove(G::Copy::All); });
    // The saved-list commands have no keys and are reached only through the right-click menu or
    // the matching buttons.
    add(m_savedView, QStringLiteral("Aktarılmış Listeyi Ekrana Getir"), {},
        [this] { loadPosted(); });
    add(m_savedView, QStringLiteral("Aktarılmamış Listeyi Ekrana Getir"), {},
        [this] { loadRemainder(); });
    add(m_savedView, QStringLiteral("Bu Banka Aktarımının Tüm Kayıtlarını Sil"), {},
        [this] { deleteList(); });
}

// A grid width of 0 hides the column. Any other width is raised, if needed, to the bold caption's
// width plus 16: a column given 60 whose caption measures 90 pixels becomes 106.
void BankListWindow::applyWidths()
{
    // The captions are drawn bold in 12 points (the model's header font).
    QFont captionFont = m_view->horizontalHeader()->font();
    captionFont.setBold(true);
    captionFont.setPointSize(12);
    const QFontMetrics metrics(captionFont);
    for (int c = 0; c < G::kColumnCount; ++c) {
        const int width = G::width(c);
        m_view->setColumnHidden(c, width == 0);
        if (width > 0)
            m_view->setColumnWidth(c,
                                   std::max(width, metrics.horizontalAdvance(G::heading(c)) + 16));
    }
}

} // namespace dalvira
