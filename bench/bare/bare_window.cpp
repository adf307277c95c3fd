// The yardstick of bench_startup: a bare Qt Widgets window of the phone's size with a dozen
// Chinese labels, shown, its first painted frame saved as PNG (the image it was painted into, as
// `shopowner --screenshot` saves it), then the program ends. It links Qt Widgets and nothing of
// ours.
// Usage: bare_window <png>
#include <QApplication>
#include <QBackingStore>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>

namespace {

// Saves the first frame it paints, once the event loop runs, and ends the program.
class Window : public QWidget {
public:
    explicit Window(QString file) : file_(std::move(file)) {}

protected:
    bool event(QEvent* event) override {
        const bool handled = QWidget::event(event);
        if (event->type() == QEvent::Paint && !saved_) {
            saved_ = true;
            QTimer::singleShot(0, this, [this] { QCoreApplication::exit(savePainted() ? 0 : 1); });
        }
        return handled;
    }

private:
    bool savePainted() {
        if (QBackingStore* store = backingStore()) {
            if (const auto* painted = dynamic_cast<const QImage*>(store->paintDevice())) {
                return painted->save(file_, "PNG");
            }
        }
        return grab().save(file_, "PNG");
    }

    QString file_;
    bool saved_ = false;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fputs("usage: bare_window <png>\n", stderr);
        return 2;
    }
    Window window(QString::fromLocal8Bit(argv[1]));
    window.resize(375, 667);
    auto* column = new QVBoxLayout(&window);
    const char* const texts[] = {"店铺",     "消息",     "个人",     "昨日收入(美元)",
                                 "待发货",   "昨日下单", "商品管理", "订单管理",
                                 "资金管理", "物流管理", "数据统计", "敬请期待"};
    for (const char* text : texts) {
        column->addWidget(new QLabel(QString::fromUtf8(text), &window));
    }
    window.show();
    return app.exec();
}
