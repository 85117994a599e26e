/*
 * Builds small drawings that are costly to read or draw, byte by byte through JwwBuilder. The main
 * list holds inserts of definition 1, plus the image-showing text when it lies there. Definitions
 * then form a chain: each one but the deepest inserts the next one twice, and the deepest holds
 * the lines, the texts and the in-block image text. The bound-image section comes last.
 * MakeZerosGzip streams zeros through zlib into one gzip member. AdversarialSeeds builds the named
 * variants by changing Adversary values between calls, so a seed keeps the fields set for the
 * seeds before it.
 */
#include "support/AdversarialDrawings.h"

#include <zlib.h>

#include <algorithm>

#include "jww/JwwUnit.h"
#include "support/JwwBuilder.h"

namespace quenlo::test {

namespace {

// An insert of definition `number` at scale 1, with only its reference x set; every other field
// keeps its default.
TEntJwwBlock Insert(uint32_t number, double x) {
  TEntJwwBlock insert;
  insert.att = MakeAttr();
  insert.nNumber = number;
  insert.dBairitsuX = insert.dBairitsuY = 1;
  insert.DPKijunTen_x = x;
  return insert;
}

// Little-endian order, as the gzip trailer needs: 0x01020304 is appended as 04 03 02 01.
void PutLe32(std::vector<uint8_t>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

}  // namespace

std::vector<uint8_t> AdversarialDrawing(const Adversary& a) {
  TEntJwwBlockDef def;
  def.att = MakeAttr();
  def.nNumber = 1;
  def.strName = std::u16string(a.nameLength, u'N');
  TEntJwwMoji shows;
  shows.att = MakeAttr();
  shows.str = u"^@BM%temp%i,10,10";  // every image name begins with "i"
  const bool inMain = a.imagesShown && !a.shownInBlock;
  const bool inBlock = a.imagesShown && a.shownInBlock;
  if (inBlock) {  // the first image, drawn small: the most draws for the paint
    shows.str =
        u"^@BM%temp%i0" + std::u16string(a.imageSuffix.begin(), a.imageSuffix.end()) + u",1,1";
  }
  // Definition 1 is needed whenever something inserts it, fills it or chains below it; otherwise
  // the definition list is written with count 0.
  const bool hasDef = a.rootInserts > 0 || a.selfInserts > 0 || a.lines > 0 || a.texts > 0 ||
                      a.depth > 0 || inBlock;
  // One definition plus one per chain level, with a negative depth treated as 0: depth 40 gives 41
  // definitions.
  const int32_t defs = hasDef ? 1 + std::max(a.depth, 0) : 0;

  TJwwData shown;  // every layer shown, so that the drawing draws what it holds
  ShowAllLayers(shown);
  JwwBuilder b(700);
  // The count must equal the objects written next: the root inserts, plus the image text when it
  // lies in the main list.
  b.Header(shown).Count(a.rootInserts + (inMain ? 1 : 0));
  for (int32_t i = 0; i < a.rootInserts; ++i) b.Block(Insert(1, 0));
  if (inMain) b.Moji(shows);
  b.Count(defs);
  // Definition d carries number d + 1, and every definition but the last inserts the next one
  // twice, so the last is reached 2^depth times from each root insert.
  for (int32_t d = 0; d < defs; ++d) {
    const bool deepest = d == defs - 1;
    const int32_t lines = deepest ? a.lines : 0;
    const int32_t texts = deepest ? a.texts : 0;
    const int32_t showing = deepest && inBlock ? 1 : 0;
    const int32_t below = deepest ? 0 : 2;
    const int32_t self = d == 0 ? a.selfInserts : 0;
    def.nNumber = static_cast<uint32_t>(d + 1);
    // Names after the first are "D" and the last digit of d, so they repeat every ten: d = 10
    // gives "D0" again. The first keeps its name of nameLength characters.
    if (d > 0) def.strName = u"D" + std::u16string(1, static_cast<char16_t>(u'0' + d % 10));
    // This count must match exactly what the loops below write into this definition.
    b.BlockDefHead(def).Count(lines + texts + showing + self + below);
    for (int32_t i = 0; i < lines; ++i) b.Line(MakeLine(0, i, 10, i));
    for (int32_t i = 0; i < texts; ++i)
      b.Moji(MakeMoji(u"図面の比較テキスト01234567890", 0, i, 2.5));
    if (showing > 0) b.Moji(shows);
    // Each copy a little further on, so the copies do not all coincide.
    for (int32_t i = 0; i < self; ++i) b.Block(Insert(1, i + 1));
    // Inserts of the next definition (number d + 2) at x 0 and x 20.
    for (int32_t i = 0; i < below; ++i) b.Block(Insert(static_cast<uint32_t>(d + 2), i * 20));
  }
  std::vector<std::pair<std::string, std::vector<uint8_t>>> images;
  // One slot more than the image count, for the optional empty-named entry; a negative count
  // reserves only that slot.
  images.reserve(static_cast<size_t>(std::max(a.images, 0)) + 1);
  // BindImages writes this entry's size but not its bytes, because its name is empty.
  if (a.emptyNamedImage) images.push_back({"", a.imageData});
  for (int32_t i = 0; i < a.images; ++i) {
    // Names "i0", "i1", ... with the suffix, so "i0" plus the suffix is the image that the
    // in-block text shows.
    images.push_back({"i" + std::to_string(i) + a.imageSuffix, a.imageData});
  }
  b.BindImages(images);
  return b.bytes();
}

std::vector<uint8_t> MakeZerosGzip(uint64_t n) {
  // Gzip header: magic, deflate method, no flags, zero time, no extra flags, OS 3.
  std::vector<uint8_t> b = {0x1F, 0x8B, 8, 0, 0, 0, 0, 0, 0, 3};
  const std::vector<uint8_t> zeros(1 << 20, 0);
  z_stream zs{};
  // Raw deflate (negative window bits), because the header and trailer are written by hand. If
  // zlib fails to initialise, the result is empty.
  if (deflateInit2(&zs, 9, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY) != Z_OK) return {};
  uLong crc = crc32(0L, Z_NULL, 0);
  std::vector<uint8_t> out(1 << 16);
  for (uint64_t left = n;;) {
    // At most 1 MiB per pass. When n is 0, k is 0 and the first pass already finishes the stream.
    const uInt k = static_cast<uInt>(std::min<uint64_t>(left, zeros.size()));
    crc = crc32(crc, zeros.data(), k);
    left -= k;
    zs.next_in = const_cast<Bytef*>(zeros.data());
    zs.avail_in = k;
    // Only the last chunk may finish the stream; earlier chunks only feed input.
    const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
    int rc;
    do {
      zs.next_out = out.data();
      zs.avail_out = static_cast<uInt>(out.size());
      rc = deflate(&zs, flush);
      if (rc == Z_STREAM_ERROR) {
        deflateEnd(&zs);
        return {};
      }
      // Appends only what deflate wrote: the buffer size minus the room it left.
      b.insert(b.end(), out.begin(), out.end() - zs.avail_out);
    } while (zs.avail_out == 0 || (flush == Z_FINISH && rc != Z_STREAM_END));
    if (left == 0) break;
  }
  deflateEnd(&zs);
  PutLe32(b, static_cast<uint32_t>(crc));
  // The trailer's size field keeps n modulo 2^32 because of the cast.
  PutLe32(b, static_cast<uint32_t>(n));
  return b;
}

std::vector<NamedDrawing> AdversarialSeeds() {
  std::vector<NamedDrawing> seeds;
  // Each call copies the Adversary as it is at that moment into a drawing.
  const auto add = [&](const char* name, const Adversary& a) {
    seeds.push_back({name, AdversarialDrawing(a)});
  };
  Adversary a;
  a.selfInserts = 2;
  // The comma expression sets the field first, then passes `a`, so the change stays for later
  // seeds.
  add("self-insert-1-line", (a.lines = 1, a));
  add("self-insert-100-lines", (a.lines = 100, a));
  // Back to one line, so the long-name seed differs from the first seed only in its name.
  a.lines = 1;
  add("self-insert-long-name", (a.nameLength = 65535, a));
  Adversary text;
  text.selfInserts = 2;
  add("self-insert-1-text", (text.texts = 1, text));
  Adversary image;
  image.selfInserts = 2;
  image.images = 1;
  image.imageSuffix = ".png";
  image.imagesShown = true;
  add("self-insert-showing-an-image", (image.shownInBlock = true, image));

  Adversary roots;
  roots.rootInserts = 200;
  roots.lines = 50;
  add("root-inserts", roots);

  Adversary deep;
  deep.depth = 40;
  deep.lines = 2;
  add("deep-chain", deep);

  Adversary images;
  // With no root inserts and the text in the main list, this drawing has no definition at all.
  images.rootInserts = 0;
  images.images = 2000;
  images.imagesShown = true;
  add("many-images-shown", images);
  // The same value reused: only the count, suffix and data change, and imagesShown stays set.
  images.images = 3;
  images.imageSuffix = ".bmp.gz";
  images.imageData = MakeZerosGzip(uint64_t{1} << 20);
  add("gzip-images-shown", images);
  Adversary empty;
  empty.rootInserts = 0;
  empty.images = 2;
  empty.emptyNamedImage = true;
  empty.imagesShown = true;
  empty.imageData = std::vector<uint8_t>(64, 'M');
  add("empty-named-image", empty);
  return seeds;
}

}  // namespace quenlo::test
