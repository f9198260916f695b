#pragma once

#include "bank/BankListStore.h"
#include "bank/review/BankReviewGrid.h"
#include "common/SiteBound.h"

#include <QHash>
#include <QWidget>
#include <functional>
#include <optional>

class QAction;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;
class QTableWidget;

namespace dalvira {

class AppContext;
class BankReviewDelegate;
class BankReviewModel;
class DateEdit;
struct FlatPick;

// The list screen "bankaaktarliste": an imported bank list checked, completed and posted to
// the flats' ledgers and the operating book, and the lists saved before, brought back,
// posted again or deleted. The rules are BankReviewGrid's and BankListStore's; this draws
// and asks.
class BankListWindow : public QWidget, public SiteBound
{
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("bankaaktarliste");
    static inline const QString kTitle =
        QStringLiteral("Tolvek Dalvira Programı Excelden Aktarılacak Liste");
    // The caller tag of the flat picker.
    static inline const QString kPickTag = QStringLiteral("BankaAktarYeni");
    static inline const QString kBookRecords = QStringLiteral("Gelir/Gider Kaydı Yap");
    static inline const QString kNoBookRecords = QStringLiteral("Gelir/Gider Kaydı Yapma");

    explicit BankListWindow(AppContext &app, QWidget *parent = nullptr);
    ~BankListWindow() override;

    // From the main menu: the type lists refilled, the saved lists read, the cursor on the
    // first row's "Kayıt No".
    void open();
    // "Aktarma Tablosu Oluştur" of the import screen: the screen emptied, then the import's
    // lines shown.
    void emptyForImport();
    void showImport(const QList<BankReviewRow> &rows);

    // The commands.
    bool post();          // "Kayıtlara Aktar"
    bool newList();       // "Yeni Boş Tablo"
    bool applyType();     // "İşlem Türü Aktar"
    bool loadPosted();    // "AKTARILMIŞ LİSTEYİ EKRANA GETİR"
    bool loadRemainder(); // "AKTARILMAMIŞ LİSTEYİ EKRANA GETİR"
    bool deleteList();    // "SEÇİLİ AKTARIMI SİL"
    bool deleteRow();     // "Satır Sil"
    void insertRow();     // "Üste Satır Ekle"
    bool clearMember();   // "Üye Giriş Bilgisi Sil"
    void copyFromAbove(BankReviewGrid::Copy what);
    void pickFlat(); // double click
    bool refreshSavedLists();

    // "Excel'den Veri Al": opens the import screen (set by registerBankScreens).
    std::function<void()> openImport;
    // Before posting, the user sees what will be written. Returns nullopt when the user
    // stops, else whether the lines marked as likely duplicates are posted too. The screen
    // shows BankPostingSummaryDialog; tests answer here instead.
    std::function<std::optional<bool>(const BankPostingSummary &, const QList<BankListLine> &)>
        confirmPosting;

    // Moves the cursor as the user would; the row check runs.
    void setCurrentCell(int row, int column);
    int currentRow() const;
    int currentColumn() const;

    BankReviewGrid &grid() { return m_grid; }
    BankListHeader header() const;
    const QList<BankSavedList> &savedLists() const { return m_saved; }
    void selectSavedList(int index);

    // Fields and lists, for the tests.
    QTableView *reviewView() const { return m_view; }
    QTableWidget *savedView() const { return m_savedView; }
    DateEdit *dateField() const { return m_date; }
    QLineEdit *listField() const { return m_list; }
    QLineEdit *descriptionField() const { return m_description; }
    QComboBox *currencyList() const { return m_currency; }
    QLineEdit *rateField() const { return m_rate; }
    QComboBox *methodList() const { return m_method; }
    QComboBox *bookChoice() const { return m_book; }
    QComboBox *typeList() const { return m_type; }
    QPushButton *button(const QString &caption) const { return m_buttons.value(caption); }
    QAction *action(const QString &caption) const { return m_actions.value(caption); }
    bool remainderOnScreen() const { return m_remainder; }

    static QString newListQuestion();
    static QString dropUnsavedQuestion();

    bool settlePendingEdit() override;
    void dropSiteState() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    void buildActions();
    void refreshGrid();
    void applyWidths();
    void commitEditor();
    void emptyScreen();
    void showHeader(const BankListHeader &header);
    void showLoaded(const BankLoadedList &loaded);
    bool loadSelected(bool remainder);
    bool reload(qint64 list, bool remainder);
    void cellChanged(int previousRow, int row, int column);
    void moveOnEnter();
    void takeFlat(const FlatPick &pick);
    std::optional<BankSavedList> selectedSavedList();
    int listYear() const;
    void warn(const QString &message);

    AppContext &m_app;
    BankReviewGrid m_grid;
    BankListStore m_store;
    BankReviewModel *m_model = nullptr;
    BankReviewDelegate *m_delegate = nullptr;
    QTableView *m_view = nullptr;
    QTableWidget *m_savedView = nullptr;
    DateEdit *m_date = nullptr;
    QLineEdit *m_list = nullptr;
    QLineEdit *m_description = nullptr;
    QComboBox *m_currency = nullptr;
    QLineEdit *m_rate = nullptr;
    QComboBox *m_method = nullptr;
    QComboBox *m_book = nullptr;
    QComboBox *m_type = nullptr;
    QHash<QString, QPushButton *> m_buttons;
    QHash<QString, QAction *> m_actions;
    QList<BankSavedList> m_saved;
    bool m_remainder = false;
    bool m_dirty = false;
    bool m_inCheck = false;
    bool m_pickRegistered = false;
    bool m_widthsSet = false;
};

} // namespace dalvira
