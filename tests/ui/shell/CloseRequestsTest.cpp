// Close requests against the boxes and dialogs of the program, through the
// real window with its real boxes (offscreen), answered as a user would as
// each one opens: every request (the close box, `exit`, SIGTERM, the session
// manager's question) made when nothing is open, while the close check shows
// its notice or save dialog, while an error box after Play is open, and while
// the start-up error box is open. The window survives each one, the close
// check runs once, the list is saved and then the window closes.

#include "app/CloseRequests.h"
#include "FormFixture.h"  // FormAccess, fillSlot
#include "ShellFolder.h"
#include "media/PulledOutput.h"
#include "ui/Player1.h"
#include "ui/platform/CommandLine.h"
#include "ui/platform/QtDialogs.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using ui::test::crlfLines;
using ui::test::ShellFolder;

namespace {

enum class Request { CloseBox, Exit, Sigterm, SessionEnd };
enum class Where { Idle, Notice, SaveDialog, ErrorBox, StartupErrorBox };

// The kind of a box as the user sees it.
QString kindOf(QWidget* box)
{
    if (qobject_cast<QFileDialog*>(box)) return QStringLiteral("save");
    const auto* message = qobject_cast<QMessageBox*>(box);
    if (!message) return QStringLiteral("other");
    return message->icon() == QMessageBox::Critical ? QStringLiteral("error") : QStringLiteral("notice");
}

// Answers each box as it opens: OK to a message box, the list's path to the
// save dialog. `onBox` runs first, while the box is open.
class BoxAnswers : public QObject {
public:
    explicit BoxAnswers(std::string listPath) : listPath_(std::move(listPath)) { poll(); }

    std::function<void(const QString& kind)> onBox;
    QStringList seen;

private:
    // A fresh timer each time: a step may run a nested event loop.
    void poll()
    {
        QTimer::singleShot(5, this, [this] { poll(); });
        QWidget* box = QApplication::activeModalWidget();
        if (!box || !box->isVisible()) return;
        const QString kind = kindOf(box);
        seen << kind;
        if (onBox) onBox(kind);
        if (auto* dialog = qobject_cast<QFileDialog*>(box))
            dialog->selectFile(QString::fromStdString(listPath_));
        static_cast<QDialog*>(box)->accept();
    }

    std::string listPath_;
};

}  // namespace

Q_DECLARE_METATYPE(Request)
Q_DECLARE_METATYPE(Where)

class CloseRequestsTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { ui::setProgramArguments({}); }

    void requestAgainstBoxes_data();
    void requestAgainstBoxes();
};

void CloseRequestsTest::requestAgainstBoxes_data()
{
    QTest::addColumn<Request>("request");
    QTest::addColumn<Where>("where");
    QTest::addColumn<QStringList>("boxes");

    const QStringList check{"notice", "save"};
    const QStringList errorThenCheck{"error", "notice", "save"};
    const struct {
        Request request;
        const char* name;
    } requests[] = {{Request::CloseBox, "close box"},
                    {Request::Exit, "exit"},
                    {Request::Sigterm, "SIGTERM"},
                    {Request::SessionEnd, "log-off"}};
    const struct {
        Where where;
        const char* name;
        QStringList boxes;
    } places[] = {{Where::Idle, "with nothing open", check},
                  {Where::Notice, "during the notice", check},
                  {Where::SaveDialog, "during the save dialog", check},
                  {Where::ErrorBox, "during an error box", errorThenCheck},
                  {Where::StartupErrorBox, "during the start-up error box", errorThenCheck}};
    for (const auto& request : requests) {
        for (const auto& place : places)
            QTest::addRow("%s %s", request.name, place.name) << request.request << place.where << place.boxes;
    }
}

void CloseRequestsTest::requestAgainstBoxes()
{
    QFETCH(Request, request);
    QFETCH(Where, where);
    QFETCH(QStringList, boxes);
    ShellFolder folder;
    const std::string list = folder.path("list.mlf");
    if (where == Where::StartupErrorBox) ui::setProgramArguments({folder.path("missing.mlf")});

    auto output = std::make_shared<media::PulledOutput>();
    ui::QtDialogs dialogs;
    ui::TForm1 form(dialogs, [output] { return std::shared_ptr<media::AudioOutput>(output); });
    app::CloseRequests requests(form);
    BoxAnswers answers(list);

    const auto modify = [&](const std::string& path) {
        ui::test::fillSlot(form, 1, path, "A");
        ui::FormAccess::ListModified(form) = true;
    };
    const auto closeBox = [&] {
        QCloseEvent close;
        QCoreApplication::sendEvent(form.windowHandle(), &close);  // as the window manager's close box
    };
    std::vector<bool> sessionAnswers;
    const auto makeRequest = [&] {
        switch (request) {
        case Request::CloseBox: closeBox(); break;
        case Request::Exit: form.exit->trigger(); break;
        case Request::Sigterm: requests.requestClose(); break;  // what the signal's wake-up runs
        case Request::SessionEnd: sessionAnswers.push_back(requests.answerSessionEnd()); break;
        }
    };

    bool requested = false;
    bool survived = true;
    const QString requestAt = where == Where::Notice       ? QStringLiteral("notice")
                              : where == Where::SaveDialog ? QStringLiteral("save")
                                                           : QStringLiteral("error");
    answers.onBox = [&](const QString& kind) {
        if (requested || kind != requestAt) return;
        if (where == Where::StartupErrorBox) modify("/m/a.wav");  // the failed load left the list empty
        requested = true;
        makeRequest();
        // Neither hidden nor its platform window destroyed.
        survived = !form.isHidden() && form.windowHandle() && form.windowHandle()->handle();
    };

    switch (where) {
    case Where::Idle:
        form.show();
        modify("/m/a.wav");
        requested = true;
        makeRequest();
        break;
    case Where::Notice:
    case Where::SaveDialog:
        form.show();
        modify("/m/a.wav");
        closeBox();
        break;
    case Where::ErrorBox:
        form.show();
        modify(folder.path("missing.wav"));
        QTest::mouseClick(form.btPlay, Qt::LeftButton);
        break;
    case Where::StartupErrorBox: form.show(); break;
    }

    QTRY_VERIFY(form.isHidden());
    QVERIFY(requested);
    QVERIFY(survived);
    QCOMPARE(answers.seen, boxes);
    QVERIFY(QFile::exists(QString::fromStdString(list)));
    QCOMPARE(ShellFolder::bytes(list).substr(0, 3), std::string("A\r\n"));
    QCOMPARE(folder.setting("Position", "Width"), std::string("503"));
    if (request == Request::SessionEnd) QCOMPARE(sessionAnswers, std::vector<bool>{where == Where::Idle});
}

QTEST_MAIN(CloseRequestsTest)
#include "CloseRequestsTest.moc"
