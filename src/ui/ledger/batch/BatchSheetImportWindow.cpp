/*
 * Lets the user read a spreadsheet file and say which columns hold the number, name, surname,
 * date, debit, credit and description, and which rows to take. The user also chooses how rows find
 * their flats, and the window then fills the batch debit/credit sheet from it. Reading goes from
 * chooseFile to readFile, then to SheetReader with a row cap, and finally into the view's model.
 * Transfer builds settings() from the fields, checks the columns against the read sheet, loads the
 * flats, builds the lines, hands them to the batch window and has it recalculate. The read sheet
 * lives only in the model, so transfer works on whatever was read last, or on the empty grid.
 */
#include "ledger/batch/BatchSheetImportWindow.h"

#include "common/EnterMovesFocus.h"
#include "common/Labels.h"
#include "common/Prompt.h"
#include "common/SiteStatusBar.h"
#include "common/TextHelpers.h"
#include "common/WaitWindow.h"
#include "common/WindowPlacement.h"
#include "ledger/batch/BatchSheetScreens.h"
#include "ledger/batch/BatchSheetWindow.h"
#include "session/AppContext.h"
#include "spreadsheet/SheetViewModel.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QVBoxLayout>

namespace dalvira {

namespace {

using Mode = SheetImportSettings::Mode;

// The column and row fields, in the order Enter walks them, with their lengths.
struct ImportField
{
    const char *caption;
    int maxLength;
};
// The order sets both the layout rows and the order in which Enter walks the fields, and open()
// focuses the first entry. Each caption is also the field's object name and its key in m_fields,
// and settings() looks fields up by the same literal text; a caption changed here alone makes
// fieldNumber find no edit and return 0.
constexpr ImportField kFields[] = {
    {"Numarası", 4}, {"Adı", 4},      {"Soyadı", 4},         {"Tarih", 4},        {"Borç", 4},
    {"Alacak", 4},   {"Açıklama", 4}, {"Başlama Satırı", 5}, {"Bitiş Satırı", 5},
};

// These captions also key m_buttons.
const QString kRead = QStringLiteral("Excel'den Veri Al");
const QString kTransfer = QStringLiteral("Daire Kayıtlarına Aktar");
const QString kClose = QStringLiteral("KAPAT");

// The hourglass over a long step, put back however the step ends.
class WaitCursor
{
public:
    // The override cursor is restored in the destructor, so it goes away on every exit from the
    // enclosing scope.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

} // namespace

BatchSheetImportWindow::BatchSheetImportWindow(AppContext &app, QWidget *parent)
    : QWidget(parent), m_app(app)
{
    setObjectName(kScreenName);
    setWindowTitle(QStringLiteral("Tolvek Dalvira Programı Excelden Borç Alacak Aktarma"));
    buildLayout();
    // The dialog is replaceable; a cancelled dialog gives an empty path, and chooseAndRead then
    // stops without a message.
    chooseFile = [this] {
        return QFileDialog::getOpenFileName(
            this, kRead, QString(), QStringLiteral("Excel Dosayaları (*.xls *.xlsx *.ods *.csv)"),
            nullptr, QFileDialog::DontUseNativeDialog);
    };
    installEnterMovesFocus(this);
}

BatchSheetImportWindow::~BatchSheetImportWindow() = default;

QString BatchSheetImportWindow::truncatedMessage()
{
    return QStringLiteral("Dosyanın yalnızca ilk %1 satırı okundu. Sonraki satırlar "
                          "aktarılmayacaktır.")
        .arg(kMaxRows);
}

void BatchSheetImportWindow::buildLayout()
{
    auto *notice = new QLabel(QStringLiteral("AKTARILACAK EXCEL DOSYASI TEK SAYFADAN OLUŞMALI VE "
                                             "EXCEL 2003 VERSİONU İLE KAYIT EDİLMELİDİR."),
                              this);
    QFont noticeFont = notice->font();
    noticeFont.setBold(true);
    notice->setFont(noticeFont);
    notice->setWordWrap(true);

    m_model = new SheetViewModel(this);
    m_view = new QTableView(this);
    m_view->setModel(m_model);
    m_view->horizontalHeader()->hide();
    m_view->verticalHeader()->hide();
    // Each row gets its font's height plus 10 pixels.
    m_view->verticalHeader()->setDefaultSectionSize(m_view->fontMetrics().height() + 10);
    m_view->horizontalHeader()->setDefaultSectionSize(110);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    // The numbering column is narrower than the 110-pixel default; readFile and dropSiteState set
    // this width again after each model change.
    m_view->setColumnWidth(0, 70);

    // The columns and rows to read.
    auto *fieldsBox = new QGroupBox(this);
    auto *fields = new QGridLayout(fieldsBox);
    // One validator serves every field and accepts only digits, including empty text; maxLength
    // then caps columns at 4 digits and rows at 5.
    const auto *digits =
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    int row = 0;
    for (const ImportField &field : kFields) {
        const QString caption = QString::fromUtf8(field.caption);
        auto *edit = new QLineEdit(fieldsBox);
        edit->setObjectName(caption);
        edit->setMaxLength(field.maxLength);
        edit->setValidator(digits);
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        edit->setMaximumWidth(80);
        fields->addWidget(rightLabel(caption, fieldsBox), row, 0);
        fields->addWidget(edit, row, 1);
        m_fields.insert(caption, edit);
        ++row;
    }
    m_nameInOne = new QCheckBox(QStringLiteral("Adı/Soyadı Tek Sütunda"), fieldsBox);
    m_nameInOne->setChecked(true);
    m_amountInOne = new QCheckBox(QStringLiteral("Borç/Alacak Tek Sütunda"), fieldsBox);
    m_amountInOne->setChecked(true);
    fields->addWidget(m_nameInOne, row++, 0, 1, 2);
    fields->addWidget(m_amountInOne, row++, 0, 1, 2);

    // How the rows find their flats.
    auto *modeBox = new QGroupBox(QStringLiteral("Üye Sicilden Sorgulanacak"), this);
    auto *modeLayout = new QVBoxLayout(modeBox);
    m_modes = new QButtonGroup(this);
    // The button id is the mode's int value, so settings() can turn checkedId straight back into a
    // Mode; this loop assumes the modes from Description to NumberFormerResident are contiguous.
    for (int mode = int(Mode::Description); mode <= int(Mode::NumberFormerResident); ++mode) {
        auto *option = new QRadioButton(sheetImportModeCaption(Mode(mode)), modeBox);
        m_modes->addButton(option, mode);
        modeLayout->addWidget(option);
    }
    // With a default checked, checkedId is not -1 in normal use; settings() still clamps it.
    m_modes->button(int(Mode::Description))->setChecked(true);

    // m_buttons keeps each button under its caption so it can be found by text.
    auto addButton = [this](QBoxLayout *layout, const QString &caption, std::function<void()> run) {
        auto *b = new QPushButton(caption, this);
        b->setAutoDefault(false);
        b->setMinimumWidth(190);
        connect(b, &QPushButton::clicked, this, [run] { run(); });
        layout->addWidget(b);
        m_buttons.insert(caption, b);
    };
    auto *right = new QVBoxLayout;
    right->addWidget(fieldsBox);
    right->addWidget(modeBox);
    addButton(right, kRead, [this] { chooseAndRead(); });
    addButton(right, kTransfer, [this] { transfer(); });
    right->addStretch(1);
    // KAPAT only hides the window, so the fields, the mode and the read sheet are all still there
    // at the next open.
    addButton(right, kClose, [this] { hide(); });

    auto *left = new QVBoxLayout;
    left->addWidget(notice);
    left->addWidget(m_view, 1);
    auto *body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addLayout(right);
    auto *outer = new QVBoxLayout(this);
    outer->addLayout(body, 1);
    outer->addWidget(new SiteStatusBar(this));
    resize(1200, 720);
}

void BatchSheetImportWindow::open()
{
    showCentred(this);
    m_fields.value(QString::fromUtf8(kFields[0].caption))->setFocus();
}

QRadioButton *BatchSheetImportWindow::modeButton(Mode mode) const
{
    return qobject_cast<QRadioButton *>(m_modes->button(int(mode)));
}

int BatchSheetImportWindow::fieldNumber(const QString &caption) const
{
    const QLineEdit *edit = m_fields.value(caption);
    // Both a caption with no edit and an empty field give 0.
    return edit ? int(parseDigits(edit->text())) : 0;
}

SheetImportSettings BatchSheetImportWindow::settings() const
{
    SheetImportSettings s;
    s.numberColumn = fieldNumber(QStringLiteral("Numarası"));
    s.nameColumn = fieldNumber(QStringLiteral("Adı"));
    s.surnameColumn = fieldNumber(QStringLiteral("Soyadı"));
    s.dateColumn = fieldNumber(QStringLiteral("Tarih"));
    s.debitColumn = fieldNumber(QStringLiteral("Borç"));
    s.creditColumn = fieldNumber(QStringLiteral("Alacak"));
    s.descriptionColumn = fieldNumber(QStringLiteral("Açıklama"));
    s.firstRow = fieldNumber(QStringLiteral("Başlama Satırı"));
    s.lastRow = fieldNumber(QStringLiteral("Bitiş Satırı"));
    s.nameInOneColumn = m_nameInOne->isChecked();
    s.amountInOneColumn = m_amountInOne->isChecked();
    // checkedId is -1 when no button is checked, and the clamp turns that into mode 0.
    s.mode = Mode(std::max(m_modes->checkedId(), 0));
    return s;
}

bool BatchSheetImportWindow::chooseAndRead()
{
    // With no chooser set, or on a cancel, the result is false and nothing is read.
    const QString path = chooseFile ? chooseFile() : QString();
    if (path.isEmpty())
        return false;
    return readFile(path);
}

bool BatchSheetImportWindow::readFile(const QString &path)
{
    SheetGrid sheet;
    Result read = Result::success();
    {
        // The hourglass is scoped to the read alone, so it is gone before any error or warning box
        // appears.
        const WaitCursor hourglass;
        read = SheetReader::read(path, sheet, kMaxRows);
    }
    if (!read) {
        m_app.prompt().error(kCaption, read.message());
        return false;
    }
    // Truncation is checked on the model's stored sheet. The warning names kMaxRows, the same cap
    // that was passed to the reader.
    m_model->setSheet(sheet);
    m_view->setColumnWidth(0, 70);
    m_view->scrollToTop();
    if (m_model->sheet().truncated())
        m_app.prompt().warning(kCaption, truncatedMessage());
    return true;
}

bool BatchSheetImportWindow::transfer()
{
    const SheetImportSettings s = settings();
    const SheetGrid &sheet = m_model->sheet();
    // The columns are checked against the read sheet's column count; a non-empty message names the
    // problem and stops the transfer before anything is loaded.
    if (const QString missing = sheetImportMissingColumn(s, sheet.columnCount());
        !missing.isEmpty()) {
        m_app.prompt().error(kCaption, missing);
        return false;
    }
    BatchSheetWindow *batch = batchSheetWindow(m_app);
    // With no batch window there is no message here; the transfer simply returns false.
    if (!batch)
        return false;
    // The flats are read fresh from storage on every transfer.
    const ResultOf<QList<BankFlat>> flats = loadBankFlats(m_app.storage().ana());
    if (!flats) {
        m_app.prompt().error(kCaption, flats.message());
        return false;
    }
    // ResultOf has to start with some value, so a failure with an empty message fills the slot
    // until the scoped build assigns the real result.
    ResultOf<QList<SheetLine>> lines = ResultOf<QList<SheetLine>>::failure(QString());
    {
        const WaitCursor hourglass;
        // The hourglass covers only the build; it is released before any error box or the batch
        // sheet's questions.
        lines = buildSheetImport(sheet, s, *flats, m_app.wait());
    }
    if (!lines) {
        m_app.prompt().error(kCaption, lines.message());
        return false;
    }
    // The batch sheet asks before it lets lines typed there go.
    if (!openFilledBatchSheet(m_app, sheetImportFill(*lines, batch->sheet(), QDate::currentDate())))
        return false;
    // Each line is checked there: its flat looked up, its date completed, its amounts
    // formatted, the totals recomputed; the owner-or-resident questions are asked now.
    return batch->recalculate();
}

void BatchSheetImportWindow::dropSiteState()
{
    // The column settings stay for the run; the sheet read goes with the site it was read for.
    m_model->empty(SheetViewModel::kEmptyRows, SheetViewModel::kEmptyColumns);
    m_view->setColumnWidth(0, 70);
}

} // namespace dalvira
