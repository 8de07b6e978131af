#include "FormFixture.h"

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QtTest>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

namespace ui::test {

FormFixture::ConfigHome::ConfigHome() : previous(qgetenv("XDG_CONFIG_HOME"))
{
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path()));
}

FormFixture::ConfigHome::~ConfigHome() { qputenv("XDG_CONFIG_HOME", previous); }

FormFixture::FormFixture()
    : form_(std::make_unique<TForm1>(dialogs, [this](const std::string&) {
          if (output->lost()) output = std::make_shared<media::PulledOutput>();  // as a device comes back
          return std::shared_ptr<media::AudioOutput>(output);
      }))
{
    form_->show();
    if (!QTest::qWaitForWindowExposed(form_.get())) throw std::runtime_error("the window was never shown");
}

FormFixture::~FormFixture() = default;

void FormFixture::click(QWidget* button) { QTest::mouseClick(button, Qt::LeftButton); }

QPoint FormFixture::cellCentre(int column, int row) const
{
    return form_->Title->cellRect(column, row).center() - form_->Title->viewport()->pos();
}

void FormFixture::clickCell(int column, int row)
{
    QTest::mouseClick(form_->Title->viewport(), Qt::LeftButton, {}, cellCentre(column, row));
}

void FormFixture::dragOnGrid(QPoint from, QPoint to)
{
    QWidget* viewport = form_->Title->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, to, viewport->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
}

void fillSlot(TForm1& form, int slot, const std::string& path, const std::string& title)
{
    form.Title->setCell(playlist::kPathColumn, slot, path);
    form.Title->setCell(playlist::kTitleColumn, slot, title);
    form.Title->setCell(playlist::kIndexColumn, slot, std::to_string(slot));
}

void FormFixture::fill(int slot, const std::string& path, const std::string& title)
{
    fillSlot(*form_, slot, path, title);
}

void FormFixture::playToEnd()
{
    std::vector<float> frames(2 * 4800);
    while (form_->Player->Mode() == media::DeviceMode::Playing) output->pull(frames.data(), 4800);
    QVERIFY(waitForPostedNotice(*form_->Player));
}

bool waitForPostedNotice(const mediacontrol::Player& player)
{
    // The engine's watcher hands the notice over soon after the end; its
    // count is all the test can see of that, so it is polled. The bound only
    // keeps a lost notice from hanging the test.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (player.postedNotices() == 0) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void FormFixture::deliverPosted()
{
    // A notice is counted before it is posted and uncounted when it is
    // delivered, so the count may stand above 0 for a moment before its call
    // is in the loop's queue.
    const mediacontrol::Player& player = *form_->Player;
    QVERIFY(QTest::qWaitFor(
        [&player] {
            QCoreApplication::sendPostedEvents();
            return player.postedNotices() == 0;
        },
        10'000));
    QVERIFY(runPostedCalls());
}

bool runPostedCalls()
{
    // Shared with the marker, which may run after a failed wait has returned.
    const auto ran = std::make_shared<bool>(false);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [ran] { *ran = true; }, Qt::QueuedConnection);
    return QTest::qWaitFor([ran] { return *ran; }, 10'000);
}

}  // namespace ui::test
