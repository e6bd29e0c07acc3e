// The layers of the source tree: every #include "..." of every source file
// of the tree points into the file's own folder or into a folder of a lower
// layer, never into a folder of its own layer or of one above it. The layer
// order is written here (and, in words, in the README's "Layers").
//
// A test folder (tests/<folder>) stands on the layer of its folder and may
// also include the test helpers of its own and lower layers; the helpers at
// the top of tests/ serve every layer and include the lowest only; the tools that
// assemble the suite (tools/), the fuzz targets and the benchmarks stand
// above every layer. A folder of code that no layer names fails the test, so
// that a new folder gets its place in the order.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/test_folder.h"

namespace {

namespace fs = std::filesystem;

// The layers from the bottom up. The folders of one layer are independent of
// each other: none includes another of the same layer.
const std::vector<std::vector<std::string_view>> layers = {
    {"platform/system"},
    {"platform/records", "platform/screen"},
    {"platform/host"},
    {"services", "kernels"},
    {"incl"},
    {"framework/core"},
    {"framework/window"},
    {"framework/programs"},
    {"positions"},
    {"textavo"},
    {"section"},
    {"beam/input"},
    {"endplate"},
    {"beam/calc"},
    {"beam/output"},
    {"wall/model"},
    {"wall/plot"},
    {"wall/input"},
    {"wall/calc"},
    {"column"},
    // The suite's own outside programs: the project manager, the batch
    // program, the profile-library editor and the help viewer.
    {"manager", "batch", "tarlo", "helpviewer"},
    // The tools that assemble the suite, the fuzz targets, the benchmarks and
    // this test of the whole tree (tests/layers).
    {"tools", "fuzz", "bench", "layers"},
};

// Folders of the tree that hold no code of a layer.
const std::array<std::string_view, 6> outside = {"build", "cmake", "data", "scripts", ".git", ".ci"};

struct Place {
  std::size_t layer = 0;
  std::string folder;  // the layer's folder, e.g. "beam/calc"
  bool test = false;   // below tests/
};

bool under(std::string_view path, std::string_view folder) {
  return path.size() > folder.size() && path.substr(0, folder.size()) == folder && path[folder.size()] == '/';
}

// The place of a file given by its path in the tree ("beam/calc/x.cpp",
// "tests/beam/calc/x_test.cpp"); none for a file outside every layer.
std::optional<Place> place_of(std::string_view path) {
  Place p;
  if (under(path, "tests")) {
    p.test = true;
    path.remove_prefix(6);
    // The helpers at the top of tests/ serve every layer.
    if (path.find('/') == std::string_view::npos) return p;
  }
  for (std::size_t layer = 0; layer < layers.size(); ++layer) {
    for (std::string_view folder : layers[layer]) {
      if (under(path, folder)) {
        p.layer = layer;
        p.folder = std::string(folder);
        return p;
      }
    }
  }
  // A test folder that holds the tests of several folders of the tree
  // (tests/framework: those of framework/core, framework/window and
  // framework/programs) stands on the highest of them.
  for (std::string_view directory = path.substr(0, path.rfind('/')); p.test && !directory.empty();
       directory = directory.substr(0, directory.rfind('/') == std::string_view::npos ? 0 : directory.rfind('/'))) {
    for (std::size_t layer = layers.size(); layer-- > 0;) {
      for (std::string_view folder : layers[layer]) {
        if (under(folder, directory)) {
          p.layer = layer;
          p.folder = std::string(directory);
          return p;
        }
      }
    }
  }
  return std::nullopt;
}

bool source_file(const fs::path& file) {
  const std::string ending = file.extension().string();
  return ending == ".h" || ending == ".hpp" || ending == ".cpp" || ending == ".cc";
}

// The quoted includes of a file with their line numbers.
std::vector<std::pair<int, std::string>> includes_of(const fs::path& file) {
  std::vector<std::pair<int, std::string>> found;
  std::ifstream in(file);
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    const std::size_t hash = line.find_first_not_of(" \t");
    if (hash == std::string::npos || line[hash] != '#') continue;
    const std::size_t word = line.find_first_not_of(" \t", hash + 1);
    if (word == std::string::npos || line.compare(word, 7, "include") != 0) continue;
    const std::size_t open = line.find('"', word + 7);
    if (open == std::string::npos) continue;
    const std::size_t close = line.find('"', open + 1);
    if (close == std::string::npos) continue;
    found.emplace_back(number, line.substr(open + 1, close - open - 1));
  }
  return found;
}

// The tree path of an included file: beside the including file, else from
// the top of the tree; none for a header that is not in the tree.
std::optional<std::string> resolve(const fs::path& top, const fs::path& from, const std::string& name) {
  for (const fs::path& base : {from.parent_path(), top}) {
    const fs::path candidate = (base / name).lexically_normal();
    if (fs::is_regular_file(candidate)) return candidate.lexically_relative(top).generic_string();
  }
  return std::nullopt;
}

// Why an include from `from` to `to` breaks the layers (empty: it does not).
std::string breach(const Place& from, const Place& to) {
  if (to.test && !from.test) return "Code bindet einen Test ein";
  if (to.folder.empty()) return {};  // the helpers at the top of tests/
  // Those helpers serve every layer: they stand on the lowest.
  if (from.folder.empty())
    return to.layer == 0 ? std::string() : "ein Testhelfer für alle Schichten bindet " + to.folder + " ein";
  if (to.folder == from.folder || under(to.folder, from.folder)) return {};
  if (to.layer > from.layer) return "von " + from.folder + " in die höhere Schicht " + to.folder;
  if (to.layer == from.layer) return "zwischen " + from.folder + " und " + to.folder + " derselben Schicht";
  return {};
}

std::vector<std::string> layer_breaches(const fs::path& top, std::vector<std::string>& unplaced) {
  std::vector<std::string> found;
  for (auto it = fs::recursive_directory_iterator(top); it != fs::recursive_directory_iterator(); ++it) {
    const std::string path = it->path().lexically_relative(top).generic_string();
    if (it->is_directory()) {
      const std::string first = path.substr(0, path.find('/'));
      if (std::find(outside.begin(), outside.end(), first) != outside.end() || first.rfind("build", 0) == 0)
        it.disable_recursion_pending();
      continue;
    }
    if (!source_file(it->path())) continue;
    const std::optional<Place> from = place_of(path);
    if (!from) {
      unplaced.push_back(path);
      continue;
    }
    for (const auto& [line, name] : includes_of(it->path())) {
      const std::optional<std::string> target = resolve(top, it->path(), name);
      if (!target) continue;
      const std::optional<Place> to = place_of(*target);
      if (!to) continue;
      const std::string why = breach(*from, *to);
      if (!why.empty()) found.push_back(path + ":" + std::to_string(line) + ": \"" + name + "\": " + why);
    }
  }
  std::sort(found.begin(), found.end());
  std::sort(unplaced.begin(), unplaced.end());
  return found;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += "  " + l + "\n";
  return text;
}

TEST(IncludeLayers, NoIncludeReachesIntoItsOwnLayerOrAbove) {
  std::vector<std::string> unplaced;
  const std::vector<std::string> breaches = layer_breaches(QUENDRA_SOURCE_DIR, unplaced);
  EXPECT_TRUE(breaches.empty()) << "Einbindungen gegen die Schichten:\n" << joined(breaches);
  EXPECT_TRUE(unplaced.empty()) << "Quelldateien ohne Schicht (die Schicht ihres Ordners eintragen):\n"
                                << joined(unplaced);
}

TEST(IncludeLayers, TheRuleSeesUpwardSameLayerAndTestIncludes) {
  // A small tree with one include of each kind the rule refuses, and those it lets pass.
  const TestFolder tree;
  const fs::path top = tree.path;
  const auto write = [&top](const std::string& path, const std::string& text) {
    fs::create_directories((top / path).parent_path());
    std::ofstream(top / path) << text;
  };
  write("platform/system/p.h", "#pragma once\n");
  write("framework/core/x.h", "#include \"platform/system/p.h\"\n");
  write("framework/window/w.cpp", "#include \"framework/core/x.h\"\n#include <vector>\n#include \"gtest/gtest.h\"\n");
  write("kernels/fea/a.h", "#pragma once\n");
  write("kernels/fea/a.cpp", "#include \"a.h\"\n  #  include \"framework/core/x.h\"\n");
  write("services/general/s.cpp", "#include \"kernels/fea/a.h\"\n");
  write("beam/calc/c.cpp", "#include \"tests/beam/calc/f.h\"\n");
  write("tests/framework/fixture.h", "#include \"framework/window/w.cpp\"\n");
  write("tests/beam/calc/f.h", "#include \"tests/framework/fixture.h\"\n#include \"tests/beam/output/o.h\"\n");
  write("tests/beam/output/o.h", "#pragma once\n");
  write("tests/endplate/r.cpp", "#include \"../framework/fixture.h\"\n#include \"tests/helper.h\"\n");
  write("tests/helper.h", "#include \"beam/calc/c.cpp\"\n#include \"platform/system/p.h\"\n");
  write("tools/t.cpp", "#include \"beam/calc/c.cpp\"\n#include \"tests/helper.h\"\n");
  write("newthing/n.cpp", "#pragma once\n");
  write("data/d.h", "#include \"tools/t.cpp\"\n");

  std::vector<std::string> unplaced;
  const std::vector<std::string> expected = {
      "beam/calc/c.cpp:1: \"tests/beam/calc/f.h\": Code bindet einen Test ein",
      "kernels/fea/a.cpp:2: \"framework/core/x.h\": von kernels in die höhere Schicht framework/core",
      "services/general/s.cpp:1: \"kernels/fea/a.h\": zwischen services und kernels derselben Schicht",
      "tests/beam/calc/f.h:2: \"tests/beam/output/o.h\": von beam/calc in die höhere Schicht beam/output",
      "tests/helper.h:1: \"beam/calc/c.cpp\": ein Testhelfer für alle Schichten bindet beam/calc ein",
      "tools/t.cpp:2: \"tests/helper.h\": Code bindet einen Test ein",
  };
  EXPECT_EQ(layer_breaches(top, unplaced), expected);
  EXPECT_EQ(unplaced, std::vector<std::string>{"newthing/n.cpp"});
}

}  // namespace
