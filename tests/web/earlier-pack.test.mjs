// Saves the game of 2026-12-31 made on its own pack, put into the page's storage: at the next start the
// page fetches the previous word lists and every word found then is found still, in its row or as a
// bonus word; the coins stay as they were. (The desktop game's test of the same folder checks every
// level and file: tests/game/WordListMigrationTest.cpp.)
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { openGame, session, until } from './support.mjs';

const fixture = join(dirname(fileURLToPath(import.meta.url)), '..', 'game', 'fixtures', 'saves-shipped-2026-12-31');
const savesSettled = (page) => page.waitForFunction(() => window.quillorn.savesPending() === false, null, { timeout: 20000 });

test('saves of the pack of 2026-12-31 keep every word found', async (t) => {
  const browser = await session(t);
  let page = await openGame(browser.context, browser.server.url);
  const files = readdirSync(fixture).map((name) => ({ name, bytes: [...readFileSync(join(fixture, name))] }));
  // Written as the game writes its saves, while it rests in the menu; then the page starts again on them.
  await page.evaluate((files) => {
    for (const file of files) FS.writeFile('/save/' + file.name, new Uint8Array(file.bytes));
  }, files);
  await savesSettled(page);
  await browser.restart();
  page = await openGame(browser.context, browser.server.url);
  await page.waitForFunction(() => window.quillorn.bonusWordsLoaded());

  // Level 12 hid IN IT NIT TIN: NIT and TIN were found. Level 120's wheel is new: its three are bonus words.
  const found = async (level, words) => {
    await page.evaluate((n) => window.quillorn.open(n), level);
    const s = await until(page, `level ${level}`, (st) => st.scene === level && st.letters && st.rows.length > 0);
    const now = s.words.filter((w, i) => s.found[i]).concat(s.bonus).sort();
    assert.deepEqual(now, [...words].sort(), `level ${level}: ${JSON.stringify(s)}`);
    return s;
  };
  const twelve = await found(12, ['NIT', 'TIN']);
  assert.equal(twelve.coins, 81);
  await found(120, ['NOW', 'GOWN', 'WRONG']);
  await found(553, ['AID', 'AXED', 'FIXED', 'AFFIXED']);
  assert.deepEqual(page.errors, []);
});
