#pragma once

#include "common/SiteBound.h"
#include "ledger/notices/NoticeFigures.h"

#include <QHash>
#include <QWidget>

class QLabel;
class QLineEdit;

namespace dalvira {

class AppContext;

// "Faiz Raporu" of the account statement: the statement's interest by average days, with the
// carry-over ("Devirli Faiz Hesaplama") and over the whole history ("Devirsiz Faiz
// Hesaplama"), each figure with its average due date where it has one. Only shows.
class StatementInterestReportWindow : public QWidget, public SiteBound
{
    Q_OBJECT
public:
    static inline const QString kScreenName = QStringLiteral("hesapfaizraporu");

    explicit StatementInterestReportWindow(AppContext &app, QWidget *parent = nullptr);

    // Fills the screen with the figures of a statement and shows it.
    void open(const NoticeFigures &figures, const QString &header);
    void dropSiteState() override;

    QString header() const;
    // The text of a figure by its caption ("Toplam Faiz"), or of its date field
    // ("Toplam Borcu tarihi").
    QString fieldText(const QString &caption) const;
    QString interestOnInterestLine() const;

    // The fixed explanations "*1" to "*7".
    static QStringList explanations();

private:
    QWidget *block(const QString &title, const QString &star,
                   const QList<QPair<QString, QString>> &rows);
    void setField(const QString &caption, Money amount);
    void setDate(const QString &caption, const QDate &date);

    AppContext &m_app;
    QLabel *m_header = nullptr;
    QLabel *m_interestOnInterest = nullptr;
    QHash<QString, QLineEdit *> m_fields;
};

} // namespace dalvira
