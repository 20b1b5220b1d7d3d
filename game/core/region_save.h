// RegionSave: the one commit point of a region's stores. Each store of the typed save file that
// holds items or cash (stacks, carried piles, cash, the units' ground items, a machine's item in
// work) joins it. A store's own countdown still decides when the region saves, but when one
// runs out every store with an unsaved change writes at the end of that frame, and the save file
// commits them together: an item moved between two stores is never saved in both or in neither.
//
//   RegionSave::Join(*this);          // in the start step
//   RegionSave::RequestCommit();      // the store's countdown ran out
//   RegionSave::CommitNow();          // before a write to another database that relies on it
//
// A store of another database whose values are bought with the save file's (the player's level
// and experience in the preferences) joins after the commit: it writes only once the save file
// has committed, so a kill between the two files may lose its gain but never keeps it without
// what paid for it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/world.h"

namespace woodyard {

class SavedStore {
 public:
  virtual bool HasUnsavedChange() const = 0;
  // Writes the store's record now (the save file may hold it until the frame's commit).
  virtual void SaveChange() = 0;

 protected:
  ~SavedStore() = default;
};

class RegionSave final : public engine::WorldService {
 public:
  // Joining twice is one membership; a store leaves before it goes away.
  static void Join(SavedStore& store);
  // Written after each region commit that succeeded (or had nothing to commit). False without a
  // world to commit in.
  static bool JoinAfterCommit(SavedStore& store);
  // Leaves either list.
  static void Leave(SavedStore& store);
  // At the end of this frame every store with an unsaved change writes, then all commit.
  static void RequestCommit();
  // The same, at once.
  static void CommitNow();

  uint32_t Phases() const override { return static_cast<uint32_t>(engine::FramePhase::FrameEnd); }
  void OnPhase(engine::FramePhase phase) override;

  // Commits made so far (for the benchmark and tests).
  static uint64_t CommitCount();

 private:
  static RegionSave* Current(bool create);
  void Attach(engine::World& world);
  void WriteAndCommit();

  std::vector<SavedStore*> stores_;
  std::vector<SavedStore*> afterCommit_;
  engine::World* world_ = nullptr;
  bool requested_ = false;
  bool rewriteAll_ = false;
};

}  // namespace woodyard
