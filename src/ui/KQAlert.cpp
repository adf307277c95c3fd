/*
 * Builders for the app's alerts and action sheets. alertControllerWithOKaction assembles an Alert
 * from optional actions, and the PayPal prompt is built on it. StoreLogoImageWithController pairs
 * an image picker with a sheet for choosing its source and manages when the picker is deleted. The
 * Helper checks decide whether a source may be used, presenting their own alerts.
 */
#include "ui/KQAlert.h"

#include "platform/ImagePicker.h"
#include "platform/Toast.h"

#include <QDesktopServices>
#include <QUrl>

Alert* KQAlert::alertControllerWithOKaction(const std::optional<KQAlertAction>& ok,
                                            const std::optional<KQAlertAction>& cancel,
                                            const QString& title, const QString& message) {
    auto* alert = new Alert(title, message);
    // Actions are added in order, confirm before cancel. An absent action is skipped, so with both
    // absent the alert has no buttons.
    for (const auto& action : {ok, cancel}) {
        if (action) {
            alert->addAction(action->title, action->style, action->handler);
        }
    }
    return alert;
}

Alert* KQAlert::StoreLogoImageWithController(QWidget* screen,
                                             std::function<void(const QImage&)> picked) {
    auto* picker = new ImagePicker(screen);
    picker->setAllowsEditing(true);
    QObject::connect(picker, &ImagePicker::picked, picker, [picked](const QImage& image) {
        // A null picked callback just drops the image.
        if (picked) {
            picked(image);
        }
    });
    QObject::connect(picker, &ImagePicker::failed, picker,
                     [] { Toast::showError(QStringLiteral("图片无法读取")); });
    // The picker serves one choice.
    QObject::connect(picker, &ImagePicker::picked, picker, &QObject::deleteLater);
    // Besides these outcomes, the sheet's cancel choice and a refused camera also delete the
    // picker unused.
    QObject::connect(picker, &ImagePicker::cancelled, picker, &QObject::deleteLater);
    QObject::connect(picker, &ImagePicker::failed, picker, &QObject::deleteLater);

    auto* sheet = new ActionSheet(QStringLiteral("修改店铺LOGO"));
    sheet->addAction(QStringLiteral("拍照"), Alert::Style::Default, [picker] {
        // On a device without a camera, the check shows its own alert and the picker is deleted
        // without being presented.
        if (Helper::checkCameraAuthorizationStatus()) {
            picker->setSourceType(ImagePicker::Source::Camera);
            picker->present();
        } else {
            picker->deleteLater();
        }
    });
    sheet->addAction(QStringLiteral("从相册中选择"), Alert::Style::Default, [picker] {
        if (Helper::checkPhotoLibraryAuthorizationStatus()) {
            picker->setSourceType(ImagePicker::Source::PhotoLibrary);
            picker->present();
        } else {
            picker->deleteLater();
        }
    });
    sheet->addAction(QStringLiteral("取消"), Alert::Style::Cancel,
                     [picker] { picker->deleteLater(); });
    sheet->present();
    return sheet;
}

Alert* KQAlert::alertPaypalWithBlind(bool bound, std::function<void()> sure) {
    const KQAlertAction confirm{QStringLiteral("确定"), Alert::Style::Default, std::move(sure)};
    // With an account bound, only "确定" is offered, with a message to unbind first. Otherwise a
    // "取消" action with no handler is added next to it.
    if (bound) {
        return alertControllerWithOKaction(confirm, std::nullopt, QStringLiteral("提示"),
                                           QStringLiteral("请先解绑再更换账号"));
    }
    return alertControllerWithOKaction(
        confirm, KQAlertAction{QStringLiteral("取消"), Alert::Style::Cancel, {}},
        QStringLiteral("提示"), QStringLiteral("请确定是否要解除绑定"));
}

bool Helper::checkPhotoLibraryAuthorizationStatus() {
    // Always true, so the photo library source is never refused here.
    return true;
}

bool Helper::checkCameraAuthorizationStatus() {
    // Returns false after presenting a "该设备不支持拍照" alert with a single cancel button.
    if (!ImagePicker::cameraAvailable()) {
        auto* alert = new Alert(QStringLiteral("提示"), QStringLiteral("该设备不支持拍照"));
        alert->addAction(QStringLiteral("知道了"), Alert::Style::Cancel);
        alert->present();
        return false;
    }
    return true;
}

Alert* Helper::showSettingAlertStr(const QString& message) {
    auto* alert = new Alert(QStringLiteral("提示"), message);
    alert->addAction(QStringLiteral("取消"), Alert::Style::Cancel);
    // "设置" opens the "settings:" URL through QDesktopServices; "取消" only closes the alert.
    alert->addAction(QStringLiteral("设置"), Alert::Style::Default,
                     [] { QDesktopServices::openUrl(QUrl(QStringLiteral("settings:"))); });
    alert->present();
    return alert;
}
