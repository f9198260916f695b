/*
 * Builds the widgets of the batch sheet screen and ties them to the window's commands and to the
 * sheet it edits. buildLayout makes the header fields, the grid over a BatchSheetModel built on
 * m_sheet, the totals, the list of saved sheets and the command buttons. buildActions then hangs
 * the keyboard actions on the grid and the saved list, so it needs m_view and m_savedView from
 * buildLayout first. Header fields write into m_sheet as they change, and typing marks the sheet
 * unsaved through m_dirty. Buttons and actions are also kept in m_buttons and m_actions, keyed by
 * caption.
 */
#include "common/DateEdit.h"
#include "common/EnterMovesFocus.h"
#include "common/GridStyle.h"
#include "common/Labels.h"
#include "common/SiteStatusBar.h"
#include "ledger/batch/BatchSheetModel.h"
#include "ledger/batch/BatchSheetScreens.h"
#include "ledger/batch/BatchSheetWindow.h"
#include "ledger/batch/SheetRowCheck.h"
#include "session/AppContext.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// How the sheet screen is laid out: the header, the grid with its totals and menu, the saved
// sheets and the commands.
namespace dalvira {

namespace {

// Total fields are shown only; NoFocus keeps them out of the Tab order, so the cursor never stops
// on a figure the user cannot change.
QLineEdit *readOnlyAmount(QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::NoFocus);
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    field->setMaximumWidth(140);
    return field;
}

} // namespace

void BatchSheetWindow::buildLayout()
{
    auto *heading = new QLabel(QStringLiteral("İŞLEM HAREKETLERİ GİRİŞİ"), this);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    // The heading is 1.4 times the widget's usual size, e.g. a 9 pt font becomes 12.6 pt.
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.4);
    heading->setFont(headingFont);

    // The header of the sheet.
    auto *headerBox = new QGroupBox(this);
    auto *header = new QGridLayout(headerBox);
    m_number = new QLineEdit(headerBox);
    // The record number is shown only: the user never types it, and NoFocus keeps the cursor off
    // it.
    m_number->setReadOnly(true);
    m_number->setFocusPolicy(Qt::NoFocus);
    m_number->setMaximumWidth(90);
    m_date = new DateEdit(headerBox);
    m_date->setPrompt(&m_app.prompt());
    m_date->setMaximumWidth(110);
    m_description = new QLineEdit(headerBox);
    // Descriptions longer than 250 characters cannot be typed or pasted.
    m_description->setMaxLength(250);
    m_currency = new QComboBox(headerBox);
    // The currency choices are fixed here to these three and are not read from storage.
    m_currency->addItems({QStringLiteral("TL"), QStringLiteral("USD"), QStringLiteral("EURO")});
    m_type = new QComboBox(headerBox);
    m_type->setMinimumContentsLength(16);
    m_interest = new QCheckBox(QStringLiteral("Faiz Tutarıdır"), headerBox);
    header->addWidget(rightLabel(QStringLiteral("Kayıt No"), headerBox), 0, 0);
    header->addWidget(m_number, 0, 1);
    header->addWidget(rightLabel(QStringLiteral("Evrak Tarihi"), headerBox), 0, 2);
    header->addWidget(m_date, 0, 3);
    header->addWidget(rightLabel(QStringLiteral("Para Cinsi"), headerBox), 0, 4);
    header->addWidget(m_currency, 0, 5);
    header->addWidget(rightLabel(QStringLiteral("Gelir Türü"), headerBox), 0, 6);
    header->addWidget(m_type, 0, 7);
    header->addWidget(m_interest, 0, 8);
    header->addWidget(rightLabel(QStringLiteral("Açıklama"), headerBox), 1, 0);
    header->addWidget(m_description, 1, 1, 1, 8);
    // The empty column 9 takes all spare width, so the header fields keep their sizes and stay
    // packed to the left.
    header->setColumnStretch(9, 1);

    // The fields write through to the sheet, so every command reads the sheet alone.
    connect(m_date, &QLineEdit::textChanged, this, [this] { m_sheet.date = m_date->date(); });
    connect(m_description, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_sheet.description = text; });
    // Only textEdited marks the sheet unsaved, because it fires on typing alone; textChanged also
    // fires when the window fills the field itself, so a sheet just loaded would count as unsaved.
    connect(m_description, &QLineEdit::textEdited, this, [this] { m_dirty = true; });
    // Currency, type and interest write through like the other fields but leave m_dirty as it is;
    // in this file only a typed description and the model's edited callback set it.
    connect(m_currency, &QComboBox::currentTextChanged, this,
            [this](const QString &text) { m_sheet.currency = text; });
    connect(m_type, &QComboBox::currentTextChanged, this,
            [this](const QString &text) { m_sheet.type = text; });
    connect(m_interest, &QCheckBox::toggled, this, [this](bool on) { m_sheet.interest = on; });

    // The grid.
    auto *gridBox = new QGroupBox(QStringLiteral("ÜYE BORÇ/ALACAK TOPLU GİRİŞ LİSTESİ"), this);
    auto *gridLayout = new QVBoxLayout(gridBox);
    m_model = new BatchSheetModel(m_sheet, this);
    // Any edit the model takes in the grid marks the sheet as having unsaved lines.
    m_model->edited = [this] { m_dirty = true; };
    m_delegate = new BatchSheetDelegate(this);
    m_delegate->onEnter = [this] { moveOnEnter(); };
    // The delegate passes each typed amount with its row and column to amountTyped and gets text
    // back; Enter in an editor goes to moveOnEnter instead.
    m_delegate->onAmountTyped = [this](int row, int column, const QString &typed) {
        return amountTyped(row, column, typed);
    };
    m_view = new QTableView(gridBox);
    m_view->setModel(m_model);
    m_view->setItemDelegate(m_delegate);
    m_view->verticalHeader()->hide();
    // Rows are the font's height plus 8 pixels, e.g. 24 px rows for a 16 px font.
    m_view->verticalHeader()->setDefaultSectionSize(m_view->fontMetrics().height() + 8);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Editing starts on any key or on the edit key, but not on a double click, because the
    // doubleClicked handler below decides what a double click does.
    m_view->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    // The right-click menu of the grid lists the actions that buildActions adds to m_view.
    m_view->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Events of the grid pass through this window's eventFilter before the grid handles them.
    m_view->installEventFilter(this);
    connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &, const QModelIndex &previous) {
                // The row check runs on the cell just left, given as previous. On the first move
                // nothing was current before, so previous is invalid and nothing is checked.
                if (previous.isValid())
                    cellLeft(previous.row(), previous.column());
            });
    connect(m_view, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        const int c = index.column();
        // The flat picker opens for a double click on any column numbered from Block to Holder or
        // on Record; on any other column the cell is opened for editing.
        if ((c >= sheetcolumn::Block && c <= sheetcolumn::Holder) || c == sheetcolumn::Record)
            pickFlat();
        else
            m_view->edit(index);
    });
    // Runs after setModel, so the columns it sizes and hides already exist in the view.
    applyWidths();

    m_debitTotal = readOnlyAmount(gridBox);
    m_creditTotal = readOnlyAmount(gridBox);
    m_balance = readOnlyAmount(gridBox);
    auto *totals = new QHBoxLayout;
    totals->addStretch(1);
    totals->addWidget(rightLabel(QStringLiteral("Borç Toplam"), gridBox));
    totals->addWidget(m_debitTotal);
    totals->addWidget(rightLabel(QStringLiteral("Alacak Toplam"), gridBox));
    totals->addWidget(m_creditTotal);
    totals->addWidget(rightLabel(QStringLiteral("Bakiye Tutarı"), gridBox));
    totals->addWidget(m_balance);
    gridLayout->addWidget(m_view, 1);
    gridLayout->addLayout(totals);

    // Each button is stored under its caption, so a second button with the same caption would
    // replace the first in m_buttons. All captions here differ.
    auto addButton = [this](QBoxLayout *layout, const QString &caption, std::function<void()> run) {
        auto *b = new QPushButton(caption, this);
        // Not auto-default, so Enter in a field does not press whichever button last had focus.
        b->setAutoDefault(false);
        b->setMinimumWidth(170);
        // run is captured by value, so the click handler keeps its own copy after addButton
        // returns.
        connect(b, &QPushButton::clicked, this, [run] { run(); });
        layout->addWidget(b);
        m_buttons.insert(caption, b);
        return b;
    };

    // The saved sheets, with their commands beside them.
    auto *savedBox =
        new QGroupBox(QStringLiteral("DAHA ÖNCEDEN BORÇ ALACAK TOPLU GİRİŞLERİ"), this);
    auto *savedLayout = new QHBoxLayout(savedBox);
    m_saved = new SavedSheetList(this);
    m_savedView = new QTableView(savedBox);
    m_savedView->setModel(m_saved);
    m_savedView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_savedView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_savedView->verticalHeader()->hide();
    m_savedView->setContextMenuPolicy(Qt::ActionsContextMenu);
    // These column numbers follow the column order of SavedSheetList. Column 5 takes the spare
    // width and the others get fixed widths.
    m_savedView->horizontalHeader()->setSectionResizeMode(5, QHeaderView::Stretch);
    m_savedView->setColumnWidth(0, 50);
    m_savedView->setColumnWidth(1, 90);
    for (int c = 2; c <= 4; ++c)
        m_savedView->setColumnWidth(c, 110);
    m_savedView->setColumnWidth(6, 140);
    m_savedView->setColumnWidth(7, 45);
    m_savedView->setMinimumHeight(150);
    applyGridStyle(m_savedView);
    // Enter in the saved list moves along its rows.
    installEnterMovesAlongRows(m_savedView);
    auto *savedCommands = new QVBoxLayout;
    addButton(savedCommands, QStringLiteral("YAZDIR"), [this] { printSelected(); });
    addButton(savedCommands, QStringLiteral("GİRİŞİ GÜNCELLE"), [this] { loadSelected(); });
    addButton(savedCommands, QStringLiteral("TÜMÜNÜ SİL"), [this] { deleteSelected(); });
    savedCommands->addStretch(1);
    savedLayout->addWidget(m_savedView, 1);
    savedLayout->addLayout(savedCommands);

    // The commands of the sheet.
    auto *commands = new QVBoxLayout;
    addButton(commands, QStringLiteral("KAYDET"), [this] { save(); });
    addButton(commands, QStringLiteral("YENİ GİRİŞ"), [this] { newSheet(); });
    addButton(commands, QStringLiteral("YENİDEN HESAPLA"), [this] { recalculate(); });
    // Hands the import to its own screen and reads nothing from this sheet first.
    addButton(commands, QStringLiteral("EXCELDEN VERİ AL"),
              [this] { openBatchSheetImport(m_app); });
    addButton(commands, QStringLiteral("EXCEL'E AKTAR"), [this] { exportSheet(); });
    addButton(commands, QStringLiteral("YARDIM"),
              [this] { m_app.showHelp(QStringLiteral("yborcalacakgiris")); });
    commands->addStretch(1);
    // KAPAT only hides the window, so the sheet, its unsaved lines and m_dirty are still there
    // when it is shown again.
    addButton(commands, QStringLiteral("KAPAT"), [this] { hide(); });

    auto *left = new QVBoxLayout;
    left->addWidget(heading);
    left->addWidget(headerBox);
    // The grid gets three parts of the spare height for every one part the saved list gets.
    left->addWidget(gridBox, 3);
    left->addWidget(savedBox, 1);
    auto *body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addLayout(commands);
    auto *outer = new QVBoxLayout(this);
    outer->addLayout(body, 1);
    outer->addWidget(new SiteStatusBar(this));
    resize(1300, 720);
}

// Each action belongs to the view it is added to. WidgetWithChildrenShortcut makes its keys work
// only while focus is in that view, so Shift+Delete means "Satır Sil" in the grid and "Tümünü Sil"
// in the saved list without a clash. The same actions fill the right-click menus.
void BatchSheetWindow::buildActions()
{
    auto add = [this](QWidget *on, const QString &caption, const QKeySequence &keys,
                      std::function<void()> run) {
        auto *a = new QAction(caption, on);
        a->setShortcut(keys);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(a, &QAction::triggered, this, [run] { run(); });
        on->addAction(a);
        m_actions.insert(caption, a);
    };
    add(m_view, QStringLiteral("Kaydet"), QKeySequence(Qt::CTRL | Qt::Key_K), [this] { save(); });
    // An empty key sequence means this command has no shortcut; it is reached only from the grid's
    // right-click menu.
    add(m_view, QStringLiteral("Yeniden Hesapla"), QKeySequence(), [this] { recalculate(); });
    add(m_view, QStringLiteral("Satır Sil"), QKeySequence(Qt::SHIFT | Qt::Key_Delete),
        [this] { deleteCurrentLine(); });
    add(m_view, QStringLiteral("Üstteki Açıklamayı Alta Kopyala"), QKeySequence(Qt::Key_F4),
        [this] { copyFromAbove(SheetCopy::Description); });
    add(m_view, QStringLiteral("Üstteki Tarihi Alta Kopyala"), QKeySequence(Qt::Key_F5),
        [this] { copyFromAbove(SheetCopy::Date); });
    add(m_view, QStringLiteral("Üstteki Üyeyi Alta Kopyala"), QKeySequence(Qt::Key_F6),
        [this] { copyFromAbove(SheetCopy::Member); });
    add(m_view, QStringLiteral("Üstteki Genel Bilgileri Alta Kopyala"), QKeySequence(Qt::Key_F7),
        [this] { copyFromAbove(SheetCopy::General); });
    add(m_view, QStringLiteral("Üstteki Tüm Bilgileri Alta Kopyala"), QKeySequence(Qt::Key_F8),
        [this] { copyFromAbove(SheetCopy::All); });
    add(m_savedView, QStringLiteral("Yazdır"), QKeySequence(Qt::CTRL | Qt::Key_P),
        [this] { printSelected(); });
    add(m_savedView, QStringLiteral("Girişi Güncelle"), QKeySequence(Qt::SHIFT | Qt::Key_Insert),
        [this] { loadSelected(); });
    add(m_savedView, QStringLiteral("Tümünü Sil"), QKeySequence(Qt::SHIFT | Qt::Key_Delete),
        [this] { deleteSelected(); });
}

// A model width of 0 hides the column. Any other width is raised to at least the header title's
// text width plus 14 px, e.g. width 60 with an 80 px title gives 94. The last column stretches to
// fill what is left.
void BatchSheetWindow::applyWidths()
{
    const QFontMetrics header = m_view->horizontalHeader()->fontMetrics();
    for (int c = 0; c < BatchSheetModel::kColumns; ++c) {
        const int width = BatchSheetModel::width(c);
        m_view->setColumnHidden(c, width == 0);
        if (width > 0)
            m_view->setColumnWidth(
                c, std::max(width, header.horizontalAdvance(BatchSheetModel::title(c)) + 14));
    }
    m_view->horizontalHeader()->setStretchLastSection(true);
}

} // namespace dalvira
