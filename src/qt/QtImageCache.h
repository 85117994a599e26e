#pragma once

// Decoded image files of one document, kept across redraws so a placed
// image is decoded once, not at every redraw. A file that changes on disk
// (time or size) is decoded again. Safe to share between threads.

#include <QDateTime>
#include <QImage>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "render/HeldImage.h"

namespace quenlo {

// An image held in memory, decoded on the first call and kept with it;
// nullptr when its bytes are not an image.
std::shared_ptr<const QImage> DecodedImage(const HeldImage& image);

class QtImageCache {
 public:
  // The decoded image, or nullptr when the file cannot be read as one.
  std::shared_ptr<const QImage> Get(const std::u16string& path);
  void Clear();

 private:
  struct Entry {
    std::shared_ptr<const QImage> image;
    QDateTime modified;
    qint64 size = -1;
  };
  std::mutex mutex_;
  std::map<std::u16string, Entry> images_;
};

}  // namespace quenlo
