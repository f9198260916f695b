#include "CliCommand.h"
#include "storage/OutputFile.h"

#include <QHash>

namespace dalvira::cli {

const QList<Command> &commands()
{
    static const QList<Command> table = {
        backupCommand(),         demoCommand(),
        balanceListCommand(),    statementCommand(),
        bookSummaryCommand(),    sitesCommand(),
        relistCommand(),         bookLinesCommand(),
        bookMovementsCommand(),  interestTableCommand(),
        interestReportCommand(), // interest by average maturity
        cashRegisterCommand(),   cashReportCommand(),
        suppliersCommand(),      supplierStatementCommand(),
        importBankCommand(),     importFlatsCommand(),
        twelveMonthCommand(),    noticeCommand(),
        smsListCommand(),
    };
    return table;
}

QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

OutputFile &standardOutput()
{
    static OutputFile file(QString::fromLatin1(OutputFile::kStandardOutput));
    [[maybe_unused]] static const Result started = file.start();
    return file;
}

QTextStream &out()
{
    // Through an OutputFile, so that a write that fails (a full disk, /dev/full) is caught with
    // its reason instead of being lost in a stream's buffer.
    static QTextStream stream(&standardOutput());
    return stream;
}

Result finishStandardOutput()
{
    out().flush();
    return standardOutput().commit();
}

void printMessage(const QString &text)
{
    QString shown = text;
    shown.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
    err() << shown << Qt::endl;
}

int usage(const QString &message)
{
    printMessage(message);
    return kExitUsage;
}

QString emptyValueMessage(const QString &option)
{
    return QStringLiteral("%1 seçeneğinin değeri boş.").arg(option);
}

QString unknownChoiceMessage(const QString &what, const QString &typed, const QStringList &known)
{
    return QStringLiteral("Bilinmeyen %1: %2. Bilinen değerler: %3.")
        .arg(what, typed, known.join(QStringLiteral(", ")));
}

Options::Options(const QStringList &args, const QStringList &valueOptions)
{
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args[i];
        if (!valueOptions.contains(arg)) {
            m_error = QStringLiteral("Bilinmeyen seçenek: %1").arg(arg);
            return;
        }
        if (i + 1 >= args.size() || args[i + 1].startsWith(QStringLiteral("--"))) {
            m_error = QStringLiteral("%1 seçeneğinin değeri eksik.").arg(arg);
            return;
        }
        // An empty value (--out "" from an unset script variable) would quietly mean the
        // default: stdout instead of a file, or no site at all.
        if (args[i + 1].isEmpty()) {
            m_error = emptyValueMessage(arg);
            return;
        }
        m_values[arg].append(args[++i]);
    }
}

} // namespace dalvira::cli
