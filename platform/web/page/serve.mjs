// Serves the browser build on localhost, cross-origin isolated as its threads need:
//   node serve.mjs [FOLDER] [PORT]      (FOLDER: this file's own, PORT: 8080; 0 picks a free one)
// Prints "serving http://127.0.0.1:PORT/rimblade.html" once it listens. RIMBLADE_SERVE_PLAIN=1
// leaves the isolation headers out (the page then says why it cannot start).
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { dirname, extname, join, normalize, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = normalize(process.argv[2] ?? dirname(fileURLToPath(import.meta.url)));
const port = Number(process.argv[3] ?? 8080);
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png',
};

const server = createServer(async (request, response) => {
  const path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
  const file = normalize(join(root, path === '/' ? '/rimblade.html' : path));
  const headers = process.env.RIMBLADE_SERVE_PLAIN ? { 'Cache-Control': 'no-store' } : {
    'Cross-Origin-Opener-Policy': 'same-origin',
    'Cross-Origin-Embedder-Policy': 'require-corp',
    'Cache-Control': 'no-store',
  };
  if (file !== root && !file.startsWith(root + sep)) {
    response.writeHead(403, headers).end();
    return;
  }
  try {
    const body = await readFile(file);
    headers['Content-Type'] = types[extname(file)] ?? 'application/octet-stream';
    response.writeHead(200, headers).end(body);
  } catch {
    response.writeHead(404, headers).end('not found');
  }
});
server.listen(port, '127.0.0.1', () => {
  console.log(`serving http://127.0.0.1:${server.address().port}/rimblade.html`);
});
