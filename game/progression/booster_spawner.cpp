// BoosterSpawner: offer cycles, eligibility, placement and the end of offers.
#include "game/progression/booster_spawner.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "game/control/control_switcher.h"
#include "game/production/tractor_tools_manager.h"
#include "game/progression/booster_collectible.h"
#include "game/progression/booster_manager.h"
#include "game/ui/booster_button_ui.h"

namespace woodyard {
namespace {

// Offers boosters in delayed cycles, as a floor pickup and a HUD button. Start indexes the data
// list and queues the first cycle; RespawnRoutine waits, then TrySpawnCollectibles shuffles the
// types that suit the current control mode and places what is available. An offer that goes comes
// back through OnCollectibleDespawned, which starts the booster if it was collected and queues the
// next cycle, and a finished booster queues one too. The lists of live offers and the name given
// to each offer decide what is already on offer.
std::string TypeName(BoosterType type) {
  return std::string(BoosterTypeName(type));
}

bool IsTractorType(BoosterType type) {
  return type == BoosterType::TractorSpeed || type == BoosterType::TractorSaw ||
         type == BoosterType::TractorVacuum;
}

// Guards the arrays indexed by type: a value cast from data may lie outside the enum.
bool ValidType(BoosterType type) {
  const int i = static_cast<int>(type);
  return i >= 0 && i < kBoosterTypeCount;
}

// Live: exists, shown, and named for the type.
template <class Offer>
bool AnyLive(const std::vector<engine::Ref<Offer>>& offers, const std::string& typeName) {
  for (const engine::Ref<Offer>& ref : offers) {
    Offer* offer = ref.get();
    // Matches by substring: "Collectible_MoneyBox" contains "MoneyBox". No type name may be part
    // of another, or one offer would block both types.
    if (offer && offer->gameObject().activeInHierarchy() &&
        offer->gameObject().name.find(typeName) != std::string::npos)
      return true;
  }
  return false;
}

template <class Offer>
int CountLive(const std::vector<engine::Ref<Offer>>& offers) {
  int n = 0;
  for (const engine::Ref<Offer>& ref : offers)
    if (ref && ref->gameObject().activeInHierarchy()) ++n;
  return n;
}

// Removes references whose offer is destroyed or hidden; one that is still shown stays listed.
template <class Offer>
void DropGone(std::vector<engine::Ref<Offer>>& offers) {
  std::erase_if(offers, [](const engine::Ref<Offer>& ref) {
    return !ref || !ref->gameObject().activeInHierarchy();
  });
}

}  // namespace

std::string BoosterSpawner::OfferName(BoosterType type) {
  return "Collectible_" + TypeName(type);
}

// The table must be built before a cycle runs, since DataFor finds nothing while the slots hold
// -1.
void BoosterSpawner::Start() {
  BuildDataDict();
  RespawnAfterDelay();
}

void BoosterSpawner::OnEnable() {
  BoosterManager::OnBoosterCompleted.Add([this](BoosterType type) { HandleBoosterCompleted(type); },
                                         this);
}

void BoosterSpawner::OnDisable() {
  BoosterManager::OnBoosterCompleted.RemoveOwner(this);
  pendingCycles_ = 0;  // routines end with the component
}

void BoosterSpawner::BuildDataDict() {
  // Minus one marks an empty slot, because 0 is a real index. A list of TractorSaw, MoneyBox,
  // TractorSaw gives slots 0 and 1, and entry 2 is skipped.
  boosterDataDict.fill(-1);
  for (size_t i = 0; i < boosterDataList.size(); ++i) {
    const BoosterType type = boosterDataList[i].type;
    if (!ValidType(type)) {
      engine::LogWarning("BoosterSpawner: boosterDataList[" + std::to_string(i) +
                         "] has no valid type; skipped");
      continue;
    }
    int& slot = boosterDataDict[static_cast<size_t>(type)];
    if (slot >= 0) {
      engine::LogWarning("BoosterSpawner: booster type " + TypeName(type) +
                         " is listed twice in boosterDataList; entry " + std::to_string(i) +
                         " skipped, entry " + std::to_string(slot) + " kept");
      continue;
    }
    slot = static_cast<int>(i);
  }
  // PlayerSpeed is left out of this check because GetEligibleBoosters never returns it.
  for (BoosterType type :
       {BoosterType::TractorSpeed, BoosterType::TractorSaw, BoosterType::TractorVacuum,
        BoosterType::MoneyBox, BoosterType::SuperAssistant}) {
    if (boosterDataDict[static_cast<size_t>(type)] < 0)
      engine::LogWarning("BoosterSpawner: booster type " + TypeName(type) +
                         " has no entry in boosterDataList; it is not offered");
  }
}

const BoosterData* BoosterSpawner::DataFor(BoosterType type) const {
  if (!ValidType(type)) return nullptr;
  const int index = boosterDataDict[static_cast<size_t>(type)];
  if (index < 0 || index >= static_cast<int>(boosterDataList.size())) return nullptr;
  // Points into boosterDataList, so the pointer must not be kept across a change to that list.
  return &boosterDataList[static_cast<size_t>(index)];
}

void BoosterSpawner::OnCollectibleDespawned(BoosterType type, bool collected, bool isUI) {
  if (isUI)
    DropGone(activeButtons);
  else
    DropGone(activeCollectibles);
  if (collected) {
    const BoosterData* data = DataFor(type);
    BoosterManager* manager = boosterManager.get();
    if (!data || !manager)
      engine::LogError("BoosterSpawner: cannot start booster " + TypeName(type) +
                       (manager ? " (no data)" : " (no boosterManager)"));
    else
      manager->ActivateBooster(type, data->duration);
  }
  // Queued whether or not the offer was collected. A collected one leads to a second cycle later,
  // when its booster ends.
  RespawnAfterDelay();
}

void BoosterSpawner::HandleBoosterCompleted(BoosterType /*type*/) {
  RespawnAfterDelay();
}

void BoosterSpawner::RespawnAfterDelay() {
  ++pendingCycles_;
  StartRoutine(RespawnRoutine());
}

engine::Routine BoosterSpawner::RespawnRoutine() {
  co_await engine::WaitSeconds(respawnDelay);
  // Lowered before the spawn, so the count covers cycles still waiting and not the one now
  // running.
  --pendingCycles_;
  TrySpawnCollectibles();
}

std::vector<BoosterType> BoosterSpawner::GetEligibleBoosters() const {
  const ControlSwitcher* switcher = controlSwitcher.get();
  const Controllable* current = switcher ? switcher->currentControllable.get() : nullptr;
  // With nothing under control the list is empty and the cycle places nothing.
  if (!current) return {};
  if (current->type == ControllableType::Tractor)
    return {BoosterType::TractorSpeed, BoosterType::TractorSaw, BoosterType::TractorVacuum};
  return {BoosterType::SuperAssistant, BoosterType::MoneyBox};
}

bool BoosterSpawner::IsOffered(BoosterType type) const {
  const std::string name = TypeName(type);
  return AnyLive(activeCollectibles, name) || AnyLive(activeButtons, name);
}

int BoosterSpawner::LiveCollectibleCount() const {
  return CountLive(activeCollectibles);
}

int BoosterSpawner::LiveButtonCount() const {
  return CountLive(activeButtons);
}

void BoosterSpawner::TrySpawnCollectibles() {
  std::vector<BoosterType> types = GetEligibleBoosters();
  const int count = static_cast<int>(types.size());
  // A Fisher-Yates shuffle: with three types, step 0 picks from indices 0 to 2 and step 1 from 1
  // to 2. It relies on Range leaving out its upper bound.
  for (int i = 0; i < count; ++i) {
    const int j = engine::Random::Range(i, count);
    std::swap(types[static_cast<size_t>(i)], types[static_cast<size_t>(j)]);
  }
  const BoosterManager* manager = boosterManager.get();
  auto available = [&](BoosterType type) {
    return DataFor(type) && !(manager && manager->IsBoosterActive(type)) && !IsOffered(type);
  };

  // Tries a position for the first available type and then stops, even if that type has nowhere to
  // go. A placed type is erased so the button cannot repeat it; the erase invalidates the
  // iterator, so the loop must end there.
  for (auto it = types.begin(); it != types.end(); ++it) {
    if (!available(*it)) continue;
    const BoosterData& data = *DataFor(*it);
    engine::Vec3 at;
    if (PickupPosition(data, at)) {
      SpawnCollectible(data, at);
      types.erase(it);
    }
    break;
  }

  if (types.empty() || !activeButtons.empty()) return;
  for (BoosterType type : types) {
    // Availability is tested again because types passed over above are still in the list. With Saw
    // running and the order Saw, Speed, Vacuum, Speed becomes the pickup and Vacuum the button.
    if (type == BoosterType::SuperAssistant || !available(type)) continue;
    SpawnButton(*DataFor(type));
    break;
  }
}

bool BoosterSpawner::PickupPosition(const BoosterData& data, engine::Vec3& out) {
  if (data.spawnRadius > 0) {
    const TractorToolsManager* tractor = tractorToolsManager.get();
    const engine::Vec3 centre = tractor ? tractor->transform().position() : engine::Vec3{};
    const engine::Vec2 c = engine::Random::insideUnitCircle();
    const float length = c.Magnitude();
    out = {centre.x, 0, centre.z};
    // Dividing by the length puts the pickup on the circle's rim, not inside it: radius 10 and c =
    // (0.3, 0.4), length 0.5, give an offset of (6, 8). A length near zero has no direction, so
    // the centre is used.
    if (length > 0.00001f) {
      out.x += data.spawnRadius * c.x / length;
      out.z += data.spawnRadius * c.y / length;
    }
    return true;
  }
  const size_t index = static_cast<size_t>(data.type);
  if (data.spawnPoints.empty()) {
    if (!placeWarned_[index])
      engine::LogWarning("BoosterSpawner: booster type " + TypeName(data.type) +
                         " has no spawn points and no spawn radius; no pickup is placed");
    placeWarned_[index] = true;
    return false;
  }
  const int n = static_cast<int>(data.spawnPoints.size());
  // Advances before use and wraps: with three points, 0 gives 1 and 2 gives 0. Adding n turns a
  // negative remainder into a valid index. The index is shared by the types, whose lists may
  // differ in length.
  spawnPointIndex = ((spawnPointIndex + 1) % n + n) % n;
  const engine::Transform* point = data.spawnPoints[static_cast<size_t>(spawnPointIndex)].get();
  if (!point) {
    engine::LogWarning("BoosterSpawner: spawn point " + std::to_string(spawnPointIndex) +
                       " of booster type " + TypeName(data.type) + " is gone; no pickup");
    return false;
  }
  out = point->position();
  if (IsTractorType(data.type)) {
    // Limits x to -16..8 and z to 13..208, so a point at x = 12 gives 8. Pickups placed by radius
    // have returned earlier and are not limited.
    out.x = std::clamp(out.x, kTractorMinX, kTractorMaxX);
    out.z = std::clamp(out.z, kTractorMinZ, kTractorMaxZ);
  }
  return true;
}

void BoosterSpawner::SpawnCollectible(const BoosterData& data, engine::Vec3 at) {
  engine::GameObject* object = boosterPrefab.Instantiate(nullptr, at, engine::Quat{});
  BoosterCollectible* pickup =
      object ? object->GetComponentInChildren<BoosterCollectible>(true) : nullptr;
  if (!pickup) {
    engine::LogError("BoosterSpawner: the pickup template '" + boosterPrefab.path() +
                     "' has no BoosterCollectible");
    if (object) engine::Destroy(object);
    return;
  }
  object->name = OfferName(data.type);
  // The component may sit on a child of the template, and IsOffered reads the name of the
  // component's own object, so both are named.
  pickup->gameObject().name = object->name;
  pickup->Init(data, collectibleLifetime, this, boosterRewardUiPanel.get());
  // Listed before the possible Despawn, so the spawner already knows the offer when it goes.
  activeCollectibles.emplace_back(pickup);
  if (collectibleLifetime <= 0) pickup->Despawn(false);
}

void BoosterSpawner::SpawnButton(const BoosterData& data) {
  engine::GameObject* object = boosterButtonPrefab.Instantiate(uiButtonParent.get());
  BoosterButtonUi* button =
      object ? object->GetComponentInChildren<BoosterButtonUi>(true) : nullptr;
  if (!button) {
    engine::LogError("BoosterSpawner: the button template '" + boosterButtonPrefab.path() +
                     "' has no BoosterButtonUi");
    if (object) engine::Destroy(object);
    return;
  }
  object->name = OfferName(data.type);
  button->gameObject().name = object->name;
  // Buttons share the pickups' collectibleLifetime; zero or less ends the offer at once.
  button->Init(data, collectibleLifetime, this);
  activeButtons.emplace_back(button);
  if (collectibleLifetime <= 0) button->Despawn(false);
}

}  // namespace woodyard
