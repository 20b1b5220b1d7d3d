// Stacker: acceptance, the one-per-frame placement routine, hand-out, and the debounced save and
// the reload of the placed items.
#include "game/production/stacker.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/pool/object_pool.h"
#include "engine/pool/pooled_ref.h"
#include "engine/render/particle_effect.h"
#include "engine/storage/record_fields.h"
#include "engine/storage/save_file.h"
#include "engine/tween/tweens.h"
#include "game/core/game_manager.h"
#include "game/production/choppable_resource.h"

namespace woodyard {
namespace {

// A default that no saved record can equal, so an unreadable record tells itself apart from an
// empty one.
constexpr const char* kUnreadableMarker = "\x1f<unreadable>";

// Euler angles in degrees. PlaceItem applies them as a world rotation, from which the item then
// turns to stackItemRotation.
const engine::Vec3 kStartRotation{90, 0, 0};

}  // namespace

void to_json(nlohmann::json& j, const StackerResourceData& d) {
  j = nlohmann::json{{"resourceId", d.resourceId},
                     {"convertibleResourceId", d.convertibleResourceId},
                     {"value", d.value}};
}

// A missing key gives an empty string, while a key holding another JSON type makes nlohmann throw.
void from_json(const nlohmann::json& j, StackerResourceData& d) {
  d.resourceId = j.value("resourceId", std::string());
  d.convertibleResourceId = j.value("convertibleResourceId", std::string());
  // A value is what the item pays or counts for: never below nothing.
  d.value = engine::RecordInt(j, "value", 0, std::numeric_limits<int>::max(), 0);
}

void to_json(nlohmann::json& j, const StackerSaveData& d) {
  j = nlohmann::json{{"StackerResources", d.StackerResources}};
}

void from_json(const nlohmann::json& j, StackerSaveData& d) {
  d.StackerResources = j.value("StackerResources", std::vector<StackerResourceData>());
}

namespace {

// Keys in nlohmann's (sorted) order, so the text is the one to_json's dump gives.
void WriteItemJson(engine::JsonWriter& out, std::string_view resourceId,
                   std::string_view convertibleResourceId, int value) {
  out.BeginObject();
  out.Key("convertibleResourceId");
  out.String(convertibleResourceId);
  out.Key("resourceId");
  out.String(resourceId);
  out.Key("value");
  out.Int(value);
  out.EndObject();
}

}  // namespace

// A reference whose item is gone writes nothing at all, so the saved array has no hole and a
// reload closes the gap. The product id is filled in for a ChoppableResource alone and stays empty
// for other items.
void WriteItemJson(engine::JsonWriter& out, const engine::Ref<Resource>& ref) {
  const Resource* item = ref.get();
  if (!item) return;
  std::string_view resourceId;
  std::string_view convertibleResourceId;
  if (item->resourceDataSO) resourceId = item->resourceDataSO->id;
  if (const auto* log = dynamic_cast<const ChoppableResource*>(item);
      log && log->conversionResourceDataSO) {
    convertibleResourceId = log->conversionResourceDataSO->id;
  }
  WriteItemJson(out, resourceId, convertibleResourceId, item->value);
}

// Writes the same record shape as Stacker::WriteRecordJson, so LoadStackerRecord can read it back.
// The caller lends the writer; whatever it held is cleared first.
void SaveItemsRecord(const std::string& key, engine::JsonWriter& json,
                     std::span<const engine::Ref<Resource>> items) {
  json.Clear();
  json.BeginObject();
  json.Key("StackerResources");
  json.BeginArray();
  for (const auto& ref : items) WriteItemJson(json, ref);
  json.EndArray();
  json.EndObject();
  engine::SaveFile::SaveRecordJson(key, StackerSaveData::kSaveTypeName, json);
}

// An empty optional means there is nothing to restore from: no key, no record or an unreadable
// one. A stack saved while empty comes back as a record with zero items instead, so callers can
// tell the two apart.
std::optional<StackerSaveData> LoadStackerRecord(const std::string& key) {
  if (key.empty() || !engine::SaveFile::KeyExists(key)) return std::nullopt;
  StackerSaveData unreadable;
  unreadable.StackerResources.push_back({kUnreadableMarker, {}, 0});
  StackerSaveData data = engine::SaveFile::Load(key, unreadable);
  // The save file has logged why; the record stays as it is until the next save.
  if (data.StackerResources.size() == 1 && data.StackerResources[0].resourceId == kUnreadableMarker)
    return std::nullopt;
  return data;
}

// Builds one resting item from its record, without tweens and without adding it to a list; that is
// left to the caller. Null means the record gave no item and should be passed over.
Resource* SpawnSavedItem(const StackerResourceData& record, const ResourceDatabase& database,
                         engine::Transform& parent, engine::Vec3 localPosition,
                         engine::Quat localRotation, engine::MaterialPropertyBlock& mbp,
                         const std::string& owner) {
  ResourceDataRef definition = database.GetById(record.resourceId);
  if (!definition) {
    engine::LogWarning(owner + ": no item definition has id '" + record.resourceId +
                       "'; saved item skipped");
    return nullptr;
  }
  Resource* item = SpawnResource(definition, parent.TransformPoint(localPosition),
                                 parent.rotation() * localRotation, &parent);
  if (!item) return nullptr;
  item->SetPhysicsHeld(/*colliderEnabled=*/false, /*kinematic=*/true);
  item->resourceDataSO = definition;
  // SpawnResource has just written the definition's value, so this must come after it. With a
  // definition worth 4 and a record saying 10, the item is worth 10.
  item->value = record.value;
  // The caller's block changes only when a tint is applied; otherwise it keeps the one from an
  // earlier item.
  if (definition->setColorOnSpawn) mbp = item->Tint(definition->color);
  if (auto* log = dynamic_cast<ChoppableResource*>(item);
      log && !record.convertibleResourceId.empty()) {
    // A product id that the database does not know leaves the log's conversion as it was.
    if (ResourceDataRef product = database.GetById(record.convertibleResourceId)) {
      log->conversionResourceDataSO = product;
    }
  }
  engine::Transform& t = item->transform();
  // Without keeping the world position, the local pose has to be written after the parent is set,
  // which the next three lines do.
  t.SetParent(&parent, /*worldPositionStays=*/false);
  t.SetLocalPosition(localPosition);
  t.SetLocalRotation(localRotation);
  t.SetLocalScale({1, 1, 1});
  item->gameObject().SetActive(true);
  return item;
}

void WriteJson(engine::JsonWriter& out, const StackerSaveData& d) {
  out.BeginObject();
  out.Key("StackerResources");
  out.BeginArray();
  for (const StackerResourceData& r : d.StackerResources) {
    WriteItemJson(out, r.resourceId, r.convertibleResourceId, r.value);
  }
  out.EndArray();
  out.EndObject();
}

// ---- acceptance ----

bool Stacker::CanAddItem(ResourceType _type) const {
  // A forced restriction refuses every type before the mask and the room are looked at, and does
  // so without a log line.
  if (forcedRestriction) return false;
  if (!MaskAccepts(resourceType, _type)) {
    engine::Log("Wrong resource type");
    return false;
  }
  if (HasRoom()) return true;
  engine::Log("Stack is full");
  return false;
}

// `pending` counts items promised but not yet in the count. With maxItems 10 and 8 stacked,
// pending 1 passes (9 < 10) and pending 2 fails (10 < 10). The sum is made in 64 bits so that it
// cannot overflow.
bool Stacker::HasRoom(int pending) const {
  return !isLimited || static_cast<int64_t>(StackedItemCount()) + pending < maxItems;
}

// The same three tests as CanAddItem but without its log lines, which suits callers that ask often
// or have items on the way.
bool Stacker::Accepts(ResourceType type, int pending) const {
  return !forcedRestriction && MaskAccepts(resourceType, type) && HasRoom(pending);
}

bool Stacker::CanAddItem(const Resource* item) const {
  if (!item) {
    engine::LogWarning("Stacker " + gameObject().Path() + ": no item offered");
    return false;
  }
  return CanAddItem(item->type);
}

void Stacker::TryAddItem(Resource* item) {
  // Null is turned away here too, so the scans and their messages below can use the item.
  if (!CanAddItem(item)) return;
  // One item in two slots would be handed out twice.
  for (const auto& held : stackedItems) {
    if (held == item) {
      engine::LogWarning("Stacker " + gameObject().Path() + ": '" + item->gameObject().name +
                         "' is already in this stack");
      return;
    }
  }
  for (const auto& held : itemsToStack) {
    if (held == item) {
      engine::LogWarning("Stacker " + gameObject().Path() + ": '" + item->gameObject().name +
                         "' is already queued for this stack");
      return;
    }
  }
  AddItem(item);
}

// Makes no checks of its own; TryAddItem does those. A routine that is already running picks the
// new item up from the queue, so a second one must not be started beside it.
void Stacker::AddItem(Resource* item) {
  itemsToStack.emplace_back(item);
  MarkChanged();
  if (!isPlacing) StartRoutine(PlaceItems());
}

// ---- placement ----

engine::Routine Stacker::PlaceItems() {
  isPlacing = true;
  while (true) {
    // The save delay starts once the queue has run dry, so a burst of items ends in one save
    // rather than one per item.
    if (itemsToStack.empty()) {
      saveDataTimer = kSaveDelay;
      isPlacing = false;
      co_return;
    }
    // The item leaves the queue before it is placed, because PlaceItem raises OnItemAdded and a
    // listener may queue more items.
    engine::Ref<Resource> next = itemsToStack.front();
    itemsToStack.pop_front();
    Resource* item = next.get();
    // An item that vanished, or that another store's finished tween sent back to the pool,
    // takes no slot and no frame.
    if (!item || !PlaceItem(*item)) continue;
    co_await engine::NextFrame();
  }
}

// Moves an item into the next free slot and reports whether it was stacked. On false neither the
// list nor the parent has been touched, and PlaceItems goes straight on to the next item.
bool Stacker::PlaceItem(Resource& item) {
  engine::GameObject& object = item.gameObject();
  engine::Transform& t = item.transform();
  // Read before the tweens are completed, since completing them can send the item back to the
  // pool. An item that was not pooled to begin with is judged by IsAlive alone.
  const bool wasSpawned = engine::Pool::IsSpawned(object);
  // Another store may still be moving the item: let its tweens land first, so none of them keeps
  // moving it once it is ours.
  engine::Tweens::Kill(t, /*complete=*/true);
  if (!item.IsAlive() || (wasSpawned && !engine::Pool::IsSpawned(object))) {
    engine::LogWarning("Stacker " + gameObject().Path() + ": '" + object.name +
                       "' left for the pool before it was placed");
    return false;
  }

  // Taken before the item joins the list, so it equals the index the item is about to get.
  const int slot = PlacedItemCount();
  const engine::Vec3 target = SlotPosition(slot);
  if (item.col) item.col->SetEnabled(false);
  // Keeping the world position lets the jump start from where the item is now, unless setStartPos
  // moves it above the slot's height.
  t.SetParent(&transform(), /*worldPositionStays=*/true);
  if (setStartPos) t.SetLocalPosition({0, target.y + spawnHeight, 0});
  if (setStartRot) t.SetRotation(engine::Quat::Euler(kStartRotation));
  t.SetLocalScale({1, 1, 1});
  object.SetActive(true);

  engine::Tweens::LocalRotate(t, stackItemRotation, jumpDuration);
  engine::Tweens::LocalJump(t, target, jumpPower, 1, jumpDuration)
      .SetEase(ease)
      .SetDelay(itemPlaceDelay)
      // Small enough for std::function's own buffer: the stack is the item's parent, and the
      // target is the slot's position again.
      .OnComplete([landed = engine::PooledRef<Resource>(&item), slot] {
        // The handle is empty when the item went back to the pool during the jump, even if the
        // same instance has since been spawned again.
        Resource* it = landed.get();
        if (!it) return;
        // Taken by another store mid-air: that store places it now.
        engine::Transform* parent = it->transform().parent();
        Stacker* stacker = parent ? parent->gameObject().GetComponent<Stacker>() : nullptr;
        if (!stacker) return;
        // The slot is worked out anew on landing, so a layout changed during the flight still
        // gives the right resting place.
        it->transform().SetLocalPosition(stacker->SlotPosition(slot));
        stacker->PlayPlaceEffect(it->transform().position());
      });

  // Counts as placed while it is still in the air.
  stackedItems.emplace_back(&item);
  // Listeners hear of the item when it takes its slot, before it has landed.
  OnItemAdded.Invoke();
  return true;
}

void Stacker::PlayPlaceEffect(engine::Vec3 position) {
  if (!itemPlaceParticleEffect) return;
  engine::GameObject* effect =
      SpawnPooled(itemPlaceParticleEffect, position, engine::Quat::Identity(), nullptr);
  if (!effect) return;
  auto* particles = effect->GetComponentInChildren<engine::ParticleEffect>();
  if (!particles) {
    // With no particles there is no duration to wait for, so the instance goes back to the pool at
    // once.
    engine::Pool::Despawn(*effect);
    return;
  }
  particles->Play();
  engine::Pool::Despawn(*effect, particles->mainDuration);
}

// Fills a row along x, then further rows along z, then the next layer up; stackSize.y therefore
// counts rows, not layers. With a stackSize of 2 by 3, index 7 gives column 7 % 2 = 1, layer 7 / 6
// = 1 and row (7 / 2) % 3 = 0.
engine::Vec3 Stacker::SlotPosition(int index) const {
  // A zero or negative row size would divide by zero; such a pile lays out as a single column.
  const int64_t X = std::max(stackSize.x, 1);
  // 64-bit sizes keep the product X * Y from overflowing when both are large.
  const int64_t Y = std::max(stackSize.y, 1);
  // A negative index is treated as the first slot.
  const int64_t i = std::max(index, 0);
  // maxHeight caps the gap on all three axes, not just the vertical one: a gap of 2 with a
  // maxHeight of 0.5 spaces slots 0.5 apart.
  const float gapX = std::min(stackGaps.x, maxHeight);
  const float gapY = std::min(stackGaps.y, maxHeight);
  const float gapZ = std::min(stackGaps.z, maxHeight);
  return {stackOffset.x + gapX * static_cast<float>(i % X),
          stackOffset.y + gapY * static_cast<float>(i / (X * Y)),
          stackOffset.z + gapZ * static_cast<float>((i / X) % Y)};
}

void Stacker::OnEnable() {
  // A routine stops with its component; pick up whatever was left in the queue.
  if (!isPlacing && !itemsToStack.empty()) StartRoutine(PlaceItems());
}

void Stacker::OnDisable() {
  // The placement routine has just been stopped; without this the stack would never place again.
  isPlacing = false;
}

void Stacker::Awake() {
  RegionSave::Join(*this);
}

void Stacker::OnDestroy() {
  RegionSave::Leave(*this);
}

// Notes a change for which the save timer may not be running yet. While items are still being
// placed the timer has not been started for them, and this flag is what makes a pause or quit
// write them.
void Stacker::MarkChanged() {
  unsaved_ = true;
}

// ---- hand-out ----

Resource* Stacker::TakeLastItem() {
  // Items destroyed behind the stack's back are dropped, not handed out.
  while (!stackedItems.empty() && !stackedItems.back()) stackedItems.pop_back();
  // Queued items are not handed out: with an empty pile the answer is null even if PlaceItems
  // still has work.
  if (stackedItems.empty()) return nullptr;
  Resource* item = stackedItems.back().get();
  stackedItems.pop_back();
  MarkChanged();
  OnItemRemoved.Invoke();
  // Each removal restarts the delay, so a run of removals is saved once, after the last of them.
  saveDataTimer = kSaveDelay;
  return item;
}

std::vector<int> Stacker::GetValues() const {
  std::vector<int> values;
  GetValues(values);
  return values;
}

// Counts queued items as well as placed ones, in that order, and skips references whose item is
// gone. The result can be shorter than the two lists together. The caller's vector is emptied
// first and its storage reused.
void Stacker::GetValues(std::vector<int>& values) const {
  values.clear();
  values.reserve(stackedItems.size() + itemsToStack.size());
  for (const auto& ref : stackedItems) {
    if (const Resource* item = ref.get()) values.push_back(item->value);
  }
  for (const auto& ref : itemsToStack) {
    if (const Resource* item = ref.get()) values.push_back(item->value);
  }
}

// Empties the placed pile from the top, raising OnItemRemoved for each item. Items still in the
// queue are not touched.
void Stacker::ClearStack() {
  while (PlacedItemCount() > 0) {
    Resource* item = TakeLastItem();
    // TakeLastItem can find nothing but dead references, in which case there is no item left to
    // despawn.
    if (!item) break;
    engine::Pool::Despawn(item->gameObject());
  }
}

// Lays the pile out again after a layout change: positions jump at once while rotations are
// tweened. A dead reference keeps its index, so the items above it do not move down.
void Stacker::RefreshStack() {
  for (size_t i = 0; i < stackedItems.size(); ++i) {
    Resource* item = stackedItems[i].get();
    if (!item) continue;
    engine::Tweens::LocalRotate(item->transform(), stackItemRotation, jumpDuration);
    item->transform().SetLocalPosition(SlotPosition(static_cast<int>(i)));
  }
}

// Fractions are cut off, so 12.9 gives room for 12. Lowering the capacity removes nothing; a pile
// above the new limit just accepts no more until it has shrunk below it.
void Stacker::SetCapacity(float value) {
  if (!std::isfinite(value)) {
    engine::LogWarning("Stacker " + gameObject().Path() + ": capacity " + std::to_string(value) +
                       " ignored");
    return;
  }
  maxItems = engine::TruncateToInt(value);
}

// ---- saving ----

const std::string& Stacker::SaveKey() const {
  return saveKey_.Get(id);
}

// Placed items come first and queued ones after, the order in which they would have received their
// slots, so a reload rebuilds the same pile.
void Stacker::WriteRecordJson(engine::JsonWriter& out, bool withQueued) const {
  out.BeginObject();
  out.Key("StackerResources");
  out.BeginArray();
  for (const auto& ref : stackedItems) WriteItemJson(out, ref);
  if (withQueued) {
    for (const auto& ref : itemsToStack) WriteItemJson(out, ref);
  }
  out.EndArray();
  out.EndObject();
}

void Stacker::Update() {
  // A timer at or below zero is idle. SaveData sets it to -1, so each countdown saves once.
  if (saveDataTimer > 0) {
    saveDataTimer -= engine::Time::deltaTime();
    if (saveDataTimer <= 0) {
      SaveData();
      // The rest of the region writes with it, at the end of this frame.
      RegionSave::RequestCommit();
    }
  }
}

// A paused application may not get another Update, so the countdown is not waited for. Either sign
// of pending work is enough: a running timer or the unsaved flag.
void Stacker::OnApplicationPause(bool paused) {
  if (paused && (saveDataTimer > 0 || unsaved_)) RegionSave::CommitNow();
}

void Stacker::OnApplicationQuit() {
  if (saveDataTimer > 0 || unsaved_) RegionSave::CommitNow();
}

void Stacker::SaveData() {
  saveDataTimer = -1;
  unsaved_ = false;
  const std::string& key = SaveKey();
  if (key.empty()) {
    engine::LogWarning("Stacker " + gameObject().Path() + ": no GameManager, stack not saved");
    return;
  }
  saveJson_.Clear();
  // Queued items too: the store they left may be written in the same commit.
  WriteRecordJson(saveJson_, /*withQueued=*/true);
  engine::SaveFile::SaveRecordJson(key, StackerSaveData::kSaveTypeName, saveJson_);
  // The line is built on the first save and kept, sparing the path lookup on later ones.
  if (saveLogLine_.empty()) saveLogLine_ = "Save_Stack " + gameObject().Path();
  engine::Log(saveLogLine_);
}

void Stacker::Start() {
  LoadData();
}

// Puts saved items straight into their slots, bypassing the queue, the jump and the checks for
// type and capacity. A stack saved above its present limit therefore returns whole, up to
// kMaxLoadedItems.
void Stacker::LoadData() {
  const std::string& key = SaveKey();
  if (key.empty()) {
    engine::LogWarning("Stacker " + gameObject().Path() + ": no GameManager, stack not loaded");
    return;
  }
  std::optional<StackerSaveData> loaded = LoadStackerRecord(key);
  if (!loaded) return;
  StackerSaveData& data = *loaded;

  std::vector<StackerResourceData>& records = data.StackerResources;
  if (records.size() > static_cast<size_t>(kMaxLoadedItems)) {
    engine::LogWarning("Stacker " + gameObject().Path() + ": saved stack " + key + " holds " +
                       std::to_string(records.size()) + " items, more than " +
                       std::to_string(kMaxLoadedItems) + "; dropping the top " +
                       std::to_string(records.size() - kMaxLoadedItems));
    // Records run from the bottom of the pile to the top, so cutting the tail drops the topmost
    // items.
    records.resize(kMaxLoadedItems);
  }

  const ResourceDatabase* database = nullptr;
  if (GameManager* manager = GameManager::instance.get())
    database = manager->resourceDatabase.get();
  if (!database && !records.empty()) {
    engine::LogError("Stacker " + gameObject().Path() + ": no resource database, " +
                     std::to_string(records.size()) + " saved items not loaded");
  }

  for (const StackerResourceData& record : records) {
    if (!database) break;
    // The slot follows the items placed so far, not the record's index. If the second of three
    // records is skipped, the third one lands in slot 1 and no gap remains.
    const engine::Vec3 slot = SlotPosition(PlacedItemCount());
    Resource* item =
        SpawnSavedItem(record, *database, transform(), slot, engine::Quat::Euler(stackItemRotation),
                       _mbp, "Stacker " + gameObject().Path());
    if (!item) continue;
    stackedItems.emplace_back(item);
  }
  // Raised once for the whole load, even when the record held no items.
  OnItemAdded.Invoke();
}

}  // namespace woodyard

namespace engine {

bool FieldCodec<woodyard::Vector3Int>::Load(woodyard::Vector3Int& out, const Json& value,
                                            LoadContext& context, std::string& error) {
  if (!value.is_array() || value.size() != 3) {
    error = "expected three whole numbers [x, y, z], got " + codec::Describe(value);
    return false;
  }
  // Parts are collected here first, so a bad element leaves `out` unchanged. The error names the
  // element by its index, [1] for a faulty y.
  int parts[3] = {};
  for (size_t i = 0; i < 3; ++i) {
    std::string inner;
    if (!FieldCodec<int>::Load(parts[i], value[i], context, inner)) {
      error = NestError("[" + std::to_string(i) + "]", inner);
      return false;
    }
  }
  out = {parts[0], parts[1], parts[2]};
  return true;
}

// Writes the same three-element array, in x, y, z order, that Load accepts.
Json FieldCodec<woodyard::Vector3Int>::Read(const woodyard::Vector3Int& value) {
  return Json::array({value.x, value.y, value.z});
}

}  // namespace engine
