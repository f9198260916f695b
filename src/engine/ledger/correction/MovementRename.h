#pragma once

#include "common/Result.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <array>
#include <optional>

namespace dalvira {

// The four names a statement's movements can be moved to, in the order of the screen's
// options: owner, resident, former owner, former resident. A name is offered only when both its
// first name and surname are set; the others are empty.
using RenameCandidates = std::array<QString, 4>;

// The candidates of the flat numbered flatNumber; nullopt when the register has no such flat.
ResultOf<std::optional<RenameCandidates>> renameCandidates(const QSqlDatabase &db, int flatNumber);

// The screen's heading line: "\"Ali Yılmaz\" ADINI AŞAĞIDAKİ İSİMLE DEĞİŞTİRİN."
QString renameHeading(const QString &oldName);
// The question asked before renaming.
QString renameQuestion(const QString &oldName, const QString &newName);

// "DEĞİŞTİR": every movement of listed (the statement's cids) that still carries oldName,
// compared exactly, gets newName, in one transaction; so do the income line and the cash row
// written with such a movement, where they carry oldName. Movements outside the list keep their
// names. renamed (optional) receives the number of movements changed.
Result renameMovements(const QSqlDatabase &db, const QList<qint64> &listed, const QString &oldName,
                       const QString &newName, int *renamed = nullptr);

} // namespace dalvira
