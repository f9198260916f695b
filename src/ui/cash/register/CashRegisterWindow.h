#pragma once

#include "book/reports/ReportOutputs.h"
#include "cash/CashScreenLinks.h"
#include "cash/register/CashDay.h"
#include "common/SiteBound.h"

#include <QDate>
#include <QStringList>
#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSplitter;
class QTableWidget;

namespace dalvira {

class AppContext;
class CashBalancePanel;
class DateEdit;

// The daily cash register "kasaRF": the days with cash movements, a calendar of the year, the
// movements of the selected day and its balances, under a currency and a payment-method
// filter. Movements are added, changed and given documents through the screens the hooks
// open; deleting one takes its linked ledger movement and book line with it.
class CashRegisterWindow : public QWidget, public SiteBound
{
    Q_OBJECT
public:
    static inline const QString kScreenName = QStringLiteral("kasaRF");
    static inline const QString kHelpTopic = QStringLiteral("ykasa");
    // Tags of the two-date dialog that the register hands on.
    static inline const QString kTwoDateTableTag = QStringLiteral("ikitarihtablo");
    static inline const QString kPeriodTag = QStringLiteral("ikitariharasi");
    static inline const QString kPeriodDetailTag = QStringLiteral("ikitariharasidetay");
    static inline const QString kTypeTag = QStringLiteral("islemturu");
    static inline const QString kDayTotalsTag = QStringLiteral("guntoplamlari");

    explicit CashRegisterWindow(AppContext &app, QWidget *parent = nullptr);

    // "YENİ" (nid 0, the selected day and the filters' texts), "DEĞİŞTİR" and a double click
    // (the movement's nid).
    std::function<void(const CashEntryOpening &)> openEntry;
    std::function<void(qint64 nid)> openDocuments; // "BELGE EKLE"
    std::function<void(qint64 nid)> printReceipt;  // "Tahsilat/Tediye Mkb."
    std::function<void()> openTypeReport;          // "İşlem Türü Raporu"

    // The main menu's "Kasa İşlemleri": loads the days and shows the screen maximised.
    void openFromMenu();
    // After a save in the entry screen: the days again, that date selected, all recomputed.
    void movementSaved(const QDate &date);
    // "BİLGİLERİ GÜNCELLE": the day list rebuilt (the selected day kept while it is listed)
    // and everything recomputed.
    void refreshAll();
    // Positions the day list on day and the movement list on nid; false when either is not
    // listed under the filters.
    bool showMovement(const QDate &day, qint64 nid);

    void newMovement();          // "YENİ", "Para Giriş Çıkışı Yap" (Insert)
    void changeMovement();       // "DEĞİŞTİR", "Kaydı Düzelt" (Shift+Insert)
    bool deleteMovement();       // "SİL", "Kaydı Sil" (Delete)
    void showDocuments();        // "BELGE EKLE", "Evraklarına Bak/Ekle"
    void printMovementReceipt(); // "Tahsilat/Tediye Mkb."
    bool goToDate();             // "GİT"
    void print();                // "YAZDIR": the entry chosen in "Raporlama Seçenekleri"
    bool exportDay();            // "Excel"
    void hideUpperList();        // "Üst Listeyi Gizle"
    void hideLowerList();        // "Alt Listeyi Gizle"
    void showBothLists();        // "Tüm Listeyi Göster"

    // The entries of "Raporlama Seçenekleri", in order.
    static QStringList reportChoices();
    void runReportChoice(int index);

    const CashDay &shownDay() const { return m_day; }
    QDate selectedDay() const;
    qint64 currentMovement() const; // 0 when no movement is selected
    QString figureText(CashFigure figure) const;
    QString movementTitle() const;

    QListWidget *dayList() const { return m_days; }
    QListWidget *calendarList() const { return m_calendar; }
    QTableWidget *movementGrid() const { return m_movements; }
    QTableWidget *accountGrid() const;
    QComboBox *currencyFilter() const { return m_currency; }
    QComboBox *methodFilter() const { return m_method; }
    QComboBox *reportList() const { return m_reports; }
    DateEdit *dateField() const { return m_date; }
    QWidget *upperList() const;
    QWidget *lowerList() const;
    QPushButton *button(const QString &caption) const;
    ReportOutputs &outputs() { return m_outputs; }

    void dropSiteState() override;

private:
    CashRegisterFilter filter() const;
    void buildCommands(QWidget *commands);
    void buildContextMenus();
    // Fills the day list and selects select (or, when it is not listed, the row it would take).
    bool loadDays(const QDate &select);
    void daySelected();
    void showSelectedDay();
    void fillMovements();
    void fillCalendar(int year);
    void moveCalendarTo(const QDate &day);
    void calendarActivated();
    void filterChanged();

    AppContext &m_app;
    ReportOutputs m_outputs;
    bool m_loaded = false; // the day list was read from the open site
    bool m_columnsFitted = false;
    CashDay m_day;
    QComboBox *m_currency;
    QComboBox *m_method;
    DateEdit *m_date;
    QListWidget *m_days;
    QListWidget *m_calendar;
    int m_calendarYear = 0;
    QSplitter *m_lists;
    QLabel *m_title;
    QTableWidget *m_movements;
    CashBalancePanel *m_balances;
    QComboBox *m_reports;
};

} // namespace dalvira
