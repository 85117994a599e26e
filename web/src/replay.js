// Replays a command buffer of the module's canvas (src/web/WebCanvas.h has
// the layout) on a 2D context.

const OP = {
  CLEAR: 1, TRANSFORM: 2, LINES: 3, POLYLINE: 4, RECT: 5, ELLIPSE: 6, ARC: 7, FILL: 8, TEXT: 9, GLYPHS: 10,
  IMAGE: 11, CURVE: 12,
};
// Outlines: a run of them in one pen is one path, stroked once.
const outlined = (op) => (op >= OP.LINES && op <= OP.ARC) || op === OP.CURVE;
// Dash patterns in pen widths, as the desktop's painter draws them.
const DASHES = [[], [4, 2], [1, 2], [4, 2, 1, 2], [4, 2, 1, 2, 1, 2]];

// A CSS font for the canvas: families as the module lists them (the
// stand-ins for the drawing's font), style bits 1 bold, 2 italic.
export function cssFont(families, pixelSize, style) {
  return `${style & 2 ? 'italic ' : ''}${style & 1 ? 'bold ' : ''}${pixelSize}px ${families}`;
}

const colours = new Map();
export function cssColour(argb) {
  let c = colours.get(argb);
  if (c === undefined) {
    const a = (argb >>> 24) / 255;
    c = `rgba(${(argb >>> 16) & 255},${(argb >>> 8) & 255},${argb & 255},${a})`;
    colours.set(argb, c);
  }
  return c;
}

// The curve c + u cos t + v sin t (t from start through start + sweep) as
// a canvas ellipse(): u and v turned by the angle phi that makes them
// perpendicular are its axes; with the second axis on the other side of
// the first (a mirrored curve) its angles run the other way.
export function ellipseOf(ux, uy, vx, vy, start, sweep) {
  const phi = Math.atan2(2 * (ux * vx + uy * vy), ux * ux + uy * uy - vx * vx - vy * vy) / 2;
  const [c, s] = [Math.cos(phi), Math.sin(phi)];
  const [ax, ay] = [ux * c + vx * s, uy * c + vy * s];
  const [bx, by] = [vx * c - ux * s, vy * c - uy * s];
  const turn = ax * by - ay * bx >= 0 ? 1 : -1;
  const from = turn * (start - phi);
  return {
    rx: Math.hypot(ax, ay), ry: Math.hypot(bx, by), rotation: Math.atan2(ay, ax),
    from, to: from + turn * sweep, anticlockwise: turn * sweep < 0,
  };
}

// Whether the polygon of n points from f[i] (x, y pairs) may join others of
// its colour in one path filled by the non-zero rule and look as filled on
// its own by the even-odd rule: a triangle, or a quadrilateral whose sides
// do not cross (the even-odd rule differs where a figure winds twice).
function joinable(f, i, n) {
  if (n === 3) return true;
  if (n !== 4) return false;
  const side = (a, b, c) => Math.sign((f[b] - f[a]) * (f[c + 1] - f[a + 1]) - (f[b + 1] - f[a + 1]) * (f[c] - f[a]));
  const cross = (a, b, c, d) => side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0;
  const [p0, p1, p2, p3] = [i, i + 2, i + 4, i + 6];
  return !cross(p0, p1, p2, p3) && !cross(p1, p2, p3, p0);
}

// Twice the signed area of the polygon of n points from f[i].
function area2(f, i, n) {
  let a = 0;
  for (let k = 0, j = n - 1; k < n; j = k++) {
    a += f[i + 2 * j] * f[i + 2 * k + 1] - f[i + 2 * k] * f[i + 2 * j + 1];
  }
  return a;
}

// images: decoded bitmaps by file path, get(path) (a missing one is not drawn).
export function replay(ctx, words, images = new Map()) {
  const u = words;
  const f = new Float32Array(words.buffer, words.byteOffset, words.length);
  let i = 0;
  let m = [1, 0, 0, 1, 0, 0];
  let whole = true; // the transform moves by whole pixels only
  const text = () => {
    const n = u[i++];
    let s = '';
    for (let k = 0; k < n; k += 4096) {
      s += String.fromCharCode.apply(null, u.subarray(i + k, i + Math.min(n, k + 4096)));
    }
    i += n;
    return s;
  };
  // Strokes of one pen in a row go into one path, stroked once: a drawing
  // is mostly lines, and a stroke per line is what a canvas does slowest.
  // So do fills of one opaque colour (a drawing's solids), each turned the
  // same way round, so that where they overlap they fill as one.
  let open = false; // a path of the pen below is being built
  let penArgb = 0;
  let penWidth = 0;
  let penDash = 0;
  let filling = false; // a path of fills of fillArgb is being built
  let fillArgb = 0;
  const flush = () => {
    if (open) ctx.stroke();
    if (filling) ctx.fill();
    open = filling = false;
  };
  const stroke = () => {
    const argb = u[i++];
    const width = f[i++];
    const dash = u[i++];
    const w = width > 0 ? width : 1;
    if (open && argb === penArgb && w === penWidth && dash === penDash) return w;
    flush();
    ctx.strokeStyle = cssColour(argb);
    ctx.lineWidth = w;
    // Round ends show only on thick pens; on thin ones they cost the most.
    ctx.lineCap = w > 1 ? 'round' : 'butt';
    const d = DASHES[dash] ?? [];
    ctx.setLineDash(d.length ? d.map((x) => x * Math.max(w, 1)) : d);
    ctx.beginPath();
    [open, penArgb, penWidth, penDash] = [true, argb, w, dash];
    return w;
  };
  const font = () => {
    const families = text();
    const size = f[i++];
    const style = u[i++];
    ctx.font = cssFont(families, size, style);
    return style;
  };
  const points = () => {
    const n = u[i++];
    for (let k = 0; k < n; ++k) {
      const x = f[i++];
      const y = f[i++];
      if (k === 0) ctx.moveTo(x, y);
      else ctx.lineTo(x, y);
    }
  };
  // A thin stroke along a row or column goes through pixel centres, as on
  // the desktop, or it would show at half strength in two pixels.
  const centre = (v) => Math.floor(v) + 0.5;
  ctx.lineJoin = 'miter';
  ctx.textAlign = 'center';
  ctx.textBaseline = 'alphabetic';
  while (i < u.length) {
    const op = u[i++];
    if (!outlined(op) && op !== OP.FILL) flush();
    switch (op) {
      case OP.CLEAR: {
        ctx.setTransform(1, 0, 0, 1, 0, 0);
        ctx.fillStyle = cssColour(u[i++]);
        ctx.fillRect(0, 0, ctx.canvas.width, ctx.canvas.height);
        ctx.setTransform(...m);
        break;
      }
      case OP.TRANSFORM:
        m = [f[i], f[i + 1], f[i + 2], f[i + 3], f[i + 4], f[i + 5]];
        i += 6;
        whole = m[0] === 1 && m[1] === 0 && m[2] === 0 && m[3] === 1 &&
          Number.isInteger(m[4]) && Number.isInteger(m[5]);
        ctx.setTransform(...m);
        break;
      case OP.LINES: {
        const thin = stroke() <= 1 && whole;
        const n = u[i++];
        for (let c = 0; c < n; ++c) {
          const end = i + 1 + 2 * u[i];
          const first = ++i;
          for (; i < end; i += 2) {
            let x = f[i];
            let y = f[i + 1];
            if (thin) {
              // A point on a row-wise stretch goes to its row's centre, on a
              // column-wise one to its column's: a chain stays joined.
              const before = i > first;
              const after = i + 2 < end;
              if ((before && f[i - 1] === y) || (after && f[i + 3] === y)) y = centre(y);
              if ((before && f[i - 2] === x) || (after && f[i + 2] === x)) x = centre(x);
            }
            if (i === first) ctx.moveTo(x, y);
            else ctx.lineTo(x, y);
          }
        }
        break;
      }
      case OP.POLYLINE:
        stroke();
        points();
        break;
      case OP.RECT: {
        stroke();
        const l = f[i];
        const t = f[i + 1];
        const rx = f[i + 4];
        const ry = f[i + 5];
        if (rx > 0 && ry > 0) ctx.roundRect(l, t, f[i + 2] - l, f[i + 3] - t, [{ x: rx, y: ry }]);
        else ctx.rect(l, t, f[i + 2] - l, f[i + 3] - t);
        i += 6;
        break;
      }
      case OP.ELLIPSE: {
        stroke();
        const [l, t, r, b] = [f[i], f[i + 1], f[i + 2], f[i + 3]];
        i += 4;
        const [cx, cy, rx] = [(l + r) / 2, (t + b) / 2, Math.abs(r - l) / 2];
        ctx.moveTo(cx + rx, cy);
        ctx.ellipse(cx, cy, rx, Math.abs(b - t) / 2, 0, 0, 2 * Math.PI);
        break;
      }
      case OP.ARC: {
        stroke();
        const [cx, cy, rx, ry, start, sweep] = [f[i], f[i + 1], f[i + 2], f[i + 3], f[i + 4], f[i + 5]];
        i += 6;
        if (rx >= 0 && ry >= 0) {
          const a = (start * Math.PI) / 180;
          ctx.moveTo(cx + rx * Math.cos(a), cy + ry * Math.sin(a));
          ctx.ellipse(cx, cy, rx, ry, 0, a, a + (sweep * Math.PI) / 180, sweep < 0);
        }
        break;
      }
      case OP.CURVE: {
        stroke();
        const cx = f[i];
        const cy = f[i + 1];
        const ux = f[i + 2];
        const uy = f[i + 3];
        const vx = f[i + 4];
        const vy = f[i + 5];
        const start = f[i + 6];
        const sweep = f[i + 7];
        i += 8;
        const e = ellipseOf(ux, uy, vx, vy, start, sweep);
        ctx.moveTo(cx + ux * Math.cos(start) + vx * Math.sin(start), cy + uy * Math.cos(start) + vy * Math.sin(start));
        ctx.ellipse(cx, cy, e.rx, e.ry, e.rotation, e.from, e.to, e.anticlockwise);
        break;
      }
      case OP.FILL: {
        const argb = u[i++];
        const n = u[i];
        if (argb >>> 24 !== 255 || !joinable(f, i + 1, n)) {
          flush();
          ctx.fillStyle = cssColour(argb);
          ctx.beginPath();
          points();
          ctx.fill('evenodd');
          break;
        }
        if (!filling || argb !== fillArgb) {
          flush();
          ctx.fillStyle = cssColour(argb);
          ctx.beginPath();
          [filling, fillArgb] = [true, argb];
        }
        const first = ++i;
        const last = first + 2 * (n - 1);
        const forward = area2(f, first, n) >= 0;
        for (let k = 0; k < n; ++k) {
          const p = forward ? first + 2 * k : last - 2 * k;
          if (k === 0) ctx.moveTo(f[p], f[p + 1]);
          else ctx.lineTo(f[p], f[p + 1]);
        }
        i += 2 * n;
        break;
      }
      case OP.TEXT: {
        font();
        ctx.fillStyle = cssColour(u[i++]);
        const [l, t, r, b] = f.subarray(i, i + 4);
        i += 4;
        const s = text();
        const k = ctx.measureText(s);
        const y = (t + b) / 2 + (k.fontBoundingBoxAscent - k.fontBoundingBoxDescent) / 2;
        ctx.fillText(s, (l + r) / 2, y);
        break;
      }
      case OP.GLYPHS: {
        font();
        ctx.fillStyle = cssColour(u[i++]);
        const n = u[i++];
        let middle = null;
        for (let k = 0; k < n; ++k) {
          const ch = String.fromCharCode(u[i++]);
          const [l, t, r, b, a, bb, c, d, e, ff] = f.subarray(i, i + 10);
          i += 10;
          if (middle === null) {
            const km = ctx.measureText(ch);
            middle = (km.fontBoundingBoxAscent - km.fontBoundingBoxDescent) / 2;
          }
          ctx.setTransform(...m);
          ctx.transform(a, bb, c, d, e, ff);
          ctx.fillText(ch, (l + r) / 2, (t + b) / 2 + middle);
        }
        ctx.setTransform(...m);
        break;
      }
      case OP.IMAGE: {
        const bitmap = images.get(text());
        const [sl, st, sr, sb, dl, dt, dr, db, opacity] = f.subarray(i, i + 9);
        i += 9;
        if (bitmap) {
          ctx.globalAlpha = opacity;
          ctx.imageSmoothingEnabled = true;
          ctx.drawImage(bitmap, sl, st, sr - sl, sb - st, dl, dt, dr - dl, db - dt);
          ctx.globalAlpha = 1;
        }
        break;
      }
      default:
        throw new Error(`unknown drawing command ${op} at word ${i - 1}`);
    }
  }
  flush();
}
