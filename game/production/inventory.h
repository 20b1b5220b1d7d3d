// Inventory: the pile a character carries on its back (the worker's and each assistant's). One
// ordered list of items of any type, bottom first, drawn as a column above the carry point; each
// incoming item jumps onto the top. While anything is carried the animator's carry layer is
// blended in. The worker's inventory also collects money piles: every bundle flies to the collect
// point and pays its value into cash when it lands. Money never enters the carried list.
//
// What a character carries is a store of the region like a stack: it is saved as a
// StackerSaveData list under prefix + "Carried" + the carrier's object name whenever the region
// commits (RegionSave), and put back on the carrier's back in the start step.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/template_ref.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/render/material_property_block.h"
#include "engine/storage/json_writer.h"
#include "engine/tween/ease.h"
#include "game/core/region_save.h"
#include "game/production/resource.h"
#include "game/production/stacker.h"

namespace engine {
class Animator;
}

namespace woodyard {

class Inventory : public engine::Component, public SavedStore {
 public:
  static constexpr const char* kCarriedSaveWord = "Carried";
  static constexpr float kRotateDuration = 0.2f;
  static constexpr float kMoneyDelayStep = 0.01f;  // between two bundles of one pile
  static constexpr float kMoneyMinDelay = 0.01f;
  static constexpr float kMoneyMaxDelay = 0.5f;
  static constexpr float kMoneyEffectExtraSeconds = 2.0f;
  static constexpr int kTutorialStep = 5;  // the step that waits for the first carried item

  // ---- designer values ----
  int maxItems = 10;
  engine::TransformRef stackPoint;
  Vector3Int stackSize{3, 3, 3};             // x * y items share one height; z is not used
  engine::Vec3 stackGaps{0.5f, 0.5f, 0.5f};  // only y is used
  engine::Vec3 stackItemRotation{0, 0, 0};
  engine::Vec3 stackOffset{0, 0, 0};
  engine::Ref<engine::Animator> characterAnimator;
  std::string carryLayerName = "Carry";
  float jumpPower = 1;
  float jumpDuration = 0.3f;
  engine::Ease ease = engine::Ease::OutQuad;
  engine::TemplateRef itemPlaceParticleEffect;
  bool canCollectMoney = true;
  engine::TransformRef moneyCollectPoint;
  engine::TemplateRef moneyCollectEffect;
  engine::AudioClipRef moneyCollectAudio;
  engine::AudioClipRef itemCollectAudio;
  bool vibrateOnItemCollect = false;

  // ---- state ----
  std::vector<engine::Ref<Resource>> items;  // bottom (index 0) to top
  int carryLayerIndex = -1;                  // looked up in the start step

  int ItemCount() const { return static_cast<int>(items.size()); }
  bool CanAddItems() const { return ItemCount() < maxItems; }

  // Appends and animates the item; the capacity is the caller's to test.
  void AddItem(Resource* item);
  Resource* PeekLastItem() const;
  // Null when index is out of range.
  Resource* PeekItemAtIndex(int index) const;
  Resource* TakeLastItem();
  // Removes the item at index; the items above it move down to their new slots at once.
  Resource* TakeItemAtIndex(int index);
  void InventoryUpdated();
  // Starts the collection of that pile when this inventory collects money.
  void CollectMoney(Stacker* moneyStack);
  void SetCapacity(float value);

  // Local position (under stackPoint) of the slot of item `index`.
  engine::Vec3 SlotPosition(int index) const;
  // Index of the item in the carried list, or -1.
  int IndexOf(const Resource* item) const;
  float CarryLayerWeight() const;

  void Start() override;
  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  // prefix + "Carried" + object name, fixed in the start step; empty before it.
  const std::string& SaveKey() const { return saveKey_; }
  bool HasUnsavedChange() const override { return unsaved_; }
  void SaveChange() override;

 private:
  void LoadCarried();
  engine::Transform& StackParent();
  void OnItemLanded(Resource& item);
  engine::Routine CollectMoneyRoutine(engine::Ref<Stacker> moneyStack);

  bool unsaved_ = false;
  std::string saveKey_;
  engine::JsonWriter saveJson_;  // reused, so steady saves allocate nothing
  engine::MaterialPropertyBlock mbp_;
};

}  // namespace woodyard
