/*
 * Steps a game world frame by frame and checks which component callbacks run, in what order, and
 * when objects really go away. Recorder components write entries such as "a.Awake" to the
 * fixture's journal, so a test acts, steps the world and compares the journal. Adding and
 * activating call back at once, Start waits for the next frame, and Destroy takes effect at the
 * end of a frame. The last tests cover look-ups by type, name, path and tag, and how inactive
 * objects figure in them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "core_test_support.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Lifecycle = WorldTest;

TEST_F(Lifecycle, CallbacksRunInTheDocumentedOrder) {
  GameObject* object = GameObject::Create("A");
  object->AddComponent<Recorder>(journal, "a");
  // Both calls happen inside AddComponent, before any frame has been stepped.
  EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable"));

  journal.clear();
  world.StepFrame();  // 1/30 s: one fixed step of 0.02 s is due
  EXPECT_THAT(journal, ElementsAre("a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"));

  journal.clear();
  object->SetActive(false);
  object->SetActive(true);
  GameObject::Destroy(object);
  // Switching the object off and on calls back at once and Destroy adds nothing yet. The next
  // frame shows that Start is not repeated after the second OnEnable, and that a doomed object
  // gets no fixed or per-frame call.
  EXPECT_THAT(journal, ElementsAre("a.OnDisable", "a.OnEnable"));
  world.StepFrame();
  EXPECT_THAT(journal, ElementsAre("a.OnDisable", "a.OnEnable", "a.OnDisable", "a.OnDestroy"));
}

TEST_F(Lifecycle, InactiveObjectDefersAwakeUntilFirstActivation) {
  GameObject* parent = GameObject::Create("Parent");
  parent->SetActive(false);
  GameObject* child = GameObject::Create("Child", parent);
  auto* recorder = child->AddComponent<Recorder>(journal, "c");
  world.StepFrames(2);
  EXPECT_THAT(journal, IsEmpty());
  // ActiveSelf is the child's own flag, which the parent does not touch; ActiveInHierarchy needs
  // every ancestor to be active as well.
  EXPECT_TRUE(child->ActiveSelf());
  EXPECT_FALSE(child->ActiveInHierarchy());
  EXPECT_FALSE(recorder->IsActiveAndEnabled());

  parent->SetActive(true);
  EXPECT_THAT(journal, ElementsAre("c.Awake", "c.OnEnable"));
  journal.clear();
  world.StepFrame();
  // Only the first entry is compared: a frame of 1/30 s is about 1.67 fixed steps of 0.02 s, so
  // the number of FixedUpdate entries differs from frame to frame.
  EXPECT_EQ(journal.front(), "c.Start");
}

TEST_F(Lifecycle, DisabledComponentAwakesButWaitsForEnableToStart) {
  world.SetTargetFrameRate(50);  // one fixed step per frame
  GameObject* object = GameObject::Create("A");
  object->SetActive(false);
  auto* recorder = object->AddComponent<Recorder>(journal, "a");
  // Awake depends on the object alone, while OnEnable and Start also need the component to be
  // enabled.
  recorder->SetEnabled(false);
  object->SetActive(true);
  world.StepFrame();
  EXPECT_THAT(journal, ElementsAre("a.Awake"));

  recorder->SetEnabled(true);
  world.StepFrame();
  EXPECT_THAT(journal,
              ElementsAre("a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"));
}

// Adds a Recorder to its own object during its first Update.
class Adder : public Component {
 public:
  explicit Adder(std::vector<std::string>& journal) : journal_(journal) {}
  void Update() override {
    if (!added_) GetGameObject()->AddComponent<Recorder>(journal_, "late");
    // Without the flag each further frame would add another Recorder, and the second frame's
    // journal would hold more than one start.
    added_ = true;
  }

 private:
  // Refers to the fixture's journal, which has to outlive this component.
  std::vector<std::string>& journal_;
  bool added_ = false;
};

TEST_F(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
  // 1/50 s equals the fixed step of 0.02 s, so each frame has one FixedUpdate and the whole
  // journal can be compared.
  world.SetTargetFrameRate(50);
  GameObject::Create("A")->AddComponent<Adder>(journal);
  world.StepFrame();
  // Awake and OnEnable at once, but no per-frame call before it has started.
  EXPECT_THAT(journal, ElementsAre("late.Awake", "late.OnEnable"));
  journal.clear();
  world.StepFrame();
  EXPECT_THAT(journal, ElementsAre("late.Start", "late.FixedUpdate", "late.Update", "late.LateUpdate"));
}

// Destroys a target object during Update.
class Destroyer : public Component {
 public:
  // Set by the test before the first frame is stepped, because the first Update already uses it.
  GameObject* target = nullptr;
  // Asks again in every Update with a raw pointer, so the test steps a single frame: after that
  // the target no longer exists.
  void Update() override { GameObject::Destroy(target); }
};

TEST_F(Lifecycle, DestroyDuringUpdateIsDeferredToTheEndOfTheFrame) {
  // The destroyer runs first (it was added first), the victim after it.
  auto* destroyer = GameObject::Create("Destroyer")->AddComponent<Destroyer>();
  GameObject* victim = GameObject::Create("Victim");
  victim->AddComponent<Recorder>(journal, "v");
  GameObject::Create("Child", victim)->AddComponent<Recorder>(journal, "child");
  destroyer->target = victim;
  Ref<GameObject> handle = victim;
  journal.clear();

  // Start and FixedUpdate run for all objects before the first Update, so the victim and its child
  // still get both. Then the destroyer's Update marks the victim, which takes its child along. At
  // the end OnDisable goes from the parent down and OnDestroy from the child up.
  world.StepFrame();
  // No Update after Destroy; OnDisable and OnDestroy at the end, children first.
  EXPECT_THAT(journal, ElementsAre("v.Start", "child.Start", "v.FixedUpdate", "child.FixedUpdate",
                                   "v.OnDisable", "child.OnDisable", "child.OnDestroy", "v.OnDestroy"));
  // The raw victim pointer dangles from here on; only the handle can still be asked.
  EXPECT_EQ(handle.Get(), nullptr);
  EXPECT_EQ(GameObject::Find("Child"), nullptr);
  EXPECT_EQ(world.ObjectCount(), 1);
}

TEST_F(Lifecycle, HandlesReadAsAbsentOnceTheTargetIsGone) {
  GameObject* object = GameObject::Create("A");
  Ref<Recorder> component = object->AddComponent<Recorder>(journal, "a");
  Ref<GameObject> handle = object;
  Ref<Component> base = component;  // converts to a handle of the base class
  EXPECT_EQ(handle.Get(), object);
  EXPECT_TRUE(base);

  GameObject::Destroy(object);
  EXPECT_TRUE(handle) << "still there until the end of the frame";
  // The raw pointer may still be used here, because the object lives until the frame ends.
  EXPECT_TRUE(object->IsDestroying());
  world.StepFrame();
  EXPECT_FALSE(handle);
  EXPECT_FALSE(component);
  EXPECT_FALSE(base);
  EXPECT_TRUE(handle == nullptr);

  // A new object may reuse the slot; the old handle still reads as absent.
  GameObject* next = GameObject::Create("B");
  EXPECT_EQ(handle.Get(), nullptr);
  // The ids must differ even when the slot is the same, or the old handle would resolve to the new
  // object.
  EXPECT_NE(Ref<GameObject>(next).Id(), handle.Id());
  EXPECT_FALSE(Ref<GameObject>());
}

TEST_F(Lifecycle, DestroyingOneComponentKeepsItsObject) {
  world.SetTargetFrameRate(50);
  GameObject* object = GameObject::Create("A");
  auto* first = object->AddComponent<Recorder>(journal, "first");
  object->AddComponent<Recorder>(journal, "second");
  world.StepFrame();
  journal.clear();
  Component::Destroy(first);
  // The first Recorder is found no more as soon as it is marked, though it still exists, so this
  // look-up gives the second.
  EXPECT_EQ(object->GetComponent<Recorder>()->IsDestroying(), false);
  world.StepFrame();
  // The marked component gets no fixed or per-frame call in its last frame, only its two closing
  // callbacks at the end, while its sibling runs on as usual.
  EXPECT_THAT(journal, ElementsAre("second.FixedUpdate", "second.Update", "second.LateUpdate",
                                   "first.OnDisable", "first.OnDestroy"));
  EXPECT_EQ(object->GetComponents<Recorder>().size(), 1u);
}

class Thrower : public Component {
 public:
  int updates = 0;
  void Update() override {
    // Counted before the throw, so that the test can tell a call that failed from one that was
    // never made.
    ++updates;
    throw ParseError("bad cell");
  }
};

TEST_F(Lifecycle, AnExceptionInACallbackIsLoggedAndTheFrameGoesOn) {
  LogCapture log;
  auto* thrower = GameObject::Create("Broken")->AddComponent<Thrower>();
  GameObject::Create("Fine")->AddComponent<Recorder>(journal, "fine");
  world.StepFrames(2);
  // Two calls in two frames: a component that throws is not switched off and is called again in
  // the next frame.
  EXPECT_EQ(thrower->updates, 2);
  // Shows that the exception stops neither the objects after the broken one nor the later phases
  // of the frame.
  EXPECT_THAT(journal, ::testing::Contains("fine.LateUpdate"));
  // The line names the callback, the component's full type, its object, and the type and text of
  // the exception, which is enough to find the culprit from the log alone.
  EXPECT_TRUE(
      log.Contains("Exception in Update of engine::test::(anonymous namespace)::Thrower on \"Broken\": "
                   "engine::ParseError: bad cell"))
      << ::testing::PrintToString(log.Lines());
}

TEST_F(Lifecycle, ApplicationPauseAndQuitReachActiveComponents) {
  GameObject::Create("A")->AddComponent<Recorder>(journal, "a");
  GameObject* hidden = GameObject::Create("B");
  hidden->AddComponent<Recorder>(journal, "b");
  // The Recorder was added while the object was active, so it has already had Awake and OnEnable,
  // and this call gives it OnDisable. Shutdown therefore leaves it only OnDestroy, and pause and
  // quit pass it by.
  hidden->SetActive(false);
  journal.clear();
  world.SetApplicationPaused(true);
  world.SetApplicationPaused(true);  // no change, no call
  world.SetApplicationPaused(false);
  world.Shutdown();
  // Then every object goes, with its callbacks, inactive ones too.
  EXPECT_THAT(journal,
              ElementsAre("a.Pause", "a.Resume", "a.Quit", "a.OnDisable", "b.OnDestroy", "a.OnDestroy"));
  EXPECT_EQ(world.ObjectCount(), 0);
}

// Overrides out of sight of AddComponent (private) are still called; the
// callbacks a class does not override are never called at all.
class PrivateUpdater : public Component {
 public:
  int updates = 0;

 private:
  void Update() override { ++updates; }
};

TEST_F(Lifecycle, PrivateOverridesAreDispatchedToo) {
  auto* updater = GameObject::Create("A")->AddComponent<PrivateUpdater>();
  world.StepFrames(3);
  // The component was there before the first frame, which therefore counts too: three frames,
  // three updates.
  EXPECT_EQ(updater->updates, 3);
}

// ---- finding objects and components

struct Marker : Component {};
// Answers to a search for Marker as well, whereas a plain Marker must never answer to a search for
// SpecialMarker.
struct SpecialMarker : Marker {};

TEST_F(Lifecycle, ComponentsAreFoundByTypeOnChildrenAndParents) {
  GameObject* root = GameObject::Create("Root");
  GameObject* middle = GameObject::Create("Middle", root);
  GameObject* leaf = GameObject::Create("Leaf", middle);
  auto* rootMarker = root->AddComponent<Marker>();
  auto* leafMarker = leaf->AddComponent<SpecialMarker>();

  EXPECT_EQ(root->GetComponent<Marker>(), rootMarker);
  EXPECT_EQ(leaf->GetComponent<Marker>(), leafMarker) << "found through its base class";
  EXPECT_EQ(middle->GetComponentInChildren<SpecialMarker>(), leafMarker);
  EXPECT_EQ(middle->GetComponentInParent<Marker>(), rootMarker);
  EXPECT_EQ(leaf->GetComponentInParent<Marker>(), leafMarker) << "itself first";
  // The search includes the object it starts from: the root's own Marker and the leaf's
  // SpecialMarker make two.
  EXPECT_EQ(root->GetComponentsInChildren<Marker>().size(), 2u);

  // The leaf's own flag stays on, but an inactive ancestor is enough to hide it from searches that
  // are not passed true.
  middle->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<SpecialMarker>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<SpecialMarker>(true), leafMarker);
  EXPECT_EQ(GameObject::FindObjectOfType<SpecialMarker>(), nullptr);
  EXPECT_EQ(GameObject::FindObjectOfType<SpecialMarker>(true), leafMarker);
  EXPECT_EQ(GameObject::FindObjectsOfType<Marker>().size(), 1u);
  // Looks only at the object's own components: the parent and the child both have a Marker, yet
  // this throws instead of returning null.
  EXPECT_THROW(middle->RequireComponent<Marker>(), CastError);
}

// A class whose Component part does not start the object, and an interface
// beside Component: the look-ups remember each type's answer, and the second
// and later asks must find the same object at the same address.
struct Tagged {
  virtual ~Tagged() = default;
  int tag = 7;
};
struct TaggedMarker : Tagged, Component {};
struct Pressable {
  virtual ~Pressable() = default;
  virtual int Presses() const { return 3; }
};
// Pressable does not derive from Component, so finding it takes a cast across the bases, and the
// result points at the Pressable part inside the object.
struct PressableMarker : Marker, Pressable {};

TEST_F(Lifecycle, TypeLookUpsGiveTheSameAnswerEveryTime) {
  GameObject* object = GameObject::Create("Object");
  auto* plain = object->AddComponent<Marker>();
  auto* tagged = object->AddComponent<TaggedMarker>();
  auto* pressable = object->AddComponent<PressableMarker>();
  GameObject* other = GameObject::Create("Other");
  auto* special = other->AddComponent<SpecialMarker>();
  // The first ask works out each type's answer and the later ones use what was remembered, the
  // null answers included.
  for (int ask = 0; ask < 3; ++ask) {
    SCOPED_TRACE(::testing::Message() << "ask " << ask);
    EXPECT_EQ(object->GetComponent<TaggedMarker>(), tagged);
    // Reads through the pointer that was found: one with the wrong offset would not reach the 7.
    EXPECT_EQ(object->GetComponent<TaggedMarker>()->tag, 7);
    EXPECT_EQ(object->GetComponent<Pressable>(), static_cast<Pressable*>(pressable));
    EXPECT_EQ(object->GetComponent<Pressable>()->Presses(), 3);
    EXPECT_EQ(object->GetComponent<SpecialMarker>(), nullptr);
    // Results come in the order of adding; TaggedMarker is left out because, despite its name, it
    // does not derive from Marker.
    EXPECT_EQ(object->GetComponents<Marker>(), (std::vector<Marker*>{plain, pressable}));
    EXPECT_EQ(other->GetComponent<Marker>(), special);
    EXPECT_EQ(other->GetComponent<TaggedMarker>(), nullptr);
  }
}

TEST_F(Lifecycle, ObjectsAreFoundByNamePathAndTag) {
  GameObject* ui = GameObject::Create("UI");
  GameObject* panel = GameObject::Create("Panel", ui);
  GameObject* button = GameObject::Create("Button", panel);
  button->SetTag("Player");

  EXPECT_EQ(GameObject::Find("Button"), button);
  EXPECT_EQ(GameObject::Find("UI/Panel/Button"), button);
  EXPECT_EQ(GameObject::Find("/Panel"), nullptr) << "a leading slash matches roots only";
  // The path is relative to the object asked, so it does not contain "UI" itself.
  EXPECT_EQ(ui->FindChild("Panel/Button"), button);
  EXPECT_EQ(ui->FindChild("Panel/Nope"), nullptr);
  EXPECT_EQ(GameObject::FindWithTag("Player"), button);

  panel->SetActive(false);
  EXPECT_EQ(GameObject::Find("Button"), nullptr) << "only active objects";
  EXPECT_EQ(ui->FindChild("Panel/Button"), button) << "children are found inactive too";
  EXPECT_THROW(button->SetLayer(32), EngineError);
}

}  // namespace
}  // namespace engine::test
