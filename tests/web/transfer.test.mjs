// What the game's own server sends: the build's Brotli or gzip copy of each file that compresses, as
// the browser asks, the same bytes once decoded, and nothing outside the site.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { request } from 'node:http';
import { join } from 'node:path';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';
import { openGame, serve, session, sitePath } from './support.mjs';

const site = sitePath();

// One GET with the given Accept-Encoding; resolves to { status, headers, body } as sent.
function get(url, path, encoding) {
  return new Promise((resolve, reject) => {
    const headers = encoding === undefined ? {} : { 'Accept-Encoding': encoding };
    const req = request(new URL(path, url), { headers }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    });
    req.on('error', reject);
    req.end();
  });
}

const decode = { br: brotliDecompressSync, gzip: gunzipSync, none: (b) => b };

test('the server sends the compressed copy the request accepts, and the same bytes decoded', async (t) => {
  const server = await serve(site);
  t.after(() => server.stop());
  const cases = [
    { path: '/quillorn.wasm', file: 'quillorn.wasm', accept: 'gzip, deflate, br', coding: 'br' },
    { path: '/quillorn.js', file: 'quillorn.js', accept: 'gzip, deflate', coding: 'gzip' },
    { path: '/levels.txt', file: 'levels.txt', accept: 'br;q=0, gzip;q=0.5', coding: 'gzip' },
    { path: '/', file: 'index.html', accept: undefined, coding: 'none' },
    { path: '/fonts/OpenSans-Bold.woff2', file: 'fonts/OpenSans-Bold.woff2', accept: 'br', coding: 'none' },
  ];
  for (const c of cases) {
    const got = await get(server.url, c.path, c.accept);
    assert.equal(got.status, 200, c.path);
    assert.equal(got.headers['content-encoding'] ?? 'none', c.coding, `${c.path} with "${c.accept}"`);
    assert.equal(got.headers.vary, 'Accept-Encoding');
    const original = readFileSync(join(site, c.file));
    assert.ok(decode[c.coding](got.body).equals(original), `${c.path} decodes to the file`);
    if (c.coding !== 'none') assert.ok(got.body.length < original.length * 0.6, `${c.path} is much smaller on the wire`);
  }
  assert.equal((await get(server.url, '/quillorn.wasm')).headers['content-type'], 'application/wasm');
  const unchanged = await get(server.url, '/levels.txt', 'br');
  const again = await new Promise((resolve) => request(new URL('/levels.txt', server.url),
    { headers: { 'Accept-Encoding': 'br', 'If-None-Match': unchanged.headers.etag } }, resolve).end());
  assert.equal(again.statusCode, 304, 'an unchanged file costs no body');
});

test('the server gives nothing outside the site', async (t) => {
  const server = await serve(site);
  t.after(() => server.stop());
  for (const path of ['/../CMakeCache.txt', '/%2e%2e/CMakeCache.txt', '/..%2fCMakeCache.txt', '/fonts/', '/.hidden', '/%00']) {
    const got = await get(server.url, path, 'br');
    assert.equal(got.status, 404, path);
  }
});

test('the page arrives compressed in the browser and says nothing on the console', async (t) => {
  const browser = await session(t);
  const encodings = {};
  const lines = [];
  const page = browser.context.pages()[0] || (await browser.context.newPage());
  page.on('console', (m) => lines.push(m.text()));
  page.on('response', async (r) => { encodings[new URL(r.url()).pathname] = (await r.allHeaders())['content-encoding']; });
  await openGame(browser.context, browser.server.url);
  for (const path of ['/', '/quillorn.js', '/quillorn.wasm', '/levels.txt']) assert.equal(encodings[path], 'br', path);
  assert.deepEqual(lines, [], 'no diagnostic lines without ?debug');
  await page.goto(browser.server.url + '?debug');
  await page.waitForFunction(() => window.quillorn.firstFrameMs !== null, null, { timeout: 30000 });
  assert.ok(lines.length > 0, 'with ?debug the game says what it does');
});
