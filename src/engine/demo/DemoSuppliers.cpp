/*
 * Holds a fixed table of example firms and writes them into the site's data: ensureCards adds each
 * firm's card to the firma table once, billerOf chooses the firm for a book line from the same
 * table, and invoice and payment write a firm's account movements into kasa.carihareket. Both
 * movement kinds go through write, which fills in the currency fields. The table is read-only and
 * shared by all of these, so billerOf and the cards agree on each firm's code and name.
 */
#include "demo/DemoSuppliers.h"

#include "storage/NullableValues.h"
#include "storage/Sql.h"

namespace dalvira::demo {

namespace {

// One example firm as plain C strings. Codes, phones and tax numbers are ASCII and read as
// Latin-1; names and addresses hold Turkish letters and are read as UTF-8.
struct Firm
{
    const char *code;
    const char *name;
    const char *contact;
    const char *address;
    const char *phone;
    const char *taxOffice;
    const char *taxNumber;
    const char *bills; // the expense type the firm bills, empty for none
    const char *sells; // the stock item the firm sells, empty for none
};

// Ten firms. The two shops have an empty bills field, and only the gardener both bills an expense
// type and sells a stock item. The order matters, because billerOf returns the first match.
constexpr Firm kFirms[] = {
    {"320.01", "Yıldız Elektrik Dağıtım A.Ş.", "Abone Hizmetleri", "Atatürk Cad. No:12 Çankaya",
     "(312) 444 12 12", "Kavaklıdere", "9340112781", "Elektrik", ""},
    {"320.02", "Berrak Su ve Kanalizasyon İdaresi", "Tahakkuk Servisi",
     "İstasyon Cad. No:4 Sıhhiye", "(312) 444 18 18", "Maltepe", "1780024513", "Su", ""},
    {"320.03", "Anadolu Doğalgaz Dağıtım A.Ş.", "Kurumsal Aboneler", "Eskişehir Yolu 9. km",
     "(312) 444 41 86", "Kızılbey", "0700561248", "Doğalgaz", ""},
    {"320.04", "Yükselen Asansör Bakım Ltd. Şti.", "Murat Aydın", "Ostim OSB 1203. Sok. No:7",
     "(312) 385 40 61", "Ostim", "9990347712", "Asansör Bakımı", ""},
    {"320.05", "Güven Sigorta Aracılık Hizmetleri", "Elif Şahin", "Kızılay Meydanı No:3 K:5",
     "(312) 418 22 90", "Kocatepe", "4110598263", "Sigorta", ""},
    {"320.06", "Parlak Temizlik Hizmetleri Ltd. Şti.", "Hatice Yılmaz", "Demetevler 8. Cad. No:21",
     "(312) 335 17 44", "Yenimahalle", "7230046615", "Temizlik", ""},
    {"320.07", "Yeşilvadi Peyzaj - Mehmet Kaya", "Mehmet Kaya", "Bağlıca Mah. Çiçek Sok. No:2",
     "(532) 614 08 37", "Etimesgut", "5480215573", "Bahçe", "BH01"},
    {"320.08", "Usta Yapı Tadilat ve Tesisat", "Ali Demir", "Etlik Cad. No:88 Keçiören",
     "(312) 322 56 70", "Keçiören", "3020773961", "Tamirat ve Tadilat", ""},
    {"320.09", "Temiz Kimya Temizlik Malzemeleri", "Ayşe Çelik", "Siteler Mah. Ağaç Sok. No:15",
     "(312) 348 91 03", "Altındağ", "8310457720", "", "TM01"},
    {"320.10", "Işık Elektrik Malzemeleri", "Hasan Öztürk", "Ulus İş Hanı No:44", "(312) 311 27 65",
     "Ulus", "4650381194", "", "EL01"},
};

} // namespace

DemoSuppliers::DemoSuppliers(const QSqlDatabase &db) : m_db(db) {}

// Looks up each firm by its code before inserting it. A card that is already there is left as it
// stands and is not updated, so running this again adds only the missing cards.
void DemoSuppliers::ensureCards()
{
    for (const Firm &f : kFirms) {
        const QString code = QString::fromLatin1(f.code);
        if (scalar(m_db, QStringLiteral("SELECT COUNT(*) FROM firma WHERE firma_kodu = ?"), {code})
                .toInt() > 0)
            continue;
        insert(m_db, QStringLiteral("firma"),
               {{QStringLiteral("firma_kodu"), code},
                {QStringLiteral("firma_adi"), QString::fromUtf8(f.name)},
                {QStringLiteral("firma_irtibat_kisi"), QString::fromUtf8(f.contact)},
                {QStringLiteral("firma_adresi_1"), QString::fromUtf8(f.address)},
                {QStringLiteral("telefon1_no"), QString::fromLatin1(f.phone)},
                {QStringLiteral("vergi_dairesi"), QString::fromUtf8(f.taxOffice)},
                {QStringLiteral("vergi_no"), QString::fromLatin1(f.taxNumber)}});
    }
}

// The stock item is checked before the expense type. For example, billerOf("Bahçe", "BH01") finds
// the gardener through its sells field, billerOf("Temizlik", "") finds 320.06 through its bills
// field, and billerOf("", "TM01") finds the shop 320.09.
std::optional<SupplierChoice> DemoSuppliers::billerOf(const QString &expenseType,
                                                      const QString &stockCode)
{
    const auto choice = [](const Firm &f) {
        return SupplierChoice{QString::fromLatin1(f.code), QString::fromUtf8(f.name)};
    };
    // The sells loop is skipped when the stock code is empty. Otherwise every firm with an empty
    // sells field would equal it, and the first firm would be returned.
    if (!stockCode.isEmpty()) {
        for (const Firm &f : kFirms) {
            if (QString::fromLatin1(f.sells) == stockCode)
                return choice(f);
        }
    }
    for (const Firm &f : kFirms) {
        // The check for an empty bills field keeps an empty expense type from matching the two
        // shops.
        if (f.bills[0] != '\0' && QString::fromUtf8(f.bills) == expenseType)
            return choice(f);
    }
    return std::nullopt;
}

void DemoSuppliers::invoice(const SupplierChoice &firm, const QDate &date, const QString &document,
                            Money amount, const QString &description, bool goods)
{
    // An invoice puts the amount on the credit side only and leaves the debit as a default Money.
    write(firm, date, document, Money(), amount,
          goods ? QStringLiteral("ALIŞ FATURASI") : QStringLiteral("HİZMET ALIŞI"), description);
}

void DemoSuppliers::payment(const SupplierChoice &firm, const QDate &date, const QString &document,
                            Money amount, const QString &description)
{
    // A payment is the mirror image of an invoice: the amount goes on the debit side and the
    // credit stays at its default.
    write(firm, date, document, amount, Money(), QStringLiteral("ÖDEME"), description);
}

// The currency columns repeat the TL amounts because the rate is fixed at 1. The document number
// goes into fatura_no for both invoices and payments.
void DemoSuppliers::write(const SupplierChoice &firm, const QDate &date, const QString &document,
                          Money debit, Money credit, const QString &kind,
                          const QString &description)
{
    // As the firm's movement entry stores it: TL at rate 1, due on the day.
    insert(m_db, QStringLiteral("kasa.carihareket"),
           {{QStringLiteral("cari_kodu"), firm.code},
            {QStringLiteral("cari_hesap_adi"), firm.name},
            {QStringLiteral("islem_tarihi"), date},
            {QStringLiteral("vade_tarihi"), date},
            {QStringLiteral("doviz_cinsi"), QStringLiteral("TL")},
            {QStringLiteral("doviz_kuru"), 1.0},
            {QStringLiteral("bostutar1"), 1.0},
            {QStringLiteral("borc_tutari"), amountOrNull(debit)},
            {QStringLiteral("alacak_tutari"), amountOrNull(credit)},
            {QStringLiteral("doviz_borc"), amountOrNull(debit)},
            {QStringLiteral("doviz_alacak"), amountOrNull(credit)},
            {QStringLiteral("islemturu"), kind},
            {QStringLiteral("aciklama"), description},
            {QStringLiteral("fatura_no"), document}});
}

} // namespace dalvira::demo
