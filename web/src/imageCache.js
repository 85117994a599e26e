// Decoded bound images by file, bounded in bytes: the least recently drawn
// go first (closed, so the browser frees them), but never one the frame
// being drawn has used, so a frame that needs more than the bound still
// shows whole. A file let go is decoded again when a draw wants it.

// Four bytes a pixel, as the browser holds a decoded image.
export const bitmapBytes = (b) => b.width * b.height * 4;

export class ImageCache {
  constructor(budget) {
    this.budget = budget;
    this.bytes = 0;
    this.entries = new Map(); // path -> bitmap, least recently drawn first
    this.frame = new Set(); // paths the frame being drawn has used
    this.missed = new Set(); // paths it wanted and this cache had let go
  }

  // A new frame: what the last one used may go now.
  beginFrame() {
    this.frame.clear();
    this.missed.clear();
    this.evict();
  }

  // The bitmap of path, as the frame draws it; undefined when absent.
  get(path) {
    const bitmap = this.entries.get(path);
    if (bitmap === undefined) {
      this.missed.add(path);
      return undefined;
    }
    this.entries.delete(path);
    this.entries.set(path, bitmap);
    this.frame.add(path);
    return bitmap;
  }

  put(path, bitmap) {
    this.remove(path);
    this.entries.set(path, bitmap);
    this.bytes += bitmapBytes(bitmap);
    // Decoded for the frame being drawn.
    this.frame.add(path);
    this.missed.delete(path);
    this.evict();
  }

  remove(path) {
    const old = this.entries.get(path);
    if (old === undefined) return;
    this.entries.delete(path);
    this.bytes -= bitmapBytes(old);
    old.close();
  }

  evict() {
    for (const path of this.entries.keys()) {
      if (this.bytes <= this.budget) break;
      if (!this.frame.has(path)) this.remove(path);
    }
  }
}
