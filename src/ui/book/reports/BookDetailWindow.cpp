/*
 * Shows the lines of one book side for one type or payment method, read from storage for a request
 * that the report screen hands to open. open stores the request, reload reads the lines, and fill
 * writes the grid, the heading, the period and the total, then sets which commands are on.
 * Reassigning runs in two steps: startReassign asks and opens a picker under this window's tag,
 * and the picker calls back the reassign that the constructor registered. reassign writes every
 * listed line, reads them again and calls linesChanged. dropSiteState empties the request and the
 * lines and redraws.
 */
#include "book/reports/BookDetailWindow.h"

#include "book/TypeLists.h"
#include "book/reports/ReportScreenParts.h"
#include "cash/MethodLists.h"
#include "common/Formats.h"
#include "common/GridStyle.h"
#include "common/Prompt.h"
#include "common/SiteStatusBar.h"
#include "common/WaitWindow.h"
#include "session/AppContext.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

namespace dalvira {

namespace {

bool isIncome(BookSide side)
{
    return side == BookSide::Income;
}

QTableWidgetItem *cell(const QString &text, Qt::Alignment alignment = Qt::AlignLeft)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    return item;
}

} // namespace

// The name is both the object name and the key under which the screen is registered and looked up,
// so each of the four side/by pairs gets its own window.
QString BookDetailWindow::screenName(BookSide side, By by)
{
    if (by == By::Type)
        return isIncome(side) ? QStringLiteral("gelirdetayF") : QStringLiteral("giderdetayF");
    return isIncome(side) ? QStringLiteral("odemeseklidetayF")
                          : QStringLiteral("odemeseklidetayOdemeF");
}

// The constructor registers under this tag and startReassign opens the picker with it. The two
// must agree, or the picker's choice never reaches reassign.
QString BookDetailWindow::pickerTag(BookSide side, By by)
{
    if (by == By::Type)
        return isIncome(side) ? QStringLiteral("GelirDetay") : QStringLiteral("GiderDetay");
    return isIncome(side) ? QStringLiteral("Tahsilat") : QStringLiteral("Odeme");
}

BookDetailWindow::BookDetailWindow(AppContext &app, BookSide side, By by, QWidget *parent)
    : QWidget(parent), m_app(app), m_side(side), m_by(by), m_outputs(app, this)
{
    // exportSheet names its sheet after the object name, so each of the four screens exports under
    // its own name.
    setObjectName(screenName(side, by));
    const bool income = isIncome(side);
    if (by == By::Type)
        setWindowTitle(income ? QStringLiteral("Raporlama - Gelir Detay")
                              : QStringLiteral("Raporlama - Gider Detay"));
    else
        setWindowTitle(income ? QStringLiteral("Raporlama - Tahsilat Şekli Detay")
                              : QStringLiteral("Raporlama - Ödeme Şekli Detay"));
    build();
    resize(1150, 620);

    const QString tag = pickerTag(side, by);
    // The two pickers take their callbacks in different orders. The type picker's first callback
    // gets the chosen name and an int that is not used here; the method picker's first callback
    // gives the heading.
    if (by == By::Type) {
        setTypePickTarget(app, tag,
                          {[this](const QString &name, int) { return reassign(name); },
                           [this] { return heading(); }});
    } else {
        setMethodPickTarget(app, tag,
                            {[this] { return heading(); },
                             [this](const QString &method) { return reassign(method); }});
    }
}

void BookDetailWindow::build()
{
    auto *main = new QVBoxLayout(this);
    const ReportHeading heading = addReportHeading(main, this);
    m_heading = heading.title;
    m_period = heading.period;

    const bool income = isIncome(m_side);
    // There are nine columns, and fill writes them in this order. Only the type and name captions
    // depend on the side.
    m_grid = newReportGrid(this, QStringLiteral("detayListesi"),
                           {QStringLiteral("Belge Tar."), QStringLiteral("Kayıt Tar."),
                            QStringLiteral("Belge No"), QStringLiteral("Açıklama"),
                            QStringLiteral("Belge Tutarı"), QStringLiteral("Ödeme Şekli"),
                            income ? QStringLiteral("Gelir Türü") : QStringLiteral("Gider Türü"),
                            income ? QStringLiteral("Adı Soyadı") : QStringLiteral("Firma Adı"),
                            QStringLiteral("Fiş No")});
    applyGridStyle(m_grid);
    // Only type lists open receipts. Method lists have no double click and no "Düzelt".
    if (m_by == By::Type)
        connect(m_grid, &QTableWidget::doubleClicked, this, [this] { editReceipt(); });

    auto *middle = new QHBoxLayout;
    middle->addWidget(m_grid, 1);
    auto *commands = new QVBoxLayout;
    // addCommand's result is passed on so the reassign button can be given the object name
    // "degistir", which button() and updateCommands look up.
    const auto command = [&](const QString &caption, auto slot) {
        return addCommand(commands, this, caption, slot);
    };
    command(QStringLiteral("Yazdır"), [this] { print(BookDetailLayout::Narrow); });
    if (m_by == By::Type)
        command(QStringLiteral("Yazdır2"), [this] { print(BookDetailLayout::Wide); });
    command(QStringLiteral("Excel"), [this] { exportSheet(); });
    if (m_by == By::Type)
        command(QStringLiteral("Düzelt"), [this] { editReceipt(); });
    QString reassignCaption;
    if (m_by == By::Type)
        reassignCaption = income ? QStringLiteral("Bu Gelir Türünü Değiştir")
                                 : QStringLiteral("Bu Gider Türünü Değiştir");
    else
        reassignCaption = income ? QStringLiteral("Bu Tahsilat Şeklini Değiştir")
                                 : QStringLiteral("Bu Ödeme Şeklini Değiştir");
    command(reassignCaption, [this] {
        startReassign();
    })->setObjectName(QStringLiteral("degistir"));
    // The stretch pushes "Kapat" to the bottom of the command column.
    commands->addStretch(1);
    command(QStringLiteral("Kapat"), [this] { close(); });
    middle->addLayout(commands);
    main->addLayout(middle, 1);

    m_total = new QLabel(this);
    m_total->setObjectName(QStringLiteral("toplam"));
    m_total->setAlignment(Qt::AlignRight);
    QFont bold = m_total->font();
    bold.setBold(true);
    m_total->setFont(bold);
    main->addWidget(m_total);
    main->addWidget(new SiteStatusBar(this));
    // This runs after every button exists. With no lines yet, "Düzelt" and the reassign button
    // start off.
    updateCommands();
}

// With no key the list holds every line of the side. Type lists then use the summary's total
// caption, trimmed, and method lists use "Toplam".
QString BookDetailWindow::heading() const
{
    if (!m_request.key)
        return m_by == By::Type ? bookSummaryTotalCaption().trimmed() : QStringLiteral("Toplam");
    return *m_request.key;
}

bool BookDetailWindow::open(const BookDetailRequest &request)
{
    m_request = request;
    // Side and by are always this window's own, whatever the request carried.
    m_request.side = m_side;
    m_request.by = m_by;
    // If reading fails the window stays hidden and the earlier lines stay listed, although
    // m_request has already been replaced.
    if (!reload())
        return false;
    showMaximized();
    raise();
    activateWindow();
    return true;
}

bool BookDetailWindow::reload()
{
    const ResultOf<QList<BookDetailLine>> loaded = loadBookDetail(m_app.storage().ana(), m_request);
    if (!loaded) {
        m_app.prompt().error(kCaption, loaded.message());
        return false;
    }
    m_lines = loaded.value();
    fill();
    return true;
}

void BookDetailWindow::fill()
{
    m_heading->setText(heading());
    // When the request has no valid first date, the period label is left empty.
    m_period->setText(m_request.from.isValid() ? bookDetailPeriodText(m_request.from, m_request.to)
                                               : QString());
    // The row count follows the line count, and every cell of every row is rewritten below, so no
    // rows from an earlier list remain.
    m_grid->setRowCount(int(m_lines.size()));
    for (int r = 0; r < m_lines.size(); ++r) {
        const BookDetailLine &line = m_lines.at(r);
        m_grid->setItem(r, 0, cell(formatDate(line.documentDate), Qt::AlignCenter));
        m_grid->setItem(r, 1, cell(formatDate(line.recordDate), Qt::AlignCenter));
        m_grid->setItem(r, 2, cell(line.documentNumber));
        m_grid->setItem(r, 3, cell(line.description));
        m_grid->setItem(r, 4, cell(formatAmount(line.amount.toDouble()), Qt::AlignRight));
        m_grid->setItem(r, 5, cell(line.method));
        m_grid->setItem(r, 6, cell(line.type));
        m_grid->setItem(r, 7, cell(line.name));
        m_grid->setItem(r, 8, cell(QString::number(line.receipt), Qt::AlignRight));
    }
    m_grid->resizeColumnsToContents();
    // Selecting the first row gives "Düzelt" and the double click a current line. An empty list
    // has none, and editReceipt then returns.
    if (!m_lines.isEmpty())
        m_grid->setCurrentCell(0, 0);
    // The total comes from the listed lines, not from the report screen's summary.
    m_total->setText(QStringLiteral("Toplam: ") + formatAmount(bookLinesTotal(m_lines).toDouble()));
    updateCommands();
}

void BookDetailWindow::updateCommands()
{
    // The "Düzelt" button exists only on type lists, and button() returns null elsewhere. It needs
    // openReceipt, which is set only after construction.
    if (QPushButton *edit = button(QStringLiteral("Düzelt")))
        edit->setEnabled(bool(openReceipt) && !m_lines.isEmpty());
    // The list of every line ("  Toplam", "Toplam") holds many types or methods: giving them
    // all one is not what the question asks about, so it is offered for one type or method.
    button(QStringLiteral("degistir"))->setEnabled(m_request.key.has_value() && !m_lines.isEmpty());
}

// openReceipt is assigned after the constructor has run, so the commands are checked again each
// time the window is shown.
void BookDetailWindow::showEvent(QShowEvent *event)
{
    updateCommands();
    QWidget::showEvent(event);
}

void BookDetailWindow::print(BookDetailLayout layout)
{
    // Without a letterhead nothing is printed.
    const auto site = m_outputs.letterhead();
    if (!site)
        return;
    BookDetailPrint print;
    print.side = m_side;
    print.heading = heading();
    print.from = m_request.from;
    print.to = m_request.to;
    print.layout = layout;
    m_outputs.present(bookDetailReport(m_lines, print, *site, QDateTime::currentDateTime()));
}

bool BookDetailWindow::exportSheet()
{
    const auto site = m_outputs.letterhead();
    if (!site)
        return false;
    const bool income = isIncome(m_side);
    QString title;
    if (m_by == By::Type)
        title = income ? QStringLiteral("Gelirler") : QStringLiteral("Giderler");
    else
        title = income ? QStringLiteral("Tahsilat Şekli") : QStringLiteral("Ödeme Şekli");
    // The writer lambda captures the letterhead by reference and is called with the path the
    // outputs object chooses.
    return m_outputs.exportSheet(objectName(), [&](const QString &path) {
        return writeBookDetailExport(path, m_lines, m_side, title, *site);
    });
}

void BookDetailWindow::editReceipt()
{
    // The bounds check covers an empty grid, where the current row is -1, and a grid that may be
    // out of step with m_lines.
    const int row = m_grid->currentRow();
    if (!openReceipt || row < 0 || row >= m_lines.size())
        return;
    // The entry screen's type lists are refilled first: a re-typing may have changed them.
    // A failure was shown already.
    if (!IslemTuruAyarla(m_app))
        return;
    openReceipt(m_side, m_lines.at(row).receipt);
}

BookLineField BookDetailWindow::field() const
{
    return m_by == By::Type ? BookLineField::Type : BookLineField::Method;
}

void BookDetailWindow::startReassign()
{
    // This repeats the rule that enables the button, so a direct call on the total list or on an
    // empty list does nothing.
    if (!m_request.key || m_lines.isEmpty())
        return;
    if (m_app.prompt().question(kProgramCaption, reassignQuestion(m_side, field(), heading())) !=
        Answer::Yes)
        return;
    const QString tag = pickerTag(m_side, m_by);
    // The chosen value comes back later through the pick target registered in the constructor, not
    // as a result of this call.
    if (m_by == By::Type)
        showTypePicker(m_app, tag);
    else
        showPaymentMethods(m_app, tag);
}

Result BookDetailWindow::reassign(const QString &value)
{
    // When the site cannot be written, the picker gets a cancelled result and nothing is changed.
    if (!m_app.checkSiteWrite(this))
        return Result::cancelled();
    QList<qint64> ids;
    // Every listed line is included, so the whole list for the heading's type or method takes the
    // new value.
    for (const BookDetailLine &line : std::as_const(m_lines))
        ids << line.id;
    const Result r =
        reassignBookLines(m_app.storage().ana(), m_side, field(), ids, value, m_app.wait());
    if (!r)
        return r;
    // The write has already succeeded, so success is returned even when the re-read fails after
    // showing its message.
    reload();
    if (linesChanged)
        linesChanged();
    return Result::success();
}

QPushButton *BookDetailWindow::button(const QString &caption) const
{
    return findChild<QPushButton *>(caption);
}

void BookDetailWindow::dropSiteState()
{
    // An empty request has no key, so after fill the heading shows the default caption, the total
    // is zero and both commands are off.
    m_request = BookDetailRequest{};
    m_lines.clear();
    fill();
}

} // namespace dalvira
