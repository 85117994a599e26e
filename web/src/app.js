// The page: two slots, the view, the change list and the keys. Everything
// heavy runs in the worker (worker.js), which draws each slot straight onto
// canvases of the page; this stacks them as the desktop window stacks its
// layers, and outlines the changes over them.

import { cssColour } from './replay.js';
import { SvgContext, svgDocument } from './svg.js';
import { t, translatePage } from './i18n.js';

const $ = (id) => document.getElementById(id);

// The two slot rows, OLD and NEW, from one template; ids end in the slot number.
for (const n of [2, 1]) {
  const row = $('slot-row').content.firstElementChild.cloneNode(true);
  row.id = `slot${n}`;
  row.querySelector('.tag').dataset.text = n === 1 ? 'old' : 'new';
  for (const [cls, id] of [['input[type=file]', 'file'], ['.name', 'name'], ['.colour', 'colour'], ['.opacity', 'opacity']]) {
    row.querySelector(cls).id = `${id}${n}`;
  }
  $('slot-row').after(row);
}
const area = $('area');
const view = $('view'); // the change outlines, over the layers
const ctx = view.getContext('2d');
const worker = new Worker(new URL('./worker.js', import.meta.url), { type: 'module' });
// Two canvases per slot, drawn by the worker: one shows while the other
// takes the next picture.
const layerCanvases = [1, 2].map((n) => [0, 1].map(() => {
  const c = document.createElement('canvas');
  c.className = `layer slot${n}`;
  c.style.visibility = 'hidden';
  view.before(c);
  return c;
}));

const page = {
  seq: 0,
  layers: [null, null], // {front: the canvas showing, view: what it shows}
  pending: [], // view steps sent but not drawn yet: {seq, m, at: when}
  state: null,
  changes: null,
  outlines: { label: 0, shapes: [] }, // the change outlines over the layers, as the module places them
  names: ['', ''],
  shown: [true, true],
  opacity: [0.5, 0.5],
  blink: null,
  spaceHeld: false,
  hairline: false,
  lastMs: 0,
  busy: 0, // requests sent and not answered
};
// For tests and the curious: the page's state as the worker last told it.
window.quenloPage = page;

function send(msg, transfer = []) {
  msg.seq = ++page.seq;
  page.busy = page.seq;
  worker.postMessage(msg, transfer);
  return msg.seq;
}

// ---- composing

const multiply = (a, b) => [
  a[0] * b[0] + a[2] * b[1], a[1] * b[0] + a[3] * b[1],
  a[0] * b[2] + a[2] * b[3], a[1] * b[2] + a[3] * b[3],
  a[0] * b[4] + a[2] * b[5] + a[4], a[1] * b[4] + a[3] * b[5] + a[5],
];

// The view steps not drawn yet, applied to the last pictures meanwhile.
function preview() {
  return page.pending.reduce((m, p) => multiply(p.m, m), [1, 0, 0, 1, 0, 0]);
}

function visibleSlots() {
  if (page.spaceHeld) {
    return page.shown[0] && !page.shown[1] ? [false, true] : [true, false];
  }
  return page.shown;
}

// The paper under both layers, as the module says the desktop lays it.
const paper = () => cssColour(page.state?.paper ?? 0xffffffff);

// How each layer is laid as the window lays it: its strokes alone (drawn on
// a transparent picture) over the one paper, at the layer's opacity, so
// neither veils the other; in highlight mode both at full strength, the
// darker where they meet. null for a slot not shown.
function layerLooks() {
  const show = visibleSlots();
  const highlight = page.state?.highlight;
  let first = true;
  return [0, 1].map((i) => {
    if (!show[i]) return null;
    const look = { alpha: highlight ? 1 : page.opacity[i], darken: highlight && !first };
    first = false;
    return look;
  });
}

// The layers on screen: the canvas showing each slot's newest picture,
// moved and scaled by the view steps not drawn yet.
function compose() {
  const m = preview();
  const k = dpr();
  const moved = m.every((v, j) => v === [1, 0, 0, 1, 0, 0][j]) ? '' :
    `matrix(${m[0]},${m[1]},${m[2]},${m[3]},${m[4] / k},${m[5] / k})`;
  area.style.background = paper();
  layerLooks().forEach((look, i) => {
    const layer = page.layers[i];
    layerCanvases[i].forEach((c, j) => {
      const shown = look !== null && layer !== null && layer.front === j;
      c.style.visibility = shown ? 'visible' : 'hidden';
      if (!shown) return;
      c.style.width = `${Math.max(1, Math.round(layer.view.width)) / k}px`;
      c.style.height = `${Math.max(1, Math.round(layer.view.height)) / k}px`;
      c.style.transform = moved;
      c.style.opacity = String(look.alpha);
      c.style.mixBlendMode = look.darken ? 'darken' : 'normal';
    });
  });
  ctx.setTransform(1, 0, 0, 1, 0, 0);
  ctx.clearRect(0, 0, view.width, view.height);
  outlineChanges(m, ctx);
}

// The view as one picture, from the slots' newest pictures: the paper, the
// layers as compose() lays them, the outlines.
function composeOnto(out, bitmaps) {
  out.fillStyle = paper();
  out.fillRect(0, 0, view.width, view.height);
  layerLooks().forEach((look, i) => {
    if (!look) return;
    out.globalAlpha = look.alpha;
    out.globalCompositeOperation = look.darken ? 'darken' : 'source-over';
    out.drawImage(bitmaps[i], 0, 0);
  });
  out.globalAlpha = 1;
  out.globalCompositeOperation = 'source-over';
  outlineChanges([1, 0, 0, 1, 0, 0], out);
}

// The change outlines as the module places them over the layers' view (the
// window's shapes), each numbered on a tab above its top left corner; the
// current one thicker, its tab filled.
function outlineChanges(m, ctx) {
  const { label: size, shapes } = page.outlines;
  if (!shapes.length) return;
  ctx.setTransform(...m);
  ctx.font = `bold ${size}px sans-serif`;
  ctx.textAlign = 'center';
  ctx.textBaseline = 'middle';
  ctx.lineJoin = 'miter';
  const rect = ([l, t, r, b]) => ctx.strokeRect(l, t, r - l, b - t);
  for (const o of shapes) {
    const colour = cssColour(o.colour);
    if (o.from) {
      ctx.strokeStyle = colour;
      ctx.lineWidth = 1;
      ctx.beginPath();
      for (const [x1, y1, x2, y2] of o.arrow) {
        ctx.moveTo(x1, y1);
        ctx.lineTo(x2, y2);
      }
      ctx.stroke();
      ctx.lineWidth = o.pen;
      ctx.strokeStyle = cssColour(o.fromColour);
      rect(o.from);
    }
    ctx.lineWidth = o.pen;
    ctx.strokeStyle = cssColour(o.shownColour);
    rect(o.shown);
    const label = String(o.id);
    const tw = ctx.measureText(label).width + 6;
    const th = size + 4;
    const [x, y] = o.shown;
    ctx.fillStyle = o.current ? colour : '#fff';
    ctx.fillRect(x, y - th, tw, th);
    ctx.fillStyle = o.current ? '#fff' : colour;
    ctx.fillText(label, x + tw / 2, y - th / 2);
  }
  ctx.setTransform(1, 0, 0, 1, 0, 0);
}

// ---- what the worker tells

worker.onmessage = (e) => {
  const msg = e.data;
  for (const note of msg.notes ?? []) noted(note);
  if (msg.layers) {
    page.layers = msg.layers;
    const drawn = page.pending.filter((p) => p.seq <= msg.seq);
    page.pending = page.pending.filter((p) => p.seq > msg.seq);
    page.lastMs = msg.ms;
    // Where the worker's time went: the module, the replay, the raster; and
    // the wait for the picture of the first view step it shows.
    page.lastParts = {
      module: msg.moduleMs, replay: Math.round(msg.replayMs), raster: Math.round(msg.rasterMs),
      step: drawn.length ? Math.round(performance.now() - drawn[0].at) : null,
    };
  }
  if (msg.state) page.state = msg.state;
  if (msg.outlines) page.outlines = msg.outlines;
  if (msg.changes !== undefined) {
    page.changes = msg.changes;
    listChanges();
  }
  if (msg.seq >= page.busy) page.busy = 0;
  showState();
  compose();
};

function noted(note) {
  switch (note.type) {
    case 'opened': {
      if (note.result === 2) {
        say(t.notRead(note.name));
        break;
      }
      page.names[note.slot - 1] = note.name;
      say(note.result === 1 ? t.partial(note.name) : '');
      break;
    }
    case 'svg':
      download('quenlo-view.svg', new Blob([viewSvg(note.slots, note.bodies)], { type: 'image/svg+xml' }));
      break;
    case 'pictures': {
      const c = document.createElement('canvas');
      [c.width, c.height] = [view.width, view.height];
      composeOnto(c.getContext('2d'), note.bitmaps);
      note.bitmaps.forEach((b) => b.close());
      c.toBlob((b) => download('quenlo-view.png', b), 'image/png');
      break;
    }
    case 'keywords':
      fillColours(note.list);
      break;
    case 'failed':
      say(note.name ? `${note.name}: ${note.message}` : t.failed(note.request ?? note.message));
      break;
  }
}

function say(text) {
  $('message').textContent = text;
}

function countsLine(s) {
  // As quenlo-cli diff writes its first line: the classes most revisions
  // lack only when there are some.
  const always = ['unchanged', 'removed', 'added', 'moved', 'attributes', 'text'];
  const some = [['modified', 'modified'], ['moved_changed', 'moved and changed'],
    ['grouped', 'grouped'], ['exploded', 'exploded'], ['renamed', 'renamed']];
  return [...always.map((n) => `${s[n]} ${n}`),
    ...some.filter(([n]) => s[n] > 0).map(([n, words]) => `${s[n]} ${words}`)].join(', ');
}

function showState() {
  const s = page.state;
  if (!s) return;
  for (let i = 0; i < 2; ++i) {
    $(`name${i + 1}`).textContent = page.names[i] || t.empty;
  }
  $('hint').hidden = s.holds[0] || s.holds[1];
  $('mode').textContent = s.highlight ? t.highlight : t.overlay;
  legend();
  const parts = [];
  if (page.lastMs) parts.push(t.drawn(page.lastMs));
  if (s.status) parts.push(s.status);
  $('status').textContent = parts.join(' · ');
  const items = $('changes').children;
  for (let i = 0; i < items.length; ++i) items[i].classList.toggle('current', i === s.current);
  items[s.current]?.scrollIntoView({ block: 'nearest' });
}

function legend() {
  const s = page.state;
  const el = $('legend');
  const swatch = (argb, text) => `<span><i style="background:${cssColour(argb)}"></i>${text}</span>`;
  if (s.highlight) {
    el.innerHTML = swatch(s.colours[0], t.unchanged) + swatch(s.colours[1], t.removed) +
      swatch(s.colours[2], t.added) + swatch(s.colours[3], t.changed);
  } else {
    el.innerHTML = [1, 2].map((n) => {
      const v = $(`colour${n}`).value;
      return v === 'null' ? '' : swatch(Number(v), n === 1 ? t.old : t.new);
    }).join('');
  }
}

function listChanges() {
  const list = $('changes');
  list.textContent = '';
  const c = page.changes;
  $('summary').textContent = c ? (c.changes.length ? countsLine(c.summary) : t.noDifferences) : '';
  if (!c) return;
  c.changes.forEach((change, i) => {
    const li = document.createElement('li');
    li.value = change.id;
    const cls = document.createElement('span');
    cls.className = 'cls';
    cls.textContent = change.class;
    li.append(cls, change.description);
    li.onclick = () => send({ type: 'go', index: i });
    list.append(li);
  });
}

// ---- slots

function fillColours(list) {
  for (let n = 1; n <= 2; ++n) {
    const select = $(`colour${n}`);
    select.textContent = '';
    for (const [name, argb] of list) {
      const o = document.createElement('option');
      o.value = name === 'Null' ? 'null' : String(argb);
      o.textContent = name === 'Null' ? t.ownPens : name;
      select.append(o);
    }
    select.value = String(n === 1 ? 0xffff0000 : 0xff0000ff);
    select.onchange = () => {
      send({ type: 'colour', slot: n, argb: select.value === 'null' ? null : Number(select.value) });
    };
  }
}

async function openFile(slot, file) {
  const bytes = await file.arrayBuffer();
  send({ type: 'open', slot, name: file.name, bytes, time: file.lastModified }, [bytes]);
}

function dropped(files, slot) {
  const list = [...files];
  if (list.length === 0) return;
  if (slot) return openFile(slot, list[0]);
  if (list.length >= 2) {
    openFile(1, list[0]);
    openFile(2, list[1]);
  } else {
    openFile(page.state?.holds[0] ? 2 : 1, list[0]);
  }
}

function dropTarget(el, slot) {
  el.addEventListener('dragover', (e) => {
    e.preventDefault();
    e.stopPropagation();
    el.classList.add('drop');
  });
  el.addEventListener('dragleave', () => el.classList.remove('drop'));
  el.addEventListener('drop', (e) => {
    e.preventDefault();
    e.stopPropagation();
    el.classList.remove('drop');
    dropped(e.dataTransfer.files, slot);
  });
}

for (let n = 1; n <= 2; ++n) {
  $(`file${n}`).onchange = (e) => {
    if (e.target.files.length) openFile(n, e.target.files[0]);
    e.target.value = '';
  };
  $(`opacity${n}`).oninput = (e) => {
    page.opacity[n - 1] = Number(e.target.value) / 100;
    compose();
  };
  dropTarget($(`slot${n}`), n);
}
dropTarget(area, 0);
document.addEventListener('dragover', (e) => e.preventDefault());
document.addEventListener('drop', (e) => {
  e.preventDefault();
  dropped(e.dataTransfer.files, 0);
});

// ---- view

function viewStep(msg, m) {
  const seq = send(msg);
  page.pending.push({ seq, m, at: performance.now() });
  compose();
}

const dpr = () => window.devicePixelRatio || 1;

function zoomAbout(x, y, factor) {
  viewStep({ type: 'zoom', x, y, factor }, [factor, 0, 0, factor, x - factor * x, y - factor * y]);
}

function panBy(dx, dy) {
  if (dx || dy) viewStep({ type: 'drag', fromX: 0, fromY: 0, toX: dx, toY: dy }, [1, 0, 0, 1, dx, dy]);
}

area.addEventListener('wheel', (e) => {
  e.preventDefault();
  const r = area.getBoundingClientRect();
  zoomAbout((e.clientX - r.left) * dpr(), (e.clientY - r.top) * dpr(), e.deltaY < 0 ? 1.25 : 0.8);
}, { passive: false });

const pointers = new Map();
area.addEventListener('pointerdown', (e) => {
  area.focus();
  area.setPointerCapture(e.pointerId);
  pointers.set(e.pointerId, { x: e.clientX, y: e.clientY });
});
area.addEventListener('pointermove', (e) => {
  const last = pointers.get(e.pointerId);
  if (!last) return;
  const k = dpr();
  if (pointers.size === 2) {
    // Two fingers: the view scales by how far they spread, and the drawing
    // under their middle follows it (a pinch zooms, a move of both pans).
    const other = [...pointers.values()].find((p) => p !== last);
    const before = Math.hypot(last.x - other.x, last.y - other.y);
    const after = Math.hypot(e.clientX - other.x, e.clientY - other.y);
    const r = area.getBoundingClientRect();
    const [mx, my] = [((last.x + other.x) / 2 - r.left) * k, ((last.y + other.y) / 2 - r.top) * k];
    const [nx, ny] = [((e.clientX + other.x) / 2 - r.left) * k, ((e.clientY + other.y) / 2 - r.top) * k];
    if (before > 0 && after > 0) {
      zoomAbout(mx, my, after / before);
      panBy(nx - mx, ny - my);
    }
  } else if (pointers.size === 1) {
    panBy((e.clientX - last.x) * k, (e.clientY - last.y) * k);
  }
  pointers.set(e.pointerId, { x: e.clientX, y: e.clientY });
});
const lift = (e) => pointers.delete(e.pointerId);
area.addEventListener('pointerup', lift);
area.addEventListener('pointercancel', lift);

new ResizeObserver(() => {
  const k = dpr();
  const w = Math.max(1, Math.round(area.clientWidth * k));
  const h = Math.max(1, Math.round(area.clientHeight * k));
  if (w === view.width && h === view.height) return;
  view.width = w;
  view.height = h;
  send({ type: 'resize', width: w, height: h });
  compose();
}).observe(area);

// ---- keys

function setShown(one, two) {
  page.shown = [one, two];
  compose();
}

function stopBlink() {
  if (page.blink) clearInterval(page.blink);
  page.blink = null;
}

document.addEventListener('keydown', (e) => {
  if (e.target instanceof HTMLInputElement || e.target instanceof HTMLSelectElement) return;
  if (e.ctrlKey || e.altKey || e.metaKey) return;
  const key = e.key.length === 1 ? e.key.toLowerCase() : e.key;
  let used = true;
  switch (key) {
    case 'n': send({ type: 'step', step: e.shiftKey ? -1 : 1 }); break;
    case '1': stopBlink(); setShown(true, false); break;
    case '2': stopBlink(); setShown(false, true); break;
    case '3': stopBlink(); setShown(true, true); break;
    case 'b':
      if (page.blink) {
        stopBlink();
        setShown(true, true);
      } else {
        setShown(true, false);
        page.blink = setInterval(() => setShown(!page.shown[0], !page.shown[1]), 500);
      }
      break;
    case ' ':
      if (!page.spaceHeld) {
        page.spaceHeld = true;
        compose();
      }
      break;
    case 's':
      page.names.reverse();
      send({ type: 'swap' });
      break;
    case 'h': send({ type: 'highlight', on: !page.state?.highlight }); break;
    case 'w':
      page.hairline = !page.hairline;
      send({ type: 'hairline', on: page.hairline });
      break;
    case 'Home': send({ type: 'fit' }); break;
    default: used = false;
  }
  if (used) e.preventDefault();
});
document.addEventListener('keyup', (e) => {
  if (e.key === ' ' && page.spaceHeld) {
    page.spaceHeld = false;
    compose();
  }
});
$('mode').onclick = () => send({ type: 'highlight', on: !page.state?.highlight });

// ---- export

function download(name, blob) {
  const a = document.createElement('a');
  a.href = URL.createObjectURL(blob);
  a.download = name;
  a.click();
  setTimeout(() => URL.revokeObjectURL(a.href), 1000);
}

// The change list as the JSON and CSV a spreadsheet or a tool reads.
function changesCsv(changes) {
  const quote = (v) => (/[",\n]/.test(String(v)) ? `"${String(v).replace(/"/g, '""')}"` : String(v));
  const rows = [['id', 'class', 'description', 'xmin', 'ymin', 'xmax', 'ymax']];
  for (const c of changes?.changes ?? []) {
    rows.push([c.id, c.class, c.description, ...(c.box ?? ['', '', '', ''])]);
  }
  return rows.map((r) => r.map(quote).join(',')).join('\r\n') + '\r\n';
}

$('export-png').onclick = () => send({ type: 'pictures' });
// The view as compose() paints it, from the slots' newest draws.
function exportSvg() {
  send({ type: 'svg', slots: [1, 2].filter((n) => visibleSlots()[n - 1] && page.layers[n - 1]) });
}
function viewSvg(shown, bodies) {
  const looks = layerLooks();
  const out = new SvgContext(view.width, view.height);
  out.fillStyle = paper();
  out.fillRect(0, 0, view.width, view.height);
  outlineChanges([1, 0, 0, 1, 0, 0], out);
  const groups = bodies.map((body, k) => {
    const n = shown[k];
    const { alpha, darken } = looks[n - 1];
    const look = darken ? ' style="mix-blend-mode:darken"' : alpha < 1 ? ` opacity="${alpha}"` : '';
    return `<g id="slot${n}"${look}>\n${body}\n</g>`;
  });
  const [background, ...outlines] = out.parts;
  return svgDocument(view.width, view.height, [background, ...groups, `<g id="changes">\n${outlines.join('\n')}\n</g>`]);
}
$('export-svg').onclick = exportSvg;
$('export-csv').onclick = () =>
  download('quenlo-changes.csv', new Blob([changesCsv(page.changes)], { type: 'text/csv' }));
$('export-json').onclick = () =>
  download('quenlo-changes.json', new Blob([JSON.stringify(page.changes, null, 1)], { type: 'application/json' }));

// ---- drawings named in the address: ?old=URL&new=URL, this server only

async function openAddress(slot, url) {
  let target;
  try {
    target = new URL(url, location.href);
  } catch {
    say(t.notFetched(url, 'bad address'));
    return;
  }
  if (target.origin !== location.origin) {
    say(t.otherOrigin(url));
    return;
  }
  try {
    const r = await fetch(target);
    if (!r.ok) throw new Error(`${r.status} ${r.statusText}`);
    const bytes = await r.arrayBuffer();
    const time = Date.parse(r.headers.get('Last-Modified') ?? '') || Date.now();
    const name = decodeURIComponent(target.pathname.split('/').pop() || url);
    send({ type: 'open', slot, name, bytes, time }, [bytes]);
  } catch (err) {
    say(t.notFetched(url, err.message));
  }
}

translatePage();
const offscreen = layerCanvases.map((pair) => pair.map((c) => c.transferControlToOffscreen()));
send({ type: 'canvases', canvases: offscreen }, offscreen.flat());
send({ type: 'keywords' });
const address = new URLSearchParams(location.search);
for (const [slot, key] of [[1, 'old'], [2, 'new']]) {
  if (address.get(key)) openAddress(slot, address.get(key));
}
