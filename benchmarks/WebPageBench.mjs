// The web page's first visit, measured in Debian's headless chromium against the site served on
// 127.0.0.1: what it downloads (each file gzipped, as a compressing server would send it) and how long
// until the game's first frame is on the canvas. Prints one line per figure:
//   NAME<TAB>VALUE<TAB>GOAL
// Run: node benchmarks/WebPageBench.mjs [RUNS]   (the site must be built: cmake --build build/web)
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { launch, serve, sitePath } from '../tests/web/support.mjs';

const runs = Number(process.argv[2] || 5);
const site = sitePath();
const server = await serve(site);

// One first visit on a fresh profile: the files fetched (by the page and its service worker) and the
// first frame's time since the navigation began.
async function firstVisit() {
  const profile = mkdtempSync(join(tmpdir(), 'quillorn-bench-'));
  const context = await launch(profile);
  const files = new Set();
  context.on('request', (request) => {
    const url = new URL(request.url());
    if (url.origin + '/' === server.url) files.add(url.pathname === '/' ? '/index.html' : url.pathname);
  });
  try {
    const page = context.pages()[0] || (await context.newPage());
    await page.goto(server.url);
    await page.waitForFunction(() => window.quillorn && window.quillorn.firstFrameMs !== null, null, { timeout: 30000 });
    const firstFrameMs = await page.evaluate(() => window.quillorn.firstFrameMs);
    // The service worker keeps a copy of each file for offline play; wait for it to have them all.
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => undefined));
    return { firstFrameMs, files: [...files] };
  } finally {
    await context.close();
    rmSync(profile, { recursive: true, force: true });
  }
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

try {
  const visits = [];
  for (let i = 0; i < runs; i++) visits.push(await firstVisit());
  // What the service worker fetches for itself is not seen from the page: add the files it keeps.
  const kept = /var FILES = \[([^\]]*)\]/.exec(readFileSync(join(site, 'sw.js'), 'utf8'));
  const swFiles = kept ? [...kept[1].matchAll(/"([^"]+)"/g)].map((m) => '/' + m[1].replace(/^\.\/$/, 'index.html')) : [];
  const files = new Set([...visits.flatMap((v) => v.files), ...swFiles]);
  let bytes = 0;
  for (const file of files) bytes += gzipSync(readFileSync(join(site, decodeURIComponent(file))), { level: 9 }).length;
  console.log(`web page first visit, gzip (${files.size} files)\t${(bytes / 1024).toFixed(0)} KB\t< 400 KB`);
  // A busy machine stretches single runs a lot; the fastest run shows what the page itself needs.
  const times = visits.map((v) => v.firstFrameMs);
  console.log(`web page first frame, headless chromium, median of ${runs} (fastest)\t${median(times).toFixed(0)} ms (${Math.min(...times).toFixed(0)} ms)\t< 500 ms`);
} finally {
  await server.stop();
}
