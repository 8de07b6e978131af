// The window's pop-up menu: opened by a right-button release (never the
// press) over every kind of control, after that control's own mouse-up, and
// by the context-menu key; no control's own context menu ever shows. Input
// goes through the window, as the platform delivers it.

#include "ui/controls/PopupRouter.h"

#include "ui/controls/ScrollBar.h"
#include "ui/controls/SpeedButton.h"
#include "ui/controls/TextLabel.h"
#include "ui/controls/TitleGrid.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QtTest>

#include <memory>

using ui::ShiftState;

// Each test gets a new window holding one control of each kind and a PopupRouter that ties the
// window to its menu. Input is sent to the window, and after processEvents the active popup tells
// whether the menu opened. The menu, the button and the grid write to one shared list, whose order
// shows that a control's own mouse-up came before the menu.
class PopupRouterTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> window_;
    // The window owns the menu and the grid, so both pointers are valid only from init() to
    // cleanup().
    QMenu* menu_ = nullptr;
    ui::TitleGrid* grid_ = nullptr;
    QStringList events_;

    // Null until the window has been shown, so it is for use after init() has called show().
    QWindow* handle() { return window_->windowHandle(); }

    // The result is in window coordinates, as events sent to handle() need. The name must be one
    // that init() sets, since the lookup is not checked.
    QPoint centreOf(const QString& name)
    {
        auto* control = window_->findChild<QWidget*>(name);
        return control->mapTo(window_.get(), control->rect().center());
    }

    // Nothing shows on the press (no control's own menu either); the
    // window's menu shows on the release.
    void rightClickOpensTheMenuOnRelease(QPoint at)
    {
        QTest::mousePress(handle(), Qt::RightButton, {}, at);
        QCoreApplication::processEvents();
        // A failed QCOMPARE returns from this helper only; the calling test is marked as failed
        // but runs on.
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
        QTest::mouseRelease(handle(), Qt::RightButton, {}, at);
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::activePopupWidget(), menu_);
    }

private slots:
    void init()
    {
        window_ = std::make_unique<QWidget>();
        window_->resize(503, 300);
        menu_ = new QMenu(window_.get());
        menu_->addAction("曲の追加...");
        // aboutToShow is raised before the menu appears, so "menu" is recorded at the moment of
        // opening.
        connect(menu_, &QMenu::aboutToShow, this, [this] { events_ << "menu"; });

        auto* button = new ui::SpeedButton(window_.get());
        button->setObjectName("button");
        button->setGeometry(336, 20, 69, 25);
        button->OnMouseUp = [this](QObject*, Qt::MouseButton, ShiftState, int, int) {
            events_ << "button up";
        };
        auto* bar = new ui::ScrollBar(window_.get());
        bar->setObjectName("scroll bar");
        bar->setGeometry(3, 30, 107, 13);
        auto* notice = new ui::TextLabel(window_.get());
        notice->setObjectName("disabled label");
        notice->setGeometry(24, 50, 169, 15);
        // Qt gives a disabled widget no mouse events of its own, yet a release over it must still
        // open the menu.
        notice->setEnabled(false);
        auto* repeat = new QCheckBox("Repeat", window_.get());
        repeat->setObjectName("check box");
        repeat->setGeometry(121, 27, 65, 13);
        grid_ = new ui::TitleGrid(window_.get());
        grid_->setObjectName("grid");
        grid_->setGeometry(0, 100, 495, 176);
        grid_->OnMouseUp = [this](QObject*, Qt::MouseButton, ShiftState, int, int) { events_ << "grid up"; };
        new ui::PopupRouter(window_.get(), menu_);

        window_->show();
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        // The menu-key test expects the menu at the grid, so the focus must be there.
        grid_->setFocus();
        events_.clear();
    }

    // Deleting the window deletes its menu too, so a popup left open by one test cannot reach the
    // next.
    void cleanup() { window_.reset(); }

    void rightReleaseOpensTheMenu_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("speed button") << "button" << QStringList{"button up", "menu"};
        QTest::newRow("grid") << "grid" << QStringList{"grid up", "menu"};
        // This row and the two below expect "menu" alone because init() gives those controls no
        // recording handler.
        QTest::newRow("scroll bar") << "scroll bar" << QStringList{"menu"};
        QTest::newRow("disabled label") << "disabled label" << QStringList{"menu"};
        QTest::newRow("check box") << "check box" << QStringList{"menu"};
    }

    void rightReleaseOpensTheMenu()
    {
        QFETCH(QString, control);
        QFETCH(QStringList, events);
        const QPoint at = centreOf(control);
        rightClickOpensTheMenuOnRelease(at);
        QCOMPARE(events_, events);
        // The menu's corner is at the release point: for the button, 336 + 34 and 20 + 12 give
        // (370, 32) in the window.
        QCOMPARE(menu_->pos(), window_->mapToGlobal(at));
    }

    void rightReleaseOnTheBareClientArea()
    {
        // (450, 70) lies right of the button and above the grid, which starts at y = 100, so no
        // control is under it.
        QTest::mouseClick(handle(), Qt::RightButton, {}, QPoint(450, 70));
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::activePopupWidget(), menu_);
    }

    // The cell editor's own edit menu never shows, and the editor stays open.
    void rightClickOnTheCellEditor()
    {
        QTest::keyClick(grid_, Qt::Key_F2);
        QVERIFY(grid_->editing());
        rightClickOpensTheMenuOnRelease(grid_->editor()->mapTo(window_.get(), QPoint(5, 5)));
        QVERIFY(grid_->editing());
    }

    // The click lands on a cell that shares neither index with the current cell 1, 1, so a move
    // would change the row or the column.
    void aRightPressInTheGridMovesNoCell()
    {
        QTest::mouseClick(handle(), Qt::RightButton, {},
                          grid_->mapTo(window_.get(), grid_->cellRect(2, 6).center()));
        QCoreApplication::processEvents();
        QCOMPARE(grid_->row(), 1);
        QCOMPARE(grid_->column(), 1);
    }

    void aReleaseOutsideTheWindowOpensNothing()
    {
        const QPoint at = centreOf("button");
        QTest::mousePress(handle(), Qt::RightButton, {}, at);
        // The window is 503 wide, so x = 600 is past its right edge, though the press was inside.
        QTest::mouseRelease(handle(), Qt::RightButton, {}, QPoint(600, 20));
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
    }

    void leftAndMiddleReleasesOpenNothing()
    {
        // The check box does open the menu on a right release, so only the choice of button can
        // make the difference here.
        QTest::mouseClick(handle(), Qt::LeftButton, {}, centreOf("check box"));
        QTest::mouseClick(handle(), Qt::MiddleButton, {}, centreOf("check box"));
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
    }

    void menuKeyOpensAtTheFocusedControl()
    {
        QTest::keyClick(handle(), Qt::Key_Menu);
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::activePopupWidget(), menu_);
        // The menu opens at the top left corner of the focused grid, wherever the mouse pointer
        // is.
        QCOMPARE(menu_->pos(), grid_->mapToGlobal(QPoint(0, 0)));
    }

    void menuKeyWithAModifierOpensNothing()
    {
        QTest::keyClick(handle(), Qt::Key_Menu, Qt::ShiftModifier);
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
    }
};

QTEST_MAIN(PopupRouterTest)
#include "PopupRouterTest.moc"
