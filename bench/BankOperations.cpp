// The bank list import's operations of the benchmark (see Operations.h).

#include "Baselines.h"
#include "OperationSupport.h"
#include "Operations.h"
#include "bank/BankListImport.h"
#include "bank/BankListStore.h"
#include "common/Formats.h"
#include "common/TextHelpers.h"
#include "flats/TurkishCapitals.h"
#include "spreadsheet/SheetReader.h"
#include "storage/Sql.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace dalvira::bench {

namespace {

// A bank's export: a title, the headings, then one payment per line whose text names the
// flat's owner as banks write it (in capitals), with a Turkish amount and the date and time.
QByteArray bankListCsv(const QSqlDatabase &db, const QDate &day)
{
    // Owners are read in hid order so every run builds the same file, and rows whose adi is empty
    // or only spaces are left out because a payer line needs a name.
    QStringList owners;
    QSqlQuery q = exec(db, QStringLiteral("SELECT adi, soyadi FROM siciltablo "
                                          "WHERE trim(coalesce(adi, '')) <> '' ORDER BY hid"));
    while (q.next())
        owners << q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString();
    if (owners.isEmpty())
        throw std::runtime_error("the benchmark site has no owners");
    // Row 1 is the title and row 2 the headings, which is why bankSettings starts reading at row
    // 3.
    QString text = QStringLiteral("BANKA HESAP HAREKETLERİ\nTarih;Açıklama;Tutar;Bakiye\n");
    for (int i = 0; i < kBankListLines; ++i) {
        QString payer = owners.at(i % owners.size());
        for (QChar &letter : payer)
            letter = turkishCapital(letter);
        text += formatDate(day.addDays(-(i % 28))) + QStringLiteral(" 10:") +
                QString::number(10 + i % 50) + QLatin1Char(';') + QStringLiteral("EFT ") + payer +
                QStringLiteral(" AİDAT ÖDEMESİ ") + QString::number(i) + QLatin1Char(';') +
                formatAmount(1250.0 + (i % 97) * 3.35) + QStringLiteral(";0,00\n");
    }
    return text.toUtf8();
}

// The columns follow Tarih;Açıklama;Tutar;Bakiye counted from 1, and the payments fill rows 3 to
// kBankListLines + 2, one row each.
BankImportSettings bankSettings()
{
    BankImportSettings settings;
    settings.dateColumn = 1;
    settings.descriptionColumn = 2;
    settings.incomeColumn = 3;
    settings.firstRow = 3;
    settings.lastRow = kBankListLines + 2;
    settings.amountInOneColumn = true;
    return settings;
}

} // namespace

// Writes the export once, then times the import against the flat register baseline and the post
// against the raw bank list insert, each m_runs times; every posted list is deleted again inside
// its run.
Benchmark::BankMeasurements Benchmark::measureBankList()
{
    BankMeasurements out;
    out.import.name = QStringLiteral("bank_import");
    out.import.target = {2000, 0};
    out.post.name = QStringLiteral("bank_post");
    out.post.target = {2000, 2};

    // The export and the posted header share one date, so both passes see the same day.
    const QDate today = QDate::currentDate();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("banka.csv"));
    QFile file(path);
    // A negative write count is how QFile reports failure; closing the file flushes it before
    // SheetReader opens it by path.
    if (!file.open(QIODevice::WriteOnly) || file.write(bankListCsv(m_db, today)) < 0)
        throw std::runtime_error("the bank list could not be written");
    file.close();

    QList<BankReviewRow> review;
    QElapsedTimer timer;
    for (int run = 0; run < m_runs; ++run) {
        // The engine's timed span covers reading the sheet, loading the flats and building the
        // review, each checked with require.
        timer.start();
        SheetGrid sheet;
        require(SheetReader::read(path, sheet), "SheetReader::read");
        const auto flats = loadBankFlats(m_db);
        require(flats.result(), "loadBankFlats");
        const auto built = buildBankReview(sheet, bankSettings(), flats.value());
        require(built.result(), "buildBankReview");
        out.import.engineRun(elapsedMs(timer));
        review = built.value();
        out.import.rows = review.size();
        int matched = 0;
        for (const BankReviewRow &row : review)
            matched += row.hid > 0 ? 1 : 0;

        timer.start();
        const BaselineAnswer answer = flatRegisterBaseline(m_raw);
        out.import.baselineRun(elapsedMs(timer));
        out.import.baselineRows = answer.rows;
        // Once any run matches fewer than kBankListLines lines to a flat, sameAnswer stays false.
        out.import.sameAnswer = out.import.sameAnswer && matched == kBankListLines;
    }

    for (int run = 0; run < m_runs; ++run) {
        // "İşlem Türü Aktar" and the header as the screen holds them; not timed.
        BankListHeader header;
        header.date = today;
        header.description = QStringLiteral("Banka listesi");
        header.currency = QStringLiteral("TL");
        header.rate = QStringLiteral("1");
        header.paymentMethod = QStringLiteral("Banka");
        QList<BankListLine> lines;
        std::vector<RawBookLine> raw;
        Money total;
        // Only lines with an income above Money() go into total and into the raw lines for the
        // baseline, while store.post receives every line.
        for (const BankReviewRow &row : review) {
            BankListLine line = bankListLine(row);
            line.type = QStringLiteral("Aidat");
            if (line.incomeAmount() > Money()) {
                total += line.incomeAmount();
                // The raw line repeats the reviewed line's values; its flat number is parsed from
                // the digits of line.flatNumber.
                raw.push_back({int(parseDigits(line.flatNumber)),
                               line.name.toStdString(),
                               line.block.toStdString(),
                               line.flat.toStdString(),
                               line.outerDoor.toStdString(),
                               {},
                               line.description.toStdString(),
                               "Banka",
                               "Aidat",
                               line.incomeAmount().toDouble()});
            }
            lines << line;
        }

        BankListStore store(m_db);
        timer.start();
        // Only the post is timed; the list is deleted right after, outside the timed span, before
        // the baseline runs.
        const auto posted = store.post(header, lines, false, QDateTime::currentDateTime());
        require(posted.result(), "BankListStore::post");
        out.post.engineRun(elapsedMs(timer));
        out.post.rows = posted.value().posted;
        require(store.deleteList(posted.value().list), "BankListStore::deleteList");

        qint64 bid = 0;
        timer.start();
        const BaselineAnswer answer = insertBankListBaseline(m_raw, raw, today, bid);
        out.post.baselineRun(elapsedMs(timer));
        out.post.baselineRows = answer.rows;
        deleteBankListBaseline(m_raw, bid);
        // The answers agree when the baseline wrote as many rows as the engine posted, and the
        // baseline's credit and the engine's total both equal total.
        out.post.sameAnswer = out.post.sameAnswer && answer.rows == out.post.rows &&
                              answer.creditKurus == total.kurus() && posted.value().total == total;
    }
    return out;
}

} // namespace dalvira::bench
