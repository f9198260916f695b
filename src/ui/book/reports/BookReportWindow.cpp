/*
 * Builds the income and expense report. The user sets a period and options, and prepare checks the
 * period and keeps the two-date dialog and the entry screens' yearly boxes in step with it.
 * prepare then builds a BookSummary from storage, and fillSummary writes two type grids, each
 * ending in a total row, a method grid with one column per method, and the result fields. The
 * detail commands build a BookDetailRequest from the prepared summary's own settings and the grid
 * selection, and hand it to a detail window looked up by name. "Yazdır" and "Hareket Raporu" call
 * prepare first, so they always use the current fields. m_prepared guards everything that reads
 * m_summary, and dropSiteState resets it.
 */
#include "book/reports/BookReportWindow.h"

#include "book/TwoDateDialog.h"
#include "book/reports/BookDetailPrint.h"
#include "book/reports/BookDetailWindow.h"
#include "book/reports/BookSummaryExport.h"
#include "book/reports/MethodMovementsWindow.h"
#include "book/reports/ReportScreenParts.h"
#include "common/DateEdit.h"
#include "common/EnterMovesFocus.h"
#include "common/Formats.h"
#include "common/GridStyle.h"
#include "common/Labels.h"
#include "common/Prompt.h"
#include "common/SiteStatusBar.h"
#include "session/AppContext.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace dalvira {

namespace {

// These seven captions are also the object names of the result fields, which resultField finds
// them by. fillSummary fills the fields by index, so this order must match the order of
// bookResultFields.
const QStringList kResultCaptions = {
    QStringLiteral("Dönem Gelirleri"),   QStringLiteral("Dönem Giderleri"),
    QStringLiteral("Devir Gelir"),       QStringLiteral("Devir Gider"),
    QStringLiteral("Dönem Kar (Zarar)"), QStringLiteral("Devir K/Z"),
    QStringLiteral("Toplam Kar (Zarar)")};

// The grids are read-only and take their context menu from the actions that buildPopups attaches.
QTableWidget *newGrid(QWidget *parent, const QString &name)
{
    auto *grid = new QTableWidget(parent);
    grid->setObjectName(name);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    return grid;
}

QTableWidgetItem *cell(const QString &text, bool amount)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment((amount ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return item;
}

QString amountText(Money amount)
{
    return formatAmount(amount.toDouble(), kAmountFormatNoZero);
}

} // namespace

// print compares the combo box text with these entries by position. Index 2 is the default, and
// the last entry exports a sheet instead of printing.
QStringList BookReportWindow::printChoices()
{
    return {QStringLiteral("Gider Özet Tablosu"),       QStringLiteral("Gelir Özet Tablosu"),
            QStringLiteral("Gelir/Gider Özet Tablosu"), QStringLiteral("Gelir Detay Raporu"),
            QStringLiteral("Gider Detay Raporu"),       QStringLiteral("Excel'e Aktar")};
}

BookReportWindow::BookReportWindow(AppContext &app, QWidget *parent)
    : QWidget(parent), m_app(app), m_outputs(app, this)
{
    setObjectName(kName);
    setWindowTitle(QStringLiteral("Raporlama"));
    build();
    buildPopups();
    installEnterMovesFocus(this);
    // Left open by the screen's design: the current year up to today.
    const QDate today = QDate::currentDate();
    setPeriod(QDate(today.year(), 1, 1), today);
    resize(1300, 720);
}

void BookReportWindow::build()
{
    auto *main = new QVBoxLayout(this);
    auto *heading = new QLabel(QStringLiteral("Gelir ve Gider Raporu"), this);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.4);
    heading->setFont(headingFont);
    main->addWidget(heading);

    auto *choices = new QGroupBox(this);
    auto *form = new QGridLayout(choices);
    m_first = new DateEdit(choices);
    m_first->setObjectName(QStringLiteral("ilkTarih"));
    m_last = new DateEdit(choices);
    m_last->setObjectName(QStringLiteral("sonTarih"));
    m_noTransfers = new QCheckBox(QStringLiteral("Virman Hariç"), choices);
    m_yearly = new QCheckBox(QStringLiteral("Devirleri Yıllık Al"), choices);
    m_printCarried = new QCheckBox(QStringLiteral("Devirleri yazdır"), choices);
    m_printCarried->setChecked(true);
    m_printChoice = new QComboBox(choices);
    m_printChoice->setObjectName(QStringLiteral("yazdirmaSecenekleri"));
    m_printChoice->addItems(printChoices());
    // Index 2 is "Gelir/Gider Özet Tablosu".
    m_printChoice->setCurrentIndex(2);
    form->addWidget(rightLabel(QStringLiteral("İlk Tarih"), choices), 0, 0);
    form->addWidget(m_first, 0, 1);
    form->addWidget(rightLabel(QStringLiteral("Son Tarih"), choices), 1, 0);
    form->addWidget(m_last, 1, 1);
    form->addWidget(m_noTransfers, 0, 2);
    form->addWidget(m_yearly, 1, 2);
    form->addWidget(rightLabel(QStringLiteral("Yazdırma Seçenekleri"), choices), 0, 3);
    form->addWidget(m_printChoice, 0, 4);
    form->addWidget(m_printCarried, 1, 4);
    form->setColumnStretch(5, 1);
    main->addWidget(choices);

    auto *middle = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    auto *summaries = new QHBoxLayout;
    // grid is a reference, so m_income and m_expense get their widgets here. The style predicate
    // picks out the last row, which fillSummary fills with the total.
    const auto summaryBox = [&](const QString &title, QTableWidget *&grid, const QString &name,
                                const QString &nameCaption, const QString &amountCaption) {
        auto *box = new QGroupBox(title, this);
        auto *layout = new QVBoxLayout(box);
        grid = newGrid(box, name);
        grid->setColumnCount(2);
        grid->setHorizontalHeaderLabels({nameCaption, amountCaption});
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        grid->verticalHeader()->hide();
        grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
        // rowCount() is read when each cell is styled, so the predicate follows the current size
        // of the grid.
        applyGridStyle(
            grid, [grid](const QModelIndex &index) { return index.row() == grid->rowCount() - 1; });
        layout->addWidget(grid);
        summaries->addWidget(box);
    };
    summaryBox(QStringLiteral("Dönem Gelirleri Raporu"), m_income, QStringLiteral("gelirler"),
               QStringLiteral("Gelir Adı"), QStringLiteral("Gelir Tutarı"));
    summaryBox(QStringLiteral("Dönem Giderleri Raporu"), m_expense, QStringLiteral("giderler"),
               QStringLiteral("Gider Adı"), QStringLiteral("Gider Tutarı"));
    connect(m_income, &QTableWidget::doubleClicked, this,
            [this] { showTypeDetail(BookSide::Income); });
    connect(m_expense, &QTableWidget::doubleClicked, this,
            [this] { showTypeDetail(BookSide::Expense); });
    left->addLayout(summaries, 3);

    auto *methodBox = new QGroupBox(QStringLiteral("Tahsilat/Ödeme/Kalan Durum Raporu"), this);
    auto *methodLayout = new QVBoxLayout(methodBox);
    m_methods = newGrid(methodBox, QStringLiteral("odemeSekilleri"));
    // Each method is a column, so selecting whole columns gives currentMethod the column it reads.
    m_methods->setSelectionBehavior(QAbstractItemView::SelectColumns);
    applyGridStyle(m_methods);
    connect(m_methods, &QTableWidget::doubleClicked, this, [this] { showMovements(); });
    methodLayout->addWidget(m_methods);
    left->addWidget(methodBox, 2);

    auto *resultBox = new QGroupBox(this);
    auto *results = new QGridLayout(resultBox);
    for (int i = 0; i < kResultCaptions.size(); ++i) {
        auto *field = new QLineEdit(resultBox);
        field->setObjectName(kResultCaptions.at(i));
        field->setReadOnly(true);
        field->setAlignment(Qt::AlignRight);
        field->setFocusPolicy(Qt::NoFocus);
        m_results << field;
        // Income, expense and result side by side: period on the first row, carried on the
        // second, the overall result last.
        static const int rowOf[] = {0, 0, 1, 1, 0, 1, 2};
        static const int columnOf[] = {0, 1, 0, 1, 2, 2, 2};
        results->addWidget(rightLabel(kResultCaptions.at(i), resultBox), rowOf[i], columnOf[i] * 2);
        results->addWidget(field, rowOf[i], columnOf[i] * 2 + 1);
    }
    left->addWidget(resultBox);
    middle->addLayout(left, 1);

    auto *commands = new QVBoxLayout;
    const auto command = [&](const QString &caption, auto slot) {
        addCommand(commands, this, caption, slot);
    };
    command(QStringLiteral("Raporu Hazırla"), [this] { prepare(); });
    command(QStringLiteral("Gelir Detay"), [this] { showTypeDetail(BookSide::Income); });
    command(QStringLiteral("Gider Detay"), [this] { showTypeDetail(BookSide::Expense); });
    command(QStringLiteral("Yazdır"), [this] { print(); });
    command(QStringLiteral("Tahsilat Detay"), [this] { showMethodDetail(BookSide::Income); });
    command(QStringLiteral("Ödeme Detay"), [this] { showMethodDetail(BookSide::Expense); });
    command(QStringLiteral("Hareket Raporu"), [this] { showMovements(); });
    commands->addStretch(1);
    command(QStringLiteral("Yardım"), [this] { m_app.showHelp(kHelpTopic); });
    command(QStringLiteral("Kapat"), [this] { close(); });
    middle->addLayout(commands);
    main->addLayout(middle, 1);
    main->addWidget(new SiteStatusBar(this));
}

void BookReportWindow::buildPopups()
{
    // Each action is named after its text, and popupAction finds it by that text.
    const auto add = [this](QTableWidget *grid, const QString &text, auto slot) {
        auto *a = new QAction(text, grid);
        a->setObjectName(text);
        connect(a, &QAction::triggered, this, slot);
        grid->addAction(a);
    };
    for (const BookSide side : {BookSide::Income, BookSide::Expense}) {
        QTableWidget *grid = summaryGrid(side);
        add(grid, QStringLiteral("Detay Göster"), [this, side] { showTypeDetail(side); });
        add(grid, QStringLiteral("Detay Yazdır"), [this, side] { printTypeDetail(side); });
    }
    add(m_methods, QStringLiteral("Tahsilat Detay Göster"),
        [this] { showMethodDetail(BookSide::Income); });
    add(m_methods, QStringLiteral("Ödeme Detay Göster"),
        [this] { showMethodDetail(BookSide::Expense); });
    add(m_methods, QStringLiteral("Hareket Raporu"), [this] { showMovements(); });
}

void BookReportWindow::setPeriod(const QDate &first, const QDate &last)
{
    m_first->setDate(first);
    m_last->setDate(last);
}

// The settings come from the fields as they stand, whether or not the report has been prepared
// with them.
BookSummarySettings BookReportWindow::settings() const
{
    BookSummarySettings s;
    s.from = m_first->date();
    s.to = m_last->date();
    s.excludeTransfers = m_noTransfers->isChecked();
    s.yearlyCarry = m_yearly->isChecked();
    return s;
}

bool BookReportWindow::prepare()
{
    const BookSummarySettings s = settings();
    // The same check as the two-date dialog's: both dates, the first not after the last.
    TwoDatePeriod period;
    period.first = s.from;
    period.last = s.to;
    // When the check fails, the earlier summary and grids stay as they were.
    if (const Result checked = period.check(); !checked) {
        m_app.prompt().error(kCaption, checked.message());
        return false;
    }
    // The two-date dialog takes the period before the summary is built, so a later read failure
    // still leaves it changed, and so does the entry screens' yearly box.
    if (TwoDateDialog *dialog = twoDateDialog(m_app))
        dialog->setPeriod(s.from, s.to);
    if (setEntryYearly)
        setEntryYearly(s.yearlyCarry);
    const ResultOf<BookSummary> built = buildBookSummary(m_app.storage().ana(), s);
    if (!built) {
        m_app.prompt().error(kCaption, built.message());
        return false;
    }
    m_summary = built.value();
    // The summary is replaced only when building succeeds.
    m_prepared = true;
    fillSummary();
    return true;
}

void BookReportWindow::fillSummary()
{
    // Each side gets one row per type plus a total row. For example, three types give four rows
    // with the total in row 3. The first row is then selected, which is the total row when there
    // are no types.
    const auto fillSide = [](QTableWidget *grid, const QList<BookTypeTotal> &lines, Money total) {
        grid->setRowCount(int(lines.size()) + 1);
        for (int r = 0; r < lines.size(); ++r) {
            grid->setItem(r, 0, cell(lines.at(r).type, false));
            grid->setItem(r, 1, cell(amountText(lines.at(r).amount), true));
        }
        grid->setItem(int(lines.size()), 0, cell(bookSummaryTotalCaption(), false));
        grid->setItem(int(lines.size()), 1, cell(amountText(total), true));
        grid->resizeColumnToContents(1);
        grid->setCurrentCell(0, 0);
    };
    // An unprepared report clears every grid and field, including the method columns.
    if (!m_prepared) {
        m_income->setRowCount(0);
        m_expense->setRowCount(0);
        m_methods->setRowCount(0);
        m_methods->setColumnCount(0);
        for (QLineEdit *field : std::as_const(m_results))
            field->clear();
        return;
    }
    fillSide(m_income, m_summary.income, m_summary.periodIncome);
    fillSide(m_expense, m_summary.expense, m_summary.periodExpense);

    const QStringList methods = paymentMethodCaptions(m_summary);
    const QList<MethodTableRow> rows = paymentMethodRows(m_summary);
    m_methods->setColumnCount(int(methods.size()));
    m_methods->setHorizontalHeaderLabels(methods);
    m_methods->setRowCount(int(rows.size()));
    QStringList rowCaptions;
    for (int r = 0; r < rows.size(); ++r) {
        rowCaptions << rows.at(r).caption;
        // A row may hold fewer cells than there are columns, and the missing cells stay empty.
        for (int c = 0; c < rows.at(r).cells.size(); ++c)
            m_methods->setItem(r, c, cell(amountText(rows.at(r).cells.at(c)), true));
    }
    m_methods->setVerticalHeaderLabels(rowCaptions);
    m_methods->resizeColumnsToContents();
    // Clearing the current cell does not clear the choice: currentMethod treats column -1 as
    // column 0, the first method.
    m_methods->setCurrentCell(-1, -1);

    const QList<CaptionedAmount> fields = bookResultFields(m_summary);
    // Only as many fields as both lists hold are written.
    for (int i = 0; i < fields.size() && i < m_results.size(); ++i)
        m_results.at(i)->setText(amountText(fields.at(i).amount));
}

void BookReportWindow::openFromMenu()
{
    const QDate today = QDate::currentDate();
    // Each opening from the menu resets the period to the current year up to today. If prepare
    // fails, the window is still shown.
    setPeriod(QDate(today.year(), 1, 1), today);
    prepare();
    showMaximized();
    raise();
    activateWindow();
}

std::optional<BookDetailRequest> BookReportWindow::typeRequest(BookSide side) const
{
    if (!m_prepared)
        return std::nullopt;
    const QTableWidget *grid = summaryGrid(side);
    const int row = grid->currentRow();
    const QList<BookTypeTotal> &lines =
        side == BookSide::Income ? m_summary.income : m_summary.expense;
    // A row equal to the line count is the total row, which is allowed. A larger row, or no
    // current row, is not.
    if (row < 0 || row > lines.size())
        return std::nullopt;
    BookDetailRequest request;
    request.side = side;
    // The dates and options come from the prepared summary, not the fields, so the detail list
    // matches the figures on screen.
    request.from = m_summary.settings.from;
    request.to = m_summary.settings.to;
    request.by = BookDetailRequest::By::Type;
    // The total row leaves the key empty, and the detail list then holds every line of the side.
    // For example, with three types, row 3 gives no key.
    if (row < lines.size())
        request.key = lines.at(row).type;
    request.excludeTransfers = m_summary.settings.excludeTransfers;
    return request;
}

bool BookReportWindow::showTypeDetail(BookSide side)
{
    const auto request = typeRequest(side);
    BookDetailWindow *window = detailWindow(side, BookDetailRequest::By::Type);
    // Nothing opens without both a request and a registered window. open shows its own message
    // when reading fails.
    return request && window && window->open(*request);
}

void BookReportWindow::printTypeDetail(BookSide side)
{
    const auto request = typeRequest(side);
    if (!request)
        return;
    // Printing reads the lines itself and neither opens nor changes the detail window.
    const ResultOf<QList<BookDetailLine>> lines = loadBookDetail(m_app.storage().ana(), *request);
    if (!lines) {
        m_app.prompt().error(kCaption, lines.message());
        return;
    }
    const auto site = m_outputs.letterhead();
    if (!site)
        return;
    BookDetailPrint print;
    print.side = side;
    print.heading = request->key ? *request->key : bookSummaryTotalCaption().trimmed();
    print.from = request->from;
    print.to = request->to;
    m_outputs.present(bookDetailReport(lines.value(), print, *site, QDateTime::currentDateTime()));
}

std::optional<QString> BookReportWindow::currentMethod() const
{
    // With no current column, column 0 is used. A column past the summary's methods gives no
    // method, as "Toplam" does.
    const int column = qMax(0, m_methods->currentColumn());
    if (column < m_summary.methods.size())
        return m_summary.methods.at(column).method;
    return std::nullopt; // "Toplam"
}

bool BookReportWindow::showMethodDetail(BookSide side)
{
    if (!m_prepared)
        return false;
    BookDetailRequest request;
    request.side = side;
    request.from = m_summary.settings.from;
    request.to = m_summary.settings.to;
    request.by = BookDetailRequest::By::Method;
    request.key = currentMethod();
    BookDetailWindow *window = detailWindow(side, BookDetailRequest::By::Method);
    return window && window->open(request);
}

bool BookReportWindow::showMovements()
{
    // The column is saved first because prepare refills the grid and clears the current cell. It
    // is then restored on row 0, so currentMethod reads the same method.
    const int column = m_methods->currentColumn();
    if (!prepare())
        return false;
    if (column >= 0 && column < m_methods->columnCount())
        m_methods->setCurrentCell(0, column);
    const ResultOf<MethodMovements> built = buildMethodMovements(
        m_app.storage().ana(), m_summary.settings.from, m_summary.settings.to, currentMethod());
    if (!built) {
        m_app.prompt().error(kCaption, built.message());
        return false;
    }
    MethodMovementsWindow *window = movementsWindow();
    if (!window)
        return false;
    window->open(built.value());
    return true;
}

void BookReportWindow::print()
{
    if (!prepare())
        return;
    const auto site = m_outputs.letterhead();
    if (!site)
        return;
    const QDateTime now = QDateTime::currentDateTime();
    const bool carried = m_printCarried->isChecked();
    const QString choice = m_printChoice->currentText();
    const QStringList choices = printChoices();
    // Entry 0 is the expense table and entry 1 the income table.
    if (choice == choices.at(0) || choice == choices.at(1)) {
        const BookSide side = choice == choices.at(0) ? BookSide::Expense : BookSide::Income;
        m_outputs.present(bookSideSummaryReport(m_summary, side, *site, now, carried));
    } else if (choice == choices.at(2)) {
        m_outputs.present(bookSummaryReport(m_summary, *site, now, carried));
    } else if (choice == choices.at(3) || choice == choices.at(4)) {
        const BookSide side = choice == choices.at(3) ? BookSide::Income : BookSide::Expense;
        // The request has no key, so the report holds every line of the side for the prepared
        // period.
        BookDetailRequest request;
        request.side = side;
        request.from = m_summary.settings.from;
        request.to = m_summary.settings.to;
        request.excludeTransfers = m_summary.settings.excludeTransfers;
        const ResultOf<QList<BookDetailLine>> lines =
            loadBookDetail(m_app.storage().ana(), request);
        if (!lines) {
            m_app.prompt().error(kCaption, lines.message());
            return;
        }
        BookDetailPrint print;
        print.side = side;
        print.heading = bookSideTitle(side, request.from, request.to);
        print.from = request.from;
        print.to = request.to;
        print.layout = BookDetailLayout::Wide;
        // The carried amounts are added only when "Devirleri yazdır" is checked.
        if (carried)
            print.broughtForward =
                side == BookSide::Income ? m_summary.carriedIncome : m_summary.carriedExpense;
        m_outputs.present(bookDetailReport(lines.value(), print, *site, now));
    } else {
        // Any other choice, which is the last entry, "Excel'e Aktar", exports the summary under
        // this name.
        m_outputs.exportSheet(QStringLiteral("GelirGiderOzet"), [&](const QString &path) {
            return writeBookSummaryExport(path, m_summary, *site);
        });
    }
}

QTableWidget *BookReportWindow::summaryGrid(BookSide side) const
{
    return side == BookSide::Income ? m_income : m_expense;
}

QCheckBox *BookReportWindow::check(const QString &caption) const
{
    // Check boxes are found by their text, since they have no object names.
    for (QCheckBox *box : {m_noTransfers, m_yearly, m_printCarried})
        if (box->text() == caption)
            return box;
    return nullptr;
}

QLineEdit *BookReportWindow::resultField(const QString &caption) const
{
    return findChild<QLineEdit *>(caption);
}

QPushButton *BookReportWindow::button(const QString &caption) const
{
    return findChild<QPushButton *>(caption);
}

QAction *BookReportWindow::popupAction(QWidget *grid, const QString &caption) const
{
    for (QAction *a : grid->actions())
        if (a->text() == caption)
            return a;
    return nullptr;
}

BookDetailWindow *BookReportWindow::detailWindow(BookSide side, BookDetailRequest::By by) const
{
    return m_app.screens().screen<BookDetailWindow>(BookDetailWindow::screenName(side, by));
}

MethodMovementsWindow *BookReportWindow::movementsWindow() const
{
    return m_app.screens().screen<MethodMovementsWindow>(MethodMovementsWindow::kName);
}

void BookReportWindow::keyPressEvent(QKeyEvent *event)
{
    // F1 opens the same help topic as "Yardım". Every other key goes to QWidget.
    if (event->key() == Qt::Key_F1) {
        m_app.showHelp(kHelpTopic);
        return;
    }
    QWidget::keyPressEvent(event);
}

void BookReportWindow::dropSiteState()
{
    // The report becomes unprepared, so the detail and print commands that check m_prepared do
    // nothing until it is prepared again.
    m_summary = BookSummary{};
    m_prepared = false;
    fillSummary();
}

} // namespace dalvira
