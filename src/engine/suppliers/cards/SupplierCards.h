#pragma once

#include "common/Result.h"
#include "suppliers/cards/SupplierCard.h"

#include <QList>
#include <QSqlDatabase>
#include <optional>

namespace dalvira {

// The supplier cards of the open site (table "firma" of its data file). Each card's code names
// its account in the supplier ledger (kasa.carihareket), which keeps the movements under the
// code and the name copied when they were written.
class SupplierCards
{
public:
    // db: the site connection (its cash file attached as "kasa").
    explicit SupplierCards(const QSqlDatabase &db);

    static constexpr int kCodeLength = 20;
    static constexpr int kNameLength = 100;

    // Every card in the table's own order (the order they were added).
    ResultOf<QList<SupplierCard>> list() const;
    ResultOf<std::optional<SupplierCard>> find(qint64 firmaInd) const;

    // The checks of a save, without writing: an empty or too long code, a code another card
    // has (compared without regard to Turkish letter case), a new card taking the code that
    // movements of a deleted card still carry, and a change of a stored card's code.
    Result checkCode(const SupplierCard &card) const;

    // Stores a new card (firma_ind 0; its key is written back) or changes a stored one, after
    // the checks of checkCode, in one transaction.
    Result store(SupplierCard &card);

    // The supplier ledger movements that carry this code (Turkish case ignored).
    ResultOf<int> movementCount(const QString &code) const;

    // Removes the card. Its movements stay, under the code and name they were written with.
    Result remove(qint64 firmaInd);

    // The first of the two questions before a card is deleted; with movements it says how many
    // there are and that they stay.
    static QString deleteQuestion(int movements);
    static QString duplicateCodeMessage(const QString &code);
    static QString codeOfDeletedCardMessage(const QString &code, int movements);
    static QString emptyCodeMessage();
    static QString codeTooLongMessage();
    static QString nameTooLongMessage();
    static QString codeChangeMessage();
    static QString missingMessage();

private:
    void throwIfCodeRefused(const SupplierCard &card) const;

    QSqlDatabase m_db;
};

} // namespace dalvira
