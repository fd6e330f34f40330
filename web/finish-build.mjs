// The last step of the web build, on the folder it fills:
//   node web/finish-build.mjs FOLDER
// draws the icons, writes the service worker with this build's name and the digest of every file
// it keeps, and writes a gzip copy (FILE.gz) and, where Debian's brotli tool is installed, a
// brotli copy (FILE.br) beside each file a browser downloads, for servers that send those to
// browsers that accept them (web/serve.mjs, docs/web.md).
import { execFileSync } from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { ICON_SIZES, writeIcons } from './icon.mjs';

const SOURCE = path.dirname(new URL(import.meta.url).pathname);

// What the service worker keeps: everything the page needs to start and to be installed.
export const OFFLINE_FILES = ['index.html', 'switchback.js', 'switchback.wasm', 'switchback.data',
  'manifest.webmanifest', ...ICON_SIZES.map((size) => `icon-${size}.png`)];
// What is sent compressed (the icons are compressed already).
const COMPRESSED = ['index.html', 'switchback.js', 'switchback.wasm', 'switchback.data',
  'manifest.webmanifest', 'sw.js'];

function hasTool(name) {
  try {
    execFileSync(name, ['--version'], { stdio: 'ignore' });
    return true;
  } catch {
    return false;
  }
}

function sha256(file) {
  return crypto.createHash('sha256').update(fs.readFileSync(file)).digest('hex');
}

export function finishBuild(folder) {
  writeIcons(folder);
  fs.copyFileSync(path.join(SOURCE, 'manifest.webmanifest'), path.join(folder, 'manifest.webmanifest'));
  const files = Object.fromEntries(OFFLINE_FILES.map((name) => [name, sha256(path.join(folder, name))]));
  const version = crypto.createHash('sha256').update(JSON.stringify(files)).digest('hex').slice(0, 16);
  const worker = fs.readFileSync(path.join(SOURCE, 'sw.js'), 'utf8');
  const stamped = worker.replace(/^const BUILD = .*$/m,
    `const BUILD = ${JSON.stringify({ version, files })};`);
  if (stamped === worker) throw new Error('web/sw.js has no "const BUILD = ..." line to fill in');
  fs.writeFileSync(path.join(folder, 'sw.js'), stamped);

  const brotli = hasTool('brotli');
  for (const name of COMPRESSED) {
    const file = path.join(folder, name);
    execFileSync('gzip', ['-9', '-n', '-k', '-f', file]);
    if (brotli) execFileSync('brotli', ['-q', '11', '-k', '-f', file]);
    else fs.rmSync(file + '.br', { force: true });
  }
  return { version, brotli };
}

if (process.argv[1] && path.resolve(process.argv[1]) === path.resolve(new URL(import.meta.url).pathname)) {
  if (!process.argv[2]) {
    console.error('usage: node web/finish-build.mjs FOLDER');
    process.exit(2);
  }
  const { version, brotli } = finishBuild(process.argv[2]);
  console.log(`web build ${version}: service worker written, gzip${brotli ? ' and brotli' : ''} copies beside the files`);
  if (!brotli) console.log('(no brotli tool: install Debian\'s brotli package for the smaller copies)');
}
