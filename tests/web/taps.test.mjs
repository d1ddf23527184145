// Spelling by taps on the web page: the choice turned on from the settings card, a word spelled with a
// finger's taps, one tap taken back, and the word checked by the button beside the strip.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { center, clickObject, openGame, session, until } from './support.mjs';

async function tap(page, name) {
  const at = await center(page, name);
  await page.touchscreen.tap(at.x, at.y);
}

test('a word spelled by taps is taken back a letter and checked by the button beside the strip', async (t) => {
  const { server, context } = await session(t);
  const page = await openGame(context, server.url);
  let s = await until(page, 'the menu', (st) => st.scene === 0);
  if (s.shown.includes('GPDR')) {
    await clickObject(page, 'gpdrNo');
    await until(page, 'the consent popup to close', (st) => !st.shown.includes('GPDR'));
  }
  await clickObject(page, 'settingsButton');
  await until(page, 'the settings card', (st) => st.shown.includes('settingsCanvas'));
  await page.waitForTimeout(600);  // the card is in and takes presses
  await tap(page, 'tapToSpell');
  await tap(page, 'settingsDone');
  await until(page, 'the settings card to close', (st) => !st.shown.includes('settingsCanvas'));

  await clickObject(page, 'level1');
  s = await until(page, 'level 1', (st) => st.scene === 1 && st.words?.length > 0 && st.letters?.length > 0);
  const word = s.words[s.words.length - 1];
  const used = new Set();
  const buttons = [...word].map((letter) => {
    const i = [...s.letters].findIndex((l, k) => l === letter && !used.has(k));
    used.add(i);
    return 'button' + (i + 1);
  });
  await tap(page, buttons[0]);
  await until(page, 'the first letter on the strip', (st) => st.strip === word[0]);
  await tap(page, buttons[1]);
  await until(page, 'two letters', (st) => st.strip === word.slice(0, 2));
  await tap(page, buttons[1]);
  await until(page, 'the second one taken back', (st) => st.strip === word[0]);
  for (const b of buttons.slice(1)) await tap(page, b);
  await until(page, 'the whole word waiting', (st) => st.strip === word);
  assert.equal((await until(page, 'nothing checked yet', () => true)).found.filter(Boolean).length, 0);
  await tap(page, 'submitWord');
  s = await until(page, `${word} to be found`, (st) => st.found[s.words.length - 1] && st.strip === '');
  assert.deepEqual(page.errors, []);
});
