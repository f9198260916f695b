#pragma once

#include "bank/BankListImport.h"
#include "common/SiteBound.h"

#include <QHash>
#include <QList>
#include <QWidget>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace dalvira {

class AppContext;
class BankListWindow;
class SheetViewModel;

// The import screen "bankaaktaryeni": a bank's list read from a spreadsheet file into the sheet
// view, the columns and rows to take typed over it, and the review list built from it on the
// list screen. Nothing is written to the site's files here.
class BankImportWindow : public QWidget, public SiteBound
{
    Q_OBJECT
public:
    static inline const QString kName = QStringLiteral("bankaaktaryeni");
    static inline const QString kTitle =
        QStringLiteral("Tolvek Dalvira Programı Excelden Aidat Banka Ödeme Listesi Aktarma");
    static inline const QString kFileFilter =
        QStringLiteral("Excel Dosayaları (*.xls *.xlsx *.ods *.csv)");
    static inline const QString kSettingsFile = QStringLiteral("BankaAyar.ini");

    explicit BankImportWindow(AppContext &app, QWidget *parent = nullptr);
    ~BankImportWindow() override;

    // From the main menu and the list screen: the type lists refilled; the settings read from
    // the file on the first opening of the run.
    void open();

    // "Excel Dosyası Aç": the file chosen through chooseFile read into the sheet view.
    bool openFile();
    // "Aktarma Tablosu Oluştur": the settings saved, the review list built on the list screen
    // and shown.
    bool build();

    BankImportSettings settings() const;
    void showSettings(const BankImportSettings &settings);

    // The file dialog; tests give the path here.
    std::function<QString()> chooseFile;
    // The list screen the review list goes to (set by registerBankScreens).
    std::function<BankListWindow *()> listScreen;

    // Fields, for the tests. The nine fields in the order of the settings file's keys
    // "numara", "aciklama", "tutar", "tutar2", "tarih", "adi", "soyadi", "bassatir", "bitsatir".
    QLineEdit *field(int index) const { return m_fields.value(index); }
    QCheckBox *nameInOneBox() const { return m_nameInOne; }
    QCheckBox *amountInOneBox() const { return m_amountInOne; }
    QRadioButton *modeButton(int mode) const;
    QTableView *sheetView() const { return m_sheetView; }
    SheetViewModel *sheetModel() const { return m_sheet; }
    QPushButton *button(const QString &caption) const { return m_buttons.value(caption); }

    void dropSiteState() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    QString settingsPath() const;

    AppContext &m_app;
    QList<QLineEdit *> m_fields;
    QCheckBox *m_nameInOne = nullptr;
    QCheckBox *m_amountInOne = nullptr;
    QButtonGroup *m_modes = nullptr;
    QTableView *m_sheetView = nullptr;
    SheetViewModel *m_sheet = nullptr;
    QHash<QString, QPushButton *> m_buttons;
    bool m_settingsRead = false;
};

} // namespace dalvira
