/*
 * Runs the balance list's bulk repairs on the sicilcarihar movements table. Each public command
 * builds one UPDATE statement and hands it to run. run counts the table's movements for the
 * progress window and executes the statement inside a transaction. It calls the optional
 * before-commit hook, then returns either the number of rows changed or the transaction's failure
 * message. The static methods give the texts the screen shows around the currency commands.
 */
#include "balances/maintenance/BalanceMaintenance.h"

#include "common/BatchProgress.h"
#include "storage/Sql.h"
#include "storage/Transaction.h"

namespace dalvira {

QString BalanceMaintenance::missingCurrencyQuestion(const QString &currency)
{
    return QStringLiteral("Bu işlem para birimi olmayan işlemlere PARA CİNSİ olarak\n\r") +
           currency + QStringLiteral(" para birimini aktaracaktır. Aktarım yapıldıktan sonra ") +
           QStringLiteral("\n\r") +
           QStringLiteral("geri dönülmesi mümkün OLMAYACAKTIR.Aktarma işlemi yapılsınmı?");
}

QString BalanceMaintenance::allCurrenciesToTlQuestion()
{
    return QStringLiteral("Bu işlem tüm hareketlere para birimini TL olarak\n\raktaracaktır. "
                          "Aktarım yapıldıktan sonra geri dönülmesi \n\rmümkün "
                          "OLMAYACAKTIR.Aktarma işlemi yapılsınmı?");
}

QString BalanceMaintenance::emptyCurrencyMessage()
{
    return QStringLiteral("Aktarılacak para birimi boş!\n\rPara birimi olmayan hareketlere "
                          "aktarılacak para birimini \"PB\" alanına yazın.");
}

ResultOf<int> BalanceMaintenance::run(const QString &sql, const QVariantList &params,
                                      BatchProgress *progress)
{
    // Filled inside the transaction; returned only when it succeeds.
    int changed = 0;
    // Set once start has been called, so finish follows only a started window, whether the command
    // succeeded or not.
    bool started = false;
    const Result r = runInTransaction(m_db, [&] {
        // The progress maximum counts every movement, not just those the statement changes; one
        // step of that size after the statement fills the bar.
        const int movements =
            scalar(m_db, QStringLiteral("SELECT COUNT(*) FROM sicilcarihar")).toInt();
        if (progress) {
            progress->start(QStringLiteral("Bekleyin aktarılıyor..."),
                            QStringLiteral("Yapılan güncelleme :"), movements, false);
            started = true;
        }
        // numRowsAffected counts only rows the WHERE clause matched, which is why each command's
        // WHERE leaves out rows already in the wanted state.
        changed = exec(m_db, sql, params).numRowsAffected();
        // The hook runs after the UPDATE and before the commit, so an exception from it undoes the
        // statement.
        if (m_beforeCommit)
            m_beforeCommit();
        if (progress)
            progress->step(movements);
    });
    if (started)
        progress->finish(QStringLiteral("Güncelleme bitti."));
    if (!r)
        return ResultOf<int>::failure(r.message());
    return changed;
}

ResultOf<int> BalanceMaintenance::fillMissingCurrency(const QString &currency,
                                                      BatchProgress *progress)
{
    // Trimmed first, so a currency of only blanks is refused like an empty one, and a filled one
    // is stored without surrounding blanks.
    const QString stored = currency.trimmed();
    if (stored.isEmpty())
        return ResultOf<int>::failure(emptyCurrencyMessage());
    // NULL needs its own test, since TRIM(NULL) = '' is never true; TRIM catches values made only
    // of blanks.
    return run(QStringLiteral("UPDATE sicilcarihar SET para_cinsi = ? "
                              "WHERE para_cinsi IS NULL OR TRIM(para_cinsi) = ''"),
               {stored}, progress);
}

ResultOf<int> BalanceMaintenance::setAllCurrenciesToTl(BatchProgress *progress)
{
    const QString tl = QStringLiteral("TL");
    // IS NOT compares NULL as a value, so movements with no currency become TL too, while those
    // already TL are skipped and not counted.
    return run(QStringLiteral("UPDATE sicilcarihar SET para_cinsi = ? WHERE para_cinsi IS NOT ?"),
               {tl, tl}, progress);
}

ResultOf<int> BalanceMaintenance::markNonInterest(BatchProgress *progress)
{
    constexpr int ordinary = 0;
    constexpr int interest = 2;
    // faiz_id IS NULL is tested apart because NOT IN on NULL matches nothing; rows already 0 or 2
    // are left out of the count.
    return run(QStringLiteral("UPDATE sicilcarihar SET faiz_id = ? "
                              "WHERE faiz_id IS NULL OR faiz_id NOT IN (?, ?)"),
               {ordinary, ordinary, interest}, progress);
}

// Example: '  Ali   Veli ' trims to 'Ali   Veli', whose first pair of blanks starts at 4;
// characters 1 to 4, 'Ali ', joined with those from 6 on, ' Veli', give 'Ali  Veli'. A row
// matching on any one name has all three rewritten.
ResultOf<int> BalanceMaintenance::tidyNameBlanks(BatchProgress *progress)
{
    // Keeping the text up to and including the first of two blanks and going on after the
    // second replaces the pair by one blank. Only names that change are written: a blank at
    // either end, or two blanks in a row.
    return run(
        QStringLiteral(
            "UPDATE sicilcarihar SET "
            "adi_soyadi = CASE WHEN INSTR(TRIM(adi_soyadi), '  ') > 0 "
            "THEN SUBSTR(TRIM(adi_soyadi), 1, INSTR(TRIM(adi_soyadi), '  ')) "
            "|| SUBSTR(TRIM(adi_soyadi), INSTR(TRIM(adi_soyadi), '  ') + 2) "
            "ELSE TRIM(adi_soyadi) END, "
            "oturan_adi_soyadi = CASE WHEN INSTR(TRIM(oturan_adi_soyadi), '  ') > 0 "
            "THEN SUBSTR(TRIM(oturan_adi_soyadi), 1, INSTR(TRIM(oturan_adi_soyadi), '  ')) "
            "|| SUBSTR(TRIM(oturan_adi_soyadi), INSTR(TRIM(oturan_adi_soyadi), '  ') + 2) "
            "ELSE TRIM(oturan_adi_soyadi) END, "
            "daire_sahibi_adi_soyadi = CASE WHEN INSTR(TRIM(daire_sahibi_adi_soyadi), '  ') > 0 "
            "THEN SUBSTR(TRIM(daire_sahibi_adi_soyadi), 1, "
            "INSTR(TRIM(daire_sahibi_adi_soyadi), '  ')) "
            "|| SUBSTR(TRIM(daire_sahibi_adi_soyadi), "
            "INSTR(TRIM(daire_sahibi_adi_soyadi), '  ') + 2) "
            "ELSE TRIM(daire_sahibi_adi_soyadi) END "
            "WHERE SUBSTR(adi_soyadi, 1, 1) = ' ' OR SUBSTR(adi_soyadi, -1) = ' ' "
            "OR INSTR(adi_soyadi, '  ') > 0 "
            "OR SUBSTR(oturan_adi_soyadi, 1, 1) = ' ' OR SUBSTR(oturan_adi_soyadi, -1) = ' ' "
            "OR INSTR(oturan_adi_soyadi, '  ') > 0 "
            "OR SUBSTR(daire_sahibi_adi_soyadi, 1, 1) = ' ' "
            "OR SUBSTR(daire_sahibi_adi_soyadi, -1) = ' ' "
            "OR INSTR(daire_sahibi_adi_soyadi, '  ') > 0"),
        {}, progress);
}

} // namespace dalvira
