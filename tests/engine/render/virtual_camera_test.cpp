// VirtualCamera and CameraBrain: which shot is live, hand-back, targets and blends.
#include "engine/render/virtual_camera.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/camera_brain.h"

namespace engine {
namespace {

// Creates shots, steps the world and reads the result from the one real camera, which the brain
// moves. The brain picks the shot with the highest priority and, on a tie, the one activated last.
// A change of shot blends over the default time, so tests that expect a position straight after
// one step set the blend to 0 first.
constexpr float kDt = 1.0f / 60;

class VirtualCameraTest : public ::testing::Test {
 protected:
  // The tag is what marks this camera as the main one. Shots never touch camera_ themselves; it
  // shows what the brain made of them.
  void SetUp() override {
    GameObject* o = world_.CreateObject("Main Camera");
    o->tag = Camera::kMainCameraTag;
    camera_ = o->AddComponent<Camera>();
  }

  VirtualCamera* MakeShot(const char* name, Vec3 position, int priority = 10, float fov = 60) {
    world_.BeginBatch();  // fields first, then OnEnable, as a scene loads
    GameObject* o = world_.CreateObject(name);
    o->transform().SetPosition(position);
    auto* v = o->AddComponent<VirtualCamera>();
    v->priority = priority;
    v->fieldOfView = fov;
    world_.EndBatch();
    return v;
  }

  Vec3 CameraPosition() const { return camera_->transform().position(); }
  CameraBrain& brain() { return world_.Service<CameraBrain>(); }

  World world_;
  Camera* camera_ = nullptr;
};

TEST_F(VirtualCameraTest, LatestActivatedShotWinsAndDeactivatingHandsBack) {
  brain().SetDefaultBlend(0);  // cuts, so each change shows at once
  VirtualCamera* a = MakeShot("A", {1, 0, 0}, 10, 40);
  world_.Step(kDt);
  EXPECT_EQ(brain().activeVirtualCamera(), a);
  EXPECT_EQ(CameraPosition(), (Vec3{1, 0, 0}));
  EXPECT_EQ(camera_->fieldOfView, 40);

  // Same priority as A, so only the later activation makes B win.
  VirtualCamera* b = MakeShot("B", {2, 0, 0}, 10, 50);
  world_.Step(kDt);
  EXPECT_TRUE(b->isLive());
  EXPECT_FALSE(a->isLive());
  EXPECT_EQ(CameraPosition(), (Vec3{2, 0, 0}));
  EXPECT_EQ(camera_->fieldOfView, 50);

  b->gameObject().SetActive(false);
  world_.Step(kDt);
  EXPECT_EQ(brain().activeVirtualCamera(), a);
  EXPECT_EQ(CameraPosition(), (Vec3{1, 0, 0}));

  // Re-activating A's rival makes it the newest again; disabling the component works as well.
  b->gameObject().SetActive(true);
  world_.Step(kDt);
  EXPECT_EQ(brain().activeVirtualCamera(), b);
  b->SetEnabled(false);
  world_.Step(kDt);
  EXPECT_EQ(brain().activeVirtualCamera(), a);

  world_.Destroy(&a->gameObject());
  world_.Step(kDt);
  EXPECT_EQ(brain().activeVirtualCamera(), nullptr);
  EXPECT_EQ(CameraPosition(), (Vec3{1, 0, 0})) << "with no shot the camera stays put";
}

TEST_F(VirtualCameraTest, HigherPriorityBeatsANewerActivation) {
  // Created first on purpose: by activation order alone Low would win, so the result rests on
  // priority.
  VirtualCamera* high = MakeShot("High", {0, 5, 0}, 20);
  VirtualCamera* low = MakeShot("Low", {0, 1, 0}, 10);
  world_.Step(kDt);
  EXPECT_EQ(brain().activeVirtualCamera(), high);

  low->priority = 30;  // read every frame
  world_.Step(kDt);
  EXPECT_EQ(brain().activeVirtualCamera(), low);

  low->priority = 20;  // a tie: the newer activation wins
  world_.Step(kDt);
  EXPECT_EQ(brain().activeVirtualCamera(), low);
  // Makes High the newest at priority 20 without switching it off and on, which turns the tie in
  // its favour.
  high->MoveToTopOfPrioritySubqueue();
  world_.Step(kDt);
  EXPECT_EQ(brain().activeVirtualCamera(), high);
}

TEST_F(VirtualCameraTest, FollowsWithOffsetAndAimsAtTheTarget) {
  GameObject* player = world_.CreateObject("Player");
  VirtualCamera* shot = MakeShot("Follow", {});
  shot->follow = player;
  shot->lookAt = player;
  shot->offset = {0, 10, -10};

  // The target moves in Update; the brain runs after it, in the same frame.
  player->transform().SetPosition({4, 0, 4});
  world_.Step(kDt);
  // Target (4, 0, 4) plus offset (0, 10, -10) gives (4, 10, -6).
  EXPECT_EQ(CameraPosition(), (Vec3{4, 10, -6}));
  Vec3 aim = (Vec3{4, 0, 4} - CameraPosition()).Normalized();
  // Both are unit vectors, so a distance near zero means they point the same way.
  EXPECT_NEAR(Vec3::Distance(camera_->transform().forward(), aim), 0.0f, 1e-4f);

  world_.Destroy(player);
  world_.Step(kDt);
  // The reference turns false once its object is destroyed, so it never dangles.
  EXPECT_FALSE(shot->follow);
  EXPECT_EQ(CameraPosition(), (Vec3{4, 10, -6})) << "a lost target leaves the shot where it was";
}

TEST_F(VirtualCameraTest, BlendMovesSmoothlyToTheNewShot) {
  EXPECT_FLOAT_EQ(brain().defaultBlend(), 1.0f) << "shots blend over a second unless told";
  MakeShot("A", {0, 0, 0});
  world_.Step(kDt);
  EXPECT_EQ(CameraPosition(), (Vec3{0, 0, 0})) << "the first shot cuts in";

  MakeShot("B", {10, 0, 0});
  float last = 0;
  // 30 steps of 1/60 s are half of the one second blend. The position may pause but must never
  // move back.
  for (int i = 0; i < 30; ++i) {
    world_.Step(kDt);
    EXPECT_TRUE(brain().isBlending());
    EXPECT_GE(CameraPosition().x, last);
    last = CameraPosition().x;
  }
  EXPECT_NEAR(last, 5.0f, 0.5f) << "halfway through the blend, halfway there";
  // 40 more steps make about 1.17 s in total, past the end of the blend.
  for (int i = 0; i < 40; ++i) world_.Step(kDt);
  EXPECT_FALSE(brain().isBlending());
  EXPECT_EQ(CameraPosition(), (Vec3{10, 0, 0}));
}

}  // namespace
}  // namespace engine
