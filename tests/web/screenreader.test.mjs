// A screen reader's view of the page: the live region says what each word played did and when the
// level is completed, the canvas has a name, and the card showing is mirrored as real buttons that
// press the game's own (the keys on a mirrored button press it once, not the card's Enter as well).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { notAWord, openGame, session, state, until } from './support.mjs';

const announced = (page) => page.evaluate(() => document.getElementById('announcer').textContent);
const mirrored = (page) => page.evaluate(() =>
  [...document.querySelectorAll('#cardButtons button')].map((b) => ({
    name: b.dataset.name, label: b.textContent, disabled: b.getAttribute('aria-disabled') === 'true',
  })));

async function untilMirrored(page, what, check) {
  const end = Date.now() + 10000;
  let last = null;
  while (Date.now() < end) {
    last = await mirrored(page);
    if (check(last)) return last;
    await page.waitForTimeout(50);
  }
  throw new Error(`timed out waiting for ${what}; the mirrored buttons were ${JSON.stringify(last)}`);
}

async function untilSaid(page, words) {
  await page.waitForFunction((w) => document.getElementById('announcer').textContent === w, words, { timeout: 10000 })
    .catch(async () => assert.fail(`the live region said "${await announced(page)}", not "${words}"`));
}

async function typeWord(page, word) {
  await page.keyboard.type(word.toLowerCase());
  await page.keyboard.press('Enter');
}

test('the live region says each word played and the win, and a card\'s mirrored buttons press its own', async (t) => {
  const { server, context } = await session(t);
  const page = await openGame(context, server.url);
  assert.match(await page.getAttribute('#canvas', 'aria-label'), /word puzzle/);
  assert.equal(await page.getAttribute('#announcer', 'aria-live'), 'polite');

  // The consent card's answers, pressed from the mirror.
  let buttons = await untilMirrored(page, 'the consent card', (b) => b.some((x) => x.name === 'gpdrNo'));
  assert.deepEqual(buttons.map((b) => b.label).sort(), ['No', 'Privacy policy', 'Yes']);
  await page.evaluate(() => document.querySelector('#cardButtons button[data-name="gpdrNo"]').click());
  await until(page, 'the consent card to close', (st) => !st.shown.includes('GPDR'));
  await untilMirrored(page, 'the mirror to empty', (b) => b.length === 0);

  // The settings card: Enter on a mirrored choice cycles that choice and leaves the card open (the
  // card's own Enter would close it); the button keeps the focus as its words change.
  const gear = await page.evaluate(() => window.quillorn.center('settingsButton'));
  await page.mouse.click(gear.x, gear.y);
  buttons = await untilMirrored(page, 'the settings card', (b) => b.some((x) => x.name === 'reduceMotion' && !x.disabled));
  assert.equal(await page.getAttribute('#cardButtons', 'aria-label'), 'Settings');
  const motion = buttons.find((b) => b.name === 'reduceMotion').label;
  await page.focus('#cardButtons button[data-name="reduceMotion"]');
  await page.keyboard.press('Enter');
  await untilMirrored(page, 'the choice to change', (b) => b.some((x) => x.name === 'reduceMotion' && x.label !== motion));
  assert.ok((await state(page)).shown.includes('settingsCanvas'), 'the settings card stays open');
  assert.equal(await page.evaluate(() => document.activeElement.dataset.name), 'reduceMotion');
  await page.keyboard.press(' ');
  await untilMirrored(page, 'the choice to change back', (b) => b.some((x) => x.name === 'reduceMotion' && x.label === motion));
  await page.evaluate(() => document.querySelector('#cardButtons button[data-name="settingsDone"]').click());
  await until(page, 'the settings card to close', (st) => !st.shown.includes('settingsCanvas'));
  await page.evaluate(() => document.activeElement.blur());

  const level1 = await page.evaluate(() => window.quillorn.center('level1'));
  await page.mouse.click(level1.x, level1.y);
  const level = await until(page, 'level 1', (st) => st.scene === 1 && st.words?.length > 0 && st.found.length >= st.words.length);
  const words = level.words;

  // A two-letter text the wheel spells that is no word of the level nor of the bonus list.
  const wrong = notAWord(level);
  assert.ok(wrong, 'the wheel spells some text that is no word');

  await typeWord(page, words[0]);
  await untilSaid(page, `Found ${words[0]}, 1 of ${words.length} words`);
  await typeWord(page, wrong);
  await untilSaid(page, 'Not a word');
  await until(page, 'the note to go', (st) => st.message === '' || !st.shown.includes('message'));
  await typeWord(page, words[0]);
  await untilSaid(page, `${words[0]} already found`);
  await until(page, 'the note to go', (st) => st.message === '' || !st.shown.includes('message'));
  for (let i = 1; i < words.length; i++) {
    await page.waitForTimeout(300);
    await typeWord(page, words[i]);
  }
  const last = words[words.length - 1];
  await untilSaid(page, `Found ${last}, ${words.length} of ${words.length} words. Level 1 completed`);

  // The win card's Continue, mirrored: out of reach while the card comes in, then pressed.
  await untilMirrored(page, 'the win card', (b) => b.some((x) => x.name === 'NextButton'));
  await untilMirrored(page, 'Continue to take presses', (b) => b.some((x) => x.name === 'NextButton' && !x.disabled));
  await page.evaluate(() => document.querySelector('#cardButtons button[data-name="NextButton"]').click());
  await until(page, 'the menu after Continue', (st) => st.scene === 0);
  assert.deepEqual(page.errors, []);
});
