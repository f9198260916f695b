#pragma once

#include "common/SiteBound.h"
#include "flats/FlatListRow.h"
#include "flats/FlatRecord.h"
#include "flats/FlatRegister.h"

#include <QHash>
#include <QWidget>
#include <functional>

class QAction;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QTabWidget;

namespace dalvira {

class AppContext;
class FlatPaymentPlanPage;
class FlatRecordForm;
class FlatRecordGrid;
class FlatRecordGridModel;

// The flat record screen "ozluk": one flat at a time for entry and change on the pages
// "Güncel Daire Bilgileri" and "Eski Sahibi Oturan", a payment plan for one of its people on
// "Aidat Aktarma", and the list of all flats beside them. The fields are the form's, the list
// is the grid's; the window holds the flat being edited and its commands.
class FlatRecordWindow : public QWidget, public SiteBound
{
    Q_OBJECT
public:
    static inline const QString kScreenName = QStringLiteral("ozluk");
    static inline const QString kHelpTopic = QStringLiteral("ydairegiris");

    explicit FlatRecordWindow(AppContext &app, QWidget *parent = nullptr);
    ~FlatRecordWindow() override;

    enum class State { Browse, Edit, Insert };
    State state() const { return m_state; }
    const FlatRecord &currentFlat() const { return m_flat; }

    // Opened from the main menu: the column layout of "OzlukAyar.ini", the first page, the
    // first flat when none is shown yet.
    void openFromMenu();
    // Shows the flat with this key (a pending change is dropped); false when there is none.
    bool showFlat(qint64 hid);

    // Commands.
    void newFlat();                         // "Yeni Daire"
    bool save();                            // "Kaydet"; true when stored
    void deleteFlat();                      // "Daireyi Sil"
    void cancelChange();                    // "İşlemden Vazgeç"
    void navigate(FlatRegister::Move move); // "İlk Kayıt", "Önceki", "Sonraki", "Son Kayıt"
    void findMember();                      // "ÜYE ARA"
    void refreshList();                     // "Yenile"
    void saveColumnLayout();                // "Tablo Görünüm Ayarları Sakla"
    void removeExtraBlanks();               // "Fazla Boşluk Sil"
    void showFlatList();                    // "Daire Listesi"
    void closeScreen();                     // "Kapat"
    void sortByColumn(int column);          // a click on a column title of the list
    // "Dairenin Tüm Borcuna Bak" and the four "... Borcuna Bak" of the flat's people.
    void openStatement(FlatStatementRequest::Kind kind);
    // Opens the account statement; without it the five statement buttons are disabled.
    void setStatementHandler(std::function<void(const FlatStatementRequest &)> handler);
    // Loads a picture file into a photo column (a double click on a photo, after the file
    // dialog); false when refused.
    bool loadPhoto(const QString &column, const QString &filePath);

    // Leaving the site drops a pending change as hiding does, and the flat shown with it, so
    // the next opening starts on the new site's first flat.
    void dropSiteState() override;

    // Fields and controls by column name or caption, for tests and neighbouring screens.
    QWidget *field(const QString &column) const;
    QLineEdit *lineField(const QString &column) const;
    QPushButton *button(const QString &caption) const;
    QCheckBox *capitalsBox() const;
    QCheckBox *identityCheckBox() const;
    QLineEdit *searchEdit() const { return m_search; }
    QLineEdit *blockFilter() const { return m_blockFilter; }
    QCheckBox *blockFilterBox() const { return m_blockFilterBox; }
    QLineEdit *flatFilter() const { return m_flatFilter; }
    QCheckBox *flatFilterBox() const { return m_flatFilterBox; }
    QLineEdit *doorFilter() const { return m_doorFilter; }
    QCheckBox *doorFilterBox() const { return m_doorFilterBox; }
    QTableView *grid() const;
    const FlatRecordGridModel *gridModel() const;
    QTabWidget *pages() const { return m_pages; }
    FlatPaymentPlanPage *paymentPlanPage() const { return m_planPage; }
    QAction *removeBlanksAction() const;

    static QString discardQuestion();
    static QString noFlatsMessage();

protected:
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QWidget *buildFilterBar();
    QWidget *buildCommands();

    void display(const FlatRecord &flat);
    void setState(State state) { m_state = state; }
    void fieldEdited();
    bool isDirty() const { return m_state != State::Browse; }
    // Asks before a pending change is dropped; false when the user keeps it.
    bool confirmDiscard();
    // Both give false when a read failed, after showing its message.
    [[nodiscard]] bool discard();
    [[nodiscard]] bool reloadGrid();
    void choosePhoto(const QString &column);
    void deactivated();

    AppContext &m_app;
    FlatRecord m_flat;
    std::function<void(const FlatStatementRequest &)> m_statement;
    State m_state = State::Browse;

    FlatRecordForm *m_form = nullptr;
    FlatRecordGrid *m_grid = nullptr;
    QHash<QString, QPushButton *> m_buttons;
    QLineEdit *m_search = nullptr;
    QLineEdit *m_blockFilter = nullptr;
    QCheckBox *m_blockFilterBox = nullptr;
    QLineEdit *m_flatFilter = nullptr;
    QCheckBox *m_flatFilterBox = nullptr;
    QLineEdit *m_doorFilter = nullptr;
    QCheckBox *m_doorFilterBox = nullptr;
    QTabWidget *m_pages = nullptr;
    FlatPaymentPlanPage *m_planPage = nullptr;
};

} // namespace dalvira
