#pragma once

#include "common/Result.h"
#include "common/SiteBound.h"
#include "suppliers/SupplierChoice.h"
#include "suppliers/cards/SupplierCard.h"

#include <QHash>
#include <QList>
#include <QWidget>
#include <functional>
#include <optional>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace dalvira {

class AppContext;

// What a screen that opens the supplier cards as a picker does with the user's choice. It
// registers one under its caller tag once (setSupplierPickTarget) and opens the picker with
// showSupplierPicker(app, tag, ...) each time.
struct SupplierPickTarget
{
    // Writes the chosen card's code and name into the caller (row: the grid row the caller
    // gave, -1 for none). A failed result is shown and the picker stays open; a cancelled one
    // keeps it open silently.
    std::function<Result(const SupplierChoice &card, int row)> accept;
};

// The supplier cards screen "TcariF": the firms the site works with, their editing and
// search, and the firm picker of the entry screens. The fields are locked except between
// "YENİ CARİ" or "DÜZELT" and the end of saving or discarding; a stored card's code stays
// locked.
class SupplierCardWindow : public QWidget, public SiteBound
{
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("TcariF");
    // The supplier ledger entry keeps its tag after a pick: it picks again for its next movement.
    static inline const QString kLedgerEntryTag = QStringLiteral("firmacarihareketD");

    explicit SupplierCardWindow(AppContext &app, QWidget *parent = nullptr);

    // Reads the cards again (unless a card is being edited) and shows the screen centred.
    void open();
    // As a picker: the choice goes to the target registered under callerTag (row passed on);
    // a search text is put into the search field and searched once.
    void openPicker(const QString &callerTag, const QString &searchText = {}, int row = -1);

    // The commands.
    bool startNew();      // "YENİ CARİ"
    bool editCurrent();   // "DÜZELT"
    bool save();          // "KAPAT" and every other store go through it
    bool discard();       // "VAZGEÇ"
    bool removeCurrent(); // "SİL"
    bool search();        // "CARİ KARTLARDA ARA"
    bool pick();          // "SEÇ", a double click on a card
    bool closeScreen();   // "KAPAT"

    bool isEditing() const { return m_mode != Mode::Browse; }
    bool hasPendingChange() const { return m_mode != Mode::Browse || m_dirty; }
    // The stored card the fields show (none while a new card is typed).
    std::optional<SupplierCard> currentCard() const;
    const QList<SupplierCard> &cards() const { return m_cards; }

    bool settlePendingEdit() override;
    void dropSiteState() override;

    void setPickTarget(const QString &callerTag, SupplierPickTarget target);

    QLineEdit *field(const QString &objectName) const;
    QPlainTextEdit *noteField() const { return m_note; }
    QLineEdit *searchField() const { return m_search; }
    QTableWidget *cardList() const { return m_list; }
    QPushButton *button(const QString &caption) const;

    static QString discardNewQuestion();
    static QString discardQuestion();
    static QString saveQuestion();
    static QString deleteSecondQuestion();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Mode { Browse, Adding, Editing };

    bool reload(qint64 currentKey);
    void fillList();
    void showCard();
    void lockFields(bool locked);
    void rowChosen();
    void selectCurrentRow();
    SupplierCard typedCard() const;
    void setMode(Mode mode);

    AppContext &m_app;
    QList<QLineEdit *> m_fields;
    QLineEdit *m_code = nullptr;
    QPlainTextEdit *m_note = nullptr;
    QLineEdit *m_search = nullptr;
    QTableWidget *m_list = nullptr;
    QList<QPushButton *> m_buttons;
    QList<SupplierCard> m_cards;
    int m_current = -1;
    Mode m_mode = Mode::Browse;
    bool m_dirty = false;
    bool m_filling = false;
    int m_pickRow = -1;
    QHash<QString, SupplierPickTarget> m_targets;
};

} // namespace dalvira
