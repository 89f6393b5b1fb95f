'use strict';
// A small static file server for the browser build, on loopback only.
//   node web/serve.js [folder] [--port N]      (port 0 picks a free one; the address is printed)
// Also used by the browser test (start(); the server's setRoot(folder) serves another folder on
// the same address, as when a new build is put up).

const fs = require('fs');
const http = require('http');
const path = require('path');

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};

function start(root, port = 0) {
  root = path.resolve(root);
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://localhost');
    let rel = decodeURIComponent(url.pathname);
    if (rel.endsWith('/'))
      rel += 'index.html';
    const file = path.join(root, path.normalize(rel));
    if (!file.startsWith(root + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    fs.readFile(file, (err, body) => {
      if (err) {
        res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
        return;
      }
      res.writeHead(200, {
        'Content-Type': types[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-store',
      });
      res.end(body);
    });
  });
  server.setRoot = (folder) => {
    root = path.resolve(folder);
  };
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

module.exports = { start };

if (require.main === module) {
  const args = process.argv.slice(2);
  let port = 8080;
  let root = path.join(__dirname, '..', 'build', 'web');
  for (let i = 0; i < args.length; ++i) {
    if (args[i] === '--port')
      port = Number(args[++i]);
    else
      root = args[i];
  }
  if (!fs.existsSync(path.join(root, 'index.html'))) {
    console.error(`serve-web: no index.html in ${root}; run scripts/build-web first`);
    process.exit(1);
  }
  start(root, port).then((server) => {
    console.log(`Quiet Fox at http://127.0.0.1:${server.address().port}/ (Ctrl+C stops)`);
  }, (err) => {
    console.error(`serve-web: ${err.message}`);
    process.exit(1);
  });
}
