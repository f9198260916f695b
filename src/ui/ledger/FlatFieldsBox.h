#pragma once

#include "ledger/SingleEntry.h"

#include <QGroupBox>
#include <QHash>

class QGridLayout;
class QLineEdit;

namespace dalvira {

// The flat an entry is for, as the entry screens show it: "Kayıt No" (digits only, with an
// optional command beside it), the four holders' names and "Bloğu", "Dairesi", "Dış Kapı No",
// all shown but the number.
class FlatFieldsBox : public QGroupBox
{
    Q_OBJECT
public:
    explicit FlatFieldsBox(QWidget *parent, QWidget *besideNumber = nullptr);

    QLineEdit *numberField() const { return m_number; }
    QLineEdit *nameField(AccountHolder holder) const { return m_names.value(int(holder)); }
    QLineEdit *blockField() const { return m_block; }
    QLineEdit *flatField() const { return m_flat; }
    QLineEdit *outerDoorField() const { return m_outerDoor; }
    // The caption column, so that another group of the screen can line its fields up.
    QGridLayout *grid() const { return m_grid; }

    void showFlat(const SingleEntryFlat &flat);
    void clear();

private:
    QGridLayout *m_grid = nullptr;
    QLineEdit *m_number = nullptr;
    QHash<int, QLineEdit *> m_names; // by AccountHolder
    QLineEdit *m_block = nullptr;
    QLineEdit *m_flat = nullptr;
    QLineEdit *m_outerDoor = nullptr;
};

} // namespace dalvira
