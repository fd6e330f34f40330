// Draws the app icon offscreen and writes it as PNG files, so the installed game's icon comes from
// code, at every size, with nothing drawn by hand:
//   node web/icon.mjs FOLDER     (writes icon-192.png and icon-512.png)
// The picture is the game's: a sky, a green track climbing in switchbacks with white kerbs, and
// the player's yellow racer on it. It fills the whole square, with the track inside the middle
// 80 % circle, so a launcher that cuts the icon to its own shape ("maskable") keeps all of it.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

// 180: the home-screen icon phones without manifest support take (apple-touch-icon).
export const ICON_SIZES = [180, 192, 512];

const SKY_TOP = [0x5f, 0xb8, 0xf0];
const SKY_LOW = [0xa9, 0xdc, 0xf7];
const GRASS = [0x5c, 0xb8, 0x4a];
const KERB = [0xff, 0xff, 0xff];
const RACER = [0xff, 0xd4, 0x3b];
const RACER_EDGE = [0x2a, 0x2a, 0x2a];

// The track's middle line, in units of the icon's side (0..1, y down): three legs up the hill.
const TRACK = [[0.32, 0.75], [0.7, 0.62], [0.3, 0.48], [0.7, 0.34], [0.5, 0.24]];
const TRACK_HALF_WIDTH = 0.06;
const KERB_WIDTH = 0.018;
const RACER_AT = [0.52, 0.684];
const RACER_RADIUS = 0.048;

function distanceToSegment(px, py, [ax, ay], [bx, by]) {
  const dx = bx - ax, dy = by - ay;
  const t = Math.max(0, Math.min(1, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)));
  return Math.hypot(px - ax - t * dx, py - ay - t * dy);
}

function distanceToTrack(x, y) {
  let best = Infinity;
  for (let i = 1; i < TRACK.length; ++i) best = Math.min(best, distanceToSegment(x, y, TRACK[i - 1], TRACK[i]));
  return best;
}

// The colour at a point of the unit square.
function shade(x, y) {
  const track = distanceToTrack(x, y);
  const racer = Math.hypot(x - RACER_AT[0], y - RACER_AT[1]);
  if (racer < RACER_RADIUS) return racer > RACER_RADIUS * 0.8 ? RACER_EDGE : RACER;
  if (track < TRACK_HALF_WIDTH) return GRASS;
  if (track < TRACK_HALF_WIDTH + KERB_WIDTH) return KERB;
  return SKY_TOP.map((top, i) => Math.round(top + (SKY_LOW[i] - top) * y));
}

// RGB pixels of a size x size icon, each the mean of 4 x 4 samples so the edges are smooth.
export function drawIcon(size) {
  const pixels = Buffer.alloc(size * size * 3);
  const samples = 4;
  for (let py = 0; py < size; ++py) {
    for (let px = 0; px < size; ++px) {
      const sum = [0, 0, 0];
      for (let sy = 0; sy < samples; ++sy) {
        for (let sx = 0; sx < samples; ++sx) {
          const colour = shade((px + (sx + 0.5) / samples) / size, (py + (sy + 0.5) / samples) / size);
          for (let i = 0; i < 3; ++i) sum[i] += colour[i];
        }
      }
      for (let i = 0; i < 3; ++i) pixels[(py * size + px) * 3 + i] = Math.round(sum[i] / (samples * samples));
    }
  }
  return pixels;
}

const CRC_TABLE = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});

function crc32(bytes) {
  let c = 0xffffffff;
  for (const byte of bytes) c = CRC_TABLE[(c ^ byte) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, body) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(body.length, 0);
  head.write(type, 4, 'latin1');
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), body])), 0);
  return Buffer.concat([head, body, crc]);
}

// An 8-bit RGB PNG file of the pixels.
export function encodePng(width, height, rgb) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = 8; // bits per channel
  header[9] = 2; // RGB
  const rows = Buffer.alloc((width * 3 + 1) * height);
  for (let y = 0; y < height; ++y) rgb.copy(rows, y * (width * 3 + 1) + 1, y * width * 3, (y + 1) * width * 3);
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header),
    chunk('IDAT', zlib.deflateSync(rows, { level: 9 })),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}

export function writeIcons(folder) {
  fs.mkdirSync(folder, { recursive: true });
  for (const size of ICON_SIZES)
    fs.writeFileSync(path.join(folder, `icon-${size}.png`), encodePng(size, size, drawIcon(size)));
}

if (process.argv[1] && path.resolve(process.argv[1]) === path.resolve(new URL(import.meta.url).pathname)) {
  if (!process.argv[2]) {
    console.error('usage: node web/icon.mjs FOLDER');
    process.exit(2);
  }
  writeIcons(process.argv[2]);
}
