#include "book/entry/BookEntry.h"

#include "common/Formats.h"

namespace dalvira {

BookEntry::BookEntry(const QSqlDatabase &db, BookSide side) : m_store(db, side), m_grid(side) {}

Result BookEntry::reset(const QDate &today)
{
    m_grid.clear();
    m_mode = Mode::NewReceipt;
    m_receipt = 0;
    m_methodFilter.clear();
    m_periodStart = QDate();
    m_receiptDate = today;
    return refreshBroughtForward();
}

Result BookEntry::loadReceipt(qint64 receipt)
{
    const auto lines = m_store.loadReceipt(receipt);
    if (!lines)
        return lines.result();
    m_grid.load(*lines);
    m_mode = Mode::Receipt;
    m_receipt = receipt;
    m_methodFilter.clear();
    m_periodStart = QDate();
    if (!lines->isEmpty() && lines->last().storedReceiptDate.isValid())
        m_receiptDate = lines->last().storedReceiptDate;
    return refreshBroughtForward();
}

Result BookEntry::loadPeriod(const QDate &from, const QDate &to, const QString &paymentMethod)
{
    const QString method =
        paymentMethod == QStringLiteral("Hepsi") ? QString() : paymentMethod.trimmed();
    const auto lines = m_store.loadPeriod(from, to, method);
    if (!lines)
        return lines.result();
    m_grid.load(*lines);
    m_mode = Mode::Period;
    m_receipt = 0;
    m_methodFilter = method;
    m_periodStart = from;
    if (!lines->isEmpty() && lines->last().storedReceiptDate.isValid())
        m_receiptDate = lines->last().storedReceiptDate;
    return refreshBroughtForward();
}

Result BookEntry::refreshBroughtForward()
{
    BroughtForwardFilter filter;
    filter.start = m_start;
    filter.yearly = m_yearly;
    filter.receiptDate = m_receiptDate;
    if (m_mode == Mode::Period)
        filter.periodStart = m_periodStart;
    // The receipt on the grid is counted in its own total, never brought forward as well:
    // a new receipt is one too once its first save gave it a number.
    if (m_mode != Mode::Period)
        filter.excludedReceipt = m_receipt;
    filter.paymentMethod = m_methodFilter;
    const auto sum = m_store.broughtForward(filter);
    if (!sum)
        return sum.result();
    m_broughtForward = *sum;
    m_grid.setBroughtForward(broughtForwardLabel(), m_broughtForward);
    return Result::success();
}

QString BookEntry::broughtForwardLabel() const
{
    if (!m_methodFilter.isEmpty() && m_mode != Mode::Receipt)
        return QStringLiteral("SADECE '") + m_methodFilter + QStringLiteral("' ÖDEME ŞEKLİ");
    if (m_mode == Mode::Period)
        return formatDate(m_periodStart) + QStringLiteral(" TARİHİ ÖNCESİ");
    if (m_mode == Mode::Receipt)
        return QString::number(m_receipt) + QStringLiteral(" NOLU FİŞ HARİÇ");
    return QStringLiteral("NAKLİ YEKÜN");
}

ResultOf<BookSaveOutcome> BookEntry::save()
{
    QList<BookLine> lines = m_grid.lines();
    const Result checked = BookStore::check(m_receiptDate, lines);
    if (!checked)
        return ResultOf<BookSaveOutcome>::failure(checked.message());
    const auto saved = m_store.save(m_receipt, m_receiptDate, lines);
    if (!saved)
        return saved;
    // The checks' date changes and the stored keys go back into the grid; a row the cash
    // entry wrote in another currency is not touched.
    for (int i = 0; i < lines.size(); ++i) {
        const int row = BookGrid::kFirstDataRow + i;
        if (m_grid.rowLocked(row))
            continue;
        const BookLine &line = lines.at(i);
        if (line.storable()) {
            m_grid.putLine(row, line);
        } else {
            m_grid.setCell(row, BookGrid::DocumentDateColumn, formatDate(line.documentDate));
            m_grid.setCell(row, BookGrid::RecordDateColumn, formatDate(line.recordDate));
        }
    }
    const qint64 before = m_receipt;
    m_receipt = saved->receipt;
    // The brought-forward sum leaves the receipt on the grid out, and before its first save the
    // receipt had no lines to count: storing it cannot move the sum. Only a loaded period,
    // whose lines may be dated before its start, needs the sum read again.
    if (m_mode == Mode::Period || (before != 0 && before != m_receipt)) {
        const Result refreshed = refreshBroughtForward();
        if (!refreshed)
            return ResultOf<BookSaveOutcome>::failure(refreshed.message());
    }
    return saved;
}

Result BookEntry::deleteRow(int row)
{
    const qint64 id = m_grid.line(row).id;
    if (id > 0) {
        const Result deleted = m_store.deleteLine(id);
        if (!deleted)
            return deleted;
    }
    m_grid.clearRow(row);
    return Result::success();
}

Result BookEntry::putNextDocumentNumber(int row)
{
    const auto number = m_store.nextDocumentNumber();
    if (!number)
        return number.result();
    m_grid.setCell(row, BookGrid::DocumentNumberColumn, *number);
    return Result::success();
}

QString BookEntry::saveQuestion()
{
    return QStringLiteral("Bilgiler kayıt edilecektir. Eminmisiniz?");
}

QString BookEntry::resetQuestion()
{
    return QStringLiteral("Dosyayı Boşaltmak istediğinizden eminmisiniz?");
}

QString BookEntry::deleteQuestion(int lineNumber)
{
    return QLatin1Char('"') + QString::number(lineNumber) +
           QStringLiteral("\" numaralı satırı silmek istediğinizden eminmisiniz?");
}

} // namespace dalvira
