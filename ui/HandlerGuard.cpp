/*
 * Tells nesting by event-loop level: a call at the level of the innermost running entry belongs to
 * the same event, while one from a deeper loop gets its own entry and its own error box.
 */
#include "ui/HandlerGuard.h"

#include "media/MediaError.h"
#include "ui/ErrorText.h"

#include <QThread>

#include <exception>
#include <string>

namespace ui {

bool HandlerGuard::nested() const
{
    return !running_.empty() && running_.back().loopLevel == QThread::currentThread()->loopLevel();
}

void HandlerGuard::run(const std::function<void()>& handler)
{
    if (nested()) {
        handler();  // nested in the handler of the same event: its failure goes on up
        return;
    }
    running_.push_back({QThread::currentThread()->loopLevel(), nullptr});
    std::string failure;
    bool failed = false;
    try {
        handler();
        // Raised inside the try, so that a held failure is reported like one the handler threw.
        if (running_.back().held) std::rethrow_exception(running_.back().held);
    } catch (const std::exception& e) {
        failed = true;
        failure = e.what();
    } catch (...) {
        failed = true;
        failure = media::kUnknownErrorText;
    }
    // Popped first, so that a handler run from eventEnded_ is outermost again.
    running_.pop_back();
    if (failed) dialogs_.showError(standardErrorText(failure));
    if (eventEnded_) eventEnded_();
}

void HandlerGuard::runFromQtEvent(const std::function<void()>& handler)
{
    if (!nested()) {
        run(handler);
        return;
    }
    try {
        handler();
    } catch (...) {
        std::exception_ptr& held = running_.back().held;
        // The first failure held is the one shown.
        if (!held) held = std::current_exception();
    }
}

}  // namespace ui
