// A layout file's bytes -> the panel built from it, placed at several widths and drawn.
#include "ui/PanelLayout.h"

#include <QApplication>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    PanelLayout panel(QStringLiteral("fuzzed"), LayoutFile::parse(bytes));
    for (const int width : {0, 375, 1024}) {
        panel.resize(width, 200);
    }
    panel.resize(375, 200);
    panel.grab();
    return 0;
}
