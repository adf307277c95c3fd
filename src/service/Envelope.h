#pragma once

#include "service/ServiceError.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <variant>

// Every reply of the service is one JSON object, the envelope: "status" says whether the call
// succeeded, "message" says why not, "data" carries the answer.
namespace Envelope {
// The envelope in the body of a 2xx reply of the given content type, or why it is not one.
std::variant<QJsonObject, ServiceError> read(int httpStatus, const QString& mimeType,
                                             const QStringList& acceptedTypes,
                                             const QByteArray& body);
// Only "success", exactly, is a success.
bool isSuccess(const QJsonObject& envelope);
// The message of a failure envelope as text, whatever JSON type it came as.
QString failureMessage(const QJsonObject& envelope);
} // namespace Envelope
