/*
 * Turns a balance list into SMS texts. smsOptions reads the screen's settings. buildSmsList builds
 * a GeneralFlat balance list without totals. smsRows keeps the flats with enough debt and
 * addresses each one, and smsMessage with smsClosingText assembles the text.
 */
#include "balances/sms/SmsList.h"

#include "balances/sms/SmsSettings.h"
#include "common/Formats.h"
#include "common/TextHelpers.h"

namespace dalvira {

SmsOptions smsOptions(const SmsSettings &settings, SmsAddressee addressee)
{
    SmsOptions o;
    o.generalText = settings.generalText.join(QString());
    o.largeDebtText = settings.largeDebtText.join(QString());
    o.threshold = Money::fromDouble(parseAmount(settings.threshold));
    o.minimumAmount = Money::fromDouble(parseAmount(settings.minimumAmount));
    o.addressee = addressee;
    return o;
}

const QString &smsClosingText(Money remaining, const SmsOptions &options)
{
    // Returns a reference into options, which must outlive its use; with the threshold at 0, every
    // debt above zero takes the large-debt text.
    return remaining >= options.threshold ? options.largeDebtText : options.generalText;
}

QString smsMessage(const QString &name, const QDate &reportDate, Money remaining,
                   const QString &currency, const QString &closingText)
{
    // A blank currency prints as TL; any other is printed trimmed.
    const QString shownCurrency =
        currency.trimmed().isEmpty() ? QStringLiteral("TL") : currency.trimmed();
    return QStringLiteral("Sn.") + name + QLatin1Char(' ') + formatDate(reportDate) +
           QStringLiteral(" tarihli ") + formatAmount(remaining.toDouble(), kAmountFormatNoZero) +
           QLatin1Char(' ') + shownCurrency + QStringLiteral(" aidat borcunuz bulunmaktadır. ") +
           closingText;
}

QList<SmsRow> smsRows(const BalanceList &list, const SmsOptions &options)
{
    QList<SmsRow> rows;
    for (const BalanceRow &r : list.rows) {
        if (r.total || r.flatNumber <= 0)
            continue;
        const Money remaining = r.remaining();
        // Example: with a minimum of 50, a debt of 40 is skipped; a debt of 0, or a credit, is
        // skipped even with a minimum of 0.
        if (remaining <= Money() || remaining < options.minimumAmount)
            continue;
        const QString owner = r.owner.trimmed();
        const QString resident = r.resident.trimmed();
        const QString name =
            options.addressee == SmsAddressee::Owner || resident.isEmpty() ? owner : resident;
        rows << SmsRow{r, smsMessage(name, list.reportDate, remaining, r.currency,
                                     smsClosingText(remaining, options))};
    }
    return rows;
}

Result buildSmsList(const QSqlDatabase &db, const BalanceListSettings &settings,
                    const SmsOptions &options, SmsList &list, BatchProgress *progress)
{
    BalanceListSettings s = settings;
    s.kind = BalanceListKind::GeneralFlat;
    s.includeTotals = false;
    BalanceList balances;
    // On failure the error returns before list is touched; on success the built list replaces it
    // whole.
    if (const Result r = buildBalanceList(db, s, balances, progress); !r)
        return r;
    SmsList built;
    built.reportDate = balances.reportDate;
    // The restriction comes from the caller's settings; the forced kind and totals change only the
    // local copy.
    built.currency = settings.currency;
    built.rows = smsRows(balances, options);
    list = std::move(built);
    return Result::success();
}

} // namespace dalvira
