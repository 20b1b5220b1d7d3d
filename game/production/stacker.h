// Stacker: a typed, capacity-bound pile of items laid out in a grid of slots. Items arrive through
// TryAddItem, wait in a queue and are placed one per frame with a short jump into the next free
// slot; they leave last-in first-out through TakeLastItem. The items are saved under the region's
// key half a second after the last change (and at once when the application pauses or quits),
// and rebuilt in the start step. The save is the region's (RegionSave): when any store of the
// region saves, a stack changed since its last save writes too, queued items included (they are
// the slots they are heading for), so an item on its way in is never in no store.
//
// The stack owns its save countdown and its acceptance rule: other components ask Accepts or
// HasRoom and call SaveData, never touch the countdown.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/field_codec.h"
#include "engine/assets/template_ref.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/fifo_queue.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/material_property_block.h"
#include "engine/storage/json_writer.h"
#include "engine/tween/ease.h"
#include "game/core/region_key.h"
#include "game/core/region_save.h"
#include "game/production/resource.h"
#include "game/production/resource_type.h"

namespace woodyard {

// Three whole numbers (slots per row, rows per layer, unused depth); written [x, y, z].
struct Vector3Int {
  int x = 0, y = 0, z = 0;
  constexpr bool operator==(const Vector3Int&) const = default;
};

struct StackerResourceData {
  std::string resourceId;             // id of the item's definition
  std::string convertibleResourceId;  // a log's product definition id; else empty
  int value = 0;
};
void to_json(nlohmann::json& j, const StackerResourceData& d);
void from_json(const nlohmann::json& j, StackerResourceData& d);

struct StackerSaveData {
  static constexpr const char* kSaveTypeName = "StackerSaveData";
  std::vector<StackerResourceData> StackerResources;  // placed items, bottom (slot 0) first
};
void to_json(nlohmann::json& j, const StackerSaveData& d);
void from_json(const nlohmann::json& j, StackerSaveData& d);
// The same JSON text as to_json's dump, written without allocating into a reused writer.
void WriteJson(engine::JsonWriter& out, const StackerSaveData& d);

class ResourceDatabase;

// One item of a saved pile, as StackerSaveData lists it (nothing for an empty ref).
void WriteItemJson(engine::JsonWriter& out, const engine::Ref<Resource>& item);
// Saves `items` as a pile's record under `key`, built in the reused `json`: the record of every
// store that holds items outside a stack (a carrier, the conveyor).
void SaveItemsRecord(const std::string& key, engine::JsonWriter& json,
                     std::span<const engine::Ref<Resource>> items);
// Spawns the item a saved entry describes under `parent` at the local pose, held (no collider,
// kinematic) and shown; null, with a log line naming `owner`, when no definition has its id.
Resource* SpawnSavedItem(const StackerResourceData& record, const ResourceDatabase& database,
                         engine::Transform& parent, engine::Vec3 localPosition,
                         engine::Quat localRotation, engine::MaterialPropertyBlock& mbp,
                         const std::string& owner);
// The saved list under `key` of the save file; nullopt when absent or unreadable (logged there).
std::optional<StackerSaveData> LoadStackerRecord(const std::string& key);

class Stacker : public engine::Component, public SavedStore {
 public:
  static constexpr float kSaveDelay = 0.5f;
  // A saved list longer than this is cut before anything spawns: a corrupt or runaway record
  // must not flood the scene. Far above any pile the game builds.
  static constexpr int kMaxLoadedItems = 1000;
  static constexpr const char* BaseColorID = engine::MeshRenderer::kBaseColor;

  // ---- designer values ----
  int id = 0;
  ResourceType resourceType = ResourceType::None;
  bool isLimited = true;
  int maxItems = 44;
  engine::Vec3 stackOffset{0, 0, 0};
  Vector3Int stackSize{3, 3, 3};
  engine::Vec3 stackGaps{0.5f, 0.5f, 0.5f};
  float maxHeight = 9;
  engine::Vec3 stackItemRotation{0, 0, 0};
  float spawnHeight = 1;
  engine::TemplateRef itemPlaceParticleEffect;
  float itemPlaceDelay = 0;
  engine::Ease ease = engine::Ease::OutQuad;  // the library's default until the scene sets one
  float jumpPower = 0;
  float jumpDuration = 0;
  bool setStartPos = true;
  bool setStartRot = true;

  // ---- state ----
  engine::FifoQueue<engine::Ref<Resource>> itemsToStack;  // accepted, not yet placed
  std::vector<engine::Ref<Resource>> stackedItems;        // placed, bottom (index 0) first
  bool isPlacing = false;
  engine::Event<> OnItemAdded;
  engine::Event<> OnItemRemoved;
  bool forcedRestriction = false;  // while true nothing is accepted
  float saveDataTimer = -1;        // no save pending while not above 0

  // ---- counts ----
  int PlacedItemCount() const { return static_cast<int>(stackedItems.size()); }
  int StackedItemCount() const {
    return static_cast<int>(stackedItems.size() + itemsToStack.size());
  }
  int MaxItemCount() const { return maxItems; }
  ResourceType GetResourceType() const { return resourceType; }

  // ---- operations ----
  bool CanAddItem(ResourceType _type) const;
  bool CanAddItem(const Resource* item) const;
  // The acceptance rule without its log lines, for callers that only look ahead; `pending`
  // counts items the caller is about to offer.
  bool Accepts(ResourceType type, int pending = 0) const;
  // Room for `pending` more items, placed and queued counted (always, when not limited).
  bool HasRoom(int pending = 0) const;
  void TryAddItem(Resource* item);
  // The top placed item, or null when none is placed; queued items are never handed out.
  Resource* TakeLastItem();
  // Values of the placed items bottom first, then of the queued items in queue order.
  std::vector<int> GetValues() const;
  // The same into `out`, which keeps its storage from one call to the next.
  void GetValues(std::vector<int>& out) const;
  void ClearStack();
  void RefreshStack();
  void SetCapacity(float value);
  // Writes the record now (placed then queued items) and ends a pending countdown.
  void SaveData();
  void LoadData();
  // A change not yet written.
  bool HasUnsavedChange() const override { return unsaved_ || saveDataTimer > 0; }
  void SaveChange() override { SaveData(); }

  // Local position of slot `index` (the number of items placed before it).
  engine::Vec3 SlotPosition(int index) const;
  // prefix + "StackerNum" + id; empty when the scene has no GameManager. Kept between calls
  // while the prefix and id stay the same, so a save builds no key.
  const std::string& SaveKey() const;
  // Appends the stack's StackerSaveData as JSON: the placed items, then (with `withQueued`) the
  // queued ones in queue order, the slots they are heading for.
  void WriteRecordJson(engine::JsonWriter& out, bool withQueued) const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  void AddItem(Resource* item);
  engine::Routine PlaceItems();
  // False when the item cannot be placed after all (it went back to the pool meanwhile).
  bool PlaceItem(Resource& item);
  void PlayPlaceEffect(engine::Vec3 position);
  void MarkChanged();

  engine::MaterialPropertyBlock _mbp;
  bool unsaved_ = false;
  engine::JsonWriter saveJson_;  // reused by every save, so steady saves allocate nothing
  std::string saveLogLine_;      // "Save_Stack " + path, built at the first save
  RegionKey saveKey_{"StackerNum"};
};

}  // namespace woodyard

namespace engine {
template <>
struct FieldCodec<woodyard::Vector3Int> {
  static bool Load(woodyard::Vector3Int& out, const Json& value, LoadContext& context,
                   std::string& error);
  static Json Read(const woodyard::Vector3Int& value);
};
}  // namespace engine
