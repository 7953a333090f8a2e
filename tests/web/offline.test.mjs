// The site offline: after one visit of the index page, the service worker has kept the whole
// site, and both programs start with the local server stopped; a new build of the site is
// fetched whole by the next visit and used whole from the visit after it, the old one then
// deleted. Each program has a manifest of its own. Served at an address that is no secure context, the site registers no worker and
// both programs start as before. No console error or warning.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { start, until, noProblems, siteDir, scratchFolder } from './lib.mjs';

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
  until(page, () => window.Module && Module.glimmer && Module.glimmer.framesShown > 0, null, 20000, `${what}: the first frame`);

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
  const copy = path.join(scratchFolder('glimmer-site'), 'site');
  fs.cpSync(siteDir, copy, { recursive: true });
  const session = await start({ root: copy });
  try {
    const page = await session.page();
    await page.goto(`${session.base}tessaloom/`);
    await firstFrame(page, 'the first version');
    const before = await kept(page);

    // The next build: the editor's page, its program and the shared style sheet changed, the
    // worker written again as the build writes it.
    const change = (file, edit) => fs.writeFileSync(path.join(copy, file), edit(fs.readFileSync(path.join(copy, file), 'utf8')));
    change('tessaloom/index.html', (text) => text.replace('</body>', '<script>window.nextPage = true;</script>\n</body>'));
    change('tessaloom/tessaloom.js', (text) => `${text}\nwindow.nextProgram = true;\n`);
    change('style.css', (text) => `${text}/* the next build */\n`);
    execFileSync('cmake', [`-DSITE=${copy}`, `-DTEMPLATE=${path.join(sources, 'web', 'site', 'sw.js.in')}`,
                           '-P', path.join(sources, 'web', 'site_worker.cmake')]);
    const build = () => page.evaluate(async () => [Boolean(window.nextPage), Boolean(window.nextProgram),
                                                   /the next build/.test(await (await fetch('../style.css')).text())]);
    // The visit that finds the new version runs the old one, whole, while the new one is
    // fetched; the next visit runs the new one, whole, and the old one is deleted.
    await page.reload();
    await firstFrame(page, 'the visit that finds the new version');
    await until(page, async () => Boolean((await navigator.serviceWorker.getRegistration()).waiting), null, 20000,
                'the new version, kept whole');
    assert.deepEqual(await build(), [false, false, false], 'the old version, every file of it');
    await page.reload();
    await firstFrame(page, 'the new version');
    assert.deepEqual(await build(), [true, true, true], 'the new version, every file of it');
    const after = await page.evaluate(async () => {
      const names = await caches.keys();
      const requests = await (await caches.open(names[0])).keys();
      return { names, files: requests.map((r) => new URL(r.url).pathname).sort() };
    });
    assert.equal(after.names.length, 1, 'one version kept');
    assert.notEqual(after.names[0], before.name, 'the old version deleted');
    assert.deepEqual(after.files, before.files, 'the same files are kept');
    await page.close();
    noProblems(session);
  } finally {
    await session.close();
  }
});

test('at a plain-http address of another host no worker is registered, and both programs start', async () => {
  const session = await start({ args: ['--host-resolver-rules=MAP glimmer.example 127.0.0.1'] });
  try {
    const base = session.base.replace('127.0.0.1', 'glimmer.example');
    const page = await session.page();
    for (const address of ['', 'glimmerdeep/', 'tessaloom/']) {
      await page.goto(`${base}${address}`);
      if (address) await firstFrame(page, address);
      assert.deepEqual(await page.evaluate(() => [window.isSecureContext, 'serviceWorker' in navigator]), [false, false]);
    }
    await page.close();
    noProblems(session);
  } finally {
    await session.close();
  }
});
