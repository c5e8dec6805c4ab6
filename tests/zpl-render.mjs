// Renders a ZPL file with zpl-renderer-js (an independent ZPL renderer), one
// PNG per label: OUT-1.png, OUT-2.png, ... Prints the number of labels.
//   node zpl-render.mjs RENDERER_DIR FILE.zpl WIDTH_MM HEIGHT_MM DOTS_PER_MM OUT
import { webcrypto } from 'node:crypto';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';

// Node 18 (Debian 12's) has Web Crypto only as a module, not as a global; the
// renderer's WebAssembly runtime looks for the global.
if (!globalThis.crypto) globalThis.crypto = webcrypto;

const [dir, file, widthMm, heightMm, dpmm, out] = process.argv.slice(2);
if (!out) {
  console.error('usage: zpl-render.mjs RENDERER_DIR FILE.zpl WIDTH_MM HEIGHT_MM DOTS_PER_MM OUT');
  process.exit(2);
}
const require = createRequire(path.join(path.resolve(dir), 'package.json'));
const { ready } = require('zpl-renderer-js');
const { api } = await ready;
const zpl = fs.readFileSync(file, 'latin1');
const labels = await api.zplToBase64MultipleAsync(zpl, Number(widthMm), Number(heightMm), Number(dpmm));
labels.forEach((b64, i) => fs.writeFileSync(`${out}-${i + 1}.png`, Buffer.from(b64, 'base64')));
console.log(labels.length);
process.exit(0);
