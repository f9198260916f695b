/*
 * Checks that installEnterMovesFocus turns Return and keypad Enter into Tab-like focus moves
 * across a window, while leaving Enter to the widgets that need it. Each test builds a fresh
 * Screen or dialog, waits until it is the active window, then sends key clicks through QTest and
 * reads focus, text or signal counts. The cases cover an AmountEdit formatted on leave, buttons
 * passed over rather than clicked, a multi-line editor, an item view and its editor, widgets added
 * after the filter, a field opted out with setEnterKeepsFocus, a dialog's default button and a
 * message box opened from the screen.
 */
#include "common/AmountEdit.h"
#include "common/EnterMovesFocus.h"
#include "common/MessageBoxPrompt.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

using namespace dalvira;

class TestEnterMovesFocus : public QObject
{
    Q_OBJECT
private slots:
    void enterActsLikeTab_data();
    void enterActsLikeTab();
    void multiLineFieldKeepsEnter();
    void gridAndItsEditorKeepEnter();
    void widgetsAddedLaterAreCovered();
    void fieldMayKeepItsOwnEnter();
    void dialogDefaultButtonNotPressed();
    void messageBoxOfTheScreenAnswersEnter();
};

namespace {

// The filter is installed only after the five children are laid out, so any widget a test adds
// later arrives after installation.
struct Screen
{
    // Declared first, so it is built before the children that take &window as parent and destroyed
    // last; its QWidget destructor deletes those parented children.
    QWidget window;
    QLineEdit *first = new QLineEdit(&window);
    AmountEdit *amount = new AmountEdit(&window);
    QPushButton *button = new QPushButton(QStringLiteral("KAYDET"), &window);
    QPlainTextEdit *memo = new QPlainTextEdit(&window);
    QLineEdit *last = new QLineEdit(&window);
    QVBoxLayout *layout = new QVBoxLayout(&window);

    Screen()
    {
        // Each pointer is cast to QWidget* so the braced list has one element type. Default tab
        // order follows creation order, which here matches this layout order.
        for (QWidget *w : {static_cast<QWidget *>(first), static_cast<QWidget *>(amount),
                           static_cast<QWidget *>(button), static_cast<QWidget *>(memo),
                           static_cast<QWidget *>(last)})
            layout->addWidget(w);
        // Default and autoDefault make this the button a plain Enter would normally click;
        // enterActsLikeTab checks that with the filter it is not clicked.
        button->setAutoDefault(true);
        button->setDefault(true);
        installEnterMovesFocus(&window);
        window.show();
        window.activateWindow();
    }
    // Must succeed before keys are sent, since the focus checks depend on the window being active.
    bool ready() { return QTest::qWaitForWindowActive(&window); }
};

} // namespace

// Runs enterActsLikeTab twice: main Return with no modifier, and keypad Enter, which Qt reports as
// Key_Enter with KeypadModifier. Both are stored as int and cast back with Qt::Key and
// Qt::KeyboardModifiers.
void TestEnterMovesFocus::enterActsLikeTab_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
}

void TestEnterMovesFocus::enterActsLikeTab()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    Screen s;
    QVERIFY(s.ready());
    QSignalSpy clicked(s.button, &QPushButton::clicked);
    s.first->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(s.first, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QVERIFY(s.amount->hasFocus());

    // The amount field is left the way Tab leaves it: formatted.
    QTest::keyClicks(s.amount, "1234,5");
    QTest::keyClick(s.amount, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // Typed "1234,5" comes out as "1.234,50": thousands grouped with a dot and two decimals after
    // the comma, which shows the field ran its leave handling when Enter moved the focus.
    QCOMPARE(s.amount->text(), QStringLiteral("1.234,50"));
    QVERIFY(s.button->hasFocus());

    // A button is passed over by Enter, not pressed.
    QTest::keyClick(s.button, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QVERIFY(s.memo->hasFocus());
    // The spy exists from before the first key, so a count of zero covers all three Enter presses,
    // including the one on the default button.
    QCOMPARE(clicked.size(), 0);
}

void TestEnterMovesFocus::multiLineFieldKeepsEnter()
{
    Screen s;
    QVERIFY(s.ready());
    s.memo->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(s.memo, "a");
    // Return inside the QPlainTextEdit inserts a line break and the focus stays, so "a", Return,
    // "b" become "a\nb".
    QTest::keyClick(s.memo, Qt::Key_Return);
    QTest::keyClicks(s.memo, "b");
    QVERIFY(s.memo->hasFocus());
    QCOMPARE(s.memo->toPlainText(), QStringLiteral("a\nb"));
}

void TestEnterMovesFocus::gridAndItsEditorKeepEnter()
{
    QStandardItemModel model(2, 1);
    Screen s;
    model.setData(model.index(0, 0), QStringLiteral("x"));
    auto *grid = new QTableView(&s.window);
    grid->setModel(&model);
    s.layout->addWidget(grid);
    QVERIFY(s.ready());
    grid->setFocus(Qt::OtherFocusReason);
    grid->setCurrentIndex(model.index(0, 0));
    // edit() opens the delegate's editor; findChild then finds it as a QLineEdit under the grid,
    // and QTRY_VERIFY waits because its focus arrives through later events.
    grid->edit(model.index(0, 0));
    auto *editor = grid->findChild<QLineEdit *>();
    QVERIFY(editor);
    QTRY_VERIFY(editor->hasFocus());
    // Selecting all makes the typed text replace "x" instead of being added to it.
    editor->selectAll();
    QTest::keyClicks(editor, "yeni");
    QTest::keyClick(editor, Qt::Key_Return);
    // The grid's own Enter committed the edit (the delegate does it queued); the focus stayed
    // in the grid.
    QTRY_COMPARE(model.data(model.index(0, 0)).toString(), QStringLiteral("yeni"));
    QVERIFY(grid->hasFocus());
    // Enter on the grid itself is the grid's too.
    QSignalSpy activated(grid, &QAbstractItemView::activated);
    QTest::keyClick(grid, Qt::Key_Return);
    QVERIFY(grid->hasFocus());
    // One activated signal shows Enter reached the view itself instead of becoming a focus move.
    QCOMPARE(activated.size(), 1);
}

void TestEnterMovesFocus::widgetsAddedLaterAreCovered()
{
    Screen s;
    auto *box = new QWidget(&s.window);
    // Layout position does not set tab order, so setTabOrder below chains first, inner, amount by
    // hand.
    s.layout->insertWidget(1, box);
    auto *boxLayout = new QVBoxLayout(box);
    auto *inner = new QLineEdit(box);
    boxLayout->addWidget(inner);
    QWidget::setTabOrder(s.first, inner);
    QWidget::setTabOrder(inner, s.amount);
    QVERIFY(s.ready());
    inner->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(inner, Qt::Key_Return);
    // Reaching amount from inner shows the filter also covers a grandchild created after
    // installEnterMovesFocus.
    QVERIFY(s.amount->hasFocus());
}

void TestEnterMovesFocus::fieldMayKeepItsOwnEnter()
{
    Screen s;
    QVERIFY(s.ready());
    // With first opted out, Enter reaches the QLineEdit itself, which emits returnPressed once and
    // keeps the focus.
    setEnterKeepsFocus(s.first);
    QSignalSpy returned(s.first, &QLineEdit::returnPressed);
    s.first->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(s.first, Qt::Key_Return);
    QVERIFY(s.first->hasFocus());
    QCOMPARE(returned.size(), 1);
}

void TestEnterMovesFocus::dialogDefaultButtonNotPressed()
{
    QDialog dialog;
    auto *field = new QLineEdit(&dialog);
    auto *next = new QLineEdit(&dialog);
    auto *ok = new QPushButton(QStringLiteral("TAMAM"), &dialog);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(field);
    layout->addWidget(next);
    layout->addWidget(ok);
    // In a QDialog a plain Enter would press the default button and close the dialog; the checks
    // below expect a move from field to next, no click and the dialog still shown.
    ok->setDefault(true);
    QSignalSpy clicked(ok, &QPushButton::clicked);
    installEnterMovesFocus(&dialog);
    dialog.show();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    field->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(field, Qt::Key_Return);
    QVERIFY(next->hasFocus());
    QCOMPARE(clicked.size(), 0);
    QVERIFY(dialog.isVisible());
}

// A message box parented to the screen is a window of its own: Enter on its focused "Evet"
// answers it instead of moving the focus to "Hayır". Added to the screen after the filter, so
// the filter has seen it arrive.
void TestEnterMovesFocus::messageBoxOfTheScreenAnswersEnter()
{
    Screen s;
    QVERIFY(s.ready());
    s.first->setFocus(Qt::OtherFocusReason);
    MessageBoxPrompt boxes(&s.window);
    bool stuck = false;
    // The zero-delay timer runs once question() has entered its modal loop, so activeModalWidget
    // returns the box; without a box or a focused widget in it nothing is sent.
    QTimer::singleShot(0, [&] {
        QWidget *box = QApplication::activeModalWidget();
        if (!box || !box->focusWidget())
            return;
        // The box active with "Evet", its default button, focused, as on a desktop.
        QApplication::setActiveWindow(box);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Still open later: the Enter went astray; closed so the test fails instead of hanging.
        QTimer::singleShot(500, box, [&stuck, box] {
            stuck = box->isVisible();
            box->close();
        });
    });
    QCOMPARE(boxes.question(QStringLiteral("Tolvek Dalvira"), QStringLiteral("Kayıt silinsin mi?")),
             Answer::Yes);
    QVERIFY(!stuck);
    // Back on the screen Enter moves the focus again.
    s.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&s.window));
    s.first->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(s.first, Qt::Key_Return);
    // The same Enter that answered the box moves the focus again on the screen, so the box did not
    // leave the filter in a changed state.
    QVERIFY(s.amount->hasFocus());
}

QTEST_MAIN(TestEnterMovesFocus)
#include "tst_entermovesfocus.moc"
