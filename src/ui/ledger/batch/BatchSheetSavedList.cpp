/*
 * These BatchSheetWindow members back the saved-sheet list. The selected sheet is always found
 * from the view's current index, through selectedSaved, and never stored. reloadSaved rereads the
 * list from storage and puts the selection back by id, because replacing the list clears it.
 * Printing, loading and deleting all need a selection first, warn when there is none, and report
 * storage failures through showIfFailed.
 */
#include "common/FailureMessage.h"
#include "common/Prompt.h"
#include "ledger/batch/BatchSheetModel.h"
#include "ledger/batch/BatchSheetPrintout.h"
#include "ledger/batch/BatchSheetStore.h"
#include "ledger/batch/BatchSheetWindow.h"
#include "ledger/batch/SheetRowCheck.h"
#include "session/AppContext.h"

#include <QDateTime>
#include <QTableView>

// The list of the sheets saved before and its commands: print, load and delete a saved sheet.
namespace dalvira {

void BatchSheetWindow::reloadSaved()
{
    // The id is read before the reread because setSheets resets the model and the current index
    // goes with it. An id of 0 stands for no selection.
    const qint64 selected = selectedSaved() ? selectedSaved()->id : 0;
    const ResultOf<QList<SavedSheet>> sheets = BatchSheetStore(m_app.storage().ana()).list();
    // When the list cannot be read, the message is shown and the old list stays in place.
    if (showIfFailed(m_app.prompt(), kCaption, sheets))
        return;
    m_saved->setSheets(*sheets);
    if (selected > 0)
        selectSaved(selected);
}

bool BatchSheetWindow::selectSaved(qint64 id)
{
    // An id no longer in the list leaves the view's selection as it is and returns false.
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

// The printout is made for the selected sheet's id, the session's site code and the current time.
// It is shown only when a showReport hook is set.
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
    // The id is kept rather than the pointer. The pointer points into the list model and holds
    // only until its next setSheets.
    const qint64 id = selected->id;
    // Unsaved typed lines are dropped only when the user agrees; otherwise nothing is loaded.
    if (keepTypedLines())
        return false;
    const ResultOf<BatchSheet> loaded = BatchSheetStore(m_app.storage().ana()).load(id);
    if (showIfFailed(m_app.prompt(), kCaption, loaded))
        return false;
    // The loaded sheet replaces the screen's sheet as saved, so it starts clean and is not marked
    // as coming from interest accrual.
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
    // Only Yes goes on; No and Cancel both stop.
    if (m_app.prompt().question(kCaption, deleteSheetQuestion(), QuestionButtons::YesNoCancel) !=
        Answer::Yes)
        return false;
    commitEditor();
    // Decided before the delete, which is given the screen's sheet as well as the id.
    const bool onScreen = m_sheet.id == id;
    const Result deleted = BatchSheetStore(m_app.storage().ana()).deleteSheet(id, &m_sheet);
    // The list is reread before the result is checked, so it reflects storage whether or not the
    // delete succeeded.
    reloadSaved();
    if (showIfFailed(m_app.prompt(), kCaption, deleted))
        return false;
    // The screen is redrawn only when the deleted sheet was the one being shown.
    if (onScreen) {
        m_dirty = false;
        showSheet();
    }
    return true;
}

} // namespace dalvira
