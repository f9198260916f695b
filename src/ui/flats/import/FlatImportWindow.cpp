/*
 * Loads a spreadsheet's first sheet into an editable grid backed by FlatImportSheetModel. Above
 * the grid, a panel of digit-only fields gives, for each flat item, the sheet column it comes
 * from, plus the first and last rows to take. The kFields table drives building, reading and
 * showing those fields through pointers to members of FlatImportSettings, and each caption is the
 * key in m_fields. readSheet and readSheetFile fill the model; transfer asks for confirmation,
 * saves the settings, checks that the site can be written, runs importFlats over the model's sheet
 * and then calls flatsChanged. Enter inside the grid always goes through gridEnter, whether a cell
 * editor is open or not.
 */
#include "flats/import/FlatImportWindow.h"

#include "common/EnterMovesFocus.h"
#include "common/EntryCellDelegate.h"
#include "common/FailureMessage.h"
#include "common/Labels.h"
#include "common/Prompt.h"
#include "common/SiteStatusBar.h"
#include "common/WaitWindow.h"
#include "flats/import/EntryGridMoves.h"
#include "flats/import/FlatImport.h"
#include "flats/import/FlatImportSheetModel.h"
#include "session/AppContext.h"
#include "spreadsheet/SheetReader.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QVBoxLayout>

namespace dalvira {

namespace {

// One settings field: its caption is shown as the label and is also its key in m_fields, value is
// the int member of FlatImportSettings that it reads and writes, and digits limits the field
// through both a validator and a maximum length.
struct SettingField
{
    const char16_t *caption;
    // A pointer to member lets settings() and showSettings() handle every field in one loop with
    // s.*f.value, instead of one line per member.
    int FlatImportSettings::*value;
    int digits; // at most this many
};

// In the order Enter goes through them, column by column as they are laid out.
constexpr SettingField kFields[] = {
    {u"Numarası", &FlatImportSettings::numberColumn, 4},
    {u"Adı (Sahibi)", &FlatImportSettings::ownerFirstColumn, 4},
    {u"Soyadı (Sahibi)", &FlatImportSettings::ownerLastColumn, 4},
    {u"Kayıt Tar.", &FlatImportSettings::entryDateColumn, 4},
    {u"Dış Kapı", &FlatImportSettings::outerDoorColumn, 4},
    {u"Blok", &FlatImportSettings::blockColumn, 4},
    {u"Dairesi", &FlatImportSettings::flatColumn, 4},
    {u"Tel", &FlatImportSettings::phoneColumn, 4},
    {u"CepTel", &FlatImportSettings::mobileColumn, 4},
    {u"Tel (Oturan)", &FlatImportSettings::residentPhoneColumn, 4},
    {u"CepTel (Otur.)", &FlatImportSettings::residentMobileColumn, 4},
    {u"Adı (Oturan)", &FlatImportSettings::residentFirstColumn, 4},
    {u"Soyadı (Oturan)", &FlatImportSettings::residentLastColumn, 4},
    {u"GelişTarihi (Oturan)", &FlatImportSettings::residentEntryDateColumn, 4},
    {u"Kriter", &FlatImportSettings::criterionColumn, 4},
    {u"Aidat (Sahibi)", &FlatImportSettings::ownerFixedDuesColumn, 4},
    {u"Sabit Aidat (Otur.)", &FlatImportSettings::residentFixedDuesColumn, 4},
    {u"Adresi", &FlatImportSettings::addressColumn, 4},
    {u"TC Sah.", &FlatImportSettings::ownerIdentityColumn, 4},
    {u"TC Otu.", &FlatImportSettings::residentIdentityColumn, 4},
    {u"Başlama Satırı", &FlatImportSettings::firstRow, 1},
    {u"Bitiş Satırı", &FlatImportSettings::lastRow, 4},
};
// Fields are placed six to a column pair (label, edit). For index 7 that gives grid column (7/6)*2
// = 2 and row 7%6 = 1, so the label goes in column 2 and the edit in column 3. The 22 fields fill
// column pairs 0 to 3, and row 6 is left free for the check box.
constexpr int kFieldsPerColumn = 6;

// Every key goes into the cell; Enter hands it over and moves on along the row.
class SheetCellDelegate : public EntryCellDelegate
{
public:
    using EntryCellDelegate::EntryCellDelegate;

protected:
    bool acceptsKey(QWidget *, QChar) const override { return true; }
};

} // namespace

// The model and the grid are made in the initialiser list with this window as parent, so both
// exist before the body wires the delegate and the event filter to them.
FlatImportWindow::FlatImportWindow(AppContext &app, QWidget *parent)
    : QWidget(parent), m_app(app), m_model(new FlatImportSheetModel(this)),
      m_grid(new QTableView(this))
{
    setWindowTitle(kWindowCaption);

    auto *notice = new QLabel(kNotice);
    QFont bold = notice->font();
    bold.setBold(true);
    notice->setFont(bold);

    m_grid->setModel(m_model);
    m_grid->horizontalHeader()->setDefaultSectionSize(100);
    m_grid->setWordWrap(false);
    m_grid->verticalHeader()->setMinimumWidth(40);
    m_grid->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    m_grid->setStyleSheet(QStringLiteral(
        "QHeaderView::section { background-color: rgb(136, 236, 176); font-weight: bold; "
        "font-size: 12pt; border: 1px solid gray; padding: 2px; }"));
    // AnyKeyPressed lets typing on a selected cell start editing it directly, the way a
    // spreadsheet does.
    m_grid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                            QAbstractItemView::EditKeyPressed);
    auto *cells = new SheetCellDelegate(m_grid);
    // The delegate reports Enter while a cell editor is open, and eventFilter reports it while
    // none is open; both call gridEnter, so the cursor moves the same way in either case.
    cells->onEnter = [this] { gridEnter(); };
    m_grid->setItemDelegate(cells);
    m_grid->installEventFilter(this);
    setEnterKeepsFocus(m_grid);

    auto *top = new QHBoxLayout;
    top->addWidget(buildSettings(), 1);
    top->addWidget(buildCommands());

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(notice);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    layout->addWidget(new SiteStatusBar(this));
    installEnterMovesFocus(this);
    resize(1200, 700);
}

QWidget *FlatImportWindow::buildSettings()
{
    auto *box = new QGroupBox;
    auto *grid = new QGridLayout(box);
    int index = 0;
    for (const SettingField &f : kFields) {
        const QString caption = QString::fromUtf16(f.caption);
        auto *edit = new QLineEdit;
        // The pattern allows from 0 up to digits digits. "Başlama Satırı" therefore takes a single
        // digit 0 to 9, and every other field takes up to 4 digits (at most 9999). An empty field
        // is accepted and reads back as 0.
        edit->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("\\d{0,%1}").arg(f.digits)), edit));
        edit->setMaxLength(f.digits);
        edit->setFixedWidth(60);
        edit->setAlignment(Qt::AlignRight);
        edit->setObjectName(caption);
        // The hash is keyed by caption, so captions in kFields must be unique; QHash::insert would
        // replace the earlier edit with the later one.
        m_fields.insert(caption, edit);
        const int column = (index / kFieldsPerColumn) * 2;
        const int row = index % kFieldsPerColumn;
        grid->addWidget(rightLabel(caption), row, column);
        grid->addWidget(edit, row, column + 1);
        ++index;
    }
    m_nameInOne = new QCheckBox(QStringLiteral("Adı ve Soyadı Bu Sütünda"));
    grid->addWidget(m_nameInOne, kFieldsPerColumn, 0, 1, 4);
    // Stretching the first unused column takes up the spare width, which keeps the field columns
    // packed to the left.
    grid->setColumnStretch(grid->columnCount(), 1);
    // Enter follows the columns of fields, as they are read.
    QWidget *previous = nullptr;
    for (const SettingField &f : kFields) {
        QWidget *edit = m_fields.value(QString::fromUtf16(f.caption));
        if (previous)
            setTabOrder(previous, edit);
        previous = edit;
    }
    // The check box comes after "Bitiş Satırı", the last field in kFields.
    setTabOrder(previous, m_nameInOne);
    return box;
}

QWidget *FlatImportWindow::buildCommands()
{
    auto *panel = new QWidget;
    auto *column = new QVBoxLayout(panel);
    const auto add = [&](const QString &caption, std::function<void()> handler) {
        auto *b = new QPushButton(caption);
        b->setAutoDefault(false);
        b->setMinimumHeight(28);
        connect(b, &QPushButton::clicked, this, std::move(handler));
        m_buttons.insert(caption, b);
        column->addWidget(b);
    };
    add(QStringLiteral("Excel'den Veri Al"), [this] { readSheet(); });
    add(QStringLiteral("Daire Kayıtlarına Aktar"), [this] { transfer(); });
    add(QStringLiteral("YARDIM"), [this] { m_app.showHelp(kHelpTopic); });
    // The stretch pushes "KAPAT" to the bottom of the panel, away from the three working buttons.
    column->addStretch(1);
    add(QStringLiteral("KAPAT"), [this] { closeScreen(); });
    panel->setFixedWidth(200);
    return panel;
}

// The settings file is read only on the first open. Later opens keep whatever the user typed,
// which reaches the file only when transfer saves it.
void FlatImportWindow::open()
{
    if (!m_settingsLoaded) {
        showSettings(loadFlatImportSettings(flatImportSettingsPath()));
        m_settingsLoaded = true;
    }
    showMaximized();
    raise();
    activateWindow();
}

// An empty or unset field gives 0 through toInt. showSettings shows 0 as an empty field, so
// "unset" survives a round trip.
FlatImportSettings FlatImportWindow::settings() const
{
    FlatImportSettings s;
    for (const SettingField &f : kFields)
        s.*f.value = m_fields.value(QString::fromUtf16(f.caption))->text().toInt();
    s.nameInOneColumn = m_nameInOne->isChecked();
    return s;
}

void FlatImportWindow::showSettings(const FlatImportSettings &s)
{
    for (const SettingField &f : kFields) {
        const int value = s.*f.value;
        m_fields.value(QString::fromUtf16(f.caption))
            ->setText(value > 0 ? QString::number(value) : QString());
    }
    m_nameInOne->setChecked(s.nameInOneColumn);
}

// The grid is emptied before the dialog, so cancelling leaves an empty 2 x 2 grid rather than the
// previous sheet. When chooseFile is set it replaces the dialog.
void FlatImportWindow::readSheet()
{
    m_model->resetEmpty(2, 2);
    const QString path =
        chooseFile ? chooseFile()
                   : QFileDialog::getOpenFileName(
                         this, QStringLiteral("Excel Dosyası Seç"), QString(),
                         QStringLiteral("Excel Dosayaları (*.xls *.xlsx);;Tablolar (*.ods "
                                        "*.csv);;Tüm dosyalar (*)"));
    if (!path.isEmpty())
        readSheetFile(path);
}

// This also resets the grid, so a direct call starts from empty too; if the read fails, the
// message is shown and the grid stays at 2 x 2. The wait cursor is restored before any message box
// appears.
bool FlatImportWindow::readSheetFile(const QString &path)
{
    m_model->resetEmpty(2, 2);
    SheetGrid sheet;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Result read = SheetReader::read(path, sheet);
    QApplication::restoreOverrideCursor();
    if (showIfFailed(m_app.prompt(), kProgramCaption, read))
        return false;
    m_model->setSheet(sheet);
    return true;
}

// The steps run in a fixed order: question, save settings, site write check, import. The settings
// are stored even when the write check or the import fails afterwards.
bool FlatImportWindow::transfer()
{
    if (m_app.prompt().question(kProgramCaption, flatImportQuestion()) != Answer::Yes)
        return false;
    const FlatImportSettings s = settings();
    if (showIfFailed(m_app.prompt(), kProgramCaption,
                     saveFlatImportSettings(flatImportSettingsPath(), s)))
        return false;
    if (!m_app.checkSiteWrite(this))
        return false;
    FlatImportOutcome outcome;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Result imported =
        importFlats(m_app.storage().ana(), m_model->sheet(), s, outcome, m_app.wait());
    QApplication::restoreOverrideCursor();
    if (showIfFailed(m_app.prompt(), kProgramCaption, imported))
        return false;
    // The hook runs only after importFlats succeeded, so the other screens are never refreshed
    // after a failed import.
    if (flatsChanged)
        flatsChanged();
    return true;
}

// Only hides the window: the loaded sheet and the typed settings are still there on the next open.
void FlatImportWindow::closeScreen()
{
    hide();
}

// Enter on the grid is consumed here, so the view's own Enter handling never runs; every other
// event passes through unchanged.
bool FlatImportWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            gridEnter();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// importGridEnterMove works out the next cell from the current cell and the grid's size; when
// there is no current cell, nothing moves.
void FlatImportWindow::gridEnter()
{
    const QModelIndex current = m_grid->currentIndex();
    if (!current.isValid())
        return;
    const GridCell next = importGridEnterMove({current.row(), current.column()},
                                              m_model->rowCount(), m_model->columnCount());
    m_grid->setCurrentIndex(m_model->index(next.row, next.column));
}

} // namespace dalvira
