// The page in the system's Chromium, headless: drawings through the file
// inputs, the counts against quenlo-cli diff, a damaged file, the keys, and
// no request leaving localhost.
//
// QUENLO_SITE     the built page (default ../build-web/site)
// QUENLO_CLI      quenlo-cli, for the counts (skipped without it)
// QUENLO_SYNTH    bench/make_synthetic, for a generated pair (skipped without it)
// QUENLO_SHOTS    a folder to keep screenshots of the fixture pair in

import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';
import { solidPng, withBoundImage } from './boundImage.js';
import { agreementWithPng, colourAgreementWithPng } from './pixels.js';
import { serve } from './serve.js';

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, '../..');
const site = process.env.QUENLO_SITE ?? path.join(repo, 'build-web/site');
const fixtures = path.resolve(repo, '../shared/fixtures/jww');
const present = (file) => (file && fs.existsSync(file) ? file : null);
const cli = present(process.env.QUENLO_CLI);
const synth = present(process.env.QUENLO_SYNTH);
const chromium = process.env.QUENLO_CHROMIUM ?? '/usr/bin/chromium';
const fixture = (name) => path.join(fixtures, name);
const havePair = fs.existsSync(fixture('Test6.jww')) && fs.existsSync(fixture('Test7.jww'));
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'quenlo-web-'));

let server;
let browser;
const outside = [];

before(async () => {
  server = await serve(site, { '/drawings/': fixtures });
  browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    // Anything but localhost fails to resolve, and is recorded below.
    args: ['--no-sandbox', '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1'],
  });
});

after(async () => {
  await browser?.close();
  server?.close();
  fs.rmSync(work, { recursive: true, force: true });
  assert.deepEqual(outside, [], 'requests that left localhost');
});

async function openPage(width = 1200, height = 800, language = 'en-US') {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument((l) => {
    Object.defineProperty(navigator, 'language', { get: () => l });
  }, language);
  await page.setViewport({ width, height });
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('request', (r) => {
    const u = new URL(r.url());
    if (!['data:', 'blob:'].includes(u.protocol) && u.hostname !== '127.0.0.1') outside.push(r.url());
  });
  await page.goto(`${server.url}/index.html`);
  await settled(page);
  page.errors = errors;
  return page;
}

// Waits until the worker has answered every request.
async function settled(page) {
  await page.waitForFunction(() => window.quenloPage?.state && window.quenloPage.busy === 0, {
    timeout: 60000,
  });
}

async function load(page, slot, file) {
  const input = await page.$(`#file${slot}`);
  await input.uploadFile(file);
  await page.waitForFunction((s, name) => window.quenloPage.names[s - 1] === name ||
    document.getElementById('message').textContent.includes(name), { timeout: 60000 }, slot,
  path.basename(file));
  await settled(page);
}

const state = (page) => page.evaluate(() => window.quenloPage.state);
const changes = (page) => page.evaluate(() => window.quenloPage.changes);

function diffJson(oldFile, newFile) {
  const r = spawnSync(cli, ['diff', '--json', oldFile, newFile], { encoding: 'utf8' });
  assert.ok(r.status === 0 || r.status === 1, `quenlo-cli diff failed: ${r.stderr}`);
  return JSON.parse(r.stdout);
}

// The page's comparison against quenlo-cli's on the same two files.
async function sameAsCli(page, oldFile, newFile) {
  const mine = await changes(page);
  assert.ok(mine, 'the page compared the drawings');
  if (!cli) return;
  const theirs = diffJson(oldFile, newFile);
  assert.deepEqual(mine.summary, theirs.summary);
  assert.deepEqual(mine.changes.map((c) => [c.id, c.class, c.description]),
    theirs.changes.map((c) => [c.id, c.class, c.description]));
  if (mine.changes.length > 0) {
    const text = spawnSync(cli, ['diff', oldFile, newFile], { encoding: 'utf8' }).stdout;
    const counts = text.split('\n').find((line) => /^\d+ unchanged/.test(line));
    assert.equal(await page.$eval('#summary', (e) => e.textContent), counts);
  }
}

describe('the page', () => {
  test('compares the fixture pair as quenlo-cli does', { skip: !havePair && 'no fixtures' }, async () => {
    const page = await openPage();
    await load(page, 1, fixture('Test6.jww'));
    await load(page, 2, fixture('Test7.jww'));
    const s = await state(page);
    assert.deepEqual(s.holds, [true, true]);
    await sameAsCli(page, fixture('Test6.jww'), fixture('Test7.jww'));
    const names = await page.$eval('#name1', (e) => e.textContent) + ' ' +
      await page.$eval('#name2', (e) => e.textContent);
    assert.equal(names, 'Test6.jww Test7.jww');
    const status = await page.$eval('#status', (e) => e.textContent);
    assert.match(status, /change|No differences/);
    if (process.env.QUENLO_SHOTS) {
      fs.mkdirSync(process.env.QUENLO_SHOTS, { recursive: true });
      await page.screenshot({ path: path.join(process.env.QUENLO_SHOTS, 'highlight.png') });
      await page.keyboard.press('h');
      await settled(page);
      await page.screenshot({ path: path.join(process.env.QUENLO_SHOTS, 'overlay.png') });
    }
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('draws what quenlo-cli render draws', { skip: !(havePair && cli) && 'no fixtures or quenlo-cli' }, async (t) => {
    const page = await openPage(1000, 700);
    await load(page, 1, fixture('Test6.jww'));
    await load(page, 2, fixture('Test7.jww'));
    await page.keyboard.press('Home');
    await settled(page);
    for (const highlight of [true, false]) {
      const v = (await state(page)).view;
      assert.equal((await state(page)).highlight, highlight);
      const box = [v.xmin, v.ymin, v.xmin + v.width / v.scale, v.ymin + v.height / v.scale];
      const png = path.join(work, `render-${highlight}.png`);
      execFileSync(cli, ['render', fixture('Test6.jww'), fixture('Test7.jww'), '-o', png,
        '--size', `${v.width}x${v.height}`, '--color1', 'Red', '--color2', 'Blue',
        '--view', box.join(','), ...(highlight ? ['--highlight'] : [])]);
      const a = await agreementWithPng(page, fs.readFileSync(png));
      t.diagnostic(`highlight ${highlight}: ${a.agree} of ${a.inked} inked pixels agree`);
      assert.ok(a.inked > 1000, 'something was drawn');
      assert.ok(a.share > 0.9, `highlight ${highlight}: ${a.agree} of ${a.inked} inked pixels agree`);
      await page.keyboard.press('h');
      await settled(page);
    }
    await page.close();
  });

  test('draws a bound image where quenlo-cli render draws it', { skip: !(synth && cli) && 'no make_synthetic or quenlo-cli' }, async (t) => {
    const plain = path.join(work, 'plain.jww');
    execFileSync(synth, ['300', plain]);
    const green = [0, 200, 0];
    const file = path.join(work, 'bound-image.jww');
    fs.writeFileSync(file, withBoundImage(fs.readFileSync(plain), 'q.png.gz', solidPng(8, 6, green), [60000, 45000]));
    const info = JSON.parse(execFileSync(cli, ['info', file], { encoding: 'utf8' }));
    assert.equal(info.bound_images.length, 1, 'the drawing binds one image');
    const page = await openPage(900, 600);
    await load(page, 1, file);
    const v = (await state(page)).view;
    const box = [v.xmin, v.ymin, v.xmin + v.width / v.scale, v.ymin + v.height / v.scale];
    const png = path.join(work, 'render-image.png');
    execFileSync(cli, ['render', file, '-o', png, '--size', `${v.width}x${v.height}`,
      '--view', box.join(',')]);
    const a = await colourAgreementWithPng(page, fs.readFileSync(png), green);
    t.diagnostic(`${a.agree} of ${a.painted} image pixels agree`);
    assert.ok(a.painted > 2000, 'the image shows');
    assert.ok(a.share > 0.95, `${a.agree} of ${a.painted} image pixels agree`);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('compares a generated revision pair as quenlo-cli does', { skip: !synth && 'no make_synthetic' }, async () => {
    const oldFile = path.join(work, 'site-old.jww');
    const newFile = path.join(work, 'site-new.jww');
    execFileSync(synth, ['3000', oldFile]);
    execFileSync(synth, ['3000', newFile, '--revision']);
    const page = await openPage();
    await load(page, 1, oldFile);
    await load(page, 2, newFile);
    await sameAsCli(page, oldFile, newFile);
    assert.ok((await changes(page)).changes.length > 0, 'a revision differs');
    await page.close();
  });

  test('opens the drawings its address names, from its own server only', { skip: !havePair && 'no fixtures' }, async () => {
    const page = await openPage();
    await page.goto(`${server.url}/index.html?old=drawings/Test6.jww&new=/drawings/Test7.jww`);
    await page.waitForFunction(() => window.quenloPage?.changes, { timeout: 60000 });
    await settled(page);
    await sameAsCli(page, fixture('Test6.jww'), fixture('Test7.jww'));
    for (const [query, words] of [
      ['old=http://example.com/a.jww', 'example.com/a.jww'],
      ['new=drawings/missing.jww', 'missing.jww'],
    ]) {
      await page.goto(`${server.url}/index.html?${query}`);
      await page.waitForFunction((w) => document.getElementById('message').textContent.includes(w),
        { timeout: 20000 }, words);
      await settled(page);
      assert.deepEqual((await state(page)).holds, [false, false], query);
    }
    await page.close();
  });

  test('exports the view and the change list', { skip: !havePair && 'no fixtures' }, async () => {
    const page = await openPage();
    const folder = fs.mkdtempSync(path.join(work, 'downloads-'));
    const cdp = await page.createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder });
    await load(page, 1, fixture('Test6.jww'));
    await load(page, 2, fixture('Test7.jww'));
    const fetched = async (button, name) => {
      await page.click(button);
      const file = path.join(folder, name);
      for (let i = 0; i < 100 && !fs.existsSync(file); ++i) await new Promise((r) => setTimeout(r, 100));
      return fs.readFileSync(file);
    };
    const list = await changes(page);
    const json = JSON.parse(await fetched('#export-json', 'quenlo-changes.json'));
    assert.deepEqual(json, list);
    const csv = (await fetched('#export-csv', 'quenlo-changes.csv')).toString('utf8').trim().split('\r\n');
    assert.equal(csv[0], 'id,class,description,xmin,ymin,xmax,ymax');
    assert.equal(csv.length, list.changes.length + 1);
    assert.ok(csv[1].startsWith(`${list.changes[0].id},${list.changes[0].class},`));
    // The PNG is composed apart from the screen, and shows what it shows.
    const png = await fetched('#export-png', 'quenlo-view.png');
    assert.equal(png.subarray(1, 4).toString(), 'PNG');
    const shown = await agreementWithPng(page, png);
    assert.ok(shown.inked > 1000 && shown.share > 0.9, `the PNG: ${shown.agree} of ${shown.inked} inked pixels agree`);

    // The SVG: a document of the view's size, each slot a group with the
    // drawing's texts as <text>, one numbered outline per change, and
    // drawn, it shows what the canvas shows.
    const svg = (await fetched('#export-svg', 'quenlo-view.svg')).toString('utf8');
    const parsed = await page.evaluate((text) => {
      const doc = new DOMParser().parseFromString(text, 'image/svg+xml');
      const root = doc.documentElement;
      const texts = (sel) => [...doc.querySelectorAll(`${sel} text`)].map((e) => e.textContent).join('');
      return {
        error: doc.querySelector('parsererror')?.textContent ?? null,
        size: [root.getAttribute('width'), root.getAttribute('height')].map(Number),
        slots: [...doc.querySelectorAll('g[id^=slot]')].map((g) => g.id),
        old: texts('#slot1'),
        new: texts('#slot2'),
        outlines: doc.querySelectorAll('#changes rect[fill=none]').length,
        labels: [...doc.querySelectorAll('#changes text')].map((e) => Number(e.textContent)),
      };
    }, svg);
    assert.equal(parsed.error, null);
    assert.deepEqual(parsed.size, await page.$eval('#view', (v) => [v.width, v.height]));
    assert.deepEqual(parsed.slots, ['slot1', 'slot2']);
    assert.ok(parsed.new.includes('2.5Dで壁面日影の形状を確認できる'), 'a text NEW shows is a <text>');
    assert.ok(parsed.old.includes('単独でご覧ください。'), `a text OLD shows is a <text>: ${parsed.old.slice(0, 100)}`);
    const boxed = list.changes.filter((c) => c.box);
    assert.equal(parsed.outlines, boxed.length);
    assert.deepEqual(parsed.labels.sort((a, b) => a - b), boxed.map((c) => c.id).sort((a, b) => a - b));
    const drawn = await page.evaluate(async (text) => {
      const img = new Image();
      img.src = URL.createObjectURL(new Blob([text], { type: 'image/svg+xml' }));
      await img.decode();
      const c = document.createElement('canvas');
      [c.width, c.height] = [img.width, img.height];
      c.getContext('2d').drawImage(img, 0, 0);
      return c.toDataURL('image/png').split(',')[1];
    }, svg);
    const a = await agreementWithPng(page, Buffer.from(drawn, 'base64'));
    assert.ok(a.inked > 1000 && a.share > 0.9, `the SVG drawn: ${a.agree} of ${a.inked} inked pixels agree`);
    await page.close();
  });

  test('speaks the browser\'s language', async () => {
    for (const [language, mode, message] of [
      ['en-US', 'Highlight', 'not a Jw_cad drawing'],
      ['ja-JP', '強調表示', 'Jw_cad 図面でない'],
      ['de-DE', 'Highlight', 'not a Jw_cad drawing'],
    ]) {
      const page = await openPage(1200, 800, language);
      assert.equal(await page.$eval('#mode', (e) => e.textContent), mode, language);
      const file = path.join(work, 'nothing.jww');
      fs.writeFileSync(file, 'nothing');
      await load(page, 2, file);
      assert.ok((await page.$eval('#message', (e) => e.textContent)).includes(message), language);
      await page.close();
    }
  });

  test('names a damaged drawing and keeps working', { skip: !havePair && 'no fixtures' }, async () => {
    const page = await openPage();
    // A header cut short still gives a (partial) drawing; the others none.
    const cases = [
      ['not-a-drawing.jww', Buffer.from('this is no drawing at all'), false],
      ['empty.jww', Buffer.alloc(0), false],
      ['cut-short.jww', fs.readFileSync(fixture('Test6.jww')).subarray(0, 40), true],
    ];
    for (const [name, bytes, shown] of cases) {
      const file = path.join(work, name);
      fs.writeFileSync(file, bytes);
      await load(page, 1, file);
      const message = await page.$eval('#message', (e) => e.textContent);
      assert.ok(message.includes(name), `${name}: the message names it (${message})`);
      assert.deepEqual((await state(page)).holds, [shown, false], name);
    }
    await load(page, 1, fixture('Test6.jww'));
    assert.deepEqual((await state(page)).holds, [true, false]);
    assert.equal(await page.$eval('#name1', (e) => e.textContent), 'Test6.jww');
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('keys and the mouse change the view', { skip: !havePair && 'no fixtures' }, async () => {
    const page = await openPage();
    await load(page, 1, fixture('Test6.jww'));
    await load(page, 2, fixture('Test7.jww'));
    const key = async (k, opts) => {
      if (opts?.shift) await page.keyboard.down('Shift');
      await page.keyboard.press(k);
      if (opts?.shift) await page.keyboard.up('Shift');
      await settled(page);
      return state(page);
    };
    // Loading OLD fitted the view to it; Home fits both.
    const fitted = (await key('Home')).view;

    assert.equal((await state(page)).highlight, true, 'starts in highlight mode');
    assert.equal((await key('h')).highlight, false);
    assert.equal((await key('h')).highlight, true);

    const count = (await changes(page)).changes.length;
    if (count > 0) {
      const first = await key('n');
      assert.equal(first.current, 0);
      assert.ok(first.view.scale > fitted.scale, 'going to a change zooms to it');
      assert.equal((await key('n', { shift: true })).current, count - 1);
      const row = await page.$eval('#changes li.current', (e) => [...e.parentNode.children].indexOf(e));
      assert.equal(row, count - 1, 'the current change is marked in the list');
      await page.click('#changes li:first-child');
      await settled(page);
      assert.equal((await state(page)).current, 0, 'a click in the list goes to that change');
    }

    assert.deepEqual((await key('Home')).view, fitted, 'Home fits both again');

    const box = await page.$eval('#area', (e) => { const r = e.getBoundingClientRect(); return [r.x, r.y, r.width, r.height]; });
    await page.mouse.move(box[0] + box[2] / 2, box[1] + box[3] / 2);
    await page.mouse.wheel({ deltaY: -100 });
    await settled(page);
    const zoomed = (await state(page)).view;
    assert.ok(zoomed.scale > fitted.scale, 'the wheel zooms in');
    await page.mouse.down();
    await page.mouse.move(box[0] + box[2] / 2 + 50, box[1] + box[3] / 2 + 20, { steps: 3 });
    await page.mouse.up();
    await settled(page);
    const dragged = (await state(page)).view;
    assert.equal(dragged.scale, zoomed.scale);
    assert.ok(dragged.xmin < zoomed.xmin && dragged.ymin > zoomed.ymin, 'dragging pans the drawing');

    await key('2');
    assert.deepEqual(await page.evaluate(() => window.quenloPage.shown), [false, true]);
    await key('1');
    assert.deepEqual(await page.evaluate(() => window.quenloPage.shown), [true, false]);
    await key('3');
    assert.deepEqual(await page.evaluate(() => window.quenloPage.shown), [true, true]);

    await key('s');
    assert.equal(await page.$eval('#name1', (e) => e.textContent), 'Test7.jww', 'S swaps the drawings');
    await sameAsCli(page, fixture('Test7.jww'), fixture('Test6.jww'));
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('moves and scales the last picture until the new one is drawn', { skip: !havePair && 'no fixtures' }, async () => {
    const page = await openPage();
    await load(page, 1, fixture('Test6.jww'));
    // The canvases showing OLD: by their place among the page's canvases,
    // and how the screen moves them.
    const showing = () => page.$$eval('canvas.layer.slot1', (list) => list
      .map((c, k) => [k, c.style.visibility, c.style.transform])
      .filter(([, visibility]) => visibility === 'visible')
      .map(([k, , transform]) => [k, transform]));
    const [[before, still]] = await showing();
    assert.equal(still, '');
    // The wheel and a look at the screen in one go: the worker cannot have
    // answered in between.
    const moved = await page.evaluate(() => {
      const area = document.getElementById('area');
      const r = area.getBoundingClientRect();
      area.dispatchEvent(new WheelEvent('wheel', {
        clientX: r.left + 100, clientY: r.top + 50, deltaY: -100, bubbles: true, cancelable: true,
      }));
      return [...document.querySelectorAll('canvas.layer.slot1')]
        .filter((c) => c.style.visibility === 'visible').map((c) => c.style.transform);
    });
    assert.deepEqual(moved, ['matrix(1.25, 0, 0, 1.25, -25, -12.5)'], 'the last picture zooms about the pointer');
    await settled(page);
    assert.deepEqual(await showing(), [[1 - before, '']], 'the new picture shows, unmoved, on the other canvas');
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  // Each gesture moves fingers from one place to another (area pixels): the
  // drawing under the fingers' middle follows it, and the view scales by
  // how far the fingers spread.
  const gestures = [
    { name: 'one-finger drag pans', from: [[300, 300]], to: [[360, 270]] },
    { name: 'pinch zooms about the fingers', from: [[350, 300], [450, 300]], to: [[300, 300], [500, 300]] },
    { name: 'pinch out zooms out', from: [[250, 250], [450, 450]], to: [[300, 300], [400, 400]] },
    { name: 'two fingers pan', from: [[300, 300], [400, 300]], to: [[340, 260], [440, 260]] },
  ];
  for (const g of gestures) {
    test(`touch: ${g.name}`, { skip: !havePair && 'no fixtures' }, async () => {
      const page = await openPage();
      await load(page, 1, fixture('Test6.jww'));
      const [left, top] = await page.$eval('#area', (e) => { const r = e.getBoundingClientRect(); return [r.x, r.y]; });
      const cdp = await page.createCDPSession();
      await cdp.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 2 });
      const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', {
        type, touchPoints: points.map(([x, y], id) => ({ x: left + x, y: top + y, id })),
      });
      const middle = (points) => [0, 1].map((k) => points.reduce((sum, p) => sum + p[k], 0) / points.length);
      const spread = (points) => (points.length > 1 ? Math.hypot(points[0][0] - points[1][0], points[0][1] - points[1][1]) : 1);
      // The drawing point (mm) under an area pixel.
      const under = (v, [x, y]) => [v.xmin + x / v.scale, v.ymin + (v.height - y) / v.scale];

      const before = (await state(page)).view;
      await touch('touchStart', g.from);
      const steps = 8;
      for (let k = 1; k <= steps; ++k) {
        await touch('touchMove', g.from.map((p, i) => p.map((c, j) => c + ((g.to[i][j] - c) * k) / steps)));
      }
      await touch('touchEnd', []);
      await settled(page);
      const after = (await state(page)).view;

      const k = spread(g.to) / spread(g.from);
      assert.ok(Math.abs(after.scale / before.scale - k) < 1e-3 * k, `scale ×${after.scale / before.scale}, not ×${k}`);
      const [x0, y0] = under(before, middle(g.from));
      const [x1, y1] = under(after, middle(g.to));
      const pixel = 1 / after.scale;
      assert.ok(Math.hypot(x1 - x0, y1 - y0) < pixel, 'the drawing under the fingers follows them');
      assert.deepEqual(page.errors, []);
      await page.close();
    });
  }
});
