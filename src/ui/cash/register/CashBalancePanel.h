#pragma once

#include "cash/register/CashDay.h"

#include <QMap>
#include <QWidget>

class QLabel;
class QTableWidget;

namespace dalvira {

// The register's figures of the selected day: the balance panel ("GÜN BAŞI KASA MEVCUDU",
// the day's "GİREN PARA", "ÇIKAN PARA" and "GÜN BAKİYE", "GÜN SONU KASA MEVCUDU"), one figure
// per currency, and beside it the per-currency panel, one line per currency and payment
// method, shown only while a filter reads "Hepsi".
class CashBalancePanel : public QWidget
{
    Q_OBJECT
public:
    explicit CashBalancePanel(QWidget *parent = nullptr);

    void showDay(const CashDay &day, bool accountsShown);

    QString figureText(CashFigure figure) const;
    QTableWidget *accountGrid() const { return m_accounts; }

private:
    void fitAccountHeight();

    QMap<CashFigure, QLabel *> m_figures;
    QTableWidget *m_accounts;
};

} // namespace dalvira
