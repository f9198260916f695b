/*
 * Reads a spreadsheet into a grid view, lets the user type which sheet columns and rows hold each
 * bank-list value, and turns those choices into review rows on the bank list screen. The nine
 * number fields, two checkboxes and the mode radios feed settings(). build() saves these settings
 * to kSettingsFile in the folder GetPathPath gives, then passes them with the sheet held by
 * SheetViewModel and the site's flats to buildBankReview. open() reads the file back only once per
 * window. chooseFile and listScreen are function hooks that decide where the file path comes from
 * and which list screen gets the rows.
 */
#include "bank/BankImportWindow.h"

#include "bank/BankListWindow.h"
#include "book/TypeLists.h"
#include "common/EnterMovesFocus.h"
#include "common/FailureMessage.h"
#include "common/Labels.h"
#include "common/Prompt.h"
#include "common/SiteStatusBar.h"
#include "common/TextHelpers.h"
#include "common/WaitWindow.h"
#include "common/WindowPlacement.h"
#include "session/AppContext.h"
#include "spreadsheet/SheetViewModel.h"
#include "storage/ProgramFolder.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QVBoxLayout>

namespace dalvira {

namespace {

int number(const QLineEdit *field)
{
    // Any parsed value outside 1..9999 becomes 0, which the settings treat as unset.
    const double value = parseDigits(field->text());
    return value >= 1 && value <= 9999 ? int(value) : 0;
}

QString numberText(int value)
{
    // Zero and negative values show as a blank field, so an unset value stays blank after passing
    // through numberText() and number().
    return value > 0 ? QString::number(value) : QString();
}

} // namespace

BankImportWindow::BankImportWindow(AppContext &app, QWidget *parent) : QWidget(parent), m_app(app)
{
    setObjectName(kName);
    setWindowTitle(kTitle);
    buildLayout();
    installEnterMovesFocus(this);
    // Starts in the home folder with Qt's own dialog. An empty return means the choice was
    // cancelled.
    chooseFile = [this] {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Excel Dosyası Aç"),
                                            QDir::homePath(), kFileFilter, nullptr,
                                            QFileDialog::DontUseNativeDialog);
    };
}

BankImportWindow::~BankImportWindow() = default;

void BankImportWindow::buildLayout()
{
    auto *notice = new QLabel(QStringLiteral("AKTARILACAK EXCEL DOSYASI TEK SAYFADAN OLUŞMALI VE "
                                             "EXCEL 2003 VERSİONU İLE KAYIT EDİLMELİDİR."),
                              this);
    QFont bold = notice->font();
    bold.setBold(true);
    notice->setFont(bold);
    notice->setWordWrap(true);
    auto *howTo = new QLabel(QStringLiteral("SÜTUN NO kısmına altaki tablonun ilgili kısmın yer "
                                            "aldığı tablodaki ÜST'teki rakam, SATIR NO kısmına "
                                            "tablonun YAN'daki ilk ve son rakamlar yazılacak"),
                             this);
    howTo->setWordWrap(true);

    // The nine fields: seven sheet columns, then the first and last row.
    auto *fieldsBox = new QGroupBox(this);
    auto *grid = new QGridLayout(fieldsBox);
    // The order of the captions fixes the field indexes used by settings() and showSettings(): 0–6
    // are sheet columns, 7 is the first row and 8 is the last row.
    const QStringList captions{QStringLiteral("Numarası"),    QStringLiteral("Açıklama"),
                               QStringLiteral("Gelir"),       QStringLiteral("Gider"),
                               QStringLiteral("Tarih"),       QStringLiteral("Adı"),
                               QStringLiteral("Soyadı"),      QStringLiteral("Başlama Satırı"),
                               QStringLiteral("Bitiş Satırı")};
    auto *columnsHeading = new QLabel(QStringLiteral("SÜTUN NO"), fieldsBox);
    columnsHeading->setFont(bold);
    columnsHeading->setAlignment(Qt::AlignCenter);
    auto *rowsHeading = new QLabel(QStringLiteral("SATIR NO"), fieldsBox);
    rowsHeading->setFont(bold);
    rowsHeading->setAlignment(Qt::AlignCenter);
    // SÜTUN NO spans the seven column fields, and SATIR NO spans the two row fields.
    grid->addWidget(columnsHeading, 0, 0, 1, 7);
    grid->addWidget(rowsHeading, 0, 7, 1, 2);
    for (int i = 0; i < captions.size(); ++i) {
        auto *caption = new QLabel(captions.at(i), fieldsBox);
        caption->setAlignment(Qt::AlignCenter);
        auto *field = new QLineEdit(fieldsBox);
        // The length limit and the validator allow up to four digits, which is the same 0–9999
        // range that number() accepts.
        field->setMaxLength(4);
        field->setAlignment(Qt::AlignCenter);
        field->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[0-9]{0,4}")), field));
        field->setMaximumWidth(90);
        grid->addWidget(caption, 1, i);
        grid->addWidget(field, 2, i);
        m_fields << field;
    }
    m_nameInOne = new QCheckBox(QStringLiteral("Adı/Soyadı Tek Sütünda"), fieldsBox);
    m_amountInOne = new QCheckBox(QStringLiteral("Gelir/Gideri Tek Sütunda"), fieldsBox);
    grid->addWidget(m_nameInOne, 3, 0, 1, 4);
    grid->addWidget(m_amountInOne, 3, 4, 1, 5);

    // The matching mode.
    auto *modeBox = new QGroupBox(QStringLiteral("Üye Sicilden Sorgulanacak"), this);
    auto *modeLayout = new QVBoxLayout(modeBox);
    // Button ids are the positions in the modes list; settings() casts the checked id straight to
    // BankImportSettings::Mode.
    m_modes = new QButtonGroup(this);
    const QStringList modes{QStringLiteral("Açıklamadan Ara Bul Aktar"),
                            QStringLiteral("Adı ve Soyadından Aktar"),
                            QStringLiteral("Üye Numarasından Aktar (Ev Sahibi)"),
                            QStringLiteral("Üye Numarasından Aktar (Oturan)"),
                            QStringLiteral("Üye Numarasından Aktar (Eski Sahibi)"),
                            QStringLiteral("Üye Numarasından Aktar (Eski Oturan)")};
    for (int i = 0; i < modes.size(); ++i) {
        auto *radio = new QRadioButton(modes.at(i), modeBox);
        m_modes->addButton(radio, i);
        modeLayout->addWidget(radio);
    }
    m_modes->button(0)->setChecked(true);

    // The sheet view.
    m_sheet = new SheetViewModel(this);
    m_sheetView = new QTableView(this);
    m_sheetView->setModel(m_sheet);
    m_sheetView->horizontalHeader()->hide();
    m_sheetView->verticalHeader()->hide();
    m_sheetView->horizontalHeader()->setDefaultSectionSize(100);
    // Row height is the font height plus 8 pixels.
    m_sheetView->verticalHeader()->setDefaultSectionSize(m_sheetView->fontMetrics().height() + 8);
    m_sheetView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_sheetView->setSelectionMode(QAbstractItemView::SingleSelection);
    // The filter routes Enter in the sheet view to eventFilter.
    m_sheetView->installEventFilter(this);
    // Column 0 is narrowed now and again after every model reset, for example after a new sheet is
    // set or the sheet is emptied.
    connect(m_sheet, &QAbstractItemModel::modelReset, this,
            [this] { m_sheetView->setColumnWidth(0, 40); });
    m_sheetView->setColumnWidth(0, 40);

    // The commands.
    auto *commands = new QVBoxLayout;
    // Each button is kept in m_buttons under its caption, which button() looks up.
    auto button = [this, commands](const QString &caption, std::function<void()> run) {
        auto *b = new QPushButton(caption, this);
        b->setAutoDefault(false);
        b->setMinimumWidth(180);
        connect(b, &QPushButton::clicked, this, [run] { run(); });
        commands->addWidget(b);
        m_buttons.insert(caption, b);
    };
    button(QStringLiteral("Excel Dosyası Aç"), [this] { openFile(); });
    button(QStringLiteral("Aktarma Tablosu Oluştur"), [this] { build(); });
    // F1 in keyPressEvent opens the same help topic.
    button(QStringLiteral("YARDIM"), [this] { m_app.showHelp(QStringLiteral("ybankaaktar")); });
    commands->addStretch(1);
    button(QStringLiteral("KAPAT"), [this] { hide(); });

    auto *top = new QHBoxLayout;
    auto *texts = new QVBoxLayout;
    texts->addWidget(notice);
    texts->addWidget(fieldsBox);
    texts->addWidget(howTo);
    top->addLayout(texts, 1);
    top->addWidget(modeBox);
    top->addLayout(commands);

    auto *outer = new QVBoxLayout(this);
    outer->addLayout(top);
    outer->addWidget(m_sheetView, 1);
    outer->addWidget(new SiteStatusBar(this));
    resize(1300, 720);
}

QString BankImportWindow::settingsPath() const
{
    return QDir(GetPathPath()).filePath(kSettingsFile);
}

QRadioButton *BankImportWindow::modeButton(int mode) const
{
    return qobject_cast<QRadioButton *>(m_modes->button(mode));
}

BankImportSettings BankImportWindow::settings() const
{
    BankImportSettings s;
    s.numberColumn = number(m_fields.at(0));
    s.descriptionColumn = number(m_fields.at(1));
    s.incomeColumn = number(m_fields.at(2));
    s.expenseColumn = number(m_fields.at(3));
    s.dateColumn = number(m_fields.at(4));
    s.nameColumn = number(m_fields.at(5));
    s.surnameColumn = number(m_fields.at(6));
    s.firstRow = number(m_fields.at(7));
    s.lastRow = number(m_fields.at(8));
    s.nameInOneColumn = m_nameInOne->isChecked();
    s.amountInOneColumn = m_amountInOne->isChecked();
    // checkedId() is -1 when no button is checked; the clamp turns that into mode 0.
    s.mode = BankImportSettings::Mode(std::max(0, m_modes->checkedId()));
    return s;
}

void BankImportWindow::showSettings(const BankImportSettings &s)
{
    // The order must follow m_fields: the seven columns, then the first and last row.
    const QList<int> values{s.numberColumn,  s.descriptionColumn, s.incomeColumn,
                            s.expenseColumn, s.dateColumn,        s.nameColumn,
                            s.surnameColumn, s.firstRow,          s.lastRow};
    for (int i = 0; i < values.size(); ++i)
        m_fields.at(i)->setText(numberText(values.at(i)));
    m_nameInOne->setChecked(s.nameInOneColumn);
    m_amountInOne->setChecked(s.amountInOneColumn);
    // A mode with no matching button leaves the current choice as it is.
    if (QAbstractButton *mode = m_modes->button(int(s.mode)))
        mode->setChecked(true);
}

void BankImportWindow::open()
{
    // The type lists are refilled on every open; a failure is shown, but the window still opens.
    showIfFailed(m_app.prompt(), kCaption, IslemTuruAyarla(m_app));
    // The file is read only on the first open, so later openings keep whatever the user typed.
    if (!m_settingsRead) {
        // The mode is not kept in the file: it stays as the screen has it.
        BankImportSettings read = loadBankImportSettings(settingsPath());
        read.mode = settings().mode;
        showSettings(read);
        m_settingsRead = true;
    }
    showCentred(this);
    m_fields.first()->setFocus();
}

bool BankImportWindow::openFile()
{
    // The view is emptied to a 2×2 sheet before the dialog, so a cancelled choice or a failed read
    // leaves no earlier sheet behind.
    m_sheet->empty(2, 2);
    // When chooseFile is not set, this counts as a cancelled choice.
    const QString path = chooseFile ? chooseFile() : QString();
    if (path.isEmpty())
        return false;
    SheetGrid sheet;
    // The wait cursor is restored before any error prompt appears.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Result read = SheetReader::read(path, sheet);
    QApplication::restoreOverrideCursor();
    if (!read) {
        m_app.prompt().error(kCaption, read.message());
        return false;
    }
    m_sheet->setSheet(sheet);
    return true;
}

bool BankImportWindow::build()
{
    BankImportSettings s = settings();
    // The text search takes the whole name from one column.
    if (s.mode == BankImportSettings::Mode::Description) {
        // The checkbox is ticked too, so the screen and the saved file agree.
        m_nameInOne->setChecked(true);
        s.nameInOneColumn = true;
    }
    // The settings are saved before the list screen is checked, so they are kept even when no list
    // screen is available.
    if (const Result saved = saveBankImportSettings(settingsPath(), s); !saved) {
        m_app.prompt().error(kCaption, saved.message());
        return false;
    }
    // A missing listScreen hook, or one that returns null, stops silently after the save.
    BankListWindow *list = listScreen ? listScreen() : nullptr;
    if (!list)
        return false;
    // The list is emptied before the flats are loaded, so a failure after this point leaves the
    // list screen empty.
    list->emptyForImport();

    const auto flats = loadBankFlats(m_app.storage().ana());
    if (showIfFailed(m_app.prompt(), kCaption, flats))
        return false;
    const SheetGrid &sheet = m_sheet->sheet();
    // The row range is clamped to the sheet. For example, first row 3, last row 50 on a 40-row
    // sheet gives rows 3–40, and 38 for the wait window; unset rows (0, 0) give 1–0 and a count of
    // 0.
    const int first = std::max(1, s.firstRow);
    const int last = std::min(s.lastRow, sheet.rowCount());
    WaitWindow *wait = m_app.wait();
    if (wait)
        wait->start(QStringLiteral("Aktarma yapılıyor..."), QStringLiteral("Aktarılan kayıt :"),
                    std::max(0, last - first + 1), false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto rows = buildBankReview(sheet, s, *flats);
    QApplication::restoreOverrideCursor();
    // The wait window gets one step for all the produced rows after the build, and it is finished
    // whether or not the build succeeded.
    if (wait) {
        if (rows)
            wait->step(int(rows->size()));
        wait->finish(QStringLiteral("Aktarma bitti."));
    }
    if (!rows) {
        // A failed build is shown as a warning under the program caption, not as an error.
        m_app.prompt().warning(kProgramCaption, rows.message());
        return false;
    }
    list->showImport(*rows);
    return true;
}

void BankImportWindow::dropSiteState()
{
    // The sheet is a file's, not the site's; the columns stay. Nothing of the site is held.
}

void BankImportWindow::keyPressEvent(QKeyEvent *event)
{
    // F1 opens the same help topic as the YARDIM button and does not reach QWidget.
    if (event->key() == Qt::Key_F1) {
        m_app.showHelp(QStringLiteral("ybankaaktar"));
        return;
    }
    QWidget::keyPressEvent(event);
}

bool BankImportWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_sheetView && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // The next column; from the last one column 1 of the next row.
            const QModelIndex at = m_sheetView->currentIndex();
            // With no current cell, the move starts from row 0, column 0, so Enter goes to (0, 1).
            const int row = at.isValid() ? at.row() : 0;
            const int column = at.isValid() ? at.column() : 0;
            QModelIndex next;
            if (column + 1 < m_sheet->columnCount())
                next = m_sheet->index(row, column + 1);
            else if (row + 1 < m_sheet->rowCount())
                next = m_sheet->index(row + 1, 1);
            // From the last cell of the last row there is no next cell; Enter is still consumed.
            if (next.isValid())
                m_sheetView->setCurrentIndex(next);
            // Returning true keeps the view from handling Enter itself.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace dalvira
