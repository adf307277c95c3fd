/*
 * Runs the shop profile, password recovery and sign-out flows end to end against the demo service.
 * SetUp registers the settings screens before any test launches. stack falls back to the window's
 * root stack when no tab screen exists, as on the sign-in and recovery screens. Profile edits go
 * from the personal centre to a row's editor and back. They are checked by reloading the centre's
 * model and comparing the whole record as JSON with an expected copy. Recovery reads the security
 * code from the service's printed output, and the new password must then sign in.
 */
#include "addresses/AddressScreens.h"
#include "app/ForgetPasswordVC.h"
#include "app/KQLogoutVC.h"
#include "app/KQSNavigtionVC.h"
#include "app/ModifiedCompleteVC.h"
#include "app/changePasswordVC.h"
#include "platform/Alert.h"
#include "platform/CountDownButton.h"
#include "service/KQAccountTool.h"
#include "service/KQCookies.h"
#include "settings/KQAddressVC.h"
#include "settings/KQAddressView.h"
#include "settings/KQSSettingVC.h"
#include "settings/KQSettingViewController.h"
#include "settings/SettingsScreens.h"
#include "support/E2EFixture.h"
#include "ui/KQTextView.h"

#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QRegularExpression>

namespace {

// The demo owner keeping the shop profile, recovering a password and signing out.
class ProfileE2E : public E2EFixture {
protected:
    void SetUp() override {
        E2EFixture::SetUp();
        // Registration happens in SetUp, before any test calls launch.
        registerSettingsScreens();
    }

    NavigationStack* stack() const {
        // Before sign-in, and after sign-out, no tab screen exists, so the window's root must
        // itself be the navigation stack.
        return tabs() ? tabs()->currentStack() : qobject_cast<NavigationStack*>(window->root());
    }
    // Waits until the screen on top is an S and its requests are answered.
    template <class S> S* topAs() {
        EXPECT_TRUE(waitUntil([this] { return qobject_cast<S*>(stack()->top()) != nullptr; }));
        stack()->finishTransition();
        EXPECT_TRUE(settle());
        return qobject_cast<S*>(stack()->top());
    }

    // The personal centre with the profile loaded.
    KQSSettingVC* personalCentre() {
        // itmes[2] is the third tab item; the centre must arrive with its profile model loaded.
        QTest::mouseClick(tabs()->itmes[2], Qt::LeftButton);
        auto* centre = topAs<KQSSettingVC>();
        EXPECT_TRUE(centre && centre->model().has_value());
        return centre;
    }
    KQSSettingShopModel reloaded(KQSSettingVC* centre) {
        // Fetches the profile again from the service. An empty model yields a default-constructed
        // record, which will not match an expected one.
        centre->getConfigData();
        EXPECT_TRUE(settle());
        return centre->model().value_or(KQSSettingShopModel{});
    }
    // Opens the row's editor, types the text over what it held and saves.
    void edit(KQSSettingVC* centre, int row, const QString& text) {
        // The row is selected by calling didSelectRow directly with a section-0 row index such as
        // NameRow.
        centre->didSelectRow({0, row});
        auto* editor = topAs<KQSettingViewController>();
        ASSERT_NE(editor, nullptr);
        editor->textField->clear();
        // Chinese comes from the input method, not from single key presses.
        editor->textField->insert(text);
        QTest::mouseClick(editor->saveBtn, Qt::LeftButton);
        // Saving must pop back to the same centre instance.
        ASSERT_EQ(topAs<KQSSettingVC>(), centre);
    }

    static void type(QLineEdit* field, const QString& text) {
        // The click at (5, 5) focuses the field so the key presses that follow reach it.
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::keyClicks(field, text);
    }
    // The number typed and a code asked for; returns the code the service printed.
    QString askForCode(ForgetPasswordVC* verify) {
        type(verify->userIdField, kMobile);
        // printed() is the service's text so far; matching from this offset skips any code printed
        // for an earlier request.
        const qsizetype printedBefore = service->printed().size();
        QTest::mouseClick(verify->countDownCode, Qt::LeftButton);
        EXPECT_TRUE(settle());
        const QRegularExpression line(
            QStringLiteral("security code for %1: ([0-9]{6})").arg(kMobile));
        QRegularExpressionMatch found;
        // captured(1) is the code's six digits, or empty if the wait timed out.
        waitUntil([&] {
            found = line.match(service->printed(), printedBefore);
            return found.hasMatch();
        });
        return found.captured(1);
    }
    ForgetPasswordVC* openRecovery() {
        QTest::mouseClick(KQSLoginVC::login()->forgetBtn, Qt::LeftButton);
        return topAs<ForgetPasswordVC>();
    }
    changePasswordVC* checkCode(ForgetPasswordVC* verify, const QString& code) {
        type(verify->passwordField, code);
        QTest::mouseClick(verify->nextBtn, Qt::LeftButton);
        EXPECT_TRUE(settle());
        stack()->finishTransition();
        // Returns the reset screen if the code was accepted, or null while the verify screen stays
        // on top.
        return qobject_cast<changePasswordVC*>(stack()->top());
    }
    void setNewPassword(changePasswordVC* reset, const QString& password) {
        // Both fields are cleared and given the same password, so a retry does not append to
        // earlier input.
        reset->userIdField->clear();
        reset->passwordField->clear();
        type(reset->userIdField, password);
        type(reset->passwordField, password);
        QTest::mouseClick(reset->nextBtn, Qt::LeftButton);
        EXPECT_TRUE(settle());
        stack()->finishTransition();
    }
};

TEST_F(ProfileE2E, ChangingTheCompanyNameKeepsEveryOtherField) {
    launch();
    signIn();
    KQSSettingVC* centre = personalCentre();
    ASSERT_NE(centre, nullptr);
    // A copy of the whole record before editing; only the name may differ afterwards.
    const KQSSettingShopModel before = *centre->model();

    edit(centre, KQSSettingVC::NameRow, QStringLiteral("新的公司名"));
    EXPECT_TRUE(Toast::visibleTexts().contains("保存成功"));
    KQSSettingShopModel expected = before;
    expected.name = QStringLiteral("新的公司名");
    const KQSSettingShopModel after = reloaded(centre);
    // Comparing the JSON of whole records catches any other field the save changed or cleared.
    EXPECT_EQ(RecordMapper::toJson(after), RecordMapper::toJson(expected));
}

TEST_F(ProfileE2E, ARefusedEmailDoesNotSpoilTheNextEdit) {
    launch();
    signIn();
    KQSSettingVC* centre = personalCentre();
    ASSERT_NE(centre, nullptr);
    const QString email = centre->model()->email;

    // "abc" fails the email check: the toast shows, and the model keeps its old email.
    edit(centre, KQSSettingVC::EmailRow, QStringLiteral("abc"));
    EXPECT_TRUE(Toast::visibleTexts().contains("请输入正确的邮箱"));
    EXPECT_EQ(centre->model()->email, email);
    // The next edit on another row must save normally and must not carry the refused email with
    // it.
    edit(centre, KQSSettingVC::ContactsRow, QStringLiteral("王五"));
    EXPECT_TRUE(Toast::visibleTexts().contains("保存成功"));

    const KQSSettingShopModel after = reloaded(centre);
    EXPECT_EQ(after.contacts, "王五");
    EXPECT_EQ(after.email, email);
}

// The shop address through the picker reaches the service with the region's identifiers; a
// later save that leaves the region alone keeps them.
TEST_F(ProfileE2E, TheShopAddressReachesTheServiceWithItsIdentifiers) {
    launch();
    signIn();
    KQSSettingVC* centre = personalCentre();
    ASSERT_NE(centre, nullptr);
    const KQSSettingShopModel before = *centre->model();

    centre->didSelectRow({0, KQSSettingVC::AddressRow});
    auto* editor = topAs<KQAddressVC>();
    ASSERT_NE(editor, nullptr);
    // Opens the region picker, whose first wheel chooses the province.
    editor->chooseProince();
    RegionPicker* picker = editor->picker();
    ASSERT_NE(picker, nullptr);
    picker->wheel(0)->setCurrentRow(1); // 天津市
    QTest::mouseClick(picker->confirmButton(), Qt::LeftButton);
    editor->addressView->detailAddressV->setText(QStringLiteral("和平路100号"));
    QTest::mouseClick(editor->saveBtn, Qt::LeftButton);
    ASSERT_EQ(topAs<KQSSettingVC>(), centre);
    EXPECT_TRUE(Toast::visibleTexts().contains("修改成功"));

    KQSSettingShopModel expected = before;
    // The picker's choice sets the province and city identifiers and names, and leaves no county.
    expected.province_id = QStringLiteral("120000");
    expected.provinceName = QStringLiteral("天津市");
    expected.city_id = QStringLiteral("120100");
    expected.cityName = QStringLiteral("天津市");
    expected.county.clear();
    expected.detail_address = QStringLiteral("和平路100号");
    EXPECT_EQ(RecordMapper::toJson(reloaded(centre)), RecordMapper::toJson(expected));

    // The second save leaves the region alone. The editor starts with the stored province, and
    // only the detail address may change in the stored record.
    centre->didSelectRow({0, KQSSettingVC::AddressRow});
    editor = topAs<KQAddressVC>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->addressView->proL->text(), "天津市");
    editor->addressView->detailAddressV->setText(QStringLiteral("和平路101号"));
    QTest::mouseClick(editor->saveBtn, Qt::LeftButton);
    ASSERT_EQ(topAs<KQSSettingVC>(), centre);
    expected.detail_address = QStringLiteral("和平路101号");
    EXPECT_EQ(RecordMapper::toJson(reloaded(centre)), RecordMapper::toJson(expected));
}

TEST_F(ProfileE2E, ThePrintedCodeResetsThePasswordAndTheNewOneSignsIn) {
    launch();
    ForgetPasswordVC* verify = openRecovery();
    ASSERT_NE(verify, nullptr);
    const QString code = askForCode(verify);
    ASSERT_FALSE(code.isEmpty());
    // After a code is sent, the code button is counting down.
    EXPECT_TRUE(verify->countDownCode->isCounting());
    changePasswordVC* reset = checkCode(verify, code);
    ASSERT_NE(reset, nullptr);
    setNewPassword(reset, QStringLiteral("newpass1"));
    auto* done = topAs<ModifiedCompleteVC>();
    ASSERT_NE(done, nullptr);
    QTest::mouseClick(done->backLoginBtn, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([this] { return showsSignIn(); }));

    // The old password must be refused, so the sign-in screen stays.
    signIn(kMobile, kPassword);
    EXPECT_TRUE(showsSignIn()) << "the old password is gone";
    signIn(kMobile, QStringLiteral("newpass1"));
    EXPECT_NE(tabs(), nullptr);
}

TEST_F(ProfileE2E, AWrongCodeAndAWeakPasswordAreRefusedOnScreen) {
    launch();
    ForgetPasswordVC* verify = openRecovery();
    ASSERT_NE(verify, nullptr);
    const QString code = askForCode(verify);
    ASSERT_FALSE(code.isEmpty());
    // Picks a code sure to differ from the printed one: 111111, unless that is the real code, then
    // 222222.
    EXPECT_EQ(checkCode(verify, code == "111111" ? "222222" : "111111"), nullptr);
    EXPECT_TRUE(Toast::visibleTexts().contains("验证码错误或已过期"));
    EXPECT_EQ(stack()->top(), verify);

    // The wrong code is cleared first because type adds its keys to what the field holds.
    verify->passwordField->clear();
    changePasswordVC* reset = checkCode(verify, code);
    ASSERT_NE(reset, nullptr);
    // "abc" is shorter than the length the refusal message asks for.
    setNewPassword(reset, QStringLiteral("abc"));
    EXPECT_TRUE(Toast::visibleTexts().contains("密码须为6到16位，且不含引号"));
    EXPECT_EQ(stack()->top(), reset) << "no \"设置成功\" for a refused password";
    // Backing out of both screens returns to sign-in, where the original password must still work.
    QTest::mouseClick(reset->backBtn, Qt::LeftButton);
    stack()->finishTransition();
    QTest::mouseClick(verify->backBtn, Qt::LeftButton);
    stack()->finishTransition();
    signIn();
    EXPECT_NE(tabs(), nullptr) << "the password is unchanged";
}

TEST_F(ProfileE2E, SignOutLeavesNoCredentialsAndTheNextLaunchAsksForThem) {
    launch();
    signIn();
    KQSSettingVC* centre = personalCentre();
    ASSERT_NE(centre, nullptr);
    // The cookie copy exists while signed in, so its absence later shows that sign-out removed it.
    ASSERT_TRUE(QFile::exists(KQCookies::copyFilePath()));
    // Section 1, row 0 of the centre opens the sign-out screen.
    centre->didSelectRow({1, 0});
    auto* logout = topAs<KQLogoutVC>();
    ASSERT_NE(logout, nullptr);
    QTest::mouseClick(logout->logoutBtn, Qt::LeftButton);
    ASSERT_FALSE(Alert::presented().isEmpty());
    Alert::presented().last()->trigger(QStringLiteral("确定"));
    EXPECT_TRUE(settle());

    EXPECT_TRUE(showsSignIn());
    EXPECT_FALSE(KQAccountTool::account().has_value());
    EXPECT_FALSE(QFile::exists(KQAccountTool::accountFilePath()));
    EXPECT_FALSE(QFile::exists(KQCookies::copyFilePath()));
    EXPECT_TRUE(KQHttpClient::cookies().isEmpty());
    // Sign-out empties the password field but keeps the mobile filled in.
    EXPECT_TRUE(KQSLoginVC::login()->passwordField->text().isEmpty());
    EXPECT_EQ(KQSLoginVC::login()->userIdField->text(), kMobile);

    launch();
    EXPECT_TRUE(showsSignIn());
    // A relaunch after sign-out shows sign-in and opens no request, so no silent sign-in is tried.
    EXPECT_EQ(KQRequest::openCount(), 0);
}

} // namespace
