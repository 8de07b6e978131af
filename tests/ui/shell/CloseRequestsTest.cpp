// Close requests against the boxes and dialogs of the program, through the
// real window with its real boxes on an X server, answered as a user would as
// each one opens: every request (the close box, `exit`, SIGTERM, the session
// manager's question at log-off) made when nothing is open, while the close
// check shows its notice or save dialog, while an error box after Play is
// open, and while the start-up error box is open. The window survives each
// one, the close check runs once, the list is saved and then the window
// closes; the session manager hears yes only from a check that ran for it.
// The session manager is FakeSessionManager, started before the application
// so that Qt connects to it.

#include "app/CloseRequests.h"
#include "FormFixture.h"  // FormAccess, fillSlot
#include "ShellFolder.h"
#include "media/output/PulledOutput.h"
#include "ui/form/Player1.h"
#include "ui/platform/CommandLine.h"
#include "ui/platform/QtDialogs.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>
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
        if (!box || !box->isVisible() || box == answering_) return;
        const QString kind = kindOf(box);
        seen << kind;
        answering_ = box;  // onBox may wait for something with the box open
        if (onBox) onBox(kind);
        answering_ = nullptr;
        if (auto* dialog = qobject_cast<QFileDialog*>(box)) typeFileName(*dialog);
        static_cast<QDialog*>(box)->accept();
    }

    // As typed into the name field: selectFile() leaves a focused field as it is.
    void typeFileName(QFileDialog& dialog)
    {
        const QString path = QString::fromStdString(listPath_);
        if (auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            field->setText(path);
        else
            dialog.selectFile(path);
    }

    std::string listPath_;
    QWidget* answering_ = nullptr;
};

// FakeSessionManager as a child process: its input and output are pipes.
class SessionManager {
public:
    SessionManager()
    {
        int in[2], out[2];
        if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe2");
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], STDIN_FILENO);
            dup2(out[1], STDOUT_FILENO);
            execl(TONVALE_FAKE_SESSION_MANAGER, TONVALE_FAKE_SESSION_MANAGER, nullptr);
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        input_ = in[1];
        output_ = out[0];
        // Its first line, read before anything else runs.
        std::string line;
        char byte;
        while (read(output_, &byte, 1) == 1 && byte != '\n') line += byte;
        const std::string prefix = "SESSION_MANAGER=";
        if (line.rfind(prefix, 0) != 0) throw std::runtime_error("no session manager: " + line);
        setenv("SESSION_MANAGER", line.substr(prefix.size()).c_str(), 1);
        fcntl(output_, F_SETFL, O_NONBLOCK);
    }
    ~SessionManager()
    {
        close(input_);  // it ends at the end of its input
        close(output_);
        waitpid(pid_, nullptr, 0);
    }

    // Asks the program whether the session may end.
    void askToEnd() { [[maybe_unused]] const ssize_t written = write(input_, "save\n", 5); }
    // The answers heard so far ("done 1" for yes, "done 0" for cancel), each once.
    QStringList answers()
    {
        char bytes[256];
        for (ssize_t got; (got = read(output_, bytes, sizeof bytes)) > 0;) pending_.append(bytes, got);
        for (qsizetype end; (end = pending_.indexOf('\n')) >= 0; pending_.remove(0, end + 1)) {
            const QString line = QString::fromUtf8(pending_.left(end));
            if (line.startsWith(QLatin1String("done"))) answers_ << line;
        }
        return answers_;
    }
    void forget()
    {
        answers();
        answers_.clear();
    }

private:
    pid_t pid_ = -1;
    int input_ = -1;
    int output_ = -1;
    QByteArray pending_;
    QStringList answers_;
};

SessionManager* sessionManager = nullptr;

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
    ui::TForm1 form(dialogs,
                    [output](const std::string&) { return std::shared_ptr<media::AudioOutput>(output); });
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
    sessionManager->forget();
    const auto makeRequest = [&] {
        switch (request) {
        case Request::CloseBox: closeBox(); break;
        case Request::Exit: form.exit->trigger(); break;
        case Request::Sigterm: requests.requestClose(); break;  // what the signal's wake-up runs
        case Request::SessionEnd:
            sessionManager->askToEnd();
            // Idle, the close check runs for it and answers once it ends;
            // under a box the answer comes at once.
            if (where != Where::Idle) QTRY_COMPARE(sessionManager->answers().size(), 1);
            break;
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
    if (request == Request::SessionEnd) {
        QTRY_COMPARE(sessionManager->answers().size(), 1);
        QCOMPARE(sessionManager->answers(), QStringList{where == Where::Idle ? "done 1" : "done 0"});
    }
}

int main(int argc, char* argv[])
{
    SessionManager manager;
    sessionManager = &manager;
    QApplication application(argc, argv);
    CloseRequestsTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "CloseRequestsTest.moc"
