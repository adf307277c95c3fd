/*
 * Shows the shop's PayPal payout binding as one row and lets the user bind or unbind it. Each time
 * the screen appears, getData reads the binding list, and only the reply to the latest reading
 * reaches bindingLoaded. bindingLoaded keeps the first binding and calls showBinding, the one
 * place that sets the row text, its accessible name and whether the unbind button shows. A touch
 * on the row asks the service for an authorisation address and opens it only if it is an http(s)
 * address with a host; the unbind button confirms, then deletes the binding. When either request
 * finishes without its reply callback having run, the binding is read again.
 */
#include "money/KQSBankCardVC.h"

#include "app/WebPage.h"
#include "platform/Assets.h"
#include "platform/TableCell.h"
#include "platform/Toast.h"
#include "service/KQHttpClientList.h"
#include "ui/KQAlert.h"
#include "ui/PlainLabel.h"
#include "ui/Style.h"
#include "ui/Widgets.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QUrl>

namespace {
// Row layout in pixels: icon inset from the left, gap after the icon, fixed name column width,
// arrow inset from the right, and the gap kept between the account text and the arrow.
constexpr int kIconLeft = 11;
constexpr int kNameGap = 20;
constexpr int kNameWidth = 120;
constexpr int kArrowRight = 11;
constexpr int kTitleGap = 10;
} // namespace

KQSBankCardVC::KQSBankCardVC(QWidget* parent) : KQSBaesVC(parent) {
    setObjectName(QStringLiteral("KQSBankCardVC"));
}

void KQSBankCardVC::viewDidLoad() {
    KQSBaesVC::viewDidLoad();
    createUI();
}

void KQSBankCardVC::createUI() {
    paypalRow = new TableCell(QString(), this);
    paypalRow->setObjectName(QStringLiteral("paypalRow"));
    paypalRow->setSelectionStyle(TableCell::SelectionStyle::None);
    iconView_ = new QLabel(paypalRow);
    iconView_->setObjectName(QStringLiteral("iconView"));
    iconView_->setPixmap(Assets::image(QStringLiteral("money_iconfont-paypal")));
    nameLabel_ = makePlainLabel(paypalRow, QStringLiteral("nameLabel"), 15, Style::darkText());
    nameLabel_->setText(QStringLiteral("Paypal快速结账"));
    titleLabel = makePlainLabel(paypalRow, QStringLiteral("titleLabel"), 15, Style::greyText(),
                                Qt::AlignRight | Qt::AlignVCenter);
    arrowView_ = new QLabel(paypalRow);
    arrowView_->setObjectName(QStringLiteral("arrowView"));
    arrowView_->setPixmap(Assets::image(QStringLiteral("Setting_iconfont-tiaozhuan")));
    // Every child ignores the mouse, so a press anywhere on the row reaches paypalRow's clicked
    // signal.
    for (QWidget* child : {iconView_, nameLabel_, titleLabel, arrowView_}) {
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    connect(paypalRow, &QAbstractButton::clicked, this, &KQSBankCardVC::pushBindingAccount);

    bottomBtn =
        Widgets::bottomButton(this, QStringLiteral("bottomBtn"), QStringLiteral("解除绑定"));
    connect(bottomBtn, &QPushButton::clicked, this, &KQSBankCardVC::giveBind);
    // Runs before any reading, while paypalModel_ is empty, so the row starts as unbound and the
    // unbind button starts hidden.
    showBinding();
}

void KQSBankCardVC::layoutContent() {
    const int w = width();
    paypalRow->setGeometry(0, kRowTop, w, kRowHeight);
    const QSize icon = iconView_->pixmap().deviceIndependentSize().toSize();
    iconView_->setGeometry(kIconLeft, (kRowHeight - icon.height()) / 2, icon.width(),
                           icon.height());
    const int nameLeft = kIconLeft + icon.width() + kNameGap;
    nameLabel_->setGeometry(nameLeft, 0, kNameWidth, kRowHeight);
    const QSize arrow = arrowView_->pixmap().deviceIndependentSize().toSize();
    const int arrowLeft = w - kArrowRight - arrow.width();
    arrowView_->setGeometry(arrowLeft, (kRowHeight - arrow.height()) / 2, arrow.width(),
                            arrow.height());
    // The title takes the space from the end of the name column to the arrow, less kTitleGap; for
    // example, width 375, icon 24 and arrow 16 give nameLeft 11+24+20 = 55, titleLeft 175,
    // arrowLeft 375-11-16 = 348, and a title width of 348-10-175 = 163.
    const int titleLeft = nameLeft + kNameWidth;
    titleLabel->setGeometry(titleLeft, 0, std::max(0, arrowLeft - kTitleGap - titleLeft),
                            kRowHeight);
    // Elision depends on the label width just set, so the text is cut again on every layout.
    showTitle();
    bottomBtn->setGeometry(0, height() - kButtonHeight, w, kButtonHeight);
}

void KQSBankCardVC::viewWillAppear() {
    setUpNaviBar(QStringLiteral("收款账户"));
    getData();
}

void KQSBankCardVC::getData() {
    // The serial identifies this reading; any later getData or unbound raises loadSerial_, and
    // this reply is then dropped.
    const quint64 serial = ++loadSerial_;
    KQHttpClientList::request_paypalAccountWith(onReply([this, serial](const QJsonObject& reply) {
        if (serial == loadSerial_) {
            bindingLoaded(reply);
        }
    }))->guardedBy(this);
}

void KQSBankCardVC::bindingLoaded(const QJsonObject& reply) {
    const QList<KQPaypalModel> bindings =
        RecordMapper::listFromJson<KQPaypalModel>(reply.value(QStringLiteral("data")));
    // Only the first binding counts; an empty or missing data list clears the model, which shows
    // as unbound.
    paypalModel_ = bindings.isEmpty() ? std::nullopt : std::optional(bindings.first());
    showBinding();
}

void KQSBankCardVC::showBinding() {
    title_ = isBound() ? paypalModel_->account : kUnbound;
    paypalRow->setAccessibleName(nameLabel_->text() + u' ' + title_);
    showTitle();
    bottomBtn->setVisible(isBound());
}

void KQSBankCardVC::showTitle() {
    // A long account keeps its start and its domain.
    titleLabel->setText(
        titleLabel->fontMetrics().elidedText(title_, Qt::ElideMiddle, titleLabel->width()));
}

void KQSBankCardVC::pushBindingAccount() {
    if (isBound()) {
        KQAlert::alertPaypalWithBlind(true, {})->present();
        return;
    }
    // The flag is shared by the reply callback and the finished handler, so the handler can tell
    // whether a reply arrived; a shared_ptr keeps it alive for both lambdas after this call
    // returns.
    auto succeeded = std::make_shared<bool>(false);
    KQRequest* request = KQHttpClientList::request_blindPaypalAccountWith(
        onReply([this, succeeded](const QJsonObject& reply) {
            *succeeded = true;
            openAuthorisationPage(reply);
        }));
    request->guardedBy(this);
    rereadUnlessSucceeded(request, succeeded);
}

bool KQSBankCardVC::isAuthorisationUrl(const QString& address) {
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

void KQSBankCardVC::openAuthorisationPage(const QJsonObject& reply) {
    const QString address = reply.value(QStringLiteral("data")).toString();
    if (!isAuthorisationUrl(address)) {
        Toast::showError(kBadAddressMessage);
        return;
    }
    push(WebPage::create(address, QStringLiteral("Paypal快速绑定")));
}

void KQSBankCardVC::giveBind() {
    // The confirmation may run after this screen is deleted, so the callback holds a QPointer and
    // does nothing once it is null.
    QPointer<KQSBankCardVC> self(this);
    KQAlert::alertPaypalWithBlind(false, [self] {
        if (self) {
            self->deleteBinding();
        }
    })->present();
}

void KQSBankCardVC::deleteBinding() {
    // KQProject::project() is the shared parameter store the request is built from, so channel_id
    // must be set before the call below.
    KQProject& bag = KQProject::project();
    bag.channel_id = QStringLiteral("Paypal");
    auto succeeded = std::make_shared<bool>(false);
    KQRequest* request = KQHttpClientList::request_deleteBlindPaypalAccountWith(
        bag, onReply([this, succeeded](const QJsonObject&) {
            *succeeded = true;
            unbound();
        }));
    request->guardedBy(this);
    rereadUnlessSucceeded(request, succeeded);
}

void KQSBankCardVC::unbound() {
    // A reading sent before the unbinding took effect may still name the account.
    ++loadSerial_;
    Toast::showSuccess(QStringLiteral("解绑成功"));
    // The account is cleared rather than the model dropped, so isBound turns false while the rest
    // of the binding stays.
    if (paypalModel_) {
        paypalModel_->account.clear();
    }
    showBinding();
}

void KQSBankCardVC::rereadUnlessSucceeded(KQRequest* request,
                                          const std::shared_ptr<bool>& succeeded) {
    // When the request finishes and no reply callback set the flag, the binding is read again so
    // the row matches the service.
    connect(request, &KQRequest::finished, this, [this, succeeded] {
        if (!*succeeded) {
            getData();
        }
    });
}
