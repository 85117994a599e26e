// Pixel classes of two pictures of the same view, compared in the page:
// each pixel as white, grey, red, blue, magenta or other, and a pixel that
// is not white in one picture agrees when the other has its class within
// one pixel (antialiasing and font rasterisers differ by about that much).

export async function agreementWithPng(page, png) {
  return page.evaluate(async (base64) => {
    const img = new Image();
    img.src = `data:image/png;base64,${base64}`;
    await img.decode();
    const view = document.getElementById('view');
    const w = Math.min(img.width, view.width);
    const h = Math.min(img.height, view.height);
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const cx = c.getContext('2d');
    cx.drawImage(img, 0, 0);
    const theirs = cx.getImageData(0, 0, w, h).data;
    const mine = view.getContext('2d').getImageData(0, 0, w, h).data;
    const classOf = (d, i) => {
      const [r, g, b] = [d[i], d[i + 1], d[i + 2]];
      const hi = Math.max(r, g, b);
      const lo = Math.min(r, g, b);
      if (lo > 235) return 0; // white
      if (hi - lo < 40) return 1; // grey or black
      if (r > g + 40 && b > g + 40) return 4; // magenta
      if (r >= b) return 2; // red
      return 3; // blue
    };
    const classes = (d) => {
      const out = new Uint8Array(w * h);
      for (let p = 0; p < w * h; ++p) out[p] = classOf(d, p * 4);
      return out;
    };
    const a = classes(mine);
    const b = classes(theirs);
    const near = (img, x, y, k) => {
      for (let dy = -1; dy <= 1; ++dy) {
        for (let dx = -1; dx <= 1; ++dx) {
          const xx = x + dx;
          const yy = y + dy;
          if (xx >= 0 && yy >= 0 && xx < w && yy < h && img[yy * w + xx] === k) return true;
        }
      }
      return false;
    };
    let inked = 0;
    let agree = 0;
    for (let y = 0; y < h; ++y) {
      for (let x = 0; x < w; ++x) {
        const p = y * w + x;
        if (a[p] === 0 && b[p] === 0) continue;
        ++inked;
        if ((a[p] === 0 || near(b, x, y, a[p])) && (b[p] === 0 || near(a, x, y, b[p]))) ++agree;
      }
    }
    return { inked, agree, share: inked ? agree / inked : 1 };
  }, png.toString('base64'));
}
