#pragma once

#include <QString>
#include <QtGlobal>

namespace dalvira {

// One supplier card (a row of "firma" in the site's data file), with the columns the card
// screen edits. The other columns of the row are kept as they are when the card is stored.
struct SupplierCard
{
    qint64 firma_ind = 0; // 0 for a card not stored yet
    QString code;         // firma_kodu: identifies the supplier account; fixed once stored
    QString name;         // firma_adi: copied into ledger movements and entry rows
    QString contact;      // firma_irtibat_kisi
    QString address;      // firma_adresi_1
    QString phone;        // telefon1_no, as "(999) 999 99 99"
    QString fax;          // fax_no, same form
    QString taxOffice;    // vergi_dairesi
    QString taxNumber;    // vergi_no, digits only
    QString note;         // aciklama

    bool operator==(const SupplierCard &) const = default;
};

} // namespace dalvira
