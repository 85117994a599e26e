// The page's worker: the WebAssembly module with the controller, the
// drawings and the comparison, so the page never waits on them. It takes
// the page's requests in bursts, runs them, replays both slots' drawings
// straight onto the page's canvases (two per slot: the new picture goes to
// the hidden one, and the page shows it once it is there) and tells the
// page the state.

import QuenloModule from './quenlo.js';
import { cssFont, replay } from './replay.js';
import { SvgContext } from './svg.js';
import { ImageCache } from './imageCache.js';

const measure = new OffscreenCanvas(1, 1).getContext('2d');
// Called by the module for every text it has not measured yet.
globalThis.quenloMeasureText = (text, families, size, style) => {
  measure.font = cssFont(families, size, style);
  const m = measure.measureText(text);
  return [m.width, m.fontBoundingBoxAscent, m.fontBoundingBoxDescent];
};

const ready = QuenloModule();
let M = null;
// Per slot: the page's two canvases, and which one shows (-1: none yet).
let layers = null;
let queue = [];
let scheduled = false;
let framesSent = -1;
let comparisonSent = -1;
let outlinesFor = '';

// Bursts run one after another: a burst may wait on images being decoded.
let running = Promise.resolve();
self.onmessage = (e) => {
  queue.push(e.data);
  if (!scheduled) {
    scheduled = true;
    setTimeout(() => { running = running.then(run); }, 0);
  }
};

// Bound images by their file in the module: each file the draws ask for is
// read and decoded, and its size told to the module once. The decoded
// images are bounded; one let go is decoded again when a draw wants it.
const IMAGE_BYTES = 256 * 1024 * 1024;
const images = new ImageCache(IMAGE_BYTES);

// Decodes image files of the module into the cache; null for a file the
// browser cannot read.
function decode(paths) {
  return Promise.all(paths.map(async (path) => {
    try {
      const bitmap = await createImageBitmap(new Blob([M.FS.readFile(path)]));
      images.put(path, bitmap);
      return bitmap;
    } catch {
      return null; // not an image the browser reads: drawn as missing, as on the desktop
    }
  }));
}

async function decodeWanted() {
  const wanted = JSON.parse(M.UTF8ToString(M._quenlo_wanted_images()));
  if (wanted.length === 0) return false;
  const bitmaps = await decode(wanted);
  wanted.forEach((path, k) => {
    withText(path, (p) => M._quenlo_image_size(p, bitmaps[k]?.width ?? 0, bitmaps[k]?.height ?? 0));
  });
  return true;
}

function withText(text, use) {
  const n = M.lengthBytesUTF8(text) + 1;
  const p = M._malloc(n);
  M.stringToUTF8(text, p, n);
  try {
    return use(p);
  } finally {
    M._free(p);
  }
}

// A file's time as the text variables read it: local days since 1899-12-30,
// seconds rounded down to an even number (a DOS time stamp).
function localDays(ms) {
  const local = ms - new Date(ms).getTimezoneOffset() * 60000;
  const even = Math.floor(local / 2000) * 2000;
  return even / 86400000 + 25569;
}

let opened = 0;
function open(msg, notes) {
  // Each drawing gets a file of its own: its name is what its texts show.
  const dir = `/drawings/${++opened}`;
  M.FS.mkdirTree(dir);
  const path = `${dir}/${msg.name.replace(/[/\\]/g, '_')}`;
  M.FS.writeFile(path, new Uint8Array(msg.bytes));
  const result = withText(path, (p) => M._quenlo_open(msg.slot, p, localDays(msg.time)));
  // The drawing is read whole into memory; its file is no longer needed.
  M.FS.unlink(path);
  notes.push({ type: 'opened', slot: msg.slot, name: msg.name, result });
}

function handle(msg, notes) {
  switch (msg.type) {
    case 'canvases':
      layers = msg.canvases.map((canvases) => ({ canvases, front: -1 }));
      break;
    case 'open': open(msg, notes); break;
    case 'resize': M._quenlo_resize(msg.width, msg.height); break;
    case 'colour': M._quenlo_colour(msg.slot, msg.argb === null ? 1 : 0, msg.argb ?? 0); break;
    case 'highlight': M._quenlo_highlight(msg.on ? 1 : 0); break;
    case 'hairline': M._quenlo_hairline(msg.on ? 1 : 0); break;
    case 'swap': M._quenlo_swap(); break;
    case 'fit': M._quenlo_fit(); break;
    case 'zoom': M._quenlo_zoom(msg.x, msg.y, msg.factor); break;
    case 'drag': M._quenlo_drag(msg.fromX, msg.fromY, msg.toX, msg.toY); break;
    case 'go': M._quenlo_go(msg.index); break;
    case 'step': {
      const index = M._quenlo_step(msg.step);
      if (index >= 0) M._quenlo_go(index);
      break;
    }
    case 'svg':
      notes.push({ type: 'svg', slots: msg.slots, bodies: msg.slots.map(slotSvg) });
      break;
    case 'pictures':
      notes.push({ type: 'pictures', bitmaps: [1, 2].map(picture) });
      break;
    case 'keywords':
      notes.push({ type: 'keywords', list: JSON.parse(M.UTF8ToString(M._quenlo_colour_keywords())) });
      break;
    default:
      throw new Error(`unknown request ${msg.type}`);
  }
}

const frameView = (s) => JSON.parse(M.UTF8ToString(M._quenlo_state())).frameViews[s - 1];

// A slot's newest draw as SVG elements.
function slotSvg(s) {
  const svg = new SvgContext(...layerSize(frameView(s)));
  replay(svg, frameWords(s), images);
  return svg.body();
}

function layerSize(view) {
  return [Math.max(1, Math.round(view.width)), Math.max(1, Math.round(view.height))];
}

function frameWords(s) {
  const p = M._quenlo_frame(s) >> 2;
  return M.HEAPU32.subarray(p, p + M._quenlo_frame_words(s));
}

// Slot s's newest draw as a picture of its own (for the PNG export).
function picture(s) {
  const canvas = new OffscreenCanvas(...layerSize(frameView(s)));
  replay(canvas.getContext('2d'), frameWords(s), images);
  return canvas.transferToImageBitmap();
}

// Replays slot s's newest draw onto its hidden canvas, which then shows.
// Images the cache let go are decoded again, and the canvas replayed once
// more with them.
async function paintLayer(state, s, out, again = false) {
  const layer = layers[s - 1];
  const back = layer.front === 0 ? 1 : 0;
  const canvas = layer.canvases[back];
  const ctx = canvas.getContext('2d');
  const [width, height] = layerSize(state.frameViews[s - 1]);
  const replayed = performance.now();
  // A canvas keeps its pixels at its size: cleared, not made anew (the
  // replay sets every other state it draws with).
  if (canvas.width === width && canvas.height === height) {
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.clearRect(0, 0, width, height);
  } else {
    [canvas.width, canvas.height] = [width, height];
  }
  if (!again) images.beginFrame();
  replay(ctx, frameWords(s), images);
  out.replayMs += performance.now() - replayed;
  if (images.missed.size > 0 && !again) {
    await decode([...images.missed]);
    return paintLayer(state, s, out, true);
  }
  layer.front = back;
  return { front: back, view: state.frameViews[s - 1] };
}

// The browser rasters and hands over the canvases drawn in a task after the
// task, by the next frame: the page shows them once that has come (or a
// moment has passed, as for a page out of sight, which gets no frames).
const handedOver = () => new Promise((resolve) => {
  if (!self.requestAnimationFrame) {
    setTimeout(resolve, 0);
    return;
  }
  const late = setTimeout(resolve, 100);
  requestAnimationFrame(() => {
    clearTimeout(late);
    resolve();
  });
});

// ms: the whole burst; moduleMs: the module's part (loads, draws, comparison).
async function post(seq, notes, started, moduleMs) {
  const state = JSON.parse(M.UTF8ToString(M._quenlo_state()));
  const out = { type: 'update', seq, state, notes };
  const transfer = [];
  if (state.frames !== framesSent) {
    framesSent = state.frames;
    [out.replayMs, out.rasterMs] = [0, 0];
    out.layers = [await paintLayer(state, 1, out), await paintLayer(state, 2, out)];
    const rastered = performance.now();
    await handedOver();
    out.rasterMs = performance.now() - rastered;
  }
  for (const note of notes) {
    if (note.type === 'pictures') transfer.push(...note.bitmaps);
  }
  if (state.comparison !== comparisonSent) {
    comparisonSent = state.comparison;
    out.changes = JSON.parse(M.UTF8ToString(M._quenlo_changes()));
  }
  // The outlines follow the frames, the comparison, the change gone to and the mode.
  const outlinesNow = `${state.frames} ${state.comparison} ${state.current} ${state.highlight}`;
  if (outlinesNow !== outlinesFor) {
    outlinesFor = outlinesNow;
    out.outlines = JSON.parse(M.UTF8ToString(M._quenlo_outlines()));
  }
  out.ms = Math.round(performance.now() - started);
  out.moduleMs = Math.round(moduleMs);
  self.postMessage(out, transfer);
}

async function run() {
  M = M ?? (await ready);
  scheduled = false;
  const batch = queue;
  queue = [];
  const started = performance.now();
  const notes = [];
  let seq = 0;
  for (const msg of batch) {
    seq = msg.seq;
    try {
      handle(msg, notes);
    } catch (err) {
      notes.push({ type: 'failed', request: msg.type, name: msg.name, message: String(err) });
    }
  }
  try {
    M._quenlo_settle();
    if (await decodeWanted()) {
      M._quenlo_redraw();
      M._quenlo_settle();
    }
    await post(seq, notes, started, performance.now() - started);
  } catch (err) {
    self.postMessage({ type: 'update', seq, notes: [...notes, { type: 'failed', message: String(err) }] });
  }
}
