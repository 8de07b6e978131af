// What a screen reader is told of the window: every control named and
// described, the speed buttons as buttons it can press, the labels reading
// what they show.

#include "FormFixture.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QDialog>
#include <QLineEdit>
#include <QtTest>

using ui::test::FormFixture;

namespace {

QAccessibleInterface* accessible(QObject* control) { return QAccessible::queryAccessibleInterface(control); }

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void everyControlHasANameAndADescription()
    {
        FormFixture w;
        QList<QWidget*> controls = w.form().findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        controls << w.form().Title->editor();
        QVERIFY(controls.size() > 15);
        for (QWidget* control : controls) {
            QAccessibleInterface* a = accessible(control);
            QVERIFY2(a && !a->text(QAccessible::Name).isEmpty(), control->metaObject()->className());
            QVERIFY2(!a->text(QAccessible::Description).isEmpty(), qPrintable(a->text(QAccessible::Name)));
        }
    }

    void buttonsAreNamedByTheirFunction()
    {
        FormFixture w;
        const std::pair<ui::SpeedButton*, const char*> buttons[] = {
            {w.form().btPlay, "Play"},      {w.form().btPause, "Pause"},    {w.form().btStop, "Stop"},
            {w.form().btOpen, "Open list"}, {w.form().btSave, "Save list"}, {w.form().btAdd, "Add files"},
        };
        for (const auto& [button, name] : buttons) {
            QCOMPARE(accessible(button)->text(QAccessible::Name), QString::fromUtf8(name));
            QCOMPARE(accessible(button)->role(), QAccessible::Button);
        }
        QCOMPARE(accessible(w.form().sc_Track)->text(QAccessible::Name), QStringLiteral("Track"));
        QCOMPARE(accessible(w.form().scTime)->text(QAccessible::Name), QStringLiteral("Seek"));
    }

    // The buttons take no keyboard focus: pressing them through the screen
    // reader is a click, latch and handler included.
    void pressingAButtonClicksIt()
    {
        FormFixture w;
        w.fill(1, w.media.wav("one.wav", 1'000));
        QAccessibleInterface* play = accessible(w.form().btPlay);
        QVERIFY(play->state().checkable);
        QVERIFY(!play->state().checked);
        {
            // Not while a message box is open, as for a click.
            QDialog box(&w.form());
            box.setWindowModality(Qt::ApplicationModal);
            box.show();
            play->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            QVERIFY(!w.form().btPlay->down());
        }
        play->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(w.form().btPlay->down());
        QVERIFY(w.form().Player->DeviceOpen());
        QVERIFY(play->state().checked);
        QVERIFY(!accessible(w.form().btStop)->state().checkable);
    }

    // A label's name says what it is and what it shows now.
    void labelsReadWhatTheyShow()
    {
        FormFixture w;
        QTRY_COMPARE(w.form().lbTime->caption(), QStringLiteral("--:--:--"));
        QCOMPARE(accessible(w.form().lbTime)->text(QAccessible::Name), QStringLiteral("Time: --:--:--"));
        QCOMPARE(accessible(w.form().lbTime)->role(), QAccessible::StaticText);
        w.form().lCopyright->setCaption(QStringLiteral("A && B"));
        QCOMPARE(accessible(w.form().lCopyright)->text(QAccessible::Name),
                 QStringLiteral("Copyright: A & B"));
    }
};

QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
