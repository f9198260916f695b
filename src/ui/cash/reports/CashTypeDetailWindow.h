#pragma once

#include "book/reports/ReportOutputs.h"
#include "cash/CashScreenLinks.h"
#include "cash/reports/CashTypeReport.h"
#include "common/SiteBound.h"

#include <QWidget>
#include <functional>

class QLabel;
class QTableWidget;

namespace dalvira {

class AppContext;

// "Tahsilat Detay" (gelirdetayKASAF) and "Ödeme Detay" (giderdetayKASAF): the movements of one
// transaction type of the type report, with their printout and sheet; a movement is opened for
// change, deleted or given documents from here.
class CashTypeDetailWindow : public QWidget, public SiteBound
{
    Q_OBJECT
public:
    CashTypeDetailWindow(AppContext &app, CashSide side, QWidget *parent = nullptr);

    static QString screenName(CashSide side);

    // Lists the request's movements and shows the screen; false after the message when they
    // could not be read.
    bool open(const CashTypeDetailRequest &request);
    bool reload();

    // "Yazdır", "Excel", "Kapat".
    void print();
    bool exportSheet();
    void closeDetail();
    // The context items: "Kaydı Düzelt" (and a double click), "Kaydı Sil",
    // "Evraklarına Bak/Ekle".
    void editCurrent();
    bool deleteCurrent();
    void documentsOfCurrent();

    // Opens the cash movement screen on a movement.
    std::function<void(const CashEntryOpening &)> openEntry;
    // Opens the documents of a movement.
    std::function<void(qint64 nid)> openDocuments;
    // Called after a movement was deleted here: the register shows the cash again.
    std::function<void()> cashChanged;

    CashSide side() const { return m_side; }
    const CashTypeDetailRequest &request() const { return m_request; }
    const QList<CashMovementRow> &rows() const { return m_rows; }
    QTableWidget *grid() const { return m_grid; }
    QLabel *totalLabel() const { return m_total; }
    QLabel *periodLabel() const { return m_period; }
    ReportOutputs &outputs() { return m_outputs; }

    void dropSiteState() override;

private:
    void build();
    void fill();
    const CashMovementRow *current() const;

    AppContext &m_app;
    CashSide m_side;
    ReportOutputs m_outputs;
    CashTypeDetailRequest m_request;
    QList<CashMovementRow> m_rows;
    QLabel *m_heading = nullptr;
    QLabel *m_period = nullptr;
    QLabel *m_total = nullptr;
    QTableWidget *m_grid = nullptr;
};

} // namespace dalvira
