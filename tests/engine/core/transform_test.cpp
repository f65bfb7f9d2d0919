#include "engine/core/transform.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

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

// Changes to a small tree: Root -> Middle -> Leaf, with a Sibling of the
// middle and a separate Other, and the names whose world pose each may move.
struct Tree {
  Transform &root, &middle, &leaf, &sibling, &other;
};
struct PoseChange {
  const char* what;
  std::function<void(Tree&)> change;
  std::string changed;  // the names whose version moves
};

std::vector<PoseChange> PoseChanges() {
  using T = Tree&;
  return {
      {"a read", [](T t) { (void)t.leaf.Position(), (void)t.middle.LocalToWorld(); }, ""},
      {"sibling order", [](T t) { t.sibling.SetAsFirstSibling(); }, ""},
      {"leaf local position", [](T t) { t.leaf.SetLocalPosition(Vector3(1, 2, 3)); }, "Leaf"},
      {"middle local rotation", [](T t) { t.middle.SetLocalRotation(Quaternion::Euler(0, 30, 0)); },
       "Middle Leaf"},
      {"middle local euler angles", [](T t) { t.middle.SetLocalEulerAngles(Vector3(0, 30, 0)); },
       "Middle Leaf"},
      {"root local scale", [](T t) { t.root.SetLocalScale(Vector3(2, 2, 2)); }, "Root Middle Leaf Sibling"},
      {"middle local scale", [](T t) { t.middle.SetLocalScale(Vector3(1, 3, 2)); }, "Middle Leaf"},
      {"middle local position", [](T t) { t.middle.SetLocalPosition(Vector3(0, 1, 2)); }, "Middle Leaf"},
      {"root world position", [](T t) { t.root.SetPosition(Vector3(0, 0, 4)); }, "Root Middle Leaf Sibling"},
      {"middle world rotation", [](T t) { t.middle.SetRotation(Quaternion::Euler(10, 0, 0)); },
       "Middle Leaf"},
      {"leaf translated", [](T t) { t.leaf.Translate(Vector3(1, 0, 0)); }, "Leaf"},
      {"middle rotated", [](T t) { t.middle.Rotate(Vector3(0, 15, 0)); }, "Middle Leaf"},
      {"middle turned about a point", [](T t) { t.middle.RotateAround(Vector3(5, 0, 0), Vector3::Up(), 45); },
       "Middle Leaf"},
      {"leaf looks aside", [](T t) { t.leaf.LookAt(Vector3(10, 0, 0)); }, "Leaf"},
      {"the same value again", [](T t) { t.middle.SetLocalPosition(t.middle.LocalPosition()); },
       "Middle Leaf"},
      {"middle moved under the other root", [](T t) { t.middle.SetParent(&t.other); }, "Middle Leaf"},
      {"leaf made a root", [](T t) { t.leaf.SetParent(nullptr, false); }, "Leaf"},
      {"the root put under the other root", [](T t) { t.root.SetParent(&t.other, false); },
       "Root Middle Leaf Sibling"},
      {"the other root, after the middle moved under it",
       [](T t) {
         t.middle.SetParent(&t.other);
         (void)t.leaf.PoseVersion();
         t.other.SetLocalPosition(Vector3(9, 0, 0));
       },
       "Middle Leaf Other"},
  };
}

bool Named(const std::string& names, const std::string& name) {
  return (" " + names + " ").find(" " + name + " ") != std::string::npos;
}

Tree MakeTree() {
  GameObject* root = GameObject::Create("Root");
  GameObject* middle = GameObject::Create("Middle", root);
  GameObject* leaf = GameObject::Create("Leaf", middle);
  GameObject* sibling = GameObject::Create("Sibling", root);
  GameObject* other = GameObject::Create("Other");
  // Turned and scaled every which way, so that a stale world value shows.
  root->GetTransform().SetLocalScale(Vector3(1, 2, 0.5f));
  other->GetTransform().SetLocalScale(Vector3(3, 1, 1));
  root->GetTransform().SetLocalRotation(Quaternion::Euler(5, 20, 0));
  middle->GetTransform().SetLocalRotation(Quaternion::Euler(0, 35, 10));
  leaf->GetTransform().SetLocalRotation(Quaternion::Euler(15, 0, 25));
  other->GetTransform().SetLocalRotation(Quaternion::Euler(0, 70, 0));
  return {root->GetTransform(), middle->GetTransform(), leaf->GetTransform(), sibling->GetTransform(),
          other->GetTransform()};
}

// The watched transforms at or below those noted since the last call.
std::set<std::string> WatchedMoved() {
  std::set<std::string> moved;
  std::function<void(const Transform&)> collect = [&](const Transform& at) {
    if (at.Watchers() > 0) moved.insert(at.GetGameObject().Name());
    for (const Transform* child : at.Children()) collect(*child);
  };
  while (const Transform* noted = Transform::TakeTouched()) collect(*noted);
  return moved;
}

// The world values worked out up the chain anew, operation by operation as
// the walk does, with nothing kept and no step skipped.
Quaternion FreshRotation(const Transform& t) {
  return t.Parent() ? FreshRotation(*t.Parent()) * t.LocalRotation() : t.LocalRotation();
}

Vector3 FreshTransformPoint(const Transform& t, Vector3 local) {
  const Vector3 inParent = t.LocalPosition() + t.LocalRotation() * Vector3::Scale(t.LocalScale(), local);
  return t.Parent() ? FreshTransformPoint(*t.Parent(), inParent) : inParent;
}

Vector3 FreshLossyScale(const Transform& t) {
  return t.Parent() ? Vector3::Scale(FreshLossyScale(*t.Parent()), t.LocalScale()) : t.LocalScale();
}

Vector3 FreshPosition(const Transform& t) {
  return t.Parent() ? FreshTransformPoint(*t.Parent(), t.LocalPosition()) : t.LocalPosition();
}

float FreshDivide(float a, float b) {
  return std::fabs(b) < kEpsilon ? 0.0f : a / b;
}

Vector3 FreshInverseTransformPoint(const Transform& t, Vector3 world) {
  const Vector3 inParent = t.Parent() ? FreshInverseTransformPoint(*t.Parent(), world) : world;
  const Vector3 v = Quaternion::Inverse(t.LocalRotation()) * (inParent - t.LocalPosition());
  const Vector3 s = t.LocalScale();
  return {FreshDivide(v.x, s.x), FreshDivide(v.y, s.y), FreshDivide(v.z, s.z)};
}

// The bits, so that -0 and +0 (and NaNs) tell apart.
std::array<uint32_t, 3> Bits(Vector3 v) {
  return {std::bit_cast<uint32_t>(v.x), std::bit_cast<uint32_t>(v.y), std::bit_cast<uint32_t>(v.z)};
}
// The bits, except that every NaN reads the same: which NaN an operation on
// NaNs gives back depends on the CPU and on how the compiler ordered the
// operands, so two builds of the same sum may differ there and nowhere else.
std::array<uint32_t, 3> BitsUpToNaN(Vector3 v) {
  const auto bits = [](float f) { return std::isnan(f) ? 0x7fc00000u : std::bit_cast<uint32_t>(f); };
  return {bits(v.x), bits(v.y), bits(v.z)};
}
std::array<uint32_t, 4> Bits(Quaternion q) {
  return {std::bit_cast<uint32_t>(q.x), std::bit_cast<uint32_t>(q.y), std::bit_cast<uint32_t>(q.z),
          std::bit_cast<uint32_t>(q.w)};
}

TEST_F(Transforms, PoseVersionMovesWithTheTransformAndEveryAncestor) {
  for (const PoseChange& c : PoseChanges()) {
    SCOPED_TRACE(c.what);
    world.Reset();
    Tree tree = MakeTree();
    const std::array<const Transform*, 5> all = {&tree.root, &tree.middle, &tree.leaf, &tree.sibling,
                                                 &tree.other};
    std::array<uint64_t, 5> before{};
    for (size_t i = 0; i < all.size(); ++i) {
      before[i] = all[i]->PoseVersion();
      // World values kept from before the change must not be reused.
      (void)all[i]->Rotation();
      (void)all[i]->Position();
      (void)all[i]->LossyScale();
    }
    c.change(tree);
    for (size_t i = 0; i < all.size(); ++i) {
      const std::string& name = all[i]->GetGameObject().Name();
      const uint64_t after = all[i]->PoseVersion();
      EXPECT_EQ(after != before[i], Named(c.changed, name)) << name;
      EXPECT_GE(after, before[i]) << name;
      EXPECT_EQ(all[i]->PoseVersion(), after) << "reading it again changes nothing";
      EXPECT_EQ(Bits(all[i]->Rotation()), Bits(FreshRotation(*all[i]))) << name;
      EXPECT_EQ(Bits(all[i]->Position()), Bits(FreshPosition(*all[i]))) << name;
      EXPECT_EQ(Bits(all[i]->LossyScale()), Bits(FreshLossyScale(*all[i]))) << name;
    }
  }
}

// Conversions through a chain with plain grouping transforms (at identity)
// between turned, moved and scaled ones give the very bits of the full
// arithmetic at every step, for points whose zeros, infinities and NaNs the
// identity steps must not pass through as they are (any NaN counting as one).
TEST_F(Transforms, ConversionsThroughIdentityTransformsKeepTheBitsOfTheFullWalk) {
  GameObject* root = GameObject::Create("Root");
  GameObject* group = GameObject::Create("Group", root);
  GameObject* middle = GameObject::Create("Middle", group);
  GameObject* turned = GameObject::Create("Turned", middle);
  GameObject* leaf = GameObject::Create("Leaf", turned);
  group->GetTransform().SetLocalPosition({3, -2, 7});
  group->GetTransform().SetLocalRotation(Quaternion::Euler(0, 40, 0));
  turned->GetTransform().SetLocalRotation(Quaternion::Euler(10, 0, 5));
  turned->GetTransform().SetLocalScale({2, 0.5f, 1});
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float tiny = std::numeric_limits<float>::denorm_min();
  const Vector3 points[] = {{1, 2, 3},    {-0.0f, 0, 5},        {0, -0.0f, -0.0f},
                            {0, 0, 0},    {tiny, -tiny, 1e30f}, {inf, 1, 2},
                            {1, -inf, 0}, {nan, 0, 1},          {-1e-30f, 4, -0.5f}};
  for (Transform* at : {&root->GetTransform(), &middle->GetTransform(), &leaf->GetTransform()}) {
    for (const Vector3& p : points) {
      SCOPED_TRACE(at->GetGameObject().Name() + " " + ::testing::PrintToString(p));
      EXPECT_EQ(BitsUpToNaN(at->TransformPoint(p)), BitsUpToNaN(FreshTransformPoint(*at, p)));
      EXPECT_EQ(BitsUpToNaN(at->InverseTransformPoint(p)), BitsUpToNaN(FreshInverseTransformPoint(*at, p)));
      at->SetLocalPosition(p);
      EXPECT_EQ(BitsUpToNaN(at->Position()), BitsUpToNaN(FreshPosition(*at)));
      at->SetLocalPosition(Vector3::Zero());
    }
  }
  // A transform that was at identity and is moved no longer passes points through.
  middle->GetTransform().SetLocalPosition({0, 1, 0});
  EXPECT_EQ(Bits(leaf->GetTransform().Position()), Bits(FreshPosition(leaf->GetTransform())));
  EXPECT_EQ(Bits(leaf->GetTransform().TransformPoint({1, 1, 1})),
            Bits(FreshTransformPoint(leaf->GetTransform(), {1, 1, 1})));
}

// Every change that may move a watched transform notes it or an ancestor of
// it, and only such changes do: Leaf and Sibling are watched, Middle is not.
TEST_F(Transforms, ChangesThatMayMoveAWatchedTransformAreNoted) {
  for (const PoseChange& c : PoseChanges()) {
    SCOPED_TRACE(c.what);
    world.Reset();
    WatchedMoved();
    Tree tree = MakeTree();
    tree.leaf.Watch();
    tree.sibling.Watch();
    WatchedMoved();
    c.change(tree);
    std::set<std::string> expected;
    for (const char* name : {"Leaf", "Sibling"}) {
      if (Named(c.changed, name)) expected.insert(name);
    }
    EXPECT_EQ(WatchedMoved(), expected);
    EXPECT_TRUE(WatchedMoved().empty()) << "each note is handed over once";
    tree.leaf.Unwatch();
    tree.sibling.Unwatch();
  }
}

TEST_F(Transforms, WatchedCountsFollowTheTransformAcrossParentsAndDestruction) {
  Tree tree = MakeTree();
  tree.leaf.Watch();
  tree.leaf.Watch();
  EXPECT_EQ(tree.leaf.Watchers(), 2);
  EXPECT_EQ(tree.root.WatchedInSubtree(), 2);
  tree.middle.SetParent(&tree.other);
  EXPECT_EQ(tree.root.WatchedInSubtree(), 0);
  EXPECT_EQ(tree.other.WatchedInSubtree(), 2);
  EXPECT_EQ(tree.middle.WatchedInSubtree(), 2);
  tree.leaf.Unwatch();
  EXPECT_EQ(tree.other.WatchedInSubtree(), 1);
  EXPECT_EQ(tree.root.WatchedInSubtree(), 0);
  // A noted transform that is destroyed leaves the list, and its watched
  // subtree leaves its old ancestors' counts.
  WatchedMoved();
  tree.middle.SetLocalPosition(Vector3(1, 0, 0));
  GameObject::Destroy(&tree.middle.GetGameObject());
  world.StepFrame();
  EXPECT_EQ(tree.other.WatchedInSubtree(), 0);
  EXPECT_EQ(Transform::TakeTouched(), nullptr);
}

}  // namespace
}  // namespace engine::test
