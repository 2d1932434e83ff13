// Serves the page's folder on the loopback address only.
//   node web/serve.mjs FOLDER [PORT]     (PORT 0 takes any free one)
// The tests serve a second folder after the first, for the input scripts
// they write (serve([site, scripts])).
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.json': 'application/json',
  '.png': 'image/png',
  '.txt': 'text/plain; charset=utf-8',
};

// The file a request names inside one of the folders, or null. Only what lies
// inside a folder is served: ".." and links out of it are not followed.
function locate(roots, urlPath) {
  let relative;
  try {
    relative = decodeURIComponent(urlPath);
  } catch {
    return null;
  }
  if (relative.includes('\0')) return null;
  if (relative.endsWith('/')) relative += 'index.html';
  for (const root of roots) {
    const file = path.resolve(root, '.' + path.posix.normalize('/' + relative));
    try {
      const real = fs.realpathSync(file);
      if (!real.startsWith(fs.realpathSync(root) + path.sep)) continue;
      if (fs.statSync(real).isFile()) return real;
    } catch {
      // not in this folder
    }
  }
  return null;
}

export function serve(roots, port = 0, host = '127.0.0.1') {
  const server = http.createServer((request, response) => {
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(405, {Allow: 'GET, HEAD'}).end();
      return;
    }
    const file = locate(roots, new URL(request.url, 'http://localhost').pathname);
    if (!file) {
      response.writeHead(404, {'Content-Type': 'text/plain'}).end('not found\n');
      return;
    }
    response.writeHead(200, {
      'Content-Type': types[path.extname(file)] || 'application/octet-stream',
      'Content-Length': fs.statSync(file).size,
      'Cache-Control': 'no-cache',
    });
    if (request.method === 'HEAD') response.end();
    else fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolve(server));
  });
}

export function addressOf(server) {
  const {address, port} = server.address();
  return `http://${address}:${port}/`;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [folder, port = '8000'] = process.argv.slice(2);
  if (!folder) {
    console.error('usage: node serve.mjs FOLDER [PORT]');
    process.exit(2);
  }
  const server = await serve([path.resolve(folder)], Number(port));
  console.log(`Zot 2 is served on ${addressOf(server)} (Ctrl+C ends)`);
}
