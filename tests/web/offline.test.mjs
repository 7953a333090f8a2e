// The site offline: after one visit of the index page, the service worker has kept the whole
// site, and both programs start with the local server stopped; a new build of the site is
// fetched whole and replaces the old cache at the next visit. Each program has a manifest of
// its own. No console error or warning.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { start, until, noProblems, siteDir } from './lib.mjs';

const sources = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', '..');

// Waits until the site's worker controls the page and its one cache holds every file.
async function kept(page) {
  await until(page, async () => {
    if (!navigator.serviceWorker.controller) return false;
    const names = (await caches.keys()).filter((n) => n.startsWith('glimmer-site-'));
    return names.length === 1 && (await (await caches.open(names[0])).keys()).length > 10;
  }, null, 20000, 'the site kept by its worker');
  return page.evaluate(async () => {
    const [name] = await caches.keys();
    const requests = await (await caches.open(name)).keys();
    return { name, files: requests.map((r) => new URL(r.url).pathname).sort() };
  });
}

const firstFrame = (page, what) =>
  until(page, () => Module.glimmer && Module.glimmer.framesShown > 0, null, 20000, `${what}: the first frame`);

test('after one visit both programs start with the server stopped', async () => {
  const session = await start();
  try {
    const page = await session.page();
    await page.goto(session.base);
    const cache = await kept(page);
    for (const file of ['/glimmerdeep/glimmerdeep.wasm', '/tessaloom/tessaloom.data', '/tessaloom/storage.js', '/offline.js']) {
      assert.ok(cache.files.includes(file), `${file} is kept`);
    }
    for (const program of ['glimmerdeep', 'tessaloom']) {
      const manifest = await page.evaluate(async (program) => (await fetch(`${program}/manifest.webmanifest`)).json(), program);
      assert.deepEqual([manifest.name, manifest.start_url, manifest.icons[0].sizes], [program, './', 'any']);
    }
    session.server.close();
    session.server.closeAllConnections();
    for (const address of ['glimmerdeep/?seed=7', 'tessaloom/']) {
      await page.goto(`${session.base}${address}`);
      await firstFrame(page, address);
    }
    await page.reload();
    await firstFrame(page, 'the editor, reloaded');
    await page.close();
    noProblems(session);
  } finally {
    await session.close();
  }
});

test('a new build of the site replaces the kept one whole at the next visit', async () => {
  const copy = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'glimmer-site-')), 'site');
  fs.cpSync(siteDir, copy, { recursive: true });
  const session = await start({ root: copy });
  try {
    const page = await session.page();
    await page.goto(`${session.base}tessaloom/`);
    await firstFrame(page, 'the first version');
    const before = await kept(page);

    // The next build: one file changed, the worker written again as the build writes it.
    fs.appendFileSync(path.join(copy, 'style.css'), '/* the next build */\n');
    execFileSync('cmake', [`-DSITE=${copy}`, `-DTEMPLATE=${path.join(sources, 'web', 'site', 'sw.js.in')}`,
                           '-P', path.join(sources, 'web', 'site_worker.cmake')]);
    // A visit finds the new version, which fetches itself whole and waits; the visit after it
    // runs the new version.
    await page.reload();
    await firstFrame(page, 'the visit that finds the new version');
    await until(page, async () => Boolean((await navigator.serviceWorker.getRegistration()).waiting), null, 20000,
                'the new version, fetched and waiting');
    await page.reload();
    await until(page, async (old) => {
      const names = await caches.keys();
      return names.length === 1 && !names.includes(old);
    }, before.name, 20000, 'the old version\'s cache replaced');
    await firstFrame(page, 'the new version');
    const after = await kept(page);
    assert.deepEqual(after.files, before.files, 'the same files are kept');
    assert.match(await page.evaluate(async () => (await fetch('../style.css')).text()), /the next build/);
    await page.close();
    noProblems(session);
  } finally {
    await session.close();
  }
});
