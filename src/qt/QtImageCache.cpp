#include "qt/QtImageCache.h"

#include <QFileInfo>
#include <QImageReader>
#include <QString>

namespace quenlo {

namespace {

// Drawings place a handful of images; a folder of hundreds is not kept.
constexpr size_t kMaxImages = 64;

}  // namespace

std::shared_ptr<const QImage> QtImageCache::Get(const std::u16string& path) {
  const QString p = QString::fromUtf16(path.data(), static_cast<qsizetype>(path.size()));
  const QFileInfo info(p);
  if (!info.isFile()) return nullptr;
  const QDateTime modified = info.lastModified();
  const qint64 size = info.size();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto it = images_.find(path);
    if (it != images_.end() && it->second.modified == modified && it->second.size == size) {
      return it->second.image;
    }
  }
  QImageReader reader(p);
  QImage img;
  std::shared_ptr<const QImage> decoded;
  if (reader.read(&img) && !img.isNull()) {
    // Premultiplied ARGB draws fastest onto the layer images.
    decoded =
        std::make_shared<const QImage>(img.convertToFormat(QImage::Format_ARGB32_Premultiplied));
  }
  std::lock_guard<std::mutex> lock(mutex_);
  if (images_.size() >= kMaxImages) images_.clear();
  images_[path] = Entry{decoded, modified, size};
  return decoded;
}

void QtImageCache::Clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  images_.clear();
}

}  // namespace quenlo
