/*
 * Parses a reply body into the service's envelope object and reads its status and message fields.
 * read checks content type, then JSON syntax, then that the top level is an object, and the first
 * check that fails names the error.
 */
#include "service/Envelope.h"

#include "service/Record.h"

#include <QJsonDocument>
#include <QJsonParseError>

namespace Envelope {

std::variant<QJsonObject, ServiceError> read(int httpStatus, const QString& mimeType,
                                             const QStringList& acceptedTypes,
                                             const QByteArray& body) {
    // The comparison is exact and case-sensitive; httpStatus is only carried into the error.
    if (!acceptedTypes.contains(mimeType)) {
        return ServiceError{ServiceError::Kind::BadReply, httpStatus,
                            QStringLiteral("content type not accepted: %1").arg(mimeType)};
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        return ServiceError{ServiceError::Kind::BadReply, httpStatus, parseError.errorString()};
    }
    if (!document.isObject()) {
        return ServiceError{ServiceError::Kind::BadReply, httpStatus,
                            QStringLiteral("the reply is not a JSON object")};
    }
    return document.object();
}

bool isSuccess(const QJsonObject& envelope) {
    // Compared as a JSON value, so "Success" or a boolean true is a failure.
    return envelope.value(QStringLiteral("status")) == QJsonValue(QStringLiteral("success"));
}

QString failureMessage(const QJsonObject& envelope) {
    // Starts empty; the result is whatever RecordValue::read leaves in it.
    QString message;
    RecordValue::read(envelope.value(QStringLiteral("message")), message);
    return message;
}

} // namespace Envelope
