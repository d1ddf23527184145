// Less motion on the web page: until the player chooses, the game follows the browser's
// prefers-reduced-motion; the settings card shows it, and the player's own choice wins over it.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { clickObject, openGame, session, until } from './support.mjs';

const motionButton = (page) => page.evaluate(() =>
  [...document.querySelectorAll('#cardButtons button')].find((b) => b.dataset.name === 'reduceMotion')?.textContent ?? null);

async function untilMotionButton(page, wanted) {
  const end = Date.now() + 10000;
  let last = null;
  while (Date.now() < end) {
    last = await motionButton(page);
    if (last === wanted) return;
    await page.waitForTimeout(50);
  }
  assert.fail(`the settings card's motion button said ${JSON.stringify(last)}, not "${wanted}"`);
}

async function openSettings(page) {
  let s = await until(page, 'the menu', (st) => st.scene === 0);
  if (s.shown.includes('GPDR')) {
    await clickObject(page, 'gpdrNo');
    s = await until(page, 'the consent popup to close', (st) => !st.shown.includes('GPDR'));
  }
  await clickObject(page, 'settingsButton');
  await until(page, 'the settings card', (st) => st.shown.includes('settingsCanvas'));
}

for (const [media, shown] of [['reduce', 'Less motion: On'], ['no-preference', 'Less motion: Off']]) {
  test(`with prefers-reduced-motion: ${media} the game starts with less motion ${shown.endsWith('On') ? 'on' : 'off'}`, async (t) => {
    const { server, context } = await session(t, { reducedMotion: media });
    const page = await openGame(context, server.url);
    await openSettings(page);
    await untilMotionButton(page, shown);
    if (media === 'reduce') {
      // The player's choice wins over the browser's.
      await page.evaluate(() => [...document.querySelectorAll('#cardButtons button')].find((b) => b.dataset.name === 'reduceMotion').click());
      await untilMotionButton(page, 'Less motion: Off');
    }
    assert.deepEqual(page.errors, []);
  });
}
