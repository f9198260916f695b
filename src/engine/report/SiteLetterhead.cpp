/*
 * Reads one row of `firmabilgi` into a SiteLetterhead and formats it into heading lines.
 * readSiteLetterhead asks for nineteen columns in a fixed order and copies them by position into
 * the struct's fields. addressLine and phoneLine are the building blocks that addressAndPhoneLine
 * and lines join. A phone or fax counts as set only when it holds at least one digit.
 */
#include "report/SiteLetterhead.h"

#include "common/TextHelpers.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace dalvira {

namespace {

// The phone fields keep their entry mask: "(___) ___ __ __" is an empty number.
bool hasDigits(const QString &text)
{
    // One digit is enough. A mask with nothing typed counts as empty, while a partly typed number
    // counts as set.
    for (const QChar ch : text) {
        if (ch.isDigit())
            return true;
    }
    return false;
}

} // namespace

QString SiteLetterhead::addressLine() const
{
    return joinNonEmpty({address, district, city}, QStringLiteral(" "));
}

QString SiteLetterhead::addressAndPhoneLine() const
{
    return joinNonEmpty({addressLine(), phoneLine()}, QStringLiteral("  "));
}

QString SiteLetterhead::phoneLine() const
{
    QStringList parts;
    // The digit test runs on the raw text and only the output is trimmed. Example: phone "(212)
    // 555 12 34" with fax still a bare mask gives "Tel: (212) 555 12 34".
    if (hasDigits(phone))
        parts << QStringLiteral("Tel: ") + phone.trimmed();
    if (hasDigits(fax))
        parts << QStringLiteral("Fax: ") + fax.trimmed();
    return parts.join(QLatin1Char(' '));
}

QStringList SiteLetterhead::lines() const
{
    QStringList result;
    // Each candidate is trimmed both for the emptiness test and for the kept text, so a line of
    // blanks is dropped and kept lines carry no outer blanks.
    for (const QString &line : {name, name2, addressLine(), phoneLine()}) {
        if (!line.trimmed().isEmpty())
            result << line.trimmed();
    }
    return result;
}

SiteLetterhead readSiteLetterhead(const QSqlDatabase &db, const QString &siteCode)
{
    SiteLetterhead head;
    QSqlQuery query(db);
    // The text(i) reads below rely on this column order: inserting or moving a column shifts every
    // later field.
    const QString columns = QStringLiteral(
        "firma_kodu, firma_unvani_1, firma_unvani_2, firma_adresi_1, firma_adresi_2, "
        "adres_semt, adres_sehir, telefon1_no, telefon2_no, fax_no, vergi_dairesi, vergi_no, "
        "yetkili1, yetkili1unvan, bos1, bos2, bos3, bos4, bos5");
    // With no code, the row with the lowest firma_ind is taken with no filter. With a code that
    // appears on several rows, the lowest firma_ind among them wins.
    if (siteCode.isEmpty()) {
        query.prepare(
            QStringLiteral("SELECT %1 FROM firmabilgi ORDER BY firma_ind LIMIT 1").arg(columns));
    } else {
        query.prepare(
            QStringLiteral("SELECT %1 FROM firmabilgi WHERE firma_kodu = ? ORDER BY firma_ind "
                           "LIMIT 1")
                .arg(columns));
        query.addBindValue(siteCode);
    }
    // On failure found stays false and every text field stays empty, with the database's message
    // in error.
    if (!query.exec()) {
        head.error = query.lastError().text();
        return head;
    }
    if (!query.next()) {
        // A fetch that failed (locked, damaged) is not a site without a row.
        if (query.lastError().isValid())
            head.error = query.lastError().text();
        return head;
    }
    // Each value is read through QVariant::toString, so a NULL column comes out as an empty text.
    const auto text = [&query](int i) { return query.value(i).toString(); };
    head.found = true;
    head.siteCode = text(0);
    head.name = text(1);
    head.name2 = text(2);
    head.address = text(3);
    head.address2 = text(4);
    head.district = text(5);
    head.city = text(6);
    head.phone = text(7);
    head.phone2 = text(8);
    head.fax = text(9);
    head.taxOffice = text(10);
    head.taxNumber = text(11);
    head.officer = text(12);
    head.officerTitle = text(13);
    head.bankName = text(14);
    head.bankAccountHolder = text(15);
    head.iban = text(16);
    head.cashPaymentAddress = text(17);
    head.memberAddress = text(18);
    return head;
}

} // namespace dalvira
