#pragma once
// For the tests that run on a real X server (run-on-xvfb.sh), with a window
// manager or without one: TONVALE_EXPECT_FRAME=1 says that a manager runs.

#include <QWidget>
#include <QtTest>

namespace ui::test {

inline bool frameExpected() { return qEnvironmentVariableIntValue("TONVALE_EXPECT_FRAME") == 1; }

// Waits until the window is shown and, when a manager runs, framed.
inline void awaitFrame(QWidget& window)
{
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (frameExpected()) QTRY_VERIFY(window.frameGeometry() != window.geometry());
}

}  // namespace ui::test
