// A content type line and a body -> the shop service's multipart parser.
// The input is the Content-Type header value, a line break, then the body.
#include "formparser.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const qsizetype lineEnd = input.indexOf('\n');
    if (lineEnd < 0) {
        return 0;
    }
    QHash<QString, QString> fields;
    QList<UploadedFile> files;
    if (!parseMultipart(input.left(lineEnd), input.mid(lineEnd + 1), fields, files)) {
        return 0;
    }
    if (fields.contains(QString())) {
        std::abort();
    }
    for (const UploadedFile& file : files) {
        if (file.fieldName.isEmpty()) {
            std::abort();
        }
    }
    return 0;
}
