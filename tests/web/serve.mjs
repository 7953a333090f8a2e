// A static file server for the browser folder, on 127.0.0.1 only. As a program it serves
// the folder given (tools/web) and prints its address; the browser tests import serve().
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8', '.wasm': 'application/wasm', '.svg': 'image/svg+xml',
  '.data': 'application/octet-stream',
};

// Serves root on 127.0.0.1 at port (0: a free one); resolves to the server once it listens.
export function serve(root, port = 0) {
  const base = path.resolve(root);
  const server = http.createServer((request, response) => {
    // A path that is no URL path ("//", a broken %-escape) is answered, not thrown.
    let url;
    let file;
    try {
      url = new URL(request.url, 'http://127.0.0.1');
      file = path.normalize(path.join(base, decodeURIComponent(url.pathname)));
    } catch {
      response.writeHead(400, { 'Content-Type': 'text/plain' }).end('bad request\n');
      return;
    }
    if (file !== base && !file.startsWith(base + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    if (fs.existsSync(file) && fs.statSync(file).isDirectory()) {
      if (!url.pathname.endsWith('/')) {
        response.writeHead(301, { Location: url.pathname + '/' }).end();
        return;
      }
      file = path.join(file, 'index.html');
    }
    fs.readFile(file, (error, bytes) => {
      if (error) {
        response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
        return;
      }
      response.writeHead(200, {
        'Content-Type': types[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
      });
      response.end(bytes);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

// One address from one start to the next: the browser keeps the editor's folder for the
// address, its port included, so that pictures saved there are found again.
export const usualPort = 8640;

// Serves root at port, or at a free one when port is taken.
export async function serveAtUsualPort(root, port = usualPort) {
  try {
    return await serve(root, port);
  } catch (error) {
    if (error.code !== 'EADDRINUSE') throw error;
    return serve(root, 0);
  }
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const root = process.argv[2];
  if (!root || !fs.existsSync(root)) {
    console.error('usage: node serve.mjs FOLDER [PORT]');
    process.exit(2);
  }
  const asked = process.argv[3];
  const server = asked ? await serve(root, Number(asked)) : await serveAtUsualPort(root);
  if (!asked && server.address().port !== usualPort) {
    console.log(`Port ${usualPort} is taken: the editor's pictures saved at that port are not seen at this one.`);
  }
  console.log(`Serving ${root} at http://127.0.0.1:${server.address().port}/ (Ctrl+C stops)`);
}
