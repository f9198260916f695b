#pragma once

#include "ledger/Statement.h"
#include "ledger/notices/NoticeFigures.h"
#include "ledger/notices/NoticeTexts.h"
#include "report/Report.h"
#include "report/SiteLetterhead.h"

#include <QDateTime>
#include <QSqlDatabase>

namespace dalvira {

// Whom a notice is addressed to ("MUHATAP"): for a whole flat its owner from the flat record,
// otherwise the selected holder; the flat's street door, block and door number.
struct NoticeAddressee
{
    QString name; // N
    QString outerDoor;
    QString block;
    QString flat;
    int flatNumber = 0;

    // street door + " " + block + " " + door + " Kayıt No:" + number + " " + name
    QString line() const;
};

// Reads the addressee of statement's notice: the flat record where the selection names a flat
// (its owner for a whole flat), else the copies on the first listed movement.
Result loadNoticeAddressee(const QSqlDatabase &db, const Statement &statement,
                           NoticeAddressee &addressee);

// One of the six notices, with the annex "Faiz Hesap Dökümü" on a page of its own after an
// interest notice when withAnnex.
Report noticeReport(NoticeKind kind, const NoticeFigures &figures, const NoticeAddressee &addressee,
                    const SiteLetterhead &site, const QDateTime &printedAt, bool withAnnex);

// The whole of a notice as the statement's report list and the command line make it: the
// statement of request, its figures and addressee, then noticeReport.
Result buildNoticeReport(const QSqlDatabase &db, NoticeKind kind, const NoticeRequest &request,
                         const SiteLetterhead &site, const QDateTime &printedAt, bool withAnnex,
                         Report &report);

// The lines of the annex: each figure of the notice with its working, so that it can be
// recomputed by hand. Empty for a notice without interest.
QStringList interestWorkingLines(NoticeKind kind, const NoticeFigures &figures);

// The statement's movement printout with interest: "Faizli Hesap Hareket" (figures loaded
// as the box says) or, with overHistory, "Faizli D.siz Hareket" (figures loaded with the
// period's interest always summed).
Report interestMovementReport(const Statement &statement, const NoticeFigures &figures,
                              bool overHistory, const SiteLetterhead &site,
                              const QDateTime &printedAt);

// The single figures' captions of the two printouts and sheets.
QString interestAfterCarryOverCaption(double monthlyRate);
QString interestOverHistoryCaption(double monthlyRate);

} // namespace dalvira
