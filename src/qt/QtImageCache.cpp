/*
 * Decodes images for drawing, both from memory and from files cached by path. Each decoded image
 * is converted to premultiplied ARGB32 and shared as a const QImage. Get compares the file's
 * modification time and size with the cached entry under the mutex, decodes with the mutex
 * released on a miss, then locks again to store the result.
 */
#include "qt/QtImageCache.h"

#include <QFileInfo>
#include <QImageReader>
#include <QString>
#include <climits>

namespace quenlo {

namespace {

// Drawings place a handful of images; a folder of hundreds is not kept.
constexpr size_t kMaxImages = 64;

// Premultiplied ARGB draws fastest onto the layer images.
std::shared_ptr<const QImage> ForDrawing(const QImage& img) {
  return std::make_shared<const QImage>(img.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

}  // namespace

std::shared_ptr<const QImage> DecodedImage(const HeldImage& image) {
  return std::static_pointer_cast<const QImage>(
      image.Decoded([](const std::vector<uint8_t>& bytes) -> std::shared_ptr<const void> {
        QImage img;
        // loadFromData takes an int length, so larger buffers are rejected before the cast.
        if (bytes.size() > static_cast<size_t>(INT_MAX) ||
            !img.loadFromData(bytes.data(), static_cast<int>(bytes.size())) || img.isNull()) {
          return nullptr;
        }
        return ForDrawing(img);
      }));
}

std::shared_ptr<const QImage> QtImageCache::Get(const std::u16string& path) {
  const QString p = QString::fromUtf16(path.data(), static_cast<qsizetype>(path.size()));
  const QFileInfo info(p);
  if (!info.isFile()) return nullptr;
  const QDateTime modified = info.lastModified();
  const qint64 size = info.size();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto it = images_.find(path);
    // Both time and size must match; a rewrite that keeps the size but changes the time is read
    // again.
    if (it != images_.end() && it->second.modified == modified && it->second.size == size) {
      return it->second.image;
    }
  }
  QImageReader reader(p);
  QImage img;
  std::shared_ptr<const QImage> decoded;
  if (reader.read(&img) && !img.isNull()) decoded = ForDrawing(img);
  std::lock_guard<std::mutex> lock(mutex_);
  // At 64 entries the map is emptied rather than trimmed; images already returned stay alive
  // through their shared pointers.
  if (images_.size() >= kMaxImages) images_.clear();
  // A failed read is stored as nullptr, so the same unchanged file is not read again.
  images_[path] = Entry{decoded, modified, size};
  return decoded;
}

void QtImageCache::Clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  images_.clear();
}

}  // namespace quenlo
