/*
 * Shows what a posting would write and asks whether to go on and whether to include lines that
 * look already posted. summaryLines turns BankPostingSummary into text: one line per currency,
 * then counts for ledger, book-only and kept lines, and the skipped and duplicate counts only when
 * they are non-zero. The constructor adds a table of the duplicate lines, looked up by index in
 * lines, plus a checkbox. ask runs the dialog modally and returns nullopt on cancel, or the
 * checkbox state on "Devam".
 */
#include "bank/BankPostingSummaryDialog.h"

#include "common/Formats.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace dalvira {

namespace {

QString money(Money amount)
{
    // Amounts are converted to double and formatted with kAmountFormat.
    return formatAmount(amount.toDouble(), kAmountFormat);
}

} // namespace

QStringList BankPostingSummaryDialog::summaryLines(const BankPostingSummary &summary)
{
    QStringList text;
    for (auto it = summary.perCurrency.cbegin(); it != summary.perCurrency.cend(); ++it) {
        // An empty currency key is shown as TL.
        const QString currency = it.key().isEmpty() ? QStringLiteral("TL") : it.key();
        text << QStringLiteral("%1: %2 satır, Gelir %3, Gider %4")
                    .arg(currency)
                    .arg(it->lines)
                    .arg(money(it->income), money(it->expense));
    }
    text << QStringLiteral("Üye cari hesaplarına işlenecek satır: %1").arg(summary.ledgerLines);
    text << QStringLiteral("Yalnız işletme defterine yazılacak satır (üyesi bulunamayan): %1")
                .arg(summary.bookOnlyLines);
    text << QStringLiteral("Sonra aktarılmak üzere bekletilecek satır: %1").arg(summary.keptLines);
    if (summary.skippedLines > 0)
        text
            << QStringLiteral("Tutarı olmadığı için atlanacak satır: %1").arg(summary.skippedLines);
    if (!summary.duplicates.isEmpty())
        text << QStringLiteral("Daha önce aktarılmış görünen satır: %1 (aşağıda)")
                    .arg(summary.duplicates.size());
    return text;
}

BankPostingSummaryDialog::BankPostingSummaryDialog(const BankPostingSummary &summary,
                                                   const QList<BankListLine> &lines,
                                                   QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(kTitle);
    auto *layout = new QVBoxLayout(this);
    m_text = new QLabel(summaryLines(summary).join(QLatin1Char('\n')), this);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(m_text);

    m_duplicates = new QTableWidget(int(summary.duplicates.size()), 6, this);
    m_duplicates->setHorizontalHeaderLabels({QStringLiteral("Satır"), QStringLiteral("Kayıt No"),
                                             QStringLiteral("Adı Soyadı"), QStringLiteral("Tarih"),
                                             QStringLiteral("Tutar"), QStringLiteral("Açıklama")});
    m_duplicates->verticalHeader()->hide();
    m_duplicates->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_duplicates->setSelectionBehavior(QAbstractItemView::SelectRows);
    for (int i = 0; i < summary.duplicates.size(); ++i) {
        const int index = summary.duplicates.at(i);
        // QList::value returns a default line when the index is out of range, so a stray index
        // shows empty cells rather than failing.
        const BankListLine line = lines.value(index);
        // Shows the income if it is above zero, otherwise the expense: income 0 and expense 250
        // shows 250.
        const Money amount =
            line.incomeAmount() > Money() ? line.incomeAmount() : line.expenseAmount();
        // The stored index is zero-based, so index 0 appears as row "1".
        const QStringList cells{QString::number(index + 1),
                                line.flatNumber,
                                line.name,
                                line.date,
                                money(amount),
                                line.description};
        for (int c = 0; c < cells.size(); ++c) {
            auto *item = new QTableWidgetItem(cells.at(c));
            // Right-aligns the row number and amount columns.
            if (c == 0 || c == 4)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_duplicates->setItem(i, c, item);
        }
    }
    m_duplicates->resizeColumnsToContents();
    m_duplicates->horizontalHeader()->setStretchLastSection(true);
    // A new QCheckBox starts unchecked, so duplicates are left out unless the user ticks it.
    m_postDuplicates = new QCheckBox(kDuplicatesBox, this);
    const bool any = !summary.duplicates.isEmpty();
    m_duplicates->setVisible(any);
    m_postDuplicates->setVisible(any);
    layout->addWidget(m_duplicates, 1);
    layout->addWidget(m_postDuplicates);
    // Without the table, a stretch keeps the text at the top of the dialog.
    if (!any)
        layout->addStretch(1);

    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("Devam"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("İptal"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(any ? 720 : 480, any ? 420 : 200);
}

bool BankPostingSummaryDialog::postDuplicates() const
{
    return m_postDuplicates->isChecked();
}

std::optional<bool> BankPostingSummaryDialog::ask(QWidget *parent,
                                                  const BankPostingSummary &summary,
                                                  const QList<BankListLine> &lines)
{
    BankPostingSummaryDialog dialog(summary, lines, parent);
    // Both "İptal" and closing the window count as stopping.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.postDuplicates();
}

} // namespace dalvira
