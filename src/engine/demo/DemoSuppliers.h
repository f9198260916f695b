#pragma once

#include "common/Money.h"
#include "suppliers/SupplierChoice.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace dalvira::demo {

// The firms an example site works with, one for each kind of monthly bill: the electricity,
// water and gas distributors, the lift maintenance firm, the insurer, the cleaning firm, the
// gardener and the repair firm, and two shops the site buys from. Their cards go into the
// site's supplier cards; their accounts are written as the screens would write them: the book
// line of a bill naming its firm (a credit), its payment from the bank (a debit "ÖDEME"), or an
// invoice entered on the firm's account (a credit) paid later at the till through the cash book.
class DemoSuppliers
{
public:
    explicit DemoSuppliers(const QSqlDatabase &db);

    // The cards, kept when a card with the code is there already.
    void ensureCards();
    // The firm that bills a line of the demo book: the shop that sells its stock item, else the
    // firm of its expense type; none for the others.
    static std::optional<SupplierChoice> billerOf(const QString &expenseType,
                                                  const QString &stockCode);

    // An invoice on the firm's account: a credit ("HİZMET ALIŞI" or "ALIŞ FATURASI").
    void invoice(const SupplierChoice &firm, const QDate &date, const QString &document,
                 Money amount, const QString &description, bool goods);
    // A payment made outside the cash book (by bank, or from the till before the cash book was
    // kept): a debit "ÖDEME".
    void payment(const SupplierChoice &firm, const QDate &date, const QString &document,
                 Money amount, const QString &description);

private:
    void write(const SupplierChoice &firm, const QDate &date, const QString &document, Money debit,
               Money credit, const QString &kind, const QString &description);

    QSqlDatabase m_db;
};

} // namespace dalvira::demo
