#include "ledger/batch/BatchSheetWindow.h"

#include "book/TypeLists.h"
#include "cash/MethodLists.h"
#include "common/DateEdit.h"
#include "common/EnterMovesFocus.h"
#include "common/FailureMessage.h"
#include "common/FileOpener.h"
#include "common/Formats.h"
#include "common/GridStyle.h"
#include "common/Labels.h"
#include "common/Prompt.h"
#include "common/SiteStatusBar.h"
#include "common/WaitWindow.h"
#include "common/WindowPlacement.h"
#include "flats/FlatListPickCaller.h"
#include "flats/FlatListScreens.h"
#include "ledger/batch/BatchSheetExport.h"
#include "ledger/batch/BatchSheetModel.h"
#include "ledger/batch/BatchSheetPrintout.h"
#include "ledger/batch/BatchSheetStore.h"
#include "ledger/batch/SheetRowCheck.h"
#include "report/ReportPreview.h"
#include "session/AppContext.h"
#include "storage/ProgramFolder.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace dalvira {

namespace {

QLineEdit *readOnlyAmount(QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::NoFocus);
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    field->setMaximumWidth(140);
    return field;
}

bool sameLine(const SheetLine &a, const SheetLine &b)
{
    for (int c = 1; c < BatchSheetModel::kColumns; ++c)
        if (BatchSheetModel::cell(a, c) != BatchSheetModel::cell(b, c))
            return false;
    return true;
}

// The spreadsheet program for an export: this screen says in its own words that none is there.
Result openSheetExport(const QString &path)
{
    const FileOpener::HandOff handOff = FileOpener::open(path);
    if (handOff.ok())
        return Result::success();
    QString message = spreadsheetOpenFailure(handOff, path, false);
    if (handOff.noProgram()) {
        const qsizetype lineEnd = message.indexOf(QStringLiteral("\n\r"));
        message = BatchSheetWindow::missingSpreadsheetMessage() +
                  (lineEnd >= 0 ? message.mid(lineEnd) : QString());
    }
    return Result::failure(message);
}

} // namespace

BatchSheetWindow::BatchSheetWindow(AppContext &app, QWidget *parent) : QWidget(parent), m_app(app)
{
    setWindowTitle(QStringLiteral("Tolvek Dalvira Borç Alacak Toplu Giriş"));
    m_sheet.date = QDate::currentDate();
    m_sheet.lines.resize(kInitialLines);
    buildLayout();
    buildActions();

    registerTypeList(m_app, m_type, TypeListKind::Short);
    registerCurrencyList(m_app, m_currency, CurrencyListKind::HomeFirst, ListSelection::Keep);
    registerFlatPickCaller(m_app, kPickerTag,
                           {.choosesHolder = true,
                            .gridCaller = true,
                            .deliver = [this](const FlatPick &pick) { takeFlat(pick); }});
    showReport = [this](const Report &report) { ReportPreview::show(report, this); };
    openExportFile = [](const QString &path) { return openSheetExport(path); };
    installEnterMovesFocus(this);
    showSheet();
}

BatchSheetWindow::~BatchSheetWindow() = default;

void BatchSheetWindow::buildLayout()
{
    auto *heading = new QLabel(QStringLiteral("İŞLEM HAREKETLERİ GİRİŞİ"), this);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.4);
    heading->setFont(headingFont);

    // The header of the sheet.
    auto *headerBox = new QGroupBox(this);
    auto *header = new QGridLayout(headerBox);
    m_number = new QLineEdit(headerBox);
    m_number->setReadOnly(true);
    m_number->setFocusPolicy(Qt::NoFocus);
    m_number->setMaximumWidth(90);
    m_date = new DateEdit(headerBox);
    m_date->setPrompt(&m_app.prompt());
    m_date->setMaximumWidth(110);
    m_description = new QLineEdit(headerBox);
    m_description->setMaxLength(250);
    m_currency = new QComboBox(headerBox);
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
    header->setColumnStretch(9, 1);

    // The fields write through to the sheet, so every command reads the sheet alone.
    connect(m_date, &QLineEdit::textChanged, this, [this] { m_sheet.date = m_date->date(); });
    connect(m_description, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_sheet.description = text; });
    connect(m_description, &QLineEdit::textEdited, this, [this] { m_dirty = true; });
    connect(m_currency, &QComboBox::currentTextChanged, this,
            [this](const QString &text) { m_sheet.currency = text; });
    connect(m_type, &QComboBox::currentTextChanged, this,
            [this](const QString &text) { m_sheet.type = text; });
    connect(m_interest, &QCheckBox::toggled, this, [this](bool on) { m_sheet.interest = on; });

    // The grid.
    auto *gridBox = new QGroupBox(QStringLiteral("ÜYE BORÇ/ALACAK TOPLU GİRİŞ LİSTESİ"), this);
    auto *gridLayout = new QVBoxLayout(gridBox);
    m_model = new BatchSheetModel(m_sheet, this);
    m_model->edited = [this] { m_dirty = true; };
    m_delegate = new BatchSheetDelegate(this);
    m_delegate->onEnter = [this] { moveOnEnter(); };
    m_delegate->onAmountTyped = [this](int row, int column, const QString &typed) {
        return amountTyped(row, column, typed);
    };
    m_view = new QTableView(gridBox);
    m_view->setModel(m_model);
    m_view->setItemDelegate(m_delegate);
    m_view->verticalHeader()->hide();
    m_view->verticalHeader()->setDefaultSectionSize(m_view->fontMetrics().height() + 8);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_view->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    m_view->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_view->installEventFilter(this);
    connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &, const QModelIndex &previous) {
                if (previous.isValid())
                    cellLeft(previous.row(), previous.column());
            });
    connect(m_view, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        const int c = index.column();
        if ((c >= sheetcolumn::Block && c <= sheetcolumn::Holder) || c == sheetcolumn::Record)
            pickFlat();
        else
            m_view->edit(index);
    });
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

    auto addButton = [this](QBoxLayout *layout, const QString &caption, std::function<void()> run) {
        auto *b = new QPushButton(caption, this);
        b->setAutoDefault(false);
        b->setMinimumWidth(170);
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
    m_savedView->horizontalHeader()->setSectionResizeMode(5, QHeaderView::Stretch);
    m_savedView->setColumnWidth(0, 50);
    m_savedView->setColumnWidth(1, 90);
    for (int c = 2; c <= 4; ++c)
        m_savedView->setColumnWidth(c, 110);
    m_savedView->setColumnWidth(6, 140);
    m_savedView->setColumnWidth(7, 45);
    m_savedView->setMinimumHeight(150);
    applyGridStyle(m_savedView);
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
    // The spreadsheet import is not part of the program yet.
    addButton(commands, QStringLiteral("EXCELDEN VERİ AL"), [] {})->setEnabled(false);
    addButton(commands, QStringLiteral("EXCEL'E AKTAR"), [this] { exportSheet(); });
    addButton(commands, QStringLiteral("YARDIM"),
              [this] { m_app.showHelp(QStringLiteral("yborcalacakgiris")); });
    commands->addStretch(1);
    addButton(commands, QStringLiteral("KAPAT"), [this] { hide(); });

    auto *left = new QVBoxLayout;
    left->addWidget(heading);
    left->addWidget(headerBox);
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

QString BatchSheetWindow::saveQuestion()
{
    return QStringLiteral("Girişleri kayıt etmek istediğinizden eminmisiniz?");
}

QString BatchSheetWindow::newSheetQuestion()
{
    return QStringLiteral("Dosyayı Boşaltmak istediğinizden eminmisiniz?");
}

QString BatchSheetWindow::deleteSheetQuestion()
{
    return QStringLiteral("Borç/Alacak kayıtlarını silmek istediğinize eminmisiniz?");
}

QString BatchSheetWindow::deleteLineQuestion(int number)
{
    return QStringLiteral("\"%1\" numaralı satırı silmek istediğinizden eminmisiniz?").arg(number);
}

QString BatchSheetWindow::noSelectionMessage()
{
    return QStringLiteral("Borç/Alacak kaydınız olmalı veya seçilmelidir.");
}

QString BatchSheetWindow::dropUnsavedQuestion()
{
    return QStringLiteral("Sayfada kayıt edilmemiş girişler var. Devam edilirse bu girişler "
                          "kaybolacak. Devam edilsin mi?");
}

QString BatchSheetWindow::missingSpreadsheetMessage()
{
    return QStringLiteral("Excel dökümü alabilmek için excel kurulu olmalıdır!");
}

void BatchSheetWindow::open()
{
    showIfFailed(m_app.prompt(), kCaption, IslemTuruAyarla(m_app));
    reloadSaved();
    showCentred(this);
    m_view->setCurrentIndex(m_model->index(0, sheetcolumn::Number));
    m_type->setFocus();
}

void BatchSheetWindow::openFilled(const SheetFill &fill)
{
    commitEditor();
    m_sheet = filledSheet(fill);
    // Room to add a line by hand below the filled ones.
    if (m_sheet.lines.isEmpty() || !m_sheet.lines.last().isBlank())
        m_sheet.lines.append(SheetLine());
    m_app.session().fromInterestAccrual = m_sheet.fromInterestAccrual;
    m_dirty = true;
    showSheet();
    reloadSaved();
    showCentred(this);
    m_view->setCurrentIndex(m_model->index(0, sheetcolumn::Number));
    m_view->setFocus();
}

void BatchSheetWindow::selectEntry(QComboBox *box, const QString &text)
{
    if (text.isEmpty())
        return;
    int at = box->findText(text);
    // A sheet saved under a type or currency no longer listed keeps it.
    if (at < 0) {
        box->addItem(text);
        at = box->count() - 1;
    }
    box->setCurrentIndex(at);
}

void BatchSheetWindow::showSheet()
{
    const BatchSheet shown = m_sheet;
    m_number->setText(shown.id > 0 ? QString::number(shown.id) : QString());
    m_date->setDate(shown.date);
    m_description->setText(shown.description);
    selectEntry(m_currency, shown.currency);
    selectEntry(m_type, shown.type);
    m_interest->setChecked(shown.interest);
    // The fields' signals wrote back what they show; the sheet's own values stand.
    m_sheet.date = shown.date;
    m_sheet.description = shown.description;
    m_sheet.interest = shown.interest;
    m_sheet.currency = m_currency->currentText();
    m_sheet.type = m_type->currentText();
    m_inCheck = true;
    m_model->refresh();
    m_inCheck = false;
    applyWidths();
    refreshTotals();
}

void BatchSheetWindow::refreshTotals()
{
    const SheetTotals totals = sheetTotals(m_sheet.lines);
    m_debitTotal->setText(formatAmount(totals.debit.toDouble()));
    m_creditTotal->setText(formatAmount(totals.credit.toDouble()));
    m_balance->setText(formatAmount(totals.balance().toDouble()));
}

void BatchSheetWindow::reloadSaved()
{
    const qint64 selected = selectedSaved() ? selectedSaved()->id : 0;
    const ResultOf<QList<SavedSheet>> sheets = BatchSheetStore(m_app.storage().ana()).list();
    if (showIfFailed(m_app.prompt(), kCaption, sheets))
        return;
    m_saved->setSheets(*sheets);
    if (selected > 0)
        selectSaved(selected);
}

bool BatchSheetWindow::selectSaved(qint64 id)
{
    const int row = m_saved->rowOf(id);
    if (row < 0)
        return false;
    m_savedView->setCurrentIndex(m_saved->index(row, 0));
    m_savedView->selectRow(row);
    return true;
}

const SavedSheet *BatchSheetWindow::selectedSaved()
{
    const QModelIndex current = m_savedView->currentIndex();
    return current.isValid() ? m_saved->sheetAt(current.row()) : nullptr;
}

void BatchSheetWindow::emptySheet()
{
    BatchSheet empty;
    empty.date = QDate::currentDate();
    empty.currency = m_sheet.currency;
    empty.type = m_sheet.type;
    empty.lines.resize(kInitialLines);
    m_sheet = empty;
    m_app.session().fromInterestAccrual = false;
}

int BatchSheetWindow::currentRow() const
{
    const QModelIndex index = m_view->currentIndex();
    return index.isValid() ? index.row() : -1;
}

int BatchSheetWindow::currentColumn() const
{
    const QModelIndex index = m_view->currentIndex();
    return index.isValid() ? index.column() : -1;
}

void BatchSheetWindow::setCurrentCell(int row, int column)
{
    commitEditor();
    m_view->setCurrentIndex(m_model->index(row, column));
}

void BatchSheetWindow::commitEditor()
{
    // An open editor hands its text to the sheet before a command reads it.
    const auto editors =
        m_view->findChildren<QWidget *>(QLatin1String(BatchSheetDelegate::kEditorName));
    for (QWidget *editor : editors) {
        if (!editor->isVisible())
            continue;
        emit m_delegate->commitData(editor);
        emit m_delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void BatchSheetWindow::cellLeft(int row, int column)
{
    if (m_inCheck || row < 0 || row >= m_sheet.lines.size())
        return;
    m_inCheck = true;
    const SheetLine before = m_sheet.lines.at(row);
    const ResultOf<SheetRowOutcome> outcome =
        SheetRowCheck(m_app.storage().ana()).check(m_sheet, row, column);
    if (!outcome) {
        m_inCheck = false;
        m_app.prompt().error(kCaption, outcome.message());
        return;
    }
    if (outcome->askHolder) {
        const bool owner =
            m_app.prompt().question(kProgramCaption, outcome->holderQuestion()) == Answer::Yes;
        outcome->chooseHolder(m_sheet.lines[row], owner);
    }
    if (!sameLine(before, m_sheet.lines.at(row)))
        m_dirty = true;
    m_model->lineChanged(row);
    refreshTotals();
    m_inCheck = false;
    if (!outcome->message.isEmpty())
        m_app.prompt().warning(kCaption, outcome->message);
}

void BatchSheetWindow::moveOnEnter()
{
    const int row = currentRow();
    const int column = currentColumn();
    if (row < 0)
        return;
    const auto target = sheetEnterTarget(row, column);
    if (target.first >= m_sheet.lines.size()) {
        const int count = int(m_sheet.lines.size());
        m_sheet.lines.append(SheetLine());
        m_model->linesAppended(count);
    }
    m_view->setCurrentIndex(m_model->index(target.first, target.second));
}

QString BatchSheetWindow::amountTyped(int row, int column, const QString &typed)
{
    if (row < 0 || row >= m_sheet.lines.size())
        return typed;
    SheetLine &line = m_sheet.lines[row];
    BatchSheetModel::setCell(line, column, typed);
    dalvira::amountTyped(line,
                         column == sheetcolumn::Debit ? SheetAmount::Debit : SheetAmount::Credit);
    const QString shown = BatchSheetModel::cell(line, column);
    const int other = column == sheetcolumn::Debit ? sheetcolumn::Credit : sheetcolumn::Debit;
    emit m_model->dataChanged(m_model->index(row, other), m_model->index(row, other));
    const int count = int(m_sheet.lines.size());
    if (keepSpareLine(m_sheet, row, column))
        m_model->linesAppended(count);
    m_dirty = true;
    return shown;
}

bool BatchSheetWindow::keepTypedLines()
{
    commitEditor();
    return m_dirty &&
           m_app.prompt().question(kProgramCaption, dropUnsavedQuestion()) != Answer::Yes;
}

bool BatchSheetWindow::save()
{
    commitEditor();
    // The cell the cursor is in is checked as if it were left.
    if (currentRow() >= 0)
        cellLeft(currentRow(), currentColumn());
    if (!m_app.checkSiteWrite(this))
        return false;
    if (m_app.prompt().question(kProgramCaption, saveQuestion()) != Answer::Yes)
        return false;
    if (const QString refusal = BatchSheetStore::checkDates(m_sheet); !refusal.isEmpty()) {
        m_app.prompt().warning(kCaption, refusal);
        return false;
    }
    // A saved line emptied on the sheet loses its movement only when the user says so.
    SheetSaveOptions options;
    options.siteSection = m_app.session().siteCode;
    for (const int row : BatchSheetStore::emptiedSavedLines(m_sheet)) {
        m_inCheck = true;
        m_view->setCurrentIndex(m_model->index(row, sheetcolumn::Number));
        m_inCheck = false;
        if (m_app.prompt().question(kProgramCaption,
                                    BatchSheetStore::deleteEmptiedLineQuestion()) == Answer::Yes)
            options.deleteMovementsOfRows.append(row);
    }

    int entries = 0;
    for (const SheetLine &line : std::as_const(m_sheet.lines))
        entries += line.isEntry() ? 1 : 0;
    WaitWindow *wait = m_app.wait();
    if (wait)
        wait->start(QStringLiteral("Borç Alacak kayıtları aktarılıyor..."),
                    QStringLiteral("Aktarılan kayıt :"), entries, false);
    BatchSheetStore store(m_app.storage().ana());
    store.setAfterLineWritten([this, wait](int written) {
        if (wait)
            wait->step(written);
        if (m_afterLine)
            m_afterLine(written);
    });
    const ResultOf<SheetSaved> saved = store.save(m_sheet, options);
    if (wait)
        wait->finish(QStringLiteral("Aktarma bitti."));
    if (!saved) {
        m_app.prompt().error(kCaption, saved.message());
        return false;
    }
    m_app.session().fromInterestAccrual = false;
    m_dirty = false;
    m_number->setText(QString::number(m_sheet.id));
    m_model->refresh();
    refreshTotals();
    reloadSaved();
    selectSaved(m_sheet.id);
    if (!saved->settingsMessage.isEmpty())
        m_app.prompt().warning(kCaption, saved->settingsMessage);
    return true;
}

bool BatchSheetWindow::newSheet()
{
    commitEditor();
    const bool emptied =
        m_app.prompt().question(kProgramCaption, newSheetQuestion()) == Answer::Yes;
    if (emptied) {
        emptySheet();
        m_dirty = false;
    }
    m_sheet.interest = false;
    if (m_type->count() > 0) {
        m_type->setCurrentIndex(0);
        m_sheet.type = m_type->currentText();
    }
    showSheet();
    m_type->setFocus();
    return emptied;
}

bool BatchSheetWindow::recalculate()
{
    commitEditor();
    m_inCheck = true;
    const ResultOf<QList<SheetRowOutcome>> outcomes =
        SheetRowCheck(m_app.storage().ana()).recalculate(m_sheet);
    m_inCheck = false;
    if (showIfFailed(m_app.prompt(), kCaption, outcomes))
        return false;
    for (int row = 0; row < outcomes->size(); ++row) {
        const SheetRowOutcome &outcome = outcomes->at(row);
        if (outcome.askHolder) {
            const bool owner =
                m_app.prompt().question(kProgramCaption, outcome.holderQuestion()) == Answer::Yes;
            outcome.chooseHolder(m_sheet.lines[row], owner);
        }
        if (!outcome.message.isEmpty())
            m_app.prompt().warning(kCaption, outcome.message);
    }
    const int row = currentRow();
    const int column = currentColumn();
    m_inCheck = true;
    m_model->refresh();
    if (row >= 0)
        m_view->setCurrentIndex(m_model->index(row, column));
    m_inCheck = false;
    refreshTotals();
    return true;
}

bool BatchSheetWindow::exportSheet()
{
    commitEditor();
    QDir().mkpath(exportFolder());
    const QString path = QDir(exportFolder())
                             .filePath(QStringLiteral("BorcAlacak-%1.xlsx")
                                           .arg(QDateTime::currentDateTime().toString(
                                               QStringLiteral("yyyyMMdd-HHmmss-zzz"))));
    if (const Result written = exportBatchSheet(path, m_sheet); !written) {
        m_app.prompt().error(kCaption, written.message());
        return false;
    }
    if (openExportFile) {
        if (const Result opened = openExportFile(path); !opened) {
            m_app.prompt().warning(kCaption, opened.message());
            return false;
        }
    }
    return true;
}

bool BatchSheetWindow::printSelected()
{
    const SavedSheet *selected = selectedSaved();
    if (!selected) {
        m_app.prompt().warning(kCaption, noSelectionMessage());
        return false;
    }
    const ResultOf<Report> report =
        batchSheetPrintout(m_app.storage().ana(), selected->id, m_app.session().siteCode,
                           QDateTime::currentDateTime());
    if (showIfFailed(m_app.prompt(), kCaption, report))
        return false;
    if (showReport)
        showReport(*report);
    return true;
}

bool BatchSheetWindow::loadSelected()
{
    const SavedSheet *selected = selectedSaved();
    if (!selected) {
        m_app.prompt().warning(kCaption, noSelectionMessage());
        return false;
    }
    const qint64 id = selected->id;
    if (keepTypedLines())
        return false;
    const ResultOf<BatchSheet> loaded = BatchSheetStore(m_app.storage().ana()).load(id);
    if (showIfFailed(m_app.prompt(), kCaption, loaded))
        return false;
    m_sheet = *loaded;
    m_app.session().fromInterestAccrual = false;
    m_dirty = false;
    showSheet();
    m_view->setCurrentIndex(m_model->index(0, sheetcolumn::Number));
    return true;
}

bool BatchSheetWindow::deleteSelected()
{
    const SavedSheet *selected = selectedSaved();
    if (!selected) {
        m_app.prompt().warning(kCaption, noSelectionMessage());
        return false;
    }
    const qint64 id = selected->id;
    if (!m_app.checkSiteWrite(this))
        return false;
    if (m_app.prompt().question(kCaption, deleteSheetQuestion(), QuestionButtons::YesNoCancel) !=
        Answer::Yes)
        return false;
    commitEditor();
    const bool onScreen = m_sheet.id == id;
    const Result deleted = BatchSheetStore(m_app.storage().ana()).deleteSheet(id, &m_sheet);
    reloadSaved();
    if (showIfFailed(m_app.prompt(), kCaption, deleted))
        return false;
    if (onScreen) {
        m_dirty = false;
        showSheet();
    }
    return true;
}

bool BatchSheetWindow::deleteCurrentLine()
{
    commitEditor();
    const int row = currentRow();
    if (row < 0 || row >= m_sheet.lines.size())
        return false;
    if (m_app.prompt().question(kCaption, deleteLineQuestion(row + 1)) != Answer::Yes)
        return false;
    const bool saved = m_sheet.lines.at(row).movement > 0;
    if (saved && !m_app.checkSiteWrite(this))
        return false;
    const bool hadText = !m_sheet.lines.at(row).isBlank();
    const Result deleted = BatchSheetStore(m_app.storage().ana()).deleteLine(m_sheet, row);
    if (showIfFailed(m_app.prompt(), kCaption, deleted))
        return false;
    if (!saved && hadText)
        m_dirty = true;
    m_model->lineChanged(row);
    refreshTotals();
    if (saved)
        reloadSaved();
    return true;
}

void BatchSheetWindow::copyFromAbove(SheetCopy what)
{
    commitEditor();
    const int row = currentRow();
    if (row < 0)
        return;
    const SheetLine before = m_sheet.lines.value(row);
    dalvira::copyFromAbove(m_sheet, row, what);
    if (!sameLine(before, m_sheet.lines.value(row)))
        m_dirty = true;
    m_model->lineChanged(row);
    refreshTotals();
}

void BatchSheetWindow::pickFlat()
{
    const int row = currentRow();
    if (row < 0)
        return;
    commitEditor();
    // The picker's row is counted from 1, as the grid numbers it.
    showFlatPicker(m_app, kPickerTag, row + 1);
}

void BatchSheetWindow::takeFlat(const FlatPick &pick)
{
    const int row = pick.row - 1;
    if (row < 0 || row >= m_sheet.lines.size())
        return;
    SheetLine &line = m_sheet.lines[row];
    line.holder = pick.holderName;
    line.flatNumberText = pick.flat.flatNumberText();
    line.block = pick.flat.block;
    line.flat = pick.flat.flat;
    line.outerDoor = pick.flat.door;
    line.flatRecord = pick.flat.hid;
    m_dirty = true;
    m_model->lineChanged(row);
    showCentred(this);
}

QPushButton *BatchSheetWindow::button(const QString &caption) const
{
    return m_buttons.value(caption);
}

QAction *BatchSheetWindow::action(const QString &caption) const
{
    return m_actions.value(caption);
}

bool BatchSheetWindow::settlePendingEdit()
{
    // Leaving the site lets typed lines go only with the user's word.
    commitEditor();
    if (!m_dirty)
        return true;
    return m_app.prompt().question(kProgramCaption, dropUnsavedQuestion()) == Answer::Yes;
}

void BatchSheetWindow::dropSiteState()
{
    commitEditor();
    emptySheet();
    m_dirty = false;
    m_saved->setSheets({});
    // Nothing is read here: the next opening loads from the site that is open then.
    showSheet();
}

void BatchSheetWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        m_app.showHelp(QStringLiteral("yborcalacakgiris"));
        return;
    }
    // Escape never loses the lines.
    if (event->key() == Qt::Key_Escape)
        return;
    QWidget::keyPressEvent(event);
}

bool BatchSheetWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            moveOnEnter();
            return true;
        }
        const QString text = key->text();
        const int column = currentColumn();
        if (!text.isEmpty() && text.at(0).isPrint() &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            // Keys typed outside the typed columns are dropped; beyond them the cursor goes
            // back to the flat number.
            if (column < sheetcolumn::Number || column > sheetcolumn::Description) {
                m_view->setCurrentIndex(m_model->index(currentRow(), sheetcolumn::Number));
                return true;
            }
            if (!sheetAcceptsKey(column, text.at(0)))
                return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace dalvira
