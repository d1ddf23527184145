// The web page's first visit, measured in Debian's headless chromium against the site served on
// 127.0.0.1 by the game's own server (tools/serve-site.mjs, the build's Brotli and gzip copies): the
// bytes the visit takes on the wire (the page, its files, what the service worker keeps and the
// meanings and bonus words fetched after the first frame; the bodies as the server sent them, and the
// same answers as the build's gzip copies), how long until the game's first frame is on the canvas,
// unthrottled and under Chromium's "Slow 4G" network with the processor slowed four times, and the
// frames a second while a finger traces on the wheel with the processor slowed four times.
// Prints one line per figure, medians with the spread of the runs:
//   NAME<TAB>VALUE<TAB>GOAL
// then the median visit's answers, a line each.
// Run: node benchmarks/WebPageBench.mjs [RUNS]   (the site must be built: cmake --build build/web)
import { existsSync, mkdtempSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { center, launch, openLevelOne, serve, sitePath, state } from '../tests/web/support.mjs';

const runs = Number(process.argv[2] || 5);
const site = sitePath();
const server = await serve(site);

// DevTools' "Slow 4G": 562.5 ms of latency, 180 000 bytes a second down, 84 375 up.
const SLOW_4G = { offline: false, latency: 562.5, downloadThroughput: 180000, uploadThroughput: 84375 };

const size = (path) => (existsSync(path) ? statSync(path).size : null);
// An answer's body had it been sent as the build's gzip copy (the file itself where it has none).
const gzipBytes = (a) => (a.status !== 200 ? 0 : size(join(site, a.path + '.gz')) ?? a.bytes);
const sum = (answers, bytes = (a) => a.bytes) => answers.reduce((total, a) => total + bytes(a), 0);

async function throttle(context, page, network) {
  const cdp = await context.newCDPSession(page);
  if (network) {
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', SLOW_4G);
  }
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  return cdp;
}

// One first visit on a fresh profile: the first frame's time since the navigation began and the
// answers the server sent before it and until the service worker held every file and the meanings
// and bonus words were in.
async function firstVisit(throttled) {
  const profile = mkdtempSync(join(tmpdir(), 'quillorn-bench-'));
  const context = await launch(profile);
  try {
    const page = context.pages()[0] || (await context.newPage());
    if (throttled) await throttle(context, page, true);
    server.sent();
    await page.goto(server.url);
    await page.waitForFunction(() => window.quillorn && window.quillorn.firstFrameMs !== null, null, { timeout: 60000 });
    const firstFrameMs = await page.evaluate(() => window.quillorn.firstFrameMs);
    // What the first frame waited for: the bodies that had arrived by then, as sent.
    const beforeFrame = await page.evaluate(() => performance.getEntriesByType('navigation')
      .concat(performance.getEntriesByType('resource'))
      .filter((e) => e.responseEnd <= window.quillorn.firstFrameMs)
      .reduce((total, e) => total + e.encodedBodySize, 0));
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => undefined));
    await page.waitForFunction(() => window.quillorn.meaningsLoaded() && window.quillorn.bonusWordsLoaded() &&
      (!window.quillorn.dailyLoaded || window.quillorn.dailyLoaded()), null,
      { timeout: 60000 });
    // The service worker's copies may still be on their way once it is ready.
    await page.waitForTimeout(throttled ? 3000 : 300);
    const sent = server.sent();
    const bonus = sent.filter((a) => a.path === '/bonus-words.txt');
    return {
      firstFrameMs,
      sent,
      bytes: sum(sent),
      gzip: sum(sent, gzipBytes),
      beforeFrame,
      files: sent.length,
      bonusBytes: sum(bonus),
      bonusBodies: bonus.filter((a) => a.status === 200).length,
    };
  } finally {
    await context.close();
    rmSync(profile, { recursive: true, force: true });
  }
}

// Level 1 on a fresh profile, then a finger tracing back and forth over the wheel's letters for
// three seconds (a move every 16 ms, as a phone's screen reports them) with the processor slowed
// four times. Counts the page's animation frames meanwhile: every one runs the game's frame, which
// redraws the trace as it follows the finger.
async function tracing() {
  const profile = mkdtempSync(join(tmpdir(), 'quillorn-bench-'));
  const context = await launch(profile);
  try {
    const page = context.pages()[0] || (await context.newPage());
    await page.goto(server.url);
    await page.waitForFunction(() => window.quillorn && window.quillorn.firstFrameMs !== null, null, { timeout: 60000 });
    await openLevelOne(page);
    await page.waitForTimeout(1500);  // the level's opening animations
    const letters = (await state(page)).letters.length;
    const stops = [];
    for (let i = 1; i <= letters; i++) stops.push(await center(page, 'button' + i));
    const cdp = await throttle(context, page, false);
    const touch = (type, p) => cdp.send('Input.dispatchTouchEvent', {
      type, touchPoints: p ? [{ x: p.x, y: p.y, id: 1, radiusX: 4, radiusY: 4, force: 1 }] : [],
    });
    await page.evaluate(() => {
      const seen = (window.quillornBenchFrames = []);
      const tick = (t) => { seen.push(t); if (!window.quillornBenchStop) requestAnimationFrame(tick); };
      requestAnimationFrame(tick);
    });
    // One leg a quarter second: letter 1, 2, ... N, N-1, ... 1, ...
    const legMs = 250, durationMs = 3000;
    const start = Date.now();
    await touch('touchStart', stops[0]);
    for (let next = start; ; next += 16) {
      const t = Date.now() - start;
      if (t >= durationMs) break;
      const leg = Math.floor(t / legMs), f = (t % legMs) / legMs, n = stops.length;
      const at = (k) => stops[(k % (2 * n - 2)) < n ? k % (2 * n - 2) : 2 * n - 2 - (k % (2 * n - 2))];
      const a = at(leg), b = at(leg + 1);
      await touch('touchMove', { x: a.x + (b.x - a.x) * f, y: a.y + (b.y - a.y) * f });
      const wait = next + 16 - Date.now();
      if (wait > 0) await new Promise((r) => setTimeout(r, wait));
    }
    await touch('touchEnd', null);
    const frames = await page.evaluate(() => { window.quillornBenchStop = true; return window.quillornBenchFrames; });
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
    const gaps = frames.slice(1).map((t, i) => t - frames[i]);
    const span = frames[frames.length - 1] - frames[0];
    return { fps: (1000 * gaps.length) / span, longestMs: Math.max(...gaps), late: gaps.filter((g) => g > 25).length };
  } finally {
    await context.close();
    rmSync(profile, { recursive: true, force: true });
  }
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const spread = (xs, digits = 0, unit = '') =>
  `${median(xs).toFixed(digits)}${unit} (${Math.min(...xs).toFixed(digits)}–${Math.max(...xs).toFixed(digits)})`;
const kb = (xs) => spread(xs.map((x) => x / 1024), 0, ' KB');

try {
  const visits = [];
  for (let i = 0; i < runs; i++) visits.push(await firstVisit(false));
  const slow = [];
  for (let i = 0; i < Math.min(runs, 3); i++) slow.push(await firstVisit(true));
  const traces = [];
  for (let i = 0; i < Math.min(runs, 3); i++) traces.push(await tracing());
  console.log(`web page first visit, bytes on the wire (${median(visits.map((v) => v.files))} answers), median (min–max)\t${kb(visits.map((v) => v.bytes))}\t<= 350 KB`);
  console.log(`web page first visit, the same answers as gzip\t${kb(visits.map((v) => v.gzip))}\t`);
  console.log(`web page first visit, bytes the first frame waits for (Slow 4G runs)\t${kb(slow.map((v) => v.beforeFrame))}\t`);
  // The bonus list's part of it: its answers as sent (the page's fetch, and the service worker's copy
  // when the browser's cache cannot answer it with a 304), and the same bodies as the build's gzip copy.
  const bonusGzip = size(join(site, 'bonus-words.txt.gz')) ?? 0;
  const bonusBodies = median(visits.map((v) => v.bonusBodies));
  console.log(`web page first visit, the bonus words (${bonusBodies === 1 ? 'sent once' : `sent ${bonusBodies} times`}; as sent, and as gzip)\t${(median(visits.map((v) => v.bonusBytes)) / 1024).toFixed(1)} KB (${(bonusBodies * bonusGzip / 1024).toFixed(1)} KB gzip)\t<= 60 KB gzip`);
  // A busy machine stretches single runs a lot; the fastest run shows what the page itself needs.
  console.log(`web page first frame, headless chromium, median of ${runs} (min–max)\t${spread(visits.map((v) => v.firstFrameMs), 0, ' ms')}\t< 500 ms`);
  console.log(`web page first frame, Slow 4G and 4x slower processor, median of ${slow.length} (min–max)\t${spread(slow.map((v) => v.firstFrameMs), 0, ' ms')}\t<= 2500 ms`);
  console.log(`web page tracing on the wheel, 4x slower processor, frames a second, median of ${traces.length} (min–max)\t${spread(traces.map((t) => t.fps), 1)}\t60`);
  console.log(`web page tracing, longest frame gap; gaps over 25 ms in 3 s\t${spread(traces.map((t) => t.longestMs), 0, ' ms')}; ${spread(traces.map((t) => t.late))}\t`);
  // Where the bytes go: the answers of the visit with the median total.
  const typical = [...visits].sort((a, b) => a.bytes - b.bytes)[Math.floor(visits.length / 2)];
  const byPath = new Map();
  for (const a of typical.sent) {
    const row = byPath.get(a.path) || { bytes: 0, gzip: 0, answers: [] };
    row.bytes += a.bytes;
    row.gzip += gzipBytes(a);
    row.answers.push(a.status);
    byPath.set(a.path, row);
  }
  for (const [path, row] of [...byPath].sort((a, b) => b[1].bytes - a[1].bytes))
    console.log(`  ${path}\t${(row.bytes / 1024).toFixed(1)} KB (gzip ${(row.gzip / 1024).toFixed(1)} KB)\t${row.answers.join(' ')}`);
} finally {
  await server.stop();
}
