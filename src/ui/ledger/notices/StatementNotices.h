#pragma once

#include "common/Result.h"
#include "ledger/Statement.h"
#include "ledger/notices/NoticeFigures.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

namespace dalvira {

class AppContext;
class Report;

// The notices and interest printouts of the statement's report list (entries 2 to 10, 12 and
// 13): asks what the entry needs (one currency, the annex), calls the engine's builders and
// hands the result to the statement's presenter or export opener.
class StatementNotices
{
public:
    explicit StatementNotices(AppContext &app);

    static bool handles(int entry);

    // What the statement gives: its selection and filters as shown, the check box, the
    // currencies of its list, and where reports and sheets go.
    struct Context
    {
        StatementSelection selection;
        StatementFilter filter;
        bool noInterestOnInterest = true; // "Faize Faiz Yürütme"
        QStringList currencies;           // the list's entries; "Hepsi" is left out
        std::function<void(const Report &)> present;
        std::function<Result(const QString &path)> openExport;
        QString exportFolder;
        QWidget *parent = nullptr;
    };
    void run(int entry, const Context &context);

    // With "Hepsi" chosen a notice is made for one currency: this asks which (nullopt: the
    // user cancelled). The program shows a choice list; tests answer it.
    std::function<std::optional<QString>(const QStringList &currencies, QWidget *parent)>
        chooseCurrency;
    // Entry 8: shows the "Faiz Raporu" screen with the figures and its header line. Connected
    // by registerNoticeScreens.
    std::function<void(const NoticeFigures &figures, const QString &header)> openInterestReport;

    QString lastExportPath() const { return m_lastExportPath; }

    static QString currencyQuestion();
    static QString annexQuestion();

private:
    AppContext &m_app;
    QString m_lastExportPath;
};

} // namespace dalvira
