/*
 * Tracks one HTTP exchange from its start to a single end. The constructor counts the request as
 * open, shows the overlay if asked and waits for the exchange's finished signal. complete() runs
 * the completion at most once, and end() marks the request finished, emits finished() and
 * schedules deletion.
 */
#include "service/KQRequest.h"

#include "platform/ActivityOverlay.h"
#include "platform/HttpTransport.h"

namespace {
int openRequests = 0;
} // namespace

int KQRequest::openCount() {
    return openRequests;
}

KQRequest::KQRequest(QObject* parent, HttpExchange* exchange, bool showsOverlay,
                     Completion completion)
    : QObject(parent), exchange_(exchange), showsOverlay_(showsOverlay),
      completion_(std::move(completion)) {
    // Balanced by the single decrement in end(), which the finished_ flag keeps from running
    // twice.
    ++openRequests;
    if (showsOverlay_) {
        ActivityOverlay::show();
    }
    if (exchange_) {
        exchange_->setParent(this);
        connect(exchange_, &HttpExchange::finished, this, &KQRequest::complete);
    } else {
        QMetaObject::invokeMethod(this, &KQRequest::complete, Qt::QueuedConnection);
    }
}

KQRequest* KQRequest::guardedBy(QObject* context) {
    if (context) {
        // The context is half destroyed when this runs: nothing of ours may call back into it,
        // not even the finished() connections it made itself.
        connect(context, &QObject::destroyed, this, [this, context] {
            disconnect(this, nullptr, context, nullptr);
            abort();
        });
    }
    return this;
}

void KQRequest::abort() {
    if (finished_) {
        return;
    }
    // Cleared first, so a complete() set off by the exchange's abort runs no completion.
    completion_ = nullptr;
    if (exchange_) {
        exchange_->abort();
    }
    end();
}

void KQRequest::complete() {
    if (finished_) {
        return;
    }
    if (showsOverlay_) {
        ActivityOverlay::hide();
        // Cleared so that end() does not hide the overlay a second time.
        showsOverlay_ = false;
    }
    if (const Completion completion = std::exchange(completion_, nullptr)) {
        completion(exchange_ ? &exchange_->response() : nullptr);
    }
    end();
}

void KQRequest::end() {
    if (finished_) {
        return;
    }
    finished_ = true;
    --openRequests;
    if (showsOverlay_) {
        ActivityOverlay::hide();
    }
    emit finished();
    deleteLater();
}
