#include "support/AdversarialDrawings.h"

#include "jww/JwwUnit.h"
#include "support/JwwBuilder.h"

namespace quenlo::test {

std::vector<uint8_t> AdversarialDrawing(const Adversary& a) {
  TEntJwwBlock insert;
  insert.att = MakeAttr();
  insert.nNumber = 1;
  insert.dBairitsuX = insert.dBairitsuY = 1;
  TEntJwwBlockDef def;
  def.att = MakeAttr();
  def.nNumber = 1;
  def.strName = std::u16string(a.nameLength, u'N');
  TEntJwwMoji shows;
  shows.att = MakeAttr();
  shows.str = u"^@BM%temp%i,10,10";  // every image name begins with "i"
  const bool hasDef = a.rootInserts > 0 || a.selfInserts > 0 || a.lines > 0;

  JwwBuilder b(700);
  b.Header().Count(a.rootInserts + (a.imagesShown ? 1 : 0));
  for (int32_t i = 0; i < a.rootInserts; ++i) b.Block(insert);
  if (a.imagesShown) b.Moji(shows);
  b.Count(hasDef ? 1 : 0);
  if (hasDef) {
    b.BlockDefHead(def).Count(a.lines + a.selfInserts);
    for (int32_t i = 0; i < a.lines; ++i) b.Line(MakeLine(0, i, 10, i));
    for (int32_t i = 0; i < a.selfInserts; ++i) {
      // Each copy a little further on, so the copies do not all coincide.
      insert.DPKijunTen_x = i + 1;
      b.Block(insert);
    }
  }
  std::vector<std::pair<std::string, std::vector<uint8_t>>> images;
  images.reserve(static_cast<size_t>(a.images));
  for (int32_t i = 0; i < a.images; ++i) {
    images.push_back({"i" + std::to_string(i) + a.imageSuffix, a.imageData});
  }
  b.BindImages(images);
  return b.bytes();
}

}  // namespace quenlo::test
