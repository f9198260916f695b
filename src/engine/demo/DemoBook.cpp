#include "demo/DemoBook.h"

#include "book/StockTypes.h"
#include "book/TransactionTypes.h"
#include "book/entry/BookStore.h"
#include "common/Formats.h"
#include "common/Money.h"
#include "demo/DemoCash.h"
#include "demo/DemoPeople.h"
#include "demo/DemoSuppliers.h"
#include "demo/DemoSupport.h"
#include "storage/Sql.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace dalvira::demo {

namespace {

const QString kBank = QStringLiteral("Banka");
const QString kCash = QStringLiteral("Kasa");
const QString kTransfer = QStringLiteral("Virman");
// What the cash box keeps for the small payments of the next days.
constexpr qint64 kCashFloatKurus = 2000000;

struct StockItem
{
    const char *code;
    const char *name;
    const char *unit;
    int minQuantity;
    int maxQuantity;
};

constexpr StockItem kStock[] = {
    {"TM01", "Temizlik Malzemesi", "Litre", 20, 60},
    {"BH01", "Gübre", "Kg", 10, 50},
    {"EL01", "LED Ampul", "Adet", 6, 24},
};

struct MonthlyExpense
{
    const char *code; // in the types list
    const char *type;
    const char *method; // "Banka" or "Kasa"
    double share;       // of the month's dues of all the flats
    int day;            // of the bill
    const char *description;
    // Parts billed on their own line; a part naming a stock item buys it.
    const char *parts;
    const char *documentPrefix;
    int stockPart = -1; // index of the part bought as stock
    int stockItem = -1; // into kStock
};

// A complex's usual monthly bills, as shares of what its dues bring in.
constexpr MonthlyExpense kExpenses[] = {
    {"200", "Elektrik", "Banka", 0.10, 5, "Elektrik faturası",
     "Ortak alan aydınlatma;Asansörler;Hidrofor ve otopark", "EA"},
    {"201", "Su", "Banka", 0.04, 8, "Su faturası", "Bahçe sulama;Ortak alan", "SU"},
    {"202", "Doğalgaz", "Banka", 0.16, 12, "Doğalgaz faturası", "Merkezi kazan", "DG"},
    {"203", "Personel Maaşı", "Banka", 0.32, 28, "Maaş ödemesi",
     "Görevli;Güvenlik görevlisi;Bahçıvan;SGK primleri", "BRD"},
    {"204", "Temizlik", "Kasa", 0.06, 15, "Temizlik", "Temizlik hizmeti;Temizlik malzemesi", "TZ",
     1, 0},
    {"205", "Asansör Bakımı", "Banka", 0.04, 20, "Asansör bakımı", "Aylık bakım sözleşmesi", "AS"},
    {"206", "Bahçe", "Kasa", 0.03, 18, "Bahçe", "Bahçe bakımı;Gübre ve fide", "BH", 1, 1},
    {"207", "Sigorta", "Banka", 0.02, 2, "Sigorta", "Ortak alan ve deprem sigortası taksiti", "SG"},
    {"208", "Tamirat ve Tadilat", "Kasa", 0.05, 22, "Tamirat",
     "Küçük onarımlar;Ampul ve elektrik malzemesi", "TM", 1, 2},
};

// The firms whose extra work of the last weeks is still owed: paid at the till when they next
// come by.
bool leftUnpaid(const QString &type)
{
    return type == QStringLiteral("Tamirat ve Tadilat") || type == QStringLiteral("Bahçe");
}

// Heating follows the season: the months' factors average one over the year.
constexpr double kGasSeason[12] = {2.0, 1.8, 1.4, 0.9, 0.5, 0.3, 0.25, 0.25, 0.4, 0.8, 1.45, 1.95};

double roundedTo(double value, double step)
{
    return std::round(value / step) * step;
}

} // namespace

DemoBook::DemoBook(const QSqlDatabase &db, int flats, quint32 seed)
    : m_db(db), m_flats(flats), m_random(seed), m_documentNumber(100000 + m_random.below(800000))
{
}

DemoBook::~DemoBook() = default;

void DemoBook::ensureTypes()
{
    const auto ensure = [&](const char *code, const QString &name) {
        ensureTransactionType(m_db, QString::fromLatin1(code), name);
    };
    for (const MonthlyExpense &e : kExpenses)
        ensure(e.code, QString::fromUtf8(e.type));
    ensure("900", kTransfer);

    // The firms' accounts live in the cash file; a site without one books no firms.
    if (DemoCash::hasCashFile(m_db)) {
        m_suppliers = std::make_unique<DemoSuppliers>(m_db);
        m_suppliers->ensureCards();
    }

    StockTypes stock(m_db);
    for (const StockItem &item : kStock) {
        if (stock.findByCode(QString::fromLatin1(item.code)))
            continue;
        StockTypeRow row;
        row.stokkodu = QString::fromLatin1(item.code);
        row.adi = QString::fromUtf8(item.name);
        row.olcubirimi1 = QString::fromUtf8(item.unit);
        throwIfFailed(stock.store(row));
    }
}

void DemoBook::handTillTo(const QDate &from, TillWriter till)
{
    m_tillFrom = from;
    m_till = std::move(till);
}

Money DemoBook::cashBalance(const QDate &upTo) const
{
    // The one statement, written out: both sides' cash lines up to the end of the day.
    static const QString sql =
        QStringLiteral("SELECT (SELECT COALESCE(SUM(kurus(toplamtutar)), 0) FROM isletgelir"
                       " WHERE islemturu = ? AND islem_tarihi < ?)"
                       " - (SELECT COALESCE(SUM(kurus(toplamtutar)), 0) FROM isletgider"
                       " WHERE islemturu = ? AND islem_tarihi < ?)");
    QSqlQuery q =
        exec(m_db, sql, {kCash, isoDate(upTo.addDays(1)), kCash, isoDate(upTo.addDays(1))});
    if (!q.next())
        throw OperationError(q.lastError().text());
    return Money::fromKurus(q.value(0).toLongLong());
}

void DemoBook::writeMonth(const QDate &month, double duesPerFlat, const QDate &lastDay)
{
    const QDate monthEnd(month.year(), month.month(), month.daysInMonth());
    const QDate receiptDate = std::min(monthEnd, lastDay);
    if (receiptDate < month)
        return;
    const double duesIncome = duesPerFlat * m_flats;
    const QString label =
        turkishMonthName(month.month()) + QLatin1Char(' ') + QString::number(month.year());

    QList<BookLine> lines;
    for (const MonthlyExpense &e : kExpenses) {
        const QDate billed(month.year(), month.month(), std::min(e.day, month.daysInMonth()));
        // Bank bills are paid a few days after they are issued, within the month.
        const QDate paid = QString::fromLatin1(e.method) == kBank
                               ? std::min(billed.addDays(m_random.between(0, 5)), monthEnd)
                               : billed;
        if (paid > receiptDate)
            continue;
        double total = duesIncome * e.share;
        if (QString::fromUtf8(e.type) == QStringLiteral("Doğalgaz"))
            total *= kGasSeason[month.month() - 1];
        const QStringList parts = QString::fromUtf8(e.parts).split(QLatin1Char(';'));
        m_documentNumber += m_random.between(1, 40);
        const QString document = QStringLiteral("%1%2%3")
                                     .arg(QString::fromLatin1(e.documentPrefix))
                                     .arg(month.year())
                                     .arg(m_documentNumber % 1000000, 6, 10, QLatin1Char('0'));
        for (int i = 0; i < parts.size(); ++i) {
            // Parts of one bill differ; no amount comes out round.
            const double share = (0.85 + m_random.between(0, 30) / 100.0) / parts.size();
            BookLine line;
            line.documentDate = billed;
            line.recordDate = paid;
            line.documentNumber = document;
            line.paymentMethod = QString::fromLatin1(e.method);
            line.type = QString::fromUtf8(e.type);
            line.description = QString::fromUtf8(e.description) + QStringLiteral(" - ") +
                               parts.at(i) + QStringLiteral(" (") + label + QLatin1Char(')');
            line.amount = Money::fromDouble(std::max(1.0, roundedTo(total * share, 0.01)));
            if (i == e.stockPart) {
                const StockItem &item = kStock[e.stockItem];
                line.stockCode = QString::fromLatin1(item.code);
                line.stockName = QString::fromUtf8(item.name);
                line.quantity = m_random.between(item.minQuantity, item.maxQuantity);
            }
            if (m_suppliers) {
                if (const auto firm = DemoSuppliers::billerOf(line.type, line.stockCode)) {
                    line.party = LineParty::Supplier;
                    line.supplierCode = firm->code;
                    line.name = firm->name;
                }
            }
            lines << line;
        }
    }

    // What the cash box holds beyond its float goes to the bank on the last day: out of the
    // cash box as an expense, into the bank as income, both a transfer. The cash box never
    // sends more than it took in, so its balance stays above the float.
    Money cashBills;
    for (const BookLine &line : std::as_const(lines)) {
        if (line.paymentMethod == kCash)
            cashBills += line.amount;
    }
    const Money surplus = cashBalance(receiptDate) - cashBills - Money::fromKurus(kCashFloatKurus);
    const qint64 transfer = surplus.kurus() / 100000 * 100000; // whole thousands
    const bool tillBook = m_till && m_tillFrom.isValid() && receiptDate >= m_tillFrom;
    const auto firmOf = [](const BookLine &line) {
        return SupplierChoice{line.supplierCode, line.name};
    };
    const auto save = [&](BookSide side, QList<BookLine> receipt) {
        if (tillBook) {
            // The cash box's lines go through the cash book, each with its own book line. A
            // firm paid at the till first brings its invoice, entered on its account.
            QList<BookLine> rest;
            for (const BookLine &line : std::as_const(receipt)) {
                if (line.paymentMethod == kCash || line.type == kTransfer) {
                    if (line.party == LineParty::Supplier) {
                        m_suppliers->invoice(firmOf(line), line.documentDate, line.documentNumber,
                                             line.amount, line.description,
                                             !line.stockCode.isEmpty());
                        // Extra work of the last weeks, invoiced and not paid yet.
                        if (line.documentDate > lastDay.addDays(-31) && leftUnpaid(line.type))
                            m_suppliers->invoice(
                                firmOf(line), receiptDate,
                                line.documentNumber + QStringLiteral("-E"),
                                Money::fromDouble(roundedTo(line.amount.toDouble() * 0.6, 0.01)),
                                QStringLiteral("Ek iş - ") + line.description, false);
                    }
                    m_till(line, side);
                    ++m_lines;
                } else {
                    rest << line;
                }
            }
            receipt = rest;
            if (receipt.isEmpty())
                return;
        }
        const auto saved = BookStore(m_db, side).save(0, receiptDate, receipt);
        if (!saved)
            throw OperationError(saved.message());
        m_lines += saved->written;
        // A bill booked with its firm is the firm's invoice; it was paid on the day booked.
        for (const BookLine &line : std::as_const(receipt)) {
            if (line.party == LineParty::Supplier)
                m_suppliers->payment(
                    firmOf(line), line.recordDate, line.documentNumber, line.amount,
                    line.paymentMethod + QStringLiteral(" ile ödendi - ") + line.description);
        }
    };
    if (transfer <= 0) {
        save(BookSide::Expense, lines);
        return;
    }
    BookLine out;
    out.documentDate = receiptDate;
    out.recordDate = receiptDate;
    out.documentNumber = QStringLiteral("DK%1").arg(receiptDate.toString(u"yyyyMMdd"));
    out.paymentMethod = kCash;
    out.type = kTransfer;
    out.description = QStringLiteral("Kasadan bankaya yatırılan (") + label + QLatin1Char(')');
    out.amount = Money::fromKurus(transfer);
    lines << out;
    BookLine in = out;
    in.paymentMethod = kBank;
    in.description = QStringLiteral("Kasadan yatırılan (") + label + QLatin1Char(')');

    save(BookSide::Expense, lines);
    save(BookSide::Income, {in});
}

} // namespace dalvira::demo
