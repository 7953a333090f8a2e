// What the browser tests share: the folder served on 127.0.0.1, Debian's Chromium started
// headless through puppeteer-core, a page whose console errors and warnings, page errors and
// failed requests are kept, and reading the canvas.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';
import { serve } from './serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
export const siteDir = process.env.WEB_SITE || path.join(here, '..', '..', 'build-web', 'site');

// A new folder of the system's temporary folder for one run's files, removed with everything
// in it when the run ends, so that the tests leave nothing behind them.
export function scratchFolder(name) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), `${name}-`));
  process.on('exit', () => fs.rmSync(folder, { recursive: true, force: true }));
  return folder;
}

// Starts the server (of the site, or of root) and the browser (with more arguments, when
// given); the returned object closes both.
export async function start({ root = siteDir, args = [] } = {}) {
  const server = await serve(root);
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    // As root Chromium runs only without its sandbox.
    args: ['--no-sandbox', '--disable-gpu', '--mute-audio', '--window-size=1400,1100', ...args],
    defaultViewport: { width: 1400, height: 1100 },
  });
  const base = `http://127.0.0.1:${server.address().port}/`;
  const problems = [];
  return {
    base,
    browser,
    server,
    problems,
    // A new page that records console errors and warnings, page errors and failed requests.
    async page() {
      const page = await browser.newPage();
      // The tests read the canvas through a copy kept for reading, so that their own
      // readbacks make the browser warn of nothing.
      await page.evaluateOnNewDocument(() => {
        let copy = null;
        window.screenPixels = (x, y, width, height) => {
          if (!copy) copy = Object.assign(document.createElement('canvas'), { width: 640, height: 480 }).getContext('2d', { willReadFrequently: true });
          copy.drawImage(document.getElementById('screen'), 0, 0);
          return copy.getImageData(x, y, width, height).data;
        };
      });
      page.on('console', (m) => {
        if (m.type() === 'error' || m.type() === 'warn') problems.push(`console ${m.type()}: ${m.text()}`);
      });
      page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
      page.on('requestfailed', (r) => problems.push(`request failed: ${r.url()}`));
      page.on('response', (r) => {
        if (r.status() >= 400) problems.push(`HTTP ${r.status()}: ${r.url()}`);
      });
      return page;
    },
    async close() {
      await browser.close();
      if (server.listening) server.close();
    },
  };
}

// Waits until fn, run in the page, gives a true value; fails after timeout ms.
export async function until(page, fn, arg, timeout = 20000, what = 'a condition') {
  try {
    await page.waitForFunction(fn, { timeout, polling: 20 }, arg);
  } catch (e) {
    throw new Error(`waited ${timeout} ms for ${what}: ${e.message}`);
  }
}

// The canvas's pixels, R, G, B, A for each.
export async function canvasPixels(page) {
  const base64 = await page.evaluate(() => {
    const bytes = screenPixels(0, 0, 640, 480);
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return btoa(text);
  });
  return Buffer.from(base64, 'base64');
}

// Waits until the program has shown no new frame for quiet ms: it waits for input.
export async function settled(page, quiet = 500, timeout = 30000) {
  const end = Date.now() + timeout;
  let last = -1;
  let since = Date.now();
  while (Date.now() < end) {
    const shown = await page.evaluate(() => Module.glimmer.framesShown);
    if (shown !== last) {
      last = shown;
      since = Date.now();
    } else if (Date.now() - since >= quiet) {
      return shown;
    }
    await new Promise((r) => setTimeout(r, 25));
  }
  throw new Error(`the program kept showing frames for ${timeout} ms`);
}

// Clicks a screen pixel of the canvas (through the page's scale) at a hand's pace: the button
// held for 30 ms, then 50 ms before anything else.
export async function clickScreen(page, x, y) {
  const [px, py] = await screenPoint(page, x, y);
  await page.mouse.click(px, py, { delay: 30 });
  await new Promise((r) => setTimeout(r, 50));
}

// The page point of screen pixel (x, y): its centre at the canvas's present scale.
export async function screenPoint(page, x, y) {
  return page.evaluate(
    (x, y) => {
      const r = document.getElementById('screen').getBoundingClientRect();
      return [r.left + ((x + 0.5) * r.width) / 640, r.top + ((y + 0.5) * r.height) / 480];
    },
    x,
    y,
  );
}

// No problem reported but, when given, the editor's own report lines (its stderr, which the
// browser shows as warnings) that match expected; all are forgotten afterwards.
export function noProblems(session, expected = null) {
  const reported = session.problems.splice(0);
  const unexpected = reported.filter((p) => !(expected && p.startsWith('console warn: tessaloom: ') && expected.test(p)));
  assert.deepEqual(unexpected, [], 'the browser reported problems');
}

// The colour of a screen pixel on the canvas, as "r,g,b".
export async function pixel(page, x, y) {
  return page.evaluate(
    (x, y) => {
      const d = screenPixels(x, y, 1, 1);
      return `${d[0]},${d[1]},${d[2]}`;
    },
    x,
    y,
  );
}

// Waits until a screen pixel shows a colour ("r,g,b").
export async function untilPixel(page, x, y, colour, what, timeout = 10000) {
  const end = Date.now() + timeout;
  let got = '';
  while (Date.now() < end) {
    got = await pixel(page, x, y);
    if (got === colour) return;
    await new Promise((r) => setTimeout(r, 20));
  }
  throw new Error(`${what}: pixel ${x},${y} is ${got}, not ${colour}`);
}

// The colours of the screen's pixels as pixel() gives them.
export const white = '255,255,255', black = '0,0,0', blue = '0,0,170';

// Opens the editor, answers its size prompt with 2 x 2 and waits for its window.
export async function openEditor(page, base) {
  await page.goto(`${base}tessaloom/`);
  // The size prompt, white on black, before anything else.
  await until(page, () => {
    if (!(Module.glimmer && Module.glimmer.framesShown > 0)) return false;
    const d = screenPixels(0, 0, 640, 480);
    let white = 0;
    for (let i = 0; i < d.length; i += 4) if (d[i] === 255 && d[i + 1] === 255 && d[i + 2] === 255) ++white;
    return white > 300;
  }, null, 20000, 'the size prompt');
  await page.keyboard.type('2,2');
  await page.keyboard.press('Enter');
  await untilPixel(page, 400, 97, blue, 'the title bar');
  await untilPixel(page, 198, 0, white, "the grid's frame");
}

// Save or Load: the button (unless the dialog is open already), the name field, the name, OK.
export async function fileDialog(page, button, name, { open = true } = {}) {
  if (open) {
    await clickScreen(page, button === 'save' ? 168 : 188, 133);
    await untilPixel(page, 400, 222, blue, `the ${button} dialog's title bar`);
  }
  await clickScreen(page, 258, 238);
  // As a user would, type once the label "Filename:" turns white on blue: the entry has begun.
  await until(page, () => {
    const d = screenPixels(203, 232, 80, 12);
    let blue = 0;
    for (let i = 0; i < d.length; i += 4) if (d[i] === 0 && d[i + 1] === 0 && d[i + 2] === 170) ++blue;
    return blue > 200;
  }, null, 10000, 'the name entry');
  await page.keyboard.type(name);
  await page.keyboard.press('Enter');
  await clickScreen(page, 258, 259);
}

