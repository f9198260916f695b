/*
 * Runs the bank payment list screen. It shows a review grid (m_grid, displayed through m_model in
 * m_view), a header with list number, date, description, currency, rate, method and book choice,
 * and a table of saved lists read from BankListStore. Rows come either from the import screen,
 * through emptyForImport() then showImport(), or from a saved list through reload(). Edits set
 * m_dirty, which guards loading over the list and, through settlePendingEdit(), leaving it. The
 * commands call commitEditor() before reading the grid. cellChanged() checks rows and looks up
 * flats as the cursor moves, with m_inCheck blocking re-entry. post() validates, summarises,
 * confirms and writes through the store.
 */
#include "bank/BankListWindow.h"

#include "bank/BankPostingSummaryDialog.h"
#include "bank/BankReviewModel.h"
#include "book/TypeLists.h"
#include "cash/MethodLists.h"
#include "common/DateEdit.h"
#include "common/EnterMovesFocus.h"
#include "common/FailureMessage.h"
#include "common/Formats.h"
#include "common/GridStyle.h"
#include "common/Labels.h"
#include "common/Prompt.h"
#include "common/SiteStatusBar.h"
#include "common/TextHelpers.h"
#include "common/WaitWindow.h"
#include "common/WindowPlacement.h"
#include "flats/FlatListPickCaller.h"
#include "flats/FlatListScreens.h"
#include "ledger/SingleEntry.h"
#include "session/AppContext.h"

#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace dalvira {

using G = BankReviewGrid;

namespace {

QString money(double amount)
{
    // Every amount in the saved-list table uses kAmountFormat.
    return formatAmount(amount, kAmountFormat);
}

} // namespace

QString BankListWindow::newListQuestion()
{
    return QStringLiteral("Yeni liste oluşturmak istediğinize eminmiisiniz?");
}

QString BankListWindow::dropUnsavedQuestion()
{
    return QStringLiteral("Listede kayıtlara aktarılmamış değişiklikler var. Liste kapatılırsa bu "
                          "değişiklikler kaybolacak. Devam edilsin mi?");
}

BankListWindow::BankListWindow(AppContext &app, QWidget *parent)
    : QWidget(parent), m_app(app), m_store(app.storage().ana())
{
    setObjectName(kName);
    setWindowTitle(kTitle);
    buildLayout();
    buildActions();
    installEnterMovesFocus(this);

    // Two registrations: one fills the m_type combo, and the other passes the same type list to
    // the grid delegate's editor.
    registerTypeList(m_app, m_type, TypeListKind::WithTransfer);
    registerTypeList(m_app, this, TypeListKind::WithTransfer,
                     [this](const QStringList &types) { m_delegate->setTypes(types); });
    registerCurrencyList(m_app, m_currency, CurrencyListKind::HomeFirst);
    registerMethodList(m_app, m_method, MethodListKind::Methods);

    // Returns an optional<bool>: an empty value cancels post(), and a value chooses whether
    // duplicate lines are posted.
    confirmPosting = [this](const BankPostingSummary &summary, const QList<BankListLine> &lines) {
        return BankPostingSummaryDialog::ask(this, summary, lines);
    };
    // Nothing is read before the screen is opened for a site.
    emptyScreen();
}

BankListWindow::~BankListWindow() = default;

void BankListWindow::open()
{
    // The type lists are refilled on every open; a failure is shown, but the window still opens.
    showIfFailed(m_app.prompt(), kCaption, IslemTuruAyarla(m_app));
    refreshSavedLists();
    refreshGrid();
    showCentred(this);
    m_view->setFocus();
    // The cursor starts on the first row's flat number; setCurrentCell commits any open editor
    // first.
    setCurrentCell(0, G::FlatNumberColumn);
}

void BankListWindow::emptyScreen()
{
    // Clears the grid and the list number and description. The date becomes today, and book index
    // 0 turns book records on. Currency, rate and method keep their values.
    m_grid.clear();
    m_list->clear();
    m_description->clear();
    m_remainder = false;
    m_date->setDate(QDate::currentDate());
    m_book->setCurrentIndex(0);
    m_dirty = false;
    m_model->refresh();
}

void BankListWindow::emptyForImport()
{
    // Closes any open editor before the grid it edits is cleared.
    commitEditor();
    emptyScreen();
}

void BankListWindow::showImport(const QList<BankReviewRow> &rows)
{
    m_grid.load(rows);
    // Imported rows are not yet saved, so they count as changes; an empty import does not.
    m_dirty = !rows.isEmpty();
    refreshGrid();
    refreshSavedLists();
    showCentred(this);
    m_view->setFocus();
    setCurrentCell(0, G::FlatNumberColumn);
}

BankListHeader BankListWindow::header() const
{
    BankListHeader h;
    h.list = qint64(parseDigits(m_list->text()));
    h.date = m_date->date();
    h.description = m_description->text();
    h.currency = m_currency->currentText();
    h.rate = m_rate->text();
    h.paymentMethod = m_method->currentText();
    // Only index 1 turns book records off; any other index, including -1, counts as on.
    h.bookRecords = m_book->currentIndex() != 1;
    h.remainder = m_remainder;
    return h;
}

void BankListWindow::showHeader(const BankListHeader &h)
{
    // A list number of zero or below shows as a blank field.
    m_list->setText(h.list > 0 ? QString::number(h.list) : QString());
    m_description->setText(h.description);
    m_date->setDate(h.date);
    // An empty currency leaves the combo unchanged, and a value the combo lacks is added so it can
    // be shown. The same holds for the payment method below.
    if (!h.currency.isEmpty()) {
        if (m_currency->findText(h.currency) < 0)
            m_currency->addItem(h.currency);
        m_currency->setCurrentText(h.currency);
    }
    // An empty rate is shown as 1.
    m_rate->setText(h.rate.isEmpty() ? QStringLiteral("1") : h.rate);
    if (!h.paymentMethod.isEmpty()) {
        if (m_method->findText(h.paymentMethod) < 0)
            m_method->addItem(h.paymentMethod);
        m_method->setCurrentText(h.paymentMethod);
    }
    m_book->setCurrentIndex(h.bookRecords ? 0 : 1);
    m_remainder = h.remainder;
}

void BankListWindow::showLoaded(const BankLoadedList &loaded)
{
    // The grid loads before the header. The list matches the store, so it starts clean.
    m_grid.load(loaded.lines);
    showHeader(loaded.header);
    m_dirty = false;
    refreshGrid();
    setCurrentCell(0, G::FlatNumberColumn);
}

void BankListWindow::refreshGrid()
{
    // The cursor is remembered and m_inCheck is set, so cursor moves caused by the refresh skip
    // cellChanged. The cursor is put back only if its row still exists.
    const int row = currentRow();
    const int column = currentColumn();
    m_inCheck = true;
    m_model->refresh();
    applyWidths();
    if (row >= 0 && row < m_grid.rowCount())
        m_view->setCurrentIndex(m_model->index(row, column));
    m_inCheck = false;
}

bool BankListWindow::refreshSavedLists()
{
    const auto lists = m_store.savedLists();
    // On a store failure the message is shown and the table keeps its previous rows.
    if (showIfFailed(m_app.prompt(), kCaption, lists))
        return false;
    // The previous selection is kept but clamped: row 7 with 5 lists becomes row 4, and -1 becomes
    // row 0.
    const int keep = m_savedView->currentRow();
    m_saved = *lists;
    m_savedView->setRowCount(int(m_saved.size()));
    for (int r = 0; r < m_saved.size(); ++r) {
        const BankSavedList &s = m_saved.at(r);
        const QStringList cells{QString::number(s.list),
                                s.postedAt.isValid()
                                    ? s.postedAt.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"))
                                    : QString(),
                                formatDate(s.date),
                                s.description,
                                QString::number(s.totalLines),
                                QString::number(s.postedLines),
                                money(s.total),
                                formatAmount(s.rate, "#,##0.00000"),
                                s.paymentMethod};
        for (int c = 0; c < cells.size(); ++c) {
            auto *item = new QTableWidgetItem(cells.at(c));
            // Columns 0 and 4–7 (list number, line counts, total and rate) are right-aligned.
            const bool right = c == 0 || (c >= 4 && c <= 7);
            item->setTextAlignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
            m_savedView->setItem(r, c, item);
        }
    }
    if (!m_widthsSet && !m_saved.isEmpty()) {
        // Fitted to the first contents once, then kept while the screen lives.
        m_savedView->resizeColumnsToContents();
        m_widthsSet = true;
    }
    if (!m_saved.isEmpty())
        m_savedView->setCurrentCell(std::clamp(keep, 0, int(m_saved.size()) - 1), 0);
    return true;
}

void BankListWindow::selectSavedList(int index)
{
    m_savedView->setCurrentCell(index, 0);
}

std::optional<BankSavedList> BankListWindow::selectedSavedList()
{
    const int row = m_savedView->currentRow();
    // Returns nothing when no row is selected or the row lies beyond the cached lists.
    if (row < 0 || row >= m_saved.size())
        return std::nullopt;
    return m_saved.at(row);
}

int BankListWindow::currentRow() const
{
    const QModelIndex index = m_view->currentIndex();
    return index.isValid() ? index.row() : -1;
}

int BankListWindow::currentColumn() const
{
    const QModelIndex index = m_view->currentIndex();
    return index.isValid() ? index.column() : -1;
}

void BankListWindow::setCurrentCell(int row, int column)
{
    commitEditor();
    m_view->setCurrentIndex(m_model->index(row, column));
}

void BankListWindow::commitEditor()
{
    // An open editor hands its text to the grid before a command reads it.
    const auto editors =
        m_view->findChildren<QWidget *>(QLatin1String(BankReviewDelegate::kEditorName));
    // Editors are found by the delegate's object name, and hidden ones are skipped. Emitting the
    // delegate's own commitData and closeEditor makes the view write the text into the model and
    // close the editor.
    for (QWidget *editor : editors) {
        if (!editor->isVisible())
            continue;
        emit m_delegate->commitData(editor);
        emit m_delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

int BankListWindow::listYear() const
{
    const QDate date = m_date->date();
    // An invalid list date falls back to the current year for the row checks.
    return date.isValid() ? date.year() : QDate::currentDate().year();
}

void BankListWindow::warn(const QString &message)
{
    m_app.prompt().warning(kCaption, message);
}

void BankListWindow::cellChanged(int previousRow, int row, int column)
{
    // The refresh and setCurrentIndex below move the cursor again, and m_inCheck keeps those moves
    // from re-running the checks.
    if (m_inCheck)
        return;
    m_inCheck = true;
    QStringList messages;
    // A row that was left is checked too, so moving up or down never skips it.
    if (previousRow >= 0 && previousRow != row)
        messages << m_grid.checkRow(previousRow, listYear());
    if (row >= 0) {
        // Only a cell that holds a number to look up, above zero, triggers a flat search.
        if (const int number = m_grid.lookupNumber(row, column); number > 0) {
            const auto flat = SingleEntry(m_app.storage().ana()).findFlat(number);
            if (!flat) {
                messages << flat.message();
            } else {
                const G::FlatLookup lookup = m_grid.lookUpFlat(row, *flat);
                if (lookup.outcome == G::FlatLookup::Outcome::AskHolder) {
                    // Yes passes true as owner to answerHolder, and any other answer passes false.
                    const bool owner =
                        m_app.prompt().question(kProgramCaption, lookup.question) == Answer::Yes;
                    m_grid.answerHolder(row, **flat, owner);
                }
                // Any outcome other than None changed the row, so the list becomes dirty.
                if (lookup.outcome != G::FlatLookup::Outcome::None)
                    m_dirty = true;
            }
        }
        messages << m_grid.checkRow(row, listYear());
    }
    // The grid is redrawn and the cursor put back before any warning is shown.
    m_model->refresh();
    applyWidths();
    const QModelIndex keep = row >= 0 ? m_model->index(row, column) : QModelIndex();
    m_view->setCurrentIndex(keep);
    m_inCheck = false;
    // The messages are shown only after m_inCheck is cleared; empty messages are skipped.
    for (const QString &message : std::as_const(messages))
        if (!message.isEmpty())
            warn(message);
    // The type list opens as soon as its cell is reached.
    if (row >= 0 && column == G::TypeColumn && isVisible())
        m_view->edit(keep);
}

void BankListWindow::moveOnEnter()
{
    const int row = currentRow();
    const int column = currentColumn();
    if (row < 0)
        return;
    // The grid decides the target cell for Enter; with no current row nothing moves.
    const auto target = m_grid.enterTarget(row, column);
    m_view->setCurrentIndex(m_model->index(target.first, target.second));
}

bool BankListWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Enter in the grid is consumed here, so the view never handles it itself.
            moveOnEnter();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool BankListWindow::post()
{
    commitEditor();
    // The row under the cursor is checked as if it were left.
    if (const int row = currentRow(); row >= 0) {
        const QString message = m_grid.checkRow(row, listYear());
        // Refreshed before the warning so the changes made by checkRow are visible.
        refreshGrid();
        if (!message.isEmpty()) {
            warn(message);
            return false;
        }
    }
    BankListHeader h = header();
    QList<BankListLine> lines = m_grid.lines();
    // A question is returned only when the store finds the date needs one; anything but Yes
    // cancels.
    if (const auto future = BankListStore::futureDateQuestion(h.date, QDate::currentDate())) {
        if (m_app.prompt().question(kProgramCaption, *future) != Answer::Yes)
            return false;
    }
    if (const Result checked = BankListStore::check(h, lines); !checked) {
        warn(checked.message());
        return false;
    }
    const auto summary = m_store.summarize(h, lines);
    if (showIfFailed(m_app.prompt(), kCaption, summary))
        return false;
    // Without confirmPosting, duplicates are not posted and no dialog appears; an empty answer
    // cancels.
    const std::optional<bool> postDuplicates =
        confirmPosting ? confirmPosting(*summary, lines) : std::optional<bool>(false);
    if (!postDuplicates)
        return false;
    // Every question is asked before checkSiteWrite, so nothing is written until all are answered.
    if (m_app.prompt().question(kCaption, BankListStore::postQuestion()) != Answer::Yes)
        return false;
    if (!m_app.checkSiteWrite(this))
        return false;

    // The store shows its progress in the wait window.
    WaitWindow *wait = m_app.wait();
    const auto outcome =
        m_store.post(h, lines, *postDuplicates, QDateTime::currentDateTime(), wait);
    if (!outcome) {
        // A posting that failed half way was rolled back; the window closes with it.
        if (wait)
            wait->finish(QString());
        m_app.prompt().error(kCaption, outcome.message());
        return false;
    }
    // On success, the grid and header are shown again from lines and h, and the saved-list table
    // is re-read.
    m_grid.putLines(lines);
    showHeader(h);
    m_dirty = false;
    refreshGrid();
    refreshSavedLists();
    return true;
}

bool BankListWindow::newList()
{
    commitEditor();
    // Asks even when the list has no unsaved changes.
    if (m_app.prompt().question(kProgramCaption, newListQuestion()) != Answer::Yes)
        return false;
    emptyScreen();
    setCurrentCell(0, G::FlatNumberColumn);
    return true;
}

bool BankListWindow::applyType()
{
    commitEditor();
    const QString type = m_type->currentText();
    if (m_app.prompt().question(kCaption, G::applyTypeQuestion(type)) != Answer::Yes)
        return false;
    // The type comes from the m_type combo and is applied to every row.
    m_grid.applyTypeToAll(type);
    m_dirty = true;
    refreshGrid();
    return true;
}

bool BankListWindow::reload(qint64 list, bool remainder)
{
    // remainder chooses loadRemainder over loadPosted; either way, showLoaded replaces the grid
    // and clears m_dirty.
    const auto loaded = remainder ? m_store.loadRemainder(list) : m_store.loadPosted(list);
    if (showIfFailed(m_app.prompt(), kCaption, loaded))
        return false;
    showLoaded(*loaded);
    return true;
}

bool BankListWindow::loadPosted()
{
    return loadSelected(false);
}

bool BankListWindow::loadRemainder()
{
    return loadSelected(true);
}

bool BankListWindow::loadSelected(bool remainder)
{
    commitEditor();
    const auto selected = selectedSavedList();
    if (!selected)
        return false;
    // A clean list is replaced without asking.
    if (m_dirty && m_app.prompt().question(kProgramCaption, dropUnsavedQuestion()) != Answer::Yes)
        return false;
    return reload(selected->list, remainder);
}

bool BankListWindow::deleteList()
{
    commitEditor();
    const auto selected = selectedSavedList();
    if (!selected)
        return false;
    if (m_app.prompt().question(kProgramCaption, BankListStore::deleteListQuestion(*selected)) !=
        Answer::Yes)
        return false;
    // checkSiteWrite comes after the question, so a refusal to write loses nothing.
    if (!m_app.checkSiteWrite(this))
        return false;
    if (const Result r = m_store.deleteList(selected->list); !r) {
        m_app.prompt().error(kCaption, r.message());
        return false;
    }
    // The screen is emptied after any deletion, whichever list was being shown.
    emptyScreen();
    refreshSavedLists();
    return true;
}

bool BankListWindow::deleteRow()
{
    commitEditor();
    const int row = currentRow();
    if (row < 0 || row >= m_grid.rowCount())
        return false;
    if (m_app.prompt().question(kProgramCaption, BankListStore::deleteLineQuestion(row + 1)) !=
        Answer::Yes)
        return false;
    const BankListLine line = m_grid.line(row);
    const qint64 list = qint64(parseDigits(m_list->text()));
    // A line counts as stored when any of movement, bookLine or kept is above zero. Unstored
    // lines, or any line while the list number is blank, are only cleared in the grid.
    const bool stored = line.movement > 0 || line.bookLine > 0 || line.kept > 0;
    if (!stored || list <= 0) {
        m_grid.clearRow(row);
        m_dirty = true;
        refreshGrid();
        return true;
    }
    if (!m_app.checkSiteWrite(this))
        return false;
    if (const Result r = m_store.deleteLine(line); !r) {
        m_app.prompt().error(kCaption, r.message());
        return false;
    }
    // A line with a ledger or book record brings the posted list back, a kept line only the
    // remainder.
    const bool remainder = line.movement <= 0 && line.bookLine <= 0;
    // reload replaces the whole grid with the stored list and clears m_dirty.
    reload(list, remainder);
    refreshSavedLists();
    return true;
}

void BankListWindow::insertRow()
{
    commitEditor();
    const int row = currentRow();
    if (row < 0)
        return;
    // The new row goes above the cursor row.
    m_grid.insertRowAbove(row);
    m_dirty = true;
    refreshGrid();
}

bool BankListWindow::clearMember()
{
    commitEditor();
    const int row = currentRow();
    if (row < 0)
        return false;
    // The question names the holder from the row's name cell.
    if (m_app.prompt().question(kProgramCaption, G::clearMemberQuestion(m_grid.cell(
                                                     row, G::NameColumn))) != Answer::Yes)
        return false;
    m_grid.clearMember(row);
    m_dirty = true;
    refreshGrid();
    return true;
}

void BankListWindow::copyFromAbove(G::Copy what)
{
    commitEditor();
    const int row = currentRow();
    if (row < 0)
        return;
    // The header's description and date are handed to the copy along with the row and the part to
    // copy.
    m_grid.copyFromAbove(row, what, m_description->text(), m_date->date());
    m_dirty = true;
    refreshGrid();
}

void BankListWindow::pickFlat()
{
    const int row = currentRow();
    if (row < 0)
        return;
    commitEditor();
    // Registered on the first pick, so the flat list is made only when used.
    if (!m_pickRegistered) {
        FlatPickCaller caller;
        caller.choosesHolder = true;
        caller.gridCaller = true;
        // The picker sends its choice back through takeFlat.
        caller.deliver = [this](const FlatPick &pick) { takeFlat(pick); };
        registerFlatPickCaller(m_app, kPickTag, std::move(caller));
        m_pickRegistered = true;
    }
    // The picker's row is 1-based: 0 means no row.
    showFlatPicker(m_app, kPickTag, row + 1);
}

void BankListWindow::takeFlat(const FlatPick &pick)
{
    // The picker's row is converted back to 0-based; row 0 gives -1 and is ignored, as is a row
    // past the grid.
    const int row = pick.row - 1;
    if (row < 0 || row >= m_grid.rowCount())
        return;
    const auto flat =
        SingleEntry(m_app.storage().ana()).findFlat(int(parseDigits(pick.flat.flatNumberText())));
    // A failed search, or no flat found, leaves the row untouched.
    if (showIfFailed(m_app.prompt(), kCaption, flat) || !*flat)
        return;
    m_grid.takeFlat(row, **flat, pick.holderName);
    m_dirty = true;
    refreshGrid();
    // The window is shown again after the picker.
    showCentred(this);
}

bool BankListWindow::settlePendingEdit()
{
    commitEditor();
    // A clean list may be left without asking; otherwise only Yes allows discarding the changes.
    if (!m_dirty)
        return true;
    return m_app.prompt().question(kProgramCaption, dropUnsavedQuestion()) == Answer::Yes;
}

void BankListWindow::dropSiteState()
{
    // The cached saved lists belong to the old site and are dropped; open() reads them again.
    emptyScreen();
    m_saved.clear();
    m_savedView->setRowCount(0);
}

void BankListWindow::keyPressEvent(QKeyEvent *event)
{
    // F1 opens this screen's help topic and does not reach QWidget.
    if (event->key() == Qt::Key_F1) {
        m_app.showHelp(QStringLiteral("ybankaliste"));
        return;
    }
    // Escape never loses the lines.
    if (event->key() == Qt::Key_Escape)
        return;
    QWidget::keyPressEvent(event);
}

} // namespace dalvira
