// Serves the built web game on this machine only (127.0.0.1):
//   node web/serve.mjs FOLDER [PORT]      (port 0 or none: a free one)
// Only files inside the served folder are given out. A browser that accepts brotli or gzip gets
// the build's FILE.br or FILE.gz copy, marked with its encoding. Every answer carries an ETag, so
// a browser that asks again with it gets a bodiless 304 when the file is unchanged. The browser
// tests use startServer, which also counts the bytes sent.
import fs from 'node:fs/promises';
import http from 'node:http';
import path from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

// The encodings of a copy beside the file, most wanted first.
const ENCODINGS = [
  { name: 'br', suffix: '.br' },
  { name: 'gzip', suffix: '.gz' },
];

// The encodings an Accept-Encoding header accepts ("gzip, br;q=0" accepts gzip only).
export function acceptedEncodings(header) {
  const accepted = new Set();
  for (const part of (header ?? '').split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    if (name && !(q && Number(q.slice(2)) === 0)) accepted.add(name);
  }
  return accepted;
}

async function statFile(file) {
  try {
    const stat = await fs.stat(file);
    return stat.isFile() ? stat : null;
  } catch {
    return null;
  }
}

export async function startServer(folder, port = 0) {
  const root = path.resolve(folder);
  const server = http.createServer(async (req, res) => {
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    let file;
    try {
      file = path.resolve(root, '.' + decodeURIComponent(new URL(req.url, 'http://host').pathname));
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (file !== root && !file.startsWith(root + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    if (file === root) file = path.join(root, 'index.html');
    const plain = await statFile(file);
    if (!plain) {
      res.writeHead(404).end();
      return;
    }
    const accepted = acceptedEncodings(req.headers['accept-encoding']);
    let sent = { file, stat: plain, encoding: null };
    for (const { name, suffix } of ENCODINGS) {
      if (!accepted.has(name)) continue;
      const stat = await statFile(file + suffix);
      // A copy older than its file is left over from another build (the tools keep the file's time
      // to the second).
      if (stat && Math.floor(stat.mtimeMs / 1000) >= Math.floor(plain.mtimeMs / 1000)) {
        sent = { file: file + suffix, stat, encoding: name };
        break;
      }
    }
    const etag = `"${sent.stat.size.toString(36)}-${Math.floor(sent.stat.mtimeMs).toString(36)}${sent.encoding ? '-' + sent.encoding : ''}"`;
    const headers = {
      'Content-Type': TYPES[path.extname(file)] ?? 'application/octet-stream',
      // Asked again each time (the names stay the same from build to build); the ETag makes that cheap.
      'Cache-Control': 'no-cache',
      ETag: etag,
      Vary: 'Accept-Encoding',
    };
    if (req.headers['if-none-match'] === etag) {
      res.writeHead(304, headers).end();
      return;
    }
    if (sent.encoding) headers['Content-Encoding'] = sent.encoding;
    headers['Content-Length'] = sent.stat.size;
    try {
      const body = req.method === 'HEAD' ? null : await fs.readFile(sent.file);
      res.writeHead(200, headers).end(body);
    } catch {
      res.writeHead(404).end();
    }
  });
  const sockets = new Set();
  let closedBytes = 0;
  server.on('connection', (socket) => {
    sockets.add(socket);
    socket.on('close', () => {
      sockets.delete(socket);
      closedBytes += socket.bytesWritten;
    });
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', resolve);
  });
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    // Bytes sent so far, headers included: what the browsers downloaded.
    bytesSent: () => closedBytes + [...sockets].reduce((sum, socket) => sum + socket.bytesWritten, 0),
    close: () => new Promise((resolve) => {
      server.close(resolve);
      server.closeAllConnections(); // a browser's idle keep-alive connections would hold it open
    }),
  };
}

if (process.argv[1] && path.resolve(process.argv[1]) === path.resolve(new URL(import.meta.url).pathname)) {
  const [folder, port] = process.argv.slice(2);
  if (!folder) {
    console.error('usage: node web/serve.mjs FOLDER [PORT]');
    process.exit(2);
  }
  const served = await startServer(folder, Number(port ?? 0));
  console.log(`Switchback is served at ${served.url} (Ctrl-C stops)`);
}
