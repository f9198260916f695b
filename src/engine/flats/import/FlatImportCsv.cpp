/*
 * Builds a CSV report of an import outcome. It writes a caption line, one line per imported flat
 * with its sheet row, what was done and the kColumns fields, then a total line. kColumns fixes
 * both the caption order and the record keys read, and cellText formats each value according to
 * its Kind.
 */
#include "flats/import/FlatImportCsv.h"

#include "common/Formats.h"
#include "spreadsheet/CsvText.h"

namespace dalvira {

namespace {

enum class Kind { Text, Date, Amount };

struct CsvColumn
{
    const char16_t *caption;
    const char *column;
    Kind kind;
};

// The order of the entries is the column order of the report; each entry pairs a caption with a
// record key and a formatting kind.
constexpr CsvColumn kColumns[] = {
    {u"Numarası", "sicil_kodu", Kind::Text},
    {u"Adı (Sahibi)", "adi", Kind::Text},
    {u"Soyadı (Sahibi)", "soyadi", Kind::Text},
    {u"Kayıt Tar.", "giris_tarihi", Kind::Date},
    {u"Dış Kapı", "dis_kapi_numarasi", Kind::Text},
    {u"Blok", "blok", Kind::Text},
    {u"Dairesi", "dairesi", Kind::Text},
    {u"Tel", "tel1", Kind::Text},
    {u"CepTel", "ceptel", Kind::Text},
    {u"Tel (Oturan)", "oturan_tel1", Kind::Text},
    {u"CepTel (Otur.)", "oturan_cep1", Kind::Text},
    {u"Adı (Oturan)", "oturan_adi", Kind::Text},
    {u"Soyadı (Oturan)", "oturan_soyadi", Kind::Text},
    {u"GelişTarihi (Oturan)", "oturan_giris_tarihi", Kind::Date},
    {u"Kriter (Sahibi)", "bos_number1", Kind::Amount},
    {u"Kriter (Oturan)", "bos_number2", Kind::Amount},
    {u"Aidat (Sahibi)", "bos_number3", Kind::Amount},
    {u"Sabit Aidat (Otur.)", "bos_number4", Kind::Amount},
    {u"Adresi", "aciklama1", Kind::Text},
    {u"TC Sah.", "tc_kimlik", Kind::Text},
    {u"TC Otu.", "oturan_tc_kimlik", Kind::Text},
};

QString cellText(const FlatRecord &flat, const CsvColumn &column)
{
    const QVariant value = flat.value(QLatin1String(column.column));
    // Null or empty values give an empty field before any formatting by kind.
    if (value.isNull() || value.toString().isEmpty())
        return {};
    switch (column.kind) {
    case Kind::Date: {
        // Stored dates come back as ISO text, new ones are still dates.
        const QDate date = value.typeId() == QMetaType::QDate
                               ? value.toDate()
                               : QDate::fromString(value.toString().left(10), Qt::ISODate);
        return date.isValid() ? formatDate(date) : value.toString();
    }
    case Kind::Amount:
        // Amounts go through formatAmount, so they appear in the report's number format rather
        // than as raw doubles.
        return formatAmount(value.toDouble());
    case Kind::Text:
        break;
    }
    return value.toString();
}

} // namespace

QString flatImportCsv(const FlatImportOutcome &outcome, bool dryRun)
{
    QStringList captions{QStringLiteral("Satır"), QStringLiteral("İşlem")};
    for (const CsvColumn &column : kColumns)
        captions << QString::fromUtf16(column.caption);
    QString text = csvLine(captions);
    for (const ImportedFlat &imported : outcome.flats) {
        QStringList fields{QString::number(imported.sheetRow)};
        // A dry run reports what would happen, and a real run reports what was done; the flat's
        // added flag picks between added and updated wording.
        if (dryRun)
            fields << (imported.added ? QStringLiteral("Eklenecek")
                                      : QStringLiteral("Güncellenecek"));
        else
            fields << (imported.added ? QStringLiteral("Eklendi") : QStringLiteral("Güncellendi"));
        for (const CsvColumn &column : kColumns)
            fields << cellText(imported.flat, column);
        text += csvLine(fields);
    }
    // The closing line has only two fields, a caption and the number of flats listed above it.
    text += csvLine({dryRun ? QStringLiteral("Aktarılacak daire sayısı")
                            : QStringLiteral("Aktarılan daire sayısı"),
                     QString::number(outcome.flats.size())});
    return text;
}

QString droppedFlatRowText(int sheetRow)
{
    return QStringLiteral("%1. satır aktarılmadı: daire sahibinin adı veya soyadı yok.")
        .arg(sheetRow);
}

} // namespace dalvira
