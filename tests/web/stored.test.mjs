// What the browser's storage holds for the game is read with care. An entry that is no whole file (no
// contents, a type of the wrong kind, no file entry at all) is kept aside under /save.damaged/, as the
// game keeps a damaged file, and the game starts without it, keeping the rest; nothing stored outside
// the save folder reaches the game's files (the level pack least of all) or is removed by a sync.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { openGame, openLevelOne, session, sitePath, touchTrace, until } from './support.mjs';

const settled = (page) => page.waitForFunction(() => window.quillorn.savesPending() === false, null, { timeout: 20000 });

// The database behind /save (named after its folder, as emscripten's IndexedDB file system names it):
// `plant` puts entries in, built in the page from their descriptions; every call answers what it holds.
async function database(page, plant = []) {
  return page.evaluate(async (plant) => {
    const db = await new Promise((resolve, reject) => {
      const open = indexedDB.open('/save');
      open.onsuccess = () => resolve(open.result);
      open.onerror = () => reject(open.error);
    });
    const store = (mode) => db.transaction(['FILE_DATA'], mode).objectStore('FILE_DATA');
    const done = (request) => new Promise((resolve, reject) => {
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
    const stored = await done(store('readonly').get('/save/player1.fun'));
    for (const { key, kind } of plant) {
      const file = { timestamp: new Date(), mode: stored.mode };
      const value = {
        'no contents': file,
        'a type that is no number': { ...file, mode: 'file', contents: stored.contents },
        'no file entry': 'player progress',
        'a file outside the saves': { ...file, contents: new TextEncoder().encode('ZZZ: ZZZ\n') },
      }[kind];
      await done(store('readwrite').put(value, key));
    }
    const keys = await done(store('readonly').getAllKeys());
    const held = {};
    for (const key of keys) {
      const v = await done(store('readonly').get(key));
      held[key] = typeof v === 'object' && v !== null
        ? { mode: v.mode, contents: v.contents ? new TextDecoder().decode(v.contents) : null } : v;
    }
    db.close();
    return held;
  }, plant);
}

const damaged = [
  { key: '/save/player1.fun', kind: 'no contents' },
  { key: '/save/player2.fun', kind: 'a type that is no number' },
  { key: '/save/hints1.txt', kind: 'no file entry' },
];
const outside = [
  { key: '/content/levels.txt', kind: 'a file outside the saves' },
  { key: '/save/../content/levels.txt', kind: 'a file outside the saves' },
  { key: 'levels.txt', kind: 'a file outside the saves' },
];

test('a damaged stored entry is kept aside, the game starts, and nothing stored outside the saves is read', async (t) => {
  const browser = await session(t);
  let page = await openGame(browser.context, browser.server.url);
  const before = await openLevelOne(page);
  await touchTrace(page, before.words[0]);
  const played = await until(page, `${before.words[0]} to be found`, (s) => s.found[0]);
  await settled(page);

  // Planted from another page of the site, where no game runs to write over them.
  await page.goto(browser.server.url + 'manifest.webmanifest');
  await database(page, [...damaged, ...outside]);
  const said = [];
  page.on('console', (m) => { if (/is damaged/.test(m.text())) said.push(m.text()); });
  page = await openGame(browser.context, browser.server.url);

  const level = await openLevelOne(page);
  assert.equal(level.coins, played.coins, 'the settings, stored whole, are read');
  assert.deepEqual(level.letters, before.letters, 'the level pack is the one the site sent');
  assert.ok(level.found.every((f) => !f), 'level 1 starts afresh without its damaged file');
  const pack = await page.evaluate(() => FS.readFile('/content/levels.txt', { encoding: 'utf8' }));
  assert.equal(pack, readFileSync(join(sitePath(), 'levels.txt'), 'utf8'));
  assert.deepEqual(said.sort(), [
    'The stored save /save/hints1.txt is damaged (it is not a file); kept as /save.damaged/hints1.txt and the game starts without it',
    'The stored save /save/player1.fun is damaged (it has no contents); kept as /save.damaged/player1.fun and the game starts without it',
    'The stored save /save/player2.fun is damaged (it has no type); kept as /save.damaged/player2.fun and the game starts without it',
  ]);

  // Play writes level 1 again; the syncs remove neither what was kept aside nor what lies outside.
  await touchTrace(page, level.words[0]);
  await until(page, `${level.words[0]} to be found`, (s) => s.found[0]);
  await settled(page);
  const held = await database(page);
  assert.equal(held['/save.damaged/player1.fun'].contents, null);
  assert.equal(held['/save.damaged/player2.fun'].mode, 'file');
  assert.equal(held['/save.damaged/hints1.txt'], 'player progress');
  for (const { key } of outside) assert.equal(held[key].contents, 'ZZZ: ZZZ\n', `${key} stays as it was`);
  assert.ok(held['/save/player1.fun'].contents.length > 0, 'level 1 is saved whole again');
  assert.ok(!('/save/player2.fun' in held) && !('/save/hints1.txt' in held));

  // What was kept aside is never read again as a save.
  said.length = 0;
  await page.reload();
  await page.waitForFunction(() => window.quillorn.firstFrameMs !== null, null, { timeout: 30000 });
  assert.deepEqual((await openLevelOne(page)).found.slice(0, 1), [true]);
  assert.deepEqual(said, []);
  assert.deepEqual(page.errors, []);
});
