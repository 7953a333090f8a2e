// Both programs on a phone-sized page (412 x 915, 2.625 screen pixels to a page pixel, touch
// only): the canvas inside the page and as wide as it in both orientations, the editor's size
// prompt answered through the keyboard button's field as a phone's keyboard types (text
// without key events), taps that pick a colour and paint, a drag that paints every cell it
// crosses, and a name typed after a tap on the name field; no console error or warning.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { start, until, untilPixel, screenPoint, noProblems, white, blue } from './lib.mjs';

const lightblue = '85,85,255';
const phone = { width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };
let session;

before(async () => {
  session = await start();
});
after(async () => {
  await session.close();
});

// The canvas's place on the page, and the page's size.
const placed = (page) => page.evaluate(() => {
  const r = document.getElementById('screen').getBoundingClientRect();
  return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: innerWidth, height: innerHeight };
});
function inside(place, what) {
  assert.ok(place.left >= 0 && place.top >= 0 && place.right <= place.width + 0.5 && place.bottom <= place.height + 0.5,
            `${what}: the canvas ${JSON.stringify(place)} is inside the page`);
}

async function tap(page, x, y) {
  const [px, py] = await screenPoint(page, x, y);
  await page.touchscreen.tap(px, py);
  await new Promise((r) => setTimeout(r, 50));
}

test('the editor on a phone: typed through its field, painted with taps and a drag', async () => {
  const page = await session.page();
  await page.setViewport(phone);
  await page.goto(`${session.base}tessaloom/`);
  await until(page, () => !document.getElementById('typing').hidden, null, 20000, 'the keyboard button');
  const portrait = await placed(page);
  inside(portrait, 'portrait');
  assert.ok(portrait.right - portrait.left > phone.width - 1, `portrait: the canvas fills the width (${JSON.stringify(portrait)})`);

  await page.tap('#keyboard');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'typed', 'the button focuses the field');
  // A phone's keyboard: text inserted without key events, a slip taken back, then Enter.
  for (const text of ['4', ',', '9']) await page.keyboard.sendCharacter(text);
  await page.keyboard.press('Backspace');
  await page.keyboard.sendCharacter('1');
  await page.keyboard.press('Enter');
  // The 4 x 1 picture's window; its preview pixels are at 215 + c, 1.
  await untilPixel(page, 400, 97, blue, 'the title bar');
  await untilPixel(page, 214, 1, white, "the preview's frame");
  await until(page, () => document.getElementById('typing').hidden && document.activeElement.id !== 'typed',
              null, 5000, 'the field given up after the prompt');

  await tap(page, 348, 354);  // light blue
  await tap(page, 200, 2);    // cell (0, 0)
  await untilPixel(page, 215, 1, lightblue, 'a tap paints cell (0, 0)');
  // A drag over cells 1 to 3 paints each one.
  const points = [];
  for (const x of [204, 206, 208, 210, 212]) points.push(await screenPoint(page, x, 2));
  await page.touchscreen.touchStart(...points[0]);
  for (const point of points.slice(1)) await page.touchscreen.touchMove(...point);
  await page.touchscreen.touchEnd();
  for (const c of [1, 2, 3]) await untilPixel(page, 215 + c, 1, lightblue, `the drag paints cell (${c}, 0)`);

  // Save: a tap on the name field raises the keyboard at once.
  await tap(page, 168, 133);
  await untilPixel(page, 400, 222, blue, "the save dialog's title bar");
  await tap(page, 258, 238);
  await until(page, () => document.activeElement.id === 'typed', null, 5000, 'the field focused by the tap');
  await page.keyboard.sendCharacter('row.gra');
  await page.keyboard.press('Enter');
  await tap(page, 258, 259);  // OK
  await until(page, () => [...document.querySelectorAll('#files option')].some((o) => o.value === 'row.gra'),
              null, 10000, 'row.gra saved');
  // Four pixels of colour 9, each stored as the line end 13, 10.
  assert.deepEqual(await page.evaluate(() => Array.from(FS.readFile('/tessaloom/row.gra'))),
                   [...Buffer.from('4\r\n4\r\n1\r\n\r\n\r\n\r\n\r\n')], 'the painted row, saved');

  await page.setViewport({ ...phone, width: phone.height, height: phone.width });
  await new Promise((r) => setTimeout(r, 200));
  const landscape = await placed(page);
  inside(landscape, 'landscape');
  await page.close();
  noProblems(session);
});

test('the game on a phone: the canvas inside the page', async () => {
  const page = await session.page();
  await page.setViewport(phone);
  await page.goto(`${session.base}glimmerdeep/`);
  await until(page, () => Module.glimmer && Module.glimmer.framesShown > 0, null, 20000, 'the first frame');
  inside(await placed(page), 'the game');
  assert.ok(await page.$eval('#screen', (c) => !c.classList.contains('smooth')), 'the pixels kept sharp');
  await page.close();
  noProblems(session);
});
