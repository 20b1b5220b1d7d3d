// Registers the converter, the truck, its order handler and the money generator under their
// class and field names.
#include "game/production/converter_truck_registration.h"

#include <vector>

#include "engine/assets/component_registry.h"
#include "game/production/converter.h"
#include "game/production/money_generator.h"
#include "game/production/order_demand_handler.h"
#include "game/production/truck.h"

namespace woodyard {

// Binds text names to the members of four component types in the shared registry, one chained
// statement for each type. Field entries pass a member pointer, Derived entries pass a getter
// lambda or a member pointer, and Method entries pass a callable. The names are plain strings, so
// the compiler doesn't check them against the members: renaming a member in C++ leaves its
// registered name as it was.
void RegisterConverterAndTruckComponents() {
  // Bound by reference so that the chains below register into the shared instance; plain auto
  // would ask for a copy.
  auto& registry = engine::ComponentRegistry::Get();

  // Writing conversionTime, conversionInterval or jumpDuration by field leaves the matching
  // WaitSeconds members as they were, while SetSpeed rebuilds them: with a scene conversionTime of
  // 3, SetSpeed(2) gives 1.5. The two state values at the end go through lambdas that take a const
  // Converter and return a copy, so these getters can't change a run in progress.
  registry.Register<Converter>("Converter")
      .Field("receiveStacker", &Converter::receiveStacker)
      .Field("giveStacker", &Converter::giveStacker)
      .Field("receivePoint", &Converter::receivePoint)
      .Field("convertPoint", &Converter::convertPoint)
      .Field("conveyorAnimator", &Converter::conveyorAnimator)
      .Field("conveyorAnimationName", &Converter::conveyorAnimationName)
      .Field("conversionTime", &Converter::conversionTime)
      .Field("conversionEase", &Converter::conversionEase)
      .Field("conversionInterval", &Converter::conversionInterval)
      .Field("jumpDuration", &Converter::jumpDuration)
      .Field("jumPower", &Converter::jumPower)
      .Field("jumpEase", &Converter::jumpEase)
      .Field("itemRotation", &Converter::itemRotation)
      .Field("sawParticle", &Converter::sawParticle)
      .Field("smallPuffParticlePrefab", &Converter::smallPuffParticlePrefab)
      .Field("converterWorkingSound", &Converter::converterWorkingSound)
      .Derived("converting", [](const Converter& c) { return c.converting; })
      .Derived("conveyorAnimationHash", [](const Converter& c) { return c.conveyorAnimationHash; })
      .Method("SetSpeed", &Converter::SetSpeed)
      .Method("SetCapacity", &Converter::SetCapacity);

  // The getter GetCurrentOrderAmount is registered without its Get prefix, so a lookup must use
  // CurrentOrderAmount.
  registry.Register<OrderDemandHandler>("OrderDemandHandler")
      .Field("firstOrder", &OrderDemandHandler::firstOrder)
      .Field("orderIncrement", &OrderDemandHandler::orderIncrement)
      .Field("maxOrderAmount", &OrderDemandHandler::maxOrderAmount)
      .Field("orderNumberSaveId", &OrderDemandHandler::orderNumberSaveId)
      .Derived("orderNumber", &OrderDemandHandler::orderNumber)
      .Derived("CurrentOrderAmount", &OrderDemandHandler::GetCurrentOrderAmount)
      .Method("OrderCompleted", &OrderDemandHandler::OrderCompleted);

  registry.Register<MoneyGenerator>("MoneyGenerator")
      .Field("moneyResourceData", &MoneyGenerator::moneyResourceData)
      .Field("moneyStacker", &MoneyGenerator::moneyStacker)
      .Method("GenerateMoney",
              [](MoneyGenerator& g, engine::Vec3 startPoint, std::vector<int> values) {
                // The wrapper owns its copy of the list, which is destroyed when this call
                // returns, so no reference or view of it may be kept beyond that.
                g.GenerateMoney(startPoint, values);
              });

  // orderPaid is read through a const getter, like the converter's state, and is not registered as
  // a field.
  registry.Register<Truck>("Truck")
      .Field("speed", &Truck::speed)
      .Field("startPoint", &Truck::startPoint)
      .Field("midPoint", &Truck::midPoint)
      .Field("endPoint", &Truck::endPoint)
      .Field("truckStack", &Truck::truckStack)
      .Field("sellStack", &Truck::sellStack)
      .Field("moneyGenerator", &Truck::moneyGenerator)
      .Field("orderDemandHandler", &Truck::orderDemandHandler)
      .Field("truckStackCountText", &Truck::truckStackCountText)
      .Field("truckPullingAwayAudio", &Truck::truckPullingAwayAudio)
      .Derived("orderPaid", [](const Truck& t) { return t.orderPaid; })
      .Derived("IsDriving", &Truck::IsDriving);
}

}  // namespace woodyard
