// The input layers: which render layer's buttons receive touches. Each screen
// selects one when it comes to the top (EventLayerController).
#pragma once

namespace game {

enum class EventLayer : int {
  Nothing = 0,
  EveryThing = 1,
  UI = 2,
  FirstDialog = 3,
  SecondDialog = 4,
  ThirdDialog = 5,
  FourthDialog = 6,
  Guide = 7,
};

// The raycast mask of the UI camera for the layer: one render layer each
// (UI 5, the dialogs 11 to 14, the tutorial 17), all of them, or none.
constexpr int EventLayerMask(EventLayer layer) {
  switch (layer) {
    case EventLayer::Nothing:
      return 0;
    case EventLayer::EveryThing:
      return ~0;
    case EventLayer::UI:
      return 0x20;
    case EventLayer::FirstDialog:
      return 0x800;
    case EventLayer::SecondDialog:
      return 0x1000;
    case EventLayer::ThirdDialog:
      return 0x2000;
    case EventLayer::FourthDialog:
      return 0x4000;
    case EventLayer::Guide:
      return 0x20000;
  }
  return 0;
}

}  // namespace game
