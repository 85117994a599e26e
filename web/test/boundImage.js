// A drawing with one bound image, made from a generated one (make_synthetic
// writes version 700 with an empty image section last): one room name
// becomes the text that places the image, and the image is bound at the end.

import zlib from 'node:zlib';

// A solid-colour PNG of w x h pixels.
export function solidPng(w, h, [r, g, b]) {
  const chunk = (type, data) => {
    const head = Buffer.alloc(8);
    head.writeUInt32BE(data.length, 0);
    head.write(type, 4, 'latin1');
    const crc = Buffer.alloc(4);
    crc.writeUInt32BE(zlib.crc32(Buffer.concat([head.subarray(4), data])), 0);
    return Buffer.concat([head, data, crc]);
  };
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(w, 0);
  ihdr.writeUInt32BE(h, 4);
  ihdr.set([8, 2, 0, 0, 0], 8); // 8 bits, RGB
  const row = Buffer.concat([Buffer.from([0]), Buffer.from(Array(w).fill([r, g, b]).flat())]);
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', ihdr),
    chunk('IDAT', zlib.deflateSync(Buffer.concat(Array(h).fill(row)))),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}

// drawing: make_synthetic's bytes; name: the image's file name; size: its
// width and height on the drawing in mm. Packed with gzip when name ends in ".gz".
export function withBoundImage(drawing, name, image, size) {
  // A room name: a length byte 7, then 事務室 in Shift-JIS and a digit.
  const room = Buffer.from([7, 0x8e, 0x96, 0x96, 0xb1, 0x8e, 0xba]);
  const at = drawing.indexOf(room);
  if (at < 0) throw new Error('no room name to turn into an image');
  const shown = name.replace(/\.gz$/, '');
  const text = Buffer.from(`^@BM%temp%${shown},${size[0]},${size[1]}`, 'latin1');
  const end = drawing.length - 4;
  if (drawing.readInt32LE(end) !== 0) throw new Error('the drawing does not end in an empty image list');
  const data = name.endsWith('.gz') ? zlib.gzipSync(image) : image;
  const entry = Buffer.alloc(4 + 1 + name.length + 4);
  entry.writeInt32LE(1, 0);
  entry.writeUInt8(name.length, 4);
  entry.write(name, 5, 'latin1');
  entry.writeInt32LE(data.length, 5 + name.length);
  return Buffer.concat([
    drawing.subarray(0, at), Buffer.from([text.length]), text,
    drawing.subarray(at + room.length + 1, end), entry, data,
  ]);
}
