// Truck: drives into its loading bay, takes items onto its own stack (from the drop pad and from
// the side pile it drains on arrival), pays one money bundle per item when the order is full,
// drives away, sells the load and comes back half a second of real time later for a larger order.
//
// A sale touches two databases: the side pile, the truck's stack and the money pile (save-file
// records, committed together with the region) and the order count (the preferences store). The
// moment the order is paid, the side pile, the truck's stack, the money pile and the truck's own
// sale record are written in the region's commit: that is where the sale commits. The record says
// what the money pile must hold and which count the sale ends at; the start step finishes a sale
// that a kill cut short from there (lays the money once, clears the paid load, raises the count),
// so a restart at any moment pays an order exactly once.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/tween/tween.h"
#include "game/core/region_key.h"
#include "game/production/money_generator.h"
#include "game/production/order_demand_handler.h"
#include "game/production/stacker.h"
#include "game/production/stacker_count_text.h"

namespace woodyard {

// The truck's record of its last paid order, under prefix + "TruckSale" + the order count's id.
struct TruckSaleRecord {
  static constexpr const char* kSaveTypeName = "TruckSaleRecord";
  int orderNumber = 0;         // the completed-order count once the paid load is sold
  bool sold = true;            // false from the payment until the sale is fully written
  bool moneyLaid = true;       // false until the money pile's own record holds the payment
  StackerSaveData moneyStack;  // the money pile's record with the payment laid on it
};
void to_json(nlohmann::json& j, const TruckSaleRecord& r);
void from_json(const nlohmann::json& j, TruckSaleRecord& r);
// The same JSON text as to_json's dump; `moneyStack`, when given, is written in place of the
// record's own money pile record.
void WriteJson(engine::JsonWriter& out, const TruckSaleRecord& r,
               const engine::JsonWriter* moneyStack = nullptr);

class Truck : public engine::Component {
 public:
  static constexpr float kDefaultSpeed = 10;
  static constexpr float kLeaveDelay = 1.0f;   // real seconds from payment to departure
  static constexpr float kReturnDelay = 0.5f;  // real seconds from the sale to the next approach
  static constexpr int kTutorialLoadStep = 6;  // the tutorial step a loaded item completes
  static constexpr const char* kSaleSaveWord = "TruckSale";

  // ---- designer values ----
  float speed = kDefaultSpeed;  // units per second; a value not above 0 is refused
  engine::TransformRef startPoint;
  engine::TransformRef midPoint;  // the loading bay
  engine::TransformRef endPoint;  // where the load is sold
  engine::Ref<Stacker> truckStack;
  engine::Ref<Stacker> sellStack;
  engine::Ref<MoneyGenerator> moneyGenerator;
  engine::Ref<OrderDemandHandler> orderDemandHandler;
  engine::Ref<StackerCountText> truckStackCountText;
  engine::AudioClipRef truckPullingAwayAudio;

  // ---- state ----
  // The order on the truck has been paid; nothing pays again until it is sold.
  bool orderPaid = false;
  bool IsDriving() const { return routeTween_.IsActive(); }

  // prefix + "TruckSale" + orderNumberSaveId; empty without a GameManager or order handler.
  // Kept between calls while its parts stay the same.
  const std::string& SaleSaveKey() const;

  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine StartStep();
  void CheckStack();
  void PayOrder();
  void Leave();
  void Sell();
  void Approach();
  void ArriveAtBay();
  engine::Routine DrainSellStack();
  // Places the truck at `from` and drives it in a straight line to `to`; any route under way is
  // dropped first, so the truck never follows two routes.
  void MoveToPoint(const engine::TransformRef& from, const engine::TransformRef& to,
                   void (Truck::*onComplete)());
  void ArriveAtEnd();
  void RefreshCountText();
  // Refuses a speed that is not above 0, with a log line, falling back to the default.
  void CheckSpeed();
  // Finishes a sale a kill interrupted: see the file comment.
  void FinishInterruptedSale();
  void WriteSaleRecord(const TruckSaleRecord& record,
                       const engine::JsonWriter* moneyStack = nullptr);
  // Writes the side pile and the truck's stack now, so an item moved from one to the other is
  // saved on one of them only.
  void SaveHandOver();

  engine::Tween routeTween_;
  // What the route under way calls on arrival; kept here so the tween's callback holds only the
  // truck's handle and needs no heap block.
  void (Truck::*routeArrival_)() = nullptr;
  engine::Tween pendingCall_;  // the departure or the return, on real time
  engine::RoutineHandle drain_;
  engine::Ref<Stacker> subscribed_;
  // Reused by every save, so the steady round of saves allocates nothing.
  engine::JsonWriter pileJson_;
  engine::JsonWriter saleJson_;
  RegionKey saleKey_{kSaleSaveWord};
  std::vector<int> orderValues_;  // the paid order's values, reused from one order to the next
};

}  // namespace woodyard
