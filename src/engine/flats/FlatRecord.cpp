/*
 * Classifies the columns of siciltablo, maps the four account holders to their name columns, and
 * applies the rules run just before a FlatRecord is stored. flatColumnKind looks a column up in a
 * fixed table and treats every other column as text. holderName and holderSnapshotName build names
 * from the columns that holderFirstNameColumn and holderSurnameColumn return.
 * applyBeforeStoreRules first trims five text columns. Only when both resident name columns are
 * empty does it go on: it copies the owner's details to the resident and reconciles three pairs of
 * dues columns.
 */
#include "flats/FlatRecord.h"

#include <QHash>

namespace dalvira {

namespace {

bool isEmptyText(const QVariant &v)
{
    // A value made only of blanks, such as "  ", counts as empty.
    return v.isNull() || v.toString().trimmed().isEmpty();
}

bool isUnsetNumber(const QVariant &v)
{
    return v.isNull() || v.toString().trimmed().isEmpty() || v.toDouble() == 0.0;
}

} // namespace

FlatColumnKind flatColumnKind(const QString &column)
{
    // Built once, on the first call, and shared by every later call.
    static const QHash<QString, FlatColumnKind> kinds = {
        {QStringLiteral("aidat1indirim"), FlatColumnKind::Amount},
        {QStringLiteral("aidat2indirim"), FlatColumnKind::Amount},
        {QStringLiteral("bos_number1"), FlatColumnKind::Amount},
        {QStringLiteral("bos_number2"), FlatColumnKind::Amount},
        {QStringLiteral("bos_number3"), FlatColumnKind::Amount},
        {QStringLiteral("bos_number4"), FlatColumnKind::Amount},
        {QStringLiteral("giris_tarihi"), FlatColumnKind::Date},
        {QStringLiteral("oturan_giris_tarihi"), FlatColumnKind::Date},
        {QStringLiteral("oturan_dogumtarihi"), FlatColumnKind::Date},
        {QStringLiteral("sicil_kodu"), FlatColumnKind::Number},
        {QStringLiteral("oturan_kisi_sayisi"), FlatColumnKind::Number},
        {QStringLiteral("oturan_cocuk_sayisi"), FlatColumnKind::Number},
        {QStringLiteral("sahibi_foto"), FlatColumnKind::Picture},
        {QStringLiteral("oturan_foto"), FlatColumnKind::Picture},
        {QStringLiteral("eski_sahibi_foto"), FlatColumnKind::Picture},
        {QStringLiteral("eski_oturan_foto"), FlatColumnKind::Picture},
    };
    // Any column missing from the table, a misspelled name included, is treated as Text.
    return kinds.value(column, FlatColumnKind::Text);
}

bool flatDateClearsWhenInvalid(const QString &column)
{
    return column == QLatin1String("oturan_dogumtarihi");
}

QString holderFirstNameColumn(AccountHolder holder)
{
    switch (holder) {
    case AccountHolder::Owner:
        return QStringLiteral("adi");
    case AccountHolder::Resident:
        return QStringLiteral("oturan_adi");
    case AccountHolder::FormerOwner:
        return QStringLiteral("onceki_ev_sahibi_adi");
    case AccountHolder::FormerResident:
        return QStringLiteral("onceki_oturan_adi");
    }
    // Reached only for a value outside the four enumerators; the caller then gets an empty column
    // name.
    return {};
}

QString holderSurnameColumn(AccountHolder holder)
{
    switch (holder) {
    case AccountHolder::Owner:
        return QStringLiteral("soyadi");
    case AccountHolder::Resident:
        return QStringLiteral("oturan_soyadi");
    case AccountHolder::FormerOwner:
        return QStringLiteral("onceki_ev_sahibi_soyadi");
    case AccountHolder::FormerResident:
        return QStringLiteral("onceki_oturan_soyadi");
    }
    return {};
}

QString holderName(const FlatRecord &flat, AccountHolder holder)
{
    return flat.text(holderFirstNameColumn(holder)) + QLatin1Char(' ') +
           flat.text(holderSurnameColumn(holder));
}

QString holderSnapshotName(const FlatRecord &flat, AccountHolder holder)
{
    // Only a null first name counts as unknown: an empty but non-null first name with surname
    // "Yılmaz" still gives " Yılmaz".
    if (flat.value(holderFirstNameColumn(holder)).isNull())
        return {};
    return holderName(flat, holder);
}

void applyBeforeStoreRules(FlatRecord &flat)
{
    // Null or absent values are left as they are, so trimming never creates a column that was not
    // there.
    for (const char *column : {"adi", "soyadi", "dairesi", "baba_adi", "anne_adi"}) {
        const QString key = QLatin1String(column);
        const QVariant v = flat.value(key);
        if (!v.isNull())
            flat.set(key, v.toString().trimmed());
    }

    // isEmptyText trims on its own, so a resident name of only blanks still counts as no resident
    // and the owner's details are copied.
    if (!isEmptyText(flat.value(QStringLiteral("oturan_adi"))) ||
        !isEmptyText(flat.value(QStringLiteral("oturan_soyadi"))))
        return;

    static const char *const ownerToResident[][2] = {
        {"adi", "oturan_adi"},
        {"soyadi", "oturan_soyadi"},
        {"tc_kimlik", "oturan_tc_kimlik"},
        {"tel1", "oturan_tel1"},
        {"ceptel", "oturan_cep1"},
        {"ceptel2", "oturan_cep2"},
        {"giris_tarihi", "oturan_giris_tarihi"},
        {"fax", "oturan_fax"},
        {"email", "oturan_mail"},
    };
    // Each copy is unconditional: a resident column is overwritten even when the owner's column is
    // absent, which stores a null there.
    for (const auto &pair : ownerToResident)
        flat.set(QLatin1String(pair[1]), flat.value(QLatin1String(pair[0])));

    static const char *const residentToOwner[][2] = {
        {"aidat2indirim", "aidat1indirim"},
        {"bos_number2", "bos_number1"},
        {"bos_number4", "bos_number3"},
    };
    // The resident's value wins when set, otherwise the owner's fills the resident. For example,
    // aidat2indirim 5 with aidat1indirim 3 gives 5 in both, while aidat2indirim 0 with
    // aidat1indirim 3 gives 3 in both.
    for (const auto &pair : residentToOwner) {
        const QString resident = QLatin1String(pair[0]);
        const QString owner = QLatin1String(pair[1]);
        if (!isUnsetNumber(flat.value(resident)))
            flat.set(owner, flat.value(resident));
        else
            flat.set(resident, flat.value(owner));
    }
}

} // namespace dalvira
