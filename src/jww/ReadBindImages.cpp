#include <algorithm>

#include "jww/BindImageName.h"
#include "jww/BindImageSource.h"
#include "jww/JwwRead.h"
#include "jww/JwwReadSteps.h"
#include "jww/JwwStream.h"
#include "jww/JwwUnit.h"

namespace quenlo {

namespace {

// Smallest entry of the section: an empty name (one byte) and its size.
constexpr size_t kMinEntryBytes = 5;

}  // namespace

bool ReadBindImages(TJwwData& d, JwwStream& s, const JwwReadOptions& options,
                    JwwReadReport& report) {
  d.BindImage.clear();
  d.BindImageN = 0;
  d.BoundImages = nullptr;
  BindImageBudget& budget = report.images;
  budget = BindImageBudget{};
  budget.maxBytes = options.imageMaxBytes;
  budget.maxFiles = options.imageMaxFiles;
  if (!options.BindImageExp && !options.BindImageExr) return true;
  int32_t count = 0;
  s.ReadI32(count);
  if (count <= 0) return true;
  if (!s.CountFits(count, kMinEntryBytes)) return false;
  d.BindImage.resize(static_cast<size_t>(count));
  d.BindImageN = count;

  // The section follows every text, so what the drawing shows is known here.
  const ShownBoundImages shown(d);
  for (TBindImageType& e : d.BindImage) {
    s.ReadCleanString(e.Fname);
    s.ReadI32(e.Fsize);
    // A negative size carries no data either.
    if (e.Fsize <= 0) continue;
    const size_t size = static_cast<size_t>(e.Fsize);
    // Kept: images some text shows (every one when asked), with a plain
    // name, within the budget. Every other entry's data is skipped.
    const bool wanted = options.BindImageExp &&
                        (options.BindImageAll || shown.Shows(e.Fname)) && IsPlainFileName(e.Fname);
    const bool fits = wanted && budget.Allows(size);
    if (wanted && !fits) ++budget.refused;
    if (!fits) {
      s.Skip(size);
      continue;
    }
    // A file cut short keeps what the drawing still holds.
    const size_t k = std::min(size, s.Remaining());
    const uint8_t* p = s.Take(k);
    e.Data = std::make_shared<const std::vector<uint8_t>>(p, p + k);
    budget.Add(k);
  }
  d.BoundImages = HoldBoundImages(d, budget);
  return true;
}

}  // namespace quenlo
