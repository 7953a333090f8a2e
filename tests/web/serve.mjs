// A static file server for the browser folder, on 127.0.0.1 only. As a program it serves
// the folder given (tools/web) and prints its address; the browser tests import serve().
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8', '.wasm': 'application/wasm', '.svg': 'image/svg+xml',
  '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json',
};

// The answer to one request: GET and HEAD only; a path with a NUL, a ".." segment (after
// its %-escapes are decoded) or one that leads out of the folder, a link on the way included,
// is refused; only regular files are served, opened without waiting (a named pipe would keep
// a plain open waiting for a writer for good).
async function answer(base, request, response) {
  const refuse = (status, text) => {
    response.writeHead(status, { 'Content-Type': 'text/plain' }).end(`${text}\n`);
  };
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    response.writeHead(405, { 'Content-Type': 'text/plain', Allow: 'GET, HEAD' }).end('GET and HEAD only\n');
    return;
  }
  const target = request.url;
  if (!target.startsWith('/') || target.startsWith('//')) return refuse(400, 'bad request');
  const rawPath = target.split(/[?#]/)[0];
  let decoded;
  try {
    decoded = decodeURIComponent(rawPath);
  } catch {
    return refuse(400, 'bad request');
  }
  if (decoded.includes('\0') || decoded.split('/').includes('..')) return refuse(400, 'bad request');
  const inside = (file) => file === base || file.startsWith(base + path.sep);
  let file;
  let status;
  try {
    file = await fs.promises.realpath(path.join(base, decoded));
    if (!inside(file)) return refuse(403, 'outside the site');
    status = await fs.promises.stat(file);
    if (status.isDirectory()) {
      if (!rawPath.endsWith('/')) {
        response.writeHead(301, { Location: `${rawPath}/` }).end();
        return;
      }
      file = await fs.promises.realpath(path.join(file, 'index.html'));
      if (!inside(file)) return refuse(403, 'outside the site');
      status = await fs.promises.stat(file);
    }
  } catch {
    return refuse(404, 'not found');
  }
  if (!status.isFile()) return refuse(403, 'not a file');
  const { O_RDONLY, O_NONBLOCK, O_NOFOLLOW } = fs.constants;
  const handle = await fs.promises.open(file, O_RDONLY | O_NONBLOCK | O_NOFOLLOW);
  let bytes;
  try {
    status = await handle.stat();
    if (!status.isFile()) return refuse(403, 'not a file');
    if (request.method === 'GET') bytes = await handle.readFile();
  } finally {
    await handle.close();
  }
  response.writeHead(200, {
    'Content-Type': types[path.extname(file)] || 'application/octet-stream',
    'Content-Length': bytes ? bytes.length : status.size,
    'Cache-Control': 'no-cache',
  });
  response.end(bytes);
}

// Serves root on 127.0.0.1 at port (0: a free one); resolves to the server once it listens.
// A request that cannot be answered is answered with an error, and the server goes on.
export function serve(root, port = 0) {
  const base = fs.realpathSync(path.resolve(root));
  const server = http.createServer((request, response) => {
    answer(base, request, response).catch(() => {
      if (!response.headersSent) {
        response.writeHead(500, { 'Content-Type': 'text/plain' }).end('cannot read the file\n');
      } else {
        response.destroy();
      }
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
