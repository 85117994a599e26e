// Pixel classes of two pictures of the same view, compared in the page:
// each pixel as white, grey, red, blue, magenta or other, and a pixel that
// is not white in one picture agrees when the other has its class within
// one pixel (antialiasing and font rasterisers differ by about that much).

export function agreementWithPng(page, png) {
  return compareWithPng(page, png, null);
}

// The same for the pixels of one colour's hue [r, g, b] against all others:
// painted counts the pixels of that hue in either picture.
export async function colourAgreementWithPng(page, png, colour) {
  const { inked, agree, share } = await compareWithPng(page, png, colour);
  return { painted: inked, agree, share };
}

// The page's side is what the screen shows of the drawing area. A capture
// beyond the viewport would resize the page for a moment, and the page
// redraws at each size.
async function compareWithPng(page, png, colour) {
  const area = await page.$('#area');
  const shot = await area.screenshot({ encoding: 'base64', captureBeyondViewport: false });
  return page.evaluate(async (mineBase64, base64, colour) => {
    const pixels = async (b64) => {
      const img = new Image();
      img.src = `data:image/png;base64,${b64}`;
      await img.decode();
      const c = document.createElement('canvas');
      c.width = img.width;
      c.height = img.height;
      const cx = c.getContext('2d');
      cx.drawImage(img, 0, 0);
      return cx;
    };
    const [screen, png] = [await pixels(mineBase64), await pixels(base64)];
    const w = Math.min(png.canvas.width, screen.canvas.width);
    const h = Math.min(png.canvas.height, screen.canvas.height);
    const theirs = png.getImageData(0, 0, w, h).data;
    const mine = screen.getImageData(0, 0, w, h).data;
    // Of the colour's hue, at any opacity over white: away from grey in the
    // same direction as the colour.
    const ofHue = (d, i) => {
      const px = [d[i], d[i + 1], d[i + 2]];
      if (Math.max(...px) - Math.min(...px) <= 40) return false;
      const off = (v) => v.map((x) => x - (v[0] + v[1] + v[2]) / 3);
      const [a, b] = [off(px), off(colour)];
      const dot = a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
      return dot > 0.9 * Math.hypot(...a) * Math.hypot(...b);
    };
    const classOf = (d, i) => {
      if (colour) return ofHue(d, i) ? 1 : 0;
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
  }, shot, png.toString('base64'), colour);
}
