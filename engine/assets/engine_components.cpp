// RegisterEngineComponents: one call per engine layer that has components to register.
#include "engine/assets/engine_components.h"

#include "engine/assets/component_registry.h"

namespace engine {

void RegisterEngineComponents() {
  // Each engine layer adds its registration here as it lands, for example
  //   RegisterPhysicsComponents();  // BoxCollider, SphereCollider, CapsuleCollider, Rigidbody,
  //                                 // CharacterMover
  //   RegisterNavComponents();      // NavAgent
  //   RegisterAnimComponents();     // Animator
  //   RegisterRenderComponents();   // MeshRenderer, Light, ParticleEffect, LineRenderer, Camera,
  //                                 // VirtualCamera
  //   RegisterAudioComponents();    // AudioSource
  //   RegisterUiComponents();       // Canvas, RectTransform, Image, Text, Button, Slider,
  //                                 // CanvasGroup, ScrollView, UiAnimation
  // Registering twice replaces, so calling this again (tests, restart) is harmless.
}

}  // namespace engine
