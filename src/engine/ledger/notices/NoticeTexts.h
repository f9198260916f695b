#pragma once

#include "ledger/notices/NoticeFigures.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace dalvira {

// The six notices of the statement's report list.
enum class NoticeKind {
    Notice,                // "Borç Bildirimi"
    Demand,                // "Borç İhtarname"
    InterestNotice,        // "Borç Bildirimi Faizli"
    InterestDemand,        // "Borç İhtarname Faizli"
    HistoryInterestNotice, // "Faizli Devirsiz Bildirim"
    HistoryInterestDemand  // "Faizli D.siz İhtarname"
};

bool isDemand(NoticeKind kind);
bool carriesInterest(NoticeKind kind);
// The entry's caption in the report list.
QString noticeKindCaption(NoticeKind kind);
// The command line's names: bildirim, ihtarname, faizli-bildirim, faizli-ihtarname,
// faizli-devirsiz-bildirim, faizli-devirsiz-ihtarname.
QString noticeKindName(NoticeKind kind);
std::optional<NoticeKind> noticeKindFromName(const QString &name);
QStringList noticeKindNames();

// The monthly rate as a notice writes it: "2", "1,5".
QString noticeRateText(double monthlyRate);

// The notice's "AÇIKLAMA" text, with its "\n\r" line breaks. addressee is N: the owner for a
// whole flat, the holder otherwise.
QString noticeText(NoticeKind kind, const NoticeFigures &figures, const QString &addressee);

// A text whose line breaks are written "\n\r" as its paragraphs, one per line break.
QStringList noticeParagraphs(const QString &text);

} // namespace dalvira
