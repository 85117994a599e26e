/*
 * Writes one comparison result as a single JSON text by concatenating strings. DiffJson lays out
 * the header from the source and the result, then the summary counts, then each change with its
 * block inserts and items. The helpers above it format numbers, boxes, field changes and inserts.
 * Non-finite numbers, empty boxes and absent indices all come out as null, so every value is valid
 * JSON.
 */
#include "compare/DiffJson.h"

#include <cmath>
#include <string>

#include "common/JsonText.h"
#include "compare/ChangeText.h"
#include "compare/Compare.h"
#include "compare/ItemForm.h"

namespace quenlo {

namespace {

// The layout of the document; raised whenever a field changes meaning or goes.
constexpr int kDiffJsonSchema = 1;

// JSON has no infinity or NaN, so a non-finite value is written as null, as with a maxMove of
// infinity meaning no bound.
std::string Number(double v) {
  const std::string s = FormatNumber(v);
  return std::isfinite(v) ? s : "null";
}

std::string BoxJson(const TDrawBox& b) {
  // An empty box is written as null; any other box is written as xmin, ymin, xmax, ymax.
  if (b.Empty()) return "null";
  return "[" + Number(b.DrawXmin) + "," + Number(b.DrawYmin) + "," + Number(b.DrawXmax) + "," +
         Number(b.DrawYmax) + "]";
}

std::string Value(const TFieldChange& f, const std::string& v) {
  // Numeric fields already hold number text and go out bare; all others are quoted and escaped.
  return f.numeric ? v : JsonString(v);
}

// A negative index means that side has no layer index.
std::string LayerIndex(int index) { return index < 0 ? "null" : std::to_string(index); }

std::string FieldJson(const TFieldChange& f) {
  std::string j = "{\"field\":\"" + std::string(f.field) + "\",\"old\":" + Value(f, f.oldValue) +
                  ",\"new\":" + Value(f, f.newValue);
  // The two indices appear together or not at all: if either is set, both are written, and the
  // unset one is null.
  if (f.oldIndex >= 0 || f.newIndex >= 0) {
    j += ",\"old_index\":" + LayerIndex(f.oldIndex) + ",\"new_index\":" + LayerIndex(f.newIndex);
  }
  return j + "}";
}

std::string ItemJson(const TChangedItem& i) {
  std::string j = "{\"class\":\"" + std::string(ChangeClassName(i.cls)) + "\",\"kind\":\"" +
                  ItemKindName(i.kind) + "\",\"box\":" + BoxJson(i.box) +
                  ",\"old_box\":" + BoxJson(i.oldBox) + ",\"new_box\":" + BoxJson(i.newBox);
  if (!i.name.empty()) j += ",\"name\":" + JsonString(i.name);
  if (!i.text.empty()) j += ",\"string\":" + JsonString(i.text);
  // Offsets are written only for the two moved classes; other items carry no dx or dy.
  if (i.cls == TChangeClass::Moved || i.cls == TChangeClass::MovedChanged)
    j += ",\"dx\":" + Number(i.dx) + ",\"dy\":" + Number(i.dy);
  j += ",\"fields\":[";
  for (size_t k = 0; k < i.fields.size(); ++k) j += (k > 0 ? "," : "") + FieldJson(i.fields[k]);
  return j + "]}";
}

// A changed definition's name and the inserts it changed at.
std::string BlockJson(const TChange& c) {
  // A change not tied to a block definition adds nothing. Otherwise the text begins with its own
  // comma, so it can follow the description directly.
  if (c.block.empty()) return {};
  std::string j = ",\"block\":" + JsonString(c.block) + ",\"inserts\":[";
  for (size_t k = 0; k < c.inserts.size(); ++k) {
    const TBlockUse& u = c.inserts[k];
    j += std::string(k > 0 ? "," : "") + "{\"x\":" + Number(u.x) + ",\"y\":" + Number(u.y) +
         ",\"box\":" + BoxJson(u.box) + "}";
  }
  return j + "]";
}

std::string Bool(bool b) { return b ? "true" : "false"; }

}  // namespace

std::string DiffJson(const TDiffJsonSource& a, const TCompareResult& r) {
  const TCompareSummary& s = r.summary;
  std::string j = "{\"schema\":" + std::to_string(kDiffJsonSchema) +
                  ",\"old\":" + JsonString(a.oldName) + ",\"new\":" + JsonString(a.newName);
  j += ",\"partial\":{\"old\":" + Bool(a.oldPartial) + ",\"new\":" + Bool(a.newPartial) + "}";
  j += ",\"bound\":" + (r.bound.empty() ? std::string("null")
                                        : "{\"name\":" + JsonString(r.bound) +
                                              ",\"note\":" + JsonString(r.boundNote) + "}");
  j += ",\"tolerance\":" + Number(r.tolerance);
  j += ",\"max_move\":" + Number(a.maxMove);
  j += ",\"offset\":" + (r.offset ? "{\"dx\":" + Number(r.dx) + ",\"dy\":" + Number(r.dy) + "}"
                                  : std::string("null"));
  j += ",\"summary\":{\"unchanged\":" + std::to_string(s.unchanged) +
       ",\"removed\":" + std::to_string(s.removed) + ",\"added\":" + std::to_string(s.added) +
       ",\"moved\":" + std::to_string(s.moved) + ",\"attributes\":" + std::to_string(s.attributes) +
       ",\"text\":" + std::to_string(s.text) + ",\"modified\":" + std::to_string(s.modified) +
       ",\"moved_changed\":" + std::to_string(s.movedChanged) +
       ",\"grouped\":" + std::to_string(s.grouped) + ",\"exploded\":" + std::to_string(s.exploded) +
       ",\"renamed\":" + std::to_string(s.renamed) + "}";
  j += ",\"changes\":[";
  for (const TChange& c : r.changes) {
    // The comma goes before every change except the one with id 1, so the list is well formed only
    // when changes are numbered from 1 in list order.
    if (c.id > 1) j += ",";
    j += "{\"id\":" + std::to_string(c.id) + ",\"class\":\"" + ChangeClassName(c.cls) +
         "\",\"box\":" + BoxJson(c.box) + ",\"description\":" + JsonString(c.description) +
         BlockJson(c) + ",\"items\":[";
    for (size_t k = 0; k < c.items.size(); ++k) j += (k > 0 ? "," : "") + ItemJson(c.items[k]);
    j += "]}";
  }
  return j + "]}";
}

}  // namespace quenlo
