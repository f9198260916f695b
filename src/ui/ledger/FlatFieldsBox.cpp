/*
 * Builds the grid an entry screen shows for its flat: a digits-only number field with an optional
 * widget beside it, one name row per holder, and a row of block, flat and outer door. The name
 * fields sit in a hash keyed by the holder's int value. showFlat fills every field from a
 * SingleEntryFlat, and clear empties them all.
 */
#include "ledger/FlatFieldsBox.h"

#include "common/Labels.h"
#include "common/ShownField.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace dalvira {

FlatFieldsBox::FlatFieldsBox(QWidget *parent, QWidget *besideNumber) : QGroupBox(parent)
{
    m_grid = new QGridLayout(this);
    m_number = new QLineEdit(this);
    m_number->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), m_number));
    auto *numberRow = new QHBoxLayout;
    numberRow->addWidget(m_number, 1);
    // The optional widget shares the number row and takes only its own width, while the number
    // field stretches.
    if (besideNumber)
        numberRow->addWidget(besideNumber);
    int row = 0;
    m_grid->addWidget(rightLabel(QStringLiteral("Kayıt No"), this), row, 0);
    m_grid->addLayout(numberRow, row++, 1);
    // Rows run owner first, unlike HolderChoiceBox, which offers the resident first.
    const QPair<AccountHolder, QString> names[] = {
        {AccountHolder::Owner, QStringLiteral("Daire Sahibi")},
        {AccountHolder::Resident, QStringLiteral("Oturan")},
        {AccountHolder::FormerOwner, QStringLiteral("Eski Sahibi")},
        {AccountHolder::FormerResident, QStringLiteral("Eski Oturan")},
    };
    for (const auto &[holder, caption] : names) {
        QLineEdit *field = shownField(this);
        m_names.insert(int(holder), field);
        m_grid->addWidget(rightLabel(caption, this), row, 0);
        m_grid->addWidget(field, row++, 1);
    }
    m_block = shownField(this);
    m_flat = shownField(this);
    m_outerDoor = shownField(this);
    auto *placeRow = new QHBoxLayout;
    // Block gets twice the stretch of flat and outer door, which share the rest equally.
    placeRow->addWidget(m_block, 2);
    placeRow->addWidget(rightLabel(QStringLiteral("Dairesi"), this));
    placeRow->addWidget(m_flat, 1);
    placeRow->addWidget(rightLabel(QStringLiteral("Dış Kapı No"), this));
    placeRow->addWidget(m_outerDoor, 1);
    m_grid->addWidget(rightLabel(QStringLiteral("Bloğu"), this), row, 0);
    m_grid->addLayout(placeRow, row++, 1);
    m_grid->setColumnStretch(1, 1);
}

void FlatFieldsBox::showFlat(const SingleEntryFlat &flat)
{
    m_number->setText(QString::number(flat.number));
    // Hash order is arbitrary, but each field receives only its own holder's name, so the order
    // does not matter.
    for (auto it = m_names.cbegin(); it != m_names.cend(); ++it)
        it.value()->setText(flat.holderName(AccountHolder(it.key())));
    m_block->setText(flat.block);
    m_flat->setText(flat.flat);
    m_outerDoor->setText(flat.outerDoor);
}

void FlatFieldsBox::clear()
{
    m_number->clear();
    for (QLineEdit *name : std::as_const(m_names))
        name->clear();
    m_block->clear();
    m_flat->clear();
    m_outerDoor->clear();
}

} // namespace dalvira
