#pragma once

#include <QString>

class Screen;

// Adds the order screens to the demo tour.
void registerOrderScreens();

// The order screens other subsystems open.
namespace OrderScreens {
// "订单详情" of one order, to be pushed.
Screen* orderDetail(const QString& orderId);
// "我的订单" opened on its status tab page, 0 ("全部") to 6 ("交易关闭"), to be pushed.
Screen* orderList(int page);
} // namespace OrderScreens
