/*
 * Tests for LoadSlot, which reads a JWW file into one slot of a TSession. The tests check the
 * extension rule and the result codes. They also check what a complete, partial or refused load
 * leaves in the slot, and how the background switch in the shared ImportSwitches moves. Drawing
 * builds the file bytes with JwwBuilder. The fixture gives each test its own folder and a 320×240
 * session, and counts how often the load's callback runs.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "attributes/UnitGraAtt.h"
#include "jww/JwwUnit.h"
#include "support/JwwBuilder.h"
#include "viewer/Session.h"
#include "viewer/SlotLoad.h"

namespace quenlo {
namespace {

namespace fs = std::filesystem;
using test::JwwBuilder;
using test::MakeAttr;
using test::MakeLine;

// The extension is matched in any case on the last name only, so ".jww" alone passes, while a
// folder named *.jww or a trailing ".bak" fails.
TEST(SlotLoad, ExtensionInAnyCase) {
  const struct {
    const char16_t* name;
    bool ok;
  } cases[] = {
      {u"a.jww", true},          {u"/x/B.JwW", true},      {u".jww", true},
      {u"a.jww.bak", false},     {u"/x/dir.jww/a", false}, {u"a", false},
      {u"/x.y/plan_jww", false}, {u"plan.jws", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HasJwwExtension(c.name), c.ok) << fs::path(c.name).string();
  }
}

// A drawing whose layers are shown (group 1 layer 2 grey), pen 1 printed in
// blue, and `lines` lines from (i, 0) to (i + 10, 5), on a background
// printed in `background` (black, the default, switches the background).
std::vector<uint8_t> Drawing(int lines, int32_t background = 0) {
  TJwwData proto;
  test::ShowAllLayers(proto, 100);
  proto.EntLay[0x12].aanLay = 1;
  proto.EntCol.resize(10);
  proto.EntCol[0].aPrtPenColor = background;
  proto.EntCol[1].aPrtPenColor = 0xFF0000;
  proto.EntCol[1].anPrtPenWidth = 3;
  JwwBuilder b(700);
  // Count(lines) is followed by exactly that many Line calls.
  b.Header(proto).Count(lines);
  for (int i = 0; i < lines; ++i) b.Line(MakeLine(i, 0, i + 10, 5));
  b.Count(0).BindImages({});
  return b.bytes();
}

class SlotLoadTest : public ::testing::Test {
 protected:
  SlotLoadTest() {
    char tmpl[] = "/tmp/quenlo-slotload-XXXXXX";
    // mkdtemp fills in the XXXXXX of tmpl in place, and dir keeps a copy of the result.
    dir = mkdtemp(tmpl);
    session = std::make_unique<TSession>(320, 240);
  }
  ~SlotLoadTest() override {
    // The session is dropped before its files are removed.
    session.reset();
    fs::remove_all(dir);
  }

  std::u16string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    const fs::path p = dir / name;
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return p.u16string();
  }

  SlotLoadResult Load(const std::u16string& fn) {
    // Every load goes to slot 1; the callback runs once per load that rereads the text variables.
    return LoadSlot(*session, 1, fn, sw, [this](TTextVarSources&) { ++rereads; });
  }
  const TSlot& Slot1() const { return session->Slot(1); }

  fs::path dir;
  std::unique_ptr<TSession> session;
  ImportSwitches sw;
  int rereads = 0;
};

TEST_F(SlotLoadTest, CompleteLoadFillsSlotAttributesAndExtents) {
  const std::u16string fn = Write("plan.JWW", Drawing(3));
  // Local noon plus 9 seconds on 2024-05-06 (day 45418 of the text variables).
  std::tm t{};
  t.tm_year = 124;
  t.tm_mon = 4;
  t.tm_mday = 6;
  t.tm_hour = 12;
  t.tm_sec = 9;
  // -1 lets mktime decide whether daylight saving applies.
  t.tm_isdst = -1;
  const std::time_t stamp = std::mktime(&t);
  fs::last_write_time(fs::path(fn), std::chrono::file_clock::from_sys(
                                        std::chrono::system_clock::from_time_t(stamp)));

  ASSERT_EQ(Load(fn), SlotLoadResult::Complete);
  EXPECT_EQ(Slot1().JwType, kJwwDrawingType);
  EXPECT_EQ(rereads, 1);
  EXPECT_EQ(Slot1().TextVars.CurFileName, fn);
  EXPECT_EQ(std::floor(Slot1().TextVars.CurFileTime), 45418);
  // The fraction of a day times 86400 gives seconds since midnight; the 9 seconds come back as 8,
  // so the time is kept to even seconds.
  EXPECT_NEAR((Slot1().TextVars.CurFileTime - 45418) * 86400, 12 * 3600 + 8, 1e-3);  // even seconds
  EXPECT_EQ(Slot1().Doc.entities.line.size(), 3u);
  EXPECT_EQ(Slot1().Att.GetAttrLayerState(0x12), 2);
  EXPECT_DOUBLE_EQ(Slot1().Att.GetAttrLayerScale(0x12), 0.01);
  EXPECT_EQ(Slot1().Att.GetAttrColcol(1), 0xFF0000FFu);
  EXPECT_EQ(Slot1().Draw.DrawXmin, 0);
  EXPECT_EQ(Slot1().Draw.DrawYmin, 0);
  // The three lines run from x 0..2 to x 10..12, and all end at y 5.
  EXPECT_EQ(Slot1().Draw.DrawXmax, 12);
  EXPECT_EQ(Slot1().Draw.DrawYmax, 5);
  // The other slot and the session's start extents are left alone.
  EXPECT_TRUE(session->Slot(2).Draw.Empty());
  EXPECT_EQ(session->Draw.DrawXmax, 200);
}

TEST_F(SlotLoadTest, RefusedFilesChangeNothing) {
  ASSERT_EQ(Load(Write("first.jww", Drawing(2))), SlotLoadResult::Complete);
  // Holding the slot's address shows that a refused load neither moves nor replaces the slot.
  const TSlot* before = &Slot1();
  fs::create_directory(dir / "folder.jww");
  const struct {
    std::u16string fn;
    SlotLoadResult why;
  } refused[] = {
      {Write("plan.jww.bak", Drawing(5)), SlotLoadResult::NotJww},
      {Write("notes.jww", {'J', 'w', 'w', 'D', 'a', 't', 'a', '.', 0xFF, 0xFF, 0xFF, 0x7F}),
       SlotLoadResult::NotJww},
      {(dir / "missing.jww").u16string(), SlotLoadResult::Missing},
      {(dir / "folder.jww").u16string(), SlotLoadResult::Unreadable},
  };
  for (const auto& c : refused) {
    EXPECT_EQ(Load(c.fn), c.why) << fs::path(c.fn).string();
    EXPECT_TRUE(LoadRefused(c.why));
  }
  EXPECT_EQ(&Slot1(), before);
  // The only callback run is the first, complete load.
  EXPECT_EQ(rereads, 1);
  EXPECT_EQ(Slot1().Doc.entities.line.size(), 2u);
}

TEST_F(SlotLoadTest, StoppedReadKeepsWhatWasRead) {
  std::vector<uint8_t> bytes = Drawing(3);
  // Cutting into the last line keeps the lines read before it.
  bytes.resize(bytes.size() - 30);  // into the last line
  ASSERT_EQ(Load(Write("cut.jww", bytes)), SlotLoadResult::Partial);
  ASSERT_GE(Slot1().Doc.entities.line.size(), 2u);
  EXPECT_EQ(Slot1().Draw.DrawXmin, 0);
  // The second line ends at x 11, so the extents cover at least the lines that were read.
  EXPECT_GE(Slot1().Draw.DrawXmax, 11);
  EXPECT_EQ(Slot1().Att.GetAttrLayerState(0x12), 2);
}

TEST_F(SlotLoadTest, ReloadReplacesTheSlot) {
  ASSERT_EQ(Load(Write("a.jww", Drawing(4))), SlotLoadResult::Complete);
  ASSERT_EQ(Load(Write("b.jww", Drawing(1))), SlotLoadResult::Complete);
  EXPECT_EQ(Slot1().Doc.entities.line.size(), 1u);
  // One line from (0, 0) to (10, 5) now sets the extents.
  EXPECT_EQ(Slot1().Draw.DrawXmax, 10);
  EXPECT_EQ(session->Slot(2).Doc.entities.line.size(), 0u);
}

// A drawing's background is its own: a black one switches it (and tells
// the caller), a middle grey keeps the start's white even when a black one
// was loaded just before with the same switches.
TEST_F(SlotLoadTest, BackgroundComesFromTheDrawingAlone) {
  // sw is shared, so the black background sets colback to 1 before the grey drawing loads.
  ASSERT_EQ(Load(Write("dark.jww", Drawing(1))), SlotLoadResult::Complete);
  EXPECT_EQ(sw.colback, 1);
  const uint32_t dark = Slot1().Att.GetBackColor();
  ASSERT_EQ(LoadSlot(*session, 2, Write("grey.jww", Drawing(1, 0x808080)), sw),
            SlotLoadResult::Complete);
  EXPECT_EQ(session->Slot(2).Att.GetBackColor(), 0xFFFFFFFFu);
  EXPECT_NE(dark, 0xFFFFFFFFu);
}

TEST_F(SlotLoadTest, SessionStartState) {
  EXPECT_TRUE(Slot1().Att.GetDisplayMode());
  EXPECT_EQ(Slot1().Att.GetDispHojo(), 1);
  // WinXmin -160 is minus half of the session's 320 width at WinScale 1.
  EXPECT_EQ(session->View.WinScale, 1);
  EXPECT_EQ(session->View.WinXmin, -160);
  EXPECT_EQ(session->Draw.DrawXmax, 200);
}

}  // namespace
}  // namespace quenlo
