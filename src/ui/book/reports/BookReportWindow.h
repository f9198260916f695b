#pragma once

#include "book/reports/BookDetail.h"
#include "book/reports/BookSummary.h"
#include "book/reports/ReportOutputs.h"
#include "common/SiteBound.h"

#include <QWidget>
#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace dalvira {

class AppContext;
class BookDetailWindow;
class DateEdit;
class MethodMovementsWindow;

// "Raporlama" (raporF): the operating book's income and expense of a period by type and by
// payment method, the amounts carried from before it and the results, with the detail lists,
// the "Hareket Raporu" of a method and the printouts of "Yazdırma Seçenekleri".
class BookReportWindow : public QWidget, public SiteBound
{
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("raporF");
    static inline const QString kHelpTopic = QStringLiteral("ygelirgiderrapor");

    // The entries of "Yazdırma Seçenekleri", in order.
    static QStringList printChoices();

    explicit BookReportWindow(AppContext &app, QWidget *parent = nullptr);

    // Sets the yearly carry boxes of the income and expense entry screens ("Devirler Yıllık",
    // "Devir Yıllık") when the report is prepared.
    std::function<void(bool yearly)> setEntryYearly;

    void setPeriod(const QDate &first, const QDate &last);
    BookSummarySettings settings() const;

    // "Raporu Hazırla": false after the message when the period is refused or the book could
    // not be read.
    bool prepare();
    // The main menu's "Gelir ve Gider Raporu": 1 January of this year to today, prepared.
    void openFromMenu();

    // The detail of the current summary line ("Detay Göster", "Gelir Detay", "Gider Detay",
    // a double click on a line).
    bool showTypeDetail(BookSide side);
    // "Detay Yazdır": the current line's detail list printed without opening it.
    void printTypeDetail(BookSide side);
    // "Tahsilat Detay" / "Ödeme Detay": the current column of the payment-method table.
    bool showMethodDetail(BookSide side);
    // "Hareket Raporu": the current column's method (the first when none is current).
    bool showMovements();
    // "Yazdır": the output of the print choice.
    void print();

    const BookSummary &summary() const { return m_summary; }
    bool prepared() const { return m_prepared; }
    QTableWidget *summaryGrid(BookSide side) const;
    QTableWidget *methodGrid() const { return m_methods; }
    DateEdit *firstField() const { return m_first; }
    DateEdit *lastField() const { return m_last; }
    QCheckBox *check(const QString &caption) const;
    QComboBox *printChoice() const { return m_printChoice; }
    QLineEdit *resultField(const QString &caption) const;
    QPushButton *button(const QString &caption) const;
    QAction *popupAction(QWidget *grid, const QString &caption) const;
    ReportOutputs &outputs() { return m_outputs; }

    BookDetailWindow *detailWindow(BookSide side, BookDetailRequest::By by) const;
    MethodMovementsWindow *movementsWindow() const;

    void dropSiteState() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void build();
    void buildPopups();
    void fillSummary();
    std::optional<BookDetailRequest> typeRequest(BookSide side) const;
    std::optional<QString> currentMethod() const;

    AppContext &m_app;
    BookSummary m_summary;
    bool m_prepared = false;
    ReportOutputs m_outputs;
    DateEdit *m_first = nullptr;
    DateEdit *m_last = nullptr;
    QCheckBox *m_noTransfers = nullptr;
    QCheckBox *m_yearly = nullptr;
    QCheckBox *m_printCarried = nullptr;
    QComboBox *m_printChoice = nullptr;
    QTableWidget *m_income = nullptr;
    QTableWidget *m_expense = nullptr;
    QTableWidget *m_methods = nullptr;
    QList<QLineEdit *> m_results;
};

} // namespace dalvira
