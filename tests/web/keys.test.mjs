// The desktop's keyboard path on the page: letters trace, Backspace takes one back, Enter checks the
// word, Escape leaves for the menu; the browser's key names reach the game as the window's.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { openGame, openLevelOne, session, until } from './support.mjs';

test('a word typed on the keyboard is found, and Escape goes back to the menu', async (t) => {
  const { server, context } = await session(t);
  const page = await openGame(context, server.url);
  const level = await openLevelOne(page);
  const word = level.words[0];
  const wrong = [...level.letters].find((l) => l !== word[word.length - 1]);

  await page.keyboard.type(word.slice(0, -1).toLowerCase() + wrong.toLowerCase());
  await until(page, 'the typed letters in the strip', (st) => st.strip === word.slice(0, -1) + wrong);
  await page.keyboard.press('Backspace');
  await page.keyboard.type(word[word.length - 1].toLowerCase());
  await until(page, 'the corrected strip', (st) => st.strip === word);
  await page.keyboard.press('Enter');
  const found = await until(page, `${word} to be found`, (st) => st.found[0]);
  assert.equal(found.coins, level.coins + word.length);

  await page.keyboard.press('Escape');
  await until(page, 'the menu', (st) => st.scene === 0);
  assert.deepEqual(page.errors, []);
});
