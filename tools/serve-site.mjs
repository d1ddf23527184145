// Serves a built site (build/web/site) on 127.0.0.1 only, for playing the web page on this machine and
// for the browser tests. Files the build compressed ahead (NAME.br, NAME.gz beside NAME) go out with
// their Content-Encoding when the browser accepts it; nothing is compressed on the fly.
//   node tools/serve-site.mjs [--log] SITE [PORT]   PORT 0 (the default) takes a free one
// Prints "Serving SITE on http://127.0.0.1:PORT/" once it listens, and one line per failed request;
// with --log also "sent STATUS PATH BYTES" on standard output for each answer (the bytes of its body
// on the wire), which the page's benchmark adds up.
import { createServer } from 'node:http';
import { createReadStream, realpathSync, statSync } from 'node:fs';
import { extname, join, resolve, sep } from 'node:path';

const args = process.argv.slice(2);
const logSent = args[0] === '--log';
if (logSent) args.shift();
const [siteArg, portArg = '0'] = args;
if (!siteArg || !/^\d+$/.test(portArg) || Number(portArg) > 65535) {
  console.error('usage: node tools/serve-site.mjs SITE [PORT]');
  process.exit(2);
}
let root;
try {
  root = realpathSync(resolve(siteArg));
  if (!statSync(root).isDirectory()) throw new Error('not a folder');
} catch (error) {
  console.error(`No site to serve at ${siteArg} (${error.message})`);
  process.exit(1);
}

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.txt': 'text/plain; charset=utf-8',
  '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
  '.png': 'image/png',
  '.woff2': 'font/woff2',
  '.svg': 'image/svg+xml',
  '.css': 'text/css; charset=utf-8',
};

// The codings the request accepts (q above 0), of the two the build makes, best first.
function accepted(header) {
  const ok = new Set();
  for (const part of String(header || '').split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    if (q && !(Number(q.slice(2)) > 0)) continue;
    ok.add(name);
  }
  return ['br', 'gzip'].filter((c) => ok.has(c) || ok.has('*'));
}

// The file under the site for a request's path, or null: no way out of the folder, no hidden
// files, no folder listings.
function fileFor(pathname) {
  let path;
  try {
    path = decodeURIComponent(pathname);
  } catch {
    return null;
  }
  if (path.includes('\0') || path.split('/').some((part) => part.startsWith('.'))) return null;
  if (path.endsWith('/')) path += 'index.html';
  const file = resolve(root, '.' + path);
  if (!file.startsWith(root + sep)) return null;
  try {
    const real = realpathSync(file);
    if (!real.startsWith(root + sep) || !statSync(real).isFile()) return null;
    return real;
  } catch {
    return null;
  }
}

function stat(path) {
  try {
    const s = statSync(path);
    return s.isFile() ? s : null;
  } catch {
    return null;
  }
}

const server = createServer((request, response) => {
  const fail = (code, words) => {
    response.writeHead(code, { 'Content-Type': 'text/plain; charset=utf-8', 'Cache-Control': 'no-store' });
    response.end(words + '\n');
  };
  if (request.method !== 'GET' && request.method !== 'HEAD') return fail(405, 'Only GET and HEAD');
  const url = new URL(request.url, 'http://127.0.0.1');
  const file = fileFor(url.pathname);
  if (!file) {
    console.error(`404 ${url.pathname.slice(0, 200)}`);
    return fail(404, 'Not found');
  }
  let sent = file;
  let coding = null;
  for (const c of accepted(request.headers['accept-encoding'])) {
    const copy = `${file}.${c === 'gzip' ? 'gz' : 'br'}`;
    if (stat(copy)) {
      sent = copy;
      coding = c;
      break;
    }
  }
  const info = stat(sent);
  if (!info) return fail(404, 'Not found');
  // Every file is checked with the server each time it is used (the page and its files change
  // together at a new build); an unchanged one costs a 304 and no body.
  const etag = `"${info.size.toString(16)}-${Math.floor(info.mtimeMs).toString(16)}${coding ? '-' + coding : ''}"`;
  const headers = {
    'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
    'Cache-Control': 'no-cache',
    ETag: etag,
    Vary: 'Accept-Encoding',
    'X-Content-Type-Options': 'nosniff',
  };
  if (coding) headers['Content-Encoding'] = coding;
  if (request.headers['if-none-match'] === etag) {
    if (logSent) console.log(`sent 304 ${url.pathname} 0`);
    response.writeHead(304, headers);
    return response.end();
  }
  headers['Content-Length'] = info.size;
  response.writeHead(200, headers);
  if (request.method === 'HEAD') return response.end();
  if (logSent) console.log(`sent 200 ${url.pathname} ${info.size}`);
  createReadStream(sent).on('error', () => response.destroy()).pipe(response);
});

server.on('error', (error) => {
  console.error(error.code === 'EADDRINUSE' ? `Port ${portArg} on 127.0.0.1 is taken; pick another` : String(error));
  process.exit(1);
});
server.listen(Number(portArg), '127.0.0.1', () => {
  console.log(`Serving ${root} on http://127.0.0.1:${server.address().port}/`);
});
for (const signal of ['SIGINT', 'SIGTERM']) process.on(signal, () => server.close(() => process.exit(0)));
