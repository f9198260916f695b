#pragma once

#include "flats/FlatRecord.h"

#include <QGroupBox>
#include <QHash>
#include <QObject>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QRadioButton;

namespace dalvira {

class AppContext;

// "Hareketin Girileceği Kişi": whose account an entry on a flat goes to, "Dairede Oturan"
// preset, then "Daire Sahibi", "Eski Oturan", "Eski Sahibi".
class HolderChoiceBox : public QGroupBox
{
    Q_OBJECT
public:
    explicit HolderChoiceBox(QWidget *parent = nullptr);

    AccountHolder holder() const;
    void setHolder(AccountHolder holder);
    QRadioButton *choice(AccountHolder holder) const { return m_choices.value(int(holder)); }

    // The four holders in the order the box offers them.
    static const QList<AccountHolder> &order();

private:
    QHash<int, QRadioButton *> m_choices; // by AccountHolder
};

// The "Gelir Türü" list of an entry screen with its "Sırala" box: the income types in table
// order, shown sorted by name while the box is ticked; refilled by IslemTuruAyarla, and read
// afresh by refresh() without refilling the other screens' lists.
class TypeChoice : public QObject
{
    Q_OBJECT
public:
    TypeChoice(AppContext &app, QWidget *parent);

    QComboBox *list() const { return m_list; }
    QCheckBox *sortBox() const { return m_sort; }
    // The types in table order.
    const QStringList &entries() const { return m_entries; }

    // Reads the types again; the first is selected.
    void refresh();
    void setEntries(const QStringList &entries);

private:
    void showEntries();

    AppContext &m_app;
    QComboBox *m_list = nullptr;
    QCheckBox *m_sort = nullptr;
    QStringList m_entries;
};

} // namespace dalvira
