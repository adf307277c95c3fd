#include "money/MoneyScreens.h"

void registerMoneyScreens() {}
