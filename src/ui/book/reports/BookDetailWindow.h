#pragma once

#include "book/reports/BookDetail.h"
#include "book/reports/BookDetailPrint.h"
#include "book/reports/BookReassign.h"
#include "book/reports/ReportOutputs.h"
#include "common/SiteBound.h"

#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;
class QTableWidget;

namespace dalvira {

class AppContext;

// The detail lists of "Raporlama": the period's lines of one type ("Raporlama - Gelir Detay",
// "- Gider Detay") or of one payment method ("- Tahsilat Şekli Detay", "- Ödeme Şekli Detay"),
// with their printouts, sheet, the entry screen of a line's receipt, and the re-typing (or
// re-assigning of the method) of every listed line.
class BookDetailWindow : public QWidget, public SiteBound
{
    Q_OBJECT
public:
    using By = BookDetailRequest::By;

    BookDetailWindow(AppContext &app, BookSide side, By by, QWidget *parent = nullptr);

    // gelirdetayF, giderdetayF, odemeseklidetayF, odemeseklidetayOdemeF.
    static QString screenName(BookSide side, By by);
    // The picker's caller tag: "GelirDetay", "GiderDetay", "Tahsilat" or "Odeme".
    static QString pickerTag(BookSide side, By by);

    // Lists the request's lines (the period, type or method come from the report screen) and
    // shows the screen; false after the message when they could not be read.
    bool open(const BookDetailRequest &request);
    // Reads the same lines again.
    bool reload();

    // Opens the entry screen with a receipt loaded ("Düzelt"); "Düzelt" is off while unset.
    std::function<void(BookSide, qint64 receipt)> openReceipt;
    // Run after the listed lines were re-typed or moved: the report is prepared again.
    std::function<void()> linesChanged;

    // "Yazdır" / "Yazdır2".
    void print(BookDetailLayout layout);
    // "Excel".
    bool exportSheet();
    // "Düzelt" and a double click: the current line's receipt.
    void editReceipt();
    // "Bu Gelir Türünü Değiştir" and its twins: asks, then opens the picker.
    void startReassign();
    // What the picker does with the chosen type or method: every listed line takes it.
    Result reassign(const QString &value);

    BookSide side() const { return m_side; }
    By by() const { return m_by; }
    const BookDetailRequest &request() const { return m_request; }
    const QList<BookDetailLine> &lines() const { return m_lines; }
    // The type or method listed, as headings show it.
    QString heading() const;
    QTableWidget *grid() const { return m_grid; }
    QPushButton *button(const QString &caption) const;
    ReportOutputs &outputs() { return m_outputs; }

    void dropSiteState() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void build();
    void fill();
    void updateCommands();
    BookLineField field() const;

    AppContext &m_app;
    BookSide m_side;
    By m_by;
    BookDetailRequest m_request;
    QList<BookDetailLine> m_lines;
    ReportOutputs m_outputs;
    QLabel *m_heading = nullptr;
    QLabel *m_period = nullptr;
    QLabel *m_total = nullptr;
    QTableWidget *m_grid = nullptr;
};

} // namespace dalvira
