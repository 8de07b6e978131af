/*
 * Turns each intent into a queued call on the context; the call captures this queue by pointer, so
 * the queue must outlive any call still pending.
 */
#include "mpris/IntentQueue.h"

#include <QMetaObject>

#include <utility>

namespace mpris {

IntentQueue::IntentQueue(QObject& context, PlayerWindow& window, std::function<void()> afterEach)
    : context_(context),
      window_(window),
      afterEach_(std::move(afterEach))
{
}

void IntentQueue::post(Intent intent)
{
    QMetaObject::invokeMethod(
        &context_,
        [this, intent = std::move(intent)] {
            intent(window_, window_.snapshot());
            afterEach_();
        },
        Qt::QueuedConnection);
}

}  // namespace mpris
