// Runs the real quenlo-cli mark and reads what it wrote: NEW as it was plus
// one layer of clouds and labels, in NEW's own version.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cli/CliRun.h"
#include "common/PathText.h"
#include "compare/Compare.h"
#include "compare/Sketch.h"
#include "deliver/MarkDrawing.h"
#include "jww/EntityWalk.h"
#include "jww/JwwRead.h"
#include "support/TestFiles.h"

namespace quenlo {
namespace {

namespace fs = std::filesystem;
using namespace test;

// Reads with bound images bound in; a failed read is recorded as a non-fatal expectation naming
// the path, and whatever was filled in is still returned.
std::unique_ptr<TJwwData> ReadDrawing(const std::string& path) {
  auto d = std::make_unique<TJwwData>();
  EXPECT_TRUE(ReadJwwFile(*d, PathBytesToStr(path), JwwReadOptions{.BindImageExr = true})) << path;
  return d;
}

// What mark added to `plain`, item by item; every item must be an addition on
// `layer`. The number of items added.
size_t AddedOnLayerOnly(const TJwwData& plain, const TJwwData& marked, int layer) {
  // CompareDrawings takes NEW as the first side and the marked output as the second; offset false
  // means no whole-drawing shift was found between them.
  const TCompareResult r = CompareDrawings(plain, marked);
  EXPECT_FALSE(r.offset);
  size_t added = 0;
  for (const TChange& c : r.changes) {
    for (const TChangedItem& i : c.items) {
      EXPECT_EQ(i.cls, TChangeClass::Added) << c.description;
      // Each added item is looked up in the marked drawing through its new-side ref, and its layer
      // index must be `layer`.
      VisitEntity(marked, i.newSrc.ref,
                  [&](const auto& e) { EXPECT_EQ(LayerIndex(e.att), layer); });
      ++added;
    }
  }
  // Put plain's entry back in place of the mark layer's entry; then every other layer entry must
  // equal plain's, so only the mark layer was named or changed.
  EXPECT_EQ(marked.EntLay[static_cast<size_t>(layer)].aStrLayName, kMarkLayerName);
  std::vector<TEntJwwLayer> layers = marked.EntLay;
  layers[static_cast<size_t>(layer)] = plain.EntLay[static_cast<size_t>(layer)];
  EXPECT_EQ(layers, plain.EntLay);
  EXPECT_EQ(marked.EntLgrp, plain.EntLgrp);
  // Lines and points must match exactly, so nothing mark adds may be a line or a point.
  EXPECT_EQ(marked.entities.line, plain.entities.line);
  EXPECT_EQ(marked.entities.ten, plain.entities.ten);
  // The output keeps NEW's version, whatever version the inputs were in.
  EXPECT_EQ(marked.Enthd.jwVer, plain.Enthd.jwVer);
  EXPECT_EQ(marked.BindImage, plain.BindImage);
  return added;
}

// Each test gets its own folder; Path names a file in it, and Mark puts the "mark" command before
// the arguments.
class MarkTest : public CliFolderTest {
 protected:
  MarkTest() : CliFolderTest("quenlo-mark-test") {}
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  CliRun Mark(std::vector<std::string> args) {
    args.insert(args.begin(), "mark");
    return Cli(args);
  }
};

// Three lines and one text, the base that each test revises.
Sketch Plan() {
  Sketch s;
  s.lines = {MakeLine(0, 0, 100, 0), MakeLine(0, 0, 0, 80), MakeLine(100, 0, 100, 80)};
  s.texts = {MakeText(10, 10, u"事務室")};
  return s;
}

// The header shows every layer, and SketchBytes writes the sketch under it.
std::vector<uint8_t> PlanBytes(const Sketch& s) {
  TJwwData header;
  ShowAllLayers(header);
  return SketchBytes(s, &header);
}

// The fixture revision, in its own version and converted to others.
class MarkFixtures : public MarkTest, public ::testing::WithParamInterface<int> {};

TEST_P(MarkFixtures, MarkedRevisionDiffersFromNewOnlyByTheMarkLayer) {
  const fs::path fixtures = fs::path(QUENLO_FIXTURES_DIR) / "jww";
  if (!fs::exists(fixtures / "Test6.jww") || !fs::exists(fixtures / "Test7.jww")) {
    GTEST_SKIP() << "no Test6/Test7 in " << fixtures;
  }
  std::string oldPath = (fixtures / "Test6.jww").string();
  std::string newPath = (fixtures / "Test7.jww").string();
  // A non-zero version converts both fixtures first: for 700, Test6.jww becomes Test6-700.jww in
  // the test folder, and the mark runs on the converted pair.
  if (const int version = GetParam(); version != 0) {
    for (std::string* p : {&oldPath, &newPath}) {
      const std::string to =
          Path(fs::path(*p).stem().string() + "-" + std::to_string(version) + ".jww");
      ASSERT_EQ(Cli({"convert", *p, to, "--version", std::to_string(version)}).code, 0);
      *p = to;
    }
  }
  const std::string out = Path("marked.jww");
  const CliRun r = Mark({oldPath, newPath, "-o", out});
  ASSERT_EQ(r.code, 0) << r.err;
  ASSERT_EQ(r.lines.size(), 1u);
  // The single stdout line names the default mark layer.
  EXPECT_NE(r.lines[0].find("changes marked on layer F-0"), std::string::npos) << r.lines[0];
  const auto plain = ReadDrawing(newPath);
  const auto marked = ReadDrawing(out);
  // Index 240 is F-0: group 15 (F) times 16 plus layer 0, the same group/layer split that the full
  // drawing below uses.
  EXPECT_GT(AddedOnLayerOnly(*plain, *marked, 240), 0u);
}

// 0: the fixtures as Jw_cad wrote them (600).
INSTANTIATE_TEST_SUITE_P(Versions, MarkFixtures, ::testing::Values(0, 700, 351));

TEST_F(MarkTest, LabelAndLayerAreTheOnesAskedFor) {
  Sketch revised = Plan();
  revised.lines.push_back(MakeLine(200, 0, 250, 0));
  revised.texts[0].str = u"会議室";
  const std::string oldPath = Write("old.jww", PlanBytes(Plan()));
  const std::string newPath = Write("new.jww", PlanBytes(revised));
  const std::string out = Path("marked.jww");
  const CliRun r = Mark({oldPath, newPath, "--layer", "3-a", "--revision-label", "△2", "-o", out});
  ASSERT_EQ(r.code, 0) << r.err;
  const auto plain = ReadDrawing(newPath);
  const auto marked = ReadDrawing(out);
  // 0x3A is group 3 times 16 plus layer 10, the index of "3-a". The added line and the renamed
  // text need more than two items: clouds plus one label per change.
  EXPECT_GT(AddedOnLayerOnly(*plain, *marked, 0x3A), 2u);
  std::vector<std::u16string> labels;
  // Texts past plain's count are the ones mark appended, in order; their numbers show one label
  // per change, starting at 1.
  for (size_t i = plain->entities.moji.size(); i < marked->entities.moji.size(); ++i)
    labels.push_back(marked->entities.moji[i].str);
  EXPECT_EQ(labels, (std::vector<std::u16string>{u"△2-1", u"△2-2"}));
}

// A NEW that is OLD shifted as a whole is compared without the shift; its
// clouds still go where its changes stand.
TEST_F(MarkTest, CloudsStandWhereTheChangesAreInAShiftedNew) {
  // Everything moves 500 mm right, and one new line runs from x 600 to 650.
  Sketch shifted = Plan();
  for (TEntJwwLine& l : shifted.lines) l.start_x += 500, l.end_x += 500;
  shifted.texts[0].start_x += 500;
  shifted.texts[0].end_x += 500;
  shifted.lines.push_back(MakeLine(600, 50, 650, 50));
  const std::string oldPath = Write("old.jww", PlanBytes(Plan()));
  const std::string newPath = Write("new.jww", PlanBytes(shifted));
  const std::string out = Path("marked.jww");
  const CliRun r = Mark({oldPath, newPath, "-o", out});
  ASSERT_EQ(r.code, 0) << r.err;
  const auto plain = ReadDrawing(newPath);
  const auto marked = ReadDrawing(out);
  ASSERT_GT(marked->entities.enko.size(), plain->entities.enko.size());
  // Arcs past plain's count are the clouds. They must start between 590 and 660, beside the added
  // line in NEW's shifted coordinates, not near 100 to 150 where that line would lie without the
  // shift.
  for (size_t i = plain->entities.enko.size(); i < marked->entities.enko.size(); ++i) {
    EXPECT_GT(marked->entities.enko[i].start_x, 590);
    EXPECT_LT(marked->entities.enko[i].start_x, 660);
  }
}

TEST_F(MarkTest, WithoutDifferencesNewIsWrittenUnchanged) {
  const std::string a = Write("a.jww", PlanBytes(Plan()));
  const std::string out = Path("same.jww");
  const CliRun r = Mark({a, a, "-o", out});
  ASSERT_EQ(r.code, 0) << r.err;
  ASSERT_FALSE(r.lines.empty());
  EXPECT_EQ(r.lines[0], "No differences.");
  // With the same file on both sides, the output must compare as the same drawing as the input.
  EXPECT_TRUE(CompareDrawings(*ReadDrawing(a), *ReadDrawing(out)).Same());
}

// Nothing is written, NEW and OLD stay as they were, one line says why.
TEST_F(MarkTest, RefusalsWriteNothing) {
  Sketch crowded = Plan();
  // With group 15 and layer 0 this line lands on F-0, so the default layer is already used in NEW.
  crowded.lines[0].att.nGLayer = 15;  // on F-0
  const std::vector<uint8_t> oldBytes = PlanBytes(Plan());
  const std::vector<uint8_t> newBytes = PlanBytes(crowded);
  const std::string oldPath = Write("old.jww", oldBytes);
  const std::string newPath = Write("new.jww", newBytes);
  Sketch full = Plan();  // something on every layer: none is left for the marks
  // One line on each of the 256 layer indexes; index 58, for example, is group 3, layer 10.
  for (uint16_t layer = 0; layer < 256; ++layer) {
    TEntJwwLine l = MakeLine(0, layer, 10, layer);
    l.att.nGLayer = layer / 16;
    l.att.nLayer = layer % 16;
    full.lines.push_back(l);
  }
  const std::string fullPath = Write("full.jww", PlanBytes(full));
  std::vector<uint8_t> cut = newBytes;
  // Half of NEW's bytes, so reading stops partway.
  cut.resize(cut.size() / 2);
  const std::string cutPath = Write("cut.jww", cut);
  const std::string out = Path("out.jww");
  struct Refusal {
    std::vector<std::string> args;
    const char* says;
  };
  // Covered refusals: output equal to NEW, output equal to OLD through a "./" path, an occupied
  // layer, the layer name G-0, no free layer, no -o, a cut NEW, and a missing NEW.
  const Refusal cases[] = {
      {{oldPath, newPath, "-o", newPath}, "name another file"},
      {{oldPath, newPath, "-o", (dir_ / "." / "old.jww").string()}, "name another file"},
      {{oldPath, newPath, "--layer", "F-0", "-o", out}, "layer F-0 holds 1 items"},
      {{oldPath, newPath, "--layer", "G-0", "-o", out}, "--layer"},
      {{oldPath, fullPath, "-o", out},
       "no empty, unnamed layer is left for the marks; name one with --layer"},
      {{oldPath, newPath}, "-o"},
      {{oldPath, cutPath, "-o", out}, "stops early"},
      {{oldPath, Path("missing.jww"), "-o", out}, "missing.jww"},
  };
  // Each refusal must exit 2, carry its words on stderr, and leave no output file.
  for (const Refusal& c : cases) {
    const CliRun r = Mark(c.args);
    EXPECT_EQ(r.code, 2) << c.says;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(out)) << c.says;
  }
  // The inputs are byte-for-byte what was written before any run.
  EXPECT_EQ(ReadFileBytes(oldPath), oldBytes);
  EXPECT_EQ(ReadFileBytes(newPath), newBytes);
}

}  // namespace
}  // namespace quenlo
