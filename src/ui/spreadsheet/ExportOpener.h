#pragma once

#include "common/Result.h"

#include <QString>

namespace dalvira {

// Opens a written export with the desktop's default application for its kind of file.
// On failure the result carries "Excel açılamadı. Sistem Mesajı: ..." with the reason, or, for
// the screens that have their own message for a missing spreadsheet program, that message;
// either way followed by where the file is.
Result openExport(const QString &path, bool ownMissingProgramMessage = false);

// A new file for an export in folder, made when missing: stem + "-" + the time to the
// millisecond + ".xlsx", so two exports never share a name.
QString newExportPath(const QString &folder, const QString &stem);

} // namespace dalvira
