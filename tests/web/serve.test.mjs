// The static server of tools/web and of the browser tests, over a small site of its own: files
// with their types, an index page for a folder, GET and HEAD only, nothing outside the folder
// (by "..", by a NUL, through a link), no file that is not a regular one (a named pipe is
// refused at once), and every bad request answered while the server goes on serving.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import path from 'node:path';
import { serve, serveAtUsualPort } from './serve.mjs';
import { scratchFolder } from './lib.mjs';

// Sends one request as it is written; resolves to its answer's "status type", its
// Content-Length and its body.
function send(port, method, rawPath) {
  return new Promise((resolve, reject) => {
    const socket = net.connect(port, '127.0.0.1', () => {
      socket.write(`${method} ${rawPath} HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n`);
    });
    const chunks = [];
    socket.on('data', (chunk) => chunks.push(chunk));
    socket.on('error', reject);
    socket.setTimeout(5000, () => reject(new Error(`no answer to ${method} ${JSON.stringify(rawPath)}`)));
    socket.on('end', () => {
      const text = Buffer.concat(chunks).toString('latin1');
      const [head, body = ''] = text.split('\r\n\r\n');
      const header = (name) => (head.match(new RegExp(`^${name}: *(.*)$`, 'im')) || [])[1] || '';
      resolve({ line: `${head.split(' ')[1]} ${header('content-type')}`.trim(), length: header('content-length'), body });
    });
  });
}

// A site with a page, typed files, a folder, a link within it and links out, and a named pipe;
// beside it a secret that no request may reach.
function makeSite() {
  const top = scratchFolder('glimmer-serve');
  const site = path.join(top, 'site');
  fs.mkdirSync(path.join(site, 'program'), { recursive: true });
  fs.writeFileSync(path.join(site, 'index.html'), '<p>index</p>');
  fs.writeFileSync(path.join(site, 'program', 'index.html'), '<p>program</p>');
  fs.writeFileSync(path.join(site, 'program', 'program.wasm'), 'wasm');
  fs.writeFileSync(path.join(site, 'icon.svg'), '<svg/>');
  fs.writeFileSync(path.join(top, 'secret.txt'), 'secret');
  fs.symlinkSync(path.join(site, 'icon.svg'), path.join(site, 'inside.svg'));
  fs.symlinkSync(path.join(top, 'secret.txt'), path.join(site, 'out.txt'));
  fs.symlinkSync(top, path.join(site, 'up'));
  execFileSync('mkfifo', [path.join(site, 'pipe.html')]);
  return site;
}

test('the answer to every request, good or bad, and the server serving after each', async () => {
  const server = await serve(makeSite());
  const { port } = server.address();
  try {
    for (const [method, rawPath, want] of [
      ['GET', '/', '200 text/html; charset=utf-8'],
      ['GET', '/program/program.wasm', '200 application/wasm'],
      ['GET', '/icon.svg?v=2', '200 image/svg+xml'],
      ['GET', '/inside.svg', '200 image/svg+xml'],
      ['GET', '/program', '301'],
      ['GET', '/program/', '200 text/html; charset=utf-8'],
      ['GET', '/missing.png', '404 text/plain'],
      ['POST', '/', '405 text/plain'],
      ['PUT', '/icon.svg', '405 text/plain'],
      ['DELETE', '/icon.svg', '405 text/plain'],
      ['GET', '/../secret.txt', '400 text/plain'],
      ['GET', '/%2e%2e/secret.txt', '400 text/plain'],
      ['GET', '/program/%2E%2E/index.html', '400 text/plain'],
      ['GET', '/program/..%2fsecret.txt', '400 text/plain'],
      ['GET', '/%00', '400 text/plain'],
      ['GET', '/index.html%00.svg', '400 text/plain'],
      ['GET', '/out.txt', '403 text/plain'],
      ['GET', '/up/secret.txt', '403 text/plain'],
      ['GET', '/pipe.html', '403 text/plain'],
      ['GET', '//', '400 text/plain'],
      ['GET', '/%E0%A4%A', '400 text/plain'],
      ['GET', '*', '400 text/plain'],
    ]) {
      assert.equal((await send(port, method, rawPath)).line, want, `${method} ${rawPath}`);
      assert.equal((await send(port, 'GET', '/icon.svg')).line, '200 image/svg+xml', `serving after ${method} ${rawPath}`);
    }
    // HEAD: the headers of GET, without the body.
    const [get, head] = [await send(port, 'GET', '/'), await send(port, 'HEAD', '/')];
    assert.deepEqual([head.line, head.length, head.body], [get.line, String(get.body.length), '']);
  } finally {
    server.close();
  }
});

test('the usual port when it is free, a free one when it is taken', async () => {
  const site = makeSite();
  const taken = await serve(site);
  const { port } = taken.address();
  try {
    const other = await serveAtUsualPort(site, port);
    assert.notEqual(other.address().port, port);
    assert.equal((await send(other.address().port, 'GET', '/')).line, '200 text/html; charset=utf-8');
    other.close();
  } finally {
    taken.close();
  }
  const again = await serveAtUsualPort(site, port);
  assert.equal(again.address().port, port, 'the port, free again, is taken');
  again.close();
});
