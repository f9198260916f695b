#pragma once

#include "common/SiteBound.h"
#include "flats/import/FlatImportSettings.h"

#include <QHash>
#include <QWidget>
#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace dalvira {

class AppContext;
class FlatImportSheetModel;

// The flat import "excelaktarF": the first worksheet of a file in an editable grid, the sheet
// column of each item of a flat and the rows to take, and the transfer into the site's flats.
class FlatImportWindow : public QWidget, public SiteBound
{
    Q_OBJECT
public:
    static inline const QString kScreenName = QStringLiteral("excelaktarF");
    static inline const QString kHelpTopic = QStringLiteral("yexceldaire");
    static inline const QString kWindowCaption =
        QStringLiteral("Tolvek Dalvira Programı Excelden Üye Listesi Aktarma");
    static inline const QString kNotice =
        QStringLiteral("AKTARILACAK EXCEL DOSYASI TEK SAYFADAN OLUŞMALI VE EXCEL 2003 VERSİONU "
                       "İLE KAYIT EDİLMELİDİR.");

    explicit FlatImportWindow(AppContext &app, QWidget *parent = nullptr);

    // Shown maximised; the first time in a run the settings come from "ExcelAAyar.ini".
    void open();
    // "Excel'den Veri Al": the grid emptied to 2 x 2 cells, then the chosen file's first sheet.
    void readSheet();
    // The same with the file given (what the file dialog chose); false when it was not read.
    bool readSheetFile(const QString &path);
    // "Daire Kayıtlarına Aktar"; true when the transfer stored its flats.
    bool transfer();
    void closeScreen(); // "KAPAT"

    FlatImportSettings settings() const;
    void showSettings(const FlatImportSettings &settings);

    // The open-file dialog; tests set their own. Empty: nothing chosen.
    std::function<QString()> chooseFile;
    // After a transfer stored flats (the screens that list flats refresh).
    std::function<void()> flatsChanged;

    // The sheet is not the site's data and the settings belong to the program: nothing to drop.
    void dropSiteState() override {}

    // Fields by their caption ("Numarası", "Başlama Satırı", ...), for tests.
    QLineEdit *field(const QString &caption) const { return m_fields.value(caption); }
    QCheckBox *nameInOneColumnBox() const { return m_nameInOne; }
    QTableView *grid() const { return m_grid; }
    FlatImportSheetModel *model() const { return m_model; }
    QPushButton *button(const QString &caption) const { return m_buttons.value(caption); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildSettings();
    QWidget *buildCommands();
    void gridEnter();

    AppContext &m_app;
    FlatImportSheetModel *m_model;
    QTableView *m_grid;
    QCheckBox *m_nameInOne = nullptr;
    QHash<QString, QLineEdit *> m_fields;
    QHash<QString, QPushButton *> m_buttons;
    bool m_settingsLoaded = false;
};

} // namespace dalvira
