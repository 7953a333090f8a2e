// The static server of tools/web and of the browser tests: it serves the folder's files with
// their types, an index page for a folder, and nothing outside the folder; a request it cannot
// read is answered and the server goes on serving.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import http from 'node:http';
import { serve, serveAtUsualPort } from './serve.mjs';
import { siteDir } from './lib.mjs';

// The status and type of a request for the raw path, sent as it is.
function get(port, rawPath) {
  return new Promise((resolve, reject) => {
    http.get({ host: '127.0.0.1', port, path: rawPath }, (response) => {
      response.resume();
      resolve(`${response.statusCode} ${response.headers['content-type'] || ''}`.trim());
    }).on('error', reject);
  });
}

test('files, folders, paths outside the folder and requests that are no paths', async () => {
  const server = await serve(siteDir);
  const { port } = server.address();
  try {
    for (const [rawPath, want] of [
      ['/', '200 text/html; charset=utf-8'],
      ['/glimmerdeep/glimmerdeep.wasm', '200 application/wasm'],
      ['/tessaloom', '301'],
      ['/missing.png', '404 text/plain'],
      ['/../../etc/passwd', '404 text/plain'],
      ['/%2e%2e/%2e%2e/etc/passwd', '404 text/plain'],
      ['//', '400 text/plain'],
      ['/%E0%A4%A', '400 text/plain'],
      ['/icon.svg', '200 image/svg+xml'],
    ]) {
      assert.equal(await get(port, rawPath), want, rawPath);
    }
  } finally {
    server.close();
  }
});

test('the usual port when it is free, a free one when it is taken', async () => {
  const taken = await serve(siteDir);
  const { port } = taken.address();
  try {
    const other = await serveAtUsualPort(siteDir, port);
    assert.notEqual(other.address().port, port);
    assert.equal(await get(other.address().port, '/'), '200 text/html; charset=utf-8');
    other.close();
  } finally {
    taken.close();
  }
  const again = await serveAtUsualPort(siteDir, port);
  assert.equal(again.address().port, port, 'the port, free again, is taken');
  again.close();
});
