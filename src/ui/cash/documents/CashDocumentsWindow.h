#pragma once

#include "cash/documents/CashDocuments.h"
#include "common/Prompt.h"
#include "common/SiteBound.h"
#include "report/Report.h"

#include <QPageLayout>
#include <QWidget>
#include <functional>

class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace dalvira {

class AppContext;
class FittedPicture;

// "resimkasaF" ("Kasa Hareketleri Evrak Kayıt ve İzleme"): the scanned documents of one cash
// movement. Shows the movement's main fields, lists its documents by name and shows the current
// document's picture, which can be loaded from a file, stored, deleted, previewed for printing,
// saved as a JPEG file or opened in the desktop's picture program.
//
// A new or changed document is held on the screen until "Sakla". Leaving it unstored (choosing
// another document, "Yeni", closing the screen, opening another movement, leaving the site)
// asks whether to store it: Yes stores, No drops the change, Cancel stays on it.
class CashDocumentsWindow : public QWidget, public SiteBound
{
    Q_OBJECT
public:
    static inline const QString kScreenName = QStringLiteral("resimkasaF");
    static inline const QString kHelpTopic = QStringLiteral("ykasa");

    enum class State { Browse, Insert, Edit };

    // The file dialogs, replaceable for tests: each returns the chosen path, empty on Cancel.
    struct FileDialogs
    {
        std::function<QString(const QString &title, const QString &folder, const QString &filter)>
            open;
        std::function<QString(const QString &title, const QString &folder, const QString &filter)>
            save;
    };

    explicit CashDocumentsWindow(AppContext &app, QWidget *parent = nullptr);

    // Shows the documents of the cash movement nid (nothing happens for a nid not above 0). A
    // pending change of another movement's document is settled first.
    void open(qint64 nid);
    qint64 movement() const { return m_nid; }

    // Commands.
    void newDocument();                                 // "Yeni"
    bool deleteDocument();                              // "Sil"
    bool store();                                       // "Sakla"
    bool loadPicture();                                 // "Evrak Yükle"
    void preview(QPageLayout::Orientation orientation); // "Dikey/Yatay Önizle Yazdır"
    bool saveAsJpeg();                                  // "JPG Olarak Sakla"
    bool openWithDesktop();                             // "Windows'tan Aç"
    void closeScreen();                                 // "KAPAT"

    bool settlePendingEdit() override;
    void dropSiteState() override;

    // Seams: the file dialogs and the report preview.
    FileDialogs fileDialogs;
    std::function<void(const Report &)> showReport;

    // For tests and callers.
    State state() const { return m_state; }
    bool hasPendingChange() const;
    const QList<CashDocumentEntry> &documents() const { return m_entries; }
    // The row of the list that is current (the new row while inserting), or -1.
    int currentRow() const { return m_row; }
    void selectRow(int row);
    QTableView *list() const { return m_list; }
    QStandardItemModel *listModel() const { return m_model; }
    QLineEdit *nameField() const { return m_name; }
    FittedPicture *picture() const { return m_picture; }
    const QByteArray &pictureBytes() const { return m_shown.picture; }
    QLineEdit *headerField(const QString &caption) const;
    QPushButton *button(const QString &caption) const;

    static QString deleteQuestion();
    static QString pendingChangeQuestion();
    static QString overwriteQuestion();
    static QString openFileQuestion();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void buildLayout();
    void showHeader(qint64 nid);
    // Reads the movement's documents again and makes the one with key id current (the row at
    // index fallbackRow, or the last one, when it is gone).
    bool reloadList(qint64 id, int fallbackRow = 0);
    void fillList();
    void showRow(int row);
    void showDocument(const CashDocument &document);
    void startNewRow();
    void leaveNewRow();
    void rowChosen(int row);
    void nameEdited();
    // Stores or drops a pending change after asking; false when the user keeps it (Cancel is
    // offered only when withCancel).
    bool settle(bool withCancel);
    void dropPendingChange();
    bool hasShownPicture();

    AppContext &m_app;
    CashDocuments m_documents;
    qint64 m_nid = 0;
    QList<CashDocumentEntry> m_entries;
    int m_row = -1;
    State m_state = State::Browse;
    CashDocument m_stored; // the current document as stored (empty for a new one)
    CashDocument m_shown;  // the current document as the screen holds it
    bool m_filling = false;
    QString m_lastFolder;

    QList<QPair<QString, QLineEdit *>> m_header;
    QTableView *m_list = nullptr;
    QStandardItemModel *m_model = nullptr;
    QLineEdit *m_name = nullptr;
    FittedPicture *m_picture = nullptr;
    QList<QPushButton *> m_buttons;
};

} // namespace dalvira
