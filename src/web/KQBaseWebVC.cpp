/*
 * A screen that shows one web address. It uses a lazily built QWebEngineView whose page comes from
 * createScriptPage, plus a thin progress bar under the navigation bar. setUrlStr escapes the
 * address and loads it. The page's loadingChanged events raise or lower a count of loads in
 * progress, and setLoadCount turns that count into the bar's visibility and its target.
 * goBackClick steps back through the page history before popping the screen, and after the first
 * step back the close slot appears. closeScreen, run from the destructor, deletes the view and
 * turns off the profile's HTTP cache.
 */
#include "web/KQBaseWebVC.h"

#include "app/RCNavigationbar.h"
#include "app/WholeMatch.h"
#include "platform/NavigationStack.h"
#include "platform/PopoverMenu.h"

#include <QPainter>
#include <QPushButton>
#include <QVariantAnimation>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <QtDebug>
#include <algorithm>

namespace {
// Matched against the whole escaped address: an http or https scheme, a host, an optional port and
// optional path segments.
const QString kLinkPattern = QStringLiteral(
    R"(\bhttps?://[a-zA-Z0-9\-.]+(?::(\d+))?(?:(?:/[a-zA-Z0-9\-._?,'+\&%$=~*!():@\\]*)+)?)");
// URL punctuation stays as it is; spaces, quotes, brackets and non-ASCII text are escaped.
const QByteArray kUrlPunctuation = "!#$%&'()*+,/:;=?@[]~";
const QColor kOrange(255, 128, 26);
// Length of each progress animation in milliseconds.
constexpr int kAnimationMs = 300;
} // namespace

KQWebProgressView::KQWebProgressView(QWidget* parent)
    : QWidget(parent), animation_(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("progressView"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    animation_->setDuration(kAnimationMs);
    // Each animation step becomes the shown value and repaints the bar.
    connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        progress_ = value.toDouble();
        update();
    });
}

void KQWebProgressView::setProgress(double progress, bool animated) {
    // Stopping first lets a new animation start from wherever the running one had reached, because
    // progress_ holds the last animated value.
    animation_->stop();
    // The target is set at once, even when animating, so setLoadCount computes its next step from
    // where the bar is heading.
    target_ = progress;
    if (animated) {
        animation_->setStartValue(progress_);
        animation_->setEndValue(progress);
        animation_->start();
    } else {
        progress_ = progress;
        update();
    }
}

void KQWebProgressView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // For example, a progress of 0.5 on a width of 375 fills 187.5 points in orange over the white
    // track.
    painter.fillRect(QRectF(0, 0, width() * progress_, height()), kOrange);
}

KQBaseWebVC::KQBaseWebVC(QWidget* parent) : KQJSInteractionVC(parent) {}

KQBaseWebVC::KQBaseWebVC(const QString& urlStr, QWidget* parent) : KQJSInteractionVC(parent) {
    setUrlStr(urlStr);
}

KQBaseWebVC* KQBaseWebVC::webVCWithURLStr(const QString& urlStr) {
    return new KQBaseWebVC(urlStr);
}

KQBaseWebVC::~KQBaseWebVC() {
    closeScreen();
}

QUrl KQBaseWebVC::normalisedUrl(const QString& address) {
    const QString escaped = QString::fromLatin1(QUrl::toPercentEncoding(address, kUrlPunctuation));
    const QString link =
        matchesWhole(kLinkPattern, escaped) ? escaped : QStringLiteral("http://") + escaped;
    // fromEncoded, because the text is already escaped and must not be escaped a second time.
    return QUrl::fromEncoded(link.toLatin1());
}

void KQBaseWebVC::setUrlStr(const QString& urlStr) {
    urlStr_ = urlStr;
    // webView() builds the view on first use, so this also works before viewDidLoad.
    webView()->load(normalisedUrl(urlStr));
}

QWebEngineView* KQBaseWebVC::webView() {
    if (!webView_) {
        webView_ = new QWebEngineView(this);
        webView_->setObjectName(QStringLiteral("webView"));
        KQWebPage* page = createScriptPage(webView_);
        page->setBackgroundColor(Qt::white);
        webView_->setPage(page);
        connect(page, &QWebEnginePage::loadingChanged, this, &KQBaseWebVC::loadingChanged);
        // The progress view is built together with the web view, which layoutContent relies on.
        progressView();
    }
    return webView_;
}

KQWebProgressView* KQBaseWebVC::progressView() {
    if (!progressView_) {
        progressView_ = new KQWebProgressView(this);
        progressView_->hide();
    }
    return progressView_;
}

void KQBaseWebVC::viewDidLoad() {
    KQJSInteractionVC::viewDidLoad();
    webView();
}

void KQBaseWebVC::viewWillAppear() {
    RCNavigationbar* bar = setUpNaviBar(titleName_);
    RCNavigationbar::setImageAction(bar->left0, QStringLiteral("iconfont-back"),
                                    QStringLiteral("返回"), [this] { goBackClick(); });
    RCNavigationbar::setImageAction(bar->left1, QStringLiteral("icon_error"),
                                    QStringLiteral("关闭"), [this] { goForwardClick(); });
    // The close slot is visible only once the back slot has stepped back within the page history.
    bar->left1->setVisible(steppedBack_);
    RCNavigationbar::setImageAction(bar->right0, QStringLiteral("GoodsManager_gengduo"),
                                    QStringLiteral("更多"), [this] { showMore(); });
    if (progressView_) {
        // Raised so the bar stays above the web view created after it.
        progressView_->raise();
    }
}

void KQBaseWebVC::back() {
    goBackClick();
}

void KQBaseWebVC::goBackClick() {
    if (webView_ && webView_->history()->canGoBack()) {
        webView_->back();
        steppedBack_ = true;
        if (naviBar()) {
            naviBar()->left1->setVisible(true);
        }
        return;
    }
    KQJSInteractionVC::back();
}

void KQBaseWebVC::goForwardClick() {
    // Close pops the screen at once, whatever history the page has.
    KQJSInteractionVC::back();
}

void KQBaseWebVC::showMore() {
    // The reload menu hangs from the more slot, or from the screen itself when there is no bar.
    QWidget* anchor = naviBar() ? static_cast<QWidget*>(naviBar()->right0) : this;
    PopoverMenu::showFrom(anchor, {QStringLiteral("刷新")}, [this](int, const QString&) {
        if (webView_) {
            webView_->reload();
        }
    });
}

void KQBaseWebVC::loadingChanged(const QWebEngineLoadingInfo& info) {
    switch (info.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
        setLoadCount(loadCount_ + 1);
        break;
    case QWebEngineLoadingInfo::LoadFailedStatus:
        // Failures and completions lower the count but never below zero.
        setLoadCount(loadCount_ > 0 ? loadCount_ - 1 : 0);
        qWarning().noquote()
            << QStringLiteral("加载失败!!!!%1 (%2)").arg(info.errorString(), info.url().toString());
        break;
    case QWebEngineLoadingInfo::LoadSucceededStatus:
    case QWebEngineLoadingInfo::LoadStoppedStatus:
        setLoadCount(loadCount_ > 0 ? loadCount_ - 1 : 0);
        break;
    }
}

void KQBaseWebVC::setLoadCount(quint64 count) {
    loadCount_ = count;
    KQWebProgressView* bar = progressView();
    if (count > 0) {
        bar->show();
        bar->raise();
        const double p = bar->targetProgress();
        // Each step covers a share of the remaining gap, capped at 0.95. From target 0 with count
        // 1: 0 + 1/2 = 0.5. A second start with count 2 gives 0.5 + 0.5/3 ≈ 0.667. A drop from 2
        // to 1 still advances the bar.
        const double next = std::min(p + (1 - p) / double(count + 1), 0.95);
        bar->setProgress(next, true);
    } else {
        bar->hide();
        // The reset is not animated, so the next load starts from an empty bar.
        bar->setProgress(0, false);
    }
}

void KQBaseWebVC::closeScreen() {
    if (!webView_) {
        return;
    }
    // No blank page is loaded first, and a page that never loaded is not touched: either would
    // build the page's renderer while the window around it may be going away.
    disconnect(webView_->page(), nullptr, this, nullptr);
    if (loadCount_ > 0) {
        webView_->stop();
    }
    delete webView_;
    webView_ = nullptr;
    // The HTTP cache is cleared, then disabled with a zero size.
    QWebEngineProfile* profile = webProfile();
    profile->clearHttpCache();
    profile->setHttpCacheType(QWebEngineProfile::NoCache);
    profile->setHttpCacheMaximumSize(0);
    qInfo().noquote() << QStringLiteral("释放了WebView");
}

// viewDidLoad has built both views by now.
void KQBaseWebVC::layoutContent() {
    // Fills the screen below the navigation bar; the height is clamped at zero on a short screen.
    webView_->setGeometry(0, kNaviBarHeight, width(), std::max(0, height() - kNaviBarHeight));
    // A one-point strip along the top edge of the web view.
    progressView_->setGeometry(0, kNaviBarHeight, width(), 1);
}
