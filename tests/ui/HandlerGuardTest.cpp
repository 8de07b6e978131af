// The guard at the outermost dispatch of an event: a failure ends the
// handler and every handler nested in it, and shows one error box; a
// handler run by a nested event loop is an event of its own.

#include "ui/HandlerGuard.h"
#include "ScriptedDialogs.h"

#include <QEventLoop>
#include <QTimer>
#include <QtTest>

#include <stdexcept>

class HandlerGuardTest : public QObject {
    Q_OBJECT
private slots:
    void failureIsShownWithItsFullStopAndTheLoopGoesOn();
    void nestedFailureEndsTheOuterHandler();
    void handlerInANestedEventLoopIsAnEventOfItsOwn();
    void failureInsideQtsDeliveryIsHeldForTheOuterHandler();
};

void HandlerGuardTest::failureIsShownWithItsFullStopAndTheLoopGoesOn()
{
    ui::test::ScriptedDialogs dialogs;
    ui::HandlerGuard guard(dialogs, {});
    guard.run([] { throw std::runtime_error("Cannot open the file"); });
    guard.run([] {});
    QCOMPARE(dialogs.errors, std::vector<std::string>{"Cannot open the file."});
}

void HandlerGuardTest::nestedFailureEndsTheOuterHandler()
{
    ui::test::ScriptedDialogs dialogs;
    ui::HandlerGuard guard(dialogs, {});
    bool outerWentOn = false;
    guard.run([&] {
        // As a TitleClick raised while the handler sets the grid's row.
        guard.run([] { throw std::out_of_range("ｸﾞﾘｯﾄﾞｲﾝﾃﾞｯｸｽ が範囲を超えています"); });
        outerWentOn = true;
    });
    QVERIFY(!outerWentOn);
    QCOMPARE(dialogs.errors, std::vector<std::string>{"ｸﾞﾘｯﾄﾞｲﾝﾃﾞｯｸｽ が範囲を超えています."});
}

void HandlerGuardTest::handlerInANestedEventLoopIsAnEventOfItsOwn()
{
    ui::test::ScriptedDialogs dialogs;
    ui::HandlerGuard guard(dialogs, {});
    bool outerWentOn = false;
    guard.run([&] {
        // As a timer tick while a dialog of the outer handler is open.
        QEventLoop dialogLoop;
        QTimer::singleShot(0, &dialogLoop, [&] {
            guard.run([] { throw std::runtime_error("tick failed"); });
            dialogLoop.quit();
        });
        dialogLoop.exec();
        outerWentOn = true;
    });
    QVERIFY(outerWentOn);
    QCOMPARE(dialogs.errors, std::vector<std::string>{"tick failed."});
}

void HandlerGuardTest::failureInsideQtsDeliveryIsHeldForTheOuterHandler()
{
    ui::test::ScriptedDialogs dialogs;
    ui::HandlerGuard guard(dialogs, {});
    bool qtWentOn = false;
    guard.run([&] {
        // As FormCloseQuery failing in the close event of exitClick's close().
        guard.runFromQtEvent([] { throw std::runtime_error("close check failed"); });
        qtWentOn = true;
        QVERIFY(dialogs.errors.empty());  // not yet: the outer handler is still running
    });
    QVERIFY(qtWentOn);
    guard.run([] {});  // the failure was shown once and is not held any longer
    guard.runFromQtEvent([] { throw std::runtime_error("close box"); });  // outermost: shown at once
    QCOMPARE(dialogs.errors, (std::vector<std::string>{"close check failed.", "close box."}));
}

QTEST_MAIN(HandlerGuardTest)
#include "HandlerGuardTest.moc"
