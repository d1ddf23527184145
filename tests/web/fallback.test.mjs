// A browser that cannot run the game gets a sentence saying why, in place of the loading dots.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { session } from './support.mjs';

const cases = [
  { name: 'no WebAssembly', remove: 'WebAssembly', says: /no WebAssembly/ },
  { name: 'no storage', remove: 'indexedDB', says: /does not let Quillorn keep your progress/ },
];

for (const c of cases) {
  test(`a browser with ${c.name} is told so in plain words`, async (t) => {
    const { server, context } = await session(t);
    await context.addInitScript((name) => {
      Object.defineProperty(window, name, { configurable: true, get: () => undefined });
    }, c.remove);
    const page = context.pages()[0] || (await context.newPage());
    await page.goto(server.url);
    const words = await page.locator('#status .problem').textContent({ timeout: 10000 });
    assert.match(words, c.says);
    assert.ok(await page.locator('#status').isVisible(), 'the message shows');
  });
}
