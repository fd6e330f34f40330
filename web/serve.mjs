// Serves the built web game on this machine only (127.0.0.1):
//   node web/serve.mjs FOLDER [PORT]      (port 0 or none: a free one)
// Only regular files inside the served folder are given out: a path that climbs out of it, a link
// whose target lies outside it, and any name starting with a dot (.env, .git/...) get 404. A browser
// that accepts brotli or gzip gets the build's FILE.br or FILE.gz copy, marked with its encoding.
// Every answer carries an ETag (a browser that asks again with it gets a bodiless 304), nosniff and
// a Content-Security-Policy the game's page keeps to. Files are streamed, never read whole, so many
// downloads at once cost little memory. A Range request gets the part of the file itself it names
// (206), never of a compressed copy, whose offsets would mean something else. The browser tests use
// startServer, which also counts the bytes sent.
import fsp from 'node:fs/promises';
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

// The page runs its own scripts only (no inline code), compiles its WebAssembly, and reaches
// nothing but this server.
export const CONTENT_SECURITY_POLICY = [
  "default-src 'self'",
  "script-src 'self' 'wasm-unsafe-eval'",
  "style-src 'self' 'unsafe-inline'",
  "img-src 'self' data: blob:",
  "connect-src 'self'",
  "worker-src 'self'",
  "manifest-src 'self'",
  "object-src 'none'",
  "base-uri 'none'",
  "form-action 'none'",
  "frame-ancestors 'none'",
].join('; ');

const COMMON_HEADERS = {
  'X-Content-Type-Options': 'nosniff',
  'Content-Security-Policy': CONTENT_SECURITY_POLICY,
  'Referrer-Policy': 'no-referrer',
  'Cross-Origin-Opener-Policy': 'same-origin',
};

// Each download reads its file in pieces this large, into a buffer of its own.
const READ_CHUNK = 16 * 1024;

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

// The byte range a "Range: bytes=..." header asks of a file of `size` bytes: { start, end }
// (inclusive), null for a header this server does not take (several ranges, another unit: the
// whole file is sent), or 'unsatisfiable'.
export function parseRange(header, size) {
  const m = /^bytes=(\d*)-(\d*)$/.exec((header ?? '').trim());
  if (!m || (m[1] === '' && m[2] === '')) return null;
  let start, end;
  if (m[1] === '') {
    const suffix = Number(m[2]);
    if (suffix === 0) return 'unsatisfiable';
    start = Math.max(0, size - suffix);
    end = size - 1;
  } else {
    start = Number(m[1]);
    end = m[2] === '' ? size - 1 : Math.min(Number(m[2]), size - 1);
    if (m[2] !== '' && Number(m[2]) < start) return null;
  }
  if (start >= size || end < start) return 'unsatisfiable';
  return { start, end };
}

// Bytes start..end (inclusive) of `file` to `res`, through one buffer per download that is read
// into again once the socket has taken its last piece: the memory a download holds stays the
// buffer's, however many run at once and however fast they go.
async function sendPart(file, start, end, res) {
  let handle;
  let gone = false;
  res.once('close', () => { gone = true; });
  try {
    handle = await fsp.open(file, 'r');
    const buffer = Buffer.allocUnsafe(Math.min(READ_CHUNK, end - start + 1));
    for (let at = start; at <= end && !gone;) {
      const { bytesRead } = await handle.read(buffer, 0, Math.min(buffer.length, end - at + 1), at);
      if (bytesRead === 0) break; // the file got shorter while it was sent
      at += bytesRead;
      await new Promise((resolve, reject) => res.write(buffer.subarray(0, bytesRead), (e) => (e ? reject(e) : resolve())));
    }
    res.end();
  } catch {
    res.destroy(); // a file that went away halfway, or a client that did: the answer is cut short
  } finally {
    await handle?.close();
  }
}

// The file at `relative` (already decoded, '/'-separated) inside the real folder `realRoot`, with
// its stat, when it is a regular file reached without leaving the folder; else null.
async function resolveInside(realRoot, relative) {
  const parts = relative.split('/').filter((part) => part !== '');
  if (parts.some((part) => part.startsWith('.') || part.includes('\\') || part.includes('\0'))) return null;
  const file = path.join(realRoot, ...parts);
  try {
    // Links are followed to where they lead, which must still be inside the folder.
    const real = await fsp.realpath(file);
    if (real !== realRoot && !real.startsWith(realRoot + path.sep)) return null;
    const stat = await fsp.stat(real);
    return stat.isFile() ? { file: real, stat } : null;
  } catch {
    return null;
  }
}

export async function startServer(folder, port = 0) {
  const realRoot = await fsp.realpath(path.resolve(folder));
  const server = http.createServer(async (req, res) => {
    for (const [name, value] of Object.entries(COMMON_HEADERS)) res.setHeader(name, value);
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    let relative;
    try {
      relative = decodeURIComponent(new URL(req.url, 'http://host').pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (relative.endsWith('/')) relative += 'index.html';
    const plain = await resolveInside(realRoot, relative);
    if (!plain) {
      res.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' }).end('Not found\n');
      return;
    }
    const range = req.headers.range ? parseRange(req.headers.range, plain.stat.size) : null;
    const accepted = acceptedEncodings(req.headers['accept-encoding']);
    let sent = { file: plain.file, stat: plain.stat, encoding: null };
    for (const { name, suffix } of range ? [] : ENCODINGS) {
      if (!accepted.has(name)) continue;
      const copy = await resolveInside(realRoot, relative + suffix);
      // A copy older than its file is left over from another build (the tools keep the file's time
      // to the second).
      if (copy && Math.floor(copy.stat.mtimeMs / 1000) >= Math.floor(plain.stat.mtimeMs / 1000)) {
        sent = { ...copy, encoding: name };
        break;
      }
    }
    const tag = (stat, encoding) =>
      `"${stat.size.toString(36)}-${Math.floor(stat.mtimeMs).toString(36)}${encoding ? '-' + encoding : ''}"`;
    const etag = tag(sent.stat, sent.encoding);
    const headers = {
      'Content-Type': TYPES[path.extname(plain.file)] ?? 'application/octet-stream',
      // Asked again each time (the names stay the same from build to build); the ETag makes that cheap.
      'Cache-Control': 'no-cache',
      ETag: etag,
      Vary: 'Accept-Encoding',
      'Accept-Ranges': 'bytes',
      'Last-Modified': plain.stat.mtime.toUTCString(),
    };
    const ifNoneMatch = req.headers['if-none-match'];
    if (ifNoneMatch && ifNoneMatch.split(',').some((t) => t.trim() === etag || t.trim() === '*')) {
      res.writeHead(304, headers).end();
      return;
    }
    let start = 0, end = sent.stat.size - 1, status = 200;
    // If-Range with another version's tag: the whole file, as it now is.
    const ifRange = req.headers['if-range'];
    if (range && (!ifRange || ifRange === tag(plain.stat, null))) {
      if (range === 'unsatisfiable') {
        res.writeHead(416, { ...headers, 'Content-Range': `bytes */${plain.stat.size}` }).end();
        return;
      }
      ({ start, end } = range);
      status = 206;
      headers['Content-Range'] = `bytes ${start}-${end}/${plain.stat.size}`;
    }
    if (sent.encoding) headers['Content-Encoding'] = sent.encoding;
    headers['Content-Length'] = Math.max(0, end - start + 1);
    if (req.method === 'HEAD' || sent.stat.size === 0) {
      res.writeHead(status, headers).end();
      return;
    }
    res.writeHead(status, headers);
    sendPart(sent.file, start, end, res);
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
