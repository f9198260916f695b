#pragma once

#include "demo/DemoRandom.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QSqlDatabase>

namespace dalvira::demo {

// What a manager of the example site did about late payers: twice in the last months the
// monthly interest table was run at a month's end and the interest of the largest debtors booked
// to their accounts, and two batch sheets were saved (a share of a repair charged to some flats,
// and a discount credited to others). Everything goes through the same engine as the screens,
// inside the caller's transaction. Throws OperationError with the engine's message.
class DemoInterest
{
public:
    DemoInterest(const QSqlDatabase &db, double monthlyRate, quint32 seed);

    // monthEnds: the last days of the site's months, oldest first; nothing is dated after
    // lastDay. flats: the site's flat numbers.
    void write(const QList<QDate> &monthEnds, const QDate &lastDay, const QList<int> &flats);

    int interestBooked() const { return m_booked; }
    int sheetsSaved() const { return m_sheets; }

private:
    void bookInterestAt(const QDate &date, QSet<int> &alreadyCharged);
    void saveSheet(const QDate &date, const QString &description, const QList<int> &flats,
                   qint64 debitKurus, qint64 creditKurus);

    QSqlDatabase m_db;
    double m_rate;
    DemoRandom m_random;
    int m_booked = 0;
    int m_sheets = 0;
};

} // namespace dalvira::demo
