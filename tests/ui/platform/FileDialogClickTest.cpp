// After a name is typed into Qt's real file dialog and Enter pressed, the
// next click on the window reaches it: the dialog's file-name completer
// leaves no pop-up behind to take it. Real input through the X server
// (xdotool), on an X server of the test's own.

#include "FormFixture.h"
#include "ui/platform/QtDialogs.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <fstream>

namespace {

// Runs xdotool with `arguments` and waits for it with the event loop
// running, so that the window takes what the server sends meanwhile.
bool xdotool(const QStringList& arguments)
{
    QProcess tool;
    tool.start("xdotool", arguments);
    return QTest::qWaitFor([&] { return tool.state() == QProcess::NotRunning; }, 30000) &&
           tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

bool clickAt(QPoint global, int button)
{
    return xdotool({"mousemove", QString::number(global.x()), QString::number(global.y()), "click",
                    QString::number(button)});
}

// Types `name` into the dialog as a user does, its first three letters,
// then (once the completer's pop-up shows) the rest, then Enter.
bool typeName(QFileDialog& dialog, const QString& name)
{
    if (!QTest::qWaitForWindowExposed(&dialog)) return false;
    dialog.activateWindow();
    if (!QTest::qWaitForWindowActive(&dialog)) return false;
    // The folder read (in a thread of the dialog's model) before typing, so
    // that the completer has names to offer.
    auto* model = dialog.findChild<QFileSystemModel*>();
    const QModelIndex folder = model->index(dialog.directory().absolutePath());
    if (!QTest::qWaitFor([&] { return model->rowCount(folder) >= 2; }, 30000)) return false;
    if (!xdotool({"type", name.left(3)})) return false;
    QCompleter* completer = dialog.findChild<QLineEdit*>("fileNameEdit")->completer();
    if (!QTest::qWaitFor([&] { return completer->popup()->isVisible(); }, 30000)) return false;
    return xdotool({"type", name.mid(3)}) && xdotool({"key", "Return"});
}

void writeList(const QString& path, const char* title)
{
    std::ofstream out(path.toStdString(), std::ios::binary);
    out << title << "\r\n/m/listed.wav\r\n";
}

}  // namespace

class FileDialogClickTest : public QObject {
    Q_OBJECT
private slots:
    // Qt's dialogs open in the folder one of them last showed: one folder
    // for every run. Two names of each kind that "alp" completes to, so that
    // the completer's pop-up shows.
    void initTestCase()
    {
        QVERIFY(folder_.isValid());
        writeList(folder_.filePath("alpha.mlf"), "Listed");
        writeList(folder_.filePath("alpine.mlf"), "Other");
        QVERIFY(QFile::copy(folder_.filePath("alpha.mlf"), folder_.filePath("alpha.wav")));
        QVERIFY(QFile::copy(folder_.filePath("alpha.mlf"), folder_.filePath("alpine.wav")));
        QVERIFY(QDir::setCurrent(folder_.path()));
    }

    void theFirstClickAfterATypedNameReachesTheGrid_data()
    {
        QTest::addColumn<bool>("add");
        QTest::newRow("Open") << false;
        QTest::newRow("Add") << true;
    }

    void theFirstClickAfterATypedNameReachesTheGrid()
    {
        QFETCH(bool, add);
        ui::QtDialogs dialogs;
        ui::TForm1 form(dialogs);
        form.resize(503, 400);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        // Twice: the second run is the one a reused dialog spoiled too.
        for (int run = 0; run < 2; ++run) {
            form.Title->setRow(1);
            bool typed = false;
            QTimer::singleShot(0, qApp, [&] {
                auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                QVERIFY(dialog);
                typed = typeName(*dialog, add ? "alpha.wav" : "alpha.mlf");
                if (!typed) dialog->reject();
            });
            ui::test::FormFixture::click(add ? form.btAdd : form.btOpen);
            QVERIFY(typed);
            QVERIFY(!QApplication::activeModalWidget());
            QCOMPARE(form.Title->cell(playlist::kTitleColumn, 1), std::string(add ? "alpha.wav" : "Listed"));

            const QRect cell = form.Title->cellRect(playlist::kTitleColumn, 3);
            QVERIFY(clickAt(form.Title->mapToGlobal(cell.center()), 1));
            QTRY_COMPARE_WITH_TIMEOUT(form.Title->row(), 3, 10000);
            QVERIFY(clickAt(form.Title->mapToGlobal(cell.center()), 3));
            QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<QMenu*>(QApplication::activePopupWidget()), 10000);
            QApplication::activePopupWidget()->close();
        }
    }

private:
    QTemporaryDir folder_;
};

QTEST_MAIN(FileDialogClickTest)
#include "FileDialogClickTest.moc"
