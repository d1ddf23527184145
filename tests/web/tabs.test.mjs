// Two tabs of the game on one profile: one writes the saves, the other waits behind a card and loads
// nothing until it takes over or the writing tab goes away; no found word is lost either way.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { openGame, openLevelOne, session, touchTrace, until } from './support.mjs';

const savesSettled = (page) => page.waitForFunction(() => window.quillorn.savesPending() === false, null, { timeout: 10000 });
const waitsBehindCard = (page) => page.waitForFunction(() => window.quillorn && window.quillorn.otherTab === true, null, { timeout: 30000 });
const started = (page) => page.waitForFunction(() => window.quillorn.firstFrameMs !== null, null, { timeout: 30000 });

test('two tabs: one writes, the other waits, takes over and keeps every word', async (t) => {
  const browser = await session(t);
  const first = await openGame(browser.context, browser.server.url);
  const level = await openLevelOne(first);
  const words = level.words;
  await touchTrace(first, words[0]);
  await until(first, `${words[0]} to be found`, (s) => s.found[0]);

  const second = await browser.context.newPage();
  second.errors = [];
  second.on('pageerror', (e) => second.errors.push(e.message));
  await second.goto(browser.server.url);
  await waitsBehindCard(second);
  assert.match(await second.locator('#status').innerText(), /Quillorn is open in another tab/);
  assert.equal(await second.evaluate(() => window.quillorn.state()), null, 'the waiting tab has not started the game');

  await t.test('taking over: the first tab stores its word and waits, the second starts with it', async () => {
    await second.getByRole('button', { name: 'Play here' }).click();
    await started(second);
    await waitsBehindCard(first);
    const s = await openLevelOne(second);
    assert.equal(s.found[0], true, `${words[0]}, found in the first tab, is kept`);
    await touchTrace(second, words[1]);
    await until(second, `${words[1]} to be found`, (st) => st.found[1]);
    await savesSettled(second);
  });

  await t.test('the writing tab closed: the waiting one starts with what it stored', async () => {
    assert.deepEqual(second.errors, []);
    await second.close();
    await started(first);
    const s = await openLevelOne(first);
    assert.deepEqual(s.found.slice(0, 2), [true, true]);
    assert.deepEqual(first.errors, []);
  });
});
