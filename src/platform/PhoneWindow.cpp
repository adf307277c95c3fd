/*
 * Implements the single phone-sized window: a registry of live windows, a replaceable root, and
 * overlays stacked by a layer number stored as a widget property. setRoot and addOverlay both end
 * in restack, which raises overlays layer by layer so they always lie above the root. First-frame
 * detection watches the native window's first expose and emits firstFramePainted through the event
 * queue; afterFirstFrame builds on that signal.
 */
#include "platform/PhoneWindow.h"

#include "platform/Keyboard.h"
#include "platform/Lifecycle.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QImageWriter>
#include <QList>
#include <QTimer>
#include <QWindow>

namespace {
const char* const layerProperty = "phoneLayer";

// Windows in creation order; current() is the last, and the destructor removes a window so
// current() falls back to an older one.
QList<PhoneWindow*>& windows() {
    static QList<PhoneWindow*> list;
    return list;
}

bool coversWindow(const QWidget* w) {
    // A widget without the property reads as 0, which is no layer, so the root and plain children
    // never cover the window and are never raised by restack.
    const int layer = w->property(layerProperty).toInt();
    return layer == int(PhoneWindow::Layer::Modal) || layer == int(PhoneWindow::Layer::Activity);
}
} // namespace

PhoneWindow::PhoneWindow(QSize size, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("phoneWindow"));
    setWindowTitle(QCoreApplication::applicationName());
    setFixedSize(size);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    windows().append(this);
    // Makes the keyboard exist and follow focus before any field in this window can take it.
    Keyboard::instance();
}

PhoneWindow::~PhoneWindow() {
    windows().removeAll(this);
}

PhoneWindow* PhoneWindow::current() {
    return windows().isEmpty() ? nullptr : windows().last();
}

void PhoneWindow::afterFirstFrame(QObject* context, std::function<void()> fn) {
    PhoneWindow* window = current();
    // When the context dies before the signal, the single-shot connection drops with it and fn
    // never runs.
    if (!window || window->painted_) {
        QTimer::singleShot(0, context, std::move(fn));
        return;
    }
    // A zero-time timer rather than the signal itself, so that what the frame's listeners
    // connected earlier queued (saving it, say) comes first.
    connect(
        window, &PhoneWindow::firstFramePainted, context,
        [context, fn = std::move(fn)] { QTimer::singleShot(0, context, fn); },
        Qt::SingleShotConnection);
}

void PhoneWindow::setRoot(QWidget* root) {
    if (root == root_) {
        return;
    }
    // The old root is told it will disappear before it is hidden, and deleted only later, so a
    // callback still running inside it survives.
    if (QWidget* old = root_) {
        Lifecycle::willDisappear(old);
        old->hide();
        old->deleteLater();
    }
    root_ = root;
    if (root_) {
        root_->setParent(this);
        root_->setGeometry(rect());
        Lifecycle::willAppear(root_);
        root_->show();
        // A newly reparented root can sit above the existing overlays, so they are raised again.
        restack();
    }
    emit rootChanged(root_);
}

void PhoneWindow::addOverlay(QWidget* w, Layer layer) {
    if (w->parentWidget() != this) {
        w->setParent(this);
    }
    w->setProperty(layerProperty, int(layer));
    if (coversWindow(w)) {
        w->setGeometry(rect());
    }
    restack();
}

namespace {
// Fills error only on failure; on success it is left as it was.
bool writePng(const QImage& image, const QString& file, QString& error) {
    QImageWriter writer(file, "png");
    if (!writer.write(image)) {
        error = QStringLiteral("cannot write %1: %2").arg(file, writer.errorString());
        return false;
    }
    return true;
}
} // namespace

bool PhoneWindow::saveScreenshot(const QString& file, QString& error) {
    return writePng(grab().toImage(), file, error);
}

bool PhoneWindow::savePaintedFrame(const QString& file, QString& error) {
    // A raster backing store is the image the window was painted into.
    if (QBackingStore* store = backingStore()) {
        // Only a raster store paints into a QImage; other stores give null here and the window is
        // rendered again instead.
        if (const auto* painted = dynamic_cast<const QImage*>(store->paintDevice());
            painted && !painted->isNull()) {
            return writePng(*painted, file, error);
        }
    }
    return saveScreenshot(file, error);
}

void PhoneWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The native window exists only once shown, so the filter is installed here; after the first
    // expose painted_ stops it being installed again.
    if (!painted_ && windowHandle()) {
        windowHandle()->installEventFilter(this);
    }
}

// The window paints its whole content while it handles its first expose; an opaque root may
// leave nothing for this widget's own paintEvent, so the expose is the reliable moment.
bool PhoneWindow::eventFilter(QObject* watched, QEvent* event) {
    QWindow* window = windowHandle();
    if (!painted_ && watched == window && event->type() == QEvent::Expose && window->isExposed()) {
        painted_ = true;
        window->removeEventFilter(this);
        // Queued, so the signal comes after the expose has been handled and the frame is out.
        QMetaObject::invokeMethod(this, &PhoneWindow::firstFramePainted, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

void PhoneWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (root_) {
        root_->setGeometry(rect());
    }
    // Panels keep their own frame; only Modal and Activity overlays follow the window size.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (coversWindow(child)) {
            child->setGeometry(rect());
        }
    }
}

void PhoneWindow::restack() {
    const auto children = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // Raised in this order, so Toast ends topmost and Panel lowest; widgets of one layer keep
    // their relative order from findChildren.
    for (Layer layer : {Layer::Panel, Layer::Modal, Layer::Activity, Layer::Toast}) {
        for (QWidget* child : children) {
            if (child->property(layerProperty).toInt() == int(layer)) {
                child->raise();
            }
        }
    }
}
