// The last step of the web build, on the folder it fills:
//   node web/finish-build.mjs FOLDER
// draws the icons, copies the page's script, the manifest and its screenshots, writes into the page
// the sizes of the files its loading bar counts, writes the service worker with this build's name and the digest of every file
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
export const OFFLINE_FILES = ['index.html', 'page.js', 'switchback.js', 'switchback.wasm', 'switchback.data',
  'manifest.webmanifest', ...ICON_SIZES.map((size) => `icon-${size}.png`)];
// What is sent compressed (the icons are compressed already).
const COMPRESSED = ['index.html', 'page.js', 'switchback.js', 'switchback.wasm', 'switchback.data',
  'manifest.webmanifest', 'sw.js'];

function hasTool(name) {
  try {
    execFileSync(name, ['--version'], { stdio: 'ignore' });
    return true;
  } catch {
    return false;
  }
}

// The manifest's screenshots, taken from the pictures the documentation shows.
const SCREENSHOTS = { 'screenshot-race.png': 'race_meadow.png', 'screenshot-result.png': 'result.png' };
// The files the loading bar counts.
const COUNTED = ['switchback.wasm', 'switchback.data'];

function sha256(file) {
  return crypto.createHash('sha256').update(fs.readFileSync(file)).digest('hex');
}

export function finishBuild(folder) {
  writeIcons(folder);
  fs.copyFileSync(path.join(SOURCE, 'manifest.webmanifest'), path.join(folder, 'manifest.webmanifest'));
  fs.copyFileSync(path.join(SOURCE, 'page.js'), path.join(folder, 'page.js'));
  for (const [name, picture] of Object.entries(SCREENSHOTS))
    fs.copyFileSync(path.join(SOURCE, '..', 'docs', 'images', picture), path.join(folder, name));
  const brotli = hasTool('brotli');
  // The sizes first, so the page's digest is that of the page as served. `bytes`: the file as the
  // browser reads it; `sent`: its brotli (or gzip) copy, what crosses the network.
  const sizes = {};
  for (const name of COUNTED) {
    const file = path.join(folder, name);
    const packed = execFileSync(brotli ? 'brotli' : 'gzip', brotli ? ['-q', '11', '-c', file] : ['-9', '-n', '-c', file],
      { maxBuffer: 1 << 30 });
    sizes[name] = { bytes: fs.statSync(file).size, sent: packed.length };
  }
  const pageFile = path.join(folder, 'index.html');
  const page = fs.readFileSync(pageFile, 'utf8');
  const sized = page.replace(/<meta name="switchback-sizes" content="[^"]*">/,
    `<meta name="switchback-sizes" content="${JSON.stringify(sizes).replaceAll('"', '&quot;')}">`);
  if (sized === page && !page.includes('name="switchback-sizes"'))
    throw new Error('index.html has no <meta name="switchback-sizes"> to fill in');
  fs.writeFileSync(pageFile, sized);
  const files = Object.fromEntries(OFFLINE_FILES.map((name) => [name, sha256(path.join(folder, name))]));
  const version = crypto.createHash('sha256').update(JSON.stringify(files)).digest('hex').slice(0, 16);
  const worker = fs.readFileSync(path.join(SOURCE, 'sw.js'), 'utf8');
  const stamped = worker.replace(/^const BUILD = .*$/m,
    `const BUILD = ${JSON.stringify({ version, files })};`);
  if (stamped === worker) throw new Error('web/sw.js has no "const BUILD = ..." line to fill in');
  fs.writeFileSync(path.join(folder, 'sw.js'), stamped);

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
