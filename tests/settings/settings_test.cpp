/*
 * Drives the personal-centre screen KQSSettingVC and the screens it pushes inside a ScreenFixture
 * window: the one-field editor, the domain screen, the shop address editor and sign-out. A
 * scripted peer answers its service calls. SettingsTest keeps one profile that "/system/get.do"
 * returns and "/system/update.do" overwrites, so a save shows up in the next load, and an entry in
 * scripted replaces the reply for a path until it is removed. Tests open the centre, click rows
 * and type into editors, then call settle() so that replies arrive. They then inspect the rows,
 * the top screen, the requests sent, toasts and stored defaults.
 */
#include "addresses/AddressScreens.h"
#include "app/KQLogoutVC.h"
#include "app/KQSNavigtionVC.h"
#include "app/RCNavigationbar.h"
#include "platform/Alert.h"
#include "platform/ImageView.h"
#include "platform/PhoneWindow.h"
#include "settings/KQAddressVC.h"
#include "settings/KQAddressView.h"
#include "settings/KQSSettingVC.h"
#include "settings/KQSSettintCell.h"
#include "settings/KQSettingRealmVC.h"
#include "settings/KQSettingViewController.h"
#include "support/ScreenFixture.h"
#include "support/Typing.h"
#include "ui/KQBaseTableView.h"
#include "ui/KQTextView.h"

#include <QApplication>
#include <QFileDialog>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// The profile the fake service starts with. Its province and city identifiers are ones the region
// list knows, so the address editor shows labels for them.
QJsonObject demoProfile() {
    return {{"shop_id", "10001"},
            {"name", "悦购跨境旗舰店"},
            {"contacts", "陈晓明"},
            {"logo", ""},
            {"province_id", "440000"},
            {"provinceName", "广东省"},
            {"city_id", "440300"},
            {"cityName", "深圳市"},
            {"county", "南山区"},
            {"detail_address", "科技园路1号"},
            {"email", "owner@shop.example"},
            {"mobile", "13800138000"},
            {"subdomain", ""}};
}

// The personal centre as the first screen of a stack in a phone window, on a scripted service
// that keeps one profile: "system/update.do" changes it unless a refusal is scripted.
class SettingsTest : public ScreenFixture {
protected:
    // Every request the screens send during the test, including the first load made by open(), is
    // routed to answer().
    void SetUp() override {
        ScreenFixture::SetUp();
        peer.setHandler([this](const PeerRequest& request) { return answer(request); });
    }

    // A scripted reply for the path wins over everything; that is how tests make a load or a save
    // fail. Otherwise a load returns the current profile after loadDelayMs, an update copies the
    // sent fields into the profile so the next load reflects the save, and any other path succeeds
    // with no data.
    PeerReply answer(const PeerRequest& request) {
        if (scripted.contains(request.path)) {
            return scripted.value(request.path);
        }
        if (request.path == "/system/get.do") {
            // The reply is built when the request arrives, so a delayed load carries the profile
            // as it was at that moment, even if an update lands before its delivery.
            PeerReply reply = success(profile);
            reply.delayMs = loadDelayMs;
            return reply;
        }
        if (request.path == "/system/update.do") {
            // The form sends the name as shop_name, while the profile stores it under name.
            profile["name"] = request.field("shop_name");
            for (const char* key :
                 {"contacts", "email", "province_id", "city_id", "county", "detail_address"}) {
                profile[key] = request.field(key);
            }
            return success(profile);
        }
        return success();
    }

    // Each call pushes a new centre and replaces the centre pointer. settle() lets the first
    // profile load finish, so the rows are filled, or show their fixed texts, when open returns.
    KQSSettingVC* open() {
        centre = ScreenFixture::open(new KQSSettingVC);
        EXPECT_TRUE(settle());
        return centre;
    }
    template <class S> S* top() const {
        // Finishes any running push or pop first, so the cast looks at the screen that ends on top
        // and not at one still animating away.
        navigation->finishTransition();
        return topAs<S>();
    }
    KQSSettintCell* row(IndexPath path) const {
        // Reads the cell through the table view, so it reflects what the centre drew last. Section
        // 0 holds the profile rows and section 1 the system settings row.
        return static_cast<KQSSettintCell*>(centre->tableView->cellForRow(path));
    }
    QString rightText(IndexPath path) const { return row(path)->rightText(); }
    // Opens the row's editor and saves text in it, as the owner does.
    void edit(int rowIndex, const QString& text) {
        // After the click, the save and settle(), finishing the transition leaves whichever screen
        // the save left on top: the centre if the editor closed, the editor if it stayed.
        QTest::mouseClick(row({0, rowIndex}), Qt::LeftButton);
        auto* editor = top<KQSettingViewController>();
        ASSERT_NE(editor, nullptr);
        editor->textField->setText(text);
        QTest::mouseClick(editor->saveBtn, Qt::LeftButton);
        ASSERT_TRUE(settle());
        navigation->finishTransition();
    }

    // The shop address editor, opened from its row of the loaded centre.
    KQAddressVC* openAddress() {
        QTest::mouseClick(row({0, KQSSettingVC::AddressRow}), Qt::LeftButton);
        return top<KQAddressVC>();
    }
    // Opens the picker from the province row and confirms the given rows.
    static void pickRegion(KQAddressVC* editor, int province, int city) {
        QTest::mouseClick(editor->addressView->provinceBtn, Qt::LeftButton);
        RegionPicker* picker = editor->picker();
        ASSERT_NE(picker, nullptr);
        // Rows are positions in the picker's wheels, the province wheel first and then the city
        // wheel.
        picker->wheel(0)->setCurrentRow(province);
        picker->wheel(1)->setCurrentRow(city);
        QTest::mouseClick(picker->confirmButton(), Qt::LeftButton);
        // Flushes pending deferred deletions before the caller looks at the editor again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Copied fresh from demoProfile for each test; tests change it before open() to alter what the
    // first load returns.
    QJsonObject profile = demoProfile();
    // Maps a path to a fixed reply. An entry overrides answer() for that path until it is removed
    // or the hash is cleared.
    QHash<QByteArray, PeerReply> scripted;
    // Delay applied to every profile load; a nonzero value lets a reload arrive after a save's own
    // reply.
    int loadDelayMs = 0;
    // The centre opened most recently; rows and model() are read from it.
    KQSSettingVC* centre = nullptr;
};

// With the load refused, the rows keep their fixed texts, the back button is hidden because the
// centre is the first screen, and model() stays empty, which later tests treat as "not loaded".
TEST_F(SettingsTest, RowsShowTheirFixedTextsUntilTheProfileLoads) {
    scripted.insert("/system/get.do", refused("请先登录"));
    open();
    EXPECT_EQ(centre->naviBar()->titleView->text(), "个人中心");
    EXPECT_FALSE(centre->naviBar()->left0->isVisible()) << "the tab's first screen";
    const QStringList expected{"公司名", "未完善", "未完善", "邮箱", "未完善"};
    for (int r = 0; r < expected.size(); ++r) {
        EXPECT_EQ(rightText({0, r}), expected[r]) << r;
    }
    EXPECT_EQ(row({1, 0})->leftTitleLabel->text(), "系统设置");
    EXPECT_FALSE(centre->model().has_value());
}

// The address and subdomain rows show whether a value is set, not the value itself: a non-empty
// street or subdomain gives one text and an empty one the other. The last open shows that a
// missing detail_address key counts as empty.
TEST_F(SettingsTest, LoadedRowsShowTheProfile) {
    struct Case {
        const char* name;
        QString detail;
        QString subdomain;
        QString address;
        QString domain;
    };
    const QList<Case> cases{
        {"both set", "x", "myshop", "已完善", "已完善"},
        {"both empty", "", "", "未完善", "未完善"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        profile["detail_address"] = c.detail;
        profile["subdomain"] = c.subdomain;
        open();
        EXPECT_EQ(rightText({0, KQSSettingVC::NameRow}), "悦购跨境旗舰店");
        EXPECT_EQ(rightText({0, KQSSettingVC::ContactsRow}), "陈晓明");
        EXPECT_EQ(rightText({0, KQSSettingVC::AddressRow}), c.address);
        EXPECT_EQ(rightText({0, KQSSettingVC::EmailRow}), "owner@shop.example");
        EXPECT_EQ(rightText({0, KQSSettingVC::SubdomainRow}), c.domain);
    }
    profile.remove("detail_address");
    open();
    EXPECT_EQ(rightText({0, KQSSettingVC::AddressRow}), "未完善") << "an absent street";
}

// Service text is shown as plain text, so markup appears literally. A long email is cut to fit the
// label and ends with an ellipsis (U+2026), while the row's accessible name still carries the full
// address.
TEST_F(SettingsTest, RowsShowServiceTextPlainAndCutShortWhenLong) {
    profile["name"] = "<b>Bold</b>";
    profile["email"] = "a.very.long.mailbox.name@a-rather-long-shop-domain.example";
    open();
    QLabel* name = row({0, KQSSettingVC::NameRow})->rigtTitleLabel;
    EXPECT_EQ(name->textFormat(), Qt::PlainText);
    EXPECT_EQ(name->text(), "<b>Bold</b>");
    QLabel* email = row({0, KQSSettingVC::EmailRow})->rigtTitleLabel;
    EXPECT_TRUE(email->text().endsWith(QChar(0x2026)));
    EXPECT_LE(email->fontMetrics().horizontalAdvance(email->text()), email->width());
    EXPECT_TRUE(
        row({0, KQSSettingVC::EmailRow})->accessibleName().contains(profile["email"].toString()));
}

// With no model, touching a row starts a second load instead of opening an editor, so two loads
// are counted. Only the next touch opens the editor, filled from the loaded profile.
TEST_F(SettingsTest, ARowTouchedBeforeTheProfileLoadedLoadsItInstead) {
    scripted.insert("/system/get.do", refused("服务繁忙"));
    open();
    scripted.clear();
    QTest::mouseClick(row({0, KQSSettingVC::ContactsRow}), Qt::LeftButton);
    EXPECT_EQ(top<KQSSettingVC>(), centre) << "no editor starts from a placeholder";
    ASSERT_TRUE(settle());
    EXPECT_EQ(requestsTo("/system/get.do").size(), 2);
    EXPECT_TRUE(centre->model().has_value());
    QTest::mouseClick(row({0, KQSSettingVC::ContactsRow}), Qt::LeftButton);
    auto* editor = top<KQSettingViewController>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->textField->text(), "陈晓明");
    EXPECT_EQ(editor->naviBar()->titleView->text(), "修改联系人");
}

// An update sends every profile field, not only the edited one, so the service keeps the rest.
// Only the name is stored under the shopName default, and the later email save must not change it.
TEST_F(SettingsTest, SavingTheNameSendsTheWholeProfileAndRemembersTheName) {
    open();
    edit(KQSSettingVC::NameRow, QStringLiteral("A"));
    ASSERT_EQ(requestsTo("/system/update.do").size(), 1);
    const PeerRequest update = requestsTo("/system/update.do").first();
    EXPECT_EQ(update.field("shop_name"), "A");
    EXPECT_EQ(update.field("contacts"), "陈晓明");
    EXPECT_EQ(update.field("email"), "owner@shop.example");
    EXPECT_EQ(update.field("province_id"), "440000");
    EXPECT_EQ(update.field("city_id"), "440300");
    EXPECT_EQ(update.field("county"), "南山区");
    EXPECT_EQ(update.field("detail_address"), "科技园路1号");
    EXPECT_TRUE(Toast::visibleTexts().contains("保存成功"));
    EXPECT_EQ(rightText({0, KQSSettingVC::NameRow}), "A");
    EXPECT_EQ(Defaults::value("shopName").toString(), "A");

    edit(KQSSettingVC::EmailRow, QStringLiteral("new@shop.example"));
    EXPECT_EQ(rightText({0, KQSSettingVC::EmailRow}), "new@shop.example");
    EXPECT_EQ(Defaults::value("shopName").toString(), "A") << "only the name goes there";
}

// The reload as the editor closes would hide a refused value kept in the record; here the
// service is too busy to answer it.
TEST_F(SettingsTest, ARefusedValueIsNeitherKeptNorSentAgain) {
    open();
    // The refused reload means the email shown afterwards can only come from the centre's own
    // record, not from a fresh load after the failed save.
    scripted.insert("/system/get.do", refused("服务繁忙"));
    scripted.insert("/system/update.do", refused("请输入正确的邮箱"));
    edit(KQSSettingVC::EmailRow, QStringLiteral("abc"));
    EXPECT_TRUE(Toast::visibleTexts().contains("请输入正确的邮箱"));
    EXPECT_EQ(centre->model()->email, "owner@shop.example");
    EXPECT_EQ(rightText({0, KQSSettingVC::EmailRow}), "owner@shop.example");

    // With updates allowed again, a contacts save must carry the old email, which shows the
    // refused value never entered the record.
    scripted.remove("/system/update.do");
    edit(KQSSettingVC::ContactsRow, QStringLiteral("王五"));
    const PeerRequest second = requestsTo("/system/update.do").last();
    EXPECT_EQ(second.field("contacts"), "王五");
    EXPECT_EQ(second.field("email"), "owner@shop.example");
    EXPECT_EQ(rightText({0, KQSSettingVC::ContactsRow}), "王五");
}

// The centre reloads as the editor closes; that load may be answered with the profile as it
// was before the change.
TEST_F(SettingsTest, ALoadAnsweredBeforeTheChangeDoesNotUndoIt) {
    open();
    // Loads now arrive 300 ms late, so a reload requested before the update carries the old name;
    // the model must keep the new one regardless.
    loadDelayMs = 300;
    edit(KQSSettingVC::NameRow, QStringLiteral("新店名"));
    EXPECT_EQ(centre->model()->name, "新店名");
    EXPECT_EQ(rightText({0, KQSSettingVC::NameRow}), "新店名");
    // open() makes one load, so three or more show that reloads happened around the edit.
    EXPECT_GE(requestsTo("/system/get.do").size(), 3);
}

// An empty field is refused on the spot with a toast and the editor stays; back pops it without
// any update. Text of only spaces is not trimmed and is sent as it is.
TEST_F(SettingsTest, TheEditorWantsSomeTextAndBackSendsNothing) {
    open();
    QTest::mouseClick(row({0, KQSSettingVC::NameRow}), Qt::LeftButton);
    auto* editor = top<KQSettingViewController>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->textField->placeholderText(), "未填写");
    editor->textField->clear();
    QTest::mouseClick(editor->saveBtn, Qt::LeftButton);
    EXPECT_TRUE(Toast::visibleTexts().contains("名称不能为空!"));
    EXPECT_EQ(top<KQSettingViewController>(), editor);
    QTest::mouseClick(editor->naviBar()->left0, Qt::LeftButton);
    ASSERT_TRUE(settle());
    EXPECT_EQ(top<KQSSettingVC>(), centre);
    EXPECT_TRUE(requestsTo("/system/update.do").isEmpty());

    edit(KQSSettingVC::ContactsRow, QStringLiteral("  "));
    EXPECT_EQ(requestsTo("/system/update.do").last().field("contacts"), "  ")
        << "two spaces are a text";
}

// The four rejected candidates are refused on the screen with a toast before any request. A valid
// name entered through the editor is sent once and shown, and the edit button then hides so the
// domain cannot be set a second time.
TEST_F(SettingsTest, TheDomainScreenSetsASubdomainOnce) {
    open();
    QTest::mouseClick(row({0, KQSSettingVC::SubdomainRow}), Qt::LeftButton);
    auto* realm = top<KQSettingRealmVC>();
    ASSERT_NE(realm, nullptr);
    EXPECT_EQ(realm->rightL->text(), "未设置");
    QPushButton* edit = realm->naviBar()->right0;
    ASSERT_TRUE(edit->isVisible());
    EXPECT_EQ(edit->text(), "编辑");

    for (const char* bad : {"abc", "abcdefghijk", "Myshop", "my.shop"}) {
        realm->subdomainChosen(QString::fromUtf8(bad));
        EXPECT_TRUE(Toast::visibleTexts().contains("非法域名")) << bad;
        // Lets the previous toast expire, so the next check cannot pass on a stale one.
        Clock::advance(2 * Toast::durationMs);
    }
    EXPECT_TRUE(requestsTo("/system/updateSubdomain.do").isEmpty());

    QTest::mouseClick(edit, Qt::LeftButton);
    auto* editor = top<KQSettingViewController>();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->textField->text().isEmpty());
    editor->textField->setText(QStringLiteral("my_shop-1"));
    QTest::mouseClick(editor->saveBtn, Qt::LeftButton);
    ASSERT_TRUE(settle());
    EXPECT_EQ(top<KQSettingRealmVC>(), realm);
    EXPECT_EQ(requestsTo("/system/updateSubdomain.do").first().field("subdomain"), "my_shop-1");
    EXPECT_TRUE(Toast::visibleTexts().contains("修改成功"));
    EXPECT_EQ(realm->rightL->text(), "my_shop-1");
    EXPECT_FALSE(realm->naviBar()->right0->isVisible());
}

// A refusal from the service leaves the domain shown as unset and keeps the edit button for
// another try.
TEST_F(SettingsTest, ARefusedSubdomainKeepsEdit) {
    scripted.insert("/system/updateSubdomain.do", refused("该域名已被占用"));
    open();
    QTest::mouseClick(row({0, KQSSettingVC::SubdomainRow}), Qt::LeftButton);
    auto* realm = top<KQSettingRealmVC>();
    ASSERT_NE(realm, nullptr);
    realm->subdomainChosen(QStringLiteral("taken"));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(Toast::visibleTexts().contains("该域名已被占用"));
    EXPECT_EQ(realm->rightL->text(), "未设置");
    EXPECT_TRUE(realm->naviBar()->right0->isVisible());
}

// A profile that already has a subdomain shows it on the domain screen and offers no edit button.
TEST_F(SettingsTest, AShopWithASubdomainGetsNoEdit) {
    profile["subdomain"] = "myshop";
    open();
    QTest::mouseClick(row({0, KQSSettingVC::SubdomainRow}), Qt::LeftButton);
    auto* realm = top<KQSettingRealmVC>();
    ASSERT_NE(realm, nullptr);
    EXPECT_EQ(realm->rightL->text(), "myshop");
    EXPECT_FALSE(realm->naviBar()->right0->isVisible());
}

// The only row of section 1 pushes the sign-out screen.
TEST_F(SettingsTest, SystemSettingsOpensSignOut) {
    open();
    QTest::mouseClick(row({1, 0}), Qt::LeftButton);
    EXPECT_NE(top<KQLogoutVC>(), nullptr);
}

// Unless the picker changed the region, the profile's own identifiers and county go back, also
// when they are not in the region list (the labels then stay empty).
TEST_F(SettingsTest, TheShopAddressEditorKeepsTheProfilesIdentifiers) {
    struct Case {
        const char* name;
        QString provinceId, cityId, county;
        QString province, city;
    };
    const QList<Case> cases{
        {"in the list", "440000", "440300", "南山区", "广东省", "深圳市"},
        {"no region", "", "", "", "", ""},
        {"not in the list", "990000", "990100", "某区", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset each round because the previous round's save wrote a new detail_address into the
        // profile.
        profile = demoProfile();
        profile["province_id"] = c.provinceId;
        profile["city_id"] = c.cityId;
        profile["county"] = c.county;
        open();
        KQAddressVC* editor = openAddress();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->naviBar()->titleView->text(), "收货地址");
        KQAddressView* form = editor->addressView;
        EXPECT_EQ(form->proL->text(), c.province);
        EXPECT_EQ(form->cityL->text(), c.city);
        EXPECT_EQ(form->detailAddressV->text(), "科技园路1号");
        EXPECT_TRUE(editor->saveBtn->isEnabled());
        form->detailAddressV->setText(QStringLiteral("科技园路2号"));
        QTest::mouseClick(editor->saveBtn, Qt::LeftButton);
        ASSERT_TRUE(settle());
        const PeerRequest sent = requestsTo("/system/update.do").last();
        // The picker was not used, so the identifiers and county go back exactly as loaded, even
        // when the region list does not know them.
        EXPECT_EQ(sent.field("province_id"), c.provinceId);
        EXPECT_EQ(sent.field("city_id"), c.cityId);
        EXPECT_EQ(sent.field("county"), c.county);
        EXPECT_EQ(sent.field("detail_address"), "科技园路2号");
        EXPECT_EQ(sent.field("shop_name"), "悦购跨境旗舰店");
        EXPECT_EQ(sent.field("email"), "owner@shop.example");
        EXPECT_TRUE(Toast::visibleTexts().contains("修改成功"));
        EXPECT_EQ(top<KQSSettingVC>(), centre);
        EXPECT_EQ(centre->model()->detail_address, "科技园路2号");
    }
}

// Picking a region replaces the identifiers with the list's own and sends an empty county, because
// the old county belonged to the old city. Once a street is set, the row reads as complete.
TEST_F(SettingsTest, ANewCityIsLookedUpAndLeavesTheOldCountyBehind) {
    profile["detail_address"] = "";
    open();
    EXPECT_EQ(rightText({0, KQSSettingVC::AddressRow}), "未完善");
    KQAddressVC* editor = openAddress();
    ASSERT_NE(editor, nullptr);
    pickRegion(editor, 1, 0); // 天津市, 天津市
    EXPECT_EQ(editor->addressView->proL->text(), "天津市");
    EXPECT_EQ(editor->addressView->cityL->text(), "天津市");
    editor->addressView->detailAddressV->setText(QStringLiteral("和平路100号"));
    QTest::mouseClick(editor->saveBtn, Qt::LeftButton);
    ASSERT_TRUE(settle());
    const PeerRequest sent = requestsTo("/system/update.do").last();
    EXPECT_EQ(sent.field("province_id"), "120000");
    EXPECT_EQ(sent.field("city_id"), "120100");
    EXPECT_EQ(sent.field("county"), "");
    EXPECT_EQ(top<KQSSettingVC>(), centre);
    EXPECT_EQ(centre->model()->city_id, "120100");
    EXPECT_EQ(centre->model()->county, "");
    EXPECT_EQ(rightText({0, KQSSettingVC::AddressRow}), "已完善");
}

// A refused address stays on the editor with the owner's input and never reaches the profile,
// so the next edit of another field sends the address the service holds.
TEST_F(SettingsTest, ARefusedShopAddressIsNotSentAgainWithTheNextEdit) {
    open();
    scripted.insert("/system/update.do", refused("请选择正确的省份和城市"));
    KQAddressVC* editor = openAddress();
    ASSERT_NE(editor, nullptr);
    pickRegion(editor, 1, 0);
    editor->addressView->detailAddressV->setText(QStringLiteral("和平路100号"));
    QTest::mouseClick(editor->saveBtn, Qt::LeftButton);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(Toast::visibleTexts().contains("请选择正确的省份和城市"));
    EXPECT_EQ(top<KQAddressVC>(), editor);
    EXPECT_EQ(editor->addressView->detailAddressV->text(), "和平路100号");
    // After the refusal the centre's model still holds the old province.
    EXPECT_EQ(centre->model()->province_id, "440000");

    scripted.clear();
    // Back from the editor drops the unsaved address, so the next contacts edit must send the
    // address fields the profile holds.
    QTest::mouseClick(editor->naviBar()->left0, Qt::LeftButton);
    ASSERT_TRUE(settle());
    ASSERT_EQ(top<KQSSettingVC>(), centre);
    edit(KQSSettingVC::ContactsRow, QStringLiteral("王五"));
    const PeerRequest next = requestsTo("/system/update.do").last();
    EXPECT_EQ(next.field("province_id"), "440000");
    EXPECT_EQ(next.field("city_id"), "440300");
    EXPECT_EQ(next.field("county"), "南山区");
    EXPECT_EQ(next.field("detail_address"), "科技园路1号");
}

// A street of four characters or fewer turns "保存" off when editing ends; a fifth turns it on
// while typing. One touch sends one request however slow the service.
TEST_F(SettingsTest, TheShopAddressSaveFollowsTheStreetAndSendsOnce) {
    open();
    KQAddressVC* editor = openAddress();
    ASSERT_NE(editor, nullptr);
    KQTextView* street = editor->addressView->detailAddressV;
    street->setFocus(Qt::MouseFocusReason);
    street->clear();
    typeText(street, QStringLiteral("一二三四"));
    // Typing alone never turns save off; only ending the edit with Return does.
    EXPECT_TRUE(editor->saveBtn->isEnabled()) << "only the end of editing turns it off";
    QTest::keyClick(street, Qt::Key_Return);
    EXPECT_FALSE(street->hasFocus());
    EXPECT_FALSE(editor->saveBtn->isEnabled());
    // Neither a click on the disabled button nor a direct save() call sends anything for a
    // four-character street.
    QTest::mouseClick(editor->saveBtn, Qt::LeftButton);
    editor->save();
    EXPECT_TRUE(requestsTo("/system/update.do").isEmpty());

    street->setFocus(Qt::MouseFocusReason);
    typeText(street, QStringLiteral("五"));
    EXPECT_TRUE(editor->saveBtn->isEnabled());
    // The update reply is delayed, so the second click lands while the first request is still in
    // flight; exactly one request must go out.
    PeerReply slow = success(profile);
    slow.delayMs = 300;
    scripted.insert("/system/update.do", slow);
    QTest::mouseClick(editor->saveBtn, Qt::LeftButton);
    ASSERT_TRUE(peer.waitForRequest("/system/update.do"));
    QTest::mouseClick(editor->saveBtn, Qt::LeftButton);
    ASSERT_TRUE(settle());
    ASSERT_EQ(requestsTo("/system/update.do").size(), 1);
    EXPECT_EQ(requestsTo("/system/update.do").first().field("detail_address"), "一二三四五");
}

// Only one picker exists at a time. Opening a picker moves focus away from the street. Opening one
// from another button deletes the previous one on the next deferred-delete pass. Cancel leaves the
// province label as it was. Leaving the editor deletes the open picker. None of this sends an
// update.
TEST_F(SettingsTest, TheShopAddressEditorHoldsOnePickerGoneWhenItLeaves) {
    open();
    KQAddressVC* editor = openAddress();
    ASSERT_NE(editor, nullptr);
    editor->addressView->detailAddressV->setFocus(Qt::MouseFocusReason);
    QTest::mouseClick(editor->addressView->consigneeBtn, Qt::LeftButton);
    QPointer<RegionPicker> first = editor->picker();
    ASSERT_TRUE(first);
    EXPECT_FALSE(editor->addressView->detailAddressV->hasFocus());
    QTest::mouseClick(editor->addressView->provinceBtn, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first);
    QPointer<RegionPicker> second = editor->picker();
    ASSERT_TRUE(second);
    QTest::mouseClick(second->cancelButton(), Qt::LeftButton);
    EXPECT_EQ(editor->addressView->proL->text(), "广东省");
    QTest::mouseClick(editor->addressView->provinceBtn, Qt::LeftButton);
    QPointer<RegionPicker> third = editor->picker();
    ASSERT_TRUE(third);
    QTest::mouseClick(editor->naviBar()->left0, Qt::LeftButton);
    navigation->finishTransition();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(third);
    EXPECT_TRUE(requestsTo("/system/update.do").isEmpty());
}

// A picture chosen in the album is uploaded, then shown; a refused upload keeps the old logo.
TEST_F(SettingsTest, AChosenLogoIsUploadedAndShown) {
    QTemporaryDir pictures;
    ASSERT_TRUE(pictures.isValid());
    QImage photo(80, 40, QImage::Format_RGB32);
    photo.fill(Qt::blue);
    const QString file = pictures.filePath(QStringLiteral("photo.png"));
    ASSERT_TRUE(photo.save(file));
    open();
    // Walks the logo flow. A click on the table header raises an action sheet, and its album
    // action opens a file dialog named imagePicker, which is polled for until it exists. Accepting
    // the dialog with the file starts the upload.
    const auto choose = [&] {
        QTest::mouseClick(centre->tableView->tableHeaderView(), Qt::LeftButton);
        ASSERT_FALSE(Alert::presented().isEmpty());
        Alert* sheet = Alert::presented().last();
        EXPECT_EQ(sheet->title(), "修改店铺LOGO");
        EXPECT_EQ(sheet->actionTitles(), QStringList({"拍照", "从相册中选择", "取消"}));
        sheet->trigger(QStringLiteral("从相册中选择"));
        QFileDialog* chooser = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            chooser = window->findChild<QFileDialog*>(QStringLiteral("imagePicker"));
            return chooser != nullptr;
        }));
        chooser->selectFile(file);
        // What "打开" does in the chooser.
        static_cast<QDialog*>(chooser)->accept();
        ASSERT_TRUE(settle());
    };

    // The refused upload comes first, and the shown image must be unchanged afterwards.
    scripted.insert("/system/uploadLogo.do", refused("图片格式不正确"));
    const QImage before = centre->iconView->image().toImage();
    choose();
    EXPECT_TRUE(Toast::visibleTexts().contains("图片格式不正确"));
    EXPECT_EQ(centre->iconView->image().toImage(), before);

    scripted.clear();
    choose();
    const PeerRequest upload = requestsTo("/system/uploadLogo.do").last();
    // The upload is a single part named picture, typed as JPEG, even though the chosen file is a
    // PNG.
    ASSERT_EQ(upload.parts.size(), 1);
    EXPECT_EQ(upload.parts.first().name, "picture");
    EXPECT_EQ(upload.parts.first().contentType, "image/jpg");
    EXPECT_TRUE(Toast::visibleTexts().contains("图片上传成功"));
    const QImage shown = centre->iconView->image().toImage();
    // The 80x40 photo is cut to its centred 40x40 square and shown in a circular view.
    EXPECT_EQ(shown.size(), QSize(40, 40)) << "cropped to the centred square";
    EXPECT_TRUE(centre->iconView->isCircular());
}

} // namespace
