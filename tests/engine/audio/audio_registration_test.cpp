// AudioSource built from a scene file: clips named by name, and bound methods.
#include "engine/audio/audio_registration.h"

#include <gtest/gtest.h>

#include "engine/assets/component_registry.h"
#include "engine/assets/scene_loader.h"
#include "engine/audio/audio_log.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// Loads small JSON scenes into a World and checks the AudioSource that results, both directly and
// through its ComponentRegistry entry. SetUp registers the component type and the clip before a
// scene is parsed, since loading looks both up by name. The clip registry and AudioLog are static
// and outlive a test, so both are emptied before and after.
class AudioRegistrationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAudioComponents();
    AudioClips::Clear();
    AudioClips::Register("click", 0.1f);
    AudioLog::Clear();
  }
  void TearDown() override {
    AudioClips::Clear();
    AudioLog::Clear();
  }
  bool Load(const char* text) {
    return SceneLoader::LoadJson(world_, world_.activeScene(), Json::parse(text), "audio.json");
  }
  World world_;
};

TEST_F(AudioRegistrationTest, ClipFieldsNameClipsAndPlayOnAwakeRuns) {
  ASSERT_TRUE(Load(R"({ "name": "Audio", "objects": [
    { "name": "Button", "components": [ { "type": "AudioSource", "clip": "click",
        "volume": 0.5, "playOnAwake": true, "outputAudioMixerGroup": "Sfx" } ] },
    { "name": "Silent", "components": [ { "type": "AudioSource", "clip": null } ] }
  ]})"));
  auto* button = world_.FindObject("Button")->GetComponent<AudioSource>();
  EXPECT_EQ(button->clip.name(), "click");
  EXPECT_EQ(button->clip.get(), AudioClips::Get("click"));
  // ASSERT, not EXPECT, because the next lines dereference Last(), which needs an entry.
  ASSERT_EQ(AudioLog::Count("click"), 1) << "played when the scene woke";
  EXPECT_EQ(AudioLog::Last()->volume, 0.5f);
  EXPECT_EQ(AudioLog::Last()->group, "Sfx");
  EXPECT_FALSE(world_.FindObject("Silent")->GetComponent<AudioSource>()->clip);

  const ComponentTypeInfo* type = ComponentRegistry::Get().Find("AudioSource");
  EXPECT_EQ(type->ReadField(*button, "clip"), Json("click"));
  std::string error;
  // The JSON array holds the arguments in order: clip name, then volume scale. The source's volume
  // of 0.5 times 0.25 gives the 0.125 checked below, which a float holds exactly.
  ASSERT_TRUE(type->InvokeMethod(*button, "PlayOneShot", Json::array({"click", 0.25}), error))
      << error;
  EXPECT_TRUE(AudioLog::Last()->oneShot);
  EXPECT_EQ(AudioLog::Last()->volume, 0.125f);
  // The test never steps the world, so the 0.1 s clip has had no frames in which to run out.
  EXPECT_EQ(type->ReadField(*button, "isPlaying"), Json(true));
}

TEST_F(AudioRegistrationTest, AClipMustBeANameOrNull) {
  LogCapture capture;
  EXPECT_FALSE(Load(R"({ "name": "Bad", "objects": [
    { "name": "Button", "components": [ { "type": "AudioSource", "clip": 3 } ] } ]})"));
  EXPECT_TRUE(capture.Contains("expected a clip name"));
}

}  // namespace
}  // namespace engine
