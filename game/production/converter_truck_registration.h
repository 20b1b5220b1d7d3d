// Registration of the sawmill and the trucks: Converter, Truck, OrderDemandHandler and
// MoneyGenerator.
#pragma once

namespace woodyard {

void RegisterConverterAndTruckComponents();

}  // namespace woodyard
