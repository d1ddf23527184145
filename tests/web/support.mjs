// What the browser tests and the page benchmark share: the site served on 127.0.0.1, Debian's chromium
// started by playwright-core on a profile folder, and the page's own test hook (window.quillorn).
import { spawn, execFileSync } from 'node:child_process';
import { once } from 'node:events';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

/// The built site: QUILLORN_SITE (set by the web build's CTest entries), else build/web/site.
export function sitePath() {
  const root = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
  return process.env.QUILLORN_SITE || join(root, 'build', 'web', 'site');
}

// The flags that let this machine's chromium run headless and quietly; playwright adds --no-sandbox
// itself when it runs as root.
const CHROMIUM_FLAGS = [
  '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--disable-features=Translate,MediaRouter',
];

export function chromiumPath() {
  if (process.env.QUILLORN_CHROMIUM) return process.env.QUILLORN_CHROMIUM;
  try {
    return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  } catch {
    throw new Error('chromium is not installed (tools/deps.sh installs it)');
  }
}

/// Serves SITE on 127.0.0.1 at a free port with the game's own server (tools/serve-site.mjs, which
/// sends the build's compressed copies); resolves to { url, stop(), sent() }, where sent() takes the
/// answers the server gave since the last call, as { status, path, bytes }.
export async function serve(site) {
  const root = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..');
  const server = spawn(process.execPath, [join(root, 'tools', 'serve-site.mjs'), '--log', site, '0'], {
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  let seen = '';
  let answers = [];
  let partial = '';
  server.stdout.on('data', (chunk) => {
    const lines = (partial + chunk).split('\n');
    partial = lines.pop();
    for (const line of lines) {
      const m = /^sent (\d+) (\S+) (\d+)$/.exec(line);
      if (m) answers.push({ status: Number(m[1]), path: m[2], bytes: Number(m[3]) });
    }
  });
  const port = await new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error('the web server did not start: ' + seen)), 10000);
    const read = (chunk) => {
      seen += chunk;
      const m = /127\.0\.0\.1:(\d+)\//.exec(seen);
      if (m) {
        clearTimeout(timer);
        resolve(Number(m[1]));
      }
    };
    server.stdout.on('data', read);
    server.stderr.on('data', (chunk) => { seen += chunk; });
    server.on('exit', (code) => reject(new Error('the web server stopped (' + code + '): ' + seen)));
  });
  return {
    url: `http://127.0.0.1:${port}/`,
    sent() {
      const taken = answers;
      answers = [];
      return taken;
    },
    async stop() {
      if (server.exitCode !== null) return;
      server.kill();
      await once(server, 'exit');
    },
  };
}

/// A phone-shaped window in portrait on a profile folder kept between launches.
export async function launch(profile, { args = [], ...options } = {}) {
  return chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(),
    headless: true,
    args: [...CHROMIUM_FLAGS, ...args],
    viewport: { width: 390, height: 780 },
    deviceScaleFactor: 2,
    hasTouch: true,
    ...options,
  });
}

/// Opens the page and waits for its first frame; page errors fail the test that reads page.errors.
export async function openGame(context, url) {
  const page = context.pages()[0] || (await context.newPage());
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(e.message));
  await page.goto(url);
  await page.waitForFunction(() => window.quillorn && window.quillorn.firstFrameMs !== null, null, { timeout: 30000 });
  return page;
}

export const state = (page) => page.evaluate(() => window.quillorn.state());

/// The centre of a named object in CSS pixels, or a clear failure when it does not show.
export async function center(page, name) {
  const at = await page.evaluate((n) => window.quillorn.center(n), name);
  if (!at) throw new Error(`no visible object named "${name}"`);
  return at;
}

/// Waits until the game's state passes the check; fails with the last state seen.
export async function until(page, what, check, timeout = 10000) {
  const end = Date.now() + timeout;
  let last = null;
  while (Date.now() < end) {
    last = await state(page);
    if (last && check(last)) return last;
    await page.waitForTimeout(50);
  }
  throw new Error(`timed out waiting for ${what}; the state was ${JSON.stringify(last)}`);
}

export async function clickObject(page, name) {
  const at = await center(page, name);
  await page.mouse.click(at.x, at.y);
}

/// Level 1 from the menu, once its wheel and rows are up; on a fresh profile the consent question is
/// answered first.
export async function openLevelOne(page) {
  let s = await state(page);
  if (s.shown && s.shown.includes('GPDR')) {
    await clickObject(page, 'gpdrNo');
    s = await until(page, 'the consent popup to close', (st) => !st.shown.includes('GPDR'));
  }
  await clickObject(page, 'level1');
  return until(page, 'level 1 to start', (st) => st.scene === 1 && st.words?.length > 0 && st.letters?.length > 0 && st.found.length >= st.words.length);
}

// The wheel's buttons are button1..buttonN in the order of the state's letters.
async function wheelPath(page, word) {
  const s = await state(page);
  const used = new Set();
  const path = [];
  for (const letter of word) {
    const i = [...s.letters].findIndex((l, k) => l === letter && !used.has(k));
    if (i < 0) throw new Error(`the wheel ${s.letters} has no unused "${letter}"`);
    used.add(i);
    path.push(await center(page, 'button' + (i + 1)));
  }
  return path;
}

// Points every few pixels along the path, so the trace crosses the wheel as a finger does.
function along(path, step = 12) {
  const points = [path[0]];
  for (let i = 1; i < path.length; i++) {
    const a = path[i - 1], b = path[i];
    const n = Math.max(1, Math.ceil(Math.hypot(b.x - a.x, b.y - a.y) / step));
    for (let k = 1; k <= n; k++) points.push({ x: a.x + (b.x - a.x) * k / n, y: a.y + (b.y - a.y) * k / n });
  }
  return points;
}

/// One finger through CDP touch events (playwright's touchscreen only taps): down at the first point,
/// along the rest, up at the last.
export async function finger(page, points) {
  const cdp = await page.context().newCDPSession(page);
  const touch = (type, p) => cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: p ? [{ x: p.x, y: p.y, id: 1, radiusX: 4, radiusY: 4, force: 1 }] : [],
  });
  await touch('touchStart', points[0]);
  for (const p of points.slice(1)) await touch('touchMove', p);
  await touch('touchEnd', null);
  await cdp.detach();
}

/// Traces a word with one finger.
export async function touchTrace(page, word) {
  await finger(page, along(await wheelPath(page, word)));
}

/// The canvas's colours along a row, in CSS pixels, as [r, g, b] each.
export async function rowColours(page, y, xs) {
  return page.evaluate(({ y, xs }) => {
    const canvas = document.getElementById('canvas');
    const ratio = canvas.width / canvas.getBoundingClientRect().width;
    const c = canvas.getContext('2d');
    return xs.map((x) => [...c.getImageData(Math.round(x * ratio), Math.round(y * ratio), 1, 1).data].slice(0, 3));
  }, { y, xs });
}

/// A two-letter text the level's wheel spells that is no word of the level nor of the bonus list
/// (null where every pair is a word).
export function notAWord(level) {
  const bonus = new Set(readFileSync(join(sitePath(), 'bonus-words.txt'), 'utf8').split('\n'));
  const letters = [...level.letters];
  for (const a of letters) for (const b of letters)
    if (a !== b && !level.words.includes(a + b) && !bonus.has((a + b).toLowerCase())) return a + b;
  return null;
}

/// Traces a word with the mouse held down.
export async function mouseTrace(page, word) {
  const points = along(await wheelPath(page, word));
  await page.mouse.move(points[0].x, points[0].y);
  await page.mouse.down();
  for (const p of points.slice(1)) await page.mouse.move(p.x, p.y);
  await page.mouse.up();
}

/// For one test: the site served, a fresh profile folder and chromium on it, all removed when the test
/// ends. restart() closes the browser and starts it again on the same profile.
export async function session(t, options = {}) {
  const server = await serve(sitePath());
  const profile = mkdtempSync(join(tmpdir(), 'quillorn-profile-'));
  const s = { server, profile, context: await launch(profile, options) };
  s.restart = async () => {
    await s.context.close();
    s.context = await launch(profile, options);
  };
  t.after(async () => {
    await s.context.close().catch(() => {});
    await server.stop();
    rmSync(profile, { recursive: true, force: true });
  });
  return s;
}
