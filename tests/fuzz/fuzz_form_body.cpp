// A request body -> the shop service's form-body parser. Whatever it accepts must come back
// unchanged when encoded again and parsed once more.
#include "formparser.h"

#include <QUrl>
#include <cstdlib>

namespace {

QByteArray encoded(const QHash<QString, QString>& fields) {
    QByteArrayList pairs;
    for (auto it = fields.constBegin(); it != fields.constEnd(); ++it) {
        pairs.append(QUrl::toPercentEncoding(it.key()) + '=' + QUrl::toPercentEncoding(it.value()));
    }
    return pairs.join('&');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray body =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QHash<QString, QString> fields;
    if (!parseUrlEncoded(body, fields)) {
        return 0;
    }
    QHash<QString, QString> again;
    if (fields.contains(QString()) || !parseUrlEncoded(encoded(fields), again) || again != fields) {
        std::abort();
    }
    return 0;
}
