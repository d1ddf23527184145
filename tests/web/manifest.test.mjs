// The manifest a phone installs the game from: a stable id, icons shown as they are and separate
// maskable ones, and narrow screenshots; every file it names is served, at the size it says.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { serve, sitePath } from './support.mjs';

// A PNG's width and height, from its header.
function pngSize(bytes) {
  assert.equal(bytes.subarray(1, 4).toString('latin1'), 'PNG');
  return `${bytes.readUInt32BE(16)}x${bytes.readUInt32BE(20)}`;
}

test('the manifest names an id, any and maskable icons and narrow screenshots, all served at their sizes', async (t) => {
  const server = await serve(sitePath());
  t.after(() => server.stop());
  const manifest = await (await fetch(new URL('manifest.webmanifest', server.url))).json();
  assert.equal(typeof manifest.id, 'string');
  assert.equal(new URL(manifest.id, server.url).href, new URL(manifest.start_url, server.url).href);
  const purposes = manifest.icons.map((icon) => icon.purpose);
  assert.ok(purposes.every((p) => p === 'any' || p === 'maskable'), 'each icon is one or the other, never both');
  for (const purpose of ['any', 'maskable']) {
    const sizes = manifest.icons.filter((icon) => icon.purpose === purpose).map((icon) => icon.sizes).sort();
    assert.deepEqual(sizes, ['192x192', '512x512'], `${purpose} icons`);
  }
  assert.ok(manifest.screenshots.length >= 1);
  for (const shot of manifest.screenshots) {
    assert.equal(shot.form_factor, 'narrow');
    assert.ok(shot.label);
    const [w, h] = shot.sizes.split('x').map(Number);
    assert.ok(h > w, `${shot.src} is upright`);
  }
  for (const file of [...manifest.icons, ...manifest.screenshots]) {
    const answer = await fetch(new URL(file.src, server.url));
    assert.equal(answer.status, 200, file.src);
    assert.equal(answer.headers.get('content-type'), 'image/png', file.src);
    assert.equal(pngSize(Buffer.from(await answer.arrayBuffer())), file.sizes, file.src);
  }
});
