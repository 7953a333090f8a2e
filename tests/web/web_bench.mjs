// The browser rows of the performance table (tools/bench-web runs this): each animation's wall
// time in headless Chromium over the sum of its pauses, page load to first frame (on a phone-
// sized page too), what the service worker keeps, a save of a large picture until it is on the
// disk, each program's download compressed as a web server would, and Chromium's CPU time
// while the game waits for a command and the editor for a click. Prints Markdown table rows:
//   | figure | measured | reference | goal | verdict |
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { start, until, settled, siteDir, openEditor, fileDialog, clickScreen, untilPixel, blue, scratchFolder } from './lib.mjs';

const benchDir = path.join(siteDir, '..', 'bench');
const repeat = Number(process.env.BENCH_REPEAT || 2);
const rows = [];
const verdict = (met) => (met ? 'met' : 'missed');
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

const root = path.join(siteDir, '..');
const session = await start({ root });

// Runs fn with a browser of its own (a fresh profile: nothing cached, no service worker) that
// serves the same folder. Each part of the bench that needs a fresh profile gets a browser of
// its own, rather than a fresh context of the one browser: this Chromium, driven by this
// puppeteer, comes to answer a new context with "Session with given id not found" once the
// browser has run for half a minute.
async function fresh(fn) {
  const own = await start({ root });
  try {
    return await fn(own);
  } finally {
    await own.close();
  }
}

// The animations: the bench page plays each on the web host, after learning its pauses on the
// memory host, and prints a line per run.
{
  const page = await session.page();
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  await page.goto(`${session.base}bench/?repeat=${repeat}`);
  const end = Date.now() + 300000;
  while (!lines.includes('done') && Date.now() < end) await new Promise((r) => setTimeout(r, 100));
  const scenes = new Map();
  for (const line of lines.filter((l) => l.startsWith('scene '))) {
    const [name, frames, pauses, wall] = line.slice(6).split('|');
    if (!scenes.has(name)) scenes.set(name, { frames: Number(frames), pauses: Number(pauses), walls: [] });
    scenes.get(name).walls.push(Number(wall));
  }
  for (const [name, s] of scenes) {
    const mean = s.walls.reduce((a, b) => a + b, 0) / s.walls.length;
    const ratio = mean / s.pauses;
    const worst = Math.max(...s.walls) / s.pauses;
    rows.push(`| browser: ${name}, wall time over its pauses (${s.frames} frames; mean of ${s.walls.length}) | ` +
      `${ratio.toFixed(4)} | pauses ${s.pauses.toFixed(0)} ms, wall ${mean.toFixed(1)} ms (worst ${worst.toFixed(4)}) | ` +
      `at most 1.02 | ${verdict(ratio <= 1.02 && worst <= 1.02)} |`);
  }
  await page.close();
}

// Page load to the first frame: each program in a fresh browser context (nothing cached), the
// page's own clock from its navigation to the first frame put on the canvas; median of 5. On a
// desktop-sized page and on a phone-sized one (412 x 915 page pixels, 2.625 screen pixels to
// one, touch).
const phone = { width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };
for (const [viewport, where, reference] of [[null, '', 'nothing cached'],
                                            [phone, ' on a phone-sized page', '412 x 915 at 2.625, touch; nothing cached']]) {
  for (const program of ['glimmerdeep', 'tessaloom']) {
    const times = await fresh(async (own) => {
      const times = [];
      for (let i = 0; i < 5; ++i) {
        const context = await own.browser.createBrowserContext();
        const page = await context.newPage();
        if (viewport) await page.setViewport(viewport);
        await page.goto(`${own.base}site/${program}/`);
        await until(page, () => Module.glimmer && Module.glimmer.firstFrameAt > 0, null, 20000, 'the first frame');
        times.push(await page.evaluate(() => Module.glimmer.firstFrameAt));
        await context.close();
      }
      return times;
    });
    rows.push(`| browser: page load to first frame${where}, ${program} | ${median(times).toFixed(0)} ms | ` +
      `navigation start to the first frame on the canvas, median of 5, ${reference} | under 1000 ms | ` +
      `${verdict(median(times) < 1000)} |`);
  }
}

// What the service worker keeps after one visit of the index page: every file of the site.
await fresh(async (own) => {
  const page = await own.page();
  await page.goto(`${own.base}site/`);
  await until(page, async () => {
    const names = await caches.keys();
    return names.length === 1 && navigator.serviceWorker.controller !== null;
  }, null, 20000, 'the site kept');
  const kept = await page.evaluate(async () => {
    const cache = await caches.open((await caches.keys())[0]);
    let bytes = 0;
    const requests = await cache.keys();
    for (const request of requests) bytes += (await (await cache.match(request)).arrayBuffer()).byteLength;
    return { files: requests.length, bytes };
  });
  const site = fs.readdirSync(siteDir, { recursive: true })
    .filter((f) => f !== 'sw.js' && fs.statSync(path.join(siteDir, f)).isFile())
    .reduce((sum, f) => sum + fs.statSync(path.join(siteDir, f)).size, 0);
  rows.push(`| browser: the service worker's cache after one visit | ${(kept.bytes / 1e6).toFixed(3)} MB | ` +
    `${kept.files} files; the site's files (sw.js aside) ${(site / 1e6).toFixed(3)} MB | the whole site, once | ` +
    `${verdict(kept.bytes === site)} |`);
});

// Save to durable: a picture uploaded and loaded in the editor, then saved under a new name;
// from the press on OK to the title naming the new file, which it does once the browser's
// storage has the picture on its disk. Median of 3.
for (const [side, label] of [[1024, '1 MB'], [4096, '16 MB']]) {
  const file = path.join(scratchFolder('glimmer-bench'), 'big.gra');
  const pixels = Buffer.alloc(side * side);
  for (let i = 0; i < pixels.length; ++i) pixels[i] = 1 + (i % 15) + (i % 15 >= 9 ? 1 : 0);  // no byte 10
  fs.writeFileSync(file, Buffer.concat([Buffer.from(`4\r\n${side}\r\n${side}\r\n`), pixels]));
  const times = [];
  await fresh(async (own) => {
    const page = await own.page();
    await openEditor(page, `${own.base}site/`);
    await (await page.$('#upload')).uploadFile(file);
    await until(page, () => document.getElementById('message').textContent.startsWith('Uploaded'), null, 20000, 'the upload');
    await fileDialog(page, 'load', 'big.gra');
    await until(page, () => document.title.includes('big.gra'), null, 60000, 'the load');
    for (let i = 0; i < 3; ++i) {
      const name = `copy${i}.gra`;
      await clickScreen(page, 168, 133);
      await untilPixel(page, 400, 222, blue, "the save dialog's title bar");
      await clickScreen(page, 258, 238);
      await until(page, () => Module.glimmer.textWanted, null, 10000, 'the name entry');
      await page.keyboard.type(name);
      await page.keyboard.press('Enter');
      await page.evaluate((name) => {
        window.addEventListener('mousedown', () => { window.okAt = performance.now(); }, { once: true, capture: true });
        new MutationObserver((changes, observer) => {
          if (document.title.includes(name) && !document.title.startsWith('*')) {
            window.savedAt = performance.now();
            observer.disconnect();
          }
        }).observe(document.querySelector('title'), { childList: true, characterData: true, subtree: true });
      }, name);
      await clickScreen(page, 258, 259);
      await until(page, () => window.savedAt > 0, null, 60000, 'the save');
      times.push(await page.evaluate(() => { const t = window.savedAt - window.okAt; window.savedAt = 0; return t; }));
    }
  });
  rows.push(`| browser: Save of a ${label} picture until it is on the disk | ${median(times).toFixed(0)} ms | ` +
    `${side} x ${side}, from the press on OK to the title without "*"; median of 3 | no goal set | measured |`);
}

// The download: the program's folder and the pages' shared files, each file gzipped.
for (const program of ['glimmerdeep', 'tessaloom']) {
  const files = [
    ...fs.readdirSync(path.join(siteDir, program)).map((f) => path.join(siteDir, program, f)),
    path.join(siteDir, 'style.css'), path.join(siteDir, 'icon.svg'), path.join(siteDir, 'index.html'),
    path.join(siteDir, 'offline.js'),
  ];
  let raw = 0;
  let gzipped = 0;
  for (const file of files) {
    const bytes = fs.readFileSync(file);
    raw += bytes.length;
    gzipped += zlib.gzipSync(bytes, { level: 6 }).length;
  }
  rows.push(`| browser: download of ${program}, gzip | ${(gzipped / 1e6).toFixed(3)} MB | ` +
    `${files.length} files, ${(raw / 1e6).toFixed(3)} MB uncompressed | under 1.5 MB | ${verdict(gzipped < 1.5e6)} |`);
}

// Chromium's CPU time (every process of the browser, user and system) over 5 s while the game
// waits for a command after its title, and while the editor waits in its editing loop.
{
  const ticks = Number(process.env.CLOCK_TICKS || 100);
  const tree = () => {
    const root = session.browser.process().pid;
    const parents = new Map();
    for (const entry of fs.readdirSync('/proc').filter((e) => /^\d+$/.test(e))) {
      try {
        const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
        const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
        parents.set(Number(entry), { ppid: Number(fields[1]), time: Number(fields[11]) + Number(fields[12]) });
      } catch {}
    }
    let total = 0;
    for (const [pid, p] of parents) {
      for (let q = pid; q > 1 && parents.has(q); q = parents.get(q).ppid) {
        if (q === root) { total += p.time; break; }
      }
    }
    return total;
  };
  const idle = async (program, ready) => {
    const page = await session.page();
    await page.goto(`${session.base}site/${program}/`);
    await until(page, () => Module.glimmer && Module.glimmer.framesShown > 0, null, 20000, 'the first frame');
    await ready(page);
    await settled(page, 1500);
    const before = tree();
    const t0 = Date.now();
    await new Promise((r) => setTimeout(r, 5000));
    const share = ((tree() - before) / ticks) / ((Date.now() - t0) / 1000) * 100;
    await page.close();
    return share;
  };
  const game = await idle('glimmerdeep', async (page) => {
    await page.keyboard.press('Space');
    await new Promise((r) => setTimeout(r, 8000));  // the title's first scene plays out
  });
  rows.push(`| browser: CPU share, the game waiting for a command | ${game.toFixed(2)} % of a core | ` +
    `every Chromium process, utime + stime over 5 s | under 3 % | ${verdict(game < 3)} |`);
  const editor = await idle('tessaloom', async (page) => {
    await page.keyboard.type('40,40');
    await page.keyboard.press('Enter');
  });
  rows.push(`| browser: CPU share, the editor waiting for a click | ${editor.toFixed(2)} % of a core | ` +
    `every Chromium process, utime + stime over 5 s | under 3 % | ${verdict(editor < 3)} |`);
}

await session.close();
console.log(rows.join('\n'));
