#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/errors.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/debug_draw.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "tests/support/engine_sandbox.h"

namespace engine {
namespace {

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Instance().SetTargetFrameRate(50);
    DebugDraw::Clear();
  }
  void TearDown() override { Camera::SetImageEffectsSupported(true); }
  World& world = World::Instance();
  test_support::EngineSandbox sandbox;
};

// The blink of a hit car changes its own materials, not every car's.
TEST_F(RenderTest, SharedMaterialsChangeEverywhereOwnCopiesChangeAlone) {
  auto paint = Material::Create("CarPaint");
  auto* a = GameObject::Create("A")->AddComponent<MeshRenderer>(Mesh::Box(), paint);
  auto* b = GameObject::Create("B")->AddComponent<MeshRenderer>(Mesh::Box(), paint);
  paint->SetColor("_Color", Color::Red());
  EXPECT_EQ(b->SharedMaterial()->MainColor(), Color::Red());

  std::shared_ptr<Material> own = a->GetMaterial();
  own->SetMainColor({1, 1, 1, 0.25f});
  EXPECT_EQ(a->GetMaterial(), own);
  EXPECT_EQ(own->Name(), "CarPaint (Instance)");
  EXPECT_EQ(b->SharedMaterial()->MainColor(), Color::Red());
  EXPECT_GT(own->Version(), 0u);
  EXPECT_THROW(own->GetColor("_EmissionColor"), EngineError);
  EXPECT_FALSE(own->HasColor("_EmissionColor"));
}

// A pooled one-shot effect: plays with its children and ends by itself once
// its duration is over and its last particles have died.
TEST_F(RenderTest, OneShotEffectStopsByItselfInGameTime) {
  GameObject* root = GameObject::Create("FX_baozha02_hg");
  GameObject* sparks = GameObject::Create("Sparks", root);
  ParticleSystem::Settings oneShot;
  oneShot.playOnAwake = false;
  oneShot.looping = false;
  oneShot.duration = 1.0f;
  oneShot.startLifetime = 0.5f;
  oneShot.emissionRate = 20;
  auto* child = sparks->AddComponent<ParticleSystem>(oneShot);
  oneShot.burstCount = 5;
  auto* blast = root->AddComponent<ParticleSystem>(oneShot);
  blast->Play();
  EXPECT_TRUE(child->IsPlaying());
  EXPECT_EQ(blast->AliveCount(), 5);

  world.StepFrames(25);  // 0.5 s: the burst has died, the rate keeps ~10 alive
  EXPECT_TRUE(blast->IsPlaying());
  EXPECT_NEAR(blast->AliveCount(), 10, 1);
  world.StepFrames(30);  // 1.1 s: no more emission, the last ones are fading
  EXPECT_FALSE(blast->IsEmitting());
  EXPECT_TRUE(blast->IsPlaying());
  world.StepFrames(25);  // 1.6 s
  EXPECT_FALSE(blast->IsPlaying());
  EXPECT_FALSE(child->IsPlaying());
  EXPECT_EQ(blast->AliveCount(), 0);
}

TEST_F(RenderTest, StopPlayOnAwakeAndInactiveEffects) {
  GameObject* shield = GameObject::Create("FX_hudun02");
  auto* system = shield->AddComponent<ParticleSystem>();  // plays on awake, loops
  world.StepFrames(10);
  EXPECT_TRUE(system->IsPlaying());
  system->Stop();
  EXPECT_FALSE(system->IsPlaying());
  EXPECT_TRUE(system->IsAlive());  // what was emitted fades out
  system->Stop(true, true);
  EXPECT_FALSE(system->IsAlive());

  shield->SetActive(false);
  system->Play();
  EXPECT_FALSE(system->IsPlaying());
  shield->SetActive(true);  // play on awake again
  EXPECT_TRUE(system->IsPlaying());
  EXPECT_THROW(system->SetDuration(-1), EngineError);
}

TEST_F(RenderTest, CameraSwitchesOverlaysAndImageEffectsByName) {
  GameObject* cameraObject = GameObject::Create("MainCamera");
  cameraObject->SetTag("MainCamera");
  auto* camera = cameraObject->AddComponent<Camera>();
  GameObject* speedLines = GameObject::Create("SpeedUpEffect", cameraObject);
  camera->SetOverlay("SpeedUp", speedLines);
  EXPECT_EQ(Camera::Main(), camera);

  camera->SetOverlayActive("SpeedUp", false);
  EXPECT_FALSE(speedLines->ActiveSelf());
  EXPECT_FALSE(camera->IsOverlayActive("SpeedUp"));
  EXPECT_THROW(camera->SetOverlayActive("Lighting", true), EngineError);

  ImageEffect& blur = camera->AddImageEffect("RadialBlur");
  blur.SetParameter("_SampleDist", 0.17f);
  camera->AddImageEffect("Other");
  camera->SetImageEffectEnabled("RadialBlur", true);
  EXPECT_TRUE(camera->IsImageEffectEnabled("RadialBlur"));
  EXPECT_FLOAT_EQ(camera->FindImageEffect("RadialBlur")->Parameter("_SampleDist"), 0.17f);
  EXPECT_THROW(camera->SetImageEffectEnabled("Bloom", true), EngineError);

  Camera::SetImageEffectsSupported(false);  // a device without image effects
  camera->SetImageEffectEnabled("RadialBlur", true);
  EXPECT_FALSE(camera->IsImageEffectEnabled("RadialBlur"));
}

TEST_F(RenderTest, CameraMapsWorldToScreenAndBack) {
  GameObject* object = GameObject::Create("Camera");
  object->GetTransform().SetPosition({0, 10, 0});
  object->GetTransform().SetEulerAngles({0, 90, 0});  // looking along +x
  auto* camera = object->AddComponent<Camera>();
  camera->SetPixelSize(800, 600);

  const Vector3 ahead = camera->WorldToScreenPoint({20, 10, 0});
  EXPECT_TRUE(Approximately(ahead, {400, 300, 20}, 1e-3f));
  const Vector3 above = camera->WorldToScreenPoint({20, 15, 0});
  EXPECT_GT(above.y, 300);
  const Vector3 world = camera->ScreenToWorldPoint({123, 456, 30});
  EXPECT_TRUE(Approximately(camera->WorldToScreenPoint(world), {123, 456, 30}, 1e-2f));

  camera->SetOrthographic(true);
  camera->SetOrthographicSize(5);
  EXPECT_NEAR(camera->WorldToScreenPoint({20, 15, 0}).y, 600, 1e-3f);
  EXPECT_THROW(camera->SetFieldOfView(180), EngineError);
  EXPECT_THROW(camera->SetClipPlanes(5, 1), EngineError);
}

TEST_F(RenderTest, DebugLinesLastForTheirDurationInGameTime) {
  DebugDraw::Line({0, 0, 0}, {1, 0, 0}, Color::Red());         // this frame only
  DebugDraw::Ray({0, 0, 0}, {0, 0, 60}, Color::Gray(), 1.0f);  // one second
  EXPECT_EQ(DebugDraw::Lines().size(), 2u);
  world.StepFrame();
  ASSERT_EQ(DebugDraw::Lines().size(), 1u);
  EXPECT_EQ(DebugDraw::Lines()[0].to, (Vector3{0, 0, 60}));
  world.StepFrames(50);
  EXPECT_TRUE(DebugDraw::Lines().empty());
}

// The road tool gives every road mesh a collider made from its triangles.
// A new world starts again at frame 0 and time 0: lines of the old one must not
// survive just because the new one has reached the same frame and time.
TEST_F(RenderTest, DebugLinesOfAnOldWorldGoAtItsReset) {
  DebugDraw::Line({0, 0, 0}, {1, 0, 0}, Color::Red(), 10.0f);
  ASSERT_EQ(DebugDraw::Lines().size(), 1u);
  world.Reset();
  EXPECT_TRUE(DebugDraw::Lines().empty());
}

TEST_F(RenderTest, MeshesGiveTrianglesThatMakeColliders) {
  EXPECT_EQ(Mesh::Box().Triangles().size(), 36u);
  const auto ribbon = Mesh::Ribbon({{0, 0, 0}, {0, 0, 10}}, 4).Triangles();
  ASSERT_EQ(ribbon.size(), 6u);
  EXPECT_EQ(ribbon[0], (Vector3{2, 0, 0}));  // the side toward +x is the right-hand edge
  EXPECT_EQ(ribbon[1], (Vector3{-2, 0, 0}));
  EXPECT_THROW(Mesh::FromTriangles({{0, 0, 0}}), EngineError);
}

}  // namespace
}  // namespace engine
