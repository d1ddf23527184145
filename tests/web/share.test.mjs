// The share prompt on the web, where there is no Android: its Share hands the message to the
// browser's share sheet when the browser has one, and to the clipboard when it has none.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { clickObject, openGame, session, state, until } from './support.mjs';

// The browser's share sheet, as a phone's would take it; replaced before the page's scripts run.
// Each records the event the page was handling when it was called: a browser lets a page share or
// copy only from inside the press's own handler.
function withShareSheet() {
  window.sharedByPage = [];
  Object.defineProperty(Navigator.prototype, 'share', {
    configurable: true,
    value: (data) => { window.sharedByPage.push({ ...data, during: window.event?.type }); return Promise.resolve(); },
  });
}
function withoutShareSheet() {
  window.sharedByPage = [];
  Object.defineProperty(Navigator.prototype, 'share', { configurable: true, value: undefined });
  const write = Clipboard.prototype.writeText;
  Clipboard.prototype.writeText = function (text) {
    window.copiedDuring = window.event?.type;
    return write.call(this, text);
  };
}
// A clipboard that refuses the message, by either road.
function withRefusingClipboard() {
  window.sharedByPage = [];
  Object.defineProperty(Navigator.prototype, 'share', { configurable: true, value: undefined });
  Clipboard.prototype.writeText = function () {
    window.copiedDuring = window.event?.type;
    return new Promise((resolve, reject) => setTimeout(() => reject(new DOMException('denied', 'NotAllowedError')), 300));
  };
  Document.prototype.execCommand = () => false;
}

// The share prompt opens at the 15th menu start: the first page load plus 14 reloads.
async function reachSharePrompt(page) {
  let s = await until(page, 'the menu', (st) => st.scene === 0);
  if (s.shown.includes('GPDR')) {
    await clickObject(page, 'gpdrNo');
    await until(page, 'the consent popup to close', (st) => !st.shown.includes('GPDR'));
  }
  for (let start = 2; start <= 15; start++) {
    await page.waitForFunction(() => window.quillorn.savesPending() === false);
    await page.reload();
    await page.waitForFunction(() => window.quillorn.firstFrameMs !== null, null, { timeout: 30000 });
    s = await until(page, 'the menu', (st) => st.scene === 0);
    assert.equal(s.shown.includes('shareCanvas'), start === 15, `the share prompt at menu start ${start}`);
  }
}

const cases = [
  { name: 'a browser with a share sheet gets the message there', setup: withShareSheet, sheet: true },
  { name: 'a browser without one gets the message on the clipboard', setup: withoutShareSheet, sheet: false },
];

test('a clipboard that refuses the message is told apart from one that took it', async (t) => {
  const { server, context } = await session(t);
  await context.addInitScript(withRefusingClipboard);
  const page = await openGame(context, server.url);
  await reachSharePrompt(page);
  await clickObject(page, 'ShareText');
  assert.equal(await page.evaluate(() => window.copiedDuring), 'pointerup', 'the copy is asked inside the release');
  assert.equal(await page.evaluate(() => Module.quillornCopy), 'copying', 'not copied before the clipboard answers');
  await page.waitForFunction(() => Module.quillornCopy === 'failed', null, { timeout: 5000 });
  assert.ok((await state(page)).shown.includes('shareCanvas'), 'the card stays to say the copy failed');
  await until(page, 'the share prompt to close', (st) => !st.shown.includes('shareCanvas'));
  assert.deepEqual(page.errors, []);
});

for (const c of cases) {
  test(c.name, async (t) => {
    const { server, context } = await session(t);
    await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: server.url });
    await context.addInitScript(c.setup);
    const page = await openGame(context, server.url);
    await reachSharePrompt(page);
    await page.evaluate(() => navigator.clipboard.writeText('before'));

    await clickObject(page, 'ShareText');
    if (!c.sheet) {
      // The clipboard shows no sign of its own: the card stays a moment to say "Copied".
      await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
      assert.ok((await state(page)).shown.includes('shareCanvas'), 'the card stays to say the message was copied');
    }
    await until(page, 'the share prompt to close', (st) => !st.shown.includes('shareCanvas'));
    const shared = await page.waitForFunction(async (sheet) => {
      const got = sheet ? window.sharedByPage[0]?.text : await navigator.clipboard.readText();
      return got && got !== 'before' ? got : null;
    }, c.sheet, { timeout: 5000 }).then((h) => h.jsonValue());
    assert.match(shared, /^How many words can you find from the word MARKET/);
    if (!c.sheet) {
      assert.equal(await page.evaluate(() => window.copiedDuring), 'pointerup', 'the copy is asked inside the release');
      assert.equal(await page.evaluate(() => Module.quillornCopy), 'copied');
    }
    if (c.sheet) {
      assert.equal(await page.evaluate(() => window.sharedByPage[0].during), 'pointerup', 'the sheet opens inside the release');
      assert.equal(await page.evaluate(() => window.sharedByPage.length), 1);
      assert.equal(await page.evaluate(() => window.sharedByPage[0].title), 'Quillorn');
      assert.equal(await page.evaluate(() => navigator.clipboard.readText()), 'before', 'the clipboard is left alone');
    }
    assert.deepEqual(page.errors, []);
  });
}

test('a link opens inside the release that pressed it', async (t) => {
  const { server, context } = await session(t);
  await context.addInitScript(() => {
    window.openedDuring = [];
    window.open = () => { window.openedDuring.push(window.event?.type); return null; };
  });
  const page = await openGame(context, server.url);
  await until(page, 'the consent card', (s) => s.shown.includes('GPDR'));
  await clickObject(page, 'Privacy');
  await page.waitForFunction(() => window.openedDuring.length > 0);
  assert.deepEqual(await page.evaluate(() => window.openedDuring), ['pointerup']);
  const at = await page.evaluate(() => window.quillorn.center('Privacy'));
  await page.touchscreen.tap(at.x, at.y);
  await page.waitForFunction(() => window.openedDuring.length > 1);
  assert.deepEqual(await page.evaluate(() => window.openedDuring), ['pointerup', 'pointerup'], 'a finger\'s tap too');
  assert.deepEqual(page.errors, []);
});
