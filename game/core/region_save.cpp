// RegionSave: the stores of the current world and their shared commit.
#include "game/core/region_save.h"

#include <algorithm>

#include "engine/storage/save_file.h"

namespace woodyard {
namespace {
uint64_t g_commits = 0;
}  // namespace

RegionSave* RegionSave::Current(bool create) {
  engine::World* world = engine::World::Current();
  if (!world) return nullptr;
  if (!create) return world->FindService<RegionSave>();
  RegionSave& save = world->Service<RegionSave>();
  save.Attach(*world);
  return &save;
}

void RegionSave::Attach(engine::World& world) {
  if (world_) return;
  world_ = &world;
  // A scene change tears the region down at once: its stores write while their items exist.
  world.sceneUnloading.Add([this](engine::Scene&) { WriteAndCommit(); }, this);
}

void RegionSave::Join(SavedStore& store) {
  RegionSave* save = Current(true);
  if (!save) return;
  if (std::find(save->stores_.begin(), save->stores_.end(), &store) == save->stores_.end())
    save->stores_.push_back(&store);
}

bool RegionSave::JoinAfterCommit(SavedStore& store) {
  RegionSave* save = Current(true);
  if (!save) return false;
  if (std::find(save->afterCommit_.begin(), save->afterCommit_.end(), &store) ==
      save->afterCommit_.end())
    save->afterCommit_.push_back(&store);
  return true;
}

void RegionSave::Leave(SavedStore& store) {
  if (RegionSave* save = Current(false)) {
    std::erase(save->stores_, &store);
    std::erase(save->afterCommit_, &store);
  }
}

void RegionSave::RequestCommit() {
  if (RegionSave* save = Current(true)) save->requested_ = true;
}

void RegionSave::CommitNow() {
  if (RegionSave* save = Current(true)) {
    save->WriteAndCommit();
  } else {
    engine::SaveFile::Commit();
  }
}

void RegionSave::OnPhase(engine::FramePhase phase) {
  if (phase != engine::FramePhase::FrameEnd) return;
  // Writes made outside any countdown (a sale's record) commit with the whole region too.
  if (requested_ || engine::SaveFile::HasUncommitted()) WriteAndCommit();
}

void RegionSave::WriteAndCommit() {
  requested_ = false;
  // By index: a store's write may not join or leave, but stay safe if one does.
  // After a failed commit the file holds an older picture of some stores only: every store
  // writes again, changed or not, so the next commit is whole.
  const bool all = rewriteAll_;
  rewriteAll_ = false;
  for (size_t i = 0; i < stores_.size(); ++i) {
    SavedStore* store = stores_[i];
    if (all || store->HasUnsavedChange()) store->SaveChange();
  }
  bool committed = true;
  if (engine::SaveFile::HasUncommitted()) {
    committed = engine::SaveFile::Commit();
    if (!committed) rewriteAll_ = true;
    ++g_commits;
  }
  // Not before the save file holds what they rely on; after a failed commit they wait for the
  // next one.
  if (!committed) return;
  for (size_t i = 0; i < afterCommit_.size(); ++i) {
    SavedStore* store = afterCommit_[i];
    if (store->HasUnsavedChange()) store->SaveChange();
  }
}

uint64_t RegionSave::CommitCount() {
  return g_commits;
}

}  // namespace woodyard
