'use strict';
// Gives a built site its build id and its service worker: the id is a digest of the site's files
// (the page's own id left out) and of the worker's template, written into index.html's "quietfox-build" tag, and sw.js is
// web/sw.js with that id and every file's SHA-256 digest. The same files give the same id; any
// change to one gives a new id, hence a new worker script, which makes browsers update.
//   node web/stamp_build.js SITE            (prints the id)

const crypto = require('crypto');
const fs = require('fs');
const path = require('path');

// What a visit needs, all cached for offline play (sw.js itself is the browser's business).
const siteFiles = ['index.html', 'quietfox.js', 'quietfox.wasm', 'quietfox.data', 'manifest.webmanifest',
                   'icon-192.png', 'icon-512.png', 'icon-maskable-512.png'];
const buildTag = /(<meta name="quietfox-build" content=")[^"]*(")/;

const sha256 = (body) => crypto.createHash('sha256').update(body).digest('hex');

function stamp(site) {
  const page = fs.readFileSync(path.join(site, 'index.html'), 'utf8');
  if (!buildTag.test(page))
    throw new Error(`${site}/index.html has no quietfox-build tag`);
  const whole = crypto.createHash('sha256');
  for (const name of siteFiles) {
    const body = name === 'index.html' ? page.replace(buildTag, '$1$2') : fs.readFileSync(path.join(site, name));
    whole.update(`${name} ${sha256(body)}\n`);
  }
  const template = fs.readFileSync(path.join(__dirname, 'sw.js'), 'utf8');
  whole.update(`sw.js ${sha256(template)}\n`);  // a changed worker is a new build too
  const id = whole.digest('hex').slice(0, 16);
  fs.writeFileSync(path.join(site, 'index.html'), page.replace(buildTag, `$1${id}$2`));
  const digests = {};
  for (const name of siteFiles)
    digests[name] = sha256(fs.readFileSync(path.join(site, name)));
  const worker = template
    .replace('@BUILD@', id)
    .replace('{/* @FILES@ */}', JSON.stringify(digests, null, 2));
  fs.writeFileSync(path.join(site, 'sw.js'), worker);
  return id;
}

module.exports = { siteFiles, stamp };

if (require.main === module) {
  if (process.argv.length !== 3) {
    console.error('usage: node web/stamp_build.js SITE');
    process.exit(1);
  }
  console.log(stamp(process.argv[2]));
}
