// The page lets only web pages over https out of the game, as the desktop does: the consent card's
// Privacy policy opens in a new tab, and an address of any other kind a button could carry (plain
// http, javascript:, data:, a file, one with a line break or of no sane length) never reaches the browser.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { clickObject, openGame, session, until } from './support.mjs';

const refused = [
  'http://quillorn.example/',
  'HTTPS://quillorn.example/',
  ' https://quillorn.example/',
  'javascript:alert(document.cookie)',
  'data:text/html,<script>alert(1)</script>',
  'file:///etc/passwd',
  '//quillorn.example/',
  'https://quillorn.example/\nnext',
  'https://quillorn.example/' + 'a'.repeat(9000),
];

test('only https addresses leave the page', async (t) => {
  const { server, context } = await session(t);
  await context.addInitScript(() => {
    window.openedByPage = [];
    window.open = (...args) => { window.openedByPage.push(args); return null; };
  });
  const page = await openGame(context, server.url);
  await until(page, 'the consent card', (s) => s.shown.includes('GPDR'));
  await clickObject(page, 'Privacy');
  const opened = await page.waitForFunction(() => window.openedByPage.length > 0 && window.openedByPage)
    .then((h) => h.jsonValue());
  assert.equal(opened.length, 1);
  assert.match(opened[0][0], /^https:\/\/.+privacy/);
  assert.deepEqual(opened[0].slice(1), ['_blank', 'noopener']);

  for (const address of refused) await page.evaluate((a) => window.quillorn.openUrl(a), address);
  await page.evaluate((a) => window.quillorn.openUrl(a), 'https://quillorn.example/after');
  const all = await page.evaluate(() => window.openedByPage.map((args) => args[0]));
  assert.deepEqual(all.slice(1), ['https://quillorn.example/after'], 'no refused address was opened');
  assert.deepEqual(page.errors, []);
});
