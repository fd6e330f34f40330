// Many browsers downloading the game at once from web/serve.mjs, on this machine (127.0.0.1 only):
//   node bench/serve_load.mjs WEB_FOLDER [CONNECTIONS=500] [SECONDS=20] [FILE=switchback.wasm] [ENCODING=identity]
// Starts the server as a process of its own, keeps CONNECTIONS connections asking for FILE one
// after another for SECONDS, and prints the answers, the errors, the bytes and the server's
// largest resident memory (VmHWM, Linux). Exits 1 when any request failed.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

const [folder, connections = '500', seconds = '20', file = 'switchback.wasm', encoding = 'identity'] =
  process.argv.slice(2);
if (!folder) {
  console.error('usage: node bench/serve_load.mjs WEB_FOLDER [CONNECTIONS] [SECONDS] [FILE] [ENCODING]');
  process.exit(2);
}
const serve = path.join(path.dirname(new URL(import.meta.url).pathname), '..', 'web', 'serve.mjs');
const server = spawn(process.execPath, [serve, folder, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
const url = await new Promise((resolve, reject) => {
  server.stdout.on('data', (chunk) => {
    const m = /(http:\/\/127\.0\.0\.1:\d+\/)/.exec(String(chunk));
    if (m) resolve(m[1]);
  });
  server.once('exit', (code) => reject(new Error(`the server ended (${code})`)));
});

function memoryKb(key) {
  const status = fs.readFileSync(`/proc/${server.pid}/status`, 'utf8');
  return Number(new RegExp(`${key}:\\s+(\\d+)`).exec(status)?.[1] ?? 0);
}

const agent = new http.Agent({ keepAlive: true, maxSockets: Number(connections) });
const end = Date.now() + Number(seconds) * 1000;
const counts = { ok: 0, errors: 0, statuses: {}, bytes: 0 };
let peakRss = 0;
const sampler = setInterval(() => { peakRss = Math.max(peakRss, memoryKb('VmRSS')); }, 100);

function one() {
  return new Promise((resolve) => {
    const req = http.get(url + file, { agent, headers: { 'Accept-Encoding': encoding }, timeout: 30_000 }, (res) => {
      counts.statuses[res.statusCode] = (counts.statuses[res.statusCode] ?? 0) + 1;
      res.on('data', (chunk) => { counts.bytes += chunk.length; });
      res.on('end', () => {
        if (res.statusCode === 200) ++counts.ok;
        else ++counts.errors;
        resolve();
      });
      res.on('error', () => { ++counts.errors; resolve(); });
    });
    req.on('timeout', () => req.destroy(new Error('timeout')));
    req.on('error', () => { ++counts.errors; resolve(); });
  });
}

async function client() {
  while (Date.now() < end) await one();
}

const started = Date.now();
await Promise.all(Array.from({ length: Number(connections) }, client));
const took = (Date.now() - started) / 1000;
clearInterval(sampler);
const hwm = memoryKb('VmHWM');
server.kill();
agent.destroy();
console.log(JSON.stringify({
  file, encoding, connections: Number(connections), seconds: took,
  requests: counts.ok + counts.errors, ok: counts.ok, errors: counts.errors, statuses: counts.statuses,
  megabytesPerSecond: Math.round(counts.bytes / took / 1e6),
  serverPeakRssMB: Math.round(Math.max(peakRss, hwm) / 1024),
}));
process.exit(counts.errors ? 1 : 0);
