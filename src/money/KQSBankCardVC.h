#pragma once

#include "app/KQSBaesVC.h"
#include "money/KQPaypalModel.h"

#include <QJsonObject>
#include <memory>
#include <optional>

class KQRequest;
class QLabel;
class QPushButton;
class TableCell;

// "收款账户": the PayPal account the shop is paid into. Binding happens on the payment
// provider's authorisation page, opened in the in-app web page screen; the screen learns the
// outcome by reading the binding again whenever it comes into view.
class KQSBankCardVC : public KQSBaesVC {
    Q_OBJECT
public:
    static constexpr int kRowTop = 76;
    static constexpr int kRowHeight = 48;
    static constexpr int kButtonHeight = 50;
    static inline const QString kUnbound = QStringLiteral("未绑定");
    // Told when the service hands out an address the web page screen must not open.
    static inline const QString kBadAddressMessage = QStringLiteral("授权地址无效，请稍后再试");

    explicit KQSBankCardVC(QWidget* parent = nullptr);

    TableCell* paypalRow = nullptr;
    // The account, or "未绑定"; cut short in the middle when it does not fit.
    QLabel* titleLabel = nullptr;
    // What titleLabel stands for, whole.
    QString titleText() const { return title_; }
    QPushButton* bottomBtn = nullptr;
    // Absent until the first reading of the binding, and when the shop has none.
    const std::optional<KQPaypalModel>& paypalModel() const { return paypalModel_; }
    bool isBound() const { return paypalModel_ && !paypalModel_->account.isEmpty(); }

    void getData();
    // The touch on the PayPal row: asks to unbind first when bound, else opens the provider's page.
    void pushBindingAccount();
    // The unbind button: asks for confirmation, then unbinds.
    void giveBind();

    // Whether address is one the web page screen may open: an http(s) address with a host.
    static bool isAuthorisationUrl(const QString& address);

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;
    void layoutContent() override;

private:
    void createUI();
    void bindingLoaded(const QJsonObject& reply);
    void showBinding();
    void showTitle();
    void openAuthorisationPage(const QJsonObject& reply);
    void deleteBinding();
    void unbound();
    // A refusal may mean the binding changed elsewhere: read it again unless request succeeded.
    void rereadUnlessSucceeded(KQRequest* request, const std::shared_ptr<bool>& succeeded);

    QLabel* iconView_ = nullptr;
    QLabel* nameLabel_ = nullptr;
    QLabel* arrowView_ = nullptr;
    QString title_;
    std::optional<KQPaypalModel> paypalModel_;
    // Only the latest reading may show: an earlier one may predate an unbinding.
    quint64 loadSerial_ = 0;
};
