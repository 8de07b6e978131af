// The real dialogs and boxes as they are set up: built without running them,
// and the file dialogs as each run of Execute shows them (answered by a call
// queued before it) and what a run leaves to the next.

#include "ui/platform/QtDialogs.h"
#include "ui/ApplicationTitle.h"

#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <functional>

namespace {

// The names that the dialog lists in `folder` under its filter, as its
// model holds them now. The model fills a folder from a thread of its own
// and applies a new filter later in the event loop: the tests wait for what
// they expect (QTRY_COMPARE), 10 s at most.
QStringList listedNames(QFileDialog& dialog, const QString& folder)
{
    auto* model = dialog.findChild<QFileSystemModel*>();
    const QModelIndex root = model->index(folder);
    QStringList listed;
    for (int row = 0; row < model->rowCount(root); ++row) {
        const QModelIndex item = model->index(row, 0, root);
        if (!model->isDir(item)) listed << model->fileName(item);
    }
    listed.sort();
    return listed;
}

// The file dialog that Execute shows, from a call queued before it.
QFileDialog& shown()
{
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) qFatal("no file dialog is shown");
    return *dialog;
}

// Runs `step` on the dialog the next Execute shows.
void whenShown(std::function<void(QFileDialog&)> step)
{
    QTimer::singleShot(0, qApp, [step = std::move(step)] { step(shown()); });
}

}  // namespace

class QtDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void addFileTakesSeveralExistingMediaFiles();
    void addFileListsMediaFilesInEitherCase();
    void addFileOpensWithTheFirstFileOfItsLastChoice();
    void eachRunShowsAFreshDialogWithTheLastFilterAndFolder();
    void listDialogsTakeOneListFile();
    void saveOffersAShiftJisNameDecodedAndKeepsItsBytes();
    void boxesShowPlainTextUnderTheApplicationTitle();
    void boxesDecodeTheBytesOfAPathAsCellsDo();
};

void QtDialogsTest::addFileTakesSeveralExistingMediaFiles()
{
    auto dialog = ui::buildAddFileDialog(nullptr);
    QCOMPARE(dialog->windowTitle(), QString::fromUtf8("Midi,Waveファイルの選択"));
    QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFiles);
    QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptOpen);
    QCOMPARE(dialog->nameFilters().size(), 2);
    QVERIFY(dialog->nameFilters()[0].startsWith(QString::fromUtf8("Wave,Midiファイル (")));
    QVERIFY(dialog->nameFilters()[1].startsWith(QString::fromUtf8("すべてのファイル (")));
    QCOMPARE(dialog->selectedNameFilter(), dialog->nameFilters()[0]);
}

void QtDialogsTest::addFileListsMediaFilesInEitherCase()
{
    QTemporaryDir folder;
    for (const char* name : {"a.wav", "B.WAV", "c.mid", "D.MID", "e.txt", "f.mlf"})
        QFile(folder.filePath(QString::fromUtf8(name))).open(QIODevice::WriteOnly);
    auto dialog = ui::buildAddFileDialog(nullptr);
    dialog->setDirectory(folder.path());
    QTRY_COMPARE_WITH_TIMEOUT(listedNames(*dialog, folder.path()),
                              QStringList({"B.WAV", "D.MID", "a.wav", "c.mid"}), 10'000);
    dialog->selectNameFilter(dialog->nameFilters()[1]);
    QTRY_COMPARE_WITH_TIMEOUT(listedNames(*dialog, folder.path()).size(), 6, 10'000);
}

void QtDialogsTest::addFileOpensWithTheFirstFileOfItsLastChoice()
{
    QTemporaryDir folder;
    const QString first = folder.filePath("one.wav");
    const QString second = folder.filePath("two.wav");
    for (const QString& name : {first, second}) QFile(name).open(QIODevice::WriteOnly);
    ui::QtFileDialog add([] { return ui::buildAddFileDialog(nullptr); });
    whenShown([&](QFileDialog& dialog) {
        dialog.selectFile(QString("\"one.wav\" \"two.wav\""));
        dialog.setDirectory(folder.path());
        static_cast<QDialog&>(dialog).accept();
    });
    QVERIFY(add.Execute());
    QCOMPARE(add.Files(), (std::vector<std::string>{QFile::encodeName(first).toStdString(),
                                                    QFile::encodeName(second).toStdString()}));
    // Opened again: the first file of that choice is the preset name.
    whenShown([](QFileDialog& dialog) { static_cast<QDialog&>(dialog).accept(); });
    QVERIFY(add.Execute());
    QCOMPARE(add.FileName(), QFile::encodeName(first).toStdString());
}

// A dialog kept between runs kept its completer's pop-up open over the
// window; each run has its own, and the filter and folder of the last run,
// cancelled or not.
void QtDialogsTest::eachRunShowsAFreshDialogWithTheLastFilterAndFolder()
{
    QTemporaryDir folder;
    ui::QtFileDialog add([] { return ui::buildAddFileDialog(nullptr); });
    QPointer<QFileDialog> first;
    whenShown([&](QFileDialog& dialog) {
        first = &dialog;
        dialog.selectNameFilter(dialog.nameFilters()[1]);
        dialog.setDirectory(folder.path());
        dialog.reject();
    });
    QVERIFY(!add.Execute());
    QVERIFY(first.isNull());  // gone with its run
    QString filter, shownFolder;
    whenShown([&](QFileDialog& dialog) {
        filter = dialog.selectedNameFilter();
        shownFolder = dialog.directory().absolutePath();
        dialog.reject();
    });
    QVERIFY(!add.Execute());
    QVERIFY(filter.startsWith(QString::fromUtf8("すべてのファイル (")));
    QCOMPARE(shownFolder, QDir(folder.path()).absolutePath());
}

void QtDialogsTest::listDialogsTakeOneListFile()
{
    auto open = ui::buildListOpenDialog(nullptr);
    auto save = ui::buildListSaveDialog(nullptr);
    QCOMPARE(open->windowTitle(), QString::fromUtf8("曲名リストファイルを開く"));
    QCOMPARE(save->windowTitle(), QString::fromUtf8("曲名リストファイルを保存する"));
    // A name that does not exist is taken: opening it gives the file's error.
    QCOMPARE(open->fileMode(), QFileDialog::AnyFile);
    QCOMPARE(open->acceptMode(), QFileDialog::AcceptOpen);
    QCOMPARE(save->acceptMode(), QFileDialog::AcceptSave);
    QVERIFY(save->testOption(QFileDialog::DontConfirmOverwrite));
    QCOMPARE(save->defaultSuffix(), QString());

    QTemporaryDir folder;
    for (const char* name : {"a.mlf", "B.MLF", "c.txt"})
        QFile(folder.filePath(QString::fromUtf8(name))).open(QIODevice::WriteOnly);
    for (QFileDialog* dialog : {open.get(), save.get()}) {
        QCOMPARE(dialog->nameFilters().size(), 1);
        QVERIFY(dialog->nameFilters()[0].startsWith(QString::fromUtf8("曲名リストファイル (")));
        dialog->setDirectory(folder.path());
        QTRY_COMPARE_WITH_TIMEOUT(listedNames(*dialog, folder.path()), QStringList({"B.MLF", "a.mlf"}),
                                  10'000);
    }
}

// A list saved on a Japanese system: the save dialog offers its name as the
// grid shows it, and saving under that name writes to the same bytes.
void QtDialogsTest::saveOffersAShiftJisNameDecodedAndKeepsItsBytes()
{
    QTemporaryDir folder;
    const std::string offered = QFile::encodeName(folder.path()).toStdString() + "/\x8b\xc8\x96\xbc.mlf";
    ui::QtFileDialog save([] { return ui::buildListSaveDialog(nullptr); });
    save.setFileName(offered);
    QString shownName;
    whenShown([&](QFileDialog& dialog) {
        shownName = dialog.findChild<QLineEdit*>("fileNameEdit")->text();
        static_cast<QDialog&>(dialog).accept();
    });
    QVERIFY(save.Execute());
    QCOMPARE(shownName, QString::fromUtf8("曲名.mlf"));
    QCOMPARE(save.FileName(), offered);

    // A name typed anew is the typed one.
    whenShown([](QFileDialog& dialog) {
        dialog.findChild<QLineEdit*>("fileNameEdit")->setText(QString::fromUtf8("名.mlf"));
        static_cast<QDialog&>(dialog).accept();
    });
    QVERIFY(save.Execute());
    QCOMPARE(save.FileName(), QFile::encodeName(folder.path()).toStdString() + "/名.mlf");
}

void QtDialogsTest::boxesShowPlainTextUnderTheApplicationTitle()
{
    const auto error = ui::buildErrorBox("<b>x</b>");
    const auto notice = ui::buildInformationBox("<b>x</b>");
    for (QMessageBox* box : {error.get(), notice.get()}) {
        QCOMPARE(box->windowTitle(), QString::fromUtf8(ui::kApplicationTitle));
        QCOMPARE(box->textFormat(), Qt::PlainText);
        QCOMPARE(box->text(), QString("<b>x</b>"));
        QCOMPARE(box->buttons().size(), 1);
        QCOMPARE(box->standardButton(box->buttons()[0]), QMessageBox::Ok);
        QCOMPARE(box->windowModality(), Qt::ApplicationModal);
    }
    QCOMPARE(error->icon(), QMessageBox::Critical);
    QCOMPARE(notice->icon(), QMessageBox::NoIcon);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QCOMPARE(notice->frameGeometry().center(), screen.center());
}

// An engine's message names the file by its bytes: a path from a list
// written on a Japanese system (Shift-JIS) reads as in the grid.
void QtDialogsTest::boxesDecodeTheBytesOfAPathAsCellsDo()
{
    const std::string message = "\"/m/\x95\x5c.wav\" cannot be opened";
    const QString shown = QString::fromUtf8("\"/m/表.wav\" cannot be opened");
    QCOMPARE(ui::buildErrorBox(message)->text(), shown);
    QCOMPARE(ui::buildInformationBox(message)->text(), shown);
    QCOMPARE(ui::buildErrorBox("曲名リスト")->text(), QString::fromUtf8("曲名リスト"));
}

QTEST_MAIN(QtDialogsTest)
#include "QtDialogsTest.moc"
