// Hero model ids: hero type x 100 + upgrade level (level 0 = not owned).
#pragma once

namespace game {

class IDTool {
 public:
  static int GetModelLevel(int modelId) { return modelId % 100; }
  static int GetModelType(int modeId) { return modeId / 100; }
};

}  // namespace game
