// The page as a phone uses it: Back leaves a level for the menu and the menu for whatever came before,
// a tap on the gliding level list only stops it, and the test hooks name where things are.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { finger, openGame, openLevelOne, rowColours, session, state, until } from './support.mjs';

test('Back inside a level goes to the menu, and in the menu it leaves the page', async (t) => {
  const browser = await session(t);
  const page = await openGame(browser.context, browser.server.url);
  await openLevelOne(page);
  await page.goBack({ waitUntil: 'commit' }).catch(() => {});
  await until(page, 'the menu after Back', (s) => s.scene === 0);
  assert.equal(new URL(page.url()).origin, new URL(browser.server.url).origin, 'Back in a level stays on the page');

  await t.test('a level left by its own button leaves no entry behind', async () => {
    await openLevelOne(page);
    await page.evaluate(() => window.quillorn.open(0));
    await until(page, 'the menu', (s) => s.scene === 0);
    await page.waitForFunction(() => history.state === null);
  });

  await t.test('Back in the menu leaves', async () => {
    await page.goBack();
    assert.notEqual(new URL(page.url()).origin, new URL(browser.server.url).origin);
  });
});

test('a tap on the gliding level list stops it and opens nothing', async (t) => {
  const browser = await session(t);
  const page = await openGame(browser.context, browser.server.url);
  let s = await state(page);
  if (s.shown.includes('GPDR')) {
    const no = await page.evaluate(() => window.quillorn.center('gpdrNo'));
    await page.mouse.click(no.x, no.y);
    await until(page, 'the consent popup to close', (st) => !st.shown.includes('GPDR'));
  }
  const list = await page.evaluate(() => window.quillorn.rect('level12'));
  const x = list.x + list.width / 2;
  const y0 = list.y + list.height / 2;
  const fling = Array.from({ length: 6 }, (_, i) => ({ x, y: y0 - i * 40 }));
  await finger(page, fling);
  const gliding = (await state(page)).scroll;
  await page.waitForTimeout(50);
  assert.notEqual((await state(page)).scroll, gliding, 'the list glides on after the fling');
  await finger(page, [{ x, y: y0 }]);
  const stopped = (await state(page)).scroll;
  await page.waitForTimeout(300);
  s = await state(page);
  assert.equal(s.scroll, stopped, 'the tap stopped the list');
  assert.equal(s.scene, 0, 'the tap opened no level');
  const open = s.inView.find((n) => !s.locked.includes(n));
  const at = await page.evaluate((n) => window.quillorn.center('level' + n), open);
  await finger(page, [at]);
  await until(page, `a tap on level ${open} at rest to open it`, (st) => st.scene !== 0);
  assert.deepEqual(page.errors, []);
});

test('the hooks: rect names the hit area in CSS pixels, open opens a scene', async (t) => {
  const browser = await session(t);
  const page = await openGame(browser.context, browser.server.url);
  await openLevelOne(page);
  const rect = await page.evaluate(() => window.quillorn.rect('button1'));
  const center = await page.evaluate(() => window.quillorn.center('button1'));
  assert.ok(rect.width > 20 && rect.height > 20, JSON.stringify(rect));
  assert.ok(Math.abs(rect.x + rect.width / 2 - center.x) < 1 && Math.abs(rect.y + rect.height / 2 - center.y) < 1,
    'the hit area is centred on the object');
  assert.equal(await page.evaluate(() => window.quillorn.rect('noSuchThing')), null);
  assert.equal(await page.evaluate(() => window.quillorn.open(100000)), false, 'no scene 100000');
  assert.equal(await page.evaluate(() => window.quillorn.open(0)), true);
  await until(page, 'the menu', (s) => s.scene === 0);
});

test('on a screen taller than the game grows to, the bars above and below take the page colour, with nothing drawn on them', async (t) => {
  const tallest = { width: 360, height: 900 };  // 9:22.5, past the 9:21 the layout grows to
  const browser = await session(t, { viewport: tallest });
  const page = await openGame(browser.context, browser.server.url);
  const bars = await page.evaluate(() => getComputedStyle(document.body).backgroundColor.match(/\d+/g).map(Number));
  const frameTop = (tallest.height - tallest.width * 21 / 9) / 2;
  const xs = Array.from({ length: 12 }, (_, i) => 2 + i * 32);
  for (const scene of ['menu', 'level']) {
    if (scene === 'level') await openLevelOne(page);
    for (const y of [1, frameTop - 2, tallest.height - frameTop + 2, tallest.height - 1]) {
      assert.deepEqual(await rowColours(page, y, xs), xs.map(() => bars), `${scene}: the bar at y ${y}`);
    }
    for (const c of await rowColours(page, frameTop + 2, xs)) assert.notDeepEqual(c, bars, `${scene}: the game starts under the bar`);
  }
});

test('a phone turned sideways is asked to turn back, and the game takes nothing meanwhile', async (t) => {
  const browser = await session(t);
  const page = await openGame(browser.context, browser.server.url);
  const level = await openLevelOne(page);
  await page.setViewportSize({ width: 844, height: 390 });
  let s = await until(page, 'the card asking to turn the phone', (st) => st.shown.includes('rotateNote'));
  assert.equal(await page.locator('#rotateNote').isVisible(), true);
  assert.match(await page.locator('#rotateNote').innerText(), /Turn your phone upright/);
  await page.keyboard.type(level.words[0]);
  await page.keyboard.press('Enter');
  await page.touchscreen.tap(422, 195);
  await page.waitForTimeout(200);
  s = await state(page);
  assert.equal(s.found[0], false, 'keys typed under the card find nothing');
  assert.equal(s.scene, level.scene, 'a tap on the card opens nothing');
  await page.setViewportSize({ width: 390, height: 780 });
  s = await until(page, 'the card to go once upright', (st) => !st.shown.includes('rotateNote'));
  assert.equal(await page.locator('#rotateNote').isVisible(), false);
});
