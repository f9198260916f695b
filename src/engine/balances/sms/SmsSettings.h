#pragma once

#include "common/Result.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace dalvira {

// The texts of the SMS list as the screen holds them, kept between sessions in
// "SMSAciklama.sms" in the program folder: eight lines, the three of the general text, the
// three of the large-debt text, the threshold field's text and the minimum amount field's text.
struct SmsSettings
{
    static constexpr int kTextLines = 3;

    QStringList generalText = QStringList(kTextLines, QString());   // "Genel Borçlu Açıklama"
    QStringList largeDebtText = QStringList(kTextLines, QString()); // "TL Üzerindeki ..."
    QString threshold;                                              // as typed; empty: none
    QString minimumAmount = QStringLiteral("0");                    // as typed

    bool operator==(const SmsSettings &) const = default;
};

// GetPathPath() + "SMSAciklama.sms".
QString smsSettingsPath();

// The eight lines of the file, in their order; a text given with fewer than three lines gets
// empty ones, and a line break inside a line becomes a blank, so the file always has eight.
QStringList smsSettingsLines(const SmsSettings &settings);
// The settings from a file's lines; lines the file lacks are empty.
SmsSettings smsSettingsFromLines(const QStringList &lines);

// Reads the file: nothing when it does not exist; a file shorter than eight lines gives empty
// values for the lines it lacks. Read as UTF-8, or Windows-1254 for files of older versions.
ResultOf<std::optional<SmsSettings>> loadSmsSettings(const QString &path = smsSettingsPath());

// Writes the eight lines (UTF-8, CR LF); the old file stays whole unless the new one was
// written completely.
Result saveSmsSettings(const SmsSettings &settings, const QString &path = smsSettingsPath());

} // namespace dalvira
