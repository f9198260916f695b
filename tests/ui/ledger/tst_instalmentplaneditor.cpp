// The instalment plan that the flat record's payment plan and the bulk accrual share: building
// it from the builder's fields, emptying it, and reading back what the user changed.
#include "LineEditRoom.h"
#include "common/AmountEdit.h"
#include "common/DateEdit.h"
#include "common/ScriptedPrompt.h"
#include "ledger/InstalmentPlanEditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

using namespace dalvira;

// Tests InstalmentPlanEditor on its own, with only a ScriptedPrompt beside it. init gives the
// editor the prompt and captions for its builder fields. cleanup destroys the editor before
// reading and destroying the prompt, so the editor never outlives the prompt it was given. Tests
// set the total, start, count, step and month-end fields, then call build, readInstalments, clear
// or showSummary. They check each date and amount slot and the last message the prompt recorded.
class InstalmentPlanEditorTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void builds_data();
    void builds();
    void refusesWithoutStartOrTotal_data();
    void refusesWithoutStartOrTotal();
    void readsWhatTheUserChanged();
    void refusesANonCalendarDate();
    void summaryGoesBackIntoTheBuilder();
    void countTakesDigitsBroughtIntoRange();
    void datesShowWhole();

private:
    // Declared before m_editor, so even the default member destruction would destroy the editor
    // first.
    std::unique_ptr<ScriptedPrompt> m_prompt;
    std::unique_ptr<InstalmentPlanEditor> m_editor;
};

void InstalmentPlanEditorTest::init()
{
    m_prompt = std::make_unique<ScriptedPrompt>();
    InstalmentPlanEditor::Captions captions;
    captions.total = QStringLiteral("Toplam Tutarı");
    captions.start = QStringLiteral("İlk Ödeme Tarihi");
    captions.count = QStringLiteral("Ödeme Sayısı");
    captions.step = QStringLiteral("Kaç Ayda Bir Ödenecek");
    captions.monthEnd = QStringLiteral("Ay Sonu");
    // The editor takes the prompt by reference and reports its refusals through it.
    m_editor = std::make_unique<InstalmentPlanEditor>(*m_prompt, captions);
}

void InstalmentPlanEditorTest::cleanup()
{
    m_editor.reset();
    const QString problems = m_prompt->problems();
    m_prompt.reset();
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
}

void InstalmentPlanEditorTest::builds_data()
{
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("step");
    QTest::addColumn<bool>("monthEnd");
    QTest::addColumn<QStringList>("dates");
    QTest::addColumn<QString>("amount");
    // The rounding remainder is not spread: 3 x 333,33.
    QTest::newRow("short months take their last day")
        << "1000"
        << "3"
        << "1" << false << QStringList{"31.01.2024", "29.02.2024", "31.03.2024"} << "333,33";
    // Stepping five months from 31.01.2024 gives June, November and April 2025. Each of those
    // months has 30 days, so day 31 falls to 30.
    QTest::newRow("five months apart, into the next year")
        << "100"
        << "4"
        << "5" << false << QStringList{"31.01.2024", "30.06.2024", "30.11.2024", "30.04.2025"}
        << "25,00";
    // 90 over 3 instalments is 30,00 each; with month end ticked every date is its month's last
    // day.
    QTest::newRow("month end") << "90"
                               << "3"
                               << "1" << true
                               << QStringList{"31.01.2024", "29.02.2024", "31.03.2024"} << "30,00";
}

void InstalmentPlanEditorTest::builds()
{
    QFETCH(QString, total);
    QFETCH(QString, count);
    QFETCH(QString, step);
    QFETCH(bool, monthEnd);
    QFETCH(QStringList, dates);
    QFETCH(QString, amount);
    // What an earlier plan left beyond the new one goes.
    m_editor->dateEdit(11)->setDate(QDate(2020, 5, 5));
    m_editor->amountEdit(11)->setValue(7);
    m_editor->totalEdit()->setText(total);
    m_editor->startEdit()->setDate(QDate(2024, 1, 31));
    m_editor->countBox()->setCurrentText(count);
    m_editor->stepBox()->setCurrentText(step);
    m_editor->monthEndBox()->setChecked(monthEnd);
    QVERIFY(m_editor->build());
    for (int i = 0; i < kMaxInstalments; ++i) {
        if (i < dates.size())
            QCOMPARE(m_editor->dateEdit(i)->text(), dates.at(i));
        else
            QVERIFY(m_editor->dateEdit(i)->isBlank());
        QCOMPARE(m_editor->amountEdit(i)->text(), i < dates.size() ? amount : QString());
    }
    // A successful build shows no message.
    QVERIFY(!m_prompt->lastShown());
}

void InstalmentPlanEditorTest::refusesWithoutStartOrTotal_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("message");
    // The start is asked for first.
    QTest::newRow("nothing") << ""
                             << ""
                             << "Başlama Tarihi Girmelisiniz!";
    QTest::newRow("no start") << ""
                              << "100"
                              << "Başlama Tarihi Girmelisiniz!";
    QTest::newRow("no total") << "15.01.2024"
                              << ""
                              << "İşlem Tutarı Girmelisiniz!";
    // A total of "0" counts as no total, giving the same message as an empty field.
    QTest::newRow("total below a kuruş") << "15.01.2024"
                                         << "0"
                                         << "İşlem Tutarı Girmelisiniz!";
}

void InstalmentPlanEditorTest::refusesWithoutStartOrTotal()
{
    QFETCH(QString, start);
    QFETCH(QString, total);
    QFETCH(QString, message);
    // Slot 0 is filled so that the check below can see a refused build still empty the old plan.
    m_editor->amountEdit(0)->setValue(5);
    m_editor->startEdit()->setText(start);
    m_editor->totalEdit()->setText(total);
    QVERIFY(!m_editor->build());
    QVERIFY(m_prompt->lastShown());
    QCOMPARE(m_prompt->lastText(), message);
    // The old plan is emptied all the same.
    QVERIFY(m_editor->amountEdit(0)->text().isEmpty());
}

void InstalmentPlanEditorTest::readsWhatTheUserChanged()
{
    m_editor->totalEdit()->setValue(300);
    m_editor->startEdit()->setDate(QDate(2024, 1, 15));
    m_editor->countBox()->setCurrentText(QStringLiteral("3"));
    // 300 over 3 builds three instalments of 100 from 15.01.2024, which the edits below then
    // change as a user would.
    QVERIFY(m_editor->build());
    m_editor->amountEdit(1)->setValue(150.5);
    m_editor->dateEdit(2)->clear();
    m_editor->dateEdit(5)->setDate(QDate(2024, 6, 1));

    QList<Instalment> rows;
    // Every slot is returned as it stands: an amount whose date was cleared keeps its 100, and a
    // date without an amount reads 0.
    QVERIFY(m_editor->readInstalments(rows));
    QCOMPARE(rows.size(), kMaxInstalments);
    QCOMPARE(rows.at(0).date, QDate(2024, 1, 15));
    QCOMPARE(rows.at(0).amount, 100.0);
    QCOMPARE(rows.at(1).amount, 150.5);
    QVERIFY(!rows.at(2).date.isValid());
    QCOMPARE(rows.at(2).amount, 100.0);
    QCOMPARE(rows.at(5).date, QDate(2024, 6, 1));
    QCOMPARE(rows.at(5).amount, 0.0);

    // After clear every slot reads as an invalid date with amount 0.
    m_editor->clear();
    QVERIFY(m_editor->readInstalments(rows));
    for (const Instalment &row : rows)
        QVERIFY(!row.date.isValid() && row.amount == 0);
}

void InstalmentPlanEditorTest::refusesANonCalendarDate()
{
    // The field completes 31.02 (day and month each in range); no debt can fall on it.
    m_editor->dateEdit(0)->setDate(QDate(2024, 1, 31));
    m_editor->amountEdit(0)->setValue(100);
    m_editor->dateEdit(1)->setText(QStringLiteral("31.02.2024"));
    m_editor->amountEdit(1)->setValue(100);
    QList<Instalment> rows;
    // A refusal leaves the list empty and quotes the offending text in its message.
    QVERIFY(!m_editor->readInstalments(rows));
    QVERIFY(rows.isEmpty());
    QVERIFY(m_prompt->lastShown());
    QCOMPARE(m_prompt->lastText(), QStringLiteral("\"31.02.2024\" tarih girişiniz uygun değil!"));
}

void InstalmentPlanEditorTest::summaryGoesBackIntoTheBuilder()
{
    // showSummary writes the charged total and count back into the builder: 99.99 shows as
    // "99,99", and the count shows as "3".
    m_editor->showSummary(99.99, 3);
    QCOMPARE(m_editor->totalEdit()->text(), QStringLiteral("99,99"));
    QCOMPARE(m_editor->countBox()->currentText(), QStringLiteral("3"));
}

void InstalmentPlanEditorTest::countTakesDigitsBroughtIntoRange()
{
    // The count starts at 12 and the step at 1.
    QCOMPARE(m_editor->countBox()->currentText(), QStringLiteral("12"));
    QCOMPARE(m_editor->stepBox()->currentText(), QStringLiteral("1"));
    QLineEdit *typed = m_editor->countBox()->lineEdit();
    typed->setText(QStringLiteral("40"));
    // editingFinished is emitted directly to run the correction. 40 is brought down to 12, and 0
    // is brought up to 1.
    emit typed->editingFinished();
    QCOMPARE(m_editor->countBox()->currentText(), QStringLiteral("12"));
    typed->setText(QStringLiteral("0"));
    emit typed->editingFinished();
    QCOMPARE(m_editor->countBox()->currentText(), QStringLiteral("1"));
}

void InstalmentPlanEditorTest::datesShowWhole()
{
    // However narrow the screen makes the plan, a two-digit day stays in sight.
    m_editor->resize(200, 300);
    m_editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_editor.get()));
    for (DateEdit *date : {m_editor->startEdit(), m_editor->dateEdit(0), m_editor->dateEdit(11)}) {
        date->setDate(QDate(2026, 11, 10));
        const int room = test::lineEditTextRoom(date);
        QVERIFY2(date->fontMetrics().horizontalAdvance(date->text()) <= room,
                 qPrintable(QStringLiteral("%1 wide, room %2")
                                .arg(date->fontMetrics().horizontalAdvance(date->text()))
                                .arg(room)));
    }
}

QTEST_MAIN(InstalmentPlanEditorTest)
#include "tst_instalmentplaneditor.moc"
