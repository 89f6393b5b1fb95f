'use strict';
// Draws the home-screen icons: a fox's head, orange with a white muzzle and sly eyes, on the
// game's night blue. Written as PNG files into a folder:
//   icon-192.png, icon-512.png     a rounded square, transparent corners
//   icon-maskable-512.png          full bleed; the head inside the middle 60 % (the part every
//                                  launcher's mask keeps)
//   node web/make_icons.js FOLDER

const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const night = [16, 20, 24, 255];
const tile = [27, 42, 56, 255];
const orange = [232, 119, 46, 255];
const innerEar = [120, 52, 28, 255];
const white = [244, 238, 228, 255];
const dark = [20, 16, 14, 255];

// Shapes on a unit square (y down), painted in order.
const leftEar = [[0.16, 0.37], [0.22, 0.1], [0.44, 0.33]];
const leftInnerEar = [[0.21, 0.36], [0.245, 0.19], [0.36, 0.32]];
const head = [[0.14, 0.36], [0.86, 0.36], [0.76, 0.58], [0.5, 0.84], [0.24, 0.58]];
const muzzle = [[0.27, 0.57], [0.5, 0.63], [0.73, 0.57], [0.5, 0.84]];
const leftEye = [[0.3, 0.46], [0.43, 0.5], [0.42, 0.525], [0.31, 0.49]];
const mirror = (poly) => poly.map(([x, y]) => [1 - x, y]).reverse();
const shapes = [
  { poly: leftEar, colour: orange }, { poly: mirror(leftEar), colour: orange },
  { poly: leftInnerEar, colour: innerEar }, { poly: mirror(leftInnerEar), colour: innerEar },
  { poly: head, colour: orange }, { poly: muzzle, colour: white },
  { poly: leftEye, colour: dark }, { poly: mirror(leftEye), colour: dark },
  { circle: [0.5, 0.8, 0.035], colour: dark },
];

function inside(poly, x, y) {
  let odd = false;
  for (let i = 0, j = poly.length - 1; i < poly.length; j = i++) {
    const [xi, yi] = poly[i], [xj, yj] = poly[j];
    if ((yi > y) !== (yj > y) && x < ((xj - xi) * (y - yi)) / (yj - yi) + xi)
      odd = !odd;
  }
  return odd;
}

function inRoundedSquare(x, y, radius) {
  const dx = Math.max(radius - x, x - (1 - radius), 0), dy = Math.max(radius - y, y - (1 - radius), 0);
  return dx * dx + dy * dy <= radius * radius;
}

// The colour at (x, y): the background, then the fox scaled by `scale` about the middle.
function colourAt(x, y, maskable, scale) {
  let colour = maskable ? night : inRoundedSquare(x, y, 0.2) ? tile : [0, 0, 0, 0];
  if (colour[3] === 0)
    return colour;
  const fx = 0.5 + (x - 0.5) / scale, fy = 0.5 + (y - 0.5) / scale + 0.03;
  for (const s of shapes) {
    const hit = s.poly ? inside(s.poly, fx, fy) : (fx - s.circle[0]) ** 2 + (fy - s.circle[1]) ** 2 <= s.circle[2] ** 2;
    if (hit)
      colour = s.colour;
  }
  return colour;
}

// RGBA pixels, each the mean of 3 x 3 samples (smooth edges).
function draw(size, maskable) {
  const scale = maskable ? 0.62 : 0.9;
  const pixels = Buffer.alloc(size * size * 4);
  const n = 3;
  for (let py = 0; py < size; ++py) {
    for (let px = 0; px < size; ++px) {
      const sum = [0, 0, 0, 0];
      for (let sy = 0; sy < n; ++sy) {
        for (let sx = 0; sx < n; ++sx) {
          const c = colourAt((px + (sx + 0.5) / n) / size, (py + (sy + 0.5) / n) / size, maskable, scale);
          for (let k = 0; k < 3; ++k)
            sum[k] += c[k] * c[3];  // premultiplied, so transparent samples add no colour
          sum[3] += c[3];
        }
      }
      const at = (py * size + px) * 4;
      for (let k = 0; k < 3; ++k)
        pixels[at + k] = sum[3] ? Math.round(sum[k] / sum[3]) : 0;
      pixels[at + 3] = Math.round(sum[3] / (n * n));
    }
  }
  return pixels;
}

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k)
    c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});

function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes)
    c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
  const length = Buffer.alloc(4);
  length.writeUInt32BE(data.length);
  const body = Buffer.concat([Buffer.from(type, 'ascii'), data]);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(body));
  return Buffer.concat([length, body, crc]);
}

function png(size, pixels) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header[8] = 8;  // bits per channel
  header[9] = 6;  // RGBA
  const rows = Buffer.alloc(size * (size * 4 + 1));
  for (let y = 0; y < size; ++y)
    pixels.copy(rows, y * (size * 4 + 1) + 1, y * size * 4, (y + 1) * size * 4);  // filter 0 per row
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk('IHDR', header),
                        chunk('IDAT', zlib.deflateSync(rows, { level: 9 })), chunk('IEND', Buffer.alloc(0))]);
}

const icons = [
  { file: 'icon-192.png', size: 192, maskable: false },
  { file: 'icon-512.png', size: 512, maskable: false },
  { file: 'icon-maskable-512.png', size: 512, maskable: true },
];

function makeIcons(folder) {
  fs.mkdirSync(folder, { recursive: true });
  for (const icon of icons)
    fs.writeFileSync(path.join(folder, icon.file), png(icon.size, draw(icon.size, icon.maskable)));
}

module.exports = { icons, makeIcons };

if (require.main === module) {
  if (process.argv.length !== 3) {
    console.error('usage: node web/make_icons.js FOLDER');
    process.exit(1);
  }
  makeIcons(process.argv[2]);
}
