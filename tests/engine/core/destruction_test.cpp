// Destruction that is still pending when a frame ends or the world resets,
// and destruction that OnDestroy itself asks for. Run under the address
// sanitizer, these are what catch a parent freed before its child or an
// object left pointing at a freed one.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core_test_support.h"
#include "engine/core/object.h"

namespace engine::test {
namespace {

using ::testing::ElementsAreArray;

using Destruction = WorldTest;

// How the pending destroys are carried out: by the end of a normal frame, or by a reset that
// clears the whole world while they still wait.
enum class Ending { Frame, Reset };

// Of the callbacks the Recorder notes, only OnDisable and OnDestroy contain ".OnD", so the
// start-up entries drop out and the order of the rest is kept.
std::vector<std::string> Deaths(const std::vector<std::string>& journal) {
  std::vector<std::string> deaths;
  std::copy_if(journal.begin(), journal.end(), std::back_inserter(deaths),
               [](const std::string& entry) { return entry.find(".OnD") != std::string::npos; });
  return deaths;
}

TEST_F(Destruction, PendingDestroysEndInOrderAtTheFrameEndOrAReset) {
  struct Scene {
    GameObject* parent;
    GameObject* child;
    Recorder* childRecorder;
  };
  // One pattern of destroy requests. All patterns must lead to the same four callbacks in the same
  // order, whichever object was asked for first.
  struct Case {
    const char* what;
    std::function<void(Scene&)> pending;
    Ending ending;
    int objectsLeft;
  };
  // The first three rows end in a reset, which also removes what was not asked for. In a plain
  // frame, destroying just the child would leave the parent alive.
  const Case cases[] = {
      {"the child", [](Scene& s) { GameObject::Destroy(s.child); }, Ending::Reset, 0},
      {"the parent", [](Scene& s) { GameObject::Destroy(s.parent); }, Ending::Reset, 0},
      {"a component of the child", [](Scene& s) { Component::Destroy(s.childRecorder); }, Ending::Reset, 0},
      {"the child, then the parent",
       [](Scene& s) {
         GameObject::Destroy(s.child);
         GameObject::Destroy(s.parent);
       },
       Ending::Frame, 0},
      {"a component of the child, then the child, then the parent",
       [](Scene& s) {
         Component::Destroy(s.childRecorder);
         GameObject::Destroy(s.child);
         GameObject::Destroy(s.parent);
       },
       Ending::Frame, 0},
      {"the parent, with the child taken out of it",
       [](Scene& s) {
         // The child is taken out after the request but before the frame ends. It still dies with
         // the parent, so being detached this late does not save it.
         GameObject::Destroy(s.parent);
         s.child->GetTransform().SetParent(nullptr);
       },
       Ending::Frame, 0},
  };
  // Each callback once, children before their parents.
  const std::vector<std::string> expected = {"p.OnDisable", "c.OnDisable", "c.OnDestroy", "p.OnDestroy"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Reset first, then clear: if the reset ends leftover objects, their callbacks land in the
    // journal and must not count for this case.
    world.Reset();
    journal.clear();
    Scene scene;
    scene.parent = GameObject::Create("Parent");
    scene.parent->AddComponent<Recorder>(journal, "p");
    scene.child = GameObject::Create("Child", scene.parent);
    scene.childRecorder = scene.child->AddComponent<Recorder>(journal, "c");
    c.pending(scene);
    if (c.ending == Ending::Frame) {
      world.StepFrame();
    } else {
      world.Reset();
    }
    EXPECT_THAT(Deaths(journal), ElementsAreArray(expected));
    EXPECT_EQ(world.ObjectCount(), c.objectsLeft);
    // Checks the number of live objects as well as the world's own count, so an object that the
    // world has let go of but that still exists would be noticed.
    EXPECT_EQ(Object::LiveCount(), 0);
  }
}

// Does something of the test's choosing in OnDestroy.
class OnDestroyDoes : public Component {
 public:
  // The action gets the component's own game object, which can still be used while OnDestroy runs.
  explicit OnDestroyDoes(std::function<void(GameObject&)> action) : action_(std::move(action)) {}
  void OnDestroy() override { action_(*GetGameObject()); }

 private:
  std::function<void(GameObject&)> action_;
};

TEST_F(Destruction, WhatOnDestroyDestroysOrMovesIsDealtWith) {
  // The last field applies to the frame ending alone, since a reset takes the bystander in each
  // case.
  struct Case {
    const char* what;
    std::function<void(GameObject& self, GameObject& child, GameObject& bystander)> action;
    bool bystanderSurvives;
  };
  // Whatever hangs under the dying object when the action is done goes with it, be it a new child
  // or a bystander moved in. Its old child dies even when let go or handed to the bystander.
  const Case cases[] = {
      {"destroys a bystander", [](GameObject&, GameObject&, GameObject& b) { GameObject::Destroy(&b); },
       false},
      {"makes a child of itself",
       [](GameObject& self, GameObject&, GameObject&) { GameObject::Create("Late", &self); }, true},
      {"takes a bystander in",
       [](GameObject& self, GameObject&, GameObject& b) { b.GetTransform().SetParent(&self.GetTransform()); },
       false},
      {"lets its child go",
       [](GameObject&, GameObject& child, GameObject&) { child.GetTransform().SetParent(nullptr); }, true},
      {"hands its child to a bystander",
       [](GameObject&, GameObject& child, GameObject& b) {
         child.GetTransform().SetParent(&b.GetTransform());
       },
       true},
      {"destroys itself again",
       [](GameObject& self, GameObject&, GameObject&) { GameObject::Destroy(&self); }, true},
  };
  for (const Case& c : cases) {
    for (Ending ending : {Ending::Frame, Ending::Reset}) {
      SCOPED_TRACE(::testing::Message()
                   << c.what << (ending == Ending::Frame ? " in a frame" : " in a reset"));
      world.Reset();
      journal.clear();
      GameObject* bystander = GameObject::Create("Bystander");
      bystander->AddComponent<Recorder>(journal, "b");
      GameObject* dying = GameObject::Create("Dying");
      GameObject* child = GameObject::Create("DyingChild", dying);
      child->AddComponent<Recorder>(journal, "dc");
      // The case is captured by reference and the objects as plain pointers. This holds because
      // the dying object is gone before the loop moves on to the next case.
      dying->AddComponent<OnDestroyDoes>(
          [&c, child, bystander](GameObject& self) { c.action(self, *child, *bystander); });
      GameObject::Destroy(dying);
      if (ending == Ending::Frame) {
        world.StepFrame();
        // A count of 1 is the bystander alone, so a "Late" child or a rescued child left behind
        // would make it 2.
        EXPECT_EQ(world.ObjectCount(), c.bystanderSurvives ? 1 : 0);
        if (c.bystanderSurvives) {
          // Stops the test if the bystander is not found, before the next line reads through its
          // pointer.
          ASSERT_EQ(GameObject::Find("Bystander"), bystander);
          EXPECT_EQ(bystander->GetTransform().ChildCount(), 0);
        }
        world.StepFrame();  // nothing left pointing at what went
      } else {
        world.Reset();
        EXPECT_EQ(world.ObjectCount(), 0);
        EXPECT_EQ(Object::LiveCount(), 0);
      }
      // For example, "lets its child go" expects no b.OnDestroy after a frame but exactly one
      // after a reset.
      const bool bystanderDied = ending == Ending::Reset || !c.bystanderSurvives;
      EXPECT_EQ(std::count(journal.begin(), journal.end(), "b.OnDestroy"), bystanderDied ? 1 : 0);
      // Exactly one in all cases: 0 would mean the child escaped, 2 that it was torn down both by
      // itself and with its parent.
      EXPECT_EQ(std::count(journal.begin(), journal.end(), "dc.OnDestroy"), 1);
    }
  }
}

TEST_F(Destruction, AComponentDestroyedOnItsOwnDiesOnceWhenItsObjectFollows) {
  GameObject* dying = GameObject::Create("Dying");
  GameObject* object = GameObject::Create("Object");
  int destroyed = 0;
  // The component's OnDestroy moves its object under another one that is also waiting to be
  // destroyed. The object was never asked to die itself; it goes because it has become a child of
  // "Dying".
  auto* mover = object->AddComponent<OnDestroyDoes>([&destroyed, dying](GameObject& self) {
    ++destroyed;
    self.GetTransform().SetParent(&dying->GetTransform());
  });
  // The component is asked for first, so its object still stands on its own when both requests are
  // made.
  Component::Destroy(mover);
  GameObject::Destroy(dying);
  world.StepFrame();
  // The object's teardown comes after its component has already died, and must not call OnDestroy
  // on it a second time.
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(world.ObjectCount(), 0);
}

}  // namespace
}  // namespace engine::test
