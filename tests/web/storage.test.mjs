// The browser drops the page's storage in the middle of a level (site data cleared): saving fails,
// the player is told, the page opens the database again and writes everything it holds, and the
// words found meanwhile survive a reload. The console gets one line for the whole failure.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { openLevelOne, openGame, session, touchTrace, until } from './support.mjs';

const savesSettled = (page) => page.waitForFunction(() => window.quillorn.savesPending() === false, null, { timeout: 20000 });

test('storage cleared mid-level: saves come back and nothing found is lost', async (t) => {
  const browser = await session(t);
  const page = await openGame(browser.context, browser.server.url);
  const failures = [];
  page.on('console', (m) => { if (/Saving progress failed/.test(m.text())) failures.push(m.text()); });
  const { words } = await openLevelOne(page);
  await touchTrace(page, words[0]);
  await until(page, `${words[0]} to be found`, (s) => s.found[0]);
  await savesSettled(page);

  const cdp = await browser.context.newCDPSession(page);
  await cdp.send('Storage.clearDataForOrigin', { origin: new URL(browser.server.url).origin, storageTypes: 'indexeddb' });
  await touchTrace(page, words[1]);
  await until(page, `${words[1]} to be found`, (s) => s.found[1]);

  await until(page, 'the note that progress cannot be saved', (s) => s.shown.includes('saveProblem'));
  assert.match(await page.evaluate(() => window.quillorn.saveProblem()), /storage/);
  await until(page, 'the note to go once saving works', (s) => !s.shown.includes('saveProblem'), 20000);
  await savesSettled(page);
  assert.equal(failures.length, 1, `one console line for the failure, got ${JSON.stringify(failures)}`);

  await page.reload();
  await page.waitForFunction(() => window.quillorn.firstFrameMs !== null, null, { timeout: 30000 });
  const s = await openLevelOne(page);
  assert.deepEqual(s.found.slice(0, 2), [true, true], 'both words are kept: the one before the clear and the one after');
  assert.deepEqual(page.errors, []);
});
