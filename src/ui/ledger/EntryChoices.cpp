/*
 * Provides two pieces shared by entry screens: a radio group for whose account an entry goes to,
 * and an income-type combo with a sort box. HolderChoiceBox keeps its buttons in a hash keyed by
 * the holder's int value and lays them out in order(). TypeChoice receives entries from
 * registerTypeList or from refresh(), keeps them in table order, and lets showEntries rebuild the
 * combo, sorted by Turkish collation while ticked.
 */
#include "ledger/EntryChoices.h"

#include "book/TypeLists.h"
#include "session/AppContext.h"

#include <QCheckBox>
#include <QCollator>
#include <QComboBox>
#include <QGridLayout>
#include <QRadioButton>
#include <algorithm>

namespace dalvira {

namespace {

QString holderChoiceCaption(AccountHolder holder)
{
    switch (holder) {
    case AccountHolder::Resident:
        return QStringLiteral("Dairede Oturan");
    case AccountHolder::Owner:
        return QStringLiteral("Daire Sahibi");
    case AccountHolder::FormerResident:
        return QStringLiteral("Eski Oturan");
    case AccountHolder::FormerOwner:
        return QStringLiteral("Eski Sahibi");
    }
    // A value outside the four cases gets an empty caption.
    return {};
}

} // namespace

HolderChoiceBox::HolderChoiceBox(QWidget *parent)
    : QGroupBox(QStringLiteral("Hareketin Girileceği Kişi"), parent)
{
    auto *grid = new QGridLayout(this);
    int index = 0;
    for (AccountHolder holder : order()) {
        auto *choice = new QRadioButton(holderChoiceCaption(holder), this);
        m_choices.insert(int(holder), choice);
        // Two per row, e.g. the third holder (index 2) lands at row 1, column 0.
        grid->addWidget(choice, index / 2, index % 2);
        ++index;
    }
    setHolder(AccountHolder::Resident);
}

const QList<AccountHolder> &HolderChoiceBox::order()
{
    static const QList<AccountHolder> holders{AccountHolder::Resident, AccountHolder::Owner,
                                              AccountHolder::FormerResident,
                                              AccountHolder::FormerOwner};
    return holders;
}

// Falls back to Resident when no button is checked.
AccountHolder HolderChoiceBox::holder() const
{
    for (AccountHolder h : order())
        if (choice(h)->isChecked())
            return h;
    return AccountHolder::Resident;
}

void HolderChoiceBox::setHolder(AccountHolder holder)
{
    choice(holder)->setChecked(true);
}

TypeChoice::TypeChoice(AppContext &app, QWidget *parent) : QObject(parent), m_app(app)
{
    m_list = new QComboBox(parent);
    m_list->setMinimumContentsLength(24);
    m_sort = new QCheckBox(QStringLiteral("Sırala"), parent);
    connect(m_sort, &QCheckBox::toggled, this, [this] { showEntries(); });
    registerTypeList(m_app, this, TypeListKind::Plain,
                     [this](const QStringList &entries) { setEntries(entries); });
}

// A local combo filled by fillTypeList is read out item by item; if the fill fails, the entries
// and list stay unchanged.
void TypeChoice::refresh()
{
    // Read through the type lists' own filler, never from the table here.
    QComboBox scratch;
    if (!fillTypeList(m_app, &scratch, TypeListKind::Plain))
        return;
    QStringList entries;
    for (int i = 0; i < scratch.count(); ++i)
        entries.append(scratch.itemText(i));
    setEntries(entries);
}

void TypeChoice::setEntries(const QStringList &entries)
{
    m_entries = entries;
    // Clearing first empties the current text, so showEntries finds nothing to keep and selects
    // the first entry.
    m_list->clear(); // a refill selects the first entry
    showEntries();
}

void TypeChoice::showEntries()
{
    const QString current = m_list->currentText();
    QStringList shown = m_entries;
    if (m_sort->isChecked()) {
        QCollator collator{QLocale(QLocale::Turkish, QLocale::Turkey)};
        // Unlike the bulk screen's sort, this one ignores case.
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        std::stable_sort(
            shown.begin(), shown.end(),
            [&collator](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
    }
    m_list->clear();
    m_list->addItems(shown);
    // A choice still present after re-sorting stays selected, e.g. the third entry stays chosen
    // when it moves to the first place; otherwise the first entry is chosen, or none when the list
    // is empty.
    const int keep = current.isEmpty() ? -1 : m_list->findText(current);
    m_list->setCurrentIndex(keep >= 0 ? keep : (shown.isEmpty() ? -1 : 0));
}

} // namespace dalvira
