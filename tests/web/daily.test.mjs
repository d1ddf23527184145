// The daily puzzle in the browser: the menu's daily button opens the puzzle of the browser's own date,
// whose pool is fetched after the first frame; solving it counts the date, the result goes to the share
// sheet without a word of the puzzle, and the solved date is still there after a reload.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { clickObject, mouseTrace, openGame, session, state, until } from './support.mjs';

function withShareSheet() {
  window.sharedByPage = [];
  Object.defineProperty(Navigator.prototype, 'share', {
    configurable: true,
    value: (data) => { window.sharedByPage.push(data); return Promise.resolve(); },
  });
}

// The date the page's own calendar shows today, as the game writes it.
const localToday = (page) => page.evaluate(() => {
  const d = new Date();
  const two = (n) => String(n).padStart(2, '0');
  return `${d.getFullYear()}-${two(d.getMonth() + 1)}-${two(d.getDate())}`;
});

test('the daily puzzle of the browser\'s date: solved, shared and kept', async (t) => {
  const { server, context } = await session(t);
  await context.addInitScript(withShareSheet);
  const page = await openGame(context, server.url);
  let s = await until(page, 'the menu', (st) => st.scene === 0);
  if (s.shown.includes('GPDR')) {
    await clickObject(page, 'gpdrNo');
    s = await until(page, 'the consent popup to close', (st) => !st.shown.includes('GPDR'));
  }
  const today = await localToday(page);
  s = await until(page, 'the menu\'s daily record', (st) => st.daily);
  assert.deepEqual(s.daily, { today, streak: 0, solved: [] });
  await page.waitForFunction(() => window.quillorn.dailyLoaded(), null, { timeout: 10000 });

  await clickObject(page, 'dailyButton');
  // The board is ready once its wheel and rows are in: a trace before that finds no letters.
  s = await until(page, 'the daily puzzle', (st) => st.daily?.date === today && st.letters?.length > 0
    && st.found?.length >= st.words?.length);
  assert.equal(s.scene, s.levels + 1, 'the daily puzzle is the scene after the last level');
  // A six-letter board asks for an interstitial as it opens: once the ad has loaded, its card covers
  // the board until it is closed.
  await page.waitForTimeout(500);
  for (const end = Date.now() + 15000; Date.now() < end;) {
    if (!(await page.evaluate(() => window.quillorn.center('adCard')))) break;
    await clickObject(page, 'adClose').catch(() => {});
    await page.waitForTimeout(100);
  }
  const { words, coins } = s;
  for (const word of words) await mouseTrace(page, word);
  s = await until(page, 'the daily puzzle to be solved', (st) => st.daily?.solved === true);
  assert.equal(s.daily.streak, 1);
  assert.equal(s.coins, coins + words.reduce((n, w) => n + w.length, 0), 'its words pay ordinary coins');

  // The share button takes presses once the win card is half in.
  const shared = await (async () => {
    const end = Date.now() + 10000;
    while (Date.now() < end) {
      await clickObject(page, 'dailyShare').catch(() => {});
      const text = await page.evaluate(() => window.sharedByPage[0]?.text);
      if (text) return text;
      await page.waitForTimeout(100);
    }
    return null;
  })();
  assert.equal(shared, `Quillorn daily, ${today}: ${words.length} words, 0 bonus, no hints`);

  await clickObject(page, 'NextButton');
  s = await until(page, 'the menu', (st) => st.scene === 0 && st.daily);
  assert.deepEqual(s.daily, { today, streak: 1, solved: [today] });
  await page.waitForFunction(() => window.quillorn.savesPending() === false, null, { timeout: 10000 });
  await page.reload();
  await page.waitForFunction(() => window.quillorn.firstFrameMs !== null, null, { timeout: 30000 });
  s = await until(page, 'the menu after a reload', (st) => st.scene === 0 && st.daily);
  assert.deepEqual(s.daily, { today, streak: 1, solved: [today] });
  assert.deepEqual(page.errors, []);
});
