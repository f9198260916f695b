#pragma once

#include "book/reports/BookDetail.h"
#include "common/Result.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace dalvira {

class BatchProgress;

// What "Bu Gelir Türünü Değiştir" (or the expense twin) and "Bu Tahsilat Şeklini Değiştir" /
// "Bu Ödeme Şeklini Değiştir" change on the listed lines.
enum class BookLineField {
    Type,  // geliradi or masrafadi
    Method // islemturu
};

// Sets field to value on exactly the lines of a detail list (by idi), in one transaction: the
// lines of the same type or method outside the list's period keep theirs. Reports each line to
// progress ("Bekleyin aktarılıyor...", "Yapılan güncelleme :" n "/" total, "Güncelleme bitti.").
// changedCount receives the number of lines changed.
Result reassignBookLines(const QSqlDatabase &db, BookSide side, BookLineField field,
                         const QList<qint64> &ids, const QString &value,
                         BatchProgress *progress = nullptr, int *changedCount = nullptr);

// The question asked before the listed lines are re-typed ("Bu Gelir Türünü Değiştir") or
// moved to another method ("Bu Tahsilat Şeklini Değiştir"); oldValue is the listed method.
QString reassignQuestion(BookSide side, BookLineField field, const QString &oldValue);

} // namespace dalvira
