// A browser that cannot run the game, or a site whose level pack cannot be played, gets a sentence
// saying why in place of the loading dots.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { session } from './support.mjs';

const cases = [
  { name: 'a browser with no WebAssembly', remove: 'WebAssembly', says: /no WebAssembly/ },
  { name: 'a browser with no storage', remove: 'indexedDB', says: /does not let Quillorn keep your progress/ },
  { name: 'a site with no level pack', pack: { status: 404, body: 'Not found' },
    says: /^The levels could not be loaded \(the level pack answered 404\)/ },
  { name: 'a site whose level pack is damaged', pack: { status: 200, body: 'TCA: AT ACT CAT\nno level here\n' },
    says: /^The levels could not be loaded: the level pack is damaged \(level 2: line 2 has no ':' .+\)\. Please reload the page\.$/ },
  { name: 'a site that sends a page for its level pack', pack: { status: 200, body: '<!doctype html>\n<p>Hello</p>\n' },
    says: /^The levels could not be loaded: the level pack is damaged \(level 1: line 1 .+, and 1 more fault\)/ },
];

for (const c of cases) {
  test(`${c.name} is told so in plain words`, async (t) => {
    const { server, context } = await session(t);
    if (c.remove) {
      await context.addInitScript((name) => {
        Object.defineProperty(window, name, { configurable: true, get: () => undefined });
      }, c.remove);
    }
    if (c.pack) await context.route('**/levels.txt', (route) => route.fulfill({ ...c.pack, contentType: 'text/plain' }));
    const page = context.pages()[0] || (await context.newPage());
    await page.goto(server.url);
    const words = await page.locator('#status .problem').textContent({ timeout: 20000 });
    assert.match(words, c.says);
    assert.ok(await page.locator('#status').isVisible(), 'the message shows');
    assert.equal(await page.locator('#status .dots').count(), 0, 'the loading dots are gone');
  });
}
