// The text of the standard error box: when a full stop is appended.

#include "ui/ErrorText.h"

#include <QtTest>

#include <string>

// The rule turns on the last byte alone: a byte above the full stop (0x2E) gets one appended,
// while a byte at or below it leaves the text as it is. Qt Test runs the check once for each row
// of the data function.
class ErrorTextTest : public QObject {
    Q_OBJECT
private slots:
    void fullStopAfterABytePastTheFullStop_data();
    void fullStopAfterABytePastTheFullStop();
};

void ErrorTextTest::fullStopAfterABytePastTheFullStop_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("shown");
    QTest::newRow("letter") << QByteArray("File not found") << QByteArray("File not found.");
    QTest::newRow("digit") << QByteArray("code 2") << QByteArray("code 2.");
    QTest::newRow("slash, just past the full stop") << QByteArray("a/") << QByteArray("a/.");
    // The last byte here is above 0x7F, so it counts as past the full stop only when compared as
    // unsigned; as a signed char it would be negative.
    QTest::newRow("double-byte character") << QByteArray("原因不明のｴﾗｰ") << QByteArray("原因不明のｴﾗｰ.");
    QTest::newRow("full stop") << QByteArray("Done.") << QByteArray("Done.");
    QTest::newRow("blank") << QByteArray("Done ") << QByteArray("Done ");
    QTest::newRow("comma") << QByteArray("a,") << QByteArray("a,");
    QTest::newRow("hyphen") << QByteArray("a-") << QByteArray("a-");
    QTest::newRow("closing parenthesis") << QByteArray("(errno 5)") << QByteArray("(errno 5)");
    // There is no last byte to look at, and the text stays empty.
    QTest::newRow("empty") << QByteArray() << QByteArray();
}

void ErrorTextTest::fullStopAfterABytePastTheFullStop()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, shown);
    QCOMPARE(QByteArray::fromStdString(ui::standardErrorText(text.toStdString())), shown);
}

QTEST_GUILESS_MAIN(ErrorTextTest)
#include "ErrorTextTest.moc"
