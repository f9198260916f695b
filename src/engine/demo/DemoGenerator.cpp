/*
 * Creates and fills an example site. generateDemoSite checks the counts, the code, and that no
 * listed site or data file already uses that code. It then has SiteDirectory::createSite run a
 * DemoWriter on the new site's connection before the site is listed. DemoWriter plans the flats
 * and yearly dues once, then walks the calendar month by month. At each dues year's start it
 * applies flat events, charges the year's dues, writes the USD rents and queues that year's
 * payments sorted by date. Each month it writes the due payments, then the operating book's bills;
 * interest and batch sheets come after the last month.
 */
#include "demo/DemoGenerator.h"

#include "book/TransactionTypes.h"
#include "common/BatchProgress.h"
#include "demo/DemoBook.h"
#include "demo/DemoCash.h"
#include "demo/DemoEntryWriter.h"
#include "demo/DemoInterest.h"
#include "demo/DemoPlan.h"
#include "demo/DemoRandom.h"
#include "demo/DemoSupport.h"
#include "flats/FlatRegister.h"
#include "ledger/BulkAccrual.h"
#include "session/SiteDirectory.h"
#include "session/SiteFiles.h"
#include "storage/Sql.h"
#include "storage/Storage.h"
#include "storage/StorageErrorText.h"
#include "storage/Transaction.h"

#include <QDateTime>
#include <QFileInfo>
#include <QScopeGuard>
#include <algorithm>

namespace dalvira {

using namespace demo;

namespace {

// Transaction type names; run registers them under codes 100 and 110 before the first accrual or
// entry names them.
const QString kDuesType = QStringLiteral("Aidat");
const QString kRentType = QStringLiteral("Otopark Kirası");
const QString kUsd = QStringLiteral("USD");
// Monthly interest percent, stored in the site record with twelve times it as the yearly rate (5
// gives 60) and handed to DemoInterest for its tables.
constexpr double kMonthlyInterestRate = 5.0;

// The site record handed to createSite. Only the code changes from one demo to the next.
SiteRecord demoSiteInformation(const QString &code)
{
    SiteRecord site;
    site.set("firma_kodu", code);
    site.set("firma_unvani_1", QStringLiteral("Yeşilvadi Sitesi Yönetimi"));
    site.set("firma_adresi_1", QStringLiteral("Atatürk Mah. Çınaraltı Sok. No: 12"));
    site.set("adres_semt", QStringLiteral("Ataşehir"));
    site.set("adres_sehir", QStringLiteral("İstanbul"));
    site.set("telefon1_no", QStringLiteral("(216) 455 12 34"));
    site.set("telefon2_no", QStringLiteral("(532) 614 27 90"));
    site.set("fax_no", QStringLiteral("(216) 455 12 35"));
    site.set("vergi_dairesi", QStringLiteral("Kozyatağı"));
    site.set("vergi_no", QStringLiteral("9470318265"));
    site.set("yetkili1", QStringLiteral("Ayşe Gündoğdu"));
    site.set("yetkili1unvan", QStringLiteral("Site Yöneticisi"));
    site.set("bos1", QStringLiteral("Ziraat Bankası Ataşehir Şubesi"));
    site.set("bos2", QStringLiteral("Yeşilvadi Sitesi Yönetimi"));
    site.set("bos3", QStringLiteral("TR33 0001 0017 4512 3456 7850 01"));
    site.set("bos4", QStringLiteral("Yönetim Ofisi, A Blok Zemin Kat (hafta içi 09:00-17:00)"));
    site.set("bos5", QStringLiteral("Atatürk Mah. Çınaraltı Sok. No: 12 Ataşehir/İstanbul"));
    site.set("faiz_aylik", kMonthlyInterestRate);
    site.set("faiz_yillik", 12 * kMonthlyInterestRate);
    return site;
}

// Writes the planned life of the site into the selected site's data file, month by month, so
// that keys and receipt numbers follow the calendar.
class DemoWriter
{
public:
    // Every random source comes from options.seed. The book, the cash book and the interest get
    // seeds of their own, so their draws do not shift the flats and payments a seed plans.
    DemoWriter(const QSqlDatabase &db, const DemoOptions &options, DemoEntryPath path,
               BatchProgress *progress)
        : m_db(db), m_random(options.seed),
          // A chance of its own: the book leaves the flats and payments of a seed as they were.
          m_book(db, options.flats, options.seed ^ 0x5eedb00cu),
          m_calendar(options.lastMonth.isValid() ? options.lastMonth : QDate::currentDate(),
                     options.years),
          m_progress(progress)
    {
        // Auto chooses by flat-years. 120 flats × 2 years = 240 is within
        // kDemoSingleEntryFlatYears and takes the single entry. 1500 flats × 2 years = 3000 goes
        // past it and takes the batch path.
        if (path == DemoEntryPath::Auto)
            path = qint64(options.flats) * options.years <= kDemoSingleEntryFlatYears
                       ? DemoEntryPath::SingleEntry
                       : DemoEntryPath::Batch;
        m_path = path;
        // Nothing is dated after the last month's end, nor after today when no last month was
        // given.
        m_cutoff = m_calendar.monthEnd(m_calendar.months() - 1);
        // Made for today: nothing is paid after today.
        if (!options.lastMonth.isValid())
            m_cutoff = std::min(m_cutoff, QDate::currentDate());
        m_flatCount = options.flats;
        m_seed = options.seed;
        // The cash book covers the last cashMonths months, clamped to the calendar, and only when
        // the site has a cash file. With 24 months and 6 cash months it starts at the first day of
        // month 18.
        const int cashMonths = std::clamp(options.cashMonths, 0, m_calendar.months());
        if (cashMonths > 0 && DemoCash::hasCashFile(db))
            m_cash = std::make_unique<DemoCash>(
                db, m_calendar.monthStart(m_calendar.months() - cashMonths),
                options.seed ^ 0xca54u);
    }

    // Runs inside the transaction opened by createSite. Errors throw OperationError and a cancel
    // throws OperationCancelled; rolling back is left to the caller.
    void run(DemoOutcome &outcome)
    {
        // A large site's indexes do not fit SQLite's default page cache of 2 MB; with a bigger
        // one the inserts stop spilling pages to the file halfway through the transaction.
        const QVariant cacheSize = scalar(m_db, QStringLiteral("PRAGMA cache_size"));
        // A negative cache_size counts KiB, so this asks SQLite for 64 MiB. The previous value is
        // read first so the guard below can put it back.
        exec(m_db, QStringLiteral("PRAGMA cache_size = -65536"));
        // Runs on every way out of run, exceptions included. It must not throw itself, hence the
        // catch.
        const auto restoreCache = qScopeGuard([&] {
            try {
                exec(m_db, QStringLiteral("PRAGMA cache_size = ") +
                               QString::number(cacheSize.toLongLong()));
            } catch (const OperationError &) {
                // Only a cache size; the connection is reopened when the site is left anyway.
            }
        });

        m_entries = m_path == DemoEntryPath::SingleEntry ? makeSingleEntryWriter(m_db)
                                                         : makeBatchEntryWriter(m_db);
        // Both types must exist before the first accrual batch or entry refers to them.
        ensureTransactionType(m_db, QStringLiteral("100"), kDuesType);
        ensureTransactionType(m_db, QStringLiteral("110"), kRentType);
        m_book.ensureTypes();
        if (m_cash) {
            m_cash->ensureTypes();
            // From the cash book's first day, the book hands its till lines to the cash entry,
            // which writes their rows.
            m_book.handTillTo(m_cash->from(), [this](const BookLine &line, BookSide side) {
                m_cash->book(line, side);
            });
        }

        // Calls draw from m_random in this order: flats, dues, then each year's events and
        // payments. Changing the order changes the data every seed gives.
        m_flats = planFlats(m_random, m_flatCount, m_calendar);
        m_dues = planDues(m_random, m_calendar.years());
        FlatRegister flats(m_db);
        for (DemoFlat &flat : m_flats) {
            // The register holds this year's dues as each flat's registered dues.
            flat.record.set(QStringLiteral("bos_number3"), m_dues.last());
            flat.record.set(QStringLiteral("bos_number4"), m_dues.last());
            throwIfFailed(flats.save(flat.record));
        }
        outcome.flats = int(m_flats.size());

        const int months = m_calendar.months();
        if (m_progress) {
            m_progress->start(QStringLiteral("Örnek site oluşturuluyor..."),
                              QStringLiteral("Oluşturulan ay :"), months, true);
            m_started = true;
        }
        // startYear runs at months 0, 12, 24 and so on, with periods 0, 1, 2.
        for (int m = 0; m < months; ++m) {
            if (m % 12 == 0)
                startYear(m / 12, flats, outcome);
            // The till opens with the book's cash balance as of the day before the cash book
            // starts.
            if (m_cash && m_calendar.monthStart(m) == m_cash->from())
                m_cash->openTill(m_book.cashBalance(m_cash->from().addDays(-1)));
            writePaymentsUpTo(m_calendar.monthEnd(m), outcome);
            // The month's bills after its payments, so that the transfer of the cash to the
            // bank closes the month's income receipts.
            m_book.writeMonth(m_calendar.monthStart(m), m_dues[m / 12], m_cutoff);
            // The book's month may have taken receipt numbers, so the entry writer reads the next
            // one again before the next month's entries.
            m_entries->incomeWrittenElsewhere();
            if (m_progress) {
                m_progress->step(m + 1);
                // Checked once per written month. The exception unwinds out of createSite, so a
                // cancel leaves no site.
                if (m_progress->cancelRequested())
                    throw OperationCancelled();
            }
        }
        // The late payers' interest and the batch sheets come after the months are written, as
        // their tables read the ledger up to their dates.
        QList<QDate> monthEnds;
        for (int m = 0; m < months; ++m)
            monthEnds.append(m_calendar.monthEnd(m));
        // A seed of its own, so the interest's draws leave the earlier data of the seed unchanged.
        DemoInterest interest(m_db, kMonthlyInterestRate, m_seed ^ 0xfa12u);
        QList<int> flatNumbers;
        for (const DemoFlat &flat : m_flats)
            flatNumbers.append(flat.number);
        interest.write(monthEnds, m_cutoff, flatNumbers);

        // Counted from the table after everything is written. The count therefore includes
        // accruals, single entries, cash entries, interest and sheet lines.
        outcome.movements =
            scalar(m_db, QStringLiteral("SELECT COUNT(*) FROM sicilcarihar")).toInt();
        outcome.bookLines = m_book.linesWritten();
        outcome.cashMovements = m_cash ? m_cash->written() : 0;
    }

    bool progressStarted() const { return m_started; }

private:
    // Starts dues year period. Flats change hands, the year's dues are charged, the USD rents are
    // charged, and the year's payments join the queue.
    void startYear(int period, FlatRegister &flats, DemoOutcome &outcome)
    {
        const int first = 12 * period;
        const QDate day = m_calendar.monthStart(first);
        // Period 0 is skipped because planFlats leaves events[0] as None. Each changed flat is
        // saved right away, so the register holds the new people before the dues are charged.
        if (period > 0) {
            for (DemoFlat &flat : m_flats) {
                const FlatEvent event = flat.events[period];
                if (event == FlatEvent::None)
                    continue;
                applyFlatEvent(m_random, flat, event, day, first);
                throwIfFailed(flats.save(flat.record));
            }
        }
        chargeDues(period, outcome);
        for (DemoFlat &flat : m_flats) {
            // A year's parking rent is charged at once on the year's first day: a rent of 60 USD
            // gives a debit of 720 USD.
            if (flat.usdRent > 0)
                writeEntry(flat, flat.residentName(), day, 12.0 * flat.usdRent, 0, kUsd, kRentType,
                           m_calendar.periodLabel(period) + QStringLiteral(" otopark kirası"),
                           QString());
        }

        // Each payment is credited to the resident named at plan time. A running order number
        // breaks ties in the sort.
        QList<DemoPayment> planned;
        for (qsizetype i = 0; i < m_flats.size(); ++i) {
            const qsizetype before = planned.size();
            planYearPayments(m_random, m_flats[i], int(i), m_calendar, period, m_dues[period],
                             m_cutoff, planned);
            for (qsizetype k = before; k < planned.size(); ++k) {
                planned[k].holder = m_flats[i].residentName();
                planned[k].order = m_order++;
            }
        }
        // Payments already written are dropped. Those not yet due stay and are merged with the new
        // year, such as a December payment dated in January.
        m_pending.erase(m_pending.begin(), m_pending.begin() + qsizetype(m_next));
        m_next = 0;
        m_pending.append(planned);
        // The order numbers are unique, so date, flat, order is a total order. The writing order
        // is the same on every run.
        std::sort(m_pending.begin(), m_pending.end(),
                  [](const DemoPayment &a, const DemoPayment &b) {
                      if (a.date != b.date)
                          return a.date < b.date;
                      if (a.flat != b.flat)
                          return a.flat < b.flat;
                      return a.order < b.order;
                  });
    }

    // One accrual batch per dues year: twelve instalments due on the last day of each month.
    void chargeDues(int period, DemoOutcome &outcome)
    {
        // Twelve instalments of the year's monthly dues, each due on its month's last day: 2000 TL
        // gives 12 × 2000.
        BulkAccrualRequest request;
        for (int i = 0; i < 12; ++i)
            request.instalments.append(
                {m_calendar.monthEnd(12 * period + i), double(m_dues[period])});
        request.firstDate = request.instalments.first().date;
        request.holder = AccountHolder::Resident;
        request.method = AccrualMethod::Fixed;
        request.roundingDecimals = 0;
        request.type = kDuesType;
        const QString label = m_calendar.periodLabel(period);
        // A dues year that does not start in January spans two calendar years, and its label holds
        // a hyphen.
        request.description = label.contains(QLatin1Char('-'))
                                  ? label + QStringLiteral(" dönemi aylık aidat")
                                  : label + QStringLiteral(" yılı aylık aidat");
        BulkAccrualOutcome accrual;
        throwIfFailed(transferBulkAccrual(m_db, request, nullptr, &accrual));
        // The batch list shows when the manager made it, not when the demo was generated.
        const QDateTime recorded(m_calendar.monthStart(12 * period),
                                 QTime(9, 0).addSecs(60 * m_random.between(0, 180)));
        update(m_db, QStringLiteral("aiadataktar"), {{QStringLiteral("kayittarihi"), recorded}},
               QStringLiteral("aid = ?"), {accrual.batchId});
        ++outcome.accrualBatches;
    }

    void writePaymentsUpTo(const QDate &last, DemoOutcome &outcome)
    {
        // The queue is sorted by date, so the loop stops at the first payment after last. m_next
        // carries over to the next month.
        while (m_next < size_t(m_pending.size()) && m_pending[qsizetype(m_next)].date <= last) {
            const DemoPayment &p = m_pending[qsizetype(m_next)];
            DemoFlat &flat = m_flats[p.flat];
            // When the cash book takes a payment, the flag makes the next single entry read the
            // receipt number again.
            if (m_cash && m_cash->takes(p)) {
                m_cash->receive(flat.record, p.holder, p, p.usd ? kRentType : kDuesType);
                m_incomeElsewhere = true;
            } else {
                writeEntry(flat, p.holder, p.date, 0, p.amount, p.usd ? kUsd : QStringLiteral("TL"),
                           p.usd ? kRentType : kDuesType, p.description, p.method);
            }
            ++outcome.payments;
            ++m_next;
        }
    }

    // One movement as the single entry takes it; a TL payment is booked as income of the
    // operating book too.
    void writeEntry(const DemoFlat &flat, const QString &holder, const QDate &date, double debit,
                    double credit, const QString &currency, const QString &type,
                    const QString &description, const QString &method)
    {
        // Charges have credit 0 and USD payments are in USD, so only TL payments set addIncome. A
        // 1500 TL payment is also booked as income; a USD rent payment is not.
        DemoEntry entry;
        entry.holder = holderRole(flat, holder);
        entry.date = date;
        entry.debit = debit;
        entry.credit = credit;
        entry.currency = currency;
        entry.type = type;
        entry.description = description;
        entry.method = method;
        entry.addIncome = credit > 0 && currency != kUsd;
        if (m_incomeElsewhere) {
            // The cash book took the last receipt numbers.
            m_entries->incomeWrittenElsewhere();
            m_incomeElsewhere = false;
        }
        m_entries->write(flat.record, entry);
    }

    // Which of the flat's people the holder is now; the plan never pays for someone who has
    // left twice over.
    static AccountHolder holderRole(const DemoFlat &flat, const QString &holder)
    {
        // The holder was named when the year was planned and may have moved out since. The four
        // roles are matched by name in this order, and the first match wins.
        for (AccountHolder role : {AccountHolder::Resident, AccountHolder::Owner,
                                   AccountHolder::FormerResident, AccountHolder::FormerOwner}) {
            if (holderName(flat.record, role) == holder)
                return role;
        }
        // Reached only if the name matches none of the four roles.
        throw OperationError(
            QStringLiteral("%1 numaralı dairede %2 bulunamadı.").arg(flat.number).arg(holder));
    }

    QSqlDatabase m_db;
    DemoRandom m_random;
    DemoBook m_book;
    DemoCalendar m_calendar;
    BatchProgress *m_progress;
    // Set again in the constructor, where Auto is resolved.
    DemoEntryPath m_path = DemoEntryPath::SingleEntry;
    std::unique_ptr<DemoEntryWriter> m_entries;
    std::unique_ptr<DemoCash> m_cash; // null when the site keeps no cash book
    bool m_incomeElsewhere = false;
    QDate m_cutoff;
    int m_flatCount = 0;
    quint32 m_seed = 0;
    QList<DemoFlat> m_flats;
    QList<int> m_dues;
    QList<DemoPayment> m_pending; // sorted by date; m_next is the first not written yet
    size_t m_next = 0;
    // Increases across all years, so payments planned in different years never tie in the sort.
    quint64 m_order = 0;
    // Tells generateDemoSite whether progress was started and must be finished.
    bool m_started = false;
};

} // namespace

QString demoSiteExistsMessage(const QString &code)
{
    return QStringLiteral("\"%1\" kodlu site zaten kayıtlı.").arg(code);
}

QString demoFlatsRangeMessage()
{
    return QStringLiteral("Daire sayısı 1 ile %1 arasında olmalıdır.").arg(kDemoMaxFlats);
}

QString demoUnlistedFileMessage(const QString &code)
{
    // The code fills both the message and the data file's name, which the caller takes from the
    // file found on disk.
    return QStringLiteral("\"%1\" kodlu sitenin dosyası (Data/%1.mdb) var ama site listede yok; "
                          "yarım kalmış bir işlemden ya da geri yüklenen bir yedekten kalmış "
                          "olabilir.\n\rListeye geri eklemek için: dalvira-cli relist %1\n\r"
                          "Gerekmiyorsa site listesinden (Site Seç) silebilirsiniz.")
        .arg(code);
}

QString demoYearsRangeMessage()
{
    return QStringLiteral("Yıl sayısı 1 ile %1 arasında olmalıdır.").arg(kDemoMaxYears);
}

Result generateDemoSite(Storage &storage, const QString &code, const DemoOptions &options,
                        BatchProgress *progress, DemoOutcome *outcome)
{
    // Auto leaves the choice of entry path to DemoWriter.
    return generateDemoSite(storage, code, options, DemoEntryPath::Auto, progress, outcome);
}

Result generateDemoSite(Storage &storage, const QString &code, const DemoOptions &options,
                        DemoEntryPath path, BatchProgress *progress, DemoOutcome *outcome)
{
    // The counts are checked before the storage is opened, so a refusal does not open it.
    if (options.flats < 1 || options.flats > kDemoMaxFlats)
        return Result::failure(demoFlatsRangeMessage());
    if (options.years < 1 || options.years > kDemoMaxYears)
        return Result::failure(demoYearsRangeMessage());

    // Opens the storage only if it was closed. The guard closes it again on every return, leaving
    // the storage as it was.
    const bool wasOpen = storage.isOpen();
    if (!wasOpen) {
        if (Result r = storage.open(); !r)
            return r;
    }
    const auto closeAgain = qScopeGuard([&] {
        if (!wasOpen)
            storage.close();
    });

    // An empty code gets its own message ahead of the general code rule's.
    if (!isValidSiteCode(code))
        return Result::failure(code.isEmpty() ? QStringLiteral("Site kodunu boş geçemezsiniz.")
                                              : invalidSiteCodeMessage());
    SiteDirectory directory(storage);
    try {
        // The lookup is done after the code check. Storage errors from it become a failed Result
        // instead of an exception.
        if (const auto listed = directory.findByCode(code))
            return Result::failure(demoSiteExistsMessage(listed->code()));
    } catch (const OperationError &e) {
        return Result::failure(withStorageReason(e.message()));
    }
    // A data file for the code that is not listed is also refused. The message names the file's
    // base name.
    if (const QString file = sitefiles::findDataFile(code); !file.isEmpty())
        return Result::failure(demoUnlistedFileMessage(QFileInfo(file).completeBaseName()));

    // The site is filled before it is listed: an interrupted run never leaves a listed site
    // without its flats, and a failure or a cancel leaves nothing.
    DemoOutcome counts;
    bool progressStarted = false;
    const Result result = directory.createSite(
        demoSiteInformation(code),
        [&](const QSqlDatabase &siteDb) {
            DemoWriter writer(siteDb, options, path, progress);
            // Copies the flag even when run throws, so a failed or cancelled run still has its
            // progress finished, with an empty message.
            const auto noteProgress =
                qScopeGuard([&] { progressStarted = writer.progressStarted(); });
            writer.run(counts);
        },
        options.cashMonths > 0);
    if (progressStarted)
        progress->finish(result ? QStringLiteral("Örnek site oluşturuldu.") : QString());
    // The counts reach the caller only when the site was created.
    if (result && outcome)
        *outcome = counts;
    return result;
}

} // namespace dalvira
