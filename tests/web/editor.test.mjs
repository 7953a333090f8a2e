// tessaloom in headless Chromium, as a user draws: the size prompt, painting a 2 x 2 picture,
// a save into the browser's storage, Download giving the file's exact bytes, a reload, the
// picture loaded back from the storage, an upload (a name the editor cannot take refused),
// Ctrl+S opening the editor's Save dialog rather than the browser's, and the close box ending
// with the notice; an upload over a saved picture and Delete, each after the page's question;
// names that would leave the editor's folder refused by Save and by Upload; the browser's
// question before a page with a changed picture closes; no console error or warning.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { start, until, untilPixel, pixel, clickScreen, noProblems, openEditor, fileDialog,
  white, black, blue, scratchFolder } from './lib.mjs';

const lightblue = '85,85,255', lightred = '255,85,85';
// The file of the picture of colours 0, 9 / 12, 15.
const picture = Buffer.from([0x34, 0x0d, 0x0a, 0x32, 0x0d, 0x0a, 0x32, 0x0d, 0x0a, 0x01, 0x0d, 0x0a, 0x0d, 0x10]);
let session;
const scratch = scratchFolder('glimmer-editor');

before(async () => {
  session = await start();
});
after(async () => {
  await session.close();
});

async function expectPixel(page, x, y, colour, what) {
  assert.equal(await pixel(page, x, y), colour, `${what}: pixel ${x},${y}`);
}

async function expectLoaded(page, what) {
  await untilPixel(page, 208, 1, lightblue, `${what}: preview pixel (1, 0)`);
  await expectPixel(page, 207, 1, black, `${what}: preview pixel (0, 0)`);
  await expectPixel(page, 207, 2, lightred, `${what}: preview pixel (0, 1)`);
  await expectPixel(page, 208, 2, white, `${what}: preview pixel (1, 1)`);
  await expectPixel(page, 204, 2, lightblue, `${what}: cell (1, 0)`);
}

test('draw, save, download, reload, load back from the storage, upload, close', async () => {
  const page = await session.page();
  await openEditor(page, session.base);

  // Swatch i spans x 159 + 20 i at y 344-364; grid cell (c, r) is at 199 + 4 c, 1 + 4 r.
  for (const [swatchX, cellX, cellY] of [[348, 204, 2], [408, 200, 6], [468, 204, 6]]) {
    await clickScreen(page, swatchX, 354);
    await clickScreen(page, cellX, cellY);
  }
  await expectLoaded(page, 'painted');
  // Ctrl+Z undoes the last stroke; Ctrl+Shift+Z redoes it, as Ctrl+Y does.
  for (const [chord, colour, what] of [[['Control', 'z'], black, 'Ctrl+Z'], [['Control', 'Shift', 'Z'], white, 'Ctrl+Shift+Z'],
                                       [['Control', 'z'], black, 'Ctrl+Z again'], [['Control', 'y'], white, 'Ctrl+Y']]) {
    for (const key of chord) await page.keyboard.down(key);
    for (const key of [...chord].reverse()) await page.keyboard.up(key);
    await untilPixel(page, 208, 2, colour, `${what}: preview pixel (1, 1)`);
  }

  await fileDialog(page, 'save', 'pic.gra');
  await until(page, () => [...document.querySelectorAll('#files option')].some((o) => o.value === 'pic.gra'),
              null, 10000, 'pic.gra in the list of saved pictures');

  const cdp = await session.browser.target().createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: scratch });
  await page.select('#files', 'pic.gra');
  await page.click('#download');
  const downloaded = path.join(scratch, 'pic.gra');
  for (let i = 0; i < 100 && !fs.existsSync(downloaded); ++i) await new Promise((r) => setTimeout(r, 50));
  assert.deepEqual(fs.readFileSync(downloaded), picture, 'the downloaded file');

  await page.reload();
  await openEditor(page, session.base);
  await expectPixel(page, 208, 1, black, 'a new picture after the reload');
  await fileDialog(page, 'load', 'pic.gra');
  await expectLoaded(page, 'loaded from the storage');

  // An upload under a name the name field cannot take is refused with the reason; one that
  // fits is put into the folder, and loads.
  const tooLong = path.join(scratch, 'a long name.gra');
  const fits = path.join(scratch, 'up.gra');
  fs.writeFileSync(tooLong, picture);
  fs.writeFileSync(fits, picture);
  const upload = await page.$('#upload');
  await upload.uploadFile(tooLong);
  await until(page, () => document.getElementById('message').textContent.includes('Not uploaded'),
              null, 5000, 'the refusal');
  const refusal = await page.$eval('#message', (m) => m.textContent);
  assert.match(refusal, /more than 12 characters/);
  assert.ok(!(await page.evaluate(() => FS.readdir('/tessaloom').includes('a long name.gra'))));
  await upload.uploadFile(fits);
  await until(page, () => FS.readdir('/tessaloom').includes('up.gra'), null, 5000, 'the upload');
  await clickScreen(page, 168, 113);  // Clear
  await untilPixel(page, 208, 1, black, 'preview pixel (1, 0) after Clear');
  await fileDialog(page, 'load', 'up.gra');
  await expectLoaded(page, 'the uploaded picture');

  // A press on the canvas takes the keys back from the page's own list of saved pictures.
  await page.focus('#files');
  await clickScreen(page, 100, 250);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'screen', 'a press on the canvas focuses it');

  // Ctrl+S opens the editor's Save dialog, not the browser's.
  await page.evaluate(() => {
    window.addEventListener('keydown', (e) => { if (e.key === 's') window.ctrlS = e.defaultPrevented; });
  });
  await page.keyboard.down('Control');
  await page.keyboard.press('s');
  await page.keyboard.up('Control');
  await untilPixel(page, 400, 222, blue, "Ctrl+S: the save dialog's title bar");
  assert.equal(await page.evaluate(() => window.ctrlS), true, 'Ctrl+S was left to the browser');
  await clickScreen(page, 373, 259);  // Cancel
  // Back in the editing loop (the dialog leaves its picture where it stood): black paints.
  await clickScreen(page, 168, 354);
  await clickScreen(page, 204, 2);
  await untilPixel(page, 208, 1, black, 'preview pixel (1, 0) painted black after Cancel');

  await clickScreen(page, 161, 97);  // the close box
  await until(page, () => !document.getElementById('ended').hidden, null, 5000, 'the ended notice');
  await page.close();
  noProblems(session);
});

// The page's own question: waits for it, checks it names the picture, and answers it.
async function answer(page, name, agree) {
  await until(page, () => document.getElementById('confirm').open, null, 5000, 'the question');
  assert.match(await page.$eval('#confirm p', (p) => p.textContent), new RegExp(name.replace('.', '\\.')));
  await page.click(`#confirm button[value="${agree ? 'yes' : 'no'}"]`);
  await until(page, () => !document.getElementById('confirm').open, null, 5000, 'the question closed');
}

test('an upload over a saved picture and Delete ask first: declined, nothing changes; agreed, it is done', async () => {
  const page = await session.page();
  await openEditor(page, session.base);
  const first = path.join(fs.mkdtempSync(path.join(scratch, 'first-')), 'twice.gra');
  const second = path.join(fs.mkdtempSync(path.join(scratch, 'second-')), 'twice.gra');
  fs.writeFileSync(first, picture);
  fs.writeFileSync(second, Buffer.from('4\r\n1\r\n1\r\n\x05'));
  const kept = () => page.evaluate(() => FS.analyzePath('/tessaloom/twice.gra').exists &&
                                          Array.from(FS.readFile('/tessaloom/twice.gra')));
  const upload = await page.$('#upload');
  await upload.uploadFile(first);
  await until(page, () => document.getElementById('message').textContent.startsWith('Uploaded twice.gra'),
              null, 5000, 'the upload');
  await upload.uploadFile(second);
  await answer(page, 'twice.gra', false);
  assert.deepEqual(await kept(), [...picture], 'declined: the saved picture as it was');
  await upload.uploadFile(second);
  await answer(page, 'twice.gra', true);
  await until(page, () => document.getElementById('message').textContent.startsWith('Replaced twice.gra'),
              null, 5000, 'the replacement');
  await page.reload();
  await openEditor(page, session.base);
  assert.deepEqual(await kept(), [...fs.readFileSync(second)], 'agreed: the uploaded file, after a reload too');

  await page.select('#files', 'twice.gra');
  await page.click('#delete');
  await answer(page, 'twice.gra', false);
  assert.ok(await kept(), 'declined: still saved');
  await page.click('#delete');
  await answer(page, 'twice.gra', true);
  await until(page, () => ![...document.querySelectorAll('#files option')].some((o) => o.value === 'twice.gra'),
              null, 5000, 'twice.gra gone from the list');
  await page.reload();
  await openEditor(page, session.base);
  assert.equal(await kept(), false, 'deleted, after a reload too');
  // Nothing changed: the page closes without a question.
  let asked = false;
  page.on('dialog', (dialog) => { asked = true; dialog.accept(); });
  await page.close({ runBeforeUnload: true });
  for (let i = 0; i < 100 && !page.isClosed(); ++i) await new Promise((r) => setTimeout(r, 20));
  assert.deepEqual([asked, page.isClosed()], [false, true], 'asked, closed');
  noProblems(session);
});

test('names that would leave the folder are refused, in the Save dialog and by Upload; a changed picture asks before the page closes', async () => {
  const page = await session.page();
  await openEditor(page, session.base);
  const titleBar = () => page.evaluate(() => Array.from(screenPixels(215, 218, 217, 9)).join());
  for (const name of ['../esc.gra', '/abs.gra', '.hidden.gra', 'in/sub.gra']) {
    await clickScreen(page, 168, 133);  // Save
    await untilPixel(page, 400, 222, blue, "the save dialog's title bar");
    const saveFile = await titleBar();
    await fileDialog(page, 'save', name, { open: false });
    await until(page, (name) => document.title.includes(`cannot save ${name}: bad name`), name, 5000, `${name} refused`);
    assert.notEqual(await titleBar(), saveFile, `${name}: the title bar tells the reason`);
    await clickScreen(page, 373, 259);  // Cancel
  }
  assert.deepEqual(await page.evaluate(() => ['/esc.gra', '/abs.gra', '/tessaloom/.hidden.gra', '/tessaloom/in']
    .filter((p) => FS.analyzePath(p).exists)), [], 'nothing written');

  const hidden = path.join(scratch, '.hidden.gra');
  fs.writeFileSync(hidden, picture);
  await (await page.$('#upload')).uploadFile(hidden);
  await until(page, () => document.getElementById('message').textContent.includes('begins with a dot'), null, 5000,
              'the dot refused');
  // A script may give a file a name with a "/".
  await page.evaluate(() => {
    const files = new DataTransfer();
    files.items.add(new File([new Uint8Array([0x34, 13, 10, 0x31, 13, 10, 0x31, 13, 10, 1])], 'up/out.gra'));
    const upload = document.getElementById('upload');
    upload.files = files.files;
    upload.dispatchEvent(new Event('change'));
  });
  await until(page, () => document.getElementById('message').textContent.includes('has a "/"'), null, 5000,
              'the "/" refused');

  // Painted and not saved: closing asks, and the page stays when the question is declined.
  await clickScreen(page, 348, 354);
  await clickScreen(page, 204, 2);
  await until(page, () => document.title.startsWith('*'), null, 5000, 'the "*"');
  const questions = [];
  page.on('dialog', (dialog) => {
    questions.push(dialog.type());
    if (questions.length === 1) dialog.dismiss(); else dialog.accept();
  });
  await page.close({ runBeforeUnload: true });
  await until(page, () => true, null, 5000, 'the page, still open');
  assert.deepEqual(questions, ['beforeunload']);
  await page.close({ runBeforeUnload: true });
  for (let i = 0; i < 100 && !page.isClosed(); ++i) await new Promise((r) => setTimeout(r, 20));
  assert.deepEqual([questions, page.isClosed()], [['beforeunload', 'beforeunload'], true]);
  noProblems(session, /cannot save [^ ]+: bad name$/);
});
