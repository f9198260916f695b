#pragma once

#include "bank/BankListStore.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QLabel;
class QTableWidget;

namespace dalvira {

// Shown before a bank list is posted: how many lines and how much per currency, how many go
// to a flat's ledger, to the operating book only or are kept for later, and the lines that
// look already posted, which are left out unless the user ticks them in.
class BankPostingSummaryDialog : public QDialog
{
    Q_OBJECT
public:
    static inline const QString kTitle = QStringLiteral("Aktarılacak Kayıtlar");
    static inline const QString kDuplicatesBox =
        QStringLiteral("Daha önce aktarılmış görünen satırları da aktar");

    BankPostingSummaryDialog(const BankPostingSummary &summary, const QList<BankListLine> &lines,
                             QWidget *parent = nullptr);

    // The counts and sums as the dialog words them, one line each.
    static QStringList summaryLines(const BankPostingSummary &summary);

    bool postDuplicates() const;
    QLabel *summaryLabel() const { return m_text; }
    QTableWidget *duplicatesView() const { return m_duplicates; }
    QCheckBox *duplicatesBox() const { return m_postDuplicates; }

    // Shows the dialog; nullopt when the user stops, else whether the duplicates are posted.
    static std::optional<bool> ask(QWidget *parent, const BankPostingSummary &summary,
                                   const QList<BankListLine> &lines);

private:
    QLabel *m_text = nullptr;
    QTableWidget *m_duplicates = nullptr;
    QCheckBox *m_postDuplicates = nullptr;
};

} // namespace dalvira
