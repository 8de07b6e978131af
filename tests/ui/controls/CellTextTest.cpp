// What a cell's bytes show: the locale's code page, else Shift-JIS, else
// replacement characters; and the bytes an edit of them gives.

#include "ui/controls/CellText.h"

#include <QtTest>

#include <string>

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

    // An edit changes only the characters typed or deleted: `typed` goes in
    // before the last `fromEnd` characters, then `deleted` characters before
    // it go, as the editor would do them.
    void editKeepsTheBytesOfWhatItDoesNotChange_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("fromEnd");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("deleted");
        QTest::addColumn<QByteArray>("expected");
        const struct {
            const char* name;
            QByteArray bytes;
            QByteArray lessOne;  // the character before ".wav" deleted
        } cells[] = {
            {"UTF-8", "\xe6\x9b\xb2\xe5\x90\x8d.wav", "\xe6\x9b\xb2.wav"},
            {"Shift-JIS", "\x95\x5c\x8b\xc8.wav", "\x95\x5c.wav"},
            {"Latin-1", "caf\xe9.wav", "caf.wav"},
            {"undecodable", "\x80\xff\xc3.wav", "\x80\xff.wav"},
            // ED 40 reads as a character that CP932 writes as FA 5C: kept as its bytes.
            {"Shift-JIS duplicate", "\x95\x5c\xed\x40.wav", "\x95\x5c\xed.wav"},
        };
        for (const auto& cell : cells) {
            const QByteArray head = cell.bytes.left(cell.bytes.size() - 4);
            QTest::addRow("%s, no change", cell.name) << cell.bytes << 0 << QString() << 0 << cell.bytes;
            QTest::addRow("%s, x typed and deleted", cell.name)
                << cell.bytes << 0 << QString("x") << 1 << cell.bytes;
            QTest::addRow("%s, a character deleted", cell.name)
                << cell.bytes << 4 << QString() << 1 << cell.lessOne;
            QTest::addRow("%s, x typed", cell.name) << cell.bytes << 4 << QString("x") << 0 << head + "x.wav";
        }
        const QString hyo = QString::fromUtf8("表");    // Shift-JIS 95 5C
        const QString eAcute = QString::fromUtf8("é");  // none in Shift-JIS
        QTest::newRow("UTF-8, typed in UTF-8")
            << QByteArray("a.wav") << 4 << hyo << 0 << QByteArray("a\xe8\xa1\xa8.wav");
        QTest::newRow("Shift-JIS, typed in Shift-JIS")
            << QByteArray("\x8b\xc8.wav") << 4 << hyo << 0 << QByteArray("\x8b\xc8\x95\x5c.wav");
        QTest::newRow("Shift-JIS, a character it lacks typed in UTF-8")
            << QByteArray("\x8b\xc8.wav") << 4 << eAcute << 0 << QByteArray("\x8b\xc8\xc3\xa9.wav");
        QTest::newRow("Latin-1, typed in UTF-8")
            << QByteArray("caf\xe9.wav") << 4 << eAcute << 0 << QByteArray("caf\xe9\xc3\xa9.wav");
        // Beside an escape (a lone low surrogate) a character beyond 16 bits
        // stays one character.
        QTest::newRow("undecodable, a character beyond 16 bits typed")
            << QByteArray("\xff") << 0 << QString::fromUtf8("\xf0\x9d\x84\x9e") << 0
            << QByteArray("\xff\xf0\x9d\x84\x9e");
    }

    void editKeepsTheBytesOfWhatItDoesNotChange()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, fromEnd);
        QFETCH(QString, typed);
        QFETCH(int, deleted);
        QFETCH(QByteArray, expected);
        const ui::CellEdit edit(bytes.toStdString());
        QString text = edit.text();
        const qsizetype end = text.size() - fromEnd + typed.size();
        text.insert(text.size() - fromEnd, typed);
        text.remove(end - deleted, deleted);
        QCOMPARE(QByteArray::fromStdString(edit.bytes(text)), expected);
    }

    // Escapes show as replacement characters; the low half of a character
    // in the escapes' range (U+1F400 is D83D DC00) does not.
    void shownReplacesOnlyEscapes()
    {
        const QString rat = QString::fromUtf8("\xf0\x9f\x90\x80");
        QCOMPARE(ui::CellEdit::shown(ui::CellEdit("\xff").text() + rat),
                 QChar(QChar::ReplacementCharacter) + rat);
    }
};

QTEST_MAIN(CellTextTest)
#include "CellTextTest.moc"
