/*
 * Shows one cash movement's header and edits its documents: a name list, the picture beside it,
 * and commands to print, export as JPEG or open the picture with the desktop. The list holds light
 * entries, while the full document for the current row is loaded into m_stored and copied into
 * m_shown. Edits change only m_shown until store(). A mode of Browse, Edit or Insert, together
 * with settle(), decides whether a change is stored, dropped or kept before the row, the movement
 * or the visibility changes. m_filling silences rowChosen while the code itself moves the current
 * index.
 */
#include "cash/documents/CashDocumentsWindow.h"

#include "book/ChoiceEntries.h"
#include "cash/documents/DocumentPicture.h"
#include "cash/documents/FittedPicture.h"
#include "cash/entry/CashEntry.h"
#include "common/EnterMovesFocus.h"
#include "common/FailureMessage.h"
#include "common/FileOpener.h"
#include "common/Formats.h"
#include "common/GridStyle.h"
#include "common/Labels.h"
#include "common/SiteStatusBar.h"
#include "common/WindowPlacement.h"
#include "report/ReportPreview.h"
#include "session/AppContext.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace dalvira {

namespace {

const QString kTitle = QStringLiteral("Kasa Hareketleri Evrak Kayıt ve İzleme");
const QString kNameCaption = QStringLiteral("Evrak Adı");
const QString kOpenFilter =
    QStringLiteral("Resim Dosyaları (*.jpg *.jpeg *.bmp *.png *.gif);;Tüm Dosyalar (*)");
const QString kJpegFilter = QStringLiteral("JPEG Resim Dosyası (*.jpg)");

QFileDialog::Options dialogOptions()
{
    // The same dialog on every desktop, with Qt's Turkish texts.
    return QFileDialog::DontUseNativeDialog;
}

} // namespace

QString CashDocumentsWindow::deleteQuestion()
{
    return QStringLiteral("Bu kayıt silinecek.\n\rDevam edilsinmi?");
}

QString CashDocumentsWindow::pendingChangeQuestion()
{
    return QStringLiteral("Evrakta yapılan değişiklik saklanmadı.\n\rDeğişiklik saklansınmı?");
}

QString CashDocumentsWindow::overwriteQuestion()
{
    return QStringLiteral("Dosya mevcut Üzerine kayıt edilsinmi?");
}

QString CashDocumentsWindow::openFileQuestion()
{
    return QStringLiteral("Dosyayı açmak istermisiniz?");
}

CashDocumentsWindow::CashDocumentsWindow(AppContext &app, QWidget *parent)
    : QWidget(parent), m_app(app), m_documents(app.storage().ana())
{
    setWindowTitle(kTitle);
    // Dialogs start in the home folder; each file later chosen moves m_lastFolder to that file's
    // folder.
    m_lastFolder = QDir::homePath();
    // The file dialogs and the report preview are public hooks, and the commands call only these
    // hooks, so other code can replace them.
    fileDialogs.open = [this](const QString &title, const QString &folder, const QString &filter) {
        return QFileDialog::getOpenFileName(this, title, folder, filter, nullptr, dialogOptions());
    };
    fileDialogs.save = [this](const QString &title, const QString &folder, const QString &filter) {
        return QFileDialog::getSaveFileName(this, title, folder, filter, nullptr, dialogOptions());
    };
    showReport = [this](const Report &report) { ReportPreview::show(report, this); };
    buildLayout();
    installEnterMovesFocus(this);
}

void CashDocumentsWindow::buildLayout()
{
    auto *heading = new QLabel(kTitle, this);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.4);
    heading->setFont(headingFont);

    // The movement, read-only.
    auto *movementBox = new QGroupBox(QStringLiteral("Kasa Hareketi"), this);
    auto *movementGrid = new QGridLayout(movementBox);
    // Each read-only field is recorded with its caption in m_header, which headerField searches.
    // open() looks fields up by the five captions given below.
    const auto shown = [&](const QString &caption, int row, int column, int span,
                           Qt::Alignment alignment) {
        auto *field = new QLineEdit(movementBox);
        field->setReadOnly(true);
        // Without focus, the header fields are skipped by Tab and by the Enter focus moves.
        field->setFocusPolicy(Qt::NoFocus);
        field->setAlignment(alignment | Qt::AlignVCenter);
        movementGrid->addWidget(rightLabel(caption, movementBox), row, column);
        movementGrid->addWidget(field, row, column + 1, 1, span);
        m_header.append({caption, field});
    };
    shown(QStringLiteral("Açıklama"), 0, 0, 3, Qt::AlignLeft);
    shown(QStringLiteral("Para Cinsi"), 1, 0, 1, Qt::AlignLeft);
    shown(QStringLiteral("Kasa Tarih"), 1, 2, 1, Qt::AlignLeft);
    shown(QStringLiteral("Borç Tutarı"), 2, 0, 1, Qt::AlignRight);
    shown(QStringLiteral("Alacak Tutarı"), 2, 2, 1, Qt::AlignRight);
    movementGrid->setColumnStretch(1, 1);
    movementGrid->setColumnStretch(3, 1);

    // Every command button is recorded in m_buttons, which button() searches by its text.
    const auto makeButton = [this](const QString &caption, QWidget *parent) {
        auto *b = new QPushButton(caption, parent);
        b->setAutoDefault(false);
        b->setMinimumHeight(28);
        m_buttons.append(b);
        return b;
    };

    // The documents: the list, the name and the picture.
    auto *documentBox = new QGroupBox(QStringLiteral("Evraklar"), this);
    m_model = new QStandardItemModel(0, 1, this);
    m_model->setHorizontalHeaderLabels({kNameCaption});
    m_list = new QTableView(documentBox);
    m_list->setModel(m_model);
    applyGridStyle(m_list);
    // One row at a time, because a row is the single document being edited.
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->horizontalHeader()->setStretchLastSection(true);
    m_list->verticalHeader()->hide();
    m_list->setFixedWidth(230);
    // Any move of the current row, by mouse or keys, goes through rowChosen, which can put the old
    // row back when a change is kept.
    connect(m_list->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { rowChosen(current.row()); });

    m_name = new QLineEdit(documentBox);
    m_name->setMaxLength(CashDocuments::kMaxNameLength);
    // textEdited fires only on user typing, not on setText, so showDocument filling the name does
    // not start an edit.
    connect(m_name, &QLineEdit::textEdited, this, &CashDocumentsWindow::nameEdited);

    auto *documentCommands = new QGridLayout;
    QPushButton *newButton = makeButton(QStringLiteral("Yeni"), documentBox);
    QPushButton *deleteButton = makeButton(QStringLiteral("Sil"), documentBox);
    QPushButton *storeButton = makeButton(QStringLiteral("Sakla"), documentBox);
    QPushButton *loadButton = makeButton(QStringLiteral("Evrak Yükle"), documentBox);
    documentCommands->addWidget(newButton, 0, 0);
    documentCommands->addWidget(deleteButton, 0, 1);
    documentCommands->addWidget(storeButton, 1, 0);
    documentCommands->addWidget(loadButton, 1, 1);
    connect(newButton, &QPushButton::clicked, this, &CashDocumentsWindow::newDocument);
    connect(deleteButton, &QPushButton::clicked, this, [this] { deleteDocument(); });
    connect(storeButton, &QPushButton::clicked, this, [this] { store(); });
    connect(loadButton, &QPushButton::clicked, this, [this] { loadPicture(); });

    auto *listColumn = new QVBoxLayout;
    listColumn->addWidget(m_list, 1);
    listColumn->addWidget(new QLabel(kNameCaption, documentBox));
    listColumn->addWidget(m_name);
    listColumn->addLayout(documentCommands);

    m_picture = new FittedPicture(documentBox);
    auto *documentLayout = new QHBoxLayout(documentBox);
    documentLayout->addLayout(listColumn);
    documentLayout->addWidget(m_picture, 1);

    // The picture commands, the closing command last.
    auto *commands = new QVBoxLayout;
    QPushButton *portrait = makeButton(QStringLiteral("Dikey Önizle Yazdır"), this);
    QPushButton *landscape = makeButton(QStringLiteral("Yatay Önizle Yazdır"), this);
    QPushButton *jpeg = makeButton(QStringLiteral("JPG Olarak Sakla"), this);
    QPushButton *desktop = makeButton(QStringLiteral("Windows'tan Aç"), this);
    QPushButton *close = makeButton(QStringLiteral("KAPAT"), this);
    for (QPushButton *b : {portrait, landscape, jpeg, desktop}) {
        b->setMinimumWidth(150);
        commands->addWidget(b);
    }
    commands->addStretch(1);
    close->setMinimumWidth(150);
    commands->addWidget(close);
    connect(portrait, &QPushButton::clicked, this, [this] { preview(QPageLayout::Portrait); });
    connect(landscape, &QPushButton::clicked, this, [this] { preview(QPageLayout::Landscape); });
    connect(jpeg, &QPushButton::clicked, this, [this] { saveAsJpeg(); });
    connect(desktop, &QPushButton::clicked, this, [this] { openWithDesktop(); });
    connect(close, &QPushButton::clicked, this, &CashDocumentsWindow::closeScreen);

    auto *fields = new QVBoxLayout;
    fields->addWidget(heading);
    fields->addWidget(movementBox);
    fields->addWidget(documentBox, 1);

    auto *body = new QHBoxLayout;
    body->addLayout(fields, 1);
    body->addLayout(commands);

    auto *outer = new QVBoxLayout(this);
    outer->addLayout(body, 1);
    outer->addWidget(new SiteStatusBar(this));

    setTabOrder(m_list, m_name);
    setTabOrder(m_name, newButton);
    setTabOrder(newButton, deleteButton);
    setTabOrder(deleteButton, storeButton);
    setTabOrder(storeButton, loadButton);
    setTabOrder(loadButton, portrait);
    setTabOrder(portrait, landscape);
    setTabOrder(landscape, jpeg);
    setTabOrder(jpeg, desktop);
    setTabOrder(desktop, close);
    resize(1000, 650);
}

QLineEdit *CashDocumentsWindow::headerField(const QString &caption) const
{
    // A caption with no field gives nullptr, and open() dereferences the result without checking,
    // so its captions must match those in buildLayout.
    for (const auto &[name, field] : m_header)
        if (name == caption)
            return field;
    return nullptr;
}

QPushButton *CashDocumentsWindow::button(const QString &caption) const
{
    for (QPushButton *b : m_buttons)
        if (b->text() == caption)
            return b;
    return nullptr;
}

// ---- opening and the list -------------------------------------------------------------

void CashDocumentsWindow::open(qint64 nid)
{
    if (nid <= 0)
        return;
    // The same movement with a change on the screen: shown as it is.
    const bool keep = nid == m_nid && hasPendingChange();
    if (!keep) {
        // Otherwise any pending change is settled first. A Cancel, or a failed store, leaves the
        // previous movement on screen, which is then brought forward.
        if (!settle(true)) {
            showCentred(this);
            return;
        }
        // A read failure or an unknown nid returns without showing the screen, after the earlier
        // change has already been settled.
        const ResultOf<std::optional<CashMovement>> movement =
            CashEntry(m_app.storage().ana()).load(nid);
        if (showIfFailed(m_app.prompt(), kCaption, movement))
            return;
        if (!movement->has_value()) {
            m_app.prompt().error(kCaption, CashEntry::notFoundMessage());
            return;
        }
        const CashMovement &m = **movement;
        m_nid = nid;
        // Zero amounts are shown empty: a movement with moneyIn 0 leaves "Borç Tutarı" blank.
        const auto amount = [](Money value) {
            return value.isZero() ? QString() : formatAmount(value.toDouble());
        };
        headerField(QStringLiteral("Açıklama"))->setText(m.description);
        // An empty currency is shown as kHomeCurrency.
        headerField(QStringLiteral("Para Cinsi"))
            ->setText(m.currency.isEmpty() ? kHomeCurrency : m.currency);
        headerField(QStringLiteral("Kasa Tarih"))->setText(formatDate(m.date));
        headerField(QStringLiteral("Borç Tutarı"))->setText(amount(m.moneyIn));
        headerField(QStringLiteral("Alacak Tutarı"))->setText(amount(m.moneyOut));
        // Fills the list for the newly loaded movement; the row shown follows reloadList's
        // fallback rule.
        reloadList(0);
    }
    showCentred(this);
    m_list->setFocus();
}

// Reads the movement's entries again and shows the row whose id equals id. Without a match it
// shows fallbackRow clamped to the last row: fallbackRow 3 with two entries gives row 1, and no
// entries give row -1, which is an empty document.
bool CashDocumentsWindow::reloadList(qint64 id, int fallbackRow)
{
    const ResultOf<QList<CashDocumentEntry>> entries = m_documents.list(m_nid);
    if (showIfFailed(m_app.prompt(), kCaption, entries))
        return false;
    m_entries = *entries;
    // Any Insert or Edit ends here, since the rebuilt list has no unsaved row.
    m_state = State::Browse;
    fillList();
    int row = std::min(fallbackRow, int(m_entries.size()) - 1);
    for (int i = 0; i < m_entries.size(); ++i)
        if (m_entries.at(i).id == id)
            row = i;
    showRow(row);
    return true;
}

void CashDocumentsWindow::fillList()
{
    // Removing and appending rows moves the current index; the flag keeps those moves from
    // reaching rowChosen as user choices.
    m_filling = true;
    m_model->removeRows(0, m_model->rowCount());
    for (const CashDocumentEntry &entry : std::as_const(m_entries))
        m_model->appendRow(new QStandardItem(entry.name));
    m_filling = false;
}

void CashDocumentsWindow::selectRow(int row)
{
    m_list->setCurrentIndex(m_model->index(row, 0));
}

void CashDocumentsWindow::showRow(int row)
{
    m_row = row;
    m_filling = true;
    if (row >= 0)
        m_list->setCurrentIndex(m_model->index(row, 0));
    else
        m_list->setCurrentIndex({});
    m_filling = false;

    // The entry's id, name and cheque link are set first, so a failed load still shows the row's
    // name. A successful load replaces the whole document, picture included.
    CashDocument document;
    document.movement = m_nid;
    if (row >= 0 && row < m_entries.size()) {
        const CashDocumentEntry &entry = m_entries.at(row);
        document.id = entry.id;
        document.name = entry.name;
        document.chequeLink = entry.chequeLink;
        const ResultOf<std::optional<CashDocument>> loaded = m_documents.load(entry.id);
        if (!showIfFailed(m_app.prompt(), kCaption, loaded) && loaded->has_value())
            document = **loaded;
    }
    showDocument(document);
}

void CashDocumentsWindow::showDocument(const CashDocument &document)
{
    // Both copies start equal; in Edit, hasPendingChange compares them.
    m_stored = document;
    m_shown = document;
    m_name->setText(document.name);
    m_picture->setPicture(document.picture);
}

void CashDocumentsWindow::startNewRow()
{
    m_filling = true;
    // The placeholder row sits after the stored entries, at index m_entries.size(); leaveNewRow
    // and store depend on that position.
    m_model->appendRow(new QStandardItem);
    m_filling = false;
    // A row past the entries finds no entry, so an empty document for movement m_nid is shown.
    showRow(int(m_entries.size()));
    m_state = State::Insert;
}

void CashDocumentsWindow::leaveNewRow()
{
    if (m_state != State::Insert)
        return;
    m_filling = true;
    // Drops only the placeholder row at index m_entries.size(); the stored rows stay.
    m_model->removeRows(int(m_entries.size()), 1);
    m_filling = false;
    m_state = State::Browse;
}

void CashDocumentsWindow::rowChosen(int row)
{
    // Ignored while the code moves the index itself, and when the row is unchanged, for example
    // after the index is restored to m_row.
    if (m_filling || row == m_row)
        return;
    if (!settle(true)) {
        // The change stays: so does its row.
        m_filling = true;
        m_list->setCurrentIndex(m_model->index(m_row, 0));
        m_filling = false;
        return;
    }
    // A row past the stored entries, such as a placeholder, shows the last stored entry instead.
    showRow(row < int(m_entries.size()) ? row : int(m_entries.size()) - 1);
}

void CashDocumentsWindow::nameEdited()
{
    const QString text = m_name->text();
    if (m_row < 0) {
        // A name typed where there is no document starts one.
        startNewRow();
        m_name->setText(text);
    } else if (m_state == State::Browse) {
        m_state = State::Edit;
    }
    // The name goes to m_shown and to the list row at once, but nothing reaches storage before
    // store().
    m_shown.name = text;
    if (QStandardItem *item = m_model->item(m_row))
        item->setText(text);
}

// ---- pending changes ------------------------------------------------------------------

bool CashDocumentsWindow::hasPendingChange() const
{
    switch (m_state) {
    case State::Insert:
        // A new row counts as changed only once it has a name or a picture, so an untouched new
        // row is dropped without a question.
        return !m_shown.name.isEmpty() || !m_shown.picture.isEmpty();
    case State::Edit:
        // Shown is compared against stored: typing a name back to its stored text leaves nothing
        // pending.
        return m_shown.name != m_stored.name || m_shown.picture != m_stored.picture;
    case State::Browse:
        break;
    }
    return false;
}

bool CashDocumentsWindow::settle(bool withCancel)
{
    if (!hasPendingChange()) {
        dropPendingChange(); // an untouched new row goes, an edit without change ends
        return true;
    }
    const Answer answer = m_app.prompt().question(
        kProgramCaption, pendingChangeQuestion(),
        withCancel ? QuestionButtons::YesNoCancel : QuestionButtons::YesNo, Answer::Yes);
    if (answer == Answer::Yes) {
        // When the store fails and Cancel was offered, the change stays and false keeps the caller
        // where it is. Without Cancel, as on the hide path, a failed store falls through and the
        // change is dropped.
        if (store())
            return true;
        if (withCancel)
            return false;
    } else if (answer == Answer::Cancel) {
        return false;
    }
    dropPendingChange();
    return true;
}

void CashDocumentsWindow::dropPendingChange()
{
    if (m_state == State::Browse)
        return;
    if (m_state == State::Insert) {
        leaveNewRow();
        // m_row is reset so the last stored entry is shown, or nothing when there are no entries.
        m_row = -1;
        showRow(int(m_entries.size()) - 1);
        return;
    }
    m_state = State::Browse;
    // An edit puts the stored name back in its list row and the stored document back on screen.
    if (m_row >= 0 && m_row < m_entries.size())
        m_model->item(m_row)->setText(m_stored.name);
    showDocument(m_stored);
}

bool CashDocumentsWindow::settlePendingEdit()
{
    return settle(true);
}

void CashDocumentsWindow::dropSiteState()
{
    // Any pending change is discarded without the question, and the movement is forgotten.
    // Commands that check m_nid or m_row then do nothing.
    m_nid = 0;
    m_entries.clear();
    m_state = State::Browse;
    fillList();
    m_row = -1;
    showDocument(CashDocument{});
    for (const auto &field : std::as_const(m_header))
        field.second->clear();
}

// ---- commands -------------------------------------------------------------------------

void CashDocumentsWindow::newDocument()
{
    if (m_nid <= 0)
        return;
    // A repeated "Yeni" while an untouched new row is open only moves focus to the name. Otherwise
    // the current change is settled before a fresh row starts.
    if (m_state != State::Insert || hasPendingChange()) {
        if (!settle(true))
            return;
        startNewRow();
    }
    m_name->setFocus();
}

bool CashDocumentsWindow::store()
{
    // Nothing to store counts as success; an Edit without a change goes back to Browse.
    if (!hasPendingChange()) {
        if (m_state == State::Edit)
            m_state = State::Browse;
        return true;
    }
    if (!m_app.checkSiteWrite(this))
        return false;
    CashDocument document = m_shown;
    document.movement = m_nid;
    if (const Result r = m_documents.save(document); !r) {
        m_app.prompt().error(kCaption, r.message());
        return false;
    }
    const CashDocumentEntry entry{document.id, document.name, document.chequeLink};
    // In Insert the entry is appended, matching the placeholder row at m_row; in Edit it replaces
    // entry m_row.
    if (m_state == State::Insert)
        m_entries.append(entry);
    else
        m_entries[m_row] = entry;
    m_model->item(m_row)->setText(document.name);
    m_state = State::Browse;
    m_stored = document;
    m_shown = document;
    return true;
}

bool CashDocumentsWindow::deleteDocument()
{
    if (m_row < 0)
        return false;
    // No is the default; any answer but Yes, Cancel included, keeps the document.
    if (m_app.prompt().question(kProgramCaption, deleteQuestion(), QuestionButtons::YesNoCancel,
                                Answer::No) != Answer::Yes)
        return false;
    if (m_state == State::Insert) {
        // Never stored: the new row just goes.
        leaveNewRow();
        m_row = -1;
        showRow(int(m_entries.size()) - 1);
        return true;
    }
    if (!m_app.checkSiteWrite(this))
        return false;
    // Removes the stored document by the id of the current entry.
    if (const Result r = m_documents.remove(m_entries.at(m_row).id); !r) {
        m_app.prompt().error(kCaption, r.message());
        return false;
    }
    // The list is read again and the same row index is shown, clamped to the new length. Deleting
    // row 1 of rows 0 to 2 shows the former row 2, now row 1; deleting row 2 shows row 1.
    reloadList(0, m_row);
    return true;
}

bool CashDocumentsWindow::loadPicture()
{
    if (m_nid <= 0)
        return false;
    // A cancelled dialog gives an empty path, and nothing changes.
    const QString path = fileDialogs.open(QStringLiteral("Evrak Yükle"), m_lastFolder, kOpenFilter);
    if (path.isEmpty())
        return false;
    m_lastFolder = QFileInfo(path).absolutePath();
    const ResultOf<QByteArray> bytes = DocumentPicture::readFile(path);
    if (!bytes) {
        m_app.prompt().warning(kCaption, bytes.message());
        return false;
    }
    if (m_state == State::Browse) {
        // A cheque's document takes its picture; otherwise the picture is a new document.
        if (m_row >= 0 && m_entries.at(m_row).chequeLink > 0)
            m_state = State::Edit;
        else
            startNewRow();
    }
    // In Insert or Edit the picture only replaces the shown one. It waits for store() or settle()
    // like a typed name.
    m_shown.picture = *bytes;
    m_picture->setPicture(*bytes);
    return true;
}

bool CashDocumentsWindow::hasShownPicture()
{
    if (!m_shown.picture.isEmpty())
        return true;
    // Preview, JPEG export and desktop opening all start here and stop with a warning when no
    // picture is shown.
    m_app.prompt().warning(kCaption, DocumentPicture::noPictureMessage());
    return false;
}

void CashDocumentsWindow::preview(QPageLayout::Orientation orientation)
{
    if (!hasShownPicture())
        return;
    const ResultOf<Report> report = DocumentPicture::printReport(m_shown.picture, orientation);
    if (showIfFailed(m_app.prompt(), kCaption, report))
        return;
    showReport(*report);
}

bool CashDocumentsWindow::saveAsJpeg()
{
    if (!hasShownPicture())
        return false;
    const QString chosen =
        fileDialogs.save(QStringLiteral("JPG Olarak Sakla"), m_lastFolder, kJpegFilter);
    if (chosen.isEmpty())
        return false;
    // The existence check, the write and the remembered folder all use the path that jpegFileName
    // derives from the choice.
    const QString path = DocumentPicture::jpegFileName(chosen);
    m_lastFolder = QFileInfo(path).absolutePath();
    // Only an existing file is asked about; a new file is written directly.
    if (QFileInfo::exists(path) &&
        m_app.prompt().question(kProgramCaption, overwriteQuestion()) != Answer::Yes)
        return false;
    if (const Result r = DocumentPicture::writeJpeg(m_shown.picture, path); !r) {
        m_app.prompt().error(kCaption, r.message());
        return false;
    }
    // The offer to open comes only after a successful write. A failed hand-off is only a warning,
    // and the export still returns true.
    if (m_app.prompt().question(kProgramCaption, openFileQuestion()) == Answer::Yes) {
        const FileOpener::HandOff handOff = FileOpener::open(path);
        if (!handOff.ok())
            m_app.prompt().warning(kCaption, fileOpenFailure(handOff, path));
    }
    return true;
}

bool CashDocumentsWindow::openWithDesktop()
{
    if (!hasShownPicture())
        return false;
    // The shown picture, not necessarily the stored one, is written to openedCopyPath and then
    // handed to the desktop.
    const QString path = DocumentPicture::openedCopyPath();
    if (const Result r = DocumentPicture::writeJpeg(m_shown.picture, path); !r) {
        m_app.prompt().error(kCaption, r.message());
        return false;
    }
    const FileOpener::HandOff handOff = FileOpener::open(path);
    if (!handOff.ok()) {
        m_app.prompt().warning(kCaption, fileOpenFailure(handOff, path));
        return false;
    }
    return true;
}

void CashDocumentsWindow::closeScreen()
{
    // The screen hides only once any change is stored or dropped.
    if (settle(true))
        hide();
}

// ---- events ---------------------------------------------------------------------------

void CashDocumentsWindow::keyPressEvent(QKeyEvent *event)
{
    // F1 opens this screen's help topic and is not passed on.
    if (event->key() == Qt::Key_F1) {
        m_app.showHelp(kHelpTopic);
        return;
    }
    // Escape never drops a document's change.
    if (event->key() == Qt::Key_Escape)
        return;
    QWidget::keyPressEvent(event);
}

void CashDocumentsWindow::closeEvent(QCloseEvent *event)
{
    // Closing is refused while the user keeps a change.
    if (!settle(true)) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void CashDocumentsWindow::hideEvent(QHideEvent *event)
{
    // Hidden some other way than its own commands (minimising is not leaving): a change is
    // still stored or dropped only on the user's word.
    if (!event->spontaneous())
        (void)settle(false);
    // The hide goes ahead whatever settle decided; with only Yes and No offered, a Yes whose store
    // fails drops the change.
    QWidget::hideEvent(event);
}

} // namespace dalvira
