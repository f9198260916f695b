/*
 * Shows the open site's flats in a grid with filter fields, owner and resident photos, command
 * buttons and keyboard actions. Each command sets the filter flag or sort order and then reloads.
 * The reload reads rows through loadFlatList into the model and keeps the same flat selected where
 * it can. A change of row loads that flat's photos. A pick hands the current row to the caller
 * named by the session's flatPickerCaller, then closes. Closing runs through hideEvent into
 * closeList, and showEvent reloads whenever the list is not open. The preview, the export opener,
 * the statement handler and the flat-record handler can each be replaced from outside.
 */
#include "flats/FlatListWindow.h"

#include "common/EnterMovesFocus.h"
#include "common/FailureMessage.h"
#include "common/GridStyle.h"
#include "common/Labels.h"
#include "common/Prompt.h"
#include "common/SiteStatusBar.h"
#include "flats/FlatListExport.h"
#include "flats/FlatListModel.h"
#include "flats/FlatListNameEdit.h"
#include "report/ReportPreview.h"
#include "report/SiteLetterhead.h"
#include "session/AppContext.h"
#include "spreadsheet/ExportOpener.h"
#include "storage/ProgramFolder.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QVBoxLayout>

namespace dalvira {

namespace {

// In this Qt input mask each 9 is a required digit and '_' marks a blank. The phone is read with
// displayText, so the filter gets the masked form.
const QString kPhoneMask = QStringLiteral("(999) 999 99 99;_");

// The validator belongs to the edit and accepts empty text too. The edit is returned so creation
// and setup fit in one expression.
QLineEdit *digitsOnly(QLineEdit *edit)
{
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    return edit;
}

} // namespace

FlatListWindow::FlatListWindow(AppContext &app, QWidget *parent)
    : QWidget(parent), m_app(app), m_model(new FlatListModel(this))
{
    setObjectName(kScreenName);
    setWindowTitle(QStringLiteral("Tolvek Dalvira - Daire Kayıt Bilgileri"));
    // These defaults are replaced through setPreviewHandler and setExportOpener.
    m_preview = [this](const Report &report) { ReportPreview::show(report, this); };
    m_exportOpener = [](const QString &path) { return openExport(path); };
    // This is only the starting folder; setExportFolder replaces it.
    m_exportFolder = exportFolder();

    // The layout must be built first, because buildActions adds its actions to m_grid, which
    // buildLayout creates.
    buildLayout();
    buildActions();
    installEnterMovesFocus(this);
    resize(1280, 720);
}

FlatListWindow::~FlatListWindow() = default;

void FlatListWindow::buildLayout()
{
    auto *filters = new QGroupBox(this);
    auto *grid = new QGridLayout(filters);
    m_flatNumber = digitsOnly(new QLineEdit(filters));
    m_flatNumber->setObjectName(QStringLiteral("kayitNo"));
    m_identity = digitsOnly(new QLineEdit(filters));
    m_identity->setObjectName(QStringLiteral("tc"));
    m_identity->setMaxLength(15);
    m_name = new FlatListNameEdit(filters);
    m_name->setObjectName(QStringLiteral("adiSoyadi"));
    m_phone = new QLineEdit(filters);
    m_phone->setObjectName(QStringLiteral("telefon"));
    m_phone->setInputMask(kPhoneMask);
    m_block = new QLineEdit(filters);
    m_block->setObjectName(QStringLiteral("blok"));
    m_flat = new QLineEdit(filters);
    m_flat->setObjectName(QStringLiteral("dairesi"));
    m_door = new QLineEdit(filters);
    m_door->setObjectName(QStringLiteral("disKapi"));
    m_blockCheck = new QCheckBox(QStringLiteral("Kısıtla"), filters);
    m_flatCheck = new QCheckBox(QStringLiteral("Kısıtla"), filters);
    m_doorCheck = new QCheckBox(QStringLiteral("Kısıtla"), filters);
    m_printChoice = new QComboBox(filters);
    m_printChoice->addItems(flatPrintoutChoices());
    // print clamps this index to 0..2, so every choice maps to a printout kind.
    m_printChoice->setCurrentIndex(0);

    grid->addWidget(rightLabel(QStringLiteral("Kayıt No"), filters), 0, 0);
    grid->addWidget(m_flatNumber, 0, 1);
    grid->addWidget(rightLabel(QStringLiteral("TC"), filters), 0, 2);
    grid->addWidget(m_identity, 0, 3);
    grid->addWidget(rightLabel(QStringLiteral("Adı/Soyadı"), filters), 0, 4);
    grid->addWidget(m_name, 0, 5);
    grid->addWidget(rightLabel(QStringLiteral("Telefon"), filters), 0, 6);
    grid->addWidget(m_phone, 0, 7);
    grid->addWidget(rightLabel(QStringLiteral("Bloğu"), filters), 1, 0);
    // The edit takes the stretch and its "Kısıtla" box keeps its own width.
    auto restriction = [&](QLineEdit *edit, QCheckBox *check, int column) {
        auto *box = new QHBoxLayout;
        box->addWidget(edit, 1);
        box->addWidget(check);
        grid->addLayout(box, 1, column);
    };
    restriction(m_block, m_blockCheck, 1);
    grid->addWidget(rightLabel(QStringLiteral("Dairesi"), filters), 1, 2);
    restriction(m_flat, m_flatCheck, 3);
    grid->addWidget(rightLabel(QStringLiteral("Dış Kapı"), filters), 1, 4);
    restriction(m_door, m_doorCheck, 5);
    grid->addWidget(rightLabel(QStringLiteral("Yazdırma Seçenekleri"), filters), 1, 6);
    grid->addWidget(m_printChoice, 1, 7);
    // The field columns are 1, 3, 5 and 7. Column 5, with the name and the door restriction, grows
    // 3 parts to the others' 2.
    for (int c : {1, 3, 5, 7})
        grid->setColumnStretch(c, c == 5 ? 3 : 2);

    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("daireListesi"));
    m_grid->setModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    applyGridStyle(m_grid);
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    m_grid->horizontalHeader()->setSectionsClickable(true);
    // The right-click menu lists the actions that buildActions adds to the grid.
    m_grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    installEnterMovesAlongRows(m_grid);
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &FlatListWindow::sortByColumn);
    connect(m_grid, &QTableView::doubleClicked, this,
            [this] { pick(FlatPickMode::CurrentHolders); });
    // This is connected after setModel, because the grid's selection model belongs to the model
    // that was set.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &FlatListWindow::currentRowChanged);

    // The label is assigned through the reference, which is how m_ownerPhoto and m_residentPhoto
    // are filled. showPhoto scales images to this fixed size.
    auto photoBox = [this](const QString &title, QLabel *&label) {
        auto *box = new QGroupBox(title, this);
        auto *layout = new QVBoxLayout(box);
        label = new QLabel(box);
        label->setAlignment(Qt::AlignCenter);
        label->setFixedSize(150, 170);
        label->setFrameShape(QFrame::StyledPanel);
        layout->addWidget(label);
        return box;
    };
    auto *photos = new QVBoxLayout;
    photos->addWidget(photoBox(QStringLiteral("Daire Sahibi Foto"), m_ownerPhoto));
    photos->addWidget(photoBox(QStringLiteral("Dairede Oturan Foto"), m_residentPhoto));
    photos->addStretch(1);

    auto *middle = new QHBoxLayout;
    middle->addWidget(m_grid, 1);
    middle->addLayout(photos);

    auto *commands = new QHBoxLayout;
    // autoDefault is off so that a focused button is not pressed by Enter, which moves focus.
    // Buttons are stored by caption for button().
    auto addButton = [&](const QString &caption, auto slot) {
        auto *b = new QPushButton(caption, this);
        b->setAutoDefault(false);
        b->setMinimumHeight(30);
        connect(b, &QPushButton::clicked, this, slot);
        commands->addWidget(b, 1);
        m_buttons.insert(caption, b);
    };
    addButton(QStringLiteral("TÜMÜNÜ BUL"), [this] { findAll(); });
    addButton(QStringLiteral("SIRAYLA BUL"), [this] { findNext(); });
    addButton(QStringLiteral("YENİ ARAMA"), [this] { newSearch(); });
    addButton(QStringLiteral("YENİLE"), [this] { refresh(); });
    addButton(QStringLiteral("SEÇ"), [this] { pick(FlatPickMode::CurrentHolders); });
    addButton(QStringLiteral("Eski Malik Seç"), [this] { pick(FlatPickMode::FormerHolders); });
    addButton(QStringLiteral("YAZDIR"), [this] { print(); });
    addButton(QStringLiteral("EXCEL'E AKT."), [this] { exportToSheet(); });
    addButton(QStringLiteral("KAPAT"), [this] { closeWindow(); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(filters);
    layout->addLayout(middle, 1);
    layout->addLayout(commands);
    layout->addWidget(new SiteStatusBar(this));
}

void FlatListWindow::buildActions()
{
    // With a window shortcut context, the keys work wherever focus is on this screen, because the
    // action is added to the window itself. Only actions marked inMenu also go into the grid's
    // menu, so F4 and F1 are keys only. Actions are stored by caption for action().
    auto addAction = [this](const QString &caption, const QKeySequence &key, auto slot,
                            bool inMenu = true) {
        auto *action = new QAction(caption, this);
        if (!key.isEmpty())
            action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, slot);
        // Shortcuts work everywhere on the screen; the grid's menu lists the entries.
        QWidget::addAction(action);
        if (inMenu)
            m_grid->addAction(action);
        m_actions.insert(caption, action);
        return action;
    };
    addAction(QStringLiteral("Yeni Arama"), QKeySequence(Qt::Key_F5), [this] { newSearch(); });
    addAction(QStringLiteral("Seç"), QKeySequence(Qt::Key_F8),
              [this] { pick(FlatPickMode::CurrentHolders); });
    addAction(QStringLiteral("Eski Malik/Oturan Seç"), QKeySequence(Qt::Key_F9),
              [this] { pick(FlatPickMode::FormerHolders); });
    addAction(
        QStringLiteral("Yazdır (Önizleme)"), QKeySequence(Qt::Key_F4), [this] { print(); }, false);
    addAction(QStringLiteral("Kapat"), QKeySequence(Qt::Key_F10), [this] { closeWindow(); });
    addAction(
        QStringLiteral("Yardım"), QKeySequence(Qt::Key_F1), [this] { m_app.showHelp(kHelpTopic); },
        false);

    using Kind = FlatStatementRequest::Kind;
    const std::pair<const char16_t *, Kind> statements[] = {
        {u"Hesap Hareketleri (Sahibi)", Kind::Owner},
        {u"Hesap Hareketleri (Oturan)", Kind::Resident},
        {u"Hesap Hareketleri (Tüm Daire)", Kind::WholeFlat},
        {u"Hesap Hareketleri (Eski Sahibi)", Kind::FormerOwner},
        {u"Hesap Hareketleri (Eski Oturan)", Kind::FormerResident},
    };
    // The separator divides the commands from the statement entries in the grid's menu.
    auto *separator = new QAction(this);
    separator->setSeparator(true);
    m_grid->addAction(separator);
    for (const auto &[caption, kind] : statements) {
        // kind is captured by init-capture because a structured binding cannot be captured
        // directly before C++20.
        QAction *action = addAction(QString::fromUtf16(caption), QKeySequence(),
                                    [this, kind = kind] { openStatement(kind); });
        // These stay disabled until setStatementHandler installs a handler.
        action->setEnabled(false);
        m_statementActions.append(action);
    }
}

void FlatListWindow::registerPickCaller(const QString &tag, FlatPickCaller caller)
{
    m_callers.insert(tag, std::move(caller));
}

void FlatListWindow::unregisterPickCaller(const QString &tag)
{
    m_callers.remove(tag);
}

// The session is set before reopening, because pick later reads the caller tag and row from it. A
// failed read is reported, but the window is still shown.
void FlatListWindow::showForCaller(const QString &tag, int row)
{
    m_app.session().flatPickerCaller = tag;
    m_app.session().flatPickerRow = row;
    if (const Result r = reopen(); !r)
        m_app.prompt().error(kCaption, r.message());
    showMaximized();
    raise();
    activateWindow();
    m_grid->setFocus();
}

// Each restriction carries its check state together with the text; the phone is taken in its
// masked display form.
FlatListFilter FlatListWindow::currentFilter() const
{
    FlatListFilter f;
    f.flatNumber = m_flatNumber->text();
    f.identity = m_identity->text();
    f.name = m_name->text();
    f.phone = m_phone->displayText();
    f.block = {m_blockCheck->isChecked(), m_block->text()};
    f.flat = {m_flatCheck->isChecked(), m_flat->text()};
    f.door = {m_doorCheck->isChecked(), m_door->text()};
    return f;
}

// Replaces the rows using the current fields, filter flag and order. m_open records whether the
// read succeeded.
Result FlatListWindow::reopen()
{
    QList<FlatListRow> rows;
    const Result r =
        loadFlatList(m_app.storage().ana(), currentFilter(), m_filterOn, m_order, rows);
    // The key is read before setRows, because currentFlat points into the rows that setRows
    // replaces.
    const qint64 keep = currentFlat() ? currentFlat()->hid : -1;
    m_model->setRows(std::move(rows));
    m_open = r.ok();
    // Columns are fitted only at the first non-empty load, so later loads leave the widths as they
    // are.
    if (!m_columnsFitted && m_model->rowCount() > 0) {
        m_grid->resizeColumnsToContents();
        m_columnsFitted = true;
    }
    // The same flat is selected again by its hid, otherwise the first row, otherwise none.
    // Example: hid 42 was at row 7 and is now at row 3, so row 3 is selected.
    const int again = keep >= 0 ? m_model->rowOfHid(keep) : -1;
    setCurrentRow(again >= 0 ? again : (m_model->rowCount() > 0 ? 0 : -1));
    // With no rows the grid may emit no row change, so the photos are cleared here directly.
    if (m_model->rowCount() == 0)
        currentRowChanged();
    return r;
}

void FlatListWindow::load()
{
    if (const Result r = reopen(); !r)
        m_app.prompt().error(kCaption, r.message());
}

void FlatListWindow::clearSearchFields()
{
    m_name->clear();
    m_flatNumber->clear();
    m_identity->clear();
    m_phone->clear();
}

void FlatListWindow::findAll()
{
    m_filterOn = true;
    load();
}

// This searches only the rows already loaded, starting from the current row; when nothing is found
// the selection stays.
void FlatListWindow::findNext()
{
    const FlatFindText text{m_name->text(), m_identity->text(), m_phone->displayText()};
    const int found = findNextFlat(m_model->rows(), currentRow(), text);
    if (found >= 0)
        setCurrentRow(found);
}

void FlatListWindow::newSearch()
{
    clearSearchFields();
    m_filterOn = false;
    load();
}

void FlatListWindow::refresh()
{
    clearSearchFields();
    // Unlike newSearch, refresh also returns the order to flat number.
    m_order = FlatListOrder::byFlatNumber();
    m_filterOn = true;
    load();
}

// clearSearchFields leaves block, flat and door alone, so the restrictions set here survive the
// refresh.
void FlatListWindow::applyRestrictions(const FlatListRestriction &block,
                                       const FlatListRestriction &flat,
                                       const FlatListRestriction &door)
{
    m_block->setText(block.text);
    m_blockCheck->setChecked(block.checked);
    m_flat->setText(flat.text);
    m_flatCheck->setChecked(flat.checked);
    m_door->setText(door.text);
    m_doorCheck->setChecked(door.checked);
    refresh();
}

void FlatListWindow::sortByColumn(int column)
{
    const QString field = FlatListModel::sortField(column);
    // Columns without a sort field are ignored.
    if (field.isEmpty())
        return;
    m_order = {field, m_app.session().flatListSort.next()};
    load();
}

int FlatListWindow::currentRow() const
{
    const QModelIndex index = m_grid->currentIndex();
    return index.isValid() ? index.row() : -1;
}

void FlatListWindow::setCurrentRow(int row)
{
    if (row < 0 || row >= m_model->rowCount()) {
        m_grid->setCurrentIndex(QModelIndex());
        return;
    }
    // The current column is kept; qMax turns -1, when no cell is current, into column 0.
    const int column = qMax(0, m_grid->currentIndex().column());
    const QModelIndex index = m_model->index(row, column);
    m_grid->setCurrentIndex(index);
    m_grid->scrollTo(index);
}

// The pointer stays valid only until the model's rows are replaced.
const FlatListRow *FlatListWindow::currentFlat() const
{
    const int row = currentRow();
    return row >= 0 && row < m_model->rowCount() ? &m_model->row(row) : nullptr;
}

void FlatListWindow::pick(FlatPickMode mode)
{
    Session &session = m_app.session();
    // The mode is stored even when the pick delivers nothing.
    session.flatPickMode = mode;
    const QString tag = session.flatPickerCaller;
    const FlatListRow *flat = currentFlat();
    if (!flat || tag.isEmpty() || tag == kMainMenuCaller)
        return;

    // closeWindow reaches closeList, which reads flatPickerCaller. The tag must therefore still be
    // set there and is cleared only afterwards.
    if (tag == kFlatRecordCaller) {
        // Closing shows the current row's flat on the record screen.
        closeWindow();
        session.flatPickerCaller.clear();
        return;
    }

    const auto caller = m_callers.constFind(tag);
    // An unregistered tag, or a caller with no deliver function, leaves the list open with nothing
    // done.
    if (caller == m_callers.constEnd() || !caller->deliver)
        return;
    FlatPick picked;
    picked.flat = *flat;
    picked.mode = mode;
    picked.row = session.flatPickerRow;
    picked.names = flatPickNames(*flat, mode);
    // The owner is taken by default. When a question is needed, any answer other than Yes takes
    // the resident instead.
    if (caller->choosesHolder) {
        picked.holderName = picked.names.owner;
        if (picked.names.needsQuestion() &&
            m_app.prompt().question(kProgramCaption, flatPickQuestion(picked.names),
                                    QuestionButtons::YesNo, Answer::Yes) != Answer::Yes)
            picked.holderName = picked.names.resident;
    }
    const bool gridCaller = caller->gridCaller;
    caller->deliver(picked);
    // The tag is still set during closing, and it is not the record screen's, so closeList empties
    // the model.
    closeWindow();
    session.flatPickerCaller.clear();
    if (gridCaller)
        session.flatPickerRow = 0;
}

void FlatListWindow::print()
{
    // The letterhead is read from genel for the session's site; an error stops the printout.
    const SiteLetterhead site =
        readSiteLetterhead(m_app.storage().genel(), m_app.session().siteCode);
    if (!site.error.isEmpty()) {
        m_app.prompt().error(kCaption, site.error);
        return;
    }
    const auto kind = FlatPrintout(qBound(0, m_printChoice->currentIndex(), 2));
    // The report uses the rows as loaded, with whatever filter is in force; print does not read
    // the site again.
    const Report report =
        buildFlatListReport(kind, m_model->rows(), site, QDateTime::currentDateTime());
    if (m_preview)
        m_preview(report);
}

void FlatListWindow::exportToSheet()
{
    // refresh empties the search fields, sorts by flat number and rereads the site. If that read
    // failed, load has already reported it, so the export simply stops.
    refresh();
    if (!m_open)
        return;
    const SiteLetterhead site =
        readSiteLetterhead(m_app.storage().genel(), m_app.session().siteCode);
    if (!site.error.isEmpty()) {
        m_app.prompt().error(kCaption, site.error);
        return;
    }
    const QString path = newExportPath(m_exportFolder, QStringLiteral("KayitliDaireRaporu"));
    if (const Result written =
            writeFlatListExport(path, m_model->rows(), site.name + QLatin1Char(' ') + site.name2);
        !written) {
        m_app.prompt().error(kCaption, written.message());
        return;
    }
    // The path is recorded once the file is written, even if opening it fails afterwards.
    m_lastExportPath = path;
    if (m_exportOpener) {
        if (const Result opened = m_exportOpener(path); !opened)
            m_app.prompt().error(kCaption, opened.message());
    }
}

void FlatListWindow::openStatement(FlatStatementRequest::Kind kind)
{
    const FlatListRow *flat = currentFlat();
    // A statement needs both a current flat and a handler.
    if (!flat || !m_statement)
        return;
    m_statement(flatStatementRequest(*flat, kind));
}

void FlatListWindow::setOpenFlatHandler(std::function<void(qint64)> handler)
{
    m_openFlat = std::move(handler);
}

void FlatListWindow::setStatementHandler(std::function<void(const FlatStatementRequest &)> handler)
{
    m_statement = std::move(handler);
    // An empty handler disables all the statement entries again.
    for (QAction *action : std::as_const(m_statementActions))
        action->setEnabled(bool(m_statement));
}

void FlatListWindow::setPreviewHandler(std::function<void(const Report &)> handler)
{
    m_preview = std::move(handler);
}

void FlatListWindow::setExportOpener(std::function<Result(const QString &)> opener)
{
    m_exportOpener = std::move(opener);
}

void FlatListWindow::closeList()
{
    Session &session = m_app.session();
    // The key is read before anything is cleared. For the record screen the model and m_open are
    // kept, so the next showing does not reload. For any other caller the rows are dropped and
    // m_open is cleared, so showEvent reads them again.
    const qint64 hid = currentFlat() ? currentFlat()->hid : -1;
    clearSearchFields();
    if (session.flatPickerCaller == kFlatRecordCaller) {
        if (hid >= 0 && m_openFlat)
            m_openFlat(hid);
    } else {
        m_model->clear();
        m_open = false;
    }
    m_filterOn = false;
}

void FlatListWindow::dropSiteState()
{
    // Clearing m_open makes the next showing read the open site. Empty bytes give a null image,
    // which clears the photo panes.
    m_model->clear();
    m_open = false;
    showPhoto(m_ownerPhoto, {});
    showPhoto(m_residentPhoto, {});
}

void FlatListWindow::closeWindow()
{
    // When the window is already hidden no hide event follows, so closeList is called directly and
    // runs exactly once either way.
    if (isVisible())
        hide(); // the hide event closes the list
    else
        closeList();
}

void FlatListWindow::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // A minimised window is still open.
    if (event->spontaneous() || m_closing)
        return;
    m_closing = true;
    closeList();
    m_closing = false;
}

void FlatListWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A list kept open, as for the record screen or after a minimise, keeps its rows instead of
    // reading again.
    if (!m_open)
        load();
}

void FlatListWindow::currentRowChanged()
{
    // The photos start empty, so the panes clear when no flat is current or loading fails.
    FlatPhotos photos;
    if (const FlatListRow *flat = currentFlat())
        showIfFailed(m_app.prompt(), kCaption,
                     loadFlatPhotos(m_app.storage().ana(), flat->hid, photos));
    showPhoto(m_ownerPhoto, photos.owner);
    showPhoto(m_residentPhoto, photos.resident);
}

void FlatListWindow::showPhoto(QLabel *label, const QByteArray &bytes)
{
    // Bytes that are empty or cannot be decoded give a null image and a cleared label. Otherwise
    // the image is fitted within 4 pixels less each way, 146 by 166 for these labels, keeping its
    // aspect ratio.
    const QImage image = QImage::fromData(bytes);
    if (image.isNull()) {
        label->clear();
        return;
    }
    label->setPixmap(QPixmap::fromImage(
        image.scaled(label->size() - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

} // namespace dalvira
