// Every sprite name the game's screens and tables set has its own picture in
// the window's atlas: a name the atlas lacks would draw as the plain frame.
// The names are read from the game's sources (the string literals of the
// statements that set sprites) and from the data tables' icon columns.

// GCC 12 sees std::regex's std::function members as maybe uninitialised at -O1
// (the sanitizer build); the library code is sound.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/window/sprite_atlas.h"

namespace {

namespace fs = std::filesystem;

const fs::path kAssets = MECHAKART_SOURCE_ASSETS;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> SplitCsvLine(const std::string& line) {
  std::vector<std::string> cells;
  std::string cell;
  bool quoted = false;
  for (const char c : line) {
    if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      cells.push_back(cell);
      cell.clear();
    } else if (c != '\r') {
      cell += c;
    }
  }
  cells.push_back(cell);
  return cells;
}

// name -> where it is used
using Uses = std::map<std::string, std::string>;

// The string literals, in lower case with underscores and digits, of every
// statement that sets a sprite: a sprite-making or sprite-setting call, or a
// table of icons or pictures.
Uses NamesInSources() {
  static const std::regex kSetsSprite(
      R"(SetSpriteName|SetSprite\(|Sprite\(|Button\(|ShowState\(|Image\(|Icons?\b|pictures|sprite *=)");
  static const std::regex kLiteral(R"re("([a-z][a-z0-9_]*)")re");
  static const std::regex kComment(R"(//[^\n]*)");
  Uses uses;
  for (const auto& entry : fs::recursive_directory_iterator(kAssets.parent_path() / "game")) {
    const std::string extension = entry.path().extension().string();
    if (extension != ".cpp" && extension != ".h") continue;
    const std::string text = std::regex_replace(ReadFile(entry.path()), kComment, "");
    std::istringstream statements(text);
    for (std::string statement; std::getline(statements, statement, ';');) {
      if (!std::regex_search(statement, kSetsSprite)) continue;
      for (std::sregex_iterator it(statement.begin(), statement.end(), kLiteral), end; it != end; ++it)
        uses.emplace((*it)[1], entry.path().filename().string());
    }
  }
  return uses;
}

// The cells of every table column whose name speaks of an icon or a sprite
// (IconName, PlayerIcon, SpriteName, TypeName of the strength packs...).
Uses NamesInTables() {
  static const std::regex kIconColumn(R"(icon|sprite)", std::regex::icase);
  Uses uses;
  for (const auto& entry : fs::directory_iterator(kAssets / "Data")) {
    if (entry.path().extension() != ".csv") continue;
    std::istringstream lines(ReadFile(entry.path()));
    std::string line;
    std::getline(lines, line);
    const std::vector<std::string> header = SplitCsvLine(line);
    std::vector<size_t> columns;
    for (size_t i = 0; i < header.size(); ++i) {
      const bool strengthType = entry.path().filename() == "StrengthData.csv" && header[i] == "TypeName";
      if (std::regex_search(header[i], kIconColumn) || strengthType) columns.push_back(i);
    }
    while (std::getline(lines, line)) {
      const std::vector<std::string> cells = SplitCsvLine(line);
      for (const size_t column : columns) {
        if (column < cells.size() && !cells[column].empty())
          uses.emplace(cells[column], entry.path().filename().string() + " " + header[column]);
      }
    }
  }
  return uses;
}

TEST(SpriteNames, EveryNameTheScreensAndTablesSetHasItsOwnPicture) {
  const engine::SpriteAtlas atlas = engine::SpriteAtlas::Generate();
  const Uses sources = NamesInSources();
  const Uses tables = NamesInTables();
  // The readers find what the screens are known to use, so an empty or broken
  // scan cannot pass unseen.
  for (const char* known : {"menu_bg", "hero_stage", "coin_icon", "btn_yellow", "dialog_bg", "bar_fill"})
    EXPECT_TRUE(sources.count(known)) << known;
  for (const char* known : {"HeroIcon1", "prop_missile", "jewel_icon", "LevelIcon40", "mission_time"})
    EXPECT_TRUE(tables.count(known)) << known;
  for (const Uses* uses : {&sources, &tables}) {
    for (const auto& [name, where] : *uses) EXPECT_TRUE(atlas.Has(name)) << name << " (" << where << ")";
  }
}

TEST(SpriteNames, IconsAreColouredAndBackgroundsHaveNoFrame) {
  const engine::SpriteAtlas atlas = engine::SpriteAtlas::Generate();
  const auto middle = [&](const char* name) {
    const engine::AtlasSprite& sprite = atlas.Find(name);
    EXPECT_EQ(sprite.name, name);
    return atlas.Pixels().At(sprite.x + sprite.width / 2, sprite.y + sprite.height * 3 / 5);
  };
  // Gold coin, cyan jewel, green bolt: told apart by their strongest channel.
  const engine::Pixel coin = middle("coin_icon");
  EXPECT_GT(coin.r, coin.b + 80);
  EXPECT_GT(coin.g, coin.b + 60);
  const engine::Pixel jewel = middle("jewel_icon");
  EXPECT_GT(jewel.b, jewel.r + 80);
  EXPECT_GT(jewel.g, jewel.r + 80);
  const engine::AtlasSprite& bolt = atlas.Find("strength_icon");
  const engine::Pixel green = atlas.Pixels().At(bolt.x + bolt.width / 2, bolt.y + bolt.height / 2);
  EXPECT_GT(green.g, green.r + 80);
  EXPECT_GT(green.g, green.b + 80);
  // A background is opaque to its very corners and its edge matches its inside.
  for (const char* background : {"menu_bg", "hero_stage", "map_bg", "red_paper_bg"}) {
    const engine::AtlasSprite& sprite = atlas.Find(background);
    ASSERT_EQ(sprite.name, background);
    const engine::Pixel corner = atlas.Pixels().At(sprite.x, sprite.y);
    const engine::Pixel inside = atlas.Pixels().At(sprite.x + sprite.width / 2, sprite.y);
    EXPECT_EQ(corner.a, 255) << background;
    EXPECT_TRUE(corner == inside) << background;
  }
  // The heroes differ by colour.
  std::set<std::tuple<int, int, int>> heroColours;
  for (int i = 1; i <= 5; ++i) {
    const std::string name = "HeroIcon" + std::to_string(i);
    const engine::AtlasSprite& sprite = atlas.Find(name);
    const engine::Pixel body =
        atlas.Pixels().At(sprite.x + sprite.width / 2, sprite.y + sprite.height * 58 / 100);
    heroColours.insert({body.r, body.g, body.b});
  }
  EXPECT_EQ(heroColours.size(), 5u);
}

}  // namespace
