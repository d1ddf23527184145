// Writes a Brotli (.br) and a gzip (.gz) copy beside each of the site's files that compress (the
// page, the script, the wasm, the level pack, the meanings, the manifest), at the strongest settings,
// so the site's server sends them without compressing anything itself (tools/serve-site.mjs).
// Files already compressed (PNG, WOFF2) are left as they are. A copy that saves less than a tenth is
// removed again: the server then sends the file itself.
// Run: node Precompress.mjs SITE STAMP
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';
import { readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

const [site, stamp] = process.argv.slice(2);
if (!site || !stamp) {
  console.error('usage: node Precompress.mjs SITE STAMP');
  process.exit(2);
}
const COMPRESSIBLE = /\.(html|js|mjs|wasm|txt|webmanifest|json|svg|css)$/;

function* files(dir) {
  for (const name of readdirSync(dir)) {
    const path = join(dir, name);
    if (statSync(path).isDirectory()) yield* files(path);
    else if (COMPRESSIBLE.test(name)) yield path;
  }
}

const lines = [];
for (const path of files(site)) {
  const bytes = readFileSync(path);
  const copies = {
    br: brotliCompressSync(bytes, {
      params: {
        [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY,
        [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
        [constants.BROTLI_PARAM_MODE]: /\.(wasm)$/.test(path) ? constants.BROTLI_MODE_GENERIC : constants.BROTLI_MODE_TEXT,
      },
    }),
    gz: gzipSync(bytes, { level: 9 }),
  };
  for (const [ext, packed] of Object.entries(copies)) {
    if (packed.length < bytes.length * 0.9) writeFileSync(`${path}.${ext}`, packed);
    else rmSync(`${path}.${ext}`, { force: true });
  }
  lines.push(`${path.slice(site.length + 1)} ${bytes.length} ${copies.br.length} ${copies.gz.length}`);
}
writeFileSync(stamp, lines.sort().join('\n') + '\n');
