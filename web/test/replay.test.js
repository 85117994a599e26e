// The replay of the module's drawing commands, without a browser: curves as
// the canvas's ellipses, and outlines of one pen stroked as one path.

import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { ellipseOf, replay } from '../src/replay.js';

const OP = { LINES: 3, RECT: 5, FILL: 8, CURVE: 12 };

// A command buffer from numbers: integers as words, {f: x} as float bits.
function words(list) {
  const u = new Uint32Array(list.length);
  const f = new Float32Array(u.buffer);
  list.forEach((v, i) => {
    if (typeof v === 'object') f[i] = v.f;
    else u[i] = v;
  });
  return u;
}

// A 2D context that lists the calls it gets.
function recorder() {
  const calls = [];
  const ctx = new Proxy({ canvas: { width: 100, height: 100 } }, {
    get: (t, k) => (k in t ? t[k] : (...args) => calls.push([k, ...args])),
    set: (t, k, v) => { t[k] = v; return true; },
  });
  return { ctx, calls };
}

describe('the replay', () => {
  // c + u cos t + v sin t at t = start + sweep * k / 8 against the canvas
  // ellipse's point at the same share of its angles.
  const cases = [
    { name: 'circle', u: [10, 0], v: [0, 10], start: 0.3, sweep: 1.2 },
    { name: 'tilted flat', u: [8, 6], v: [-1.5, 2], start: -1, sweep: 2.5 },
    { name: 'mirrored', u: [10, 0], v: [0, -4], start: 0.5, sweep: 2 },
    { name: 'sheared', u: [10, 2], v: [7, 5], start: 2, sweep: -3 },
    { name: 'mirrored backwards', u: [-3, 9], v: [6, 1], start: 1, sweep: -1.5 },
    { name: 'full turn', u: [5, 5], v: [-2, 2], start: 0, sweep: 2 * Math.PI },
    { name: 'flat to a line', u: [6, 8], v: [0, 0], start: 0.2, sweep: 2 },
  ];
  for (const c of cases) {
    test(`draws the curve as an ellipse: ${c.name}`, () => {
      const e = ellipseOf(...c.u, ...c.v, c.start, c.sweep);
      assert.equal(e.anticlockwise, e.to < e.from);
      assert.ok(Math.abs(Math.abs(e.to - e.from) - Math.abs(c.sweep)) < 1e-12);
      for (let k = 0; k <= 8; ++k) {
        const t = c.start + (c.sweep * k) / 8;
        const want = [0, 1].map((j) => c.u[j] * Math.cos(t) + c.v[j] * Math.sin(t));
        const a = e.from + ((e.to - e.from) * k) / 8;
        const [x, y] = [e.rx * Math.cos(a), e.ry * Math.sin(a)];
        const got = [x * Math.cos(e.rotation) - y * Math.sin(e.rotation), x * Math.sin(e.rotation) + y * Math.cos(e.rotation)];
        assert.ok(Math.hypot(got[0] - want[0], got[1] - want[1]) < 1e-9, `${c.name}, point ${k}: ${got} not ${want}`);
      }
    });
  }

  test('strokes a run of outlines in one pen as one path', () => {
    const pen = (argb) => [argb, { f: 1 }, 0];
    const curve = (argb) => [OP.CURVE, ...pen(argb), ...[50, 50, 10, 0, 0, 10, 0, 1].map((f) => ({ f }))];
    const { ctx, calls } = recorder();
    replay(ctx, words([
      OP.LINES, ...pen(0xff000000), 1, 2, ...[0, 0, 10, 10].map((f) => ({ f })),
      ...curve(0xff000000),
      OP.RECT, ...pen(0xff000000), ...[1, 1, 5, 5, 0, 0].map((f) => ({ f })),
      ...curve(0xffff0000),
    ]));
    assert.deepEqual(calls.filter(([k]) => ['beginPath', 'stroke'].includes(k)).map(([k]) => k),
      ['beginPath', 'stroke', 'beginPath', 'stroke']);
    // A curve starts a path of its own: no line joins it to what came before.
    const ellipse = calls.findIndex(([k]) => k === 'ellipse');
    assert.deepEqual(calls[ellipse - 1], ['moveTo', 60, 50]);
  });

  // Fills of one opaque colour share a path filled once, each polygon turned
  // the same way round so overlaps fill; a crossing quadrilateral, a
  // translucent colour or another colour is filled on its own.
  test('fills polygons of one opaque colour as one path', () => {
    const fill = (argb, pts) => [OP.FILL, argb, pts.length, ...pts.flat().map((f) => ({ f }))];
    const red = 0xffff0000;
    const { ctx, calls } = recorder();
    replay(ctx, words([
      ...fill(red, [[0, 0], [4, 0], [4, 4], [0, 4]]),
      ...fill(red, [[2, 2], [2, 6], [6, 6], [6, 2]]), // the other way round
      ...fill(red, [[0, 0], [1, 0], [0, 1]]),
      ...fill(red, [[0, 0], [4, 4], [4, 0], [0, 4]]), // crossing sides
      ...fill(0x80ff0000, [[0, 0], [4, 0], [4, 4]]),
      ...fill(0xff0000ff, [[0, 0], [4, 0], [4, 4]]),
    ]));
    const fills = calls.filter(([k]) => k === 'fill');
    assert.deepEqual(fills, [['fill'], ['fill', 'evenodd'], ['fill', 'evenodd'], ['fill']]);
    const first = calls.slice(0, calls.findIndex(([k]) => k === 'fill'));
    const square = first.filter(([k]) => k === 'moveTo' || k === 'lineTo').slice(4, 8).map(([, x, y]) => [x, y]);
    assert.deepEqual(square, [[6, 2], [6, 6], [2, 6], [2, 2]], 'the second square turned round');
  });

  // A thin stroke along a row or column goes through pixel centres; a
  // chain of lines stays joined where a row meets a column.
  const thin = [
    { name: 'a row', chain: [[0, 0], [10, 0]], drawn: [[0, 0.5], [10, 0.5]] },
    { name: 'a column', chain: [[3, 1], [3, 9]], drawn: [[3.5, 1], [3.5, 9]] },
    { name: 'a slope', chain: [[0.25, 0.25], [7, 5]], drawn: [[0.25, 0.25], [7, 5]] },
    { name: 'a corner', chain: [[0, 0], [10, 0], [10, 10]], drawn: [[0, 0.5], [10.5, 0.5], [10.5, 10]] },
    { name: 'a slope off a row', chain: [[0, 2], [6, 2], [9, 7]], drawn: [[0, 2.5], [6, 2.5], [9, 7]] },
  ];
  for (const c of thin) {
    test(`strokes thin lines through pixel centres: ${c.name}`, () => {
      const { ctx, calls } = recorder();
      replay(ctx, words([OP.LINES, 0xff000000, { f: 1 }, 0, 1, c.chain.length, ...c.chain.flat().map((f) => ({ f }))]));
      const path = calls.filter(([k]) => k === 'moveTo' || k === 'lineTo');
      assert.deepEqual(path, c.drawn.map(([x, y], k) => [k === 0 ? 'moveTo' : 'lineTo', x, y]));
    });
  }
});
