#pragma once

#include "book/entry/ReceiptList.h"
#include "common/SiteBound.h"

#include <QHash>
#include <QWidget>
#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace dalvira {

class AppContext;
class DateEdit;
class Report;

// "Gelir Fişleri Listesi" and "Gider Fişleri Listesi": the stored receipts of one side of the
// operating book, one line each, from which a receipt is loaded into the entry screen.
class ReceiptListWindow : public QWidget, public SiteBound
{
    Q_OBJECT
public:
    static QString screenName(BookSide side);

    ReceiptListWindow(AppContext &app, BookSide side, QWidget *parent = nullptr);

    // "KAYITLI FİŞLER": reads the list again and shows it maximised.
    void open();

    bool refresh();          // "Listeyi Yenile"
    bool editCurrent();      // "Fişi Düzelt", "Düzelt", a double click
    bool print();            // "Yazdır"
    void sortBy(int column); // a click on a column title; again, the other way round

    const QList<ReceiptListRow> &rows() const { return m_rows; }
    QTableWidget *list() const { return m_table; }
    DateEdit *firstField() const { return m_first; }
    DateEdit *lastField() const { return m_last; }
    QCheckBox *dateFilterBox() const { return m_byDate; }
    QLineEdit *receiptField() const { return m_receipt; }
    QPushButton *button(const QString &caption) const { return m_buttons.value(caption); }

    // Where "Yazdır" hands the printout (the preview); tests look at it instead.
    std::function<void(const Report &report)> showReport;

    void dropSiteState() override;

private:
    ReceiptListFilter filter() const;
    void fillTable();

    AppContext &m_app;
    BookSide m_side;
    DateEdit *m_first = nullptr;
    DateEdit *m_last = nullptr;
    QCheckBox *m_byDate = nullptr;
    QLineEdit *m_receipt = nullptr;
    QTableWidget *m_table = nullptr;
    QHash<QString, QPushButton *> m_buttons;
    QList<ReceiptListRow> m_rows;
    ReceiptListFilter::Order m_order = ReceiptListFilter::Order::Date;
    bool m_descending = true;
};

} // namespace dalvira
