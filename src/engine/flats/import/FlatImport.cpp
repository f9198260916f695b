/*
 * Turns rows of a spreadsheet grid into flat records and stores them through FlatRegister.
 * flatImportRange fixes which rows are read. importFlats then walks those rows inside one
 * Transaction: it finds each flat by its number, loads it when it exists, lets RowWriter lay the
 * mapped cells over it, drops rows without owner names and saves the rest. The cell helpers shape
 * single values for RowWriter. Every error or cancel inside the loop is thrown and caught once, so
 * nothing is committed unless all rows succeed and dryRun is false.
 */
#include "flats/import/FlatImport.h"

#include "common/BatchProgress.h"
#include "common/TextHelpers.h"
#include "flats/FlatRegister.h"
#include "storage/Transaction.h"

#include <limits>

namespace dalvira {

QString flatImportQuestion()
{
    return QStringLiteral(
        "Girmiş olduğunuz değerlere göre excelden aktarım yapılacaktır!\n\rAktarım işlemi "
        "kayıtlı dairelerden numaraları tutanlar sadece \n\raktarılan bilgilere göre "
        "güncellemesi yapılacak, olmayanlar ilave edilecektir.\n\rİşleme devam etmek "
        "istiyormusunuz?");
}

QString missingNumberColumnMessage()
{
    return QStringLiteral(
        "Aktarma için üye numarası girmeniz gerekmektedir. İşlem iptal edilecektir!");
}

QString invalidImportDateMessage(int sheetRow, const QString &cell)
{
    return QStringLiteral("%1. satırdaki \"%2\" geçerli bir tarih değil!\n\rHiçbir kayıt "
                          "aktarılmadı; tarihi düzeltip aktarımı tekrarlayın.")
        .arg(sheetRow)
        .arg(cell);
}

QString invalidImportNumberMessage(int sheetRow, const QString &cell)
{
    return QStringLiteral("%1. satırdaki \"%2\" geçerli bir daire numarası değil!\n\rHiçbir "
                          "kayıt aktarılmadı; numarayı düzeltip aktarımı tekrarlayın.")
        .arg(sheetRow)
        .arg(cell);
}

SplitName splitFullName(const QString &text)
{
    const QString name = text.trimmed();
    // Only the space character counts as a blank. "a b c d" splits into "a b" and "c d", and "a
    // b" (two adjacent blanks) cuts at the second blank, giving "a" and "b" after trimming.
    const qsizetype firstBlank = name.indexOf(QLatin1Char(' '));
    if (firstBlank < 0)
        return {QString(), name};
    const qsizetype secondBlank = name.indexOf(QLatin1Char(' '), firstBlank + 1);
    const qsizetype cut = secondBlank < 0 ? firstBlank : secondBlank;
    return {name.left(cut).trimmed(), name.mid(cut + 1).trimmed()};
}

QString importedPhoneText(const QString &cell)
{
    const double value = parseAmount(cell);
    // The negated test also rejects NaN, zero and negatives, so such cells give empty text.
    if (!(value >= 1.0))
        return {};
    // The cast drops any fraction. 5321234567 gives "(532) 123 45 67", while a shorter number
    // leaves its later groups short or empty.
    const QString digits = QString::number(qint64(value));
    return QLatin1Char('(') + digits.mid(0, 3) + QStringLiteral(") ") + digits.mid(3, 3) +
           QLatin1Char(' ') + digits.mid(6, 2) + QLatin1Char(' ') + digits.mid(8, 2);
}

std::optional<QDate> importedDate(const QString &cell)
{
    // Only the length is checked first. A 10-character text that isDateText rejects gives an
    // invalid QDate, which makes the caller abort.
    if (cell.size() != 10)
        return std::nullopt;
    if (!isDateText(cell))
        return QDate();
    // The text is read by position as day, month and year (characters 0-1, 3-4 and 6-9); the
    // separators at 2 and 5 are never read.
    return QDate(cell.mid(6, 4).toInt(), cell.mid(3, 2).toInt(), cell.left(2).toInt());
}

FlatImportRange flatImportRange(const SheetGrid &sheet, const FlatImportSettings &settings)
{
    FlatImportRange range;
    // With a first row of 0, a last row of 500 and a 120-row sheet, the range is 1 to 120; a last
    // row of 0 also gives 120.
    range.first = settings.firstRow > 0 ? settings.firstRow : 1;
    range.last =
        settings.lastRow > 0 ? std::min(settings.lastRow, sheet.rowCount()) : sheet.rowCount();
    return range;
}

namespace {

// What one sheet row writes into a flat.
class RowWriter
{
public:
    RowWriter(const SheetGrid &sheet, const FlatImportSettings &settings)
        : m_sheet(sheet), m_settings(settings)
    {
    }

    // A column beyond the sheet counts as not given.
    int column(int number) const { return number > m_sheet.columnCount() ? 0 : number; }

    // A column of 0, or one beyond the sheet, gives empty text, and any given cell is trimmed.
    QString cell(int row, int columnNumber) const
    {
        const int c = column(columnNumber);
        return c > 0 ? m_sheet.cell(row, c).trimmed() : QString();
    }

    // Lays one row's cells over flat, which may already hold a stored record, so an empty cell
    // keeps the stored value except for the name fields.
    void write(int row, FlatRecord &flat) const
    {
        const FlatImportSettings &s = m_settings;
        const auto text = [&](int columnNumber, const char *target) {
            const QString value = cell(row, columnNumber);
            if (!value.isEmpty())
                flat.set(QLatin1String(target), value);
        };
        const auto phone = [&](int columnNumber, const char *target) {
            const QString value = importedPhoneText(cell(row, columnNumber));
            if (!value.isEmpty())
                flat.set(QLatin1String(target), value);
        };
        const auto date = [&](int columnNumber, const char *target) {
            const QString value = cell(row, columnNumber);
            const std::optional<QDate> d = importedDate(value);
            if (!d)
                return;
            // Any 10-character cell that is not a calendar date stops the whole transfer instead
            // of skipping the field.
            if (!d->isValid())
                throw OperationError(invalidImportDateMessage(row, value));
            flat.set(QLatin1String(target), *d);
        };
        // A single criterion cell fills both bos_number1 and bos_number2, and values of 0 or below
        // leave the stored amounts alone.
        const auto amount = [&](int columnNumber, std::initializer_list<const char *> targets) {
            const double value = parseAmount(cell(row, columnNumber));
            if (value > 0)
                for (const char *target : targets)
                    flat.set(QLatin1String(target), value);
        };
        const auto identity = [&](int columnNumber, const char *target) {
            const double value = parseAmount(cell(row, columnNumber));
            // A numeric identity cell is stored as integer text with any fraction dropped, and
            // values below 1 are ignored.
            if (value >= 1.0)
                flat.set(QLatin1String(target), QString::number(qint64(value)));
        };

        // The owner's names are taken as they are whenever their column is given, so an empty
        // name cell leaves the row out below.
        if (s.nameInOneColumn) {
            if (column(s.ownerFirstColumn) > 0) {
                // A one-word cell becomes the surname with an empty first name, so such a row is
                // dropped later.
                const SplitName name = splitFullName(cell(row, s.ownerFirstColumn));
                flat.set(QStringLiteral("adi"), name.first);
                flat.set(QStringLiteral("soyadi"), name.last);
            }
        } else {
            if (column(s.ownerFirstColumn) > 0)
                flat.set(QStringLiteral("adi"), cell(row, s.ownerFirstColumn));
            if (column(s.ownerLastColumn) > 0)
                flat.set(QStringLiteral("soyadi"), cell(row, s.ownerLastColumn));
        }
        date(s.entryDateColumn, "giris_tarihi");
        text(s.outerDoorColumn, "dis_kapi_numarasi");
        text(s.blockColumn, "blok");
        text(s.flatColumn, "dairesi");
        phone(s.phoneColumn, "tel1");
        phone(s.mobileColumn, "ceptel");
        phone(s.residentPhoneColumn, "oturan_tel1");
        phone(s.residentMobileColumn, "oturan_cep1");
        // In one-column mode the resident's cell is split like the owner's; otherwise it is only
        // the first name.
        const QString resident = cell(row, s.residentFirstColumn);
        if (!resident.isEmpty()) {
            if (s.nameInOneColumn) {
                const SplitName name = splitFullName(resident);
                flat.set(QStringLiteral("oturan_adi"), name.first);
                flat.set(QStringLiteral("oturan_soyadi"), name.last);
            } else {
                flat.set(QStringLiteral("oturan_adi"), resident);
            }
        }
        // The separate resident surname column is read only when names are not in one column.
        if (!s.nameInOneColumn)
            text(s.residentLastColumn, "oturan_soyadi");
        date(s.residentEntryDateColumn, "oturan_giris_tarihi");
        amount(s.criterionColumn, {"bos_number1", "bos_number2"});
        amount(s.ownerFixedDuesColumn, {"bos_number3"});
        amount(s.residentFixedDuesColumn, {"bos_number4"});
        text(s.addressColumn, "aciklama1");
        identity(s.ownerIdentityColumn, "tc_kimlik");
        identity(s.residentIdentityColumn, "oturan_tc_kimlik");

        // The owner lives in the flat unless the row names a resident.
        copyWhenEmpty(flat, QStringLiteral("adi"), QStringLiteral("oturan_adi"));
        copyWhenEmpty(flat, QStringLiteral("soyadi"), QStringLiteral("oturan_soyadi"));
    }

private:
    static void copyWhenEmpty(FlatRecord &flat, const QString &from, const QString &to)
    {
        // The copy happens only when the owner value is not blank and the resident value is blank,
        // so a row naming no resident gets the owner's names as resident names.
        if (!flat.text(from).trimmed().isEmpty() && flat.text(to).trimmed().isEmpty())
            flat.set(to, flat.value(from));
    }

    const SheetGrid &m_sheet;
    const FlatImportSettings &m_settings;
};

} // namespace

Result importFlats(const QSqlDatabase &db, const SheetGrid &sheet,
                   const FlatImportSettings &settings, FlatImportOutcome &outcome,
                   BatchProgress *progress, bool dryRun)
{
    // The outcome is cleared at once and filled only at the end on success, so any failure or
    // cancel leaves it empty.
    outcome = {};
    const RowWriter writer(sheet, settings);
    // A number column of 0 or beyond the sheet fails here, before any transaction is opened.
    const int numberColumn = writer.column(settings.numberColumn);
    if (numberColumn <= 0)
        return Result::failure(missingNumberColumnMessage());

    const FlatImportRange range = flatImportRange(sheet, settings);
    FlatImportOutcome built;
    built.rangeRows = range.count();
    try {
        // The register is built on the same db inside this transaction, so its reads see this
        // import's earlier writes.
        Transaction transaction(db);
        FlatRegister flats(db);
        if (progress)
            progress->start(QStringLiteral("Aktarma yapılıyor..."),
                            QStringLiteral("Aktarılan kayıt :"), range.count(), true);
        for (int row = range.first; row <= range.last; ++row) {
            if (progress) {
                // The progress counts from 1 within the range, whatever the range's first sheet
                // row is.
                progress->step(row - range.first + 1);
                if (progress->cancelRequested())
                    throw OperationCancelled();
            }
            // Titles and empty lines between the flats have no number.
            const QString numberCell = writer.cell(row, numberColumn);
            // Rows whose number cell parses to no positive amount are skipped without a report.
            if (!(parseAmount(numberCell) > 0))
                continue;
            const double number = parseDigits(numberCell);
            // A number below 1, or one too large for an int, throws and stops the whole transfer.
            if (!(number >= 1) || number > std::numeric_limits<int>::max())
                throw OperationError(invalidImportNumberMessage(row, numberCell));

            FlatRecord flat;
            // value() on a failed read throws OperationError, which the handler below catches like
            // any other failure.
            const qint64 hid = flats.findByNumber(int(number)).value();
            if (hid > 0) {
                const std::optional<FlatRecord> stored = flats.load(hid).value();
                if (stored)
                    flat = *stored;
            }
            // Only a new flat needs its number set; a loaded flat already holds it.
            if (flat.hid == 0)
                flat.set(QStringLiteral("sicil_kodu"), int(number));
            writer.write(row, flat);
            // A row still lacking an owner first name or surname after the mapping and copying is
            // recorded and left out, not saved.
            if (flat.text(QStringLiteral("adi")).trimmed().isEmpty() ||
                flat.text(QStringLiteral("soyadi")).trimmed().isEmpty()) {
                built.droppedRows.append(row);
                continue;
            }
            // This is recorded before save, because save gives a new flat its hid.
            const bool added = flat.hid == 0;
            const Result saved = flats.save(flat);
            // A refused save, such as a duplicate number, becomes a throw, so the whole transfer
            // stops rather than skipping the row.
            if (!saved)
                throw OperationError(saved.message());
            // The flat is recorded after save, so it holds the values with the before-store rules
            // applied and its new hid.
            built.flats.append({row, added, flat});
        }
        if (!dryRun)
            transaction.commit();
    } catch (const OperationCancelled &) {
        if (progress)
            progress->finish(QString());
        return Result::cancelled();
    } catch (const OperationError &error) {
        if (progress)
            progress->finish(QString());
        return Result::failure(error.message());
    }
    if (progress)
        progress->finish(QStringLiteral("Aktarma bitti."));
    outcome = std::move(built);
    return Result::success();
}

} // namespace dalvira
