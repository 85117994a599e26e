// Times the page in headless Chromium beside quenlo-cli on the same files,
// in one run: loading, the first draw and the comparison of a pair (the
// CLI's render --highlight does the same work), and the page's redraw
// after a zoom beside the CLI's draw of the same view (a render of that
// view less a render of a view beside the drawing: the same load and
// comparison, nothing drawn). node bench/page-bench.js OLD.jww NEW.jww [runs]
// QUENLO_CLI: a release quenlo-cli (an ASan build makes the ratio useless).

import { spawnSync } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';
import { serve } from '../test/serve.js';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = process.env.QUENLO_SITE ?? path.resolve(here, '../../build-web/site');
const [oldFile, newFile, runsText] = process.argv.slice(2);
const runs = Number(runsText ?? 3);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

function native(args) {
  const t = process.hrtime.bigint();
  const r = spawnSync(process.env.QUENLO_CLI, args, { encoding: 'utf8' });
  if (r.status > 1) throw new Error(r.stderr);
  return Number(process.hrtime.bigint() - t) / 1e6;
}
const render = (...more) =>
  native(['render', oldFile, newFile, '--highlight', '--size', '1920x1080', '-o', '/dev/null', ...more]);

const server = await serve(site);
const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, args: ['--no-sandbox'] });
// The first redraw after loading runs the page's code cold; the later ones
// (zooming out and in again about the same point) as a user's next steps.
const ZOOMS = 5;
const parts = { first: [], later: [] };
const rows = {
  'load + first draw + diff': [[], []], 'redraw after zoom': [[], []], 'later redraws after zoom': [[], []],
};
for (let i = 0; i < runs; ++i) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1920 + 330, height: 1080 + 90 });
  await page.goto(`${server.url}/index.html`);
  await page.waitForFunction(() => window.quenloPage?.state && window.quenloPage.busy === 0);
  const t0 = Date.now();
  await (await page.$('#file1')).uploadFile(oldFile);
  await (await page.$('#file2')).uploadFile(newFile);
  await page.waitForFunction(() => window.quenloPage.changes && window.quenloPage.busy === 0, { timeout: 600000 });
  rows['load + first draw + diff'][0].push(Date.now() - t0);
  await page.mouse.move(900, 500);
  for (let z = 0; z < ZOOMS; ++z) {
    const t1 = Date.now();
    await page.mouse.wheel({ deltaY: z % 2 ? 100 : -100 });
    await page.waitForFunction(() => window.quenloPage.busy === 0 && window.quenloPage.pending.length === 0);
    rows[z ? 'later redraws after zoom' : 'redraw after zoom'][0].push(Date.now() - t1);
    const burst = await page.evaluate(() => window.quenloPage.lastMs);
    parts[z ? 'later' : 'first'].push({ ...(await page.evaluate(() => window.quenloPage.lastParts)), burst });
  }
  const v = await page.evaluate(() => window.quenloPage.state.view);
  await page.close();
  rows['load + first draw + diff'][1].push(render());
  const w = v.width / v.scale;
  const h = v.height / v.scale;
  const zoomed = [v.xmin, v.ymin, v.xmin + w, v.ymin + h];
  const beside = [v.xmin - 4 * w, v.ymin, v.xmin - 3 * w, v.ymin + h];
  const draw = render('--view', zoomed.join(',')) - render('--view', beside.join(','));
  rows['redraw after zoom'][1].push(draw);
  rows['later redraws after zoom'][1].push(draw);
}
await browser.close();
server.close();
for (const [which, list] of Object.entries(parts)) {
  const split = Object.keys(list[0]).map((k) => `${k} ${median(list.map((p) => p[k]))}`);
  console.log(`${which} redraws, medians (ms): ${split.join(', ')}`);
}
console.log('(module, replay, raster: the worker; burst: all the worker did; step: from the wheel to the new picture, in the page)');
console.log('| step | page (ms) | quenlo-cli (ms) | ratio |\n|---|---|---|---|');
for (const [name, [page, cli]] of Object.entries(rows)) {
  const p = median(page);
  const c = median(cli);
  console.log(`| ${name} | ${p} | ${c.toFixed(0)} | ${(p / c).toFixed(2)} |`);
}
