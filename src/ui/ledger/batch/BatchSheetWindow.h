#pragma once

#include "common/Result.h"
#include "common/SiteBound.h"
#include "ledger/batch/BatchSheet.h"

#include <QHash>
#include <QWidget>
#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace dalvira {

class AppContext;
class BatchSheetDelegate;
class BatchSheetModel;
class DateEdit;
class Report;
class SavedSheetList;
struct FlatPick;

// "borcalacak": a sheet of debit and credit lines for many flats, of one type and currency,
// saved at once as one batch, with the list of the sheets saved before. The rules are the
// engine's (BatchSheet, SheetRowCheck, BatchSheetStore); this draws and asks.
class BatchSheetWindow : public QWidget, public SiteBound
{
    Q_OBJECT
public:
    static inline const QString kScreenName = QStringLiteral("borcalacak");
    // The flat picker's caller tag of this screen.
    static inline const QString kPickerTag = QStringLiteral("BorcAlacak");
    static constexpr int kInitialLines = 20;

    explicit BatchSheetWindow(AppContext &app, QWidget *parent = nullptr);
    ~BatchSheetWindow() override;

    // From the main menu: the types refilled, the saved sheets reread, the cursor on the flat
    // number of the first line and the focus on the type list.
    void open();
    // Replaces the sheet on the screen by a filled one (unsaved) and shows it.
    // Lines typed and not saved yet go only with the user's word; false when kept.
    bool openFilled(const SheetFill &fill);

    // The commands.
    bool save();              // "KAYDET"
    bool newSheet();          // "YENİ GİRİŞ"
    bool recalculate();       // "YENİDEN HESAPLA"
    bool exportSheet();       // "EXCEL'E AKTAR"
    bool printSelected();     // "YAZDIR"
    bool loadSelected();      // "GİRİŞİ GÜNCELLE"
    bool deleteSelected();    // "TÜMÜNÜ SİL"
    bool deleteCurrentLine(); // "Satır Sil"
    void copyFromAbove(SheetCopy what);
    void pickFlat(); // double click on the member columns
    void takeFlat(const FlatPick &pick);

    const BatchSheet &sheet() const { return m_sheet; }
    bool hasUnsavedLines() const { return m_dirty; }
    int currentRow() const;
    int currentColumn() const;
    // Moves the cursor as the user would; the row check runs on the cell left.
    void setCurrentCell(int row, int column);
    // Selects a saved sheet in the list by its number; false when it is not listed.
    bool selectSaved(qint64 id);

    // Fields and lists, for the tests and the callers.
    QTableView *grid() const { return m_view; }
    BatchSheetModel *model() const { return m_model; }
    QTableView *savedView() const { return m_savedView; }
    SavedSheetList *savedList() const { return m_saved; }
    QLineEdit *numberField() const { return m_number; }
    DateEdit *dateField() const { return m_date; }
    QLineEdit *descriptionField() const { return m_description; }
    QComboBox *currencyBox() const { return m_currency; }
    QComboBox *typeBox() const { return m_type; }
    QCheckBox *interestBox() const { return m_interest; }
    QLineEdit *debitTotalField() const { return m_debitTotal; }
    QLineEdit *creditTotalField() const { return m_creditTotal; }
    QLineEdit *balanceField() const { return m_balance; }
    QPushButton *button(const QString &caption) const;
    QAction *action(const QString &caption) const;

    // What "YAZDIR" and "EXCEL'E AKTAR" hand their printout and file to (the preview and the
    // spreadsheet program); tests look at them instead.
    std::function<void(const Report &report)> showReport;
    std::function<Result(const QString &path)> openExportFile;
    // Test seam: called after each movement a save writes (see BatchSheetStore).
    void setAfterLineWritten(std::function<void(int)> hook) { m_afterLine = std::move(hook); }

    bool settlePendingEdit() override;
    void dropSiteState() override;

    static QString saveQuestion();
    static QString newSheetQuestion();
    static QString deleteSheetQuestion();
    static QString deleteLineQuestion(int number);
    static QString noSelectionMessage();
    static QString dropUnsavedQuestion();
    static QString missingSpreadsheetMessage();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    void buildActions();
    void showSheet();
    void readHeader();
    void refreshTotals();
    void reloadSaved();
    void emptySheet();
    void applyWidths();
    void cellLeft(int row, int column);
    void moveOnEnter();
    void commitEditor();
    QString amountTyped(int row, int column, const QString &typed);
    void selectEntry(QComboBox *box, const QString &text);
    const struct SavedSheet *selectedSaved();
    bool keepTypedLines();

    AppContext &m_app;
    BatchSheet m_sheet;
    BatchSheetModel *m_model = nullptr;
    BatchSheetDelegate *m_delegate = nullptr;
    QTableView *m_view = nullptr;
    SavedSheetList *m_saved = nullptr;
    QTableView *m_savedView = nullptr;
    QLineEdit *m_number = nullptr;
    DateEdit *m_date = nullptr;
    QLineEdit *m_description = nullptr;
    QComboBox *m_currency = nullptr;
    QComboBox *m_type = nullptr;
    QCheckBox *m_interest = nullptr;
    QLineEdit *m_debitTotal = nullptr;
    QLineEdit *m_creditTotal = nullptr;
    QLineEdit *m_balance = nullptr;
    QHash<QString, QPushButton *> m_buttons;
    QHash<QString, QAction *> m_actions;
    std::function<void(int)> m_afterLine;
    bool m_dirty = false;
    bool m_inCheck = false;
};

} // namespace dalvira
