// Serves the web build's page folder on 127.0.0.1 with cross-origin isolation (the game's threads
// share memory; without it the page plays its build without threads), compression and validators, as
// a real host would send them.
// Usage: node serve.mjs FOLDER [PORT] [--network]   (PORT 0, or taken: the next free one). Prints the
// address; with --network it serves every address of this machine and prints the one a phone on the
// same network opens (plain http there: no secure context, so no shared memory and no offline copy).
import {createServer} from 'node:http';
import {networkInterfaces} from 'node:os';
import {readFile, stat} from 'node:fs/promises';
import {extname, join, normalize, resolve, sep} from 'node:path';
import {gzipSync} from 'node:zlib';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json', '.json': 'application/json',
};
const compressed = new Map();  // path -> {mtime, body}

// `isolation: false` serves as a plain static host does, without the isolation headers.
export function startServer(folder, port = 0, {host = '127.0.0.1', isolation = true} = {}) {
  const root = resolve(folder);
  const server = createServer(async (request, response) => {
    try {
      const path = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
      let file = normalize(join(root, path));
      if (file !== root && !file.startsWith(root + sep)) throw Object.assign(new Error('outside'), {code: 'ENOENT'});
      if ((await stat(file)).isDirectory()) file = join(file, 'index.html');
      const info = await stat(file);
      // A validator, so that the service worker's copy of an unchanged file costs no second download.
      const tag = `"${info.size.toString(16)}-${Math.floor(info.mtimeMs).toString(16)}"`;
      const isolationHeaders = isolation ? {
        'Cross-Origin-Opener-Policy': 'same-origin',
        'Cross-Origin-Embedder-Policy': 'require-corp',
        'Cross-Origin-Resource-Policy': 'same-origin',
      } : {};
      if (request.headers['if-none-match'] === tag) {
        response.writeHead(304, {...isolationHeaders, ETag: tag, 'Cache-Control': 'no-cache'});
        response.end();
        return;
      }
      let body = await readFile(file);
      const headers = {
        'Content-Type': types[extname(file)] || 'application/octet-stream',
        ...isolationHeaders,
        ETag: tag,
        'Cache-Control': 'no-cache',
      };
      if (/\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
        let kept = compressed.get(file);
        if (!kept || kept.mtime !== info.mtimeMs) {
          kept = {mtime: info.mtimeMs, body: gzipSync(body, {level: 9})};
          compressed.set(file, kept);
        }
        body = kept.body;
        headers['Content-Encoding'] = 'gzip';
      }
      headers['Content-Length'] = body.length;
      response.writeHead(200, headers);
      response.end(request.method === 'HEAD' ? undefined : body);
    } catch (error) {
      response.writeHead(error.code === 'ENOENT' || error.code === 'ENOTDIR' ? 404 : 500);
      response.end();
    }
  });
  return new Promise((done, failed) => {
    server.once('error', failed);
    server.listen(port, host, () => done(server));
  });
}

// The addresses of this machine that another device on its networks can reach.
function networkAddresses() {
  return Object.values(networkInterfaces()).flat()
    .filter((a) => a && a.family === 'IPv4' && !a.internal).map((a) => a.address);
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const args = process.argv.slice(2);
  const network = args.includes('--network');
  const [folder, wanted = '8080'] = args.filter((a) => a !== '--network');
  if (!folder) {
    console.error('usage: node serve.mjs FOLDER [PORT] [--network]');
    process.exit(2);
  }
  let port = Number(wanted);
  for (;;) {
    try {
      const server = await startServer(folder, port, {host: network ? '0.0.0.0' : '127.0.0.1'});
      const served = server.address().port;
      console.log(`Coralwick is served at http://127.0.0.1:${served}/`);
      for (const address of network ? networkAddresses() : [])
        console.log(`A phone on the same network opens http://${address}:${served}/ (plain http: no offline copy there)`);
      break;
    } catch (error) {
      if (error.code !== 'EADDRINUSE' || port === 0) throw error;
      port += 1;
    }
  }
}
