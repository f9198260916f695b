#pragma once

#include <QString>
#include <QStringList>

namespace dalvira {

// The program's CSV: ";" between fields, a line break after each line, UTF-8 when written.
// Spreadsheet programs set to Turkish read it as it is.

// One field: quoted (with its quotes doubled) when it holds ";", a quote or a line break.
QString csvField(const QString &text);
// Fields joined by ";", ended by a line break.
QString csvLine(const QStringList &fields);

} // namespace dalvira
