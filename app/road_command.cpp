// `mechakart road`: the road authoring tool. It samples a road of the road
// table as a race would, builds the road's model with its colliders, snaps the
// control points onto the surface and between the walls, resamples them
// evenly along the loop, and prints the Content cell for the road table.
// Reports go to stderr; the Content cell alone goes to stdout, ready to paste.
#include <algorithm>
#include <functional>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/command.h"
#include "app/option_checks.h"
#include "engine/core/errors.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/track/road_data.h"
#include "game/track/road_model.h"
#include "game/track/road_path_manager.h"
#include "game/track/road_point.h"

namespace app {
namespace {

using engine::Vector3;

// Fewer control points fold the loop back onto itself.
constexpr std::size_t kMinControlPoints = 3;
// Far longer than any road: a spacing past a road's length leaves one point.
constexpr std::int64_t kMaxSpacing = 1'000'000;

// Filled by the command line for snap, resample and content alike, then read by Author. The sample
// command keeps its own optional id instead.
struct RoadOptions {
  int id = 0;
  float spacing = 10.0f;
  bool snap = false;
  bool resample = false;
};

// The engine objects the tool builds live only while one command runs.
struct WorldScope {
  // Resets on entry as well as on exit, so leftovers from earlier work cannot mix with the tool's
  // objects. It is not copyable, because a copy's destructor would reset a world still in use.
  WorldScope() { engine::World::Instance().Reset(); }
  ~WorldScope() { engine::World::Instance().Reset(); }
  WorldScope(const WorldScope&) = delete;
  WorldScope& operator=(const WorldScope&) = delete;
};

// Prints the known roads itself when the id is missing, so callers just return 1.
bool HasRoad(int id) {
  const std::vector<int> ids = game::RoadData::Instance().GetIds();
  if (std::find(ids.begin(), ids.end(), id) != ids.end()) return true;
  std::cerr << fmt::format("mechakart road: there is no road {} in {} (roads: {})\n", id,
                           game::RoadData::kFileName, fmt::join(ids, ", "));
  return false;
}

// The loop as the race builds it, without loading any model. The object
// stays asleep, so the tool's manager never becomes the race's Instance.
game::RoadPathManager& SampleAsRace(int id) {
  // Call this inside a WorldScope and use the returned manager before that scope ends. The object
  // is put to sleep before the component is added, and the fields are set before Init runs.
  engine::GameObject* object = engine::GameObject::Create("RoadPathManager");
  object->SetActive(false);
  auto* road = object->AddComponent<game::RoadPathManager>();
  road->pathId = id;
  road->isInAuthoringTool = true;
  road->Init();
  return *road;
}

// Without an id it goes through the whole road table; with an unknown one it returns 1 before
// printing to stdout.
int Sample(std::optional<int> id) {
  std::vector<int> ids = game::RoadData::Instance().GetIds();
  if (id) {
    if (!HasRoad(*id)) return 1;
    ids = {*id};
  }
  for (int roadId : ids) {
    // Declared inside the loop so that each road is sampled in a world of its own, without the
    // previous road's manager.
    WorldScope world;
    const game::RoadPathManager& road = SampleAsRace(roadId);
    // The count printed is one less than the size of origPointList: 13 entries are reported as 12
    // control points.
    std::cout << fmt::format("road {}: {} control points, {} samples, length {:.2f}  ({})\n", roadId,
                             road.origPointList.size() - 1, road.smoothPointList.size(), road.pathLen,
                             game::RoadData::Instance().GetNote(roadId));
  }
  return 0;
}

// The control points of the RoadPoint, without the repeat that closes the loop.
std::vector<Vector3> ControlPoints(game::RoadPoint& points) {
  std::vector<Vector3> positions;
  for (const auto& point : points.GetPointList()) positions.push_back(point->GetTransform().Position());
  // A loop's list ends with its first point again: A, B, C, A comes back as A, B, C. The printed
  // cell and the counts in the reports are made from the list without that repeat.
  if (points.isLoop && !positions.empty()) positions.pop_back();
  return positions;
}

// Compares points by index, so both lists must hold the same points in the same order. It fits the
// lists before and after snapping, but not after resampling, which replaces the points.
float LargestMove(const std::vector<Vector3>& before, const std::vector<Vector3>& after) {
  float largest = 0.0f;
  for (std::size_t i = 0; i < before.size() && i < after.size(); ++i) {
    largest = std::max(largest, engine::Distance(before[i], after[i]));
  }
  return largest;
}

// Builds the road in a scratch world, changes its control points as the options ask and prints the
// resulting cell. With neither snap nor resample the points are printed without being moved by
// those steps. Returns 1 for an unknown road or too wide a spacing.
int Author(const RoadOptions& options) {
  if (!HasRoad(options.id)) return 1;
  WorldScope world;
  // Kept unchanged through the whole run, as the starting positions that the largest move is
  // measured from.
  const std::vector<Vector3> table = game::RoadData::Instance().GetPointList(options.id);

  engine::GameObject* model = engine::GameObject::Create(fmt::format("Road{}", options.id));
  game::BuildRoadModel(*model, game::SampleRoad(options.id));
  engine::GameObject* holder = engine::GameObject::Create("RoadPoint");
  // The points hang under the holder in table order, and are in place before the RoadPoint is
  // added and asked for its list.
  for (std::size_t i = 0; i < table.size(); ++i) {
    engine::GameObject::Create(fmt::format("Point{}", i), holder)->GetTransform().SetPosition(table[i]);
  }
  auto* points = holder->AddComponent<game::RoadPoint>();
  points->roadModel = model;
  points->sampleDis = options.spacing;
  points->GetPointList();
  points->UpdateSmoothPath();

  // Snapping comes before resampling, so that the even spacing is measured on the corrected loop
  // rather than on the points as they stood in the table.
  if (options.snap) {
    std::cerr << fmt::format("road {}: snapping {} control points onto the road...\n", options.id,
                             table.size());
    // Height is corrected first and the position between the walls second, so the sideways step
    // starts from points already on the surface.
    points->AdjustPointVetical();
    points->AdjustPointHorizontal();
    const std::vector<Vector3> snapped = ControlPoints(*points);
    std::cerr << fmt::format("road {}: largest move {:.2f}\n", options.id, LargestMove(table, snapped));
  }
  if (options.resample) {
    const std::size_t before = ControlPoints(*points).size();
    points->GetSamplePoint();
    const std::size_t after = ControlPoints(*points).size();
    // Refused before the cell is printed, so a spacing too wide for the road leaves stdout empty
    // and nothing wrong gets pasted.
    if (after < kMinControlPoints) {
      std::cerr << fmt::format(
          "mechakart road: a spacing of {} leaves {} control point(s); a loop needs at least {}\n",
          options.spacing, after, kMinControlPoints);
      return 1;
    }
    std::cerr << fmt::format("road {}: {} control points resampled to {} about {} apart\n", options.id,
                             before, after, options.spacing);
  }
  std::cout << game::FormatRoadContent(ControlPoints(*points)) << "\n";
  return 0;
}

// Turns an EngineError into a message on stderr and exit code 1. Other exceptions pass through to
// the caller.
int Guarded(const std::function<int()>& run) {
  try {
    return run();
  } catch (const engine::EngineError& e) {
    std::cerr << "mechakart road: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace

// Declares the subcommands and returns the node with the action to run after parsing. One of the
// subcommands must be given.
Command AddRoadCommand(CLI::App& root) {
  CLI::App* node =
      root.add_subcommand("road",
                          "The road authoring tool: sample a road of Data/RoadData, snap its "
                          "control points to the road, resample them and print the Content cell");
  node->require_subcommand(1);
  // Parsing writes into these after this function has returned, so they live on the heap, and the
  // returned action holds a share of them.
  auto options = std::make_shared<RoadOptions>();
  auto sampleId = std::make_shared<std::optional<int>>();

  CLI::App* sample = node->add_subcommand(
      "sample", "Sample a road as a race does and print its control points, sample count and length");
  // The full range of int is allowed, negative ids included; whether the road exists is left to
  // HasRoad.
  const CLI::Validator roadId = WholeNumber(std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
                                            "a road id of Data/RoadData, a whole number");
  sample->add_option("--id", *sampleId, "Road id (every road when left out)")->transform(roadId);

  // Taking references is fine for this helper and the next, as both are called only while this
  // function runs.
  const auto addId = [&options, &roadId](CLI::App* command) {
    command->add_option("--id", options->id, "Road id in Data/RoadData")->transform(roadId)->required();
  };
  const auto addSpacing = [&options](CLI::App* command) {
    // The default shown in the help is taken from RoadOptions, so the two cannot drift apart.
    command->add_option("--spacing", options->spacing, "Distance along the loop between resampled points")
        ->check(PositiveNumber(kMaxSpacing))
        ->capture_default_str();
  };

  // Takes no --spacing, since it leaves the number of points alone; Author then works with the
  // default of 10.
  CLI::App* snap = node->add_subcommand(
      "snap", "Move the control points onto the road surface and midway between its walls; print Content");
  addId(snap);
  CLI::App* resample = node->add_subcommand(
      "resample", "Replace the control points by points evenly spaced along the loop; print Content");
  addId(resample);
  addSpacing(resample);
  resample->add_flag("--snap", options->snap, "Snap the control points first");
  // The general form: snap does the same as content --snap, and resample the same as content
  // --resample.
  CLI::App* content = node->add_subcommand(
      "content", "Print the Content cell of a road, after snapping and resampling when asked");
  addId(content);
  addSpacing(content);
  content->add_flag("--snap", options->snap, "Snap the control points first");
  content->add_flag("--resample", options->resample, "Resample the control points evenly");

  // The outer capture copies the pointers, which keeps the options alive as long as the action.
  // The inner one may take references, because Guarded calls it at once.
  return {node, [=] {
            return Guarded([&] {
              if (sample->parsed()) return Sample(*sampleId);
              // The subcommand's name stands for the flag, which is set here so that Author has
              // only the options to look at.
              if (snap->parsed()) options->snap = true;
              if (resample->parsed()) options->resample = true;
              return Author(*options);
            });
          }};
}

}  // namespace app
