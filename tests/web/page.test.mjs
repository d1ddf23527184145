// The web page in Debian's chromium: a level played by touch and by mouse, progress kept across a
// reload and a browser restart, the page started again with no network, and a screenshot of the level.
// Run: node --test tests/web/   (the site must be built: cmake --build build/web)
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { dirname, join } from 'node:path';
import {
  center, mouseTrace, openGame, openLevelOne, session, sitePath, state, touchTrace, until,
} from './support.mjs';

const site = sitePath();
const screenshot = join(dirname(site), 'level-1.png');

// The colour the canvas shows at a point given in CSS pixels, as [r, g, b].
async function canvasColour(page, at) {
  return page.evaluate(({ x, y }) => {
    const canvas = document.getElementById('canvas');
    const box = canvas.getBoundingClientRect();
    const ratio = canvas.width / box.width;
    const d = canvas.getContext('2d').getImageData(Math.round((x - box.left) * ratio), Math.round((y - box.top) * ratio), 1, 1).data;
    return [d[0], d[1], d[2]];
  }, at);
}

// Progress reaches IndexedDB a moment after the frame that wrote it.
async function savesSettled(page) {
  await page.waitForFunction(() => window.quillorn.savesPending() === false, null, { timeout: 10000 });
}

test('a level in the browser: played by touch and mouse, kept across reloads and restarts, offline', async (t) => {
  assert.ok(existsSync(join(site, 'index.html')), `no site at ${site}: build it with cmake --build build/web`);
  const browser = await session(t);
  let page = await openGame(browser.context, browser.server.url);
  let level = await openLevelOne(page);
  const words = level.words;
  const coins = level.coins;
  assert.ok(words.length >= 2, 'level 1 has at least two words');
  assert.deepEqual(level.found.slice(0, words.length), words.map(() => false), 'a fresh profile has found nothing');

  await t.test('a word traced with a finger is found and paid for', async () => {
    await touchTrace(page, words[0]);
    const s = await until(page, `${words[0]} to be found`, (st) => st.found[0]);
    assert.equal(s.coins, coins + words[0].length);
    assert.equal(s.trackPoints, 0, 'the track is gone after the finger lifts');
  });

  await t.test('a word traced with the mouse is found and paid for', async () => {
    await mouseTrace(page, words[1]);
    const s = await until(page, `${words[1]} to be found`, (st) => st.found[1]);
    assert.equal(s.coins, coins + words[0].length + words[1].length);
  });

  await t.test('both words take their rows', async () => {
    // A row's tag is the index of the word placed in it.
    const s = await state(page);
    assert.deepEqual(s.rows.filter((tag) => tag !== 'Untagged').sort(), ['0', '1']);
  });

  const expectKept = async (when) => {
    level = await openLevelOne(page);
    assert.deepEqual(level.found.slice(0, 2), [true, true], `both words are still found after ${when}`);
    assert.equal(level.coins, coins + words[0].length + words[1].length, `the coins are kept after ${when}`);
  };

  await t.test('a reload keeps the found words and the coins', async () => {
    await savesSettled(page);
    await page.reload();
    await page.waitForFunction(() => window.quillorn.firstFrameMs !== null, null, { timeout: 30000 });
    await expectKept('a reload');
  });

  await t.test('a browser restart on the same profile keeps them too', async () => {
    await savesSettled(page);
    await browser.restart();
    page = await openGame(browser.context, browser.server.url);
    await expectKept('a restart');
  });

  await t.test('the canvas has a pixel for every screen pixel', async () => {
    const size = await page.evaluate(() => {
      const canvas = document.getElementById('canvas');
      return { width: canvas.width, height: canvas.height, css: canvas.getBoundingClientRect().width, ratio: devicePixelRatio };
    });
    assert.equal(size.width, Math.round(size.css * size.ratio));
    assert.deepEqual([size.width, size.height], [780, 1560], 'a 390 x 780 page at twice the density');
  });

  await t.test('the found row and the wheel are drawn on the canvas', async () => {
    const tile = await center(page, 'slot.0.0');
    // The tile's colour just inside its left edge, clear of the letter.
    const [r, g, b] = await canvasColour(page, { x: tile.x - 12, y: tile.y });
    assert.ok(r > 200 && g > 120 && g < 180 && b < 110, `a found tile is orange, got rgb(${r}, ${g}, ${b})`);
    await page.screenshot({ path: screenshot });
    assert.deepEqual(page.errors, []);
  });

  await t.test('once visited, the page starts with no network', async () => {
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => undefined));
    await browser.context.setOffline(true);
    await page.reload();
    await page.waitForFunction(() => window.quillorn.firstFrameMs !== null, null, { timeout: 30000 });
    await expectKept('going offline');
  });

  await t.test("a found word's row opens its meaning card, offline too", async () => {
    const s = await state(page);
    const row = s.rows.indexOf('0');  // the row that holds the first word
    const at = await center(page, `slot.${row}.0`);
    await page.waitForFunction(() => window.quillorn.meaningsLoaded());
    await page.mouse.click(at.x, at.y);
    const shown = await until(page, 'the meaning card', (st) => st.meaning !== null);
    assert.equal(shown.meaning.word, words[0]);
    assert.ok(shown.meaning.text.length > 0, 'the card has a meaning to show');
    await page.keyboard.press('Escape');
    await until(page, 'the meaning card to close', (st) => st.meaning === null);
  });

  await t.test('a bonus word the wheel spells pays one coin, once, offline too', async () => {
    await page.waitForFunction(() => window.quillorn.bonusWordsLoaded());
    // A word of the list that the wheel spells and the level does not hide.
    const { letters } = await state(page);
    const bonus = await page.evaluate(async ({ letters, hidden }) => {
      const text = await (await fetch('bonus-words.txt')).text();
      const spells = (word) => {
        const left = letters.split('');
        return [...word].every((c) => { const i = left.indexOf(c); return i >= 0 && left.splice(i, 1); });
      };
      return text.split('\n').filter((w) => /^[a-z]{2,}$/.test(w)).map((w) => w.toUpperCase())
        .find((w) => spells(w) && !hidden.includes(w));
    }, { letters, hidden: words });
    assert.ok(bonus, `level 1's wheel ${letters} spells a bonus word`);
    const before = (await state(page)).coins;
    await mouseTrace(page, bonus);
    const s = await until(page, `${bonus} to be a bonus word`, (st) => st.bonus.includes(bonus));
    assert.equal(s.coins, before + 1);
    await page.waitForTimeout(1700);  // the flying coin lands, the strip is empty again
    await mouseTrace(page, bonus);
    const again = await until(page, 'the word to be found already', (st) => st.message === 'Already found');
    assert.equal(again.coins, before + 1);
    assert.deepEqual(again.bonus, [bonus]);
  });

  await t.test("today's daily puzzle opens offline too", async () => {
    await page.reload();
    await page.waitForFunction(() => window.quillorn.firstFrameMs !== null, null, { timeout: 30000 });
    await page.waitForFunction(() => window.quillorn.dailyLoaded(), null, { timeout: 10000 });
    const { levels } = await until(page, 'the game after a reload', (st) => st.levels > 0);
    await page.evaluate((n) => window.quillorn.open(n), levels + 1);
    // The board is ready once its wheel and rows are in.
    const s = await until(page, 'the daily puzzle', (st) => st.scene === levels + 1 && st.letters?.length > 0 && st.found.length >= st.words.length);
    assert.ok(s.daily.date && s.letters.length >= 4, 'the daily wheel has its letters');
    await browser.context.setOffline(false);
  });
});
