/*
 * Checks that a failed read or an unexpected exception ends only the current command with an error
 * message and the program keeps handling events. init starts a fresh ScreenTestProgram and hands
 * its ScriptedPrompt to the GuardedApplication as well, so screen messages and safety-net messages
 * land in one record; cleanup unhooks it and fails the test on any prompt problems. The
 * locked-file tests shorten the connection's busy timeout, hold the site's data file with
 * HeldLock, run commands under the lock, then release it and show the same commands succeed. main
 * constructs the GuardedApplication that guardedApp() casts to.
 */
#include "HeldLock.h"
#include "ScreenTestProgram.h"
#include "book/ReferenceScreens.h"
#include "common/AmountEdit.h"
#include "common/DateEdit.h"
#include "common/GuardedApplication.h"
#include "common/ScriptedPrompt.h"
#include "flats/FlatRecordScreens.h"
#include "flats/FlatRecordWindow.h"
#include "flats/FlatRegister.h"
#include "ledger/SingleEntryScreens.h"
#include "ledger/SingleEntryWindow.h"
#include "session/AppContext.h"
#include "storage/DatabaseFile.h"
#include "storage/Sql.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <stdexcept>

using namespace dalvira;

namespace {

// Every locked-read message is checked to start with this text; the lock details follow after the
// "\n\r" break.
const QString kReadFailed = QStringLiteral("Veriler okunamadı!\n\r");

// A button whose command fails in a way no screen expected.
class FaultyButton : public QPushButton
{
public:
    // The fault runs after clicks is incremented, so a throwing fault still counts its click,
    // which lets safetyNetShowsTheMessage count two deliveries.
    explicit FaultyButton(std::function<void()> fault)
        : QPushButton(QStringLiteral("Dene")), m_fault(std::move(fault))
    {
        connect(this, &QPushButton::clicked, this, [this] {
            ++clicks;
            m_fault();
        });
    }
    int clicks = 0;

private:
    std::function<void()> m_fault;
};

// The static_cast holds only because main creates a GuardedApplication as the application
// instance.
GuardedApplication *guardedApp()
{
    return static_cast<GuardedApplication *>(QCoreApplication::instance());
}

} // namespace

// A read that fails on a screen (another copy of the program holds the file past the busy
// timeout) ends that command with the message; whatever no screen caught is stopped by the
// application's safety net. Either way the program goes on.
class FailedReadsTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void safetyNetShowsTheMessage_data();
    void safetyNetShowsTheMessage();
    void flatRecordWhileLocked();
    void singleEntryWhileLocked();

private:
    qint64 addFlat(int number, const QString &first, const QString &last);
    // Holds the open site's data file as another copy's long write would, with the program's
    // connection giving up after 50 ms instead of seconds.
    std::unique_ptr<test::HeldLock> lockSite();

    std::unique_ptr<test::ScreenTestProgram> m_program;
    ScriptedPrompt *m_prompt = nullptr;
    AppContext *m_app = nullptr;
};

void FailedReadsTest::init()
{
    m_program = std::make_unique<test::ScreenTestProgram>();
    const QString failed = m_program->start();
    // start returns an empty string on success, otherwise the reason, which becomes the failure
    // text.
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    m_app = &m_program->app();
    m_prompt = &m_program->prompt();
    guardedApp()->setPrompt(m_prompt);
}

void FailedReadsTest::cleanup()
{
    // The prompt is unhooked first and its problems read before reset, since m_prompt points into
    // m_program and is destroyed with it.
    guardedApp()->setPrompt(nullptr);
    const QString problems = m_program->promptProblems();
    m_program.reset();
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

qint64 FailedReadsTest::addFlat(int number, const QString &first, const QString &last)
{
    FlatRecord flat;
    flat.set("sicil_kodu", number);
    flat.set("adi", first);
    flat.set("soyadi", last);
    // Returns the saved record's hid, or 0 when save fails, so QVERIFY(addFlat(...)) fails on a
    // failed save.
    return FlatRegister(m_app->storage().ana()).save(flat) ? flat.hid : 0;
}

std::unique_ptr<test::HeldLock> FailedReadsTest::lockSite()
{
    const QSqlDatabase db = m_app->storage().ana();
    // Returns null when the timeout cannot be set or the lock is not taken, which the callers'
    // QVERIFY(lock) turns into a failure instead of a slow wait.
    if (!test::setBusyTimeout(db, 50))
        return nullptr;
    auto lock = std::make_unique<test::HeldLock>(databaseFilePath(db));
    return lock->isHeld() ? std::move(lock) : nullptr;
}

void FailedReadsTest::safetyNetShowsTheMessage_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    // Both rows throw with the given reason, one as OperationError and one as std::out_of_range,
    // and both expect the same unexpectedFailureMessage(reason) text.
    QTest::newRow("engine fault") << QStringLiteral("operation")
                                  << QStringLiteral("database disk image is malformed");
    QTest::newRow("other fault") << QStringLiteral("runtime")
                                 << QStringLiteral("vector::_M_range_check");
}

void FailedReadsTest::safetyNetShowsTheMessage()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    FaultyButton button([&] {
        if (kind == QLatin1String("operation"))
            throw OperationError(reason);
        throw std::out_of_range(reason.toStdString());
    });
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));

    QTest::mouseClick(&button, Qt::LeftButton);
    // QTRY_COMPARE gives the safety net's message time to arrive through later events after the
    // click returns.
    QTRY_COMPARE(m_prompt->shown().size(), 1);
    QCOMPARE(m_prompt->shown().first().kind, MessageKind::Error);
    QCOMPARE(m_prompt->lastText(), GuardedApplication::unexpectedFailureMessage(reason));
    QVERIFY(m_prompt->lastText().startsWith(
        QStringLiteral("Beklenmeyen bir hata oluştu; işlem tamamlanamadı!\n\r")));

    // The program goes on: the next event is delivered and handled as usual.
    QTest::mouseClick(&button, Qt::LeftButton);
    // The second click reaching the slot, and a second message being shown, prove event delivery
    // went on after the first exception.
    QCOMPARE(button.clicks, 2);
    QTRY_COMPARE(m_prompt->shown().size(), 2);
}

void FailedReadsTest::flatRecordWhileLocked()
{
    registerFlatRecordScreens(*m_app);
    QVERIFY(addFlat(1, QStringLiteral("Ahmet"), QStringLiteral("Kaya")));
    QVERIFY(addFlat(2, QStringLiteral("Ayşe"), QStringLiteral("Işık")));
    auto *w = m_app->screens().screen<FlatRecordWindow>(FlatRecordWindow::kScreenName);
    w->openFromMenu();
    QVERIFY(w->isVisible());
    // openFromMenu shows flat 1, the first of the two added, which the commands below must leave
    // in place.
    QCOMPARE(w->currentFlat().number(), 1);

    {
        // The lock lives to the end of this block; leaving it releases the file before the
        // commands are retried.
        const auto lock = lockSite();
        QVERIFY(lock);
        struct Command
        {
            const char *caption;
            FlatRecordWindow::State state;
        };
        // The prompt is cleared before each command, so each click must produce exactly one error;
        // every command is expected to leave the window in Browse.
        for (const Command &c : {Command{"Sonraki", FlatRecordWindow::State::Browse},
                                 Command{"Yeni Daire", FlatRecordWindow::State::Browse},
                                 Command{"Son Kayıt", FlatRecordWindow::State::Browse}}) {
            m_prompt->clear();
            QTest::mouseClick(w->button(QString::fromUtf8(c.caption)), Qt::LeftButton);
            QCOMPARE(m_prompt->shown().size(), 1);
            QCOMPARE(m_prompt->shown().first().kind, MessageKind::Error);
            QVERIFY2(m_prompt->lastText().startsWith(kReadFailed), qPrintable(c.caption));
            // Besides the read prefix, the message carries SQLite's busy text, "database is
            // locked".
            QVERIFY(m_prompt->lastText().contains(QStringLiteral("database is locked")));
            // The command ended there: the same flat is shown, nothing pending.
            QCOMPARE(w->currentFlat().number(), 1);
            QCOMPARE(w->state(), c.state);
            QVERIFY(w->isVisible());
        }
    }

    // The other copy is done: the same commands work again.
    m_prompt->clear();
    QTest::mouseClick(w->button(QStringLiteral("Sonraki")), Qt::LeftButton);
    // Sonraki now moves from flat 1 to flat 2 and fills the name field, with no message shown.
    QCOMPARE(w->currentFlat().number(), 2);
    QCOMPARE(w->lineField(QStringLiteral("adi"))->text(), QStringLiteral("Ayşe"));
    QVERIFY(m_prompt->shown().isEmpty());
}

void FailedReadsTest::singleEntryWhileLocked()
{
    const QSqlDatabase db = m_app->storage().ana();
    QVERIFY(addFlat(7, QStringLiteral("Ayşe"), QStringLiteral("Işık")));
    registerReferenceScreens(*m_app);
    registerSingleEntryScreens(*m_app);
    SingleEntryWindow *w = singleEntryWindow(*m_app);
    // The window is opened for flat 7, added above, with a date and a credit of 100 filled in
    // before the lock.
    w->openFor(7, QStringLiteral("Ayşe Işık"));
    w->dateField()->setText(QStringLiteral("05.03.2024"));
    w->creditField()->setValue(100);

    {
        const auto lock = lockSite();
        QVERIFY(lock);
        m_prompt->clear();
        // fetchFlat returns false under the lock and reports the read failure through the prompt.
        QVERIFY(!w->fetchFlat());
        QVERIFY(m_prompt->lastText().startsWith(kReadFailed));

        m_prompt->clear();
        QTest::mouseClick(w->saveButton(), Qt::LeftButton);
        // No question: nothing was checked, so nothing is offered for writing.
        QCOMPARE(m_prompt->shown().size(), 1);
        QCOMPARE(m_prompt->shown().first().kind, MessageKind::Error);
        QVERIFY(m_prompt->lastText().startsWith(kReadFailed));
        QVERIFY(w->isVisible());
        // The typed date is still in the field, so the failed save left the form for a retry.
        QCOMPARE(w->dateField()->text(), QStringLiteral("05.03.2024"));
    }

    // Once the lock is gone the save asks one question, answered Yes with its expected text; no
    // answer left pending and one row in sicilcarihar show it was asked and the record was written
    // once, with nothing written by the locked attempt.
    m_prompt->enqueue(Answer::Yes, QStringLiteral("Alacak kaydı yapılacaktır."));
    QTest::mouseClick(w->saveButton(), Qt::LeftButton);
    QCOMPARE(m_prompt->pendingAnswers(), 0);
    QCOMPARE(scalar(db, QStringLiteral("SELECT COUNT(*) FROM sicilcarihar")).toInt(), 1);
}

int main(int argc, char **argv)
{
    GuardedApplication app(argc, argv);
    FailedReadsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_failedreads.moc"
