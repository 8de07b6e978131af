#include "ui/HandlerGuard.h"

#include "media/MediaError.h"
#include "ui/ErrorText.h"

#include <QThread>

#include <exception>
#include <string>

namespace ui {

void HandlerGuard::run(const std::function<void()>& handler)
{
    const int loopLevel = QThread::currentThread()->loopLevel();
    if (!running_.empty() && running_.back() == loopLevel) {
        handler();  // nested in the handler of the same event: its failure goes on up
        return;
    }
    running_.push_back(loopLevel);
    std::string failure;
    bool failed = false;
    try {
        handler();
    } catch (const std::exception& e) {
        failed = true;
        failure = e.what();
    } catch (...) {
        failed = true;
        failure = media::kUnknownErrorText;
    }
    running_.pop_back();
    if (failed) dialogs_.showError(standardErrorText(failure));
    if (afterEvent) afterEvent();
}

}  // namespace ui
