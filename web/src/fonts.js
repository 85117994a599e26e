// Drawings name Windows fonts; these are the Japanese fonts a Linux (or any)
// system has in their place, as the desktop edition maps them: every list
// ends in Japanese fonts, so no glyph falls back to a Latin-only font.

const GOTHIC = '"IPAGothic", "Noto Sans CJK JP", "MS Gothic", sans-serif';
const MINCHO = '"IPAMincho", "Noto Serif CJK JP", "MS Mincho", "IPAGothic", "Noto Sans CJK JP", serif';
const P_GOTHIC = '"IPAPGothic", "Noto Sans CJK JP", "IPAGothic", "MS PGothic", sans-serif';
const P_MINCHO =
  '"IPAPMincho", "Noto Serif CJK JP", "IPAMincho", "IPAGothic", "Noto Sans CJK JP", "MS PMincho", serif';

// Folded names: full-width ASCII to ASCII, upper case, no spaces or dashes.
const KNOWN = new Map([
  ['MSゴシック', GOTHIC], ['MSGOTHIC', GOTHIC], ['MS明朝', MINCHO], ['MSMINCHO', MINCHO],
  ['MSPゴシック', P_GOTHIC], ['MSPGOTHIC', P_GOTHIC], ['MSP明朝', P_MINCHO], ['MSPMINCHO', P_MINCHO],
  ['MSUIGOTHIC', P_GOTHIC], ['MSUIゴシック', P_GOTHIC], ['メイリオ', P_GOTHIC], ['MEIRYO', P_GOTHIC],
  ['MEIRYOUI', P_GOTHIC], ['游ゴシック', P_GOTHIC], ['YUGOTHIC', P_GOTHIC], ['YUGOTHICUI', P_GOTHIC],
  ['游ゴシックMEDIUM', P_GOTHIC], ['YUGOTHICMEDIUM', P_GOTHIC], ['游明朝', P_MINCHO],
  ['YUMINCHO', P_MINCHO], ['游明朝DEMIBOLD', P_MINCHO], ['YUMINCHODEMIBOLD', P_MINCHO],
]);

function fold(family) {
  let out = '';
  for (const ch of family) {
    let c = ch.charCodeAt(0);
    if (c >= 0xff01 && c <= 0xff5e) c = c - 0xff01 + 0x21;
    if (c === 0x20 || c === 0x3000 || c === 0x2d || c === 0x5f) continue;
    out += String.fromCharCode(c).toUpperCase();
  }
  return out;
}

const cache = new Map();

// CSS font-family list for a family a drawing names ("@" vertical fonts alike).
export function cssFamilies(family) {
  let css = cache.get(family);
  if (css === undefined) {
    const key = fold(family.replace(/^@+/, ''));
    css = KNOWN.get(key) ?? (key.includes('明朝') || key.includes('MINCHO') ? MINCHO : GOTHIC);
    cache.set(family, css);
  }
  return css;
}

// A CSS font for the canvas: style bits 1 bold, 2 italic.
export function cssFont(family, pixelSize, style) {
  return `${style & 2 ? 'italic ' : ''}${style & 1 ? 'bold ' : ''}${pixelSize}px ${cssFamilies(family)}`;
}
