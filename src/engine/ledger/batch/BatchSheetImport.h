#pragma once

#include "bank/BankListImport.h"
#include "common/Result.h"
#include "ledger/batch/BatchSheet.h"
#include "spreadsheet/SheetReader.h"

#include <QDate>
#include <QList>
#include <QString>

namespace dalvira {

class BatchProgress;

// How a debit/credit sheet is read into the batch sheet: the sheet columns of its fields
// (1-based; 0 for a field the sheet does not have), the rows to take, and how each row finds its
// flat and holder. Not kept between runs.
struct SheetImportSettings
{
    int numberColumn = 0;          // "Numarası"
    int nameColumn = 0;            // "Adı": the first name, or the whole name
    int surnameColumn = 0;         // "Soyadı"
    int dateColumn = 0;            // "Tarih"
    int debitColumn = 0;           // "Borç": the debit, or the signed amount
    int creditColumn = 0;          // "Alacak"
    int descriptionColumn = 0;     // "Açıklama"
    int firstRow = 0;              // "Başlama Satırı"; 0 means the first row
    int lastRow = 0;               // "Bitiş Satırı"
    bool nameInOneColumn = true;   // "Adı/Soyadı Tek Sütunda"
    bool amountInOneColumn = true; // "Borç/Alacak Tek Sütunda": positive debit, negative credit

    // "Üye Sicilden Sorgulanacak".
    enum class Mode {
        Description = 0,          // "Açıklamadan Ara Bul Aktar"
        Name = 1,                 // "Adı ve Soyadından Aktar"
        Number = 2,               // "Üye Numarasından Aktar": the sheet's name stays
        NumberOwner = 3,          // "Üye Numarasından (Sahibi) Aktar"
        NumberResident = 4,       // "Üye Numarasından (Oturan) Aktar"
        NumberFormerOwner = 5,    // "Üye Numarasından (Eski Sahibi) Aktar"
        NumberFormerResident = 6, // "Üye Numarasından (Eski Oturan) Aktar"
    };
    Mode mode = Mode::Description;
};

// The caption of a mode, as the option group shows it.
QString sheetImportModeCaption(SheetImportSettings::Mode mode);

// The message shown when the column a mode needs is not given; empty when it is.
// columnCount: the sheet view's columns; a column beyond them counts as not given.
QString sheetImportMissingColumn(const SheetImportSettings &settings, int columnCount);

// How many lines the batch sheet gets for the settings' rows: one per row of the range and a
// spare one, whatever the sheet holds.
int sheetImportLineCount(const SheetImportSettings &settings);

// "Daire Kayıtlarına Aktar": the batch sheet's lines from the rows of sheet, one line per row
// that has an amount, in order from the first line, padded with empty lines to
// sheetImportLineCount. Each line's flat and holder are found by the settings' mode among
// flats (the register in its order). Fails with the message of a missing column. progress,
// when given, is told of every row.
ResultOf<QList<SheetLine>> buildSheetImport(const SheetGrid &sheet,
                                            const SheetImportSettings &settings,
                                            const QList<BankFlat> &flats,
                                            BatchProgress *progress = nullptr);

// What the batch sheet becomes: the imported lines on an emptied sheet dated today, keeping the
// sheet's type, currency and interest box.
SheetFill sheetImportFill(const QList<SheetLine> &lines, const BatchSheet &current,
                          const QDate &today);

} // namespace dalvira
