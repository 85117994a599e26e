// The part of a 2D canvas context that the replay and the change outlines
// use, written as SVG elements instead of pixels: the view exported as SVG
// is drawn by the same code as the view on screen. Texts become <text>.

const measurer = new OffscreenCanvas(1, 1).getContext('2d');
const escape = (s) => s.replace(/[&<>"]/g, (c) => `&#${c.charCodeAt(0)};`);
const num = (v) => (Number.isInteger(v) ? String(v) : v.toFixed(3).replace(/\.?0+$/, ''));

export class SvgContext {
  constructor(width, height) {
    this.canvas = { width, height };
    this.parts = [];
    this.m = [1, 0, 0, 1, 0, 0];
    this.path = '';
    this.strokeStyle = '#000';
    this.fillStyle = '#000';
    this.lineWidth = 1;
    this.dash = [];
    this.font = '10px sans-serif';
    this.globalAlpha = 1;
    this.lineCap = 'butt';
    this.lineJoin = 'miter';
    this.textAlign = 'start';
    this.textBaseline = 'alphabetic';
    this.imageSmoothingEnabled = true;
  }

  // The elements drawn so far.
  body() {
    return this.parts.join('\n');
  }

  setTransform(a = 1, b = 0, c = 0, d = 1, e = 0, f = 0) {
    this.m = [a, b, c, d, e, f];
  }

  transform(a, b, c, d, e, f) {
    const m = this.m;
    this.m = [m[0] * a + m[2] * b, m[1] * a + m[3] * b, m[0] * c + m[2] * d, m[1] * c + m[3] * d,
      m[0] * e + m[2] * f + m[4], m[1] * e + m[3] * f + m[5]];
  }

  setLineDash(d) {
    this.dash = d;
  }

  measureText(s) {
    measurer.font = this.font;
    return measurer.measureText(s);
  }

  beginPath() {
    this.path = '';
  }

  moveTo(x, y) {
    this.path += `M${num(x)} ${num(y)}`;
  }

  lineTo(x, y) {
    this.path += `L${num(x)} ${num(y)}`;
  }

  rect(x, y, w, h) {
    this.path += `M${num(x)} ${num(y)}h${num(w)}v${num(h)}h${num(-w)}Z`;
  }

  roundRect(x, y, w, h, [r]) {
    const rx = Math.min(r.x, w / 2);
    const ry = Math.min(r.y, h / 2);
    const arc = (dx, dy) => `a${num(rx)} ${num(ry)} 0 0 1 ${num(dx)} ${num(dy)}`;
    this.path += `M${num(x + rx)} ${num(y)}h${num(w - 2 * rx)}${arc(rx, ry)}v${num(h - 2 * ry)}` +
      `${arc(-rx, ry)}h${num(2 * rx - w)}${arc(-rx, -ry)}v${num(2 * ry - h)}${arc(rx, -ry)}Z`;
  }

  ellipse(cx, cy, rx, ry, rotation, from, to, anticlockwise = false) {
    const [c, s] = [Math.cos(rotation), Math.sin(rotation)];
    const at = (a) => {
      const [x, y] = [rx * Math.cos(a), ry * Math.sin(a)];
      return [cx + x * c - y * s, cy + x * s + y * c];
    };
    const degrees = num((rotation * 180) / Math.PI);
    let sweep = anticlockwise ? from - to : to - from;
    if (sweep >= 2 * Math.PI) {
      const [x0, y0] = at(from);
      const [x1, y1] = at(from + Math.PI);
      const half = `A${num(rx)} ${num(ry)} ${degrees} 0 1`;
      this.path += `${this.path ? 'L' : 'M'}${num(x0)} ${num(y0)}${half} ${num(x1)} ${num(y1)}${half} ${num(x0)} ${num(y0)}`;
      return;
    }
    if (sweep < 0) sweep += 2 * Math.PI;
    const [x0, y0] = at(from);
    const [x1, y1] = at(to);
    this.path += `${this.path ? 'L' : 'M'}${num(x0)} ${num(y0)}A${num(rx)} ${num(ry)} ${degrees} ` +
      `${sweep > Math.PI ? 1 : 0} ${anticlockwise ? 0 : 1} ${num(x1)} ${num(y1)}`;
  }

  stroke() {
    if (!this.path) return;
    const dash = this.dash.length ? ` stroke-dasharray="${this.dash.map(num).join(' ')}"` : '';
    this.element(`<path d="${this.path}" fill="none" stroke="${this.strokeStyle}" ` +
      `stroke-width="${num(this.lineWidth)}" stroke-linecap="${this.lineCap}" ` +
      `stroke-linejoin="${this.lineJoin}"${dash}`);
  }

  fill(rule = 'nonzero') {
    if (!this.path) return;
    this.element(`<path d="${this.path}" fill="${this.fillStyle}" fill-rule="${rule}"`);
  }

  fillRect(x, y, w, h) {
    this.element(`<rect x="${num(x)}" y="${num(y)}" width="${num(w)}" height="${num(h)}" fill="${this.fillStyle}"`);
  }

  strokeRect(x, y, w, h) {
    this.element(`<rect x="${num(x)}" y="${num(y)}" width="${num(w)}" height="${num(h)}" fill="none" ` +
      `stroke="${this.strokeStyle}" stroke-width="${num(this.lineWidth)}"`);
  }

  fillText(s, x, y) {
    const anchor = { center: 'middle', right: 'end', end: 'end' }[this.textAlign] ?? 'start';
    const baseline = this.textBaseline === 'middle' ? ' dominant-baseline="middle"' : '';
    this.element(`<text x="${num(x)}" y="${num(y)}" fill="${this.fillStyle}" text-anchor="${anchor}"` +
      `${baseline} style="font:${escape(this.font)};white-space:pre"`, escape(s), 'text');
  }

  // Bound images stay out of the SVG: it holds vectors and texts only.
  drawImage() {}

  element(open, content = null, tag = null) {
    const m = this.m;
    const t = m[0] === 1 && m[1] === 0 && m[2] === 0 && m[3] === 1 && m[4] === 0 && m[5] === 0
      ? '' : ` transform="matrix(${m.map(num).join(' ')})"`;
    const alpha = this.globalAlpha === 1 ? '' : ` opacity="${num(this.globalAlpha)}"`;
    this.parts.push(content === null ? `${open}${t}${alpha}/>` : `${open}${t}${alpha}>${content}</${tag}>`);
  }
}

// A whole SVG document of width x height holding the given bodies.
export function svgDocument(width, height, bodies) {
  return `<?xml version="1.0" encoding="UTF-8"?>\n` +
    `<svg xmlns="http://www.w3.org/2000/svg" width="${width}" height="${height}" viewBox="0 0 ${width} ${height}">\n` +
    `${bodies.join('\n')}\n</svg>\n`;
}
