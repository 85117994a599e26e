// A second worker that replays one slot's drawing while the page's worker
// replays the other, so the two layers are drawn (and rasterised) at once
// on two cores. It has no decoded images: a drawing that draws one comes
// back unpainted, for the page's worker to paint.

import { replay } from './replay.js';

const canvas = new OffscreenCanvas(1, 1);

// Stands in for the image cache: notes that an image was wanted.
const noImages = { wanted: false, get() { this.wanted = true; return undefined; } };

self.onmessage = (e) => {
  const { id, words, width, height } = e.data;
  canvas.width = width;
  canvas.height = height;
  noImages.wanted = false;
  const started = performance.now();
  try {
    replay(canvas.getContext('2d'), new Uint32Array(words), noImages);
  } catch {
    noImages.wanted = true; // the page's worker paints it, and says what went wrong
  }
  const replayMs = performance.now() - started;
  if (noImages.wanted) {
    self.postMessage({ id, bitmap: null });
    return;
  }
  const bitmap = canvas.transferToImageBitmap();
  self.postMessage({ id, bitmap, replayMs, rasterMs: performance.now() - started - replayMs }, [bitmap]);
};
