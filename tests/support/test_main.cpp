#include <QApplication>
#include <gtest/gtest.h>

// Every test program runs widgets offscreen unless the caller chose a platform.
int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Test passwords stay off the machine's own keyring: only the keyring tests, on a session bus
    // of their own (keyring/keyring-session.sh), reach one.
    if (!qEnvironmentVariableIsSet("SHOP_KEYRING")) {
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
