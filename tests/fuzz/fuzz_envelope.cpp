// A reply body -> the envelope check, as every request of the app runs it.
#include "service/Envelope.h"

#include <cstdlib>

// Status 200 and a JSON content type are fixed, so only the body varies. A parsed object must be
// judged a success exactly when its "status" is "success"; anything else must be a BadReply error.
// std::abort reports a breach to the fuzzer.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const QStringList acceptedTypes{"application/json", "text/json"};
    const QByteArray body =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto outcome =
        Envelope::read(200, QStringLiteral("application/json"), acceptedTypes, body);
    if (const auto* envelope = std::get_if<QJsonObject>(&outcome)) {
        const bool success = Envelope::isSuccess(*envelope);
        if (success != (envelope->value(QStringLiteral("status")).toString() == u"success")) {
            std::abort();
        }
        // The message is built only to exercise it on any envelope; its value is discarded.
        Envelope::failureMessage(*envelope);
    } else if (std::get<ServiceError>(outcome).kind != ServiceError::Kind::BadReply) {
        std::abort();
    }
    return 0;
}
