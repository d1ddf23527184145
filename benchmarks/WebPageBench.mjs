// The web page's first visit, measured in Debian's headless chromium against the site served on
// 127.0.0.1 by the game's own server (tools/serve-site.mjs, the build's Brotli and gzip copies): the
// bytes the visit takes on the wire (the page, its files, what the service worker keeps and the
// meanings and bonus words fetched after the first frame; the bodies as the server sent them) and how long until the
// game's first frame is on the canvas, unthrottled and under Chromium's "Slow 4G" network with the
// processor slowed four times. Prints one line per figure:
//   NAME<TAB>VALUE<TAB>GOAL
// Run: node benchmarks/WebPageBench.mjs [RUNS]   (the site must be built: cmake --build build/web)
import { existsSync, mkdtempSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launch, serve, sitePath } from '../tests/web/support.mjs';

const runs = Number(process.argv[2] || 5);
const server = await serve(sitePath());

// DevTools' "Slow 4G": 562.5 ms of latency, 180 000 bytes a second down, 84 375 up.
const SLOW_4G = { offline: false, latency: 562.5, downloadThroughput: 180000, uploadThroughput: 84375 };

// One first visit on a fresh profile: the first frame's time since the navigation began and the
// bytes the server sent until the service worker held every file and the meanings and bonus words were in.
async function firstVisit(throttled) {
  const profile = mkdtempSync(join(tmpdir(), 'quillorn-bench-'));
  const context = await launch(profile);
  try {
    const page = context.pages()[0] || (await context.newPage());
    if (throttled) {
      const cdp = await context.newCDPSession(page);
      await cdp.send('Network.enable');
      await cdp.send('Network.emulateNetworkConditions', SLOW_4G);
      await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    }
    server.sent();
    await page.goto(server.url);
    await page.waitForFunction(() => window.quillorn && window.quillorn.firstFrameMs !== null, null, { timeout: 60000 });
    const firstFrameMs = await page.evaluate(() => window.quillorn.firstFrameMs);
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
      bytes: sent.reduce((sum, a) => sum + a.bytes, 0),
      files: sent.length,
      bonusBytes: bonus.reduce((sum, a) => sum + a.bytes, 0),
      bonusBodies: bonus.filter((a) => a.status === 200).length,
    };
  } finally {
    await context.close();
    rmSync(profile, { recursive: true, force: true });
  }
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

try {
  const visits = [];
  for (let i = 0; i < runs; i++) visits.push(await firstVisit(false));
  const slow = [];
  for (let i = 0; i < Math.min(runs, 3); i++) slow.push(await firstVisit(true));
  const bytes = median(visits.map((v) => v.bytes));
  console.log(`web page first visit, bytes on the wire (${median(visits.map((v) => v.files))} answers)\t${(bytes / 1024).toFixed(0)} KB\t<= 350 KB`);
  // The bonus list's part of it: its answers as sent (the page's fetch, and the service worker's copy
  // when the browser's cache cannot answer it with a 304), and the same bodies as the build's gzip copy.
  const bonusGzip = existsSync(join(sitePath(), 'bonus-words.txt.gz')) ? statSync(join(sitePath(), 'bonus-words.txt.gz')).size : 0;
  const bonusBodies = median(visits.map((v) => v.bonusBodies));
  console.log(`web page first visit, the bonus words (${bonusBodies === 1 ? 'sent once' : `sent ${bonusBodies} times`}; as sent, and as gzip)\t${(median(visits.map((v) => v.bonusBytes)) / 1024).toFixed(1)} KB (${(bonusBodies * bonusGzip / 1024).toFixed(1)} KB gzip)\t<= 60 KB gzip`);
  // A busy machine stretches single runs a lot; the fastest run shows what the page itself needs.
  const times = visits.map((v) => v.firstFrameMs);
  console.log(`web page first frame, headless chromium, median of ${runs} (fastest)\t${median(times).toFixed(0)} ms (${Math.min(...times).toFixed(0)} ms)\t< 500 ms`);
  const slowTimes = slow.map((v) => v.firstFrameMs);
  console.log(`web page first frame, Slow 4G and 4x slower processor, median of ${slow.length} (fastest)\t${median(slowTimes).toFixed(0)} ms (${Math.min(...slowTimes).toFixed(0)} ms)\t<= 2500 ms`);
} finally {
  await server.stop();
}
