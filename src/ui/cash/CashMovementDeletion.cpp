/*
 * Deletes one stored cash movement after asking the user. It confirms first, then checks that the
 * site may be written, then counts the movement's documents and, if there are any, asks whether
 * they go too before the removal runs.
 */
#include "cash/CashMovementDeletion.h"

#include "cash/entry/CashEntry.h"
#include "cash/register/CashDay.h"
#include "common/FailureMessage.h"
#include "common/Prompt.h"
#include "session/AppContext.h"

namespace dalvira {

bool deleteCashMovement(AppContext &app, QWidget *screen, qint64 nid)
{
    if (nid <= 0)
        return false;
    Prompt &prompt = app.prompt();
    if (prompt.question(kCaption, cashDeleteQuestion()) != Answer::Yes)
        return false;
    if (!app.checkSiteWrite(screen))
        return false;
    CashEntry entry(app.storage().ana());
    const ResultOf<int> documents = entry.documentCount(nid);
    if (showIfFailed(prompt, kCaption, documents))
        return false;
    bool withDocuments = false;
    // With no documents the second question is skipped, and the movement is removed with its
    // documents kept.
    if (*documents > 0) {
        const Answer answer = prompt.question(
            kCaption, CashEntry::deleteDocumentsQuestion(*documents), QuestionButtons::YesNoCancel);
        if (answer == Answer::Cancel)
            return false;
        withDocuments = answer == Answer::Yes;
    }
    // True only when remove succeeds; a failure is shown under kCaption.
    return !showIfFailed(prompt, kCaption, entry.remove(nid, withDocuments));
}

} // namespace dalvira
