#include "engine/core/transform.h"

#include <gtest/gtest.h>

#include "core_test_support.h"
#include "engine/core/errors.h"
#include "engine/core/math.h"

namespace engine::test {
namespace {

#define EXPECT_VEC_NEAR(actual, expected) \
  EXPECT_TRUE(Approximately((actual), (expected), 1e-4f)) << ::testing::PrintToString(actual)

TEST(Rotation, AxesAndPositiveYawTurnClockwiseSeenFromAbove) {
  struct Case {
    Vector3 euler;
    Vector3 forward;
  };
  const Case cases[] = {
      {{0, 90, 0}, Vector3::Right()},  // yaw +90: forward becomes right
      {{0, -90, 0}, Vector3::Left()},   {{0, 180, 0}, Vector3::Back()},
      {{90, 0, 0}, Vector3::Down()},     // pitch +90 points forward down
      {{0, 0, 90}, Vector3::Forward()},  // roll leaves forward alone
  };
  for (const Case& c : cases) {
    EXPECT_VEC_NEAR(Quaternion::Euler(c.euler) * Vector3::Forward(), c.forward);
  }
  EXPECT_VEC_NEAR(Quaternion::Euler(0, 0, 90) * Vector3::Right(), Vector3::Up());
}

TEST(Rotation, EulerAnglesRoundTrip) {
  const Vector3 cases[] = {{10, 20, 30}, {0, 270, 0}, {350, 45, 5}, {80, 200, 10}, {0, 0, 0}};
  for (const Vector3& euler : cases) {
    const Vector3 back = Quaternion::Euler(euler).EulerAngles();
    EXPECT_TRUE(Approximately(Quaternion::Euler(back), Quaternion::Euler(euler)));
    EXPECT_VEC_NEAR(back, euler);
  }
  // Straight down: yaw and roll share an axis; the rotation still survives.
  const Quaternion down = Quaternion::Euler(90, 30, 0);
  EXPECT_TRUE(Approximately(Quaternion::Euler(down.EulerAngles()), down));
}

TEST(Rotation, LookRotationFacesTheDirectionWithUpKept) {
  const Quaternion q = Quaternion::LookRotation({1, 0, 1});
  EXPECT_VEC_NEAR(q * Vector3::Forward(), Vector3(1, 0, 1).Normalized());
  EXPECT_VEC_NEAR(q * Vector3::Up(), Vector3::Up());
  EXPECT_NEAR(q.EulerAngles().y, 45.0f, 1e-3);
  // Looking straight up still gives a valid rotation.
  EXPECT_VEC_NEAR(Quaternion::LookRotation(Vector3::Up()) * Vector3::Forward(), Vector3::Up());
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(0, 90, 0)), 90.0f, 1e-3);
}

using Transforms = WorldTest;

TEST_F(Transforms, WorldValuesComposeThroughTheParentChain) {
  GameObject* parent = GameObject::Create("Parent");
  Transform& p = parent->GetTransform();
  p.SetPosition({10, 0, 0});
  p.SetRotation(Quaternion::Euler(0, 90, 0));
  p.SetLocalScale({2, 1, 3});
  GameObject* child = GameObject::Create("Child", parent);
  Transform& c = child->GetTransform();
  c.SetLocalPosition({0, 0, 1});

  // Local forward 1, scaled by z = 3, turned to +x.
  EXPECT_VEC_NEAR(c.Position(), Vector3(13, 0, 0));
  EXPECT_VEC_NEAR(c.Forward(), Vector3::Right());
  EXPECT_VEC_NEAR(c.LossyScale(), Vector3(2, 1, 3));
  EXPECT_VEC_NEAR(p.InverseTransformPoint(c.Position()), Vector3(0, 0, 1));
  EXPECT_VEC_NEAR(c.LocalToWorld().MultiplyPoint(Vector3::Zero()), c.Position());
  EXPECT_VEC_NEAR(c.WorldToLocal().MultiplyPoint(c.Position()), Vector3::Zero());

  c.SetPosition({10, 5, 0});
  EXPECT_VEC_NEAR(c.LocalPosition(), Vector3(0, 5, 0));
  EXPECT_VEC_NEAR(c.Position(), Vector3(10, 5, 0));
}

TEST_F(Transforms, ReparentingKeepsWorldValuesOnRequest) {
  GameObject* a = GameObject::Create("A");
  a->GetTransform().SetPosition({5, 0, 0});
  a->GetTransform().SetEulerAngles({0, 90, 0});
  GameObject* item = GameObject::Create("Item");
  item->GetTransform().SetPosition({5, 0, 2});

  item->GetTransform().SetParent(&a->GetTransform());
  EXPECT_VEC_NEAR(item->GetTransform().Position(), Vector3(5, 0, 2));
  EXPECT_VEC_NEAR(item->GetTransform().LocalPosition(), Vector3(-2, 0, 0));
  EXPECT_EQ(a->GetTransform().ChildCount(), 1);

  item->GetTransform().SetParent(nullptr, /*worldPositionStays=*/false);
  EXPECT_VEC_NEAR(item->GetTransform().Position(), Vector3(-2, 0, 0));
  EXPECT_EQ(a->GetTransform().ChildCount(), 0);

  item->GetTransform().SetParent(&a->GetTransform());
  EXPECT_THROW(a->GetTransform().SetParent(&item->GetTransform()), EngineError) << "a cycle";
  EXPECT_THROW(a->GetTransform().Child(3), EngineError);
}

TEST_F(Transforms, LookAtRotateAndTranslate) {
  Transform& t = GameObject::Create("T")->GetTransform();
  t.LookAt({0, 0, -10});
  EXPECT_VEC_NEAR(t.Forward(), Vector3::Back());
  t.SetRotation(Quaternion::Identity());
  t.Rotate({0, 90, 0});
  EXPECT_VEC_NEAR(t.Forward(), Vector3::Right());
  t.Translate({0, 0, 2});  // along its own forward
  EXPECT_VEC_NEAR(t.Position(), Vector3(2, 0, 0));
  t.Translate({0, 0, 2}, Space::World);
  EXPECT_VEC_NEAR(t.Position(), Vector3(2, 0, 2));
  t.Rotate({0, 0, 90}, Space::World);  // about world forward: right turns into up
  EXPECT_VEC_NEAR(t.Forward(), Vector3::Up());
}

TEST_F(Transforms, ChildrenInheritActivity) {
  GameObject* parent = GameObject::Create("P");
  GameObject* child = GameObject::Create("C", parent);
  parent->SetActive(false);
  EXPECT_FALSE(child->ActiveInHierarchy());
  child->GetTransform().SetParent(nullptr);
  EXPECT_TRUE(child->ActiveInHierarchy());
  child->GetTransform().SetParent(&parent->GetTransform());
  EXPECT_FALSE(child->ActiveInHierarchy());
}

}  // namespace
}  // namespace engine::test
