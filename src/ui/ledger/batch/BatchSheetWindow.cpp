/*
 * Edits one batch debit/credit sheet, m_sheet, in place; BatchSheetModel shows it and
 * BatchSheetDelegate edits its cells. Leaving a cell runs SheetRowCheck on that line. Typing an
 * amount reworks the line as it is typed. Commands first commit any open editor so they read the
 * typed text. m_dirty records unsaved changes and makes loading, filling and leaving the site ask
 * first. m_inCheck is raised while the code moves the cursor or resets the model, so cellLeft does
 * not check lines on those moves. Saving, deleting and recalculating go through BatchSheetStore
 * and SheetRowCheck on the "ana" storage.
 */
#include "ledger/batch/BatchSheetWindow.h"

#include "book/TypeLists.h"
#include "cash/MethodLists.h"
#include "common/DateEdit.h"
#include "common/EnterMovesFocus.h"
#include "common/FailureMessage.h"
#include "common/FileOpener.h"
#include "common/Formats.h"
#include "common/Prompt.h"
#include "common/WaitWindow.h"
#include "common/WindowPlacement.h"
#include "flats/FlatListPickCaller.h"
#include "flats/FlatListScreens.h"
#include "ledger/batch/BatchSheetExport.h"
#include "ledger/batch/BatchSheetModel.h"
#include "ledger/batch/BatchSheetStore.h"
#include "ledger/batch/SheetRowCheck.h"
#include "report/ReportPreview.h"
#include "session/AppContext.h"
#include "spreadsheet/ExportOpener.h"
#include "storage/ProgramFolder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>

namespace dalvira {

namespace {

// Column 0 is skipped because it is only the row number, not a field of the line.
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
    // When the file opened, the result is success and no message is built.
    const FileOpener::HandOff handOff = FileOpener::open(path);
    if (handOff.ok())
        return Result::success();
    QString message = spreadsheetOpenFailure(handOff, path, false);
    if (handOff.noProgram()) {
        // Only the first part of the library's message is replaced when no program is installed.
        // "X\n\rY" becomes missingSpreadsheetMessage() followed by "\n\rY". Without the separator,
        // only this screen's message remains.
        const qsizetype lineEnd = message.indexOf(QStringLiteral("\n\r"));
        message = BatchSheetWindow::missingSpreadsheetMessage() +
                  (lineEnd >= 0 ? message.mid(lineEnd) : QString());
    }
    return Result::failure(message);
}

} // namespace

// The sheet starts dated today with kInitialLines blank lines, and the layout is built before the
// lists and the picker are bound to its widgets.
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
    // Default hooks: a preview for printouts and the system opener for exports. Both are plain
    // members that can be replaced.
    showReport = [this](const Report &report) { ReportPreview::show(report, this); };
    openExportFile = [](const QString &path) { return openSheetExport(path); };
    installEnterMovesFocus(this);
    // Runs last so every field reflects the new sheet.
    showSheet();
}

BatchSheetWindow::~BatchSheetWindow() = default;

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

// The number is the row as the grid shows it, counted from 1.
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
    // A failure here is shown, but the screen still opens.
    showIfFailed(m_app.prompt(), kCaption, IslemTuruAyarla(m_app));
    reloadSaved();
    showCentred(this);
    m_view->setCurrentIndex(m_model->index(0, sheetcolumn::Number));
    m_type->setFocus();
}

// When the user keeps the typed lines, the screen is only brought forward with its sheet
// unchanged, and false is returned.
bool BatchSheetWindow::openFilled(const SheetFill &fill)
{
    if (keepTypedLines()) {
        showCentred(this);
        return false;
    }
    m_sheet = filledSheet(fill);
    // Room to add a line by hand below the filled ones.
    if (m_sheet.lines.isEmpty() || !m_sheet.lines.last().isBlank())
        m_sheet.lines.append(SheetLine());
    m_app.session().fromInterestAccrual = m_sheet.fromInterestAccrual;
    // A filled sheet is not saved yet, so it counts as unsaved from the start.
    m_dirty = true;
    showSheet();
    // Reread after showSheet so the saved list matches storage when the filled sheet appears.
    reloadSaved();
    showCentred(this);
    m_view->setCurrentIndex(m_model->index(0, sheetcolumn::Number));
    m_view->setFocus();
    return true;
}

// Empty text leaves the box on whatever it shows.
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
    // Copied first because setting the fields fires their signals, which write back into m_sheet.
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
    // Currency and type take what the boxes show. When the sheet had none, the box's current entry
    // becomes the sheet's.
    m_sheet.currency = m_currency->currentText();
    m_sheet.type = m_type->currentText();
    // The reset forgets the cursor: it is put back where it was, within the new lines.
    const int row = std::min(currentRow(), int(m_sheet.lines.size()) - 1);
    const int column = currentColumn() > 0 ? currentColumn() : int(sheetcolumn::Number);
    // The reset and the cursor placement move the current cell; the flag keeps cellLeft from
    // checking lines on these moves.
    m_inCheck = true;
    m_model->refresh();
    if (row >= 0)
        m_view->setCurrentIndex(m_model->index(row, column));
    m_inCheck = false;
    applyWidths();
    refreshTotals();
}

void BatchSheetWindow::refreshTotals()
{
    // Totals are summed over every line, blank ones included.
    const SheetTotals totals = sheetTotals(m_sheet.lines);
    m_debitTotal->setText(formatAmount(totals.debit.toDouble()));
    m_creditTotal->setText(formatAmount(totals.credit.toDouble()));
    m_balance->setText(formatAmount(totals.balance().toDouble()));
}

// A fresh sheet dated today that keeps the current currency and type. Only the sheet changes;
// callers redraw with showSheet.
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
    // Committed first so the open editor's text lands in the cell it was opened on, not the new
    // one.
    commitEditor();
    m_view->setCurrentIndex(m_model->index(row, column));
}

void BatchSheetWindow::commitEditor()
{
    // An open editor hands its text to the sheet before a command reads it.
    const auto editors =
        m_view->findChildren<QWidget *>(QLatin1String(BatchSheetDelegate::kEditorName));
    // Hidden editors are skipped. Each visible one hands its text to the model, and then closes
    // without moving on.
    for (QWidget *editor : editors) {
        if (!editor->isVisible())
            continue;
        emit m_delegate->commitData(editor);
        emit m_delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void BatchSheetWindow::cellLeft(int row, int column)
{
    // Skipped while the code itself moves the cursor or resets the model, and for rows outside the
    // sheet.
    if (m_inCheck || row < 0 || row >= m_sheet.lines.size())
        return;
    m_inCheck = true;
    // The line before the check, to tell whether the check changed it.
    const SheetLine before = m_sheet.lines.at(row);
    const ResultOf<SheetRowOutcome> outcome =
        SheetRowCheck(m_app.storage().ana()).check(m_sheet, row, column);
    // On a failed check, the flag is cleared before the error is shown and the line is left as it
    // is.
    if (!outcome) {
        m_inCheck = false;
        m_app.prompt().error(kCaption, outcome.message());
        return;
    }
    // The check can ask whether the owner or the tenant is the holder; a Yes picks the owner.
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
    // The check's warning comes after the flag is cleared and the row is redrawn, so the user sees
    // the checked line behind it.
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
    // Moving past the last line adds a blank one first. With 20 lines and a target of row 20, a
    // line is appended and linesAppended(20) announces row 20.
    if (target.first >= m_sheet.lines.size()) {
        const int count = int(m_sheet.lines.size());
        m_sheet.lines.append(SheetLine());
        m_model->linesAppended(count);
    }
    m_view->setCurrentIndex(m_model->index(target.first, target.second));
}

// Runs on each keystroke in an amount editor. The typed text is written into the line, amountTyped
// reworks the line for that side, and the line's text for the column is returned for the editor to
// show.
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
    // Only the other amount cell is refreshed, since reworking one side may change it. The edited
    // cell is shown by the editor from the returned text.
    emit m_model->dataChanged(m_model->index(row, other), m_model->index(row, other));
    const int count = int(m_sheet.lines.size());
    // keepSpareLine may add a line to the sheet; the view learns of it from the count taken before
    // the call.
    if (keepSpareLine(m_sheet, row, column))
        m_model->linesAppended(count);
    m_dirty = true;
    return shown;
}

// True means keep the screen's lines. A clean sheet is never asked about and gives false. A dirty
// one is kept unless the answer is Yes.
bool BatchSheetWindow::keepTypedLines()
{
    commitEditor();
    return m_dirty &&
           m_app.prompt().question(kProgramCaption, dropUnsavedQuestion()) != Answer::Yes;
}

bool BatchSheetWindow::save()
{
    // The commit and the check of the current cell come before the site and confirmation steps, so
    // a declined save still leaves the last typed cell checked.
    commitEditor();
    // The cell the cursor is in is checked as if it were left.
    if (currentRow() >= 0)
        cellLeft(currentRow(), currentColumn());
    if (!m_app.checkSiteWrite(this))
        return false;
    if (m_app.prompt().question(kProgramCaption, saveQuestion()) != Answer::Yes)
        return false;
    // Refused dates stop the save before anything is written.
    if (const QString refusal = BatchSheetStore::checkDates(m_sheet); !refusal.isEmpty()) {
        m_app.prompt().warning(kCaption, refusal);
        return false;
    }
    // A saved line emptied on the sheet loses its movement only when the user says so.
    SheetSaveOptions options;
    options.siteSection = m_app.session().siteCode;
    for (const int row : BatchSheetStore::emptiedSavedLines(m_sheet)) {
        // The cursor is moved to each emptied line while the user is asked about it. The flag
        // keeps that move from checking the line it leaves.
        m_inCheck = true;
        m_view->setCurrentIndex(m_model->index(row, sheetcolumn::Number));
        m_inCheck = false;
        if (m_app.prompt().question(kProgramCaption,
                                    BatchSheetStore::deleteEmptiedLineQuestion()) == Answer::Yes)
            options.deleteMovementsOfRows.append(row);
    }

    // The wait window counts only the lines that are entries, as its total.
    int entries = 0;
    for (const SheetLine &line : std::as_const(m_sheet.lines))
        entries += line.isEntry() ? 1 : 0;
    WaitWindow *wait = m_app.wait();
    if (wait)
        wait->start(QStringLiteral("Borç Alacak kayıtları aktarılıyor..."),
                    QStringLiteral("Aktarılan kayıt :"), entries, false);
    BatchSheetStore store(m_app.storage().ana());
    // Each written line advances the wait window and is passed on to m_afterLine when set.
    store.setAfterLineWritten([this, wait](int written) {
        if (wait)
            wait->step(written);
        if (m_afterLine)
            m_afterLine(written);
    });
    const ResultOf<SheetSaved> saved = store.save(m_sheet, options);
    // The wait window is closed whether the save succeeded or not.
    if (wait)
        wait->finish(QStringLiteral("Aktarma bitti."));
    if (!saved) {
        m_app.prompt().error(kCaption, saved.message());
        return false;
    }
    // After a save, the sheet is clean and no longer marked as from interest accrual. It is
    // redrawn, the list reread and the sheet selected in it.
    m_app.session().fromInterestAccrual = false;
    m_dirty = false;
    showSheet();
    reloadSaved();
    selectSaved(m_sheet.id);
    // A save can succeed and still report a settings problem, shown as a warning.
    if (!saved->settingsMessage.isEmpty())
        m_app.prompt().warning(kCaption, saved->settingsMessage);
    return true;
}

// Returns whether the sheet was emptied. On any answer, the interest box is cleared and the first
// type is chosen.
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
    // Copied to tell afterwards which lines the recalculation changed.
    const QList<SheetLine> before = m_sheet.lines;
    m_inCheck = true;
    const ResultOf<QList<SheetRowOutcome>> outcomes =
        SheetRowCheck(m_app.storage().ana()).recalculate(m_sheet);
    m_inCheck = false;
    if (showIfFailed(m_app.prompt(), kCaption, outcomes))
        return false;
    // Outcomes match sheet rows by index. Each may ask the holder question and carry a warning,
    // handled row by row in order.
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
    // Any changed line marks the sheet unsaved; unchanged lines leave the flag as it was.
    for (int row = 0; row < before.size(); ++row)
        if (!sameLine(before.at(row), m_sheet.lines.at(row)))
            m_dirty = true;
    showSheet();
    return true;
}

bool BatchSheetWindow::exportSheet()
{
    commitEditor();
    // A new file name is made under the export folder with "BorcAlacak" as its stem for each
    // export.
    const QString path = newExportPath(exportFolder(), QStringLiteral("BorcAlacak"));
    if (const Result written = exportBatchSheet(path, m_sheet); !written) {
        m_app.prompt().error(kCaption, written.message());
        return false;
    }
    if (openExportFile) {
        // The file is written even when opening it fails; false then reports only the failed
        // opening.
        if (const Result opened = openExportFile(path); !opened) {
            m_app.prompt().warning(kCaption, opened.message());
            return false;
        }
    }
    return true;
}

bool BatchSheetWindow::deleteCurrentLine()
{
    commitEditor();
    const int row = currentRow();
    if (row < 0 || row >= m_sheet.lines.size())
        return false;
    // The question shows the row counted from 1, as the grid does.
    if (m_app.prompt().question(kCaption, deleteLineQuestion(row + 1)) != Answer::Yes)
        return false;
    // Only a line with a saved movement (a key above 0) needs the site-write check, since only it
    // changes storage.
    const bool saved = m_sheet.lines.at(row).movement > 0;
    if (saved && !m_app.checkSiteWrite(this))
        return false;
    const bool hadText = !m_sheet.lines.at(row).isBlank();
    const Result deleted = BatchSheetStore(m_app.storage().ana()).deleteLine(m_sheet, row);
    if (showIfFailed(m_app.prompt(), kCaption, deleted))
        return false;
    // Deleting an unsaved line that had text marks the sheet unsaved. A saved line's deletion is
    // already in storage, so the saved list is reread instead.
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
    // value() gives a default line for a row outside the sheet, so the comparison needs no range
    // check.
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
    // Committed before the picker opens, so the row it fills holds no pending editor text.
    commitEditor();
    // The picker's row is counted from 1, as the grid numbers it.
    showFlatPicker(m_app, kPickerTag, row + 1);
}

void BatchSheetWindow::takeFlat(const FlatPick &pick)
{
    // The picker's row is counted from 1. Rows outside the sheet are ignored.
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
    // The pick is not passed through the row check; the line is marked unsaved and redrawn, and
    // the window is brought back to the front.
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

// True lets the site be left: the sheet is clean, or the user agreed to drop the typed lines.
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
    // The saved list is cleared, so no sheet from the old site stays selectable.
    m_saved->setSheets({});
    // Nothing is read here: the next opening loads from the site that is open then.
    showSheet();
}

void BatchSheetWindow::keyPressEvent(QKeyEvent *event)
{
    // F1 opens this screen's help page instead of going on to the base handler.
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
    // Enter in the grid moves by sheetEnterTarget instead of the view's own handling, and may add
    // a line at the end.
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
            // A key the column does not accept is dropped before the view can open an editor with
            // it.
            if (!sheetAcceptsKey(column, text.at(0)))
                return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace dalvira
