// The page on a 360 x 740 phone: the game fills the screen with no bars, and every control a finger
// presses has at least 44 x 44 CSS pixels of hit area, on the menu, in a level and on its cards.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { clickObject, openGame, rowColours, session, state, until } from './support.mjs';

const PHONE = { width: 360, height: 740 };

async function expectFingerSized(page, where, names) {
  for (const name of names) {
    const rect = await page.evaluate((n) => window.quillorn.rect(n), name);
    assert.ok(rect, `${where}: ${name} shows`);
    assert.ok(rect.width >= 44 - 0.01 && rect.height >= 44 - 0.01, `${where}: ${name} is ${rect.width} x ${rect.height} CSS px`);
    assert.ok(rect.x >= -0.01 && rect.y >= -0.01 && rect.x + rect.width <= PHONE.width + 0.01 && rect.y + rect.height <= PHONE.height + 0.01,
      `${where}: ${name} lies on the screen: ${JSON.stringify(rect)}`);
  }
}

test('on a 360 x 740 phone the game fills the screen and every control takes a finger', async (t) => {
  const browser = await session(t, { viewport: PHONE });
  const page = await openGame(browser.context, browser.server.url);
  const bars = await page.evaluate(() => getComputedStyle(document.body).backgroundColor.match(/\d+/g).map(Number));
  const xs = Array.from({ length: 12 }, (_, i) => 2 + i * 32);
  for (const c of await rowColours(page, 1, xs)) assert.notDeepEqual(c, bars, 'the game, not a bar, along the top');

  let s = await state(page);
  if (s.shown.includes('GPDR')) {
    await expectFingerSized(page, 'the consent card', ['gpdrYes', 'gpdrNo', 'Privacy']);
    await clickObject(page, 'gpdrNo');
    s = await until(page, 'the consent card to close', (st) => !st.shown.includes('GPDR'));
  }
  await expectFingerSized(page, 'the menu', ['settingsButton', ...s.inView.map((n) => 'level' + n)]);
  await clickObject(page, 'settingsButton');
  await until(page, 'the settings card', (st) => st.shown.includes('settingsCanvas'));
  await expectFingerSized(page, 'the settings card', ['sound', 'ChangeConsent', 'settingsPrivacy', 'MakerPage', 'settingsDone']);
  await clickObject(page, 'settingsDone');
  await until(page, 'the settings card to close', (st) => !st.shown.includes('settingsCanvas'));

  await clickObject(page, 'level1');
  s = await until(page, 'level 1', (st) => st.scene === 1 && st.letters?.length > 0);
  for (const c of await rowColours(page, 1, xs)) assert.notDeepEqual(c, bars, 'the level, not a bar, along the top');
  const wheel = [...s.letters].map((_, i) => 'button' + (i + 1));
  await expectFingerSized(page, 'a level', ['Home', 'Back', 'moreGames', 'sound', 'help1', 'helpButton', 'mixButtons', 'bonusButton', ...wheel]);

  await clickObject(page, 'helpButton');
  await until(page, 'the hint offer', (st) => st.shown.includes('helpCanvas'));
  await expectFingerSized(page, 'the hint offer', ['helpYes', 'helpNo', 'deactiveCanvas']);
  await clickObject(page, 'deactiveCanvas');
  await until(page, 'the hint offer to close', (st) => !st.shown.includes('helpCanvas'));

  await clickObject(page, 'moreGames');
  await page.waitForFunction(() => window.quillorn.rect('openApp') !== null, null, { timeout: 10000 });
  await expectFingerSized(page, 'the more-games card', ['openApp', 'closeCanvas']);
  assert.deepEqual(page.errors, []);
});
