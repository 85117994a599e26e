/*
 * Checks the CSV export of a comparison. The output is a UTF-8 byte order mark and a header, then
 * one CRLF-ended row per change with its id, class, description, box and item count. A field
 * holding a comma, quote or newline is quoted, with its inner quotes doubled.
 */
#include <gtest/gtest.h>

#include <string>

#include "viewer/ChangeListCsv.h"

namespace quenlo {
namespace {

TChange Change(int id, TChangeClass cls, std::string description) {
  TChange c;
  c.id = id;
  c.cls = cls;
  c.description = std::move(description);
  // Written as -1.5,0,100,20.25, with no padding or trailing zeros.
  c.box = TDrawBox::Of(-1.5, 0, 100, 20.25);
  c.items.resize(2);
  return c;
}

// Descriptions with separators, quotes and Japanese stay one field each.
TEST(ChangeListCsv, OneRowPerChangeWithFieldsQuotedWhereNeeded) {
  TCompareResult r;
  r.changes = {Change(1, TChangeClass::Moved, "moved: line"),
               Change(2, TChangeClass::Text, "text: \"隣地境界線\" → \"事務室\", layer 0"),
               Change(3, TChangeClass::Removed, "two\nlines")};
  EXPECT_EQ(ChangeListCsv(r),
            "\xEF\xBB\xBFid,class,description,xmin,ymin,xmax,ymax,items\r\n"
            "1,moved,moved: line,-1.5,0,100,20.25,2\r\n"
            "2,text,\"text: \"\"隣地境界線\"\" → \"\"事務室\"\", layer 0\",-1.5,0,100,20.25,2\r\n"
            "3,removed,\"two\nlines\",-1.5,0,100,20.25,2\r\n");
  // An empty result gives the header alone.
  EXPECT_EQ(ChangeListCsv(TCompareResult{}),
            "\xEF\xBB\xBFid,class,description,xmin,ymin,xmax,ymax,items\r\n");
}

}  // namespace
}  // namespace quenlo
