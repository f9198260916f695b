/*
 * Builds the program's semicolon-separated text: csvField quotes a field only when it holds a
 * separator, quote or line break, doubling its quotes, and csvLine joins such fields.
 */
#include "spreadsheet/CsvText.h"

namespace dalvira {

QString csvField(const QString &text)
{
    static const QString special = QStringLiteral(";\"\r\n");
    bool quoted = false;
    for (const QChar c : text) {
        if (special.contains(c)) {
            quoted = true;
            break;
        }
    }
    if (!quoted)
        return text;
    QString doubled = text;
    // Example: a"b;c becomes "a""b;c".
    doubled.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

QString csvLine(const QStringList &fields)
{
    QStringList quoted;
    quoted.reserve(fields.size());
    for (const QString &field : fields)
        quoted << csvField(field);
    return quoted.join(QLatin1Char(';')) + QLatin1Char('\n');
}

} // namespace dalvira
