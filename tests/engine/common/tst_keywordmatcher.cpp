// The keyword search behind matching bank lines to holders: every keyword contained anywhere
// in the text counts, overlapping and nested ones too, and the largest id among them answers.
#include "common/KeywordMatcher.h"

#include <QtTest>

using namespace dalvira;

class KeywordMatcherTest : public QObject
{
    Q_OBJECT

private slots:
    void largestContained_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");
        QTest::newRow("none") << QStringLiteral("eft ödemesi") << -1;
        QTest::newRow("empty text") << QString() << -1;
        QTest::newRow("whole text") << QStringLiteral("he") << 1;
        QTest::newRow("found through a failed longer match") << QStringLiteral("ushers") << 5;
        QTest::newRow("ending inside a longer keyword's path") << QStringLiteral("hers") << 5;
        QTest::newRow("nested inside a longer keyword") << QStringLiteral("xshex") << 2;
        QTest::newRow("suffix of a partial match") << QStringLiteral("hishe") << 3;
        QTest::newRow("Turkish letters") << QStringLiteral("havale ayşe ışık aidat") << 7;
        QTest::newRow("case counts as given") << QStringLiteral("AYŞE IŞIK") << -1;
        QTest::newRow("largest of several") << QStringLiteral("ali can ve ayşe ışık") << 9;
    }
    void largestContained()
    {
        QFETCH(QString, text);
        QFETCH(int, expected);
        KeywordMatcher matcher;
        matcher.add(u"he", 1);
        matcher.add(u"she", 2);
        matcher.add(u"his", 3);
        matcher.add(u"hers", 4);
        matcher.add(u"er", 5);
        matcher.add(u"", 99); // ignored
        matcher.add(QStringLiteral("ayşe ışık"), 7);
        matcher.add(QStringLiteral("ali can"), 9);
        QCOMPARE(matcher.largestContained(text), expected);
        // Adding after a search rebuilds the automaton.
        matcher.add(QStringLiteral("ödeme"), 100);
        QCOMPARE(matcher.largestContained(QStringLiteral("eft ödemesi")), 100);
    }
};

QTEST_GUILESS_MAIN(KeywordMatcherTest)
#include "tst_keywordmatcher.moc"
