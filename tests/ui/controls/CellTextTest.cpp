// What a cell's bytes show: the locale's code page, else Shift-JIS, else
// replacement characters; and the bytes of typed text.

#include "ui/controls/CellText.h"

#include <QtTest>

#include <string>

// Bytes go through ui::displayText and come back as the text a cell shows, one table row per
// encoding case; typed text goes the other way through ui::typedBytes. The expected strings stand
// as UTF-8 literals, so the UTF-8 row and the typed text hold where the locale's code page is
// UTF-8.
class CellTextTest : public QObject {
    Q_OBJECT

private slots:
    void displayText_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        QTest::newRow("empty") << QByteArray() << QString();
        QTest::newRow("ASCII") << QByteArray("Track 01.wav") << QString("Track 01.wav");
        QTest::newRow("UTF-8") << QByteArray("曲名") << QString("曲名");
        QTest::newRow("markup stays text") << QByteArray("<b>x</b>") << QString("<b>x</b>");
        // 0x83 cannot begin a UTF-8 character, so the bytes are read as Shift-JIS pairs: 83 65, 83
        // 58, 83 67 give three characters.
        QTest::newRow("Shift-JIS") << QByteArray("\x83\x65\x83\x58\x83\x67") << QString("テスト");
        // 表 is 95 5C: its second byte is a backslash.
        QTest::newRow("Shift-JIS with a backslash byte")
            << QByteArray("C:\\\x95\x5c.mid") << QString("C:\\表.mid");
        QTest::newRow("half-width katakana") << QByteArray("\xb8\xde\xd8\xaf\xc4\xde") << QString("ｸﾞﾘｯﾄﾞ");
        // Each bad byte gives one U+FFFD. The literal is split because "b" would otherwise be read
        // as a further digit of \xfe.
        QTest::newRow("valid in neither") << QByteArray("a\xff\xfe"
                                                        "b")
                                          << QString("a\uFFFD\uFFFD"
                                                     "b");
        // A lead byte with no second byte.
        QTest::newRow("cut Shift-JIS") << QByteArray("x\x83") << QString("x\uFFFD");
    }

    void displayText()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        QCOMPARE(ui::displayText(bytes.toStdString()), shown);
    }

    void typedTextIsStoredInTheLocalesCodePage()
    {
        QCOMPARE(ui::typedBytes(QString("曲名 1")), std::string("曲名 1"));
        QCOMPARE(ui::displayText(ui::typedBytes(QString("ファイル名"))), QString("ファイル名"));
    }
};

QTEST_MAIN(CellTextTest)
#include "CellTextTest.moc"
