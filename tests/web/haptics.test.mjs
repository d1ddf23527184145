// Haptics on the page: a found word and a wrong one call navigator.vibrate (stubbed here, as the
// test's browser has no motor) while the settings card's Vibration is on, as it is at first; turned
// off there, the next words buzz nothing. A word found again is no buzz.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { center, notAWord, openGame, openLevelOne, session, state, until } from './support.mjs';

function withMotor() {
  window.buzzedByPage = [];
  Object.defineProperty(Navigator.prototype, 'vibrate', {
    configurable: true,
    value: (pattern) => { window.buzzedByPage.push(pattern); return true; },
  });
}

const buzzed = (page) => page.evaluate(() => window.buzzedByPage.slice());

async function typeWord(page, word) {
  await page.keyboard.type(word.toLowerCase());
  await page.keyboard.press('Enter');
}

// The level's note ("Not a word") gone, so the next word reaches the wheel.
const noteGone = (page) => until(page, 'the note to go', (st) => !st.shown.includes('message'));

test('found and wrong words buzz while Vibration is on, and nothing once it is off', async (t) => {
  const { server, context } = await session(t);
  await context.addInitScript(withMotor);
  const page = await openGame(context, server.url);
  const level = await openLevelOne(page);
  const words = level.words;
  const wrong = notAWord(level);

  await typeWord(page, words[0]);
  await until(page, `${words[0]} to be found`, (st) => st.found[0]);
  await typeWord(page, wrong);
  await until(page, 'the wrong word\'s note', (st) => st.shown.includes('message'));
  await noteGone(page);
  await typeWord(page, words[0]);  // found again: its row flashes, and no note shows
  await until(page, 'the strip to empty', (st) => st.strip === '');
  await page.waitForTimeout(300);
  const on = await buzzed(page);
  assert.equal(on.length, 2, `one buzz for the found word and one for the wrong one: ${JSON.stringify(on)}`);
  assert.notDeepEqual(on[0], on[1], 'a found word and a wrong one feel different');

  // Off on the settings card, at once: the menu's card, then back to the level.
  await page.keyboard.press('Escape');
  await until(page, 'the menu', (st) => st.scene === 0);
  const gear = await center(page, 'settingsButton');
  await page.mouse.click(gear.x, gear.y);
  await until(page, 'the settings card', (st) => st.shown.includes('settingsCanvas'));
  await page.waitForFunction(() => document.querySelector('#cardButtons button[data-name="haptics"]:not([aria-disabled])'));
  assert.equal(await page.textContent('#cardButtons button[data-name="haptics"]'), 'Vibration: On');
  await page.evaluate(() => document.querySelector('#cardButtons button[data-name="haptics"]').click());
  await page.waitForFunction(() => document.querySelector('#cardButtons button[data-name="haptics"]')?.textContent === 'Vibration: Off');
  await page.evaluate(() => document.querySelector('#cardButtons button[data-name="settingsDone"]').click());
  await until(page, 'the settings card to close', (st) => !st.shown.includes('settingsCanvas'));

  const back = await center(page, 'level1');
  await page.mouse.click(back.x, back.y);
  await until(page, 'level 1 again', (st) => st.scene === 1 && st.found[0]);
  await typeWord(page, wrong);
  await until(page, 'the wrong word\'s note', (st) => st.shown.includes('message'));
  await noteGone(page);
  await typeWord(page, words[1]);
  await until(page, `${words[1]} to be found`, (st) => st.found[1]);
  assert.deepEqual(await buzzed(page), on, 'no buzz once Vibration is off');
  assert.equal((await state(page)).scene, 1);
  assert.deepEqual(page.errors, []);
});
