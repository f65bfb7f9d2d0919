// The designer's check of the exchange activity's shipped defaults
// "Data/ExchangeActivityData", for the table checker's list.
#pragma once

#include "game/data/table_checker.h"

namespace game {

void CheckExchangeActivityData(TableChecker& checker);

}  // namespace game
