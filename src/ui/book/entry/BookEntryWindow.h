#pragma once

#include "book/TwoDatePeriod.h"
#include "book/entry/BookEntry.h"
#include "common/SiteBound.h"

#include <QDate>
#include <QHash>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTableWidget;

namespace dalvira {

class AppContext;
class BookGridDelegate;
class BookGridModel;
class DateEdit;
struct FlatPick;

// The income and expense entry screens "isletmeGelirF" and "isletmeGiderF": one receipt of
// book lines typed in a grid, stored, reloaded by receipt or period, totalled with the
// brought-forward amount and printed. The rules are BookEntry's; this draws and asks.
class BookEntryWindow : public QWidget, public SiteBound
{
    Q_OBJECT
public:
    static inline const QString kIncomeName = QStringLiteral("isletmeGelirF");
    static inline const QString kExpenseName = QStringLiteral("isletmeGiderF");
    // The caller tag of the pickers this screen opens.
    static inline const QString kIncomePickTag = QStringLiteral("isletmeGelir");
    static inline const QString kExpensePickTag = QStringLiteral("isletmeGider");

    BookEntryWindow(AppContext &app, BookSide side, QWidget *parent = nullptr);
    ~BookEntryWindow() override;

    BookSide side() const { return m_side; }
    BookEntry &entry() { return m_entry; }

    // From the main menu: an empty new receipt (unless unsaved lines are kept), maximised.
    void openNew();
    // A stored receipt (the receipt lists, the detail reports), maximised.
    bool openReceipt(qint64 receipt);

    // The commands.
    bool save();            // "KAYDET"
    bool resetReceipt();    // "SIFIRLA"
    void showReceiptList(); // "KAYITLI FİŞLER"
    void openTwoDates();    // "İKİ TARİH ARASI"
    Result loadPeriod(const TwoDatePeriod &period);
    bool print();            // "YAZDIR"
    bool deleteCurrentRow(); // "Satır Sil"
    void copyFromAbove(BookGrid::Copy what);
    void putReceiptDate();        // F3
    void putNextDocumentNumber(); // F9
    bool showMemberBalances();    // F11 "Üyenin Borcuna Bak"
    bool showMemberStatement();   // F12 "Üyenin Cari Hareketine Bak"
    void pickFlat();              // Ctrl+F (income)
    void pickType();              // Ctrl+G (expense)
    void pickStock();             // Ctrl+S (expense)
    // "Firma Cari Seç" (Ctrl+C, income), "Firma Seç" (Ctrl+F, expense) and a double click on
    // the supplier columns: the supplier cards as a picker under pickTag(), searching for the
    // line's supplier when it has one.
    void pickSupplier();
    // A pick of the supplier cards for row.
    void takeSupplier(int row, const SupplierChoice &supplier);
    // The caller tag this screen's pickers run under: "isletmeGelir" or "isletmeGider".
    const QString &pickTag() const;

    // "Tahsilat Makbuzu" / "Tediye Makbuzu" (F10): the receipt or voucher of the current line's
    // document, on the chosen paper. False when refused (the message is shown) or when there is
    // nothing to print.
    bool printReceipt();

    // The grid row of the current cell (2 and up for data rows), -1 when none.
    int currentRow() const;
    int currentColumn() const;
    // Moves the cursor as the user would; the cell check runs.
    void setCurrentCell(int row, int column);
    bool hasUnsavedLines() const { return m_dirty; }

    // Fields and lists, for the tests and the callers.
    QTableView *grid() const { return m_view; }
    BookGridModel *model() const { return m_model; }
    QLineEdit *receiptField() const { return m_receipt; }
    DateEdit *receiptDateField() const { return m_receiptDate; }
    DateEdit *startField() const { return m_start; }
    QCheckBox *yearlyBox() const { return m_yearly; }
    QCheckBox *noSupplierBox() const { return m_noSupplier; } // income only
    QCheckBox *stockBox() const { return m_withStock; }       // expense only
    QComboBox *printChoice() const { return m_printChoice; }
    QComboBox *paperChoice() const { return m_paperChoice; } // income only
    QLabel *heading() const { return m_heading; }
    QLineEdit *receiptTotalField() const { return m_receiptTotal; }
    QLineEdit *broughtForwardField() const { return m_broughtForward; }
    QLineEdit *generalTotalField() const { return m_generalTotal; }
    QTableWidget *balancePanel() const { return m_balances; }
    // The entries the type column's list offers.
    QStringList typeChoices() const;
    QPushButton *button(const QString &caption) const;
    QAction *action(const QString &caption) const;

    // What "YAZDIR" hands its printout or export to (the preview and the spreadsheet
    // program); tests look at them instead.
    std::function<void(const class Report &report)> showReport;
    std::function<Result(const QString &path)> openExportFile;

    bool settlePendingEdit() override;
    void dropSiteState() override;

    static QString dropUnsavedQuestion();
    static QString memberNeededMessage();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    void buildActions();
    void registerPickers();
    void refreshLists();
    void refreshGrid();
    void refreshTotals();
    void recomputeBroughtForward();
    void applyWidths();
    void cellChanged(int previousRow, int row, int column);
    void moveOnEnter();
    void takeFlat(const FlatPick &pick);
    void commitEditor();
    bool reloadForPrint();
    void restoreBalanceDate();
    void setHeading(bool receipt);
    bool memberRow(int row);
    void show(const QString &message);
    int yearOfReceipt() const;

    AppContext &m_app;
    BookSide m_side;
    BookEntry m_entry;
    QLabel *m_heading = nullptr;
    QTableView *m_view = nullptr;
    BookGridModel *m_model = nullptr;
    BookGridDelegate *m_delegate = nullptr;
    QLineEdit *m_receipt = nullptr;
    DateEdit *m_receiptDate = nullptr;
    DateEdit *m_start = nullptr;
    QCheckBox *m_yearly = nullptr;
    QCheckBox *m_noSupplier = nullptr;
    QCheckBox *m_withStock = nullptr;
    QComboBox *m_printChoice = nullptr;
    QComboBox *m_paperChoice = nullptr;
    QLineEdit *m_receiptTotal = nullptr;
    QLineEdit *m_broughtForward = nullptr;
    QLineEdit *m_generalTotal = nullptr;
    QTableWidget *m_balances = nullptr;
    QHash<QString, QPushButton *> m_buttons;
    QHash<QString, QAction *> m_actions;
    std::optional<QDate> m_savedBalanceDate;
    bool m_dirty = false;
    bool m_supplierPickRegistered = false;
    bool m_pickersRegistered = false;
    bool m_inCheck = false;
    int m_lastRow = -1;
};

} // namespace dalvira
