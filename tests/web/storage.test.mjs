// The editor's folder in the browser's storage: two pages side by side share it (a save in one
// never removes the other's picture, and each sees the other's at once, to list and to load),
// a save the storage refuses is not counted as saved, and pages closed or reloaded at any
// moment of their start lose none of the large pictures stored, which are read as the earlier
// versions of the page stored them.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { start, until, untilPixel, clickScreen, noProblems, openEditor, fileDialog } from './lib.mjs';

const lightblue = '85,85,255';
let session;

before(async () => {
  session = await start();
});
after(async () => {
  await session.close();
});

const listed = (page, name) =>
  until(page, (name) => [...document.querySelectorAll('#files option')].some((o) => o.value === name), name,
        10000, `${name} in the list of saved pictures`);
const saved = (page) => until(page, () => !document.title.startsWith('*'), null, 10000, 'the title without its "*"');

// Paints cell (1, 0) of the 2 x 2 picture light blue.
async function paintCell(page) {
  await clickScreen(page, 348, 354);
  await clickScreen(page, 204, 2);
  await untilPixel(page, 208, 1, lightblue, 'preview pixel (1, 0) painted');
}

test('two pages save different names: both kept, each seen by the other at once and after a reload', async () => {
  const [a, b] = [await session.page(), await session.page()];
  await openEditor(a, session.base);
  await openEditor(b, session.base);
  await fileDialog(a, 'save', 'a.gra');
  await listed(a, 'a.gra');
  await paintCell(b);
  await fileDialog(b, 'save', 'b.gra');
  await saved(b);
  await listed(b, 'a.gra');
  await listed(a, 'b.gra');
  // Page a loads the picture page b saved, by its name, without a reload.
  await fileDialog(a, 'load', 'b.gra');
  await untilPixel(a, 208, 1, lightblue, "b.gra's pixel (1, 0) in page a");
  for (const page of [a, b]) {
    await page.reload();
    await openEditor(page, session.base);
    await listed(page, 'a.gra');
    await listed(page, 'b.gra');
    await page.close();
  }
  noProblems(session);
});

test('a save the storage refuses keeps the "*" and tells why; the next save is kept', async () => {
  const page = await session.page();
  await page.evaluateOnNewDocument(() => {
    const put = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function(...args) {
      if (window.storageFull) throw new DOMException('the test fills the storage', 'QuotaExceededError');
      return put.apply(this, args);
    };
  });
  await openEditor(page, session.base);
  await paintCell(page);
  await page.evaluate(() => { window.storageFull = true; });
  await fileDialog(page, 'save', 'full.gra');
  await until(page, () => document.title.includes('cannot save full.gra: disk full'), null, 10000, 'the reason');
  assert.ok((await page.title()).startsWith('*'), 'the picture counts as changed');
  await clickScreen(page, 373, 259);  // Cancel
  await page.evaluate(() => { window.storageFull = false; });
  await fileDialog(page, 'save', 'full.gra');
  await saved(page);
  await page.reload();
  await openEditor(page, session.base);
  await listed(page, 'full.gra');
  await page.close();
  noProblems(session, /cannot save full\.gra: disk full$/);
});

// Digests and dates of every record of the editor's store, by key.
async function storedRecords(page) {
  return page.evaluate(async () => {
    const db = await new Promise((resolve, reject) => {
      const request = indexedDB.open('/tessaloom', 21);
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
    const store = db.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA');
    const [keys, values] = await Promise.all(['getAllKeys', 'getAll'].map((call) => new Promise((resolve) => {
      store[call]().onsuccess = (e) => resolve(e.target.result);
    })));
    const records = {};
    for (let i = 0; i < keys.length; ++i) {
      const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', values[i].contents));
      records[keys[i]] = `${values[i].timestamp.getTime()} ${values[i].contents.length} ${digest.join(',')}`;
    }
    db.close();
    return records;
  });
}

test('pages closed or reloaded at any moment of their start lose none of six large stored pictures', async () => {
  const page = await session.page();
  await page.goto(session.base);
  // Six pictures of 2048 x 2048, stored as the page's earlier versions (IDBFS) stored them.
  await page.evaluate(async () => {
    const db = await new Promise((resolve, reject) => {
      const request = indexedDB.open('/tessaloom', 21);
      request.onupgradeneeded = () => request.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp');
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
    const t = db.transaction(['FILE_DATA'], 'readwrite');
    const header = new TextEncoder().encode('4\r\n2048\r\n2048\r\n');
    for (let n = 0; n < 6; ++n) {
      const contents = new Uint8Array(header.length + 2048 * 2048);
      contents.set(header);
      for (let i = header.length; i < contents.length; ++i) contents[i] = 1 + ((i * (n + 3)) >> 4) % 16;
      t.objectStore('FILE_DATA').put({ timestamp: new Date(1600000000000 + n), mode: 0o100644, contents }, `/tessaloom/big${n}.gra`);
    }
    await new Promise((resolve) => { t.oncomplete = resolve; });
    db.close();
  });
  const before = await storedRecords(page);
  assert.equal(Object.keys(before).filter((key) => key.startsWith('/tessaloom/big')).length, 6);

  const url = `${session.base}tessaloom/`;
  const pause = (ms) => new Promise((r) => setTimeout(r, ms));
  // (A page is closed once its document is there: Chromium may not close one mid-navigation.)
  for (const ms of [0, 3, 8, 15, 25, 40, 60, 90, 130, 180, 250, 350, 500, 700, 1000]) {
    const closed = await session.browser.newPage();
    await closed.goto(url, { waitUntil: 'domcontentloaded' });
    await pause(ms);
    await closed.close();
    const reloaded = await session.browser.newPage();
    await reloaded.goto(url, { waitUntil: 'domcontentloaded' });
    await pause(ms);
    await reloaded.reload({ waitUntil: 'domcontentloaded' });
    await pause(ms);
    await reloaded.close();
  }
  assert.deepEqual(await storedRecords(page), before, 'the stored records');
  await openEditor(page, session.base);
  for (let n = 0; n < 6; ++n) await listed(page, `big${n}.gra`);
  await page.close();
  noProblems(session);
});
