#pragma once

#include "app/ScreenClasses.h"

#include <QString>

// A screen registered by class name while this lives, standing in for another subsystem's screen;
// the name is forgotten again afterwards, so no stand-in outlives its test.
class RegisteredScreen {
public:
    RegisteredScreen(QString className, ScreenClasses::Factory factory)
        : className_(std::move(className)) {
        ScreenClasses::add(className_, std::move(factory));
    }
    ~RegisteredScreen() { ScreenClasses::remove(className_); }
    RegisteredScreen(const RegisteredScreen&) = delete;
    RegisteredScreen& operator=(const RegisteredScreen&) = delete;

private:
    QString className_;
};
