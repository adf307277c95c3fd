#pragma once

#include "addresses/AddressScreens.h"
#include "app/KQSBaesVC.h"
#include "settings/KQSSettingShopModel.h"

#include <QPointer>
#include <functional>

class KQAddressView;
class KQRequest;
class QPushButton;

// "收货地址": the shop's province, city and street. It edits a copy of the personal centre's
// profile and hands the saved record back only once the service took it, so that a refused
// address never lingers in the profile to be sent again with the next edit.
class KQAddressVC : public KQSBaesVC {
    Q_OBJECT
public:
    using SavedBlock = std::function<void(const KQSSettingShopModel& saved)>;
    static constexpr int kSaveHeight = 49;
    static constexpr int kDetailMinLength = 5;

    KQAddressVC(const KQSSettingShopModel& settingModel, SavedBlock saved,
                QWidget* parent = nullptr);

    const KQSSettingShopModel& settingModel() const { return settingModel_; }
    KQAddressView* addressView = nullptr;
    QPushButton* saveBtn = nullptr;
    // The region picker this screen has open, if any.
    RegionPicker* picker() const { return picker_; }

    // Opens a new region picker, closing the one open before.
    void chooseProince();
    void regionChosen(const QString& result);
    void save();
    // What "保存" sends: the profile with the form's region and street.
    KQSSettingShopModel editedModel() const;

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;
    void viewWillDisappear() override;
    void layoutContent() override;

private:
    void detailChanged();
    void detailEditingEnded();
    void removePicker();
    void saved(const KQSSettingShopModel& record);

    KQSSettingShopModel settingModel_;
    SavedBlock savedBlock_;
    // The region as the screen opened with it: unless the picker changed it, the record's own
    // identifiers are sent.
    QString openedProvince_;
    QString openedCity_;
    QPointer<RegionPicker> picker_;
    QPointer<KQRequest> saving_;
};
