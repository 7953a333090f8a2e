// glimmerdeep in headless Chromium: the title's first frame, a key skipping it, the panel with
// its pictures and L turning, the canvas pixel for pixel equal to the memory host's frames of
// the same cave; the fall's tone stepping on the Web Audio oscillator; no console error.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { start, until, canvasPixels, noProblems, settled, scratchFolder } from './lib.mjs';

const reference = process.env.WEB_REFERENCE;
const dataDir = process.env.DATA_DIR;
let session;

before(async () => {
  session = await start();
});
after(async () => {
  await session.close();
});

// The memory host's frames of the same game: the arrival view, and frame n of the turn.
function referenceFrames(seed, n) {
  const prefix = path.join(scratchFolder('glimmer-web'), 'frame');
  execFileSync(reference, ['frames', String(seed), String(n), prefix], { cwd: dataDir });
  return {
    arrival: fs.readFileSync(`${prefix}-arrival.rgb`),
    turn: fs.readFileSync(`${prefix}-turn.rgb`),
  };
}

// How many pixels differ between the canvas (RGBA) and a reference (RGB); the first one found.
function differences(rgba, rgb) {
  let count = 0;
  let first = null;
  for (let i = 0; i < 640 * 480; ++i) {
    if (rgba[4 * i] !== rgb[3 * i] || rgba[4 * i + 1] !== rgb[3 * i + 1] || rgba[4 * i + 2] !== rgb[3 * i + 2]) {
      if (!first) first = { x: i % 640, y: Math.floor(i / 640) };
      ++count;
    }
  }
  return { count, first };
}

// Opens the game of the seed, checks the title's first frame, skips the title with a blank
// and waits until the canvas shows the arrival view, exactly as the memory host drew it, and the
// game waits for a command.
async function arrive(seed, arrivalView, viewport = null) {
  const page = await session.page();
  if (viewport) await page.setViewport(viewport);
  await page.goto(`${session.base}glimmerdeep/?seed=${seed}`);
  await until(page, () => Module.glimmer && Module.glimmer.framesShown > 0, null, 20000, 'the first frame');
  const title = await canvasPixels(page);
  assert.ok(title.some((v, i) => i % 4 !== 3 && v !== 0), "the title's first frame is not all black");
  assert.equal(await page.evaluate(() => document.activeElement.id), 'screen', 'the canvas has the focus');
  await page.keyboard.press('Space');  // also the gesture that allows sound
  assert.equal(await page.evaluate(() => window.scrollY), 0, 'the blank did not scroll the page');
  let last = { count: -1 };
  const end = Date.now() + 30000;
  for (;;) {
    await settled(page);
    last = differences(await canvasPixels(page), arrivalView);
    if (last.count === 0 || Date.now() > end) break;
  }
  assert.equal(last.count, 0, `the arrival view differs from the memory host's at ${JSON.stringify(last.first)}`);
  return page;
}

test('the title, a key skipping it, the arrival view and a turn, pixel for pixel', async () => {
  const seed = 4242;
  const n = 30;  // of the arrival turn's 61 frames: mid-turn
  const want = referenceFrames(seed, n);
  // A screen of 1.5 device pixels to a page pixel: the scale is whole in device pixels, twice
  // here, where a whole page pixel to a pixel would show each as one and a half.
  const page = await arrive(seed, want.arrival, { width: 900, height: 760, deviceScaleFactor: 1.5 });
  const shown = await page.evaluate(() => {
    const rect = document.getElementById('screen').getBoundingClientRect();
    return [rect.width * window.devicePixelRatio, rect.height * window.devicePixelRatio];
  });
  assert.deepEqual(shown.map(Math.round), [1280, 960],
                   'the canvas is twice 640 x 480 device pixels');
  await page.evaluate((n) => { Module.glimmer.stopAt = Module.glimmer.framesShown + n; }, n);
  await page.keyboard.press('l');
  await until(page, () => Module.glimmer.framesShown >= Module.glimmer.stopAt, null, 20000, 'the turn');
  const turn = differences(await canvasPixels(page), want.turn);
  assert.equal(turn.count, 0, `frame ${n} of the turn differs from the memory host's at ${JSON.stringify(turn.first)}`);
  await page.close();
  noProblems(session);
});

test("the fall's tone steps down on the oscillator, from 1000 Hz towards 320 Hz", async () => {
  const [seed, keys] = execFileSync(reference, ['pit'], { cwd: dataDir }).toString().trim().split(' ');
  const page = await arrive(seed, referenceFrames(seed, 1).arrival);
  assert.ok(await page.evaluate(() => Module.glimmer.tone !== null), 'the key started the sound');
  // The page samples the oscillator's frequency at every turn of its event loop.
  await page.evaluate(() => {
    const seen = (window.toneSeen = []);
    const sample = () => {
      const t = Module.glimmer.tone;
      const hz = t && t.gain.gain.value > 0 ? t.oscillator.frequency.value : 0;
      if (seen.length === 0 || seen[seen.length - 1] !== hz) seen.push(hz);
      if (seen.length < 2000) setTimeout(sample, 0);
    };
    sample();
  });
  await page.keyboard.press(keys[0].toLowerCase());
  await settled(page);
  await page.keyboard.press(keys[1].toLowerCase());
  await until(page, () => window.toneSeen.includes(1000) && window.toneSeen.at(-1) === 0 &&
                          window.toneSeen.some((hz) => hz > 0 && hz < 400), null, 30000, 'the fall');
  const tones = await page.evaluate(() => window.toneSeen.filter((hz) => hz > 0));
  const fall = tones.slice(tones.indexOf(1000));
  assert.ok(fall.length >= 20, `the tone stepped ${fall.length} times: ${fall.join(' ')}`);
  for (let i = 1; i < fall.length; ++i) {
    assert.ok(fall[i] < fall[i - 1] && (fall[i - 1] - fall[i]) % 10 === 0,
              `the tone went from ${fall[i - 1]} to ${fall[i]} Hz`);
  }
  await page.close();
  noProblems(session);
});

test('keys do not scroll a page taller than the window; Q, then No, ends with the notice', async () => {
  const seed = 4242;
  const page = await arrive(seed, referenceFrames(seed, 1).arrival, { width: 600, height: 400 });
  // The canvas fits the window: something else below it makes the page taller.
  await page.evaluate(() => {
    const below = document.createElement('div');
    below.style.flex = '0 0 2000px';
    document.body.appendChild(below);
  });
  assert.ok(await page.evaluate(() => document.documentElement.scrollHeight > window.innerHeight),
            'the page can scroll');
  for (const key of ['ArrowDown', 'PageDown', 'Space', 'End']) await page.keyboard.press(key);
  await settled(page);
  assert.deepEqual(await page.evaluate(() => [window.scrollX, window.scrollY]), [0, 0], 'the page scrolled');
  await page.keyboard.press('q');
  await settled(page);
  assert.ok(await page.$eval('#ended', (e) => e.hidden), 'no notice before the answer');
  await page.keyboard.press('n');
  await until(page, () => !document.getElementById('ended').hidden, null, 10000, 'the ended notice');
  assert.match(await page.$eval('#ended', (e) => e.textContent), /ended: play again/);
  await page.close();
  noProblems(session);
});
