/*
 * Keeps the SMS list's texts in a plain line file, read and written by position. smsSettingsLines
 * flattens the settings into the general text's three lines, the large-debt text's three lines,
 * then the threshold and the minimum amount. smsSettingsFromLines reads them back from the same
 * positions. loadSmsSettings decodes the file, evens out its line breaks and passes at most
 * kLineCount lines on. saveSmsSettings hands the flattened lines to writeListFile.
 */
#include "balances/sms/SmsSettings.h"

#include "cash/ListFileText.h"
#include "storage/ProgramFolder.h"

#include <QFile>

namespace dalvira {

namespace {

// With kTextLines at 3 this is 2 * 3 + 2 = 8: six text lines and the two amount fields.
constexpr int kLineCount = 2 * SmsSettings::kTextLines + 2;

// One line of the file: line breaks typed or pasted into a field would split it.
QString oneLine(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

QStringList textLines(const QStringList &lines, int first)
{
    QStringList text;
    // QStringList::value gives an empty string past the list's end, so a short file still yields
    // three lines per text.
    for (int i = first; i < first + SmsSettings::kTextLines; ++i)
        text << lines.value(i);
    return text;
}

} // namespace

QString smsSettingsPath()
{
    return GetPathPath() + QStringLiteral("SMSAciklama.sms");
}

QStringList smsSettingsLines(const SmsSettings &settings)
{
    QStringList lines;
    for (const QStringList *text : {&settings.generalText, &settings.largeDebtText}) {
        for (int i = 0; i < SmsSettings::kTextLines; ++i)
            lines << oneLine(text->value(i));
    }
    lines << oneLine(settings.threshold) << oneLine(settings.minimumAmount);
    return lines;
}

SmsSettings smsSettingsFromLines(const QStringList &lines)
{
    SmsSettings s;
    s.generalText = textLines(lines, 0);
    s.largeDebtText = textLines(lines, SmsSettings::kTextLines);
    s.threshold = lines.value(2 * SmsSettings::kTextLines);
    s.minimumAmount = lines.value(2 * SmsSettings::kTextLines + 1);
    return s;
}

ResultOf<std::optional<SmsSettings>> loadSmsSettings(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        return std::optional<SmsSettings>();
    if (!file.open(QIODevice::ReadOnly))
        return ResultOf<std::optional<SmsSettings>>::failure(
            QStringLiteral("\"%1\" dosyası okunamadı: %2").arg(path, file.errorString()));
    QString text = decodeListFileText(file.readAll());
    // CR LF is replaced first so it counts as one break and not two; only then do lone CRs become
    // breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    // The line break that ends the last line opens no line of its own.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    // Lines past the eighth are ignored; a file with ten lines uses only its first eight.
    return std::optional<SmsSettings>(smsSettingsFromLines(lines.mid(0, kLineCount)));
}

Result saveSmsSettings(const SmsSettings &settings, const QString &path)
{
    return writeListFile(path, smsSettingsLines(settings));
}

} // namespace dalvira
