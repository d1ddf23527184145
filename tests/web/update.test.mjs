// A new build of the site while the game is open: its service worker fetches the new files and waits
// for the old build's pages to close; the running game goes on with its own build's files (a file it
// fetches later is still the old one), and so does a reload while the old build is open.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, unlinkSync, writeFileSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launch, openGame, serve, sitePath } from './support.mjs';

const meanings = (page) => page.evaluate(() => fetch('meanings.txt').then((r) => r.text()));

test('a new build waits for the old one to close and never mixes into a running game', async (t) => {
  const site = mkdtempSync(join(tmpdir(), 'quillorn-site-'));
  cpSync(sitePath(), site, { recursive: true });
  const server = await serve(site);
  const profile = mkdtempSync(join(tmpdir(), 'quillorn-profile-'));
  const context = await launch(profile);
  t.after(async () => {
    await context.close().catch(() => {});
    await server.stop();
    rmSync(profile, { recursive: true, force: true });
    rmSync(site, { recursive: true, force: true });
  });
  const page = await openGame(context, server.url);
  await page.evaluate(() => navigator.serviceWorker.ready.then(() => undefined));
  await page.waitForFunction(() => window.quillorn.meaningsLoaded(), null, { timeout: 20000 });
  const before = await meanings(page);

  // The next build: other meanings and its own service worker (a new digest names its cache).
  const added = 'zzzz\tnoun\ta word only the next build knows\n';
  writeFileSync(join(site, 'meanings.txt'), before + added);
  for (const copy of ['meanings.txt.br', 'meanings.txt.gz']) if (existsSync(join(site, copy))) unlinkSync(join(site, copy));
  const sw = readFileSync(join(site, 'sw.js'), 'utf8');
  writeFileSync(join(site, 'sw.js'), sw.replace(/var CACHE = 'quillorn-[^']*'/, "var CACHE = 'quillorn-nextbuild'"));

  await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
  await page.waitForFunction(() => navigator.serviceWorker.getRegistration().then((r) => r.waiting !== null),
    null, { timeout: 20000, polling: 100 });
  assert.equal(await meanings(page), before, 'the running game keeps its own build\'s files');
  await page.reload();
  await page.waitForFunction(() => window.quillorn.firstFrameMs !== null, null, { timeout: 30000 });
  assert.equal(await meanings(page), before, 'a reload while the old build is open stays on it');

  assert.deepEqual(page.errors, []);
});
