// The page's decoded-image cache, without a browser: bitmaps are stand-ins
// that record being closed.

import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { ImageCache } from '../src/imageCache.js';

// A bitmap of n bytes (n / 4 pixels).
function bitmap(n) {
  return { width: n / 4, height: 1, closed: false, close() { this.closed = true; } };
}

// The cache after a frame drawing `drawn`, then a new frame begun.
function afterFrame(cache, drawn) {
  for (const path of drawn) cache.get(path);
  cache.beginFrame();
}

describe('the decoded-image cache', () => {
  test('lets the least recently drawn go first, within its bound', () => {
    const cache = new ImageCache(300);
    const a = bitmap(100);
    const b = bitmap(100);
    const c = bitmap(100);
    cache.put('a', a);
    cache.put('b', b);
    cache.put('c', c);
    afterFrame(cache, ['a', 'c']); // b is now the least recently drawn
    cache.put('d', bitmap(100));
    afterFrame(cache, []);
    assert.equal(cache.bytes, 300);
    assert.deepEqual([...cache.entries.keys()], ['a', 'c', 'd']);
    assert.ok(b.closed, 'the bitmap let go is closed');
    assert.ok(!a.closed && !c.closed);
  });

  test('keeps what the frame being drawn uses, and lets it go after', () => {
    const cache = new ImageCache(150);
    cache.put('a', bitmap(100));
    cache.beginFrame();
    cache.get('a');
    cache.put('b', bitmap(100)); // decoded for this frame: over the bound, both stay
    assert.deepEqual([...cache.entries.keys()], ['a', 'b']);
    afterFrame(cache, ['b']); // the next frame wants only b
    afterFrame(cache, []);
    assert.deepEqual([...cache.entries.keys()], ['b']);
    assert.equal(cache.bytes, 100);
  });

  test('tells which images a frame wanted that were let go', () => {
    const cache = new ImageCache(100);
    cache.put('a', bitmap(100));
    cache.beginFrame();
    cache.put('b', bitmap(100));
    cache.beginFrame(); // a goes: least recently drawn, and not in this frame
    assert.equal(cache.get('a'), undefined);
    assert.deepEqual([...cache.missed], ['a']);
    const again = bitmap(100);
    cache.put('a', again);
    assert.deepEqual([...cache.missed], []);
    assert.equal(cache.get('a'), again);
  });

  test('a file decoded again replaces its old bitmap', () => {
    const cache = new ImageCache(1000);
    const old = bitmap(100);
    cache.put('a', old);
    cache.put('a', bitmap(200));
    assert.ok(old.closed);
    assert.equal(cache.bytes, 200);
  });
});
