#pragma once

// Registers the money overview ("KQSMoneyVC", opened by the dashboard's tile "资金管理" and its
// income area) by class name, and the money screens' steps of the demo tour.
void registerMoneyScreens();
