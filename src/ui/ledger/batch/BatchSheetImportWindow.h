#pragma once

#include "common/SiteBound.h"
#include "ledger/batch/BatchSheetImport.h"

#include <QHash>
#include <QWidget>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace dalvira {

class AppContext;
class SheetViewModel;

// "BAAktar": fills the batch debit/credit sheet from a spreadsheet. The user reads a file into
// the sheet view, says which columns and rows hold what and how the flats are found, and sends
// the rows to the batch sheet, where they are checked and saved. Writes nothing itself; the
// rules are the engine's (BatchSheetImport).
class BatchSheetImportWindow : public QWidget, public SiteBound
{
    Q_OBJECT
public:
    static inline const QString kScreenName = QStringLiteral("BAAktar");
    static constexpr int kMaxRows = 30000;

    explicit BatchSheetImportWindow(AppContext &app, QWidget *parent = nullptr);
    ~BatchSheetImportWindow() override;

    void open();

    // "Excel'den Veri Al": asks for a file (chooseFile) and reads it.
    bool chooseAndRead();
    // Reads the file into the sheet view; false with the message shown when it cannot be read.
    bool readFile(const QString &path);
    // "Daire Kayıtlarına Aktar".
    bool transfer();

    // The settings as the fields give them.
    SheetImportSettings settings() const;

    // The file dialog of "Excel'den Veri Al"; tests give the file instead. Empty: cancelled.
    std::function<QString()> chooseFile;

    // Fields, for the tests: by the caption beside them ("Numarası", ..., "Bitiş Satırı").
    QLineEdit *field(const QString &caption) const { return m_fields.value(caption); }
    QCheckBox *nameInOneColumnBox() const { return m_nameInOne; }
    QCheckBox *amountInOneColumnBox() const { return m_amountInOne; }
    QRadioButton *modeButton(SheetImportSettings::Mode mode) const;
    QPushButton *button(const QString &caption) const { return m_buttons.value(caption); }
    QTableView *sheetView() const { return m_view; }
    SheetViewModel *sheetModel() const { return m_model; }

    void dropSiteState() override;

    static QString truncatedMessage();

private:
    void buildLayout();
    int fieldNumber(const QString &caption) const;

    AppContext &m_app;
    SheetViewModel *m_model = nullptr;
    QTableView *m_view = nullptr;
    QHash<QString, QLineEdit *> m_fields;
    QCheckBox *m_nameInOne = nullptr;
    QCheckBox *m_amountInOne = nullptr;
    QButtonGroup *m_modes = nullptr;
    QHash<QString, QPushButton *> m_buttons;
};

} // namespace dalvira
