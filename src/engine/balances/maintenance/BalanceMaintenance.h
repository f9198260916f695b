#pragma once

#include "common/Result.h"

#include <QSqlDatabase>
#include <QString>
#include <functional>

namespace dalvira {

class BatchProgress;

// The repairs of the balance list's popup menu over every ledger movement. Each is one
// statement in one transaction: all movements change or none does. Each returns the number of
// movements it changed and reports to progress as the wait window shows it ("Bekleyin
// aktarılıyor...", "Yapılan güncelleme :" n "/" movements, "Güncelleme bitti.").
class BalanceMaintenance
{
public:
    explicit BalanceMaintenance(QSqlDatabase db) : m_db(std::move(db)) {}

    // "Eksik Para Birimi Aktar": movements without a currency (none, or only blanks) get
    // currency. An empty currency is refused, since it would leave them as they were while
    // the question says they are filled.
    ResultOf<int> fillMissingCurrency(const QString &currency, BatchProgress *progress = nullptr);
    // "Hareketlerin Para Birimini TL Olarak Aktar": every movement's currency becomes "TL".
    ResultOf<int> setAllCurrenciesToTl(BatchProgress *progress = nullptr);
    // "Faiz Olmayanları Ayarla": every movement that is not an interest movement (faiz_id 2),
    // an empty faiz_id included, gets faiz_id 0.
    ResultOf<int> markNonInterest(BatchProgress *progress = nullptr);
    // "Fazla Boşluk Sil": in adi_soyadi, oturan_adi_soyadi and daire_sahibi_adi_soyadi, the
    // blanks at both ends go, then the first two blanks in a row become one. A run leaves
    // longer gaps one blank shorter; running it again goes on.
    ResultOf<int> tidyNameBlanks(BatchProgress *progress = nullptr);

    // The Yes/No/Cancel questions asked before the two currency commands.
    static QString missingCurrencyQuestion(const QString &currency);
    static QString allCurrenciesToTlQuestion();
    // Why "Eksik Para Birimi Aktar" refuses an empty "PB".
    static QString emptyCurrencyMessage();

    // Test seam: runs after a command's statement, before the commit; an exception thrown from
    // it abandons the command.
    void setBeforeCommit(std::function<void()> hook) { m_beforeCommit = std::move(hook); }

private:
    ResultOf<int> run(const QString &sql, const QVariantList &params, BatchProgress *progress);

    QSqlDatabase m_db;
    std::function<void()> m_beforeCommit;
};

} // namespace dalvira
