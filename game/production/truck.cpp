// Truck: the route, loading at the bay, payment, the sale and its crash-safe record.
#include "game/production/truck.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/while_alive.h"
#include "engine/storage/record_fields.h"
#include "engine/storage/save_file.h"
#include "engine/tween/tweens.h"
#include "game/core/game_manager.h"
#include "game/core/sound_manager.h"
#include "game/progression/task_manager.h"
#include "game/progression/tutorial_manager.h"

namespace woodyard {
namespace {

const std::string kNoKey;

Resource* TopPlacedItem(const Stacker& stack) {
  for (auto it = stack.stackedItems.rbegin(); it != stack.stackedItems.rend(); ++it) {
    if (Resource* item = it->get()) return item;
  }
  return nullptr;
}

// Writes a stack's record now, queued items included; its pending half-second save could only
// write the same.
void SaveNow(Stacker& stack) {
  if (!stack.SaveKey().empty()) stack.SaveData();
}

}  // namespace

void to_json(nlohmann::json& j, const TruckSaleRecord& r) {
  j = nlohmann::json{{"orderNumber", r.orderNumber},
                     {"sold", r.sold},
                     {"moneyLaid", r.moneyLaid},
                     {"moneyStack", r.moneyStack}};
}

void WriteJson(engine::JsonWriter& out, const TruckSaleRecord& r,
               const engine::JsonWriter* moneyStack) {
  // Keys in nlohmann's (sorted) order.
  out.BeginObject();
  out.Key("moneyLaid");
  out.Bool(r.moneyLaid);
  out.Key("moneyStack");
  if (moneyStack) {
    out.Raw(*moneyStack);
  } else {
    WriteJson(out, r.moneyStack);
  }
  out.Key("orderNumber");
  out.Int(r.orderNumber);
  out.Key("sold");
  out.Bool(r.sold);
  out.EndObject();
}

void from_json(const nlohmann::json& j, TruckSaleRecord& r) {
  r.orderNumber = engine::RecordInt(j, "orderNumber", 0, std::numeric_limits<int>::max());
  r.sold = j.at("sold").get<bool>();
  r.moneyLaid = j.at("moneyLaid").get<bool>();
  r.moneyStack = j.value("moneyStack", StackerSaveData());
}

// ---- start ----

void Truck::Start() {
  CheckSpeed();
  StartRoutine(StartStep());
}

void Truck::OnDestroy() {
  if (Stacker* stack = subscribed_.get()) stack->OnItemAdded.RemoveOwner(this);
  subscribed_.reset();
}

engine::Routine Truck::StartStep() {
  // The stacks reload their saved items in their own start step.
  co_await engine::NextFrame();
  Stacker* stack = truckStack.get();
  OrderDemandHandler* orders = orderDemandHandler.get();
  if (!stack || !orders) {
    engine::LogError("Truck " + gameObject().Path() +
                     ": truck stack or order handler missing; the truck stays put");
    co_return;
  }
  FinishInterruptedSale();

  stack->OnItemAdded.Add(engine::WhileAlive<&Truck::CheckStack>(this), this);
  subscribed_ = stack;
  stack->SetCapacity(static_cast<float>(orders->GetCurrentOrderAmount()));
  RefreshCountText();

  if (stack->StackedItemCount() < stack->maxItems) {
    Approach();
  } else {
    CheckStack();  // a saved full load pays and leaves at once
  }
}

// ---- loading ----

void Truck::CheckStack() {
  TutorialManager::CompleteStep(kTutorialLoadStep);
  Stacker* stack = truckStack.get();
  if (!stack || stack->StackedItemCount() < stack->maxItems) return;
  // Queued items keep the stack full while they are placed one per frame; each placement lands
  // here again, and must not pay a second time.
  if (orderPaid) return;
  PayOrder();
  pendingCall_.Kill();
  pendingCall_ = engine::Tweens::DelayedCall(kLeaveDelay, engine::WhileAlive<&Truck::Leave>(this),
                                             /*realTime=*/true)
                     .SetLink(*this);
}

void Truck::PayOrder() {
  orderPaid = true;
  Stacker* stack = truckStack.get();
  OrderDemandHandler* orders = orderDemandHandler.get();
  MoneyGenerator* generator = moneyGenerator.get();
  if (!generator) {
    engine::LogError("Truck " + gameObject().Path() + ": no money generator; order not paid");
  } else {
    stack->GetValues(orderValues_);
    generator->GenerateMoney(transform().position(), orderValues_);
  }
  if (!orders) return;
  SaveHandOver();

  // The commit: from this write on the load counts as paid, whatever happens to the process.
  TruckSaleRecord record;
  const int completed = orders->orderNumber();
  record.orderNumber = completed == std::numeric_limits<int>::max() ? completed : completed + 1;
  record.sold = false;
  Stacker* pile = generator ? generator->moneyStacker.get() : nullptr;
  const std::string& pileKey = pile ? pile->SaveKey() : kNoKey;
  record.moneyLaid = pileKey.empty();
  if (!record.moneyLaid) {
    // The pile's record as it will be once every queued bundle is placed.
    pileJson_.Clear();
    pile->WriteRecordJson(pileJson_, /*withQueued=*/true);
  }
  WriteSaleRecord(record, record.moneyLaid ? nullptr : &pileJson_);

  if (!record.moneyLaid) {
    // The pile's record with every bundle, at once: its own half-second save would first write
    // it with only the bundles placed so far.
    pile->SaveData();
    record.moneyLaid = true;
    WriteSaleRecord(record);
  }
}

// ---- the route ----

void Truck::Approach() {
  MoveToPoint(startPoint, midPoint, &Truck::ArriveAtBay);
}

void Truck::ArriveAtBay() {
  Stacker* stack = truckStack.get();
  if (!stack) return;
  stack->forcedRestriction = false;
  Stacker* side = sellStack.get();
  if (side && side->StackedItemCount() > 0) {
    if (drain_) StopRoutine(drain_);
    drain_ = StartRoutine(DrainSellStack());
  }
}

engine::Routine Truck::DrainSellStack() {
  while (true) {
    Stacker* side = sellStack.get();
    Stacker* stack = truckStack.get();
    if (!side || !stack) co_return;
    Resource* top = TopPlacedItem(*side);
    // Refused (order full, wrong kind, restricted): the rest waits for the next visit.
    if (!top || !stack->CanAddItem(top)) break;
    if (Resource* item = side->TakeLastItem()) {
      // Its landing on the side pile may still be running: let it land before it moves on.
      engine::Tweens::Kill(item->transform(), /*complete=*/true);
      stack->TryAddItem(item);
    }
    co_await engine::NextFrame();
  }
  SaveHandOver();
}

void Truck::SaveHandOver() {
  // The side pile first: a kill between the two writes can then lose a hand-over, never count
  // one item on both piles (and so pay it twice).
  if (Stacker* side = sellStack.get()) SaveNow(*side);
  if (Stacker* stack = truckStack.get()) SaveNow(*stack);
}

void Truck::Leave() {
  if (truckPullingAwayAudio) SoundManager::PlaySfx(truckPullingAwayAudio, 1, 1);
  if (Stacker* stack = truckStack.get()) stack->forcedRestriction = true;
  if (drain_) StopRoutine(drain_);
  MoveToPoint(midPoint, endPoint, &Truck::ArriveAtEnd);
}

void Truck::ArriveAtEnd() {
  Sell();
  pendingCall_.Kill();
  pendingCall_ =
      engine::Tweens::DelayedCall(kReturnDelay, engine::WhileAlive<&Truck::Approach>(this),
                                  /*realTime=*/true)
          .SetLink(*this);
}

void Truck::Sell() {
  Stacker* stack = truckStack.get();
  OrderDemandHandler* orders = orderDemandHandler.get();
  if (!stack || !orders) return;
  if (TaskManager* tasks = TaskManager::instance.get())
    tasks->OnSellWood(stack->StackedItemCount());
  stack->ClearStack();
  // The sold load leaves the save before the count moves on, so no restart sees it again.
  SaveNow(*stack);
  // The count lives in the other database: the cleared load must be durable before it moves,
  // or a kill between the two would sell the load again.
  RegionSave::CommitNow();
  orders->OrderCompleted();
  TruckSaleRecord settled;
  settled.orderNumber = orders->orderNumber();
  WriteSaleRecord(settled);
  orderPaid = false;

  stack->SetCapacity(static_cast<float>(orders->GetCurrentOrderAmount()));
  RefreshCountText();
}

void Truck::MoveToPoint(const engine::TransformRef& from, const engine::TransformRef& to,
                        void (Truck::*onComplete)()) {
  routeTween_.Kill();
  if (!from || !to) {
    engine::LogError("Truck " + gameObject().Path() + ": route point missing; the truck stops");
    return;
  }
  CheckSpeed();
  const engine::Vec3 start = from->position();
  const engine::Vec3 end = to->position();
  transform().SetPosition(start);
  const float duration = engine::Vec3::Distance(start, end) / speed;
  routeArrival_ = onComplete;
  routeTween_ = engine::Tweens::Move(transform(), end, duration)
                    .SetEase(engine::Ease::Linear)
                    .SetLink(*this)
                    .OnComplete(engine::WhileAlive(this, [](Truck& truck) {
                      if (auto arrival = truck.routeArrival_) (truck.*arrival)();
                    }));
}

void Truck::CheckSpeed() {
  if (std::isfinite(speed) && speed > 0) return;
  engine::LogWarning("Truck " + gameObject().Path() + ": speed " + std::to_string(speed) +
                     " refused; it must be above 0, driving at " +
                     std::to_string(static_cast<int>(kDefaultSpeed)));
  speed = kDefaultSpeed;
}

void Truck::RefreshCountText() {
  if (StackerCountText* text = truckStackCountText.get()) text->UpdateItemCountText();
}

// ---- the sale record ----

const std::string& Truck::SaleSaveKey() const {
  const OrderDemandHandler* orders = orderDemandHandler.get();
  return orders ? saleKey_.Get(orders->orderNumberSaveId) : kNoKey;
}

void Truck::WriteSaleRecord(const TruckSaleRecord& record, const engine::JsonWriter* moneyStack) {
  const std::string& key = SaleSaveKey();
  if (key.empty()) {
    engine::LogWarning("Truck " + gameObject().Path() + ": no GameManager, sale not recorded");
    return;
  }
  saleJson_.Clear();
  WriteJson(saleJson_, record, moneyStack);
  engine::SaveFile::SaveRecordJson(key, TruckSaleRecord::kSaveTypeName, saleJson_);
}

void Truck::FinishInterruptedSale() {
  const std::string& key = SaleSaveKey();
  if (key.empty() || !engine::SaveFile::KeyExists(key)) return;
  TruckSaleRecord unreadable;
  unreadable.orderNumber = -1;
  TruckSaleRecord record = engine::SaveFile::Load(key, unreadable);
  if (record.orderNumber < 0 || record.sold) return;  // an unreadable record is logged there

  Stacker* stack = truckStack.get();
  OrderDemandHandler* orders = orderDemandHandler.get();
  engine::LogWarning("Truck " + gameObject().Path() + ": order " +
                     std::to_string(record.orderNumber) +
                     " was paid but its sale was cut short; finishing it");
  if (!record.moneyLaid) {
    // Whether the pile's record was written before the kill is unknown; writing the payment's
    // record again gives the same pile either way.
    Stacker* pile = moneyGenerator ? moneyGenerator->moneyStacker.get() : nullptr;
    const std::string& pileKey = pile ? pile->SaveKey() : kNoKey;
    if (!pileKey.empty()) {
      pile->ClearStack();
      engine::SaveFile::Save(pileKey, record.moneyStack);
      pile->LoadData();
      pile->SaveData();
    }
    record.moneyLaid = true;
    record.moneyStack = {};
    WriteSaleRecord(record);
  }
  if (record.orderNumber > orders->orderNumber()) {
    // The count never moved, so no new load began: what the truck holds is the paid load.
    stack->ClearStack();
    SaveNow(*stack);
    RegionSave::CommitNow();
    orders->RaiseOrderNumberTo(record.orderNumber);
  }
  TruckSaleRecord settled;
  settled.orderNumber = orders->orderNumber();
  WriteSaleRecord(settled);
}

}  // namespace woodyard
