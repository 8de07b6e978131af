// Close requests against the boxes and dialogs of the program, through the
// real window with its real boxes on an X server, answered as a user would as
// each one opens: every request (the close box, `exit`, SIGTERM, the session
// manager's question at log-off) made when nothing is open, while the close
// check shows its notice or save dialog, while an error box after Play is
// open, and while the start-up error box is open. The window survives each
// one, the close check runs once, the list is saved and then the window
// closes; the session manager hears yes only from a check that ran for it.
// The close box is the window manager's real close (WM_DELETE_WINDOW), which
// Qt drops while a box blocks the window: then nothing closes. A checkpoint
// of the session asks nothing and closes nothing. The session manager is
// FakeSessionManager, started before the application so that Qt connects to
// it.

#include "app/CloseRequests.h"
#include "FormFixture.h"  // FormAccess, fillSlot
#include "ShellFolder.h"
#include "media/output/PulledOutput.h"
#include "ui/form/Player1.h"
#include "ui/platform/QtDialogs.h"
#include "ui/platform/X11Atom.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>
#include <QtTest>
#include <qpa/qwindowsysteminterface.h>

#include <xcb/xcb.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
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

// The window manager's close of a window: WM_DELETE_WINDOW sent to it over
// the X connection, as window managers send it.
class CloseBox : public QAbstractNativeEventFilter {
public:
    CloseBox()
        : x_(qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection()),
          protocols_(atom("WM_PROTOCOLS")),
          deleteWindow_(atom("WM_DELETE_WINDOW"))
    {
        qApp->installNativeEventFilter(this);
    }
    ~CloseBox() override { qApp->removeNativeEventFilter(this); }

    // Presses the close box of `window` and returns once Qt has handled the
    // close: delivered it or dropped it.
    void press(QWidget& window)
    {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = static_cast<xcb_window_t>(window.winId());
        message.type = protocols_;
        message.data.data32[0] = deleteWindow_;
        message.data.data32[1] = XCB_CURRENT_TIME;
        arrived_ = false;
        xcb_send_event(x_, false, message.window, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(x_);
        QTRY_VERIFY(arrived_);
        QWindowSystemInterface::flushWindowSystemEvents();
    }

    bool nativeEventFilter(const QByteArray&, void* message, qintptr*) override
    {
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
        const auto* client = static_cast<const xcb_client_message_event_t*>(message);
        if (client->type == protocols_ && client->data.data32[0] == deleteWindow_) arrived_ = true;
        return false;
    }

private:
    xcb_atom_t atom(const char* name) { return ui::x11::atomNamed(x_, name); }

    xcb_connection_t* x_;
    xcb_atom_t protocols_;
    xcb_atom_t deleteWindow_;
    bool arrived_ = false;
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
    void askToEnd() { tell("save\n"); }
    // Asks the program to save its state while the session goes on.
    void checkpoint() { tell("checkpoint\n"); }
    // The answers heard so far ("done 1" for yes, "done 0" for cancel) and
    // the program's requests to interact ("interact-request"), each once.
    QStringList answers()
    {
        char bytes[256];
        for (ssize_t got; (got = read(output_, bytes, sizeof bytes)) > 0;) pending_.append(bytes, got);
        for (qsizetype end; (end = pending_.indexOf('\n')) >= 0; pending_.remove(0, end + 1)) {
            const QString line = QString::fromUtf8(pending_.left(end));
            if (line.startsWith(QLatin1String("done"))) answers_ << line;
            if (line == QLatin1String("interact-request")) interactions_ << line;
        }
        return answers_;
    }
    QStringList interactions()
    {
        answers();
        return interactions_;
    }
    void forget()
    {
        answers();
        answers_.clear();
        interactions_.clear();
    }

private:
    pid_t pid_ = -1;
    int input_ = -1;
    int output_ = -1;
    void tell(const char* line)
    {
        [[maybe_unused]] const ssize_t written = write(input_, line, std::strlen(line));
    }

    QByteArray pending_;
    QStringList answers_;
    QStringList interactions_;
};

SessionManager* sessionManager = nullptr;

}  // namespace

Q_DECLARE_METATYPE(Request)
Q_DECLARE_METATYPE(Where)

class CloseRequestsTest : public QObject {
    Q_OBJECT
private slots:
    void requestAgainstBoxes_data();
    void requestAgainstBoxes();
    void aCheckpointAsksNothingAndClosesNothing();
};

void CloseRequestsTest::requestAgainstBoxes_data()
{
    QTest::addColumn<Request>("request");
    QTest::addColumn<Where>("where");
    QTest::addColumn<QStringList>("boxes");

    const QStringList check{"notice", "save"};
    const QStringList errorThenCheck{"error", "notice", "save"};
    const QStringList errorOnly{"error"};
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
        for (const auto& place : places) {
            // The close box of a window blocked by a box that is no close
            // check's is dropped: the error box alone, and nothing closes.
            const bool dropped = request.request == Request::CloseBox &&
                                 (place.where == Where::ErrorBox || place.where == Where::StartupErrorBox);
            QTest::addRow("%s %s", request.name, place.name)
                << request.request << place.where << (dropped ? errorOnly : place.boxes);
        }
    }
}

void CloseRequestsTest::requestAgainstBoxes()
{
    QFETCH(Request, request);
    QFETCH(Where, where);
    QFETCH(QStringList, boxes);
    ShellFolder folder;
    const std::string list = folder.path("list.mlf");
    std::vector<std::string> arguments;
    if (where == Where::StartupErrorBox) arguments = {folder.path("missing.mlf")};

    auto output = std::make_shared<media::PulledOutput>();
    ui::QtDialogs dialogs;
    ui::TForm1 form(
        dialogs, [output](const std::string&) { return std::shared_ptr<media::AudioOutput>(output); },
        arguments);
    app::CloseRequests requests(form);
    BoxAnswers answers(list);

    const auto modify = [&](const std::string& path) {
        ui::test::fillSlot(form, 1, path, "A");
        ui::FormAccess::ListModified(form) = true;
    };
    CloseBox closeBoxes;
    const auto closeBox = [&] { closeBoxes.press(form); };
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

    if (!boxes.contains("notice")) {  // dropped
        QTRY_COMPARE(answers.seen, boxes);
        QVERIFY(ui::test::runPostedCalls());
        QCOMPARE(answers.seen, boxes);
        QVERIFY(form.isVisible());
        QVERIFY(!QFile::exists(QString::fromStdString(list)));
        return;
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

// With a modified list: no notice, no save dialog, no request to interact;
// the session manager hears yes, and the window stays open with its list.
void CloseRequestsTest::aCheckpointAsksNothingAndClosesNothing()
{
    ShellFolder folder;
    ui::QtDialogs dialogs;
    ui::TForm1 form(dialogs);
    app::CloseRequests requests(form);
    BoxAnswers answers(folder.path("list.mlf"));
    form.show();
    ui::test::fillSlot(form, 1, "/m/a.wav", "A");
    ui::FormAccess::ListModified(form) = true;
    sessionManager->forget();

    sessionManager->checkpoint();
    QTRY_COMPARE(sessionManager->answers(), QStringList{"done 1"});
    QVERIFY(ui::test::runPostedCalls());
    QVERIFY(answers.seen.isEmpty());
    QVERIFY(sessionManager->interactions().isEmpty());
    QVERIFY(form.isVisible());
    QVERIFY(ui::FormAccess::ListModified(form));
    QCOMPARE(folder.setting("Position", "Width"), std::string("(missing)"));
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
