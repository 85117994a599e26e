/*
 * Turns changed items into the short English a report shows. Numbers are rounded and printed in
 * their shortest form, and layers and block names are written the way users know them.
 * DescribeChange sorts one change's items by class and joins one phrase per class. Phrase supplies
 * each phrase's subject, either counts per kind or a single item's name or string, and
 * DescribeClass adds the verb, the displacement or the changed fields.
 */
#include "compare/ChangeText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "common/ShiftJis.h"

namespace quenlo {

namespace {

const char* Noun(TItemKind k, bool plural) {
  const TItemKindNames& n = ItemKindNamesOf(k);
  return plural ? n.many : n.one;
}

// Texts this few are named by their strings.
constexpr size_t kNamedTexts = 3;

// "事務室, 会議室" when every item is a text or dimension with its string
// and there are few; else nothing.
std::string Strings(const std::vector<const TChangedItem*>& items) {
  // With more than kNamedTexts items, or any item without a string, the result is empty and Phrase
  // adds nothing after its counts.
  if (items.size() > kNamedTexts) return {};
  std::string out;
  for (const TChangedItem* i : items) {
    if (i->text.empty()) return {};
    if (!out.empty()) out += ", ";
    out += i->text;
  }
  return out;
}

// "3 lines", "2 lines and 1 arc", "block 窓A", "text 事務室".
std::string Phrase(const std::vector<const TChangedItem*>& items) {
  // A lone insert with a known name is told by that name, and a lone text or dimension by its
  // string; anything else is told by counts.
  if (items.size() == 1 && items[0]->kind == TItemKind::Insert && !items[0]->name.empty()) {
    return "block " + items[0]->name;
  }
  if (items.size() == 1 && !items[0]->text.empty()) {
    return std::string(Noun(items[0]->kind, false)) + " " + items[0]->text;
  }
  // Counts are indexed by the kind's enum value, so kinds appear in enum order. For example, 2
  // lines and 1 arc give "2 lines and 1 arc", and three parts read "a, b and c".
  std::array<size_t, kItemKinds> count{};
  for (const TChangedItem* i : items) ++count[static_cast<size_t>(i->kind)];
  std::vector<std::string> parts;
  for (size_t k = 0; k < kItemKinds; ++k) {
    if (count[k] == 0) continue;
    parts.push_back(std::to_string(count[k]) + " " + Noun(static_cast<TItemKind>(k), count[k] > 1));
  }
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += i + 1 == parts.size() ? " and " : ", ";
    out += parts[i];
  }
  const std::string strings = Strings(items);
  return strings.empty() ? out : out + " " + strings;
}

// Internal field names get a readable label; any other field, such as "layer", "text" or "value",
// is shown under its own name.
const char* FieldLabel(const char* field) {
  const std::string f = field;
  if (f == "pen_colour") return "pen colour";
  if (f == "line_type") return "line type";
  if (f == "pen_width") return "pen width";
  if (f == "solid_colour") return "colour";
  return field;
}

std::string FieldsText(const std::vector<TFieldChange>& fields) {
  std::string out;
  for (const TFieldChange& f : fields) {
    if (!out.empty()) out += ", ";
    out += std::string(FieldLabel(f.field)) + " " + f.oldValue + " \u2192 " + f.newValue;
  }
  return out;
}

// Order matters: both lists must hold the same fields in the same order with equal values. Field
// names are compared as text, not as pointers.
bool SameFields(const std::vector<TFieldChange>& a, const std::vector<TFieldChange>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::string(a[i].field) != b[i].field || a[i].oldValue != b[i].oldValue ||
        a[i].newValue != b[i].newValue) {
      return false;
    }
  }
  return true;
}

std::string Displacement(double dx, double dy) {
  return "(" + FormatNumber(dx) + ", " + FormatNumber(dy) + ")";
}

// The items of one class.
std::string DescribeClass(TChangeClass c, const std::vector<const TChangedItem*>& items) {
  const std::string phrase = Phrase(items);
  switch (c) {
    case TChangeClass::Removed:
      return phrase + " removed";
    case TChangeClass::Added:
      return phrase + " added";
    case TChangeClass::Moved:
      // Only the first item's displacement is printed; grouping joins moved items only when they
      // moved by the same displacement within the tolerance.
      return phrase + " moved by " + Displacement(items[0]->dx, items[0]->dy);
    case TChangeClass::Text:
      // One item with one changed field is told as the edit itself, such as "text 事務室 → 会議室".
      if (items.size() == 1 && items[0]->fields.size() == 1) {
        const TFieldChange& f = items[0]->fields[0];
        return std::string(Noun(items[0]->kind, false)) + " " + f.oldValue + " \u2192 " +
               f.newValue;
      }
      return phrase + " changed";
    case TChangeClass::Attributes:
      // The fields are listed only when every item changed them in the same way; otherwise the
      // phrase is generic.
      for (const TChangedItem* i : items) {
        if (!SameFields(i->fields, items[0]->fields)) return phrase + ": attributes changed";
      }
      // A single item is named by its noun only, so no string or block name comes before the
      // fields.
      return (items.size() == 1 ? std::string(Noun(items[0]->kind, false)) : phrase) + ": " +
             FieldsText(items[0]->fields);
    case TChangeClass::Modified:
      return phrase + " modified";
    case TChangeClass::Grouped:
      return "grouped into " + phrase;
    case TChangeClass::Exploded:
      return phrase + " exploded";
    case TChangeClass::Renamed:
      if (items.size() == 1 && items[0]->fields.size() == 1) {
        return "block " + items[0]->fields[0].oldValue + " renamed " + items[0]->fields[0].newValue;
      }
      return phrase + " renamed";
    case TChangeClass::MovedChanged:
      return phrase + " moved by " + Displacement(items[0]->dx, items[0]->dy) + " and changed";
    case TChangeClass::Mixed:
      break;
  }
  return phrase + " changed";
}

}  // namespace

std::string FormatNumber(double v) {
  // Non-finite values are printed by name before the scaling below could change them.
  if (std::isnan(v)) return "nan";
  if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
  // Rounds to 6 decimals, so 0.1234567 becomes 0.123457; to_chars then prints the shortest form
  // that reads back the same, so 900.0 prints "900".
  double r = std::round(v * 1e6) / 1e6;
  if (!std::isfinite(r)) r = v;  // too large to scale: already whole
  if (r == 0) r = 0;             // no "-0"
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, r);
  return std::string(buf, res.ptr);
}

std::string LayerName(int index) {
  char buf[16];
  // The group is index / 16 and the layer is index % 16, both in hex: 26 gives group 1, layer 10,
  // "1-A".
  std::snprintf(buf, sizeof buf, "%X-%X", (index / 16) & 0xFFF, index % 16);
  return buf;
}

std::string BlockUserName(const std::u16string& name) {
  // Without "@@", find returns npos and the whole name is kept.
  return StrToUtf8(name.substr(0, name.find(u"@@")));
}

std::string DescribeChange(const std::vector<TChangedItem>& items) {
  // Classes are described in this fixed order whatever the order of the items. Mixed is not in the
  // list, so items of that class add no phrase.
  constexpr TChangeClass kOrder[] = {TChangeClass::Removed,      TChangeClass::Added,
                                     TChangeClass::Moved,        TChangeClass::Attributes,
                                     TChangeClass::Text,         TChangeClass::Modified,
                                     TChangeClass::MovedChanged, TChangeClass::Grouped,
                                     TChangeClass::Exploded,     TChangeClass::Renamed};
  std::string out;
  for (TChangeClass c : kOrder) {
    std::vector<const TChangedItem*> of;
    for (const TChangedItem& i : items) {
      if (i.cls == c) of.push_back(&i);
    }
    if (of.empty()) continue;
    if (!out.empty()) out += ", ";
    out += DescribeClass(c, of);
  }
  return out;
}

}  // namespace quenlo
