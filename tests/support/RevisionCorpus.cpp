#include "support/RevisionCorpus.h"

#include <cmath>
#include <random>
#include <type_traits>
#include <utility>

#include "support/Records.h"

namespace quenlo::test {

namespace {

class Rng {
 public:
  explicit Rng(uint64_t seed) : g_(seed) {}
  double Uniform(double lo, double hi) {
    return lo + (hi - lo) * static_cast<double>(g_() >> 11) * 0x1.0p-53;
  }
  size_t Below(size_t n) { return static_cast<size_t>(g_() % n); }
  // A point at distance r in a random direction.
  std::pair<double, double> Polar(double r) {
    const double a = Uniform(0, 2 * M_PI);
    return {r * std::cos(a), r * std::sin(a)};
  }

 private:
  std::mt19937_64 g_;
};

// Builds one pair: items put on either side, and the truth about them.
class PairMaker {
 public:
  PairMaker(std::string name, uint64_t seed) : rng(seed) { pair_.name = std::move(name); }

  Rng rng;

  CorpusItem Old(const TEntJwwLine& e) { return Put(pair_.oldSketch.lines, e, kJwwLine); }
  CorpusItem New(const TEntJwwLine& e) { return Put(pair_.newSketch.lines, e, kJwwLine); }
  CorpusItem Old(const TEntJwwEnko& e) { return Put(pair_.oldSketch.arcs, e, kJwwEnko); }
  CorpusItem New(const TEntJwwEnko& e) { return Put(pair_.newSketch.arcs, e, kJwwEnko); }
  CorpusItem Old(const TEntJwwMoji& e) { return Put(pair_.oldSketch.texts, e, kJwwMoji); }
  CorpusItem New(const TEntJwwMoji& e) { return Put(pair_.newSketch.texts, e, kJwwMoji); }
  CorpusItem Old(const TEntJwwSunpo& e) { return Put(pair_.oldSketch.dims, e, kJwwSunpo); }
  CorpusItem New(const TEntJwwSunpo& e) { return Put(pair_.newSketch.dims, e, kJwwSunpo); }
  CorpusItem Old(const TEntJwwBlock& e) { return Put(pair_.oldSketch.inserts, e, kJwwBlock); }
  CorpusItem New(const TEntJwwBlock& e) { return Put(pair_.newSketch.inserts, e, kJwwBlock); }
  void Note(const char* cls, CorpusItem oldItem, CorpusItem newItem) {
    pair_.truth.push_back({cls, oldItem, newItem});
  }
  Sketch& OldSketch() { return pair_.oldSketch; }
  Sketch& NewSketch() { return pair_.newSketch; }

  // The item on both sides as `before` and `after`, with what happened to it
  // ("" for nothing).
  template <typename E>
  void Both(const E& before, const E& after, const char* cls = "") {
    const CorpusItem a = Old(before), b = New(after);
    if (*cls != '\0') pair_.truth.push_back({cls, a, b});
  }
  template <typename E>
  void Same(const E& e) {
    Both(e, e);
  }
  template <typename E>
  void Removed(const E& e) {
    pair_.truth.push_back({"removed", Old(e), {}});
  }
  template <typename E>
  void Added(const E& e) {
    pair_.truth.push_back({"added", {}, New(e)});
  }
  void ChangedDefinition(std::string name, size_t uses) {
    pair_.definitions.push_back({std::move(name), uses});
  }
  void Changes(int n) { pair_.changes = n; }
  void Offset(double dx, double dy) {
    pair_.offset = true;
    pair_.dx = dx;
    pair_.dy = dy;
  }
  RevisionPair Take() { return std::move(pair_); }

 private:
  template <typename E>
  CorpusItem Put(std::vector<E>& v, const E& e, TEntJwwKind kind) {
    v.push_back(e);
    return {kind, static_cast<int32_t>(v.size() - 1)};
  }

  RevisionPair pair_;
};

// A line or a text moved by (dx, dy); an arc by its centre.
template <typename E>
E Shifted(E e, double dx, double dy) {
  e.start_x += dx;
  e.start_y += dy;
  if constexpr (!std::is_same_v<E, TEntJwwEnko>) {
    e.end_x += dx;
    e.end_y += dy;
  }
  return e;
}

TEntJwwLine Recoloured(TEntJwwLine l) {
  l.att.nPenColor = static_cast<uint16_t>(l.att.nPenColor % 8 + 1);
  return l;
}

// A text of characters `size` mm whose start, centre or end (align 0, 1, 2)
// stands at x, as Jw_cad keeps it when the string changes.
TEntJwwMoji AlignedText(double x, double y, const std::u16string& s, int align, double size = 4) {
  const double w = size * static_cast<double>(s.size());
  return MakeText(x - w * align / 2, y, s, size);
}

// Columns and wall segments of a few shapes, repeated over the sheet and
// left alone by every revision: the look-alikes moved items hide among.
void LookAlikes(PairMaker& m, int n, double y0) {
  for (int i = 0; i < n; ++i) {
    const double x = (i % 25) * 40.0, y = y0 + (i / 25) * 40.0;
    m.Same(MakeArc(x, y, 1, 0, 0, true));
    m.Same(MakeLine(x + 5, y, x + 15, y));
    m.Same(MakeLine(x + 5, y + 3, x + 5, y + 13));
  }
}

// n circles of one size moved together by (5, 3) among unchanged ones.
RevisionPair GroupMoved(int n, uint64_t seed) {
  PairMaker m("group of " + std::to_string(n) + " moved", seed);
  LookAlikes(m, 100, -2000);
  for (int i = 0; i < n; ++i) {
    const TEntJwwEnko c = MakeArc((i % 40) * 20.0, 500 + (i / 40) * 20.0, 1, 0, 0, true);
    m.Both(c, Shifted(c, 5, 3), "moved");
  }
  return m.Take();
}

// Lines whose ends lie half a tolerance step from their middle, moved by
// (5.5, 0): every coordinate on a rounding edge.
RevisionPair HalfSteps(uint64_t seed) {
  PairMaker m("half-step coordinates", seed);
  LookAlikes(m, 50, -2000);
  for (int i = 0; i < 200; ++i) {
    const double x = 0.005 * static_cast<double>(2 * m.rng.Below(100000) + 1);
    const double y = 0.005 * static_cast<double>(2 * m.rng.Below(100000) + 1);
    const TEntJwwLine l = i % 2 == 0 ? MakeLine(x, y, x + 1.23, y) : MakeLine(x, y, x, y + 1.23);
    m.Both(l, Shifted(l, 5.5, 0), "moved");
  }
  return m.Take();
}

// Items shifted by less than the tolerance (in any direction), some with a
// new colour or string: the shift is no change, the rest is.
RevisionPair SubToleranceShifts(uint64_t seed) {
  PairMaker m("sub-tolerance shifts", seed);
  const double tol = 0.01;
  for (int i = 0; i < 300; ++i) {
    const double x = m.rng.Uniform(0, 1000), y = m.rng.Uniform(0, 1000);
    const auto [dx, dy] = m.rng.Polar(tol * m.rng.Uniform(0.1, 0.9));
    if (i % 3 == 2) {
      const TEntJwwMoji t = MakeText(x, y, u"X" + std::u16string(1, u'0' + i % 10));
      TEntJwwMoji u = Shifted(t, dx, dy);
      u.str = u"Y" + t.str.substr(1);
      m.Both(t, u, "text");
      continue;
    }
    const TEntJwwLine l = MakeLine(x, y, x + 10, y);
    if (i % 3 == 0) {
      m.Both(l, Shifted(Recoloured(l), dx, dy), "attributes");
    } else {
      m.Both(l, Shifted(l, dx, dy));
    }
  }
  return m.Take();
}

// Dimension values and texts kept at their start, centre or end whose string
// changes width ("9,100" to "10,010"), and some that keep it.
RevisionPair WidthChanges(uint64_t seed) {
  PairMaker m("text width changes", seed);
  for (int i = 0; i < 30; ++i) {
    const double x = m.rng.Uniform(0, 1000), y = m.rng.Uniform(0, 1000);
    const bool wider = i % 3 != 0;
    const std::u16string before = u"9,100", after = wider ? u"10,010" : u"9,200";
    TEntJwwSunpo d = MakeDimension(x, x + 10, y, before), e = d;
    d.Moji = AlignedText(x + 5, y + 1, before, 1);
    e.Moji = AlignedText(x + 5, y + 1, after, 1);
    m.Both(d, e, "text");
    const int align = i % 3;
    m.Both(AlignedText(x, y + 20, before, align), AlignedText(x, y + 20, after, align), "text");
  }
  return m.Take();
}

// Lines lengthened at one end and circles and arcs resized in place.
RevisionPair Modified(uint64_t seed) {
  PairMaker m("lengthened and resized", seed);
  LookAlikes(m, 50, -2000);
  for (int i = 0; i < 40; ++i) {
    const double x = m.rng.Uniform(0, 1000), y = m.rng.Uniform(0, 1000);
    const double by = i % 4 == 0 ? 0.011 : m.rng.Uniform(0.02, 5);
    m.Both(MakeLine(x, y, x + 10, y), MakeLine(x, y, x + 10 + by, y), "modified");
    m.Both(MakeArc(x, y + 50, 2, 0, 0, true), MakeArc(x, y + 50, 2 + by, 0, 0, true), "modified");
    m.Both(MakeArc(x, y + 80, 2, 0, 1), MakeArc(x, y + 80, 2, 0, 1 + by / 2), "modified");
  }
  return m.Take();
}

// Many small groups, each moved its own way: two walls of a shape repeated
// all over the sheet (among look-alikes removed here and added there) and
// two lines of shapes of their own, which tell where the walls went.
RevisionPair SmallGroupsAmongLookAlikes(uint64_t seed) {
  PairMaker m("small groups among look-alikes", seed);
  for (int g = 0; g < 150; ++g) {
    const double x = m.rng.Uniform(0, 5000), y = m.rng.Uniform(0, 5000);
    const auto [dx, dy] = m.rng.Polar(m.rng.Uniform(100, 2000));
    const auto [ux, uy] = m.rng.Polar(m.rng.Uniform(3, 9));
    const auto [vx, vy] = m.rng.Polar(m.rng.Uniform(3, 9));
    const TEntJwwLine group[] = {MakeLine(x, y, x + 10, y), MakeLine(x, y + 5, x + 10, y + 5),
                                 MakeLine(x, y - 5, x + ux, y - 5 + uy),
                                 MakeLine(x + 10, y - 5, x + 10 + vx, y - 5 + vy)};
    for (const TEntJwwLine& l : group) m.Both(l, Shifted(l, dx, dy), "moved");
  }
  for (int i = 0; i < 120; ++i) {
    const double x = m.rng.Uniform(0, 5000), y = m.rng.Uniform(6000, 8000);
    m.Removed(MakeLine(x, y, x + 10, y));
    const double u = m.rng.Uniform(0, 5000), v = m.rng.Uniform(-3000, -1000);
    m.Added(MakeLine(u, v, u + 10, v));
  }
  return m.Take();
}

// Wall segments of one shape removed here and added there, each at its own
// distance: nothing moved.
RevisionPair UnrelatedRemoveAdd(uint64_t seed) {
  PairMaker m("unrelated remove + add", seed);
  for (int i = 0; i < 300; ++i) {
    const double x = (i % 20) * 50.0, y = (i / 20) * 50.0;
    const TEntJwwLine l = MakeLine(x, y, x + 10, y);
    if (i % 15 == 7) {
      m.Removed(l);
    } else {
      m.Same(l);
    }
  }
  for (int i = 0; i < 20; ++i) {
    const double x = m.rng.Uniform(0, 1000), y = m.rng.Uniform(1000, 2000);
    m.Added(MakeLine(x, y, x + 10, y));
  }
  // A rarer shape: half of its six removed, three added far away.
  for (int i = 0; i < 6; ++i) {
    const TEntJwwEnko c = MakeArc(i * 30.0, -100, 0.5, 0, 0, true);
    if (i % 2 == 0) {
      m.Removed(c);
    } else {
      m.Same(c);
    }
    m.Added(MakeArc(m.rng.Uniform(0, 1000), m.rng.Uniform(-1000, -500), 0.5, 0, 0, true));
  }
  return m.Take();
}

// NEW is OLD shifted as a whole, and half its items changed besides: a
// quarter moved in groups, a quarter recoloured.
RevisionPair OffsetHalfChanged(uint64_t seed) {
  PairMaker m("offset with half changed", seed);
  const double ox = 1234.5, oy = -678.25;
  m.Offset(ox, oy);
  double gx = 0, gy = 0;
  for (int i = 0; i < 400; ++i) {
    const double x = m.rng.Uniform(0, 1000), y = m.rng.Uniform(0, 1000);
    const TEntJwwLine l = MakeLine(x, y, x + m.rng.Uniform(1, 20), y + m.rng.Uniform(-5, 5));
    if (i % 10 == 0) std::tie(gx, gy) = m.rng.Polar(m.rng.Uniform(20, 200));
    switch (i % 4) {
      case 0:
        m.Both(l, Shifted(l, ox + gx, oy + gy), "moved");
        break;
      case 1:
        m.Both(l, Shifted(Recoloured(l), ox, oy), "attributes");
        break;
      default:
        m.Both(l, Shifted(l, ox, oy));
    }
  }
  return m.Take();
}

// Rooms moved whole, one wall recoloured and the name changed on the way.
RevisionPair MovedAndChanged(uint64_t seed) {
  PairMaker m("moved and changed", seed);
  LookAlikes(m, 50, -2000);
  for (int room = 0; room < 10; ++room) {
    const double x = m.rng.Uniform(0, 1000), y = m.rng.Uniform(0, 1000);
    const auto [dx, dy] = m.rng.Polar(m.rng.Uniform(50, 300));
    // Rooms of one size would make any room's move as good as another's.
    const double w = m.rng.Uniform(30, 60), h = m.rng.Uniform(20, 40);
    const TEntJwwLine walls[] = {MakeLine(x, y, x + w, y), MakeLine(x + w, y, x + w, y + h),
                                 MakeLine(x + w, y + h, x, y + h), MakeLine(x, y + h, x, y)};
    for (const TEntJwwLine& l : walls) m.Both(l, Shifted(l, dx, dy), "moved");
    const TEntJwwLine extra = MakeLine(x + w / 2, y, x + w / 2, y + h);
    m.Both(extra, Shifted(Recoloured(extra), dx, dy), "moved_changed");
    const TEntJwwMoji name = MakeText(x + 5, y + 10, u"倉庫");
    TEntJwwMoji renamed = Shifted(name, dx, dy);
    renamed.str = u"書庫";
    m.Both(name, renamed, "moved_changed");
  }
  return m.Take();
}

// A window of three lines whose corner stands at (x, y).
std::vector<TEntJwwLine> Window(double x, double y) {
  return {MakeLine(x, y, x + 16, y), MakeLine(x, y + 2, x + 16, y + 2),
          MakeLine(x + 8, y, x + 8, y + 2)};
}

SketchDef Definition(uint32_t number, const std::u16string& name) {
  SketchDef d;
  d.head.nNumber = number;
  d.head.strName = name;
  d.lines = Window(0, 0);
  return d;
}

// Windows drawn line by line in OLD, gathered into a block in NEW, each
// insert where its lines stood.
RevisionPair GroupedIntoBlock(uint64_t seed) {
  PairMaker m("gathered into a block", seed);
  LookAlikes(m, 20, -2000);
  m.NewSketch().defs.push_back(Definition(1, u"窓A"));
  for (int i = 0; i < 6; ++i) {
    const double x = 40.0 * static_cast<double>(m.rng.Below(25)), y = 100.0 * i;
    for (const TEntJwwLine& l : Window(x, y)) m.Old(l);
    m.Note("grouped", {}, m.New(MakeInsert(1, x, y)));
  }
  return m.Take();
}

// One definition under another name, its inserts where they were.
RevisionPair RenamedDefinition(uint64_t seed) {
  PairMaker m("renamed definition", seed);
  LookAlikes(m, 20, -2000);
  m.OldSketch().defs.push_back(Definition(1, u"窓A"));
  m.NewSketch().defs.push_back(Definition(1, u"窓B"));
  for (int i = 0; i < 5; ++i) {
    const TEntJwwBlock b = MakeInsert(1, m.rng.Uniform(0, 1000), m.rng.Uniform(0, 1000));
    m.Both(b, b, "renamed");
  }
  return m.Take();
}

// A window block used fourteen times whose definition gains two lines, and
// one wall removed elsewhere: two changes, not fifteen.
RevisionPair EditInsideDefinition(uint64_t seed) {
  PairMaker m("edit inside a definition", seed);
  LookAlikes(m, 20, -2000);
  m.OldSketch().defs.push_back(Definition(1, u"窓A@@SfigorgFlag@@4"));
  SketchDef edited = Definition(1, u"窓A@@SfigorgFlag@@4");
  edited.lines.push_back(MakeLine(0, 1, 16, 1));
  edited.lines.push_back(MakeLine(4, 0, 4, 2));
  m.NewSketch().defs.push_back(edited);
  for (int i = 0; i < 14; ++i) m.Same(MakeInsert(1, 40.0 * (i % 7), 100.0 * (i / 7)));
  m.Removed(MakeLine(-500, 900, -400, 900));
  m.ChangedDefinition("窓A", 14);
  m.Changes(2);
  return m.Take();
}

// A long wall added diagonally past two rooms each given a door and a
// column, and a corridor of short walls added end to end beside them: the
// diagonal's box holds both rooms but it passes neither. Four changes: the
// diagonal, each room, and the corridor, whose walls touch one another.
RevisionPair LongLinePassingRooms(uint64_t seed) {
  PairMaker m("long line passing rooms", seed);
  LookAlikes(m, 75, -2000);  // the sheet: 2200 high; changes join within 22
  m.Added(MakeLine(0, 0, 120, 120));
  for (const auto& [x, y] : {std::pair{95.0, 12.0}, std::pair{12.0, 95.0}}) {
    m.Added(MakeLine(x, y, x + 8, y));
    m.Added(MakeArc(x + 20, y + 5, 1, 0, 0, true));
    m.Added(MakeArc(x, y, 8, 0, M_PI / 2));
  }
  for (int i = 0; i < 20; ++i) m.Added(MakeLine(-300, i * 10.0, -300, i * 10.0 + 10));
  m.Changes(4);
  return m.Take();
}

}  // namespace

std::vector<RevisionPair> MakeRevisionCorpus(uint64_t seed) {
  std::vector<RevisionPair> c;
  for (int n : {1, 8, 9, 20, 1000}) c.push_back(GroupMoved(n, seed + static_cast<uint64_t>(n)));
  c.push_back(HalfSteps(seed + 2));
  c.push_back(SubToleranceShifts(seed + 3));
  c.push_back(WidthChanges(seed + 4));
  c.push_back(Modified(seed + 5));
  c.push_back(UnrelatedRemoveAdd(seed + 6));
  c.push_back(OffsetHalfChanged(seed + 7));
  c.push_back(MovedAndChanged(seed + 8));
  c.push_back(GroupedIntoBlock(seed + 9));
  c.push_back(RenamedDefinition(seed + 10));
  c.push_back(EditInsideDefinition(seed + 11));
  c.push_back(LongLinePassingRooms(seed + 12));
  c.push_back(SmallGroupsAmongLookAlikes(seed + 13));
  return c;
}

}  // namespace quenlo::test
