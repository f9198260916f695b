#pragma once

#include "balances/BalanceList.h"
#include "common/Money.h"
#include "common/Result.h"

#include <QDate>
#include <QList>
#include <QString>

namespace dalvira {

class BatchProgress;
struct SmsSettings;

// "Gönderilecek Kişi": whose name a message addresses.
enum class SmsAddressee { Resident, Owner }; // "Dairede Oturan", "Ev Sahibi"

// What the messages are made of, read from the screen's fields.
struct SmsOptions
{
    QString generalText;   // the three lines of "Genel Borçlu Açıklama", joined
    QString largeDebtText; // the three lines of "TL Üzerindeki Borçlu Açıklama", joined
    Money threshold;       // a debt at or above it takes the large-debt text; empty reads 0
    Money minimumAmount;   // flats owing less are left out
    SmsAddressee addressee = SmsAddressee::Resident;
};

// The options of the screen's fields: the texts joined without separator, the amounts read
// with parseAmount.
SmsOptions smsOptions(const SmsSettings &settings, SmsAddressee addressee);

// The text appended to the message of a debt: the large-debt text at or above the threshold,
// otherwise the general one.
const QString &smsClosingText(Money remaining, const SmsOptions &options);

// "Sn." + name + " " + date + " tarihli " + amount "#,###.00" + " " + currency
// + " aidat borcunuz bulunmaktadır. " + closing text. A row without a currency is in TL.
QString smsMessage(const QString &name, const QDate &reportDate, Money remaining,
                   const QString &currency, const QString &closingText);

struct SmsRow
{
    BalanceRow balance; // a row of the "Genel Daire Raporu" list
    QString message;
};

struct SmsList
{
    QDate reportDate;
    ListRestriction currency; // the balance list's "PB" restriction, for the title
    QList<SmsRow> rows;
};

// The rows of a "Genel Daire Raporu" list that get a message: flats (not total rows) whose
// remaining debt is above zero and at least the minimum amount, each with its message. The
// name is the resident's or the owner's as the options say; a flat with no resident named is
// addressed to its owner.
QList<SmsRow> smsRows(const BalanceList &list, const SmsOptions &options);

// Builds the "Genel Daire Raporu" list with the balance list's settings (their kind aside) and
// picks its rows as smsRows does.
Result buildSmsList(const QSqlDatabase &db, const BalanceListSettings &settings,
                    const SmsOptions &options, SmsList &list, BatchProgress *progress = nullptr);

} // namespace dalvira
